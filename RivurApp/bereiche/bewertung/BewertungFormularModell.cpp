/*
 * Turns each edit of the valuation form into a copy, a change and a write-back of the sheet's
 * input, and derives the suggested renovation share, the hints and the status text from that input
 * and the sheet's texts. The input itself is not stored here, so readers ask the sheet and see an
 * edit once it is written back. The candidate list is rebuilt as a whole from the store at
 * construction and on listeGeaendert. The two folding flags are the state kept here apart from
 * that list.
 */
#include "bereiche/bewertung/BewertungFormularModell.h"

#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "zustand/ObjekteModell.h"

#include <cmath>

// Keyed by id, so two listings with the same title still differ.
BewertungKandidaten::BewertungKandidaten(QObject* eltern)
    : SchluesselListe<Objekt, QString>([](const Objekt& o) { return o.id(); },
                                       [](const Objekt& o) { return BewertungFormularModell::objektName(o); }, eltern) {
}

// UserRole gives the listing's id, which identifies the choice even where two names are equal. A
// row out of range or another role gives an empty QVariant.
QVariant BewertungKandidaten::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    if (rolle == Qt::DisplayRole) return anzeige(index.row());
    if (rolle == Qt::UserRole) return eintrag(index.row()).id();
    return {};
}

BewertungFormularModell::BewertungFormularModell(BewertungBlattModell& blatt, ObjekteModell& objekte, QObject* eltern)
    : QObject(eltern), m_blatt(blatt), m_objekte(objekte) {
    // The signal reports later changes only, so the first fill is done by hand.
    kandidatenSetzen();
    connect(&m_objekte, &ObjekteModell::listeGeaendert, this, &BewertungFormularModell::kandidatenSetzen);
}

void BewertungFormularModell::kandidatenSetzen() {
    QList<Objekt> liste;
    for (const Objekt& o : m_objekte.liste())
        if (o.sichtbarkeit.art() != Sichtbarkeit::Art::archiviert) liste.append(o);
    m_kandidaten.setzen(liste);
}

// While `aenderung` runs, eingabe() still gives the old state. A callback that needs the new
// values has to read them from its argument.
void BewertungFormularModell::aendern(const std::function<void(BewertungsEingabe&)>& aenderung) {
    BewertungsEingabe e = m_blatt.eingabe();
    aenderung(e);
    m_blatt.setzeEingabe(std::move(e));
}

bool BewertungFormularModell::landWahlZeigen() const { return x().k && x().k->laender.size() >= 2; }

// Locked in one case: no listing choice, a target, and a valuation on it. The middle test also
// guards the access to ziel() after it.
bool BewertungFormularModell::landWahlAktiv() const {
    return m_blatt.objektWahl() || !m_blatt.ziel() || !m_blatt.ziel()->bewertung;
}

// Without a catalog the suggestion is 0, not empty, so teileSetzen then fills an empty share with
// 0.
double BewertungFormularModell::vorschlag(const QStringList& teile) const {
    if (!x().k) return 0;
    QMap<QString, double> gewichte;
    for (auto it = x().k->gewichte.cbegin(); it != x().k->gewichte.cend(); ++it) gewichte.insert(it.key(), it.value());
    return Bewertungsregel::sanierungsProzent(teile, x().k->teile, gewichte);
}

// With a former suggestion of 20 and a new one of 35, an empty share or one of 20 becomes 35,
// while 50 stays. `vorher` therefore belongs to the parts before this edit, and the new suggestion
// is computed from e.renovatedParts.
void BewertungFormularModell::teileSetzen(const QStringList& teile) {
    const double vorher = vorschlag();
    const QStringList katalog = x().k ? x().k->teile : QStringList();
    aendern([&](BewertungsEingabe& e) {
        e.renovatedParts = Bewertungsregel::geordneteTeile(teile, katalog);
        if (!e.renovationPercent || *e.renovationPercent == vorher) e.renovationPercent = vorschlag(e.renovatedParts);
    });
}

