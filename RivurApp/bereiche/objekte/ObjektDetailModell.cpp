/*
 * Holds the state behind a listing page: the complete listing once it is loaded, until then the
 * copy from the shared store, and the errors and busy flags of saves. Loads are numbered, so an
 * older answer cannot replace a newer one. A change in the store is judged by its version text and
 * leads to a reload when it differs from the loaded one. Saved versions enter through
 * uebernehmen(), which also passes them to the store. Asynchronous work runs in m_aufgaben and
 * reports through signals; the static helpers turn names, ids and values into what the page shows.
 */
#include "bereiche/objekte/ObjektDetailModell.h"

#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include "teile/MaklerNamen.h"
#include "teile/ObjektListeModell.h"
#include "daten/ObjekteAblauf.h"
#include "daten/ObjekteDaten.h"
#include "kern/Format.h"
#include "kern/MitAbbruch.h"
#include "model/Anfrage.h"
#include "model/Anlage.h"
#include "model/ObjektAngaben.h"
#include "zustand/ObjekteModell.h"

#include <QHash>

#include <charconv>

ObjektDetailModell::ObjektDetailModell(QUuid id, ObjekteDaten& daten, ObjekteModell& modell, QObject* eltern)
    : QObject(eltern), m_id(id), m_daten(daten), m_modell(modell) {
    // Remembers the version the store already holds, so that modellPruefen() does not take it for
    // a new one at the first unrelated change.
    if (auto kopie = m_modell.objekt(m_id)) m_modellStand = kopie->standRoh;
    connect(&m_modell, &ObjekteModell::listeGeaendert, this, &ObjektDetailModell::modellPruefen);
    for (auto signal : {&ObjekteModell::wohnungenGeaendert, &ObjekteModell::papierkorbGeaendert})
        connect(&m_modell, signal, this, &ObjektDetailModell::modellPruefen);
}

// The loaded listing wins even when the store's copy has changed since; the reload started by
// modellPruefen() closes that gap.
std::optional<Objekt> ObjektDetailModell::aktuell() const {
    if (m_geladen) return m_geladen;
    return m_modell.objekt(m_id);
}

// The order of the checks matters: something to show comes before an error, so the error page
// appears only when there is neither a loaded listing nor a copy.
ObjektDetailModell::Seite ObjektDetailModell::seite() const {
    if (m_geladen) return Seite::vollstaendig;
    if (m_modell.objekt(m_id)) return Seite::listenKopie;
    return m_fehler ? Seite::fehler : Seite::warten;
}

QString ObjektDetailModell::titel() const {
    const auto o = aktuell();
    return o ? anzeigeName(*o) : QStringLiteral("Objekt");
}

// Two independent tasks, neither waiting for the other. The store is needed too, because kopf()
// looks up a unit's project there.
void ObjektDetailModell::erscheinen() {
    laden();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_modell.ladenWennNoetig(ab); });
}

// Also serves as the retry of the error card. A former error is kept until an answer succeeds, so
// the card does not fall back to the waiting page meanwhile. Example of the numbering: loads 1 and
// 2 are running and 2 answers first, so m_angenommen becomes 2; answer 1 is then dropped, since 1
// < 2. If 1 answers first it is shown and later replaced by 2.
void ObjektDetailModell::laden() {
    const quint64 generation = ++m_gestartet;
    m_aufgaben.starten([this, generation](Abbruch ab) -> QCoro::Task<void> {
        Versuch<Objekt> o = co_await versucht(m_daten.objektLaden(m_id, ab));
        // An answer of an older load after a newer one was taken changes nothing.
        if (generation < m_angenommen) co_return;
        if (o) {
            // Raised on success only, so a newer load that fails does not shut out the answer of
            // an older one.
            m_angenommen = generation;
            m_fehler.reset();
            setzeGeladen(std::move(o.wert()));
            co_return;
        }
        // With something on show the failure is dropped.
        if (aktuell()) co_return;
        m_fehler = o.fehler();
        emit geaendert();
    });
}

namespace {
// "VERKAUFT" as "Verkauft", "in reservierung" as "In Reservierung": each word capitalised.
QString woerterGross(QString t) {
    // Lowercased first, so capitals inside a word disappear; only a space starts a new word, a
    // hyphen does not.
    t = t.toLower();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i == 0 || t[i - 1] == u' ') t[i] = t[i].toUpper();
    return t;
}
}  // namespace

