/*
 * Decides which in-app tip may appear, from three kinds of value in the settings: a counter per
 * event, the list of ended tips, and the day and tip last shown. `erfassen` raises a counter,
 * `berechtigt` compares it with the tip's threshold, `darfZeigen` adds the daily limit, and
 * `aktuell` applies these checks to an ordered group. The queries write nothing, so a caller has
 * to report a displayed tip through `gezeigt` for the daily limit to take hold.
 */
#include "services/Tipps.h"

#include "kern/Einstellungen.h"
#include "kern/Uhr.h"

#include <algorithm>

namespace {
const QString beendetSchluessel = TippDienst::praefix + QStringLiteral("beendet");
const QString zuletztSchluessel = TippDienst::praefix + QStringLiteral("zuletzt");
QString ereignisSchluessel(const QString& e) { return TippDienst::praefix + QStringLiteral("ereignis.") + e; }
}  // namespace

TerminZiehenTipp::TerminZiehenTipp() {
    kennung = QStringLiteral("termin-ziehen");
    titel = QStringLiteral("Termin verschieben");
    nachricht = QStringLiteral("Zieh einen Termin auf eine andere Zeit. An der Unterkante änderst du die Dauer.");
    symbol = QStringLiteral("hand.draw");
    ereignis = QStringLiteral("kalender-mit-terminen");
    mindestens = 2;
}

KalenderTipp::KalenderTipp() {
    kennung = QStringLiteral("kalender");
    titel = QStringLiteral("Auch in deinem Kalender");
    nachricht = QStringLiteral("Deine Termine aus Rivur stehen auf Wunsch auch dort, in einem eigenen Kalender.");
    symbol = QStringLiteral("calendar.badge.plus");
    aktionen = {{QStringLiteral("einrichten"), QStringLiteral("Einrichten")}};
    ereignis = QStringLiteral("kalender-geoeffnet");
    mindestens = 4;
}

TeilenTipp::TeilenTipp() {
    kennung = QStringLiteral("teilen");
    titel = QStringLiteral("Geht auch von außen");
    nachricht = QStringLiteral(
        "Öffne Exposé oder Fotos im Dateimanager mit „An Rivur senden“. Rivur legt daraus ein Objekt an.");
    symbol = QStringLiteral("square.and.arrow.up");
}

TippDienst::TippDienst(Einstellungen& einstellungen, Uhr& uhr, QObject* eltern)
    : QObject(eltern), m_einstellungen(einstellungen), m_uhr(uhr) {}

void TippDienst::erfassen(const QString& ereignis) {
    // Reading through `anzahl` means that a missing or negative stored value counts on from 0.
    m_einstellungen.setzen(ereignisSchluessel(ereignis), qint64(anzahl(ereignis)) + 1);
    m_einstellungen.sichern();
    emit geaendert();
}

int TippDienst::anzahl(const QString& ereignis) const {
    const qint64 n = m_einstellungen.ganz(ereignisSchluessel(ereignis)).value_or(0);
    // The cap comes before the narrowing to int: a stored 2^40 comes back as 2^30, where a bare
    // cast would give 0.
    return n < 0 ? 0 : int(std::min<qint64>(n, 1 << 30));
}

void TippDienst::beenden(const Tipp& tipp, Grund) {
    // The early return keeps the identity from entering the list twice and spares listeners a
    // needless signal.
    if (beendet(tipp)) return;
    QStringList liste = m_einstellungen.texte(beendetSchluessel).value_or(QStringList{});
    liste.append(tipp.kennung);
    m_einstellungen.setzen(beendetSchluessel, liste);
    m_einstellungen.sichern();
    emit geaendert();
}

bool TippDienst::beendet(const Tipp& tipp) const {
    return m_einstellungen.texte(beendetSchluessel).value_or(QStringList{}).contains(tipp.kennung);
}

bool TippDienst::berechtigt(const Tipp& tipp) const {
    if (beendet(tipp)) return false;
    // With a threshold of 4, three recorded events are not enough and the fourth makes the tip
    // eligible.
    return tipp.ereignis.isEmpty() || anzahl(tipp.ereignis) >= tipp.mindestens;
}

QString TippDienst::heute() const { return m_uhr.jetzt().toLocalTime().date().toString(Qt::ISODate); }

bool TippDienst::darfZeigen(const Tipp& tipp) const {
    if (!berechtigt(tipp)) return false;
    const QStringList zuletzt = m_einstellungen.texte(zuletztSchluessel).value_or(QStringList{});
    // Anything but a pair of day and tip counts as nothing shown yet, and so does a pair from
    // another day.
    if (zuletzt.size() != 2 || zuletzt[0] != heute()) return true;
    return zuletzt[1] == tipp.kennung;
}

void TippDienst::gezeigt(const Tipp& tipp) {
    const QStringList wert{heute(), tipp.kennung};
    // Repeated calls for the same tip on the same day write nothing.
    if (m_einstellungen.texte(zuletztSchluessel) == wert) return;
    m_einstellungen.setzen(zuletztSchluessel, wert);
    m_einstellungen.sichern();
}

std::optional<Tipp> TippDienst::aktuell(const QList<Tipp>& gruppe) const {
    for (const Tipp& t : gruppe) {
        if (beendet(t)) continue;
        if (darfZeigen(t)) return t;
        // The first tip not ended holds back those behind it: with "termin-ziehen" at one event of
        // two, a following "teilen" does not show, although it needs no event.
        return std::nullopt;
    }
    return std::nullopt;
}
