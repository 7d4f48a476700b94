// The withdrawal: entry rules, time text, the protocol against demo and live, the live shapes.

#include "BackendUmgebung.h"

#include "backend/BackendWiderruf.h"
#include "demo/DemoBestand.h"
#include "demo/DemoWiderruf.h"
#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "kern/RivurDatum.h"

using namespace std::chrono_literals;

namespace {

// Runs f and returns the RivurFehler it throws. Other exceptions are not caught, so a
// Dekodierfehler leaves the helper and fails the test. If nothing is thrown, the failure is
// recorded and a substitute returned.
RivurFehler fehlerAus(auto&& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

// A copy of the standard catalogue without its withdrawal section, to test the limits and texts
// that hold when the catalogue has none.
Katalog ohneAbschnitt() {
    Katalog k = Katalog::standard();
    k.widerruf.reset();
    return k;
}

const QString adresse = QStringLiteral("a@b.de");

}  // namespace

TEST(WiderrufRegeln, grenzenUndMeldungen) {
    const Katalog k = ohneAbschnitt();
    // 250 times "x" plus the four characters of the ending. The cases below take this address as
    // just valid and refuse it with one more "x", at 255.
    const QString email254 = QString(250, u'x') + QStringLiteral("@b.d");  // 254 characters
    struct Fall {
        QString name, email, vertrag;
        WiderrufFehlerListe erwartet;
    };
    // Each limit is tried on both sides: 120 and 121 for the name, 1000 and 1001 for the contract.
    // An empty list means that the entry passes. " A \n" counts as missing because one letter is
    // left after trimming, while the two letters of "Al" are enough. An address of blanks is
    // missing, not malformed. The last case has three errors at once, so the check does not stop
    // at the first.
    const QList<Fall> faelle{
        {QStringLiteral(" A \n"), adresse, {}, {{WiderrufFeld::name, WiderrufRegeln::nameFehlt}}},
        {QStringLiteral("Al"), adresse, {}, {}},
        {QString(120, u'n'), adresse, QString(1000, u'v'), {}},
        {QString(121, u'n'), adresse, {}, {{WiderrufFeld::name, QStringLiteral("Bitte höchstens 120 Zeichen.")}}},
        {QStringLiteral("Al"),
         adresse,
         QString(1001, u'v'),
         {{WiderrufFeld::vertrag, QStringLiteral("Bitte höchstens 1000 Zeichen.")}}},
        {QStringLiteral("Al"), email254, {}, {}},
        {QStringLiteral("Al"), u'x' + email254, {}, {{WiderrufFeld::email, WiderrufRegeln::emailPruefen}}},
        {QStringLiteral("Al"), QStringLiteral("   "), {}, {{WiderrufFeld::email, WiderrufRegeln::emailFehlt}}},
        {QStringLiteral("Al"), QStringLiteral("  a@b.de \n"), {}, {}},
        {QStringLiteral("Al"), QStringLiteral("a@bde"), {}, {{WiderrufFeld::email, WiderrufRegeln::emailPruefen}}},
        {QStringLiteral("Al"), QStringLiteral("a@@b.de"), {}, {{WiderrufFeld::email, WiderrufRegeln::emailPruefen}}},
        {QStringLiteral("Al"), QStringLiteral("a b@b.de"), {}, {{WiderrufFeld::email, WiderrufRegeln::emailPruefen}}},
        {QStringLiteral("Al"), QStringLiteral("a@b.c"), {}, {}},
        {QString(),
         QString(),
         QString(1001, u'v'),
         {{WiderrufFeld::name, WiderrufRegeln::nameFehlt},
          {WiderrufFeld::email, WiderrufRegeln::emailFehlt},
          {WiderrufFeld::vertrag, QStringLiteral("Bitte höchstens 1000 Zeichen.")}}},
    };
    // Texts are cut to 20 characters in the message, as some cases are over 1000 long.
    for (const Fall& f : faelle)
        EXPECT_EQ(WiderrufRegeln::pruefen(f.name, f.email, f.vertrag, k), f.erwartet)
            << f.name.left(20).toStdString() << " " << f.email.left(20).toStdString();
    // Lengths count what a person sees: a flag is one character of four UTF-16 units.
    QString flaggen;
    // 60 flags are 240 UTF-16 units. Counted by units they would exceed the limit of 120, counted
    // as characters they are half of it.
    for (int i = 0; i < 60; ++i) flaggen += QStringLiteral("🇩🇪");
    EXPECT_TRUE(WiderrufRegeln::pruefen(flaggen, adresse, {}, k).isEmpty());
}

TEST(WiderrufRegeln, grenzenAusDemKatalog) {
    Katalog k = Katalog::standard();
    ASSERT_TRUE(k.widerruf);
    // The catalogue's limit replaces the built-in 120 and also appears in the message: 80 letters
    // pass, 81 give "höchstens 80 Zeichen".
    k.widerruf->nameMax = 80;
    k.widerruf->knopfWiderrufen = QStringLiteral("Jetzt widerrufen");
    EXPECT_TRUE(WiderrufRegeln::pruefen(QString(80, u'n'), adresse, {}, k).isEmpty());
    EXPECT_EQ(WiderrufRegeln::pruefen(QString(81, u'n'), adresse, {}, k).value(WiderrufFeld::name),
              "Bitte höchstens 80 Zeichen.");
    EXPECT_EQ(WiderrufRegeln::knopfWiderrufen(k), "Jetzt widerrufen");
    // Without the section the built-in text and limit apply, so the form can still be used.
    EXPECT_EQ(WiderrufRegeln::knopfBestaetigen(ohneAbschnitt()), "Widerruf bestätigen");
    EXPECT_EQ(WiderrufRegeln::vertragMax(ohneAbschnitt()), 1000);
}

TEST(WiderrufBeleg, zugangInDeutscherZeit) {
    WiderrufBeleg b;
    // A receipt without a time has no time text.
    EXPECT_EQ(b.zugangText(), std::nullopt);
    b.zugang = QDateTime(QDate(2025, 2, 3), QTime(13, 5, 9), QTimeZone::utc());
    // 13:05:09 UTC is one hour later in German winter time, 14:05:09 MEZ. In July it is two hours,
    // 15:05:09 MESZ.
    EXPECT_EQ(b.zugangText(), "03.02.2025, 14:05:09 MEZ");
    b.zugang = QDateTime(QDate(2025, 7, 3), QTime(13, 5, 9), QTimeZone::utc());
    EXPECT_EQ(b.zugangText(), "03.07.2025, 15:05:09 MESZ");
    // the hour repeated at the end of summer time: the zone name tells the two apart
    b.zugang = QDateTime(QDate(2025, 10, 26), QTime(0, 30), QTimeZone::utc());
    // 00:30 UTC plus two hours and 01:30 UTC plus one hour both read 02:30. The clocks go back at
    // 01:00 UTC, between the two.
    EXPECT_EQ(b.zugangText(), "26.10.2025, 02:30:00 MESZ");
    b.zugang = QDateTime(QDate(2025, 10, 26), QTime(1, 30), QTimeZone::utc());
    EXPECT_EQ(b.zugangText(), "26.10.2025, 02:30:00 MEZ");
    // The very moment summer time begins: the local clock jumps from 02:00 to 03:00, so this must
    // read 03:00:00 MESZ.
    b.zugang = QDateTime(QDate(2025, 3, 30), QTime(1, 0), QTimeZone::utc());
    EXPECT_EQ(b.zugangText(), "30.03.2025, 03:00:00 MESZ");
}

TEST(WiderrufAntwort, belegAusDerAntwort) {
    const QString support = QStringLiteral("hilfe@rivur.example");
    // Reads an answer body straight through the parser, without a server. The support address is
    // needed for the fallback text of a refusal.
    const auto lesen = [&](const QByteArray& j) { return BackendWiderruf::beleg(JSONWert::lesen(j), support); };

    // Only "ok" is required. Everything else may be missing and leaves a default receipt.
    EXPECT_EQ(lesen(R"({"ok":true})"), WiderrufBeleg{});
    // The unknown key "x" is ignored, so new fields in the answer do no harm.
    const WiderrufBeleg voll =
        lesen(R"({"ok":true,"nummer":"W-7","zugang":"2025-02-03T13:05:09Z","bestaetigt":true,"x":1})");
    EXPECT_EQ(voll.nummer, "W-7");
    EXPECT_EQ(voll.zugang, QDateTime(QDate(2025, 2, 3), QTime(13, 5, 9), QTimeZone::utc()));
    EXPECT_TRUE(voll.bestaetigt);
    EXPECT_EQ(lesen(R"({"ok":true,"zugang":"2025-02-03T13:05:09.123Z"})").zugang,
              QDateTime(QDate(2025, 2, 3), QTime(13, 5, 9, 123), QTimeZone::utc()));
    // An offset is converted: 14:05:09 at +01:00 is 13:05:09 UTC. Fractions of a second are kept,
    // as the case before shows.
    EXPECT_EQ(lesen(R"({"ok":true,"zugang":"2025-02-03T14:05:09+01:00"})").zugang,
              QDateTime(QDate(2025, 2, 3), QTime(13, 5, 9), QTimeZone::utc()));
    // A word, a date without time, a time without zone and a month 13. An unreadable time is
    // dropped and the receipt still stands, because an accepted withdrawal must not look like a
    // failed one. The samples bring their own quotes.
    for (const char* kaputt :
         {R"("gestern")", R"("2025-02-03")", R"("2025-02-03T13:05:09")", R"("2025-13-03T13:05:09Z")"})
        EXPECT_EQ(lesen(QByteArray(R"({"ok":true,"zugang":)") + kaputt + "}").zugang, std::nullopt) << kaputt;
    EXPECT_EQ(lesen(R"({"ok":true,"nummer":""})").nummer, "");

    const QString standard = BackendWiderruf::fehlerText(support);
    EXPECT_TRUE(standard.endsWith(QStringLiteral("Ihren Widerruf an hilfe@rivur.example.")));
    // The server's own text is used if there is one, otherwise the fallback that names the support
    // address. The code is "400" either way.
    EXPECT_EQ(fehlerAus([&] { lesen(R"({"ok":false,"error":"Zu spät."})"); }),
              RivurFehler::server(QStringLiteral("400"), "Zu spät."));
    EXPECT_EQ(fehlerAus([&] { lesen(R"({"ok":false})"); }), RivurFehler::server(QStringLiteral("400"), standard));
    // A missing "ok" counts as a refusal, never as success.
    EXPECT_EQ(fehlerAus([&] { lesen(R"({})"); }), RivurFehler::server(QStringLiteral("400"), standard));
    // An "ok" that is not a boolean is an unreadable answer and not a refusal, hence the other
    // exception type.
    EXPECT_THROW(lesen(R"({"ok":"ja"})"), Dekodierfehler);
}

// ---- the protocol on both sides ----

namespace {

// The demo side. It drops scripted answers, so number, time and refusals come from its own logic,
// and jetzt() reads the clock it runs on.
struct DemoSeite {
    TestUhr uhr;
    // Takes the time from the clock above, so the clock must be declared first. The same holds for
    // the stock and the data source that refers to it.
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoWiderruf daten{bestand};