// Collects what the header shows in one comparable value. The page rebuilds its header only when
// two such values differ, so anything new in the header must be part of it to be refreshed.
std::optional<ObjektDetailModell::Kopf> ObjektDetailModell::kopf() const {
    const auto geholt = aktuell();
    if (!geholt) return std::nullopt;
    const Objekt& o = *geholt;
    const Katalog& k = Katalog::standard();
    // Three answers are possible: true for a sale as a whole, false for a sale by units, empty
    // when it is not known. A unit with an empty answer gets neither status nor price nor the note
    // that it is sold only with the whole.
    const auto gesamt = m_modell.projektGesamtverkauf(o);
    Kopf kopf;
    if (o.istEinheit() && o.projektID) {
        const Objekt* projekt = m_modell.finden(*o.projektID);
        // If the store does not hold the project, the link still works through its id and carries
        // the catalogue's general text in place of the name.
        const QString projektTitel = projekt ? anzeigeName(*projekt) : k.projekt.texte.zumProjekt;
        const bool ganz = gesamt.value_or(false);
        const WohnungZeile zeile = WohnungZeile::aus(o);
        kopf.verweis = Kopf::Verweis{
            *o.projektID,
            QStringLiteral("‹ ") + projektTitel + QStringLiteral(" › ") +
                (ganz ? Anlage::einheitTitel(zeile) : zeile.bezeichnung()),
            QStringLiteral("Zum ") + (ganz ? QStringLiteral("Haus") : QStringLiteral("Projekt")) + u' ' + projektTitel,
            projektTitel, ganz ? Anlage::einheitTitel(zeile) : zeile.bezeichnung()};
    }
    kopf.standArbeitet = m_standArbeitet;
    if (o.istEinheit() && gesamt == true) {
        kopf.standZeigen = true;
        kopf.standText = k.projekt.anlage.einheitDesHauses;
        kopf.standLeise = false;
    } else if (o.istEinheit() && gesamt == false) {
        const Verkaufsstand stand = m_geladen.value_or(o).verkaufsstand();
        kopf.standZeigen = true;
        kopf.standText = k.projekt.texte.verkaufsstand + QStringLiteral(": ") + ::titel(stand);
        kopf.standZugaenglich = kopf.standText;
        // Dot and choices need standMenue(), because a save is sent with the version of the loaded
        // listing. From the list copy the status is shown as plain text.
        if (standMenue()) kopf.standPunkt = stand;
        // The choices follow the order of alleVerkaufsstaende(), since standWaehlen() turns the
        // chosen index back into a status through the same list. The marketing choices below
        // depend on alleVermarktungsstaende() in the same way.
        if (standMenue())
            for (Verkaufsstand s : alleVerkaufsstaende())
                kopf.standWahlen.append(
                    Kopf::Wahl{woerterGross(::titel(s)), QStringLiteral("stand-") + rohText(s), s == stand});
    } else if (!o.istEinheit()) {
        const auto stand = o.vermarktungsstand();
        // With a menu a listing without a status still gets a label, as the place to set one;
        // without a menu it gets none.
        if (standMenue()) {
            kopf.standZeigen = true;
            kopf.standText = stand ? ::titel(*stand) : QStringLiteral("Vermarktung festlegen");
            kopf.standZugaenglich =
                QStringLiteral("Vermarktungsstand: ") + (stand ? ::titel(*stand) : QStringLiteral("nicht festgelegt"));
            kopf.standMenueTitel = QStringLiteral("Vermarktung");
            const auto geladenStand = m_geladen->vermarktungsstand();
            for (Vermarktungsstand s : alleVermarktungsstaende())
                kopf.standWahlen.append(
                    Kopf::Wahl{::titel(s), QStringLiteral("stand-") + rohText(s), geladenStand == s});
        } else if (stand) {
            kopf.standZeigen = true;
            kopf.standText = ::titel(*stand);
        }
    }
    kopf.titel = anzeigeName(o);
    kopf.adresse = o.adresse();
    // A project sold by its units and without a price of its own shows none.
    if (!o.istEinheit() || gesamt == false) {
        if (!(o.istProjekt() && !o.gesamtverkauf() && !o.preis))
            kopf.preis = Format::preis(o.preis, o.waehrung, o.vermarktungsart);
    } else if (gesamt == true) {
        kopf.nurGanz = k.projekt.anlage.nurGanz;
    }
    // The valuation pill reads the loaded listing only, never the list copy.
    if (m_geladen) kopf.bewertung = m_geladen->bewertung;
    return kopf;
}

void ObjektDetailModell::setzeBewertungOffen(bool offen) {
    // Opening needs the loaded listing, closing goes through in either state.
    if (offen && !m_geladen) return;
    setzeWennAnders(m_bewertungOffen, offen, this, &ObjektDetailModell::bewertungOffenGeaendert);
}

