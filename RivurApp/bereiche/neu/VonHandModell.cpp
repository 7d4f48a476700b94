/*
 * Holds the entries of the manual form as typed, judges whether they are enough, and turns them
 * into one create request. The setters store a value and emit `geaendert` when it differs; the
 * checks, the title and the texts are computed from the entries on every call, so nothing can go
 * stale. `anlegen()` freezes the entries with `anfrage()`, runs the request in a task scope it was
 * given, and reports progress through the button state and the message.
 */
#include "bereiche/neu/VonHandModell.h"

#include "katalog/Katalog.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "model/AngabenEingabe.h"
#include "model/ObjektAngaben.h"

VonHandModell::VonHandModell(Teile teile, AufgabenBereich& bereich, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_aufgaben(bereich) {}

QString VonHandModell::eingabe(Feld feld) const {
    switch (feld) {
    case Feld::plz: return m_plz;
    case Feld::ort: return m_ort;
    case Feld::flaeche: return m_flaeche;
    case Feld::zimmer: return m_zimmer;
    case Feld::preis: return m_preis;
    }
    // Reached only for a value outside the enum, as every case above returns.
    return {};
}

void VonHandModell::setzeObjektart(QString wert) {
    setzeWennAnders(m_objektart, std::move(wert), this, &VonHandModell::geaendert);
}

void VonHandModell::setzeVermarktung(QString wert) {
    setzeWennAnders(m_vermarktung, std::move(wert), this, &VonHandModell::geaendert);
}

void VonHandModell::setzeEingabe(Feld feld, QString text) {
    QString* ziel = nullptr;
    switch (feld) {
    case Feld::plz: ziel = &m_plz; break;
    case Feld::ort: ziel = &m_ort; break;
    case Feld::flaeche: ziel = &m_flaeche; break;
    case Feld::zimmer: ziel = &m_zimmer; break;
    case Feld::preis: ziel = &m_preis; break;
    }
    // An unchanged text ends here without a signal, which spares the page a needless refresh.
    if (!ziel || *ziel == text) return;
    *ziel = std::move(text);
    emit geaendert();
}

// Covers the required entries: a property type, at least 4 characters of postcode and 2 of place.
// The numbers are judged apart in `zahlenLesbar()`, and `knopfAktiv()` needs both.
bool VonHandModell::vollstaendig() const {
    return !m_objektart.isEmpty() && Text::zeichenAnzahl(Text::ohneLeerzeichen(m_plz)) >= 4 &&
           Text::zeichenAnzahl(Text::ohneLeerzeichen(m_ort)) >= 2;
}

bool VonHandModell::zahlenLesbar() const {
    return AngabenEingabe::zahlLesbar(m_flaeche) && AngabenEingabe::zahlLesbar(m_zimmer) &&
           AngabenEingabe::zahlLesbar(m_preis);
}

// Joins only the parts that are there, so no separator is left dangling: a type text "Wohnung",
// cleaned rooms "3.5" and place "Bonn" give "Wohnung · 3,5 Zi. · Bonn", and without rooms "Wohnung
// · Bonn".
QString VonHandModell::titel() const {
    QStringList teile;
    for (const auto& art : m_teile.katalog.basis.objektarten)
        if (art.wert == m_objektart) {
            if (!art.text.isEmpty()) teile.append(art.text);
            break;
        }
    QString zimmer = ObjektAngaben::zahlBereinigt(m_zimmer);
    // The cleaned number has a point for decimals; the title shows a comma.
    if (!zimmer.isEmpty()) teile.append(zimmer.replace(u'.', u',') + QStringLiteral(" Zi."));
    const QString ort = Text::ohneLeerzeichen(m_ort);
    if (!ort.isEmpty()) teile.append(ort);
    return teile.join(QStringLiteral(" · "));
}

QString VonHandModell::preisTitel() const {
    const auto& b = m_teile.katalog.basis;
    // Compares the catalog's price fields and not the types themselves, so every marketing type
    // that shares the field of "rent" gets the rent label.
    return b.preisFeld(m_vermarktung) == b.preisFeld(QStringLiteral("rent")) ? QStringLiteral("Kaltmiete")
                                                                             : QStringLiteral("Kaufpreis");
}

QString VonHandModell::fussText() const {
    if (zahlenLesbar())
        return QStringLiteral("Alles optional. Ein ungefährer Preis reicht, du kannst ihn später ändern.");
    return m_teile.katalog.objektAnsicht.keineZahl;
}

DatenPatch VonHandModell::anfrage() const {
    using S = KatalogBasis::Schluessel;
    DatenPatch p;
    p.insert(QStringLiteral("objectTitle"), JSONWert(titel()));
    p.insert(S::marketingType, JSONWert(m_vermarktung));
    p.insert(S::mainCategory, JSONWert(m_objektart));
    p.insert(QStringLiteral("postalCode"), JSONWert(Text::ohneLeerzeichen(m_plz)));
    p.insert(QStringLiteral("city"), JSONWert(Text::ohneLeerzeichen(m_ort)));
    p.insert(QStringLiteral("source"), JSONWert(QStringLiteral("app-von-hand")));
    // Leaves a number out of the request when nothing remains after cleaning, instead of sending
    // an empty value. Numbers travel as cleaned text.
    const auto zahl = [&p](const QString& schluessel, const QString& getippt) {
        const QString sauber = ObjektAngaben::zahlBereinigt(getippt);
        if (!sauber.isEmpty()) p.insert(schluessel, JSONWert(sauber));
    };
    zahl(QStringLiteral("livingArea"), m_flaeche);
    zahl(QStringLiteral("rooms"), m_zimmer);
    // The key depends on the marketing type, so the same typed price lands in the rent or the
    // purchase field. It matches the label from `preisTitel()`, which asks the same catalog
    // function.
    zahl(m_teile.katalog.basis.preisFeld(m_vermarktung), m_preis);
    return p;
}

void VonHandModell::setzeKnopf(Knopfzustand k) {
    setzeWennAnders(m_knopf, std::move(k), this, &VonHandModell::geaendert);
}

void VonHandModell::anlegen() {
    if (m_objektart.isEmpty()) return;
    if (m_knopf.laeuft() || m_knopf.fall() == Knopfzustand::Fall::fertig) return;
    // Cleared before the state changes, so the refresh triggered by `setzeKnopf` no longer shows
    // the old message.
    m_meldung.reset();
    setzeKnopf(Knopfzustand::arbeitet(QStringLiteral("Wird angelegt")));
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    ObjekteDaten* objekte = &m_teile.objekte;
    Uhr* uhr = &m_teile.uhr;
    auto angelegt = m_teile.angelegt;
    // Built before the task starts: typing on while the request runs does not alter what is sent.
    const DatenPatch formular = anfrage();
    m_aufgaben.starten(
        this,
        [objekte, uhr, angelegt, formular](Empfaenger<VonHandModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            const Objekt neu = co_await objekte->objektAnlegen(formular, ab);
            if (selbst.lebt()) selbst->setzeKnopf(Knopfzustand::fertig(QStringLiteral("Angelegt")));
            // Leaves "Angelegt" visible on the button for 450 ms before the hand-over.
            co_await abkuerzbar(uhr->warten(std::chrono::milliseconds(450), ab));
            // Not tied to `selbst`: the listing exists by now, so it is handed over even if the
            // model is gone. That is why the callback was copied beforehand.
            if (angelegt) angelegt(neu.id());
        },
        [this](const QString& satz) {
            // Set before the state, so the first refresh already has the sentence to show.
            m_meldung = satz;
            setzeKnopf(Knopfzustand::fehler(QStringLiteral("Nicht angelegt")));
            emit geaendert();
        });
}
