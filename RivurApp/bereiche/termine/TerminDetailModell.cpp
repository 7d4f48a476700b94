/*
 * Combines the stores of appointments and objects, the contacts and the navigation into what the
 * appointment sheet shows and does. It holds the appointment's id, not a copy, and looks the
 * appointment up at each call, so a change or deletion in the store takes effect at once. Changing
 * the state and deleting run as coroutines in the store's scope and return through signals:
 * `geaendert` asks for a redraw, `erfolg` and `fehlgeschlagen` tell how an action ended.
 */
#include "bereiche/termine/TerminDetailModell.h"

#include "kern/DatumText.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"
#include "zustand/TermineModell.h"

#include <QUrlQuery>

TerminDetailModell::TerminDetailModell(QUuid id, Quellen quellen, QObject* eltern)
    : QObject(eltern), m_id(std::move(id)), m_q(std::move(quellen)) {
    // The stores' signals are passed on as this model's own. The object store counts too, because
    // `objektName` and `namen` read from it.
    connect(&m_q.termine, &TermineModell::termineGeaendert, this, &TerminDetailModell::geaendert);
    connect(&m_q.termine, &TermineModell::ladeStandGeaendert, this, &TerminDetailModell::geaendert);
    connect(&m_q.objekte, &ObjekteModell::listeGeaendert, this, &TerminDetailModell::geaendert);
    connect(&m_q.objekte, &ObjekteModell::wohnungenGeaendert, this, &TerminDetailModell::geaendert);
}

std::optional<Termin> TerminDetailModell::termin() const { return m_q.termine.termin(m_id); }

// A reload with the appointment at hand does not count as loading, so the page stays visible.
bool TerminDetailModell::laedt() const { return !termin() && m_q.termine.ladeStand().istLaedt(); }

bool TerminDetailModell::darfAendern() const {
    const auto t = termin();
    if (!t) return false;
    // An appointment without a recorded creator may be changed by anyone; with one, an unknown
    // user may not change it.
    if (!t->erstellerID) return true;
    const auto ich = m_q.nutzerID ? m_q.nutzerID() : std::nullopt;
    return ich && *ich == *t->erstellerID;
}

QString TerminDetailModell::zeitraumText(const Termin& termin) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QString beginn = DatumText::deutsch(termin.beginn, zone, u"EEEEdMMMM") + QStringLiteral(" · ") +
                           DatumText::uhrzeit(termin.beginn, zone);
    if (!termin.ende) return beginn;
    // The days are compared in the device's zone. At UTC+1, 21:30 to 23:30 UTC is 22:30 to 00:30:
    // one day in UTC but two here, so the end gets its own date.
    if (termin.ende->toTimeZone(zone).date() == termin.beginn.toTimeZone(zone).date())
        return beginn + QStringLiteral("–") + DatumText::uhrzeit(*termin.ende, zone);
    return beginn + QStringLiteral(" bis ") + DatumText::deutsch(*termin.ende, zone, u"EEEdMMM") +
           QStringLiteral(", ") + DatumText::uhrzeit(*termin.ende, zone);
}

QString TerminDetailModell::erinnerungText(const Termin& termin) {
    // Returns before the e-mail addition, which therefore appears only with a reminder time.
    if (!termin.erinnerungMinuten) return QStringLiteral("Keine");
    // Stands if no option matches: 25 without an option of its own reads "25 Minuten vorher".
    QString text = QString::number(*termin.erinnerungMinuten) + QStringLiteral(" Minuten vorher");
    for (const Termin::Erinnerung& e : Termin::erinnerungsOptionen())
        if (e.minuten && *e.minuten == *termin.erinnerungMinuten) {
            text = e.label;
            break;
        }
    if (termin.erinnerungMail) text += QStringLiteral(", auch per E-Mail");
    return text;
}