// The index counts in the list kopf() offered: sales statuses for a unit, marketing statuses for
// other listings. An index outside that list changes nothing.
void ObjektDetailModell::standWaehlen(int index) {
    const auto o = aktuell();
    if (!o || !standMenue() || index < 0) return;
    if (o->istEinheit()) {
        // A missing answer is unequal to false as well, so a unit's status can be set only when
        // its project is known to be sold by units.
        if (m_modell.projektGesamtverkauf(*o) != false) return;
        const auto& alle = alleVerkaufsstaende();
        if (index < alle.size()) verkaufsstandSetzen(alle[index]);
        return;
    }
    const auto& alle = alleVermarktungsstaende();
    if (index < alle.size()) vermarktungSetzen(alle[index]);
}

bool ObjektDetailModell::archivIstReaktivieren() const {
    const auto o = aktuell();
    return o && o->sichtbarkeit.art() == Sichtbarkeit::Art::archiviert;
}

QHash<QUuid, QString> ObjektDetailModell::maklerNamen(const QList<Makler>& makler) { return ::maklerNamen(makler); }

QList<QUuid> ObjektDetailModell::pfadOhneMich(QList<QUuid> pfad) const {
    pfad.removeAll(m_id);
    return pfad;
}

void ObjektDetailModell::setzeGeladen(std::optional<Objekt> objekt) {
    setzeWennAnders(m_geladen, std::move(objekt), this, &ObjektDetailModell::geaendert);
}

void ObjektDetailModell::uebernehmen(const Objekt& objekt) {
    // A taken-over listing counts as the newest answer.
    m_angenommen = m_gestartet;
    // Noted before ersetzen() below: if the store reports the change, modellPruefen() already
    // finds this version and starts no reload of what was just taken over.
    m_modellStand = objekt.standRoh;
    // Compared and copied in place: no temporary copy of the listing on the way.
    if (!m_geladen || !(*m_geladen == objekt)) {
        m_geladen = objekt;
        emit geaendert();
    }
    m_modell.ersetzen(objekt);
}

// Compares the store's version of this listing with the one last seen; a listing that is gone or
// has no version counts as empty.
void ObjektDetailModell::modellPruefen() {
    const Objekt* kopie = m_modell.finden(m_id);
    const std::optional<QString> stand = kopie ? kopie->standRoh : std::nullopt;
    if (stand == m_modellStand) {
        if (!m_geladen) emit geaendert();  // the list copy may just have arrived
        return;
    }
    m_modellStand = stand;
    if (!m_geladen) {
        emit geaendert();
        return;
    }
    // The texts are compared for difference, not for age. With "B" loaded, a store that moves from
    // "A" to "B" needs no reload, one that moves on to "C" does. If the version vanished from the
    // store or the loaded listing has none, the page keeps what it shows.
    if (!stand || !m_geladen->standRoh || *stand == *m_geladen->standRoh) return;
    laden();
}

// Also the precondition of both status saves: they dereference the version without a further
// check.
bool ObjektDetailModell::standMenue() const { return m_geladen && m_geladen->standRoh; }

QString ObjektDetailModell::standFehlerTitel() const {
    const auto o = aktuell();
    return o && o->istEinheit() ? QStringLiteral("Verkaufsstand nicht geändert")
                                : QStringLiteral("Vermarktung nicht geändert");
}

// Without an error nothing is signalled, so closing twice causes no extra refresh.
void ObjektDetailModell::standFehlerSchliessen() {
    if (!m_standFehler) return;
    m_standFehler.reset();
    emit standGeaendert();
}

// Allows one status save at a time: the busy flag is set and reported before the task starts, and
// a further choice is ignored until it is cleared.
void ObjektDetailModell::vermarktungSetzen(Vermarktungsstand stand) {
    if (!standMenue() || m_standArbeitet) return;
    if (m_geladen->vermarktungsstand() == stand) return;
    m_standArbeitet = true;
    emit standGeaendert();
    // A copy, because m_geladen can be replaced while the save is running. Id and version sent
    // thus belong to the same state the choice was made on.
    const Objekt basis = *m_geladen;
    DatenPatch patch;
    patch.insert(QStringLiteral("lifecycleStatus"), JSONWert(rohText(stand)));
    m_aufgaben.starten([this, basis, patch](Abbruch ab) -> QCoro::Task<void> {
        if (const Versuch<Objekt> neu =
                co_await versucht(m_daten.formularAendern(basis.id(), patch, *basis.standRoh, ab)))
            uebernehmen(neu.wert());
        else
            m_standFehler = neu.fehler();
        // Cleared after success and failure alike; if it stayed set, no further status could be
        // chosen on this page.
        m_standArbeitet = false;
        emit standGeaendert();
    });
}

