// The pages' view models on the demo data sources: the e-mail confirmation, the team invitation
// and the ImmoScout24 return with its answers and the returns that send nothing.

#include "Aufbau.h"

#include "bereiche/weblinks/EinladungAnnehmenModell.h"
#include "bereiche/weblinks/EmailBestaetigenModell.h"
#include "bereiche/weblinks/Is24RuecksprungModell.h"
#include "daten/PortalDaten.h"
#include "katalog/Katalog.h"

namespace {

const QString abgelaufen = QStringLiteral("abgelaufen");

}  // namespace

TEST(EmailBestaetigen, DemoAntwortenUndSchlusssatz) {
    Aufbau u;
    using Stand = EmailBestaetigenModell::Stand;
    {
        EmailBestaetigenModell m(abgelaufen, u.dienste.dienste().links, u.zustand.sitzung());
        m.starten();
        EXPECT_EQ(m.stand(), Stand::laeuft);
        u.vor(100ms);
        EXPECT_EQ(m.stand(), Stand::fehler);
        EXPECT_EQ(m.fehler(), EmailBestaetigenModell::ungueltig);
    }
    {
        u.scheitert(QStringLiteral("emailBestaetigen"));
        EmailBestaetigenModell m(QStringLiteral("t"), u.dienste.dienste().links, u.zustand.sitzung());
        m.starten();
        u.vor(100ms);
        EXPECT_EQ(m.stand(), Stand::fehler);
        EXPECT_EQ(m.fehler(), keinNetz);
    }
    EmailBestaetigenModell m(QStringLiteral("t"), u.dienste.dienste().links, u.zustand.sitzung());
    m.starten();
    m.starten();
    u.vor(100ms);
    EXPECT_EQ(m.stand(), Stand::gut);
    EXPECT_EQ(m.schlusssatz(), QStringLiteral("Danke. Melde dich jetzt an."));
    int geaendert = 0;
    QObject::connect(&m, &EmailBestaetigenModell::geaendert, [&] { ++geaendert; });
    u.anmelden();
    EXPECT_EQ(geaendert, 1);
    EXPECT_EQ(m.schlusssatz(), QStringLiteral("Danke. Du kannst jetzt alles in Rivur nutzen."));
}

TEST(EinladungAnnehmen, AbgelaufenEntferntDenTokenOhneZuruecksetzen) {
    Aufbau u;
    u.anmelden();
    u.ausfuehren([&u](Abbruch ab) { return u.zustand.objekte().ladenAusfuehren(ab); });
    const qsizetype vorher = u.zustand.objekte().liste().size();
    ASSERT_GT(vorher, 0);
    u.einstellungen.setzen(EinladungAnnehmenModell::schluessel, abgelaufen);
    EinladungAnnehmenModell m(abgelaufen, u.dienste.dienste().links, u.zustand.sitzung(), u.zustand.objekte(),
                              u.einstellungen);
    m.starten();
    u.vor(100ms);
    EXPECT_EQ(m.stand(), EinladungAnnehmenModell::Stand::fehler);
    EXPECT_EQ(m.fehler(), QStringLiteral("Diese Einladung ist abgelaufen. Bitte lass dich neu einladen."));
    EXPECT_FALSE(u.einstellungen.enthaelt(EinladungAnnehmenModell::schluessel));
    // Written through to the file: a restart does not bring it back.
    EXPECT_FALSE(Einstellungen(u.datei).enthaelt(EinladungAnnehmenModell::schluessel));
    EXPECT_EQ(u.zustand.objekte().liste().size(), vorher);
}

TEST(EinladungAnnehmen, AngenommenSetztZurueckUndLaedtDieObjekte) {
    Aufbau u;
    u.anmelden();
    u.ausfuehren([&u](Abbruch ab) { return u.zustand.anfragen().ladenAusfuehren(u.dienste.dienste().anfragen, ab); });
    ASSERT_FALSE(u.zustand.anfragen().liste().isEmpty());
    u.einstellungen.setzen(EinladungAnnehmenModell::schluessel, QStringLiteral("t1"));
    EinladungAnnehmenModell m(QStringLiteral("t1"), u.dienste.dienste().links, u.zustand.sitzung(), u.zustand.objekte(),
                              u.einstellungen);
    m.starten();
    u.vor(100ms);
    // Accepted: the token is gone and the previous office's data with it; the listings load.
    EXPECT_FALSE(u.einstellungen.enthaelt(EinladungAnnehmenModell::schluessel));
    EXPECT_TRUE(u.zustand.anfragen().liste().isEmpty());
    EXPECT_EQ(m.stand(), EinladungAnnehmenModell::Stand::laeuft);
    for (int i = 0; i < 20 && m.stand() == EinladungAnnehmenModell::Stand::laeuft; ++i) u.vor(100ms);
    EXPECT_EQ(m.stand(), EinladungAnnehmenModell::Stand::gut);
    EXPECT_FALSE(u.zustand.objekte().liste().isEmpty());
}

