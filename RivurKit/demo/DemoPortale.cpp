/*
 * Plays the portal connections over the `portale` state of the demo store, without contacting any
 * server. Each call waits on the store first; reads then work on a copy of the state, and changes
 * run inside mit(). Account entries are rewritten through one helper, which the SFTP calls and the
 * on/off switch share. The ImmoScout24 calls change only the separate `is24` part and leave the
 * account list alone.
 */
#include "demo/DemoPortale.h"

#include "demo/DemoBeispiele.h"
#include "kern/RivurDatum.h"

using namespace std::chrono_literals;
using Pause = DemoBestand::Pause;

// The starting state: two active accounts and an existing ImmoScout24 connection. Its times are
// counted back from `jetzt`, so the connection is 39 days old and the last check 26 hours old
// whenever the demo starts.
DemoBestand::PortalStand DemoBeispiel::portale(const QDateTime& jetzt) {
    DemoBestand::PortalStand stand;
    PortalKonfiguration is24{PortalRegeln::is24ID, QStringLiteral("ImmoScout24"), true, PortalZugang{}, std::nullopt};
    PortalZugang ka{
        {QStringLiteral("host"), JSONWert(SftpFormular::vorgaben().value(QStringLiteral("ebay_kleinanzeigen")).first)},
        {QStringLiteral("port"), JSONWert(22)},
        {QStringLiteral("username"), JSONWert(u"demo_ka")}};
    PortalKonfiguration kleinanzeigen{
        QStringLiteral("ebay_kleinanzeigen"), QStringLiteral("Kleinanzeigen"), true, ka,
        JSONWert(
            JSONWert::Objekt{{QStringLiteral("lastTest"), JSONWert(JSONWert::Objekt{{QStringLiteral("ok"), true}})}})};
    stand.konten = {is24, kleinanzeigen};
    stand.is24.rivurApp = Is24Status::RivurApp{false};
    stand.is24.weg = QStringLiteral("rivur");
    stand.is24.aktiv = true;
    stand.is24.verbundenAm = RivurDatum::iso(jetzt.addDays(-39));
    stand.is24.letztePruefung = Is24Status::Pruefung{true, RivurDatum::iso(jetzt.addDays(-1).addSecs(-2 * 3600)),
                                                     std::nullopt, std::nullopt, 3};
    return stand;
}

// The form alone decides the result, so each outcome can be brought about on purpose. The host is
// checked before the password: a host ending in ".invalid" reports the name error even with the
// wrong password.
PortalPruefung DemoPortale::sftpTest(const SftpFormular::Koerper& f) {
    if (f.host.endsWith(QStringLiteral(".invalid"))) return {false, QStringLiteral("getaddrinfo ENOTFOUND ") + f.host};
    // A server that does not answer in time: the failure the sheet still lets be saved.
    if (f.host.startsWith(QStringLiteral("zeitlimit.")))
        return {false, QStringLiteral("connect ETIMEDOUT ") + f.host + QStringLiteral(":22")};
    if (f.password == falschesPasswort) return {false, QStringLiteral("All configured authentication methods failed")};
    return {true, QStringLiteral("Verbindung erfolgreich")};
}

// The password is not among the stored fields, so it does not turn up in the accounts that
// konfigurationen() returns.
PortalZugang DemoPortale::sftpZugang(const SftpFormular::Koerper& f) {
    return {{QStringLiteral("host"), JSONWert(f.host)},
            {QStringLiteral("port"), JSONWert(f.port)},
            {QStringLiteral("username"), JSONWert(f.username)},
            {QStringLiteral("remoteDir"), JSONWert(f.remoteDir)},
            {QStringLiteral("anbieterId"), JSONWert(f.anbieterId)}};
}

// Replaces the entry of one portal or creates it. Without `zugang` the earlier access data is
// kept, and the settings are carried over in either case; a portal not yet listed starts without
// settings.
void DemoPortale::schreiben(const QString& portal, const QString& name, bool aktiv,
                            std::optional<PortalZugang> zugang) {
    m_bestand.portale.mit([&](DemoBestand::PortalStand& stand) {
        std::optional<PortalKonfiguration> alt;
        for (const PortalKonfiguration& k : stand.konten)
            if (k.portal_id == portal) {
                // A copy is needed, because the entry itself is removed from the list below.
                alt = k;
                break;
            }
        PortalKonfiguration neu{portal, name, aktiv, zugang ? zugang : (alt ? alt->credentials : std::nullopt),
                                alt ? alt->settings : std::nullopt};
        // Removes every entry with this id before appending, so exactly one remains. The changed
        // account moves to the end: after a change to the first of two, it comes second.
        stand.konten.removeIf([&](const PortalKonfiguration& k) { return k.portal_id == portal; });
        stand.konten.append(neu);
    });
}

QCoro::Task<QList<PortalKonfiguration>> DemoPortale::konfigurationen(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("konfigurationen"), abbruch);
    co_return m_bestand.portale.kopie().konten;
}

QCoro::Task<bool> DemoPortale::darfAendern(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("darfAendern"), abbruch);
    // The starting state does not set this flag, so it begins with the default of PortalStand.
    co_return m_bestand.portale.kopie().darfAendern;
}

QCoro::Task<std::optional<Is24Status>> DemoPortale::is24Status(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("is24Status"), abbruch);
    co_return std::optional<Is24Status>(m_bestand.portale.kopie().is24);
}

