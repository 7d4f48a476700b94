#include "ClientHilfe.h"

#include "backend/Backend.h"

namespace {

struct Gelesen {
    int status = 0;
    QStringList zeilen;
};

QCoro::Task<Gelesen> allesLesen(FunktionenClient& f, FunktionsAnfrage a) {
    StromAntwort antwort = co_await f.strom(QStringLiteral("ai-writing-assist"), std::move(a));
    Gelesen g;
    g.status = antwort.status;
    while (auto z = co_await antwort.zeilen.naechster(Abbruch::nie())) g.zeilen << *z;
    co_return g;
}

}  // namespace

TEST(StromAntwort, ZeilenUeberStueckgrenzenHinweg) {
    ClientUmgebung u;
    TestAntwort a;
    a.kopf = {{"Content-Type", "text/event-stream"}};
    // "Grüße" split inside the two bytes of "ü", a line split in two, CRLF, an empty line,
    // a last line without a break.
    const QByteArray gruesse =
        "data: Gr\xc3\xbc\xc3\x9f"
        "e\r\n";
    a.stuecke = {{gruesse.left(9), 5}, {gruesse.mid(9), 5}, {"data: zwei", 5}, {"te Zeile\n\ndata: ", 5}, {"Ende", 5}};
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/functions/v1/ai-writing-assist");
    e.json = JSONWert::lesen(R"({"feld":"title"})");
    e.antwort = a;
    u.server.erwarte(e);
    const Gelesen g =
        warteAuf(allesLesen(u.client->funktionen(), FunktionsAnfrage::mitJSON(JSONWert::lesen(R"({"feld":"title"})"))));
    u.keineAbweichungen();
    EXPECT_EQ(g.status, 200);
    EXPECT_EQ(g.zeilen, (QStringList{QStringLiteral("data: Grüße"), QStringLiteral("data: zweite Zeile"), QString(),
                                     QStringLiteral("data: Ende")}));
}

TEST(StromAntwort, StatusVorDerErstenZeileUndFehlerKoerper) {
    ClientUmgebung u;
    TestAntwort a;
    a.status = 200;
    a.stuecke = {{"eins\n", 0}, {"zwei\n", 400}};
    u.server.erwarte({.antwort = a});
    // The status is known while the body is still being written.
    auto lauf = [&]() -> QCoro::Task<std::pair<int, QString>> {
        StromAntwort antwort = co_await u.client->funktionen().strom(QStringLiteral("f"), {});
        const int status = antwort.status;
        const auto erste = co_await antwort.zeilen.naechster(Abbruch::nie());
        co_return std::pair{status, erste.value_or(QString())};
    };
    const auto [status, erste] = warteAuf(lauf());
    EXPECT_EQ(status, 200);
    EXPECT_EQ(erste, QStringLiteral("eins"));

    // An error status: its body (at most the limit) with the status.
    u.server.erwarte({.antwort = TestAntwort::json(429, R"({"error":"Zu viele Anfragen","code":"rate_limited"})")});
    const auto p = fehlerVon([&] { warteAuf(u.client->funktionen().strom(QStringLiteral("f"), {}, {}, 10)); });
    const auto f = fehlerArt<FunktionsHTTPFehler>(p);
    EXPECT_EQ(f.status, 429);
    EXPECT_EQ(f.koerper, R"({"error":")");
}

TEST(StromAntwort, VerbraucherBrichtAbUndZeitlimitGiltProWartezeit) {
    ClientUmgebung u(std::chrono::milliseconds(400));
    TestAntwort a;
    a.stuecke = {{"a\n", 0}, {"b\n", 150}, {"c\n", 150}, {"d\n", 150}};  // 450 ms in all, never 400 ms idle
    u.server.erwarte({.antwort = a});
    EXPECT_EQ(warteAuf(allesLesen(u.client->funktionen(), {})).zeilen,
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));

    // A stall longer than the limit fails the stream with a time-out ("no network").
    TestAntwort stockt;
    stockt.stuecke = {{"a\n", 0}, {"b\n", 1500}};
    u.server.erwarte({.antwort = stockt});
    const auto p = fehlerVon([&] { warteAuf(allesLesen(u.client->funktionen(), {})); });
    EXPECT_TRUE(fehlerArt<TransportFehler>(p).zeitUeberschritten);
    EXPECT_EQ(Backend::fehler(p), RivurFehler::keinNetz());

    // The consumer stops after the first line: the stream ends quietly and the reply is aborted.
    ClientUmgebung v;
    TestAntwort lang;
    lang.stuecke = {{"a\n", 0}, {"b\n", 3000}};
    v.server.erwarte({.antwort = lang});
    AbbruchQuelle quelle;
    auto lauf = [&]() -> QCoro::Task<QStringList> {
        StromAntwort antwort = co_await v.client->funktionen().strom(QStringLiteral("f"), {}, quelle.abbruch());
        QStringList zeilen;
        while (auto z = co_await antwort.zeilen.naechster(Abbruch::nie())) {
            zeilen << *z;
            quelle.abbrechen();
        }
        co_return zeilen;
    };
    // Without the abort "b" would still arrive.
    EXPECT_EQ(warteAuf(lauf()), QStringList{QStringLiteral("a")});
}

