/*
 * Keeps the agent's switch, the desktop's permission and the launcher count in step with the
 * session, and picks which new notifications reach the desktop. Session changes arrive in
 * `sitzungGeaendert`, which sets the connected flag, opens a click kept in `m_wartend` and then
 * reads the permission. `anschliessen` has to come before the sign-in, because without `m_teile`
 * the service stays unconnected. Reloads run as tasks in `m_aufgaben` that hold the session weakly
 * and stop at their next check once it is gone.
 */
#include "push/PushDienst.h"

#include "kern/MitAbbruch.h"
#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "daten/Dienste.h"
#include "zustand/AnfragenModell.h"
#include "zustand/AppSitzung.h"
#include "zustand/MitteilungenModell.h"
#include "zustand/Navigation.h"

#include <algorithm>

PushDienst::PushDienst(Einstellungen& einstellungen, MitteilungsAnzeige& anzeige, MitteilungsServer& server,
                       Startzaehler& zaehler, QObject* eltern)
    : PushAnschluss(eltern), m_einstellungen(einstellungen), m_anzeige(anzeige), m_server(server), m_zaehler(zaehler) {
    // A setting never stored counts as false: notifications start switched on and the explanation
    // is not hidden.
    m_ausgeschaltet = m_einstellungen.wahr(ausSchluessel).value_or(false);
    m_erklaerungWeg = m_einstellungen.wahr(erklaerungSchluessel).value_or(false);
    connect(&m_anzeige, &MitteilungsAnzeige::zeigenBeantwortet, this, [this](bool gezeigt) {
        setzeMeldung(gezeigt ? std::nullopt : std::optional<QString>(meldungNichtGezeigt));
    });
}

// The flag alone is not enough: `m_sitzung` turns null when the session object is destroyed, and
// the references in `m_teile` must not be used after that.
bool PushDienst::verbunden() const { return m_verbunden && m_sitzung; }

void PushDienst::anschliessen(Teile teile) {
    // `emplace` builds the value anew; a struct with reference members cannot be assigned.
    m_teile.emplace(teile);
    m_sitzung = &teile.sitzung;
}

void PushDienst::setzeErlaubnis(Erlaubnis wert) {
    setzeWennAnders(m_erlaubnis, wert, this, &PushDienst::erlaubnisGeaendert);
}

void PushDienst::setzeAusgeschaltet(bool wert) {
    setzeWennAnders(m_ausgeschaltet, wert, this, &PushDienst::ausgeschaltetGeaendert);
}

void PushDienst::setzeMeldung(std::optional<QString> wert) {
    setzeWennAnders(m_meldung, std::move(wert), this, &PushDienst::meldungGeaendert);
}

bool PushDienst::angemeldet() const {
    if (!verbunden()) return false;
    const auto& stand = m_teile->sitzung.stand();
    return stand && stand->art() == Sitzungsstand::Art::angemeldet;
}

QCoro::Task<void> PushDienst::erlaubnisPruefen(Abbruch abbruch) {
    // Until the agent has switched on once, the notification server is not even asked, and the
    // permission stays `offen`.
    if (!m_einstellungen.wahr(gefragtSchluessel).value_or(false)) {
        setzeErlaubnis(Erlaubnis::offen);
        co_return;
    }
    // The permission is derived: a notification server that is present means `erlaubt`, a missing
    // one `abgelehnt`.
    const bool da = co_await mitAbbruch(m_server.vorhanden(), abbruch);
    setzeErlaubnis(da ? Erlaubnis::erlaubt : Erlaubnis::abgelehnt);
}

QCoro::Task<bool> PushDienst::einschalten(Abbruch abbruch) {
    setzeMeldung(std::nullopt);
    setzeAusgeschaltet(false);
    m_einstellungen.setzen(ausSchluessel, false);
    // The stored answer has to be written before the check, which would otherwise stop at `offen`
    // and make this return false.
    if (m_erlaubnis != Erlaubnis::erlaubt) {
        // There is no permission dialog here: switching on is the agent's answer.
        m_einstellungen.setzen(gefragtSchluessel, true);
        co_await erlaubnisPruefen(abbruch);
    }
    if (m_erlaubnis != Erlaubnis::erlaubt) co_return false;
    // Switching off had set the badge to 0, so the unread count is put back here.
    if (verbunden()) zaehlerSetzen(m_teile->mitteilungen.ungelesen());
    co_return true;
}

QCoro::Task<void> PushDienst::ausschalten(Abbruch abbruch) {
    setzeMeldung(std::nullopt);
    setzeAusgeschaltet(true);
    m_einstellungen.setzen(ausSchluessel, true);
    // Has an effect only while the permission is `erlaubt`, like any other count set through this
    // method.
    zaehlerSetzen(0);
    if (verbunden() && !m_teile->demo) co_await abmelden(abbruch);
}

void PushDienst::erklaerungAusblenden() {
    m_einstellungen.setzen(erklaerungSchluessel, true);
    if (m_erklaerungWeg) return;
    m_erklaerungWeg = true;
    emit erklaerungWegGeaendert();
}