    void antwort(const QByteArray&) {}
    QDateTime jetzt() const { return uhr.jetzt(); }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

struct LiveSeite {
    BackendUmgebung u;
    // Host and support address are given directly here. How they are derived from the settings is
    // tested further down.
    BackendWiderruf daten{*u.backend, QStringLiteral("app.rivur.example"), QStringLiteral("hilfe@rivur.example")};

    // What the server answers for the declaration the contract sends.
    void antwort(const QByteArray& koerper) {
        TestErwartung e;
        e.pfad = QStringLiteral("/functions/v1/vertrag-widerrufen");
        // Status 200 for refusals too, since the server states them with "ok":false in the body.
        e.antwort = TestAntwort::json(200, koerper);
        u.server.erwarte(e);
    }
    QDateTime jetzt() const { return u.uhr.jetzt(); }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Looked at before ergebnis, which throws on a failed call, so that a wrong request is
        // still reported.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

template <class S>
class WiderrufVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
// Each test of the suite runs once against the demo and once against the live class.
TYPED_TEST_SUITE(WiderrufVertrag, Seiten);

}  // namespace

TYPED_TEST(WiderrufVertrag, gueltigeErklaerungGibtBeleg) {
    auto& s = this->s;
    // The scripted time comes from the side's own clock, so the live receipt can be compared with
    // the current time just like the demo's.
    const QByteArray zugang = RivurDatum::iso(s.jetzt()).toUtf8();
    s.antwort(R"({"ok":true,"nummer":"W-1001","zugang":")" + zugang + R"(","bestaetigt":true})");
    // The blanks around the address do not stop the declaration, in line with the entry rules.
    const WiderrufBeleg b =
        s.ausfuehren(s.daten.widerrufen(QStringLiteral("Erika Muster"), QStringLiteral(" erika@muster.de "), {}, {}));
    // A fresh demo must give out this very number as its first, since the live answer is scripted
    // with it.
    EXPECT_EQ(b.nummer, "W-1001");
    EXPECT_TRUE(b.bestaetigt);
    ASSERT_TRUE(b.zugang);
    // One second of leeway either way between the time in the receipt and the clock read
    // afterwards.
    EXPECT_LE(std::abs(b.zugang->secsTo(s.jetzt())), 1);
    EXPECT_TRUE(b.zugangText());
}

TYPED_TEST(WiderrufVertrag, ablehnungKommtAlsServerfehler400) {
    auto& s = this->s;
    s.antwort(R"({"ok":false,"error":"Bitte geben Sie Ihren Namen an."})");
    // The name is empty. The demo has to refuse with the same code and the same words that the
    // live side takes from the answer.
    EXPECT_EQ(fehlerAus([&] { s.ausfuehren(s.daten.widerrufen({}, adresse, {}, {})); }),
              RivurFehler::server(QStringLiteral("400"), WiderrufRegeln::nameFehlt));
}

TYPED_TEST(WiderrufVertrag, abgebrochenSendetNichts) {
    auto& s = this->s;
    AbbruchQuelle q;
    // Cancelled before the call begins. No answer is scripted, and on the live side ausfuehren
    // checks for deviations before it lets the exception through.
    q.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.daten.widerrufen(QStringLiteral("Al"), adresse, {}, q.abbruch())), Abgebrochen);
}

TEST(WiderrufLive, koerperUnveraendertUndOhneStadt) {
    LiveSeite s;
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/functions/v1/vertrag-widerrufen");
    // The entries go out as typed, with their blanks, and trimming is left to the receiver. A
    // missing contract is sent as an empty text, not left out. The source names the host and a
    // fixed path.
    e.json = JSONWert::lesen(R"({"name":" Al ","email":" a@b.de","vertrag":"","website":"",
                                  "quelle":{"host":"app.rivur.example","pfad":"/widerruf"}})");
    e.antwort = TestAntwort::json(200, R"({"ok":true})");
    s.u.server.erwarte(e);
    EXPECT_EQ(s.ausfuehren(s.daten.widerrufen(QStringLiteral(" Al "), QStringLiteral(" a@b.de"), {}, {})),
              WiderrufBeleg{});