namespace {

QString objektAnzeige(const Objekt& o) {
    const QString t = Text::getrimmt(o.titel);
    if (!t.isEmpty()) return t;
    if (auto a = o.adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

}  // namespace

// The title carried by the appointment comes first, then the object store; the bare word is left
// when neither has one.
QString TerminDetailModell::objektName(const Termin& termin) const {
    if (termin.objektTitel) return *termin.objektTitel;
    if (!termin.objektID) return QStringLiteral("Objekt");
    if (auto o = m_q.objekte.objekt(*termin.objektID)) return objektAnzeige(*o);
    return QStringLiteral("Objekt");
}

QHash<QUuid, QString> TerminDetailModell::namen() const {
    QHash<QUuid, QString> namen;
    for (const QList<Objekt>* liste : {&m_q.objekte.liste(), &m_q.objekte.wohnungen()})
        for (const Objekt& o : *liste)
            if (!namen.contains(o.id())) namen.insert(o.id(), objektAnzeige(o));
    if (m_q.kontakte)
        for (const Kontakt& k : m_q.kontakte()) namen.insert(k.id, k.name);
    return namen;
}

// The flag asks for a line above the row. With only a place, "ort" has none and the two fixed rows
// have one; with no place, object or contact, "erinnerung" comes first and has none.
QList<std::pair<QString, bool>> TerminDetailModell::kartenZeilen(const Termin& termin) {
    QList<std::pair<QString, bool>> zeilen;
    if (termin.ort) zeilen.append({QStringLiteral("ort"), false});
    if (termin.objektID) zeilen.append({QStringLiteral("objekt"), true});
    if (termin.kontaktID) zeilen.append({QStringLiteral("kontakt"), true});
    zeilen.append({QStringLiteral("erinnerung"), !zeilen.isEmpty()});
    zeilen.append({QStringLiteral("sichtbar"), true});
    return zeilen;
}

QUrl TerminDetailModell::kartenAdresse(const QString& ort) {
    if (Text::getrimmt(ort).isEmpty()) return {};
    QUrl adresse;
    adresse.setScheme(QStringLiteral("https"));
    adresse.setHost(QStringLiteral("www.openstreetmap.org"));
    adresse.setPath(QStringLiteral("/search"));
    // The place is outside text and taken as a whole: every delimiter is encoded, "+" too,
    // which QUrlQuery would leave for the map to read as a blank.
    QUrlQuery anfrage;
    // "Haus A&B" becomes "Haus%20A%26B", so the "&" does not begin a second parameter.
    anfrage.addQueryItem(QStringLiteral("query"), QString::fromLatin1(QUrl::toPercentEncoding(ort)));
    adresse.setQuery(anfrage);
    return adresse.isValid() ? adresse : QUrl();
}

void TerminDetailModell::setzeBearbeiten(bool wert) {
    // Only entering is checked; leaving edit mode must work even if the appointment is gone.
    if (wert && !darfAendern()) return;
    setzeWennAnders(m_bearbeiten, wert, this, &TerminDetailModell::geaendert);
}

void TerminDetailModell::formularFertig(const std::optional<Termin>& gespeichert) {
    if (gespeichert) {
        ++m_geaendert;
        emit erfolg();
    }
    // Cleared in either case, so the signal below takes the form down after saving and after
    // cancelling.
    m_bearbeiten = false;
    emit geaendert();
}

void TerminDetailModell::fehler(std::exception_ptr e) { fehler(RivurFehler::aus(std::move(e)).meldung()); }

void TerminDetailModell::fehler(const QString& meldung, bool amOrt) {
    m_meldung = meldung;
    m_meldungAmOrt = amOrt;
    ++m_fehlerZaehler;
    // Released before the signals, so the redraw enables the buttons for another try. `geaendert`
    // goes first because the error line must be there before `fehlgeschlagen` shakes it.
    m_arbeitet = false;
    emit geaendert();
    emit fehlgeschlagen();
}

void TerminDetailModell::standSetzen(Termin::Stand stand) {
    const auto t = termin();
    if (!t || m_arbeitet || !darfAendern()) return;
    // Choosing the current state again takes it back to `offen`.
    const Termin::Stand neu = t->stand == stand ? Termin::Stand::offen : stand;
    TerminEingabe eingabe = TerminEingabe::aus(*t);
    eingabe.stand = neu;
    eingabe = eingabe.alsAenderung(*t);
    // Set and signalled before the task starts, so a second click finds the buttons disabled and
    // the old message is gone.
    m_arbeitet = true;
    m_meldung.reset();
    emit geaendert();
    TermineModell& termine = m_q.termine;
    // Runs in the appointments store's scope, which outlives the sheet: each stage asks `selbst` whether it is still there.
    termine.aufgaben().starten(
        this, [&termine, id = t->id, eingabe](Empfaenger<TerminDetailModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            const Versuch<Termin> gespeichert = co_await versucht(termine.daten().terminAendern(id, eingabe, ab));
            if (!gespeichert) {
                if (selbst.lebt()) selbst->fehler(gespeichert.fehler().meldung());
                co_return;
            }
            // The store learns of the saved appointment before the check for the sheet: its data
            // must be current even if the sheet has closed meanwhile.
            co_await termine.geaendert(gespeichert.wert(), ab);
            if (!selbst.lebt()) co_return;
            selbst->m_arbeitet = false;
            ++selbst->m_geaendert;
            emit selbst->geaendert();
            emit selbst->erfolg();
        });
}

void TerminDetailModell::loeschen() {
    if (!termin() || m_arbeitet || !darfAendern()) return;
    m_arbeitet = true;
    m_meldung.reset();
    emit geaendert();
    TermineModell& termine = m_q.termine;
    // Runs in the appointments store's scope, which outlives the sheet: each stage asks `selbst` whether it is still there.
    termine.aufgaben().starten(
        this, [&termine, id = m_id](Empfaenger<TerminDetailModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            if (const Versuch<void> v = co_await versucht(termine.loeschen(id, ab)); !v) {
                if (selbst.lebt()) selbst->fehler(v.fehler().meldung());
                co_return;
            }
            if (!selbst.lebt()) co_return;
            selbst->m_arbeitet = false;
            ++selbst->m_geaendert;
            emit selbst->erfolg();
            // Comes last, since closing may take the sheet down.
            selbst->schliessen();
        });
}

void TerminDetailModell::ortOeffnen() {
    const auto t = termin();
    if (!t || !t->ort) return;
    const QUrl adresse = kartenAdresse(*t->ort);
    // Without an address or a function to open it the click has no effect; only a failed opening
    // is reported, under the place.
    if (adresse.isEmpty() || !m_q.oeffnen) return;
    if (!m_q.oeffnen(adresse))
        fehler(QStringLiteral("Auf diesem Rechner ist kein Browser für die Karte eingerichtet."), true);
}

void TerminDetailModell::objektOeffnen() {
    const auto t = termin();
    if (!t || !t->objektID) return;
    const QUuid ziel = *t->objektID;
    schliessen();
    // The path is set before the area changes, so the area appears with its target already chosen.
    m_q.navigation.setzeObjektPfad({ziel});
    if (m_q.navigation.bereich() != Navigation::Bereich::objekte)
        m_q.navigation.setzeBereich(Navigation::Bereich::objekte);
}

void TerminDetailModell::kontaktOeffnen() {
    const auto t = termin();
    if (!t || !t->kontaktID) return;
    const QUuid ziel = *t->kontaktID;
    schliessen();
    // Same order as in `objektOeffnen`: first the path, then the area.
    m_q.navigation.setzeKontaktPfad({ziel});
    if (m_q.navigation.bereich() != Navigation::Bereich::kontakte)
        m_q.navigation.setzeBereich(Navigation::Bereich::kontakte);
}

void TerminDetailModell::schliessen() {
    if (m_q.schliessen) m_q.schliessen();
}