QCoro::Task<void> DemoPortale::aktivSetzen(QString portal, QString name, bool aktiv, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("aktivSetzen"), abbruch);
    // Passing no access data keeps the stored one, so a portal can be switched off and on again
    // without being set up anew.
    schreiben(portal, name, aktiv, std::nullopt);
}

QCoro::Task<int> DemoPortale::laufendeObjekte(QString portal, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("laufendeObjekte"), abbruch);
    // Fixed numbers per portal id, independent of the listings in the store.
    co_return portal == u"ebay_kleinanzeigen" ? 2 : 0;
}

QCoro::Task<PortalPruefung> DemoPortale::sftpTesten(QString, SftpFormular::Koerper formular, Abbruch abbruch) {
    co_await m_bestand.warten(700ms, QStringLiteral("sftpTesten"), abbruch);
    // Only reports the result; nothing is stored, and the portal id plays no part.
    co_return sftpTest(formular);
}

QCoro::Task<PortalPruefung> DemoPortale::sftpVerbinden(QString portal, QString name, SftpFormular::Koerper formular,
                                                       Abbruch abbruch) {
    co_await m_bestand.warten(900ms, QStringLiteral("sftpVerbinden"), abbruch);
    const PortalPruefung p = sftpTest(formular);
    // Stored only after a successful test. A failed one leaves an earlier account with its access
    // data and on/off state as it was.
    if (p.ok) schreiben(portal, name, true, sftpZugang(formular));
    co_return p;
}

QCoro::Task<void> DemoPortale::sftpSpeichern(QString portal, QString name, SftpFormular::Koerper formular,
                                             Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("sftpSpeichern"), abbruch);
    // Stores without testing, unlike sftpVerbinden, so a form whose host timed out in the test can
    // still be saved. The account becomes active here too.
    schreiben(portal, name, true, sftpZugang(formular));
}

QCoro::Task<QUrl> DemoPortale::is24Anmelden(QString, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("is24Anmelden"), abbruch);
    // Only hands out the address; the connection state changes in is24Abschliessen.
    co_return QUrl(anmeldeAdresse);
}

QCoro::Task<PortalPruefung> DemoPortale::is24Pruefen(Abbruch abbruch) {
    co_await m_bestand.warten(800ms, QStringLiteral("is24Pruefen"), abbruch);
    // Taken after the wait, so the stored time is that of the check's end, not its start.
    const QString jetzt = RivurDatum::iso(m_bestand.jetzt());
    m_bestand.portale.mit([&](DemoBestand::PortalStand& s) {
        s.is24.letztePruefung = Is24Status::Pruefung{true, jetzt, std::nullopt, std::nullopt, 3};
    });
    co_return PortalPruefung{true, QStringLiteral("ImmoScout24 antwortet. 3 Objekte im Konto.")};
}

QCoro::Task<void> DemoPortale::is24Trennen(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("is24Trennen"), abbruch);
    // Clears the connection fields together, so no old date or check result outlives the
    // connection. The `rivurApp` value is left as it is.
    m_bestand.portale.mit([](DemoBestand::PortalStand& s) {
        s.is24.weg.reset();
        s.is24.aktiv.reset();
        s.is24.verbundenAm.reset();
        s.is24.letztePruefung.reset();
    });
}

// Completes the sign-in whatever the two texts contain, and sets the same route and active flag as
// the starting state.
QCoro::Task<Is24Ruecksprung> DemoPortale::is24Abschliessen(QString, QString, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("is24Abschliessen"), abbruch);
    const QString jetzt = RivurDatum::iso(m_bestand.jetzt());
    m_bestand.portale.mit([&](DemoBestand::PortalStand& s) {
        s.is24.weg = QStringLiteral("rivur");
        s.is24.aktiv = true;
        s.is24.verbundenAm = jetzt;
        // A check result from an earlier connection must not appear under the new one; is24Pruefen
        // fills it again.
        s.is24.letztePruefung.reset();
    });
    Is24Ruecksprung r;
    r.geprueft = Is24Ruecksprung::Geprueft{true, QString()};
    co_return r;
}

// The keys are accepted but not stored; the call only waits.
QCoro::Task<void> DemoPortale::is24SchluesselSpeichern(Is24Formular::Koerper, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("is24SchluesselSpeichern"), abbruch);
}

QCoro::Task<PortalPruefung> DemoPortale::is24SchluesselTesten(Is24Formular::Koerper, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("is24SchluesselTesten"), abbruch);
    // Succeeds for any form and carries no message, unlike is24SchluesselPruefen, which returns a
    // text.
    co_return PortalPruefung{true, std::nullopt};
}

QCoro::Task<QUrl> DemoPortale::is24EigenAnmelden(QString, bool, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("is24EigenAnmelden"), abbruch);
    // The same fixed address as in is24Anmelden; neither argument affects it.
    co_return QUrl(anmeldeAdresse);
}

QCoro::Task<PortalPruefung> DemoPortale::is24SchluesselPruefen(QString, bool, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("is24SchluesselPruefen"), abbruch);
    // A fixed answer that does not depend on the arguments and leaves the stored state unchanged.
    co_return PortalPruefung{true, QStringLiteral("Schlüssel ist ImmoScout24 bekannt.")};
}