TEST(EinladungAnnehmen, AbgebrochenBleibtDerToken) {
    Aufbau u;
    u.anmelden();
    u.einstellungen.setzen(EinladungAnnehmenModell::schluessel, QStringLiteral("t1"));
    {
        EinladungAnnehmenModell m(QStringLiteral("t1"), u.dienste.dienste().links, u.zustand.sitzung(),
                                  u.zustand.objekte(), u.einstellungen);
        m.starten();
        u.vor(50ms);
    }
    u.vor(100ms);
    EXPECT_EQ(u.einstellungen.text(EinladungAnnehmenModell::schluessel), QStringLiteral("t1"));
    // A newer invitation that arrived meanwhile survives the older one's failure.
    u.einstellungen.setzen(EinladungAnnehmenModell::schluessel, QStringLiteral("neuer"));
    EinladungAnnehmenModell m(abgelaufen, u.dienste.dienste().links, u.zustand.sitzung(), u.zustand.objekte(),
                              u.einstellungen);
    m.starten();
    u.vor(100ms);
    EXPECT_EQ(m.stand(), EinladungAnnehmenModell::Stand::fehler);
    EXPECT_EQ(u.einstellungen.text(EinladungAnnehmenModell::schluessel), QStringLiteral("neuer"));
}

namespace {

// A portal connection that answers a completion with a given answer or failure and counts it;
// the page calls nothing else.
class AntwortPortale final : public PortalDaten {
public:
    std::optional<Is24Ruecksprung> antwort;
    std::optional<RivurFehler> fehler;
    QStringList gesendet;

    QCoro::Task<Is24Ruecksprung> is24Abschliessen(QString oauthToken, QString verifier, Abbruch) override {
        gesendet << oauthToken + u'|' + verifier;
        if (fehler) throw *fehler;
        co_return *antwort;
    }