void PushDienst::zaehlerSetzen(int anzahl) {
    // A count that arrives before the permission is known is dropped, not kept; `sitzungGeaendert`
    // and `einschalten` set it again from the unread count.
    if (m_erlaubnis != Erlaubnis::erlaubt) return;
    m_zaehler.setzen(m_ausgeschaltet ? 0 : anzahl);
}

QCoro::Task<void> PushDienst::abmelden(Abbruch abbruch) {
    abbruch.pruefen();
    m_anzeige.alleSchliessen();
    co_return;
}

QCoro::Task<void> PushDienst::sitzungGeaendert(std::optional<Sitzungsstand> stand, Abbruch abbruch) {
    // No state yet, or a second factor still due, changes nothing: the connected flag and a
    // waiting click stay as they are.
    if (!stand || stand->art() == Sitzungsstand::Art::zweiterFaktor) co_return;
    if (stand->art() == Sitzungsstand::Art::abgemeldet) {
        // The parts stay in `m_teile`; the flag alone makes `angemeldet` false, so later clicks
        // are kept until the next sign-in.
        m_verbunden = false;
        co_return;
    }
    m_verbunden = m_teile.has_value();
    if (m_wartend) {
        // Copied and cleared before the call, because `oeffnen` may put the payload back into
        // `m_wartend` when the session is not ready; clearing afterwards would lose it.
        const PushNutzlast nutzlast = *m_wartend;
        m_wartend.reset();
        oeffnen(nutzlast);
    }
    co_await erlaubnisPruefen(abbruch);
    // Counts set while the permission was still unread reach the badge now.
    if (verbunden()) zaehlerSetzen(m_teile->mitteilungen.ungelesen());
}

void PushDienst::oeffnen(const PushNutzlast& nutzlast) {
    if (!angemeldet()) {
        m_wartend = nutzlast;
        return;
    }
    if (nutzlast.ziel) m_teile->navigation.setzeOffenesZiel(*nutzlast.ziel);
    // The task may outlive this call, so it captures copies. `sitzung` is a weak pointer, tested
    // at the start and again after the wait, since the references in `teile` end with the state.
    m_aufgaben.starten([sitzung = m_sitzung, teile = *m_teile, nutzlast](Abbruch ab) -> QCoro::Task<void> {
        if (!sitzung) co_return;
        MitteilungsDaten& daten = teile.dienste.mitteilungen;
        if (nutzlast.mitteilung) co_await teile.mitteilungen.alsGelesen(*nutzlast.mitteilung, daten, ab);
        if (!sitzung) co_return;
        co_await teile.mitteilungen.ladenAusfuehren(daten, ab);
    });
}

void PushDienst::vordergrund() {
    if (!angemeldet()) return;
    m_aufgaben.starten([sitzung = m_sitzung, teile = *m_teile](Abbruch ab) -> QCoro::Task<void> {
        if (!sitzung) co_return;
        co_await teile.mitteilungen.ladenAusfuehren(teile.dienste.mitteilungen, ab);
        if (!sitzung) co_return;
        co_await teile.anfragen.ladenAusfuehren(teile.dienste.anfragen, ab);
    });
}

// Builds a nested map, for example {"rivur": {"mitteilung": id, "art": kind, "id": reference}};
// the last two keys are left out when the notification has no reference.
QVariantMap PushDienst::nutzerInfo(const Mitteilung& m) {
    QVariantMap innen{{QStringLiteral("mitteilung"), Kennung::klein(m.id)}};
    if (m.bezug) innen.insert(QStringLiteral("art"), *m.bezug);
    if (m.bezugID) innen.insert(QStringLiteral("id"), Kennung::klein(*m.bezugID));
    return {{QStringLiteral("rivur"), innen}};
}

void PushDienst::neueZeigen(const QList<Mitteilung>& vorher, const QList<Mitteilung>& nachher, bool ersterLaden) {
    if (ersterLaden || m_erlaubnis != Erlaubnis::erlaubt || m_ausgeschaltet) return;
    QSet<QUuid> bekannt;
    // Compared by id, so a notification that merely changed between the two lists is not shown
    // again.
    for (const Mitteilung& m : vorher) bekannt.insert(m.id);
    QList<Mitteilung> neu;
    for (const Mitteilung& m : nachher)
        if (!bekannt.contains(m.id) && !m.gelesen && !m.erledigt) neu.append(m);
    if (neu.isEmpty()) return;
    // Sorted before the cut, so that of seven new ones the two oldest drop out. The stable sort
    // keeps the list's order for equal times.
    std::stable_sort(neu.begin(), neu.end(),
                     [](const Mitteilung& a, const Mitteilung& b) { return a.erstellt > b.erstellt; });
    if (neu.size() > hoechstensJeLaden) neu.resize(hoechstensJeLaden);
    for (const Mitteilung& m : neu) m_anzeige.zeigen(m.titel, m.istDringend(), nutzerInfo(m));
    // Called once per batch, not once per notification, so five new ones start one reload task.
    vordergrund();
}
