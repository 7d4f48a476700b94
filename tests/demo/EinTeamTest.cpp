// The demo never contradicts itself: the people its inquiries and its history name are the
// office's team, and the account is the one typed at sign-in.

#include "DemoHilfe.h"

#include "demo/DemoAnmeldung.h"
#include "demo/DemoKontoEinstellungen.h"
#include "demo/DemoProfil.h"
#include "demo/DemoTeam.h"

#include <QSet>

TEST(DemoEinTeam, AnfragenUndVerlaufNennenNurDasTeam) {
    DemoUmgebung u;
    QSet<QString> team, teamIds;
    for (const TeamMitglied& m : DemoTeam::beispiel().mitglieder) {
        team.insert(m.name);
        teamIds.insert(m.userId);
    }
    // Whom an inquiry can be given to, and whom the inquiries are given to.
    for (const Makler& m : DemoBestand::demoMakler()) {
        EXPECT_TRUE(team.contains(m.name)) << m.name.toStdString();
        EXPECT_TRUE(teamIds.contains(Kennung::klein(m.id))) << m.name.toStdString();
    }
    for (const Anfrage& a : u.bestand.anfragen.kopie()) {
        if (a.zustaendig) {
            EXPECT_TRUE(teamIds.contains(Kennung::klein(*a.zustaendig))) << a.name.value_or(QString()).toStdString();
        }
    }
    // Who changed what: every named actor of the sample history and of a change made now.
    u.bestand.verlaufEintragen(VerlaufZiel::anfrage(u.bestand.anfragen.kopie().first().id),
                               QStringLiteral("inquiry.updated"), {});
    int benannt = 0;
    u.bestand.verlauf.mit([&](const QHash<VerlaufZiel, QList<VerlaufEintrag>>& alle) {
        for (const QList<VerlaufEintrag>& liste : alle)
            for (const VerlaufEintrag& e : liste)
                if (e.akteurName) {
                    ++benannt;
                    EXPECT_TRUE(team.contains(*e.akteurName)) << e.akteurName->toStdString();
                }
    });
    EXPECT_GT(benannt, 1);
}

// Signed in with any address and password: the session and the profile show that address, and
// the password change knows that password (and from then on the new one).
TEST(DemoEinTeam, KontoIstDasBeiDerAnmeldungGetippte) {
    DemoUmgebung u;
    DemoAnmeldung anmeldung(u.bestand);
    DemoProfil profil(u.bestand);
    DemoKontoEinstellungen::Speicher speicher("konto");
    DemoKontoEinstellungen konto(u.bestand, speicher);
    const QString adresse = QStringLiteral("anna.berg@example.org");
    const QString passwort = QStringLiteral("mein-eigenes-1");
    warteAuf(anmeldung.anmelden(QStringLiteral(" ") + adresse, passwort, {}));
    const Sitzungsstand s = warteAuf(anmeldung.codePruefen(QStringLiteral("123456"), QStringLiteral("demo"), {}));
    ASSERT_TRUE(s.nutzer());
    EXPECT_EQ(s.nutzer()->email, adresse);
    EXPECT_EQ(warteAuf(profil.laden({})).email, adresse);

    const auto abgelehnt = [&](const QString& neu, const QString& aktuell) {
        const RivurFehler f = fehlerVon([&] { warteAuf(konto.passwortAendern(neu, aktuell, {})); });
        return f.code().value_or(QString());
    };
    EXPECT_EQ(abgelehnt(QStringLiteral("noch-ein-neues-2"), DemoKontoEinstellungen::demoPasswort),
              QStringLiteral("aktuell_falsch"));
    EXPECT_EQ(abgelehnt(passwort, passwort), QStringLiteral("gleich"));
    warteAuf(konto.passwortAendern(QStringLiteral("das-neue-passwort-3"), passwort, {}));
    EXPECT_EQ(abgelehnt(QStringLiteral("noch-ein-neues-2"), passwort), QStringLiteral("aktuell_falsch"));
    warteAuf(konto.passwortAendern(QStringLiteral("noch-ein-neues-2"), QStringLiteral("das-neue-passwort-3"), {}));
}