    [[noreturn]] static void nie() { throw std::logic_error("nicht erwartet"); }
    QCoro::Task<QList<PortalKonfiguration>> konfigurationen(Abbruch) override { nie(); }
    QCoro::Task<bool> darfAendern(Abbruch) override { nie(); }
    QCoro::Task<std::optional<Is24Status>> is24Status(Abbruch) override { nie(); }
    QCoro::Task<void> aktivSetzen(QString, QString, bool, Abbruch) override { nie(); }
    QCoro::Task<int> laufendeObjekte(QString, Abbruch) override { nie(); }
    QCoro::Task<PortalPruefung> sftpTesten(QString, SftpFormular::Koerper, Abbruch) override { nie(); }
    QCoro::Task<PortalPruefung> sftpVerbinden(QString, QString, SftpFormular::Koerper, Abbruch) override { nie(); }
    QCoro::Task<void> sftpSpeichern(QString, QString, SftpFormular::Koerper, Abbruch) override { nie(); }
    QCoro::Task<QUrl> is24Anmelden(QString, Abbruch) override { nie(); }
    QCoro::Task<PortalPruefung> is24Pruefen(Abbruch) override { nie(); }
    QCoro::Task<void> is24Trennen(Abbruch) override { nie(); }
    QCoro::Task<void> is24SchluesselSpeichern(Is24Formular::Koerper, Abbruch) override { nie(); }
    QCoro::Task<PortalPruefung> is24SchluesselTesten(Is24Formular::Koerper, Abbruch) override { nie(); }
    QCoro::Task<QUrl> is24EigenAnmelden(QString, bool, Abbruch) override { nie(); }
    QCoro::Task<PortalPruefung> is24SchluesselPruefen(QString, bool, Abbruch) override { nie(); }
};

using Stand = Is24Ruecksprung::Stand;
const auto immer = [](const QString&) { return true; };

Is24RuecksprungModell::Ergebnis ergebnisVon(Is24RuecksprungModell& m) {
    m.starten();
    for (int i = 0; i < 10 && !m.ergebnis(); ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(m.ergebnis().has_value());
    return m.ergebnis().value_or(Is24RuecksprungModell::Ergebnis{Stand::ok, QStringLiteral("-")});
}

}  // namespace

TEST(Is24Ruecksprung, AntwortenZuStandTitelUndText) {
    const auto& katalog = Katalog::standard().portale;
    ASSERT_TRUE(katalog);
    const auto& t = katalog->is24.ruecksprung;
    using G = Is24Ruecksprung::Geprueft;
    struct Fall {
        const char* was;
        Is24Ruecksprung antwort;
        Stand stand;
        QString titel, text;
    };
    const Fall faelle[] = {
        {"Fehlertext",
         {QStringLiteral("Token ungültig"), true, G{true, QStringLiteral("x")}},
         Stand::error,
         t.titelFehler,
         QStringLiteral("Token ungültig")},
        {"leerer Fehlertext, schon verbunden", {QString(), true, std::nullopt}, Stand::ok, t.titelOk, t.schonVerbunden},
        {"Prüfung nicht ok",
         {std::nullopt, false, G{false, QStringLiteral("Keine Objekte lesbar")}},
         Stand::warn,
         t.titelWarnung,
         QStringLiteral("Keine Objekte lesbar")},
        {"Prüfung ok mit Text",
         {std::nullopt, std::nullopt, G{true, QStringLiteral("3 Objekte")}},
         Stand::ok,
         t.titelOk,
         QStringLiteral("3 Objekte")},
        {"Prüfung ok ohne Text",
         {std::nullopt, std::nullopt, G{true, QString()}},
         Stand::ok,
         t.titelOk,
         t.jetztVerbunden},
        {"keine Prüfung", {}, Stand::ok, t.titelOk, t.jetztVerbunden},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        AntwortPortale portale;
        portale.antwort = f.antwort;
        Is24RuecksprungModell m(QStringLiteral("o"), QStringLiteral("v"), false, portale, katalog, immer);
        EXPECT_EQ(ergebnisVon(m), (Is24RuecksprungModell::Ergebnis{f.stand, f.text}));
        EXPECT_EQ(m.titel(), f.titel);
        EXPECT_EQ(portale.gesendet, QStringList{QStringLiteral("o|v")});
    }
    AntwortPortale portale;
    portale.fehler = RivurFehler::keinNetz();
    Is24RuecksprungModell m(QStringLiteral("o"), QStringLiteral("v"), false, portale, katalog, immer);
    EXPECT_EQ(ergebnisVon(m), (Is24RuecksprungModell::Ergebnis{Stand::error, keinNetz}));
    EXPECT_EQ(m.titel(), t.titelFehler);
}

TEST(Is24Ruecksprung, WasNichtsSendet) {
    const auto& katalog = Katalog::standard().portale;
    const auto& t = katalog->is24.ruecksprung;
    struct Fall {
        const char* was;
        std::optional<QString> token, verifier;
        bool abgebrochen;
        Is24RuecksprungModell::Erwartet erwartet;
        QString text;
    };
    const Fall faelle[] = {
        {"abgelehnt trotz Token und Verifier", QStringLiteral("o"), QStringLiteral("v"), true, immer, t.abgebrochen},
        {"leerer Verifier", QStringLiteral("o"), QString(), false, immer, t.fehlt},
        {"kein Token", std::nullopt, QStringLiteral("v"), false, immer, t.fehlt},
        // No sign-in of this application waits: someone else's return connects nothing.
        {"keine wartende Anmeldung", QStringLiteral("o"), QStringLiteral("v"), false, {}, t.fehlgeschlagen},
        {"andere Anmeldung wartet", QStringLiteral("o"), QStringLiteral("v"), false,
         [](const QString& token) { return token == u"anders"; }, t.fehlgeschlagen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        AntwortPortale portale;
        portale.antwort = Is24Ruecksprung{};
        Is24RuecksprungModell m(f.token, f.verifier, f.abgebrochen, portale, katalog, f.erwartet);
        EXPECT_EQ(ergebnisVon(m), (Is24RuecksprungModell::Ergebnis{Stand::error, f.text}));
        EXPECT_EQ(m.titel(), t.titelFehler);
        EXPECT_TRUE(portale.gesendet.isEmpty());
    }
}

TEST(Is24Ruecksprung, OhneKatalogUndMitDerDemo) {
    AntwortPortale portale;
    portale.antwort = Is24Ruecksprung{std::nullopt, true, std::nullopt};
    const std::optional<KatalogPortale> ohne;
    Is24RuecksprungModell m(QStringLiteral("o"), QStringLiteral("v"), false, portale, ohne, immer);
    EXPECT_EQ(m.arbeitet(), QString());
    EXPECT_EQ(ergebnisVon(m), (Is24RuecksprungModell::Ergebnis{Stand::ok, QString()}));
    EXPECT_EQ(m.titel(), QStringLiteral("Verbunden"));
    Is24RuecksprungModell abgelehnt(QStringLiteral("o"), QStringLiteral("v"), true, portale, ohne, immer);
    EXPECT_EQ(ergebnisVon(abgelehnt), (Is24RuecksprungModell::Ergebnis{Stand::error, QString()}));
    EXPECT_EQ(abgelehnt.titel(), QString());

    // The demo's connection answers a check without a message: now connected.
    Aufbau u;
    const auto& katalog = Katalog::standard().portale;
    Is24RuecksprungModell demo(QStringLiteral("o"), QStringLiteral("v"), false, u.dienste.dienste().portale, katalog,
                               immer);
    demo.starten();
    u.vor(100ms);
    ASSERT_TRUE(demo.ergebnis());
    EXPECT_EQ(*demo.ergebnis(), (Is24RuecksprungModell::Ergebnis{Stand::ok, katalog->is24.ruecksprung.jetztVerbunden}));
}