// Position 7 gives 35; 25 is held at 20 and gives 100.
void BewertungFormularModell::sliderSetzen(int position) {
    aendern([&](BewertungsEingabe& e) { e.renovationPercent = double(std::clamp(position, 0, 20) * 5); });
}

QString BewertungFormularModell::prozentText(const LeereZahl& prozent, bool zugaenglich) {
    if (!prozent || !std::isfinite(*prozent))
        return zugaenglich ? QStringLiteral("nicht angegeben") : QStringLiteral("–");
    // Cuts the fraction, so 37.9 shows as 37. The clamp comes before the cast because converting a
    // double beyond qint64's range is undefined.
    const auto ganz = qint64(std::clamp(std::trunc(*prozent), -1e15, 1e15));
    return QString::number(ganz) + (zugaenglich ? QStringLiteral(" Prozent") : QStringLiteral(" %"));
}

QString BewertungFormularModell::teileHinweis() const {
    if (eingabe().renovatedParts.isEmpty()) return x().text(u"renovationPartsHint");
    return x().text(u"renovationSuggestion",
                    {{QStringLiteral("percent"), QString::number(qint64(std::llround(vorschlag())))}});
}

// A missing, zero or negative area or price leaves the row incomplete.
bool BewertungFormularModell::vollstaendig(const BewertungsEingabe::Vergleichsobjekt& o) {
    return o.wohnflaeche && *o.wohnflaeche > 0 && o.preis && *o.preis > 0;
}

// Does nothing at the limit. The new row is blank: it counts towards the limit at once, but not in
// vergleichsStatus.
void BewertungFormularModell::vergleichHinzufuegen() {
    if (!vergleichHinzufuegbar()) return;
    aendern([](BewertungsEingabe& e) {
        if (!e.vergleichsobjekte) e.vergleichsobjekte.emplace();
        e.vergleichsobjekte->append(BewertungsEingabe::Vergleichsobjekt{});
    });
}

void BewertungFormularModell::vergleichEntfernen(int index) {
    aendern([index](BewertungsEingabe& e) {
        if (!e.vergleichsobjekte) return;
        if (index >= 0 && index < e.vergleichsobjekte->size()) e.vergleichsobjekte->removeAt(index);
        // Removing the last row makes the list absent rather than empty; vergleichHinzufuegen
        // creates it again.
        if (e.vergleichsobjekte->isEmpty()) e.vergleichsobjekte.reset();
    });
}

void BewertungFormularModell::vergleichAendern(int index, const BewertungsEingabe::Vergleichsobjekt& objekt) {
    aendern([&](BewertungsEingabe& e) {
        if (e.vergleichsobjekte && index >= 0 && index < e.vergleichsobjekte->size())
            (*e.vergleichsobjekte)[index] = objekt;
    });
}

bool BewertungFormularModell::vergleichHinzufuegbar() const {
    return !eingabe().vergleichsobjekte || eingabe().vergleichsobjekte->size() < hoechstensVergleiche;
}

// Three rows of which one is complete give statusEins; two or more complete rows give statusGenug.
QString BewertungFormularModell::vergleichsStatus() const {
    int n = 0;
    if (eingabe().vergleichsobjekte)
        for (const auto& o : *eingabe().vergleichsobjekte) n += vollstaendig(o) ? 1 : 0;
    if (n == 0) return x().text(u"vergleichsobjekte.statusKeins");
    if (n == 1) return x().text(u"vergleichsobjekte.statusEins");
    return x().text(u"vergleichsobjekte.statusGenug");
}

// Shares its signal with setzeVergleicheOffen, so a receiver has to look at both flags.
void BewertungFormularModell::setzeMehrOffen(bool offen) {
    setzeWennAnders(m_mehrOffen, offen, this, &BewertungFormularModell::klappGeaendert);
}

void BewertungFormularModell::setzeVergleicheOffen(bool offen) {
    setzeWennAnders(m_vergleicheOffen, offen, this, &BewertungFormularModell::klappGeaendert);
}

QString BewertungFormularModell::objektName(const Objekt& objekt) {
    if (auto t = nilWennLeer(objekt.titel)) return *t;
    if (auto a = objekt.adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}