void ObjektDetailModell::verkaufsstandSetzen(Verkaufsstand stand) {
    if (!standMenue() || m_standArbeitet) return;
    if (m_geladen->verkaufsstand() == stand) return;
    m_standArbeitet = true;
    emit standGeaendert();
    const Objekt basis = *m_geladen;
    m_aufgaben.starten([this, basis, stand](Abbruch ab) -> QCoro::Task<void> {
        // The leading :: is needed, as the method of the same name would otherwise hide the free
        // function that does the saving.
        if (const Versuch<Objekt> neu = co_await versucht(::verkaufsstandSetzen(m_daten, stand, basis, ab)))
            uebernehmen(neu.wert());
        else
            m_standFehler = neu.fehler();
        m_standArbeitet = false;
        emit standGeaendert();
    });
}

void ObjektDetailModell::archivFehlerSchliessen() {
    if (!m_archivFehler) return;
    m_archivFehler.reset();
    emit archivGeaendert();
}

bool ObjektDetailModell::imPapierkorb() const {
    const auto o = aktuell();
    return o && o->imPapierkorbSeit.has_value();
}

bool ObjektDetailModell::kannReaktivieren() const { return aktuell() && !imPapierkorb() && !m_archivArbeitet; }
bool ObjektDetailModell::kannArchivieren() const { return aktuell() && !m_archivArbeitet; }
bool ObjektDetailModell::kannLoeschen() const { return aktuell() && !imPapierkorb(); }
bool ObjektDetailModell::kannBearbeiten() const { return m_geladen && m_geladen->standRoh; }

void ObjektDetailModell::reaktivieren() {
    const auto o = aktuell();
    if (!o || m_archivArbeitet) return;
    m_archivArbeitet = true;
    emit archivGeaendert();
    const Sichtbarkeit ziel = o->sichtbarkeitVorArchivWert();
    // Kept as a fallback in case the store no longer holds the listing when the answer arrives.
    const Objekt seitenObjekt = *o;
    m_aufgaben.starten([this, ziel, seitenObjekt](Abbruch ab) -> QCoro::Task<void> {
        if (const Versuch<void> v = co_await versucht(m_daten.sichtbarkeitAendern(m_id, ziel, false, ab))) {
            // Taken from the store only now, so changes that came in during the wait are kept and
            // just the visibility is replaced.
            Objekt neu = m_modell.objekt(m_id).value_or(seitenObjekt);
            neu.sichtbarkeit = ziel;
            m_modell.ersetzen(neu);
            ++m_archivErfolg;
            // The answer carries no listing, so the new visibility is first put into the store by
            // hand and the complete listing is then fetched again.
            laden();
        } else {
            m_archivFehler = v.fehler();
        }
        m_archivArbeitet = false;
        emit archivGeaendert();
    });
}

// Gives an archiving that has already been carried out the same ending as reaktivieren(): the
// success counter goes up, the toolbar is told and the listing is reloaded.
void ObjektDetailModell::nachArchivieren() {
    ++m_archivErfolg;
    emit archivGeaendert();
    laden();
}

QList<Katalog::ObjektAbschnitt> ObjektDetailModell::bearbeitbareAbschnitte(const Katalog& katalog) const {
    if (!m_geladen) return {};
    // The stored form values decide which sections apply; a listing without them is judged by its
    // data fields.
    const JSONWert::Objekt werte = m_geladen->formular.value_or(m_geladen->datenFelder());
    QSet<QString> relevant;
    for (const AngabenAbschnitt& a : ObjektAngaben().abschnitte(werte))
        if (a.relevant) relevant.insert(a.id);
    QList<Katalog::ObjektAbschnitt> ergebnis;
    // Walks the catalogue, not the set, so the result has the catalogue's order. A relevant
    // section the catalogue does not know is left out.
    for (const Katalog::ObjektAbschnitt& a : katalog.objektAbschnitte)
        if (relevant.contains(a.id)) ergebnis.append(a);
    return ergebnis;
}

