/*
 * Plays the team service on one sample office that all DemoTeam objects share, so changes outlast
 * the object that made them and end with the process. Each operation waits on the demo store first
 * and then works on the office under its lock, without waiting again while it holds it. Lists are
 * handed out as copies, so a caller sees a change only after loading again.
 */
#include "demo/DemoTeam.h"

#include "demo/DemoBestand.h"
#include "kern/Eingabe.h"
#include "kern/RivurDatum.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"

using Pause = DemoBestand::Pause;

// Builds the untouched sample office anew on each call; the shared one in buero() starts from it.
// Member ids are compared as text, so ids made from a QUuid go through Kennung::klein and the one
// written out here is in lower case. The store's broker list must hold at least two people.
DemoTeam::Buero DemoTeam::beispiel() {
    const QString inhaberin = Kennung::klein(DemoBestand::demoNutzerID());
    const auto mitglied = [](QString id, QString name, QString titel, std::optional<QString> abteilung,
                             std::optional<QString> chef, qint64 reihe) {
        TeamMitglied m;
        m.userId = std::move(id);
        m.name = std::move(name);
        m.role = QStringLiteral("broker");
        m.title = std::move(titel);
        m.department = std::move(abteilung);
        m.reportsTo = std::move(chef);
        m.sortOrder = reihe;
        return m;
    };
    // The brokers are the store's: the inquiries, the history and the team name the same people.
    const QList<Makler>& makler = DemoBestand::demoMakler();
    TeamMitglied chefin =
        mitglied(inhaberin, makler.at(0).name, QStringLiteral("Inhaberin"), std::nullopt, std::nullopt, 0);
    // The helper makes everyone a "broker", so the owner's role and the mark for the signed-in
    // user are set afterwards.
    chefin.role = QStringLiteral("owner");
    chefin.isSelf = true;
    Buero b;
    b.mitglieder = {chefin,
                    mitglied(Kennung::klein(makler.at(1).id), makler.at(1).name, QStringLiteral("Makler"),
                             QStringLiteral("Verkauf"), inhaberin, 1),
                    mitglied(QStringLiteral("00000000-0000-4000-8000-0000000000e3"), QStringLiteral("Mira Okonkwo"),
                             QStringLiteral("Assistenz"), QStringLiteral("Büro"), inhaberin, 2)};
    b.einladungen = {{QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-0000000000f1")),
                      QStringLiteral("lea.sommer@example.de"), QStringLiteral("pending"),
                      QStringLiteral("2026-12-10T09:00:00Z"), QStringLiteral("2026-12-17T09:00:00Z")},
                     {QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-0000000000f2")),
                      QStringLiteral("jonas.brettschneider@example.de"), QStringLiteral("accepted"),
                      QStringLiteral("2026-11-02T09:00:00Z"), QStringLiteral("2026-11-09T09:00:00Z")}};
    return b;
}

// The static is built on the first call, and C++ guarantees that this happens once even if several
// threads arrive together.
Gesperrt<DemoTeam::Buero>& DemoTeam::buero() {
    static Gesperrt<Buero> b(beispiel());
    return b;
}

QCoro::Task<QList<TeamMitglied>> DemoTeam::mitglieder(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("mitglieder"), abbruch);
    co_return buero().kopie().mitglieder;
}

QCoro::Task<QList<TeamEinladung>> DemoTeam::einladungen(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("einladungen"), abbruch);
    co_return buero().kopie().einladungen;
}

QCoro::Task<EinladungErgebnis> DemoTeam::einladen(QString email, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("einladen"), abbruch);
    // The address is normalised before the check, so the text that was checked is also the text
    // that is stored.
    const QString an = adresse(email);
    if (!Eingabe::istEmail(an)) throw RivurFehler::server(QStringLiteral("400"), ungueltig);
    const QDateTime jetzt = m_bestand.jetzt();
    // An invitation runs for 604800 seconds, which is 7 days, the same span as in the samples (10
    // to 17 December). Both times come from the store's clock, not from the system's.
    const TeamEinladung neu{QUuid::createUuid(), an, QStringLiteral("pending"), RivurDatum::iso(jetzt),
                            RivurDatum::iso(jetzt.addSecs(604800))};
    // The newest invitation goes to the front of the list. An address that was invited before gets
    // a further entry.
    buero().mit([&](Buero& b) { b.einladungen.prepend(neu); });
    co_return EinladungErgebnis{true, std::nullopt};
}

// The invitation stays in the list and only changes its status; an unknown id changes nothing and
// raises no error.
QCoro::Task<void> DemoTeam::einladungZurueckziehen(QUuid einladung, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("einladungZurueckziehen"), abbruch);
    buero().mit([&](Buero& b) {
        for (TeamEinladung& e : b.einladungen)
            if (e.id == einladung) {
                e.status = QStringLiteral("cancelled");
                return;
            }
    });
}

// Finding the member, asking TeamRegeln and removing happen under one hold of the lock, so the
// rule judges the same list that is then changed. A refusal and an unknown id both come back as
// false and end in the same error, thrown once the lock is released.
QCoro::Task<void> DemoTeam::mitgliedEntfernen(QString userId, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("mitgliedEntfernen"), abbruch);
    const bool erlaubt = buero().mit([&](Buero& b) {
        for (const TeamMitglied& m : b.mitglieder)
            if (m.userId == userId) {
                if (!TeamRegeln::darfAendern(m, b.mitglieder)) return false;
                // This changes the list the loop is running over and leaves m unusable, so the
                // function has to return right after it.
                b.mitglieder.removeIf([&](const TeamMitglied& x) { return x.userId == userId; });
                return true;
            }
        return false;
    });
    if (!erlaubt) throw RivurFehler::keinZugriff();
}

// Takes over only the fields that are set in the change, so a new title leaves role and order as
// they are. An unknown id ends without an error.
QCoro::Task<void> DemoTeam::mitgliedAendern(QString userId, TeamAenderung a, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("mitgliedAendern"), abbruch);
    buero().mit([&](Buero& b) {
        for (TeamMitglied& m : b.mitglieder) {
            if (m.userId != userId) continue;
            if (a.role) m.role = *a.role;
            if (a.title) m.title = *a.title;
            if (a.department) m.department = *a.department;
            if (a.reports_to) m.reportsTo = *a.reports_to;
            if (a.sort_order) m.sortOrder = *a.sort_order;
            return;
        }
    });
}