    // a refused call is the client's error as the backend maps it, nothing is kept
    TestErwartung f;
    f.antwort = TestAntwort::json(500, R"({"error":"kaputt"})");
    s.u.server.erwarte(f);
    // Run without ausfuehren, so that the stored error can be examined directly.
    auto lauf = s.u.laufen(s.daten.widerrufen(QStringLiteral("Al"), adresse, {}, {}));
    ASSERT_TRUE(lauf.fertig());
    EXPECT_THROW(std::rethrow_exception(lauf.stand->fehler), RivurFehler);
}

TEST(WiderrufLive, hostUndSupportAusDenEinstellungen) {
    BackendUmgebung u;
    // A new random file name for each run, so no setting from an earlier run can be found there.
    Einstellungen leer(testOrdner() + QStringLiteral("/widerruf-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces) + ".json");
    BackendWiderruf d(*u.backend, leer);
    TestErwartung e;
    e.json = JSONWert::lesen(R"({"name":"Al","email":"a@b.de","vertrag":"v","website":"",
                                  "quelle":{"host":"app.rivur.example","pfad":"/widerruf"}})");
    // A refusal without a text brings out the fallback message. That is how the test sees which
    // support address the backend worked out from the empty settings.
    e.antwort = TestAntwort::json(200, R"({"ok":false})");
    u.server.erwarte(e);
    auto lauf = u.laufen(d.widerrufen(QStringLiteral("Al"), adresse, QStringLiteral("v"), {}));
    ASSERT_TRUE(lauf.fertig());
    EXPECT_EQ(fehlerAus([&] { std::rethrow_exception(lauf.stand->fehler); }),
              RivurFehler::server(QStringLiteral("400"),
                                  BackendWiderruf::fehlerText(QStringLiteral("support@app.rivur.example"))));
    u.keineAbweichungen();
}

TEST(WiderrufLive, supportAdresseOhneWebVorsatz) {
    Einstellungen leer(testOrdner() + QStringLiteral("/widerruf-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces) + ".json");
    EXPECT_EQ(BackendWiderruf::supportAdresse(leer, QStringLiteral("www.rivur-zovadadove.de")),
              QStringLiteral("support@rivur-zovadadove.de"));
    EXPECT_EQ(BackendWiderruf::supportAdresse(leer, QStringLiteral("app.rivur.example")),
              QStringLiteral("support@app.rivur.example"));
    // A set address wins over the one derived from the host, and the blanks around it are removed.
    leer.setzen(QStringLiteral("RivurSupportAdresse"), QStringLiteral("  hilfe@example.org "));
    EXPECT_EQ(BackendWiderruf::supportAdresse(leer, QStringLiteral("www.rivur-zovadadove.de")),
              QStringLiteral("hilfe@example.org"));
}