// Translates a section name from the navigation into the anchor id used on the page: "daten" leads
// to "angaben", "besichtigungen" to "termine". An unknown name gives nothing, and the page then
// does not scroll.
std::optional<QString> ObjektDetailModell::abschnittAnker(const QString& name) {
    static const QHash<QString, QString> tabelle{
        {QStringLiteral("beschreibung"), QStringLiteral("beschreibung")},
        {QStringLiteral("daten"), QStringLiteral("angaben")},
        {QStringLiteral("portale"), QStringLiteral("portale")},
        {QStringLiteral("besichtigungen"), QStringLiteral("termine")},
        {QStringLiteral("checkliste"), QStringLiteral("checkliste")},
        {QStringLiteral("dokumente"), QStringLiteral("unterlagen")},
        {QStringLiteral("eigentuemer"), QStringLiteral("eigentuemer")},
        {QStringLiteral("wohnungen"), QStringLiteral("wohnungen")},
    };
    const auto it = tabelle.constFind(name);
    if (it == tabelle.constEnd()) return std::nullopt;
    return *it;
}

// The gap above a jump target as a share of the viewport height: 24 pixels, at most 40 percent. A
// height of 800 gives 0.03; a height of 40 would give 0.6 and is cut to 0.4. The first check also
// keeps a height of zero out of the division.
double ObjektDetailModell::ankerY(double seitenHoehe) {
    if (seitenHoehe <= 1) return 0.4;
    return std::min(24.0 / seitenHoehe, 0.4);
}

// Accepts a whole number with an optional sign and nothing else: "12" and "+12" give 12, "-4"
// gives -4, while an empty text, a lone sign, "1a" or " 1" give no value.
std::optional<qint64> ObjektDetailModell::bildPositionAus(const QString& schluessel) {
    // Characters outside Latin-1 turn into other bytes that are not digits, so the check below
    // rejects them.
    const QByteArray roh = schluessel.toLatin1();
    if (roh.isEmpty() || schluessel.size() != roh.size()) return std::nullopt;
    const char* anfang = roh.constData();
    const char* ende = anfang + roh.size();
    bool negativ = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading plus.
    if (*anfang == '+' || *anfang == '-') {
        negativ = *anfang == '-';
        ++anfang;
    }
    if (anfang == ende) return std::nullopt;
    for (const char* p = anfang; p != ende; ++p)
        if (*p < '0' || *p > '9') return std::nullopt;
    // Read with the sign so that the smallest 64-bit number fits.
    const QByteArray zahl = (negativ ? QByteArray("-") : QByteArray()) + QByteArray(anfang, ende - anfang);
    qint64 wert = 0;
    const auto [p, fehler] = std::from_chars(zahl.constData(), zahl.constData() + zahl.size(), wert);
    // Catches numbers beyond 64 bits: 9223372036854775808 gives no value, the same digits with a
    // minus still fit.
    if (fehler != std::errc() || p != zahl.constData() + zahl.size()) return std::nullopt;
    return wert;
}

QList<ObjektDetailModell::Eckdatum> ObjektDetailModell::eckdaten(const Objekt& objekt, const Katalog& katalog) {
    const QString strich = QStringLiteral("\u2013");
    // Zero and negative numbers count as not given, so they end up as a dash or are left out, not
    // shown as a real size.
    auto positiv = [](std::optional<double> z) { return z && *z > 0 ? z : std::nullopt; };
    auto auswahl = [&](const QString& liste, const std::optional<QString>& wert) -> std::optional<QString> {
        if (!wert || wert->isEmpty()) return std::nullopt;
        return katalog.auswahlText(liste, wert);
    };
    std::optional<QString> zimmer = Format::zimmer(positiv(objekt.zimmer));
    // The label already says "Zimmer", so "3 Zimmer" is shortened to "3".
    if (zimmer) zimmer = zimmer->remove(QStringLiteral(" Zimmer"));
    const QList<std::pair<Eckdatum, std::optional<QString>>> roh{
        {{QStringLiteral("Wohnfläche"), {}, QStringLiteral("ruler")}, Format::flaeche(positiv(objekt.wohnflaeche))},
        {{QStringLiteral("Zimmer"), {}, QStringLiteral("square.split.2x2")}, zimmer},
        {{QStringLiteral("Objektart"), {}, QStringLiteral("building.2")},
         auswahl(QStringLiteral("mainCategory"), objekt.objektart)},
        {{QStringLiteral("Vermarktung"), {}, QStringLiteral("tag")},
         auswahl(QStringLiteral("marketingType"), objekt.vermarktungsart)},
    };
    QList<Eckdatum> ergebnis;
    for (auto [fakt, wert] : roh) {
        if (!wert || wert->isEmpty()) {
            // A project drops facts it has no value for, while other listings keep the entry with
            // a dash. Without a living area a flat thus shows four facts, a project at most three.
            if (objekt.istProjekt()) continue;
            fakt.wert = strich;
        } else {
            fakt.wert = *wert;
        }
        ergebnis.append(fakt);
    }
    return ergebnis;
}