TEST(StromAntwort, ZeilenTeilerHaeltZeichenUndCRLFGanz) {
    // Chunk borders as TCP may cut them, deterministically: between CR and LF, inside a
    // three-byte and a four-byte character, and a lone CR at the very end.
    ZeilenTeiler t;
    QStringList zeilen;
    for (const QByteArray& stueck :
         {QByteArray("eins\r"), QByteArray("\nzw"), QByteArray("ei \xe2\x82"), QByteArray("\xac\r\n\xf0\x9f"),
          QByteArray("\x98\x80"), QByteArray("\n\r\n"), QByteArray("rest\r")})
        zeilen += t.hinzu(stueck);
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("eins"), QStringLiteral("zwei €"), QStringLiteral("😀"), QString()}));
    EXPECT_EQ(t.rest(), QStringLiteral("rest"));
    EXPECT_EQ(t.rest(), std::nullopt);
}

// A line may be 1 MB; a longer one, finished or not, ends the splitter with a German error.
TEST(StromAntwort, ZeilenUeberDerGrenze) {
    {
        ZeilenTeiler t(8);
        EXPECT_EQ(t.hinzu("12345678\r\nabc"), QStringList{QStringLiteral("12345678")});
        EXPECT_EQ(t.hinzu("defgh\r"), QStringList());  // 8 bytes and the CR of the break
        EXPECT_EQ(t.hinzu("\n"), QStringList{QStringLiteral("abcdefgh")});
    }
    const QList<QList<QByteArray>> zuLang = {{"123456789\n"}, {"1234", "56789"}, {"ok\n1234567", "89", "\n"}};
    for (const auto& stuecke : zuLang) {
        ZeilenTeiler t(8);
        const auto p = fehlerVon([&] {
            for (const QByteArray& s : stuecke) t.hinzu(s);
        });
        EXPECT_EQ(fehlerArt<AntwortZuGrossFehler>(p).beschreibung,
                  QStringLiteral("Eine Zeile der Antwort ist zu lang (mehr als 8 Bytes)."));
    }
    {
        // The lines before the long one in the same chunk are not lost.
        ZeilenTeiler t(8);
        EXPECT_EQ(t.hinzu("ok\nauch\n123456789"), (QStringList{QStringLiteral("ok"), QStringLiteral("auch")}));
        EXPECT_TRUE(t.zuLang());
        EXPECT_THROW(t.hinzu("\n"), AntwortZuGrossFehler);
        EXPECT_THROW(t.rest(), AntwortZuGrossFehler);
    }

    // Through a streamed answer with the real limit: the lines before come, then the error.
    ClientUmgebung u;
    TestAntwort a;
    a.stuecke = {{"erste\n", 0}};
    for (int i = 0; i < 17; ++i) a.stuecke.append({QByteArray(64 * 1024, 'x'), 0});
    u.server.erwarte({.antwort = a});
    QStringList zeilen;
    auto sammeln = [&]() -> QCoro::Task<void> {
        StromAntwort antwort = co_await u.client->funktionen().strom(QStringLiteral("f"), {});
        while (auto z = co_await antwort.zeilen.naechster(Abbruch::nie())) zeilen << *z;
    };
    const auto p = fehlerVon([&] { warteAuf(sammeln()); });
    EXPECT_EQ(zeilen, QStringList{QStringLiteral("erste")});
    EXPECT_EQ(fehlerArt<AntwortZuGrossFehler>(p).beschreibung,
              QStringLiteral("Eine Zeile der Antwort ist zu lang (mehr als 1 MB)."));
}
