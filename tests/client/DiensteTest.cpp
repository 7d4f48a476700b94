/*
 * Runs the functions, storage and transport parts of the backend client against a scripted local
 * HTTP server and checks what is sent as well as how failures come back. A test queues an expected
 * request together with its answer through `erwarte`, runs the call to its end with `warteAuf`,
 * and then looks at the result. For failures, `fehlerVon` hands over the exception and `fehlerArt`
 * gives it as a concrete type. The expectation has to be queued before the call that meets it.
 * Some tests pass the same exception on to `Backend::fehler`, so the step from a technical error
 * to a `RivurFehler` is checked along with the call.
 */
#include "ClientHilfe.h"

#include "backend/Backend.h"
#include "support/Warten.h"

TEST(FunktionenClient, AnfrageFormenUndAntwort) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("zugang"), 3600);
    TestErwartung get;
    get.methode = "GET";
    get.pfad = QStringLiteral("/functions/v1/listings");
    // The value contains `&` and `=` to test the encoding: sent raw, `q=a&b=c` would read as two
    // entries, q=a and b=c.
    get.query = QList<std::pair<QString, QString>>{{QStringLiteral("page"), QStringLiteral("2")},
                                                   {QStringLiteral("q"), QStringLiteral("a&b=c")}};
    // The request below sets only `x-organization-id` itself. The other three must be added by the
    // client, the bearer from the session stored at the top.
    get.kopf = {{"authorization", "Bearer zugang"},
                {"x-organization-id", "org-1"},
                {"x-app-version", "1.4.0"},
                {"x-client-platform", "macos"}};
    get.antwort = TestAntwort::json(200, R"({"items":[]})");
    u.server.erwarte(get);
    FunktionsAnfrage a;
    a.methode = "GET";
    a.query = {{QStringLiteral("page"), QStringLiteral("2")}, {QStringLiteral("q"), QStringLiteral("a&b=c")}};
    a.kopf = {{"x-organization-id", "org-1"}};
    const FunktionsAntwort antwort = warteAuf(u.client->funktionen().aufrufen(QStringLiteral("listings"), a));
    EXPECT_EQ(antwort.status, 200);
    EXPECT_EQ(antwort.koerper, R"({"items":[]})");

    TestErwartung patch;
    patch.methode = "PATCH";
    patch.pfad = QStringLiteral("/functions/v1/listings");
    patch.kopf = {{"content-type", "application/json"}};
    patch.json = JSONWert::lesen(R"({"title":"Neu"})");
    patch.antwort = TestAntwort::json(201, "{}");
    u.server.erwarte(patch);
    // A 201 comes back as an ordinary answer, so success is not tied to status 200.
    EXPECT_EQ(warteAuf(u.client->funktionen().aufrufen(
                           QStringLiteral("listings"),
                           FunktionsAnfrage::mitJSON(JSONWert::lesen(R"({"title":"Neu"})"), "PATCH")))
                  .status,
              201);

    // A multipart body goes out byte for byte with the caller's type.
    const QByteArray mehrteilig = mehrteiligerKoerper();
    // Guards the test data: the body must hold a zero byte, or a client that cut the body at the
    // first zero would pass unnoticed.
    ASSERT_EQ(mehrteilig.count(char(0)), 1);
    TestErwartung post;
    post.methode = "POST";
    post.pfad = QStringLiteral("/functions/v1/photo-studio");
    post.kopf = {{"content-type", "multipart/form-data; boundary=grenze"}};
    post.koerper = mehrteilig;
    post.antwort = TestAntwort::text(200, "fertig");
    u.server.erwarte(post);
    // `methode` stays unset here while the server expects POST, so this also pins down the default
    // method.
    FunktionsAnfrage m;
    m.roh = mehrteilig;
    m.inhaltsTyp = "multipart/form-data; boundary=grenze";
    EXPECT_EQ(warteAuf(u.client->funktionen().aufrufen(QStringLiteral("photo-studio"), m)).koerper, "fertig");
    u.keineAbweichungen();
}

TEST(FunktionenClient, FehlerArten) {
    ClientUmgebung u;
    u.server.erwarte({.antwort = TestAntwort::json(409, R"({"error":"Objekt existiert","code":"duplicate"})")});
    const auto p = fehlerVon(
        [&] { warteAuf(u.client->funktionen().aufrufen(QStringLiteral("f"), FunktionsAnfrage::mitJSON(JSONWert()))); });
    // The HTTP error keeps the body unparsed. `Backend::fehler` takes `code` and `error` out of
    // it, so this 409 becomes the server error "duplicate" with the text "Objekt existiert".
    const auto f = fehlerArt<FunktionsHTTPFehler>(p);
    EXPECT_EQ(f.status, 409);
    EXPECT_EQ(f.koerper, R"({"error":"Objekt existiert","code":"duplicate"})");
    EXPECT_EQ(Backend::fehler(p), RivurFehler::server(QStringLiteral("duplicate"), QStringLiteral("Objekt existiert")));

    // A body that is not JSON must still lead to the HTTP error with its status, not to a parse
    // failure.
    u.server.erwarte({.antwort = TestAntwort::text(500, "boom")});
    EXPECT_EQ(fehlerArt<FunktionsHTTPFehler>(fehlerVon([&] {
                  warteAuf(u.client->funktionen().aufrufen(QStringLiteral("f"), {}));
              })).status,
              500);

    TestAntwort relais = TestAntwort::json(502, R"({"msg":"relay"})");
    // The header makes the difference: a failing status with a JSON body is an HTTP error like the
    // 409 above, but with `x-relay-error` it has to arrive as the relay's own error type.
    relais.kopf.append(std::pair<QByteArray, QByteArray>("x-relay-error", "true"));
    u.server.erwarte({.antwort = relais});
    EXPECT_THROW(warteAuf(u.client->funktionen().aufrufen(QStringLiteral("f"), {})), FunktionsRelaisFehler);
}

TEST(SpeicherClient, HochladenEntfernenSignieren) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("zugang"), 3600);
    TestErwartung hoch;
    hoch.methode = "POST";
    hoch.pfad = QStringLiteral("/storage/v1/object/expose-uploads/org 1/bild ä.jpg");
    // The last two headers come from the call's final arguments: 3600 becomes `max-age=3600` and
    // `true` becomes `x-upsert: true`.
    hoch.kopf = {{"authorization", "Bearer zugang"},
                 {"content-type", "image/jpeg"},
                 {"cache-control", "max-age=3600"},
                 {"x-upsert", "true"}};
    // The length is given explicitly and the bytes are not valid UTF-8, so a detour through a
    // string type would change them and show up here.
    hoch.koerper = QByteArray("\xff\xd8\xff", 3);
    hoch.antwort = TestAntwort::json(200, R"({"Key":"expose-uploads/org 1/bild ä.jpg","Id":"1"})");
    u.server.erwarte(hoch);
    // The path goes in with a leading and a doubled slash, `/org 1//bild ä.jpg`, and must arrive
    // as `org 1/bild ä.jpg`. The result is the `Key` of the answer, which includes the bucket.
    EXPECT_EQ(
        warteAuf(u.client->speicher().hochladen(QStringLiteral("expose-uploads"), QStringLiteral("/org 1//bild ä.jpg"),
                                                QByteArray("\xff\xd8\xff", 3), "image/jpeg", 3600, true)),
        QStringLiteral("expose-uploads/org 1/bild ä.jpg"));

    TestErwartung weg;
    weg.methode = "DELETE";
    weg.pfad = QStringLiteral("/storage/v1/object/expose-uploads");
    weg.json = JSONWert::lesen(R"({"prefixes":["a/1.jpg","a/2.jpg"]})");
    // Only one of the two paths is reported back as removed; the call must still end without an
    // error.
    weg.antwort = TestAntwort::json(200, R"([{"name":"a/1.jpg"}])");
    u.server.erwarte(weg);
    warteAuf(u.client->speicher().entfernen(QStringLiteral("expose-uploads"),
                                            {QStringLiteral("a/1.jpg"), QStringLiteral("a/2.jpg")}));

    TestErwartung sign;
    sign.methode = "POST";
    sign.pfad = QStringLiteral("/storage/v1/object/sign/objekt-privat/o/1.jpg");
    sign.json = JSONWert::lesen(R"({"expiresIn":21600})");
    // The server answers with a path relative to the storage service. The client has to put its
    // own address and `/storage/v1` in front and keep the token query unchanged.
    sign.antwort = TestAntwort::json(200, R"({"signedURL":"/object/sign/objekt-privat/o/1.jpg?token=abc.def"})");
    u.server.erwarte(sign);
    const QUrl adresse = warteAuf(
        u.client->speicher().signierteAdresse(QStringLiteral("objekt-privat"), QStringLiteral("o/1.jpg"), 21600));
    EXPECT_EQ(adresse.toString(), u.server.adresse().toString() +
                                      QStringLiteral("/storage/v1/object/sign/objekt-privat/o/1.jpg?token=abc.def"));
    u.keineAbweichungen();

    u.server.erwarte({.antwort = TestAntwort::json(
                          400, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})")});
    const auto f = fehlerArt<SpeicherFehler>(fehlerVon([&] {
        warteAuf(u.client->speicher().hochladen(QStringLiteral("b"), QStringLiteral("p"), "x", "text/plain"));
    }));
    // Two statuses exist side by side: the HTTP line says 400 while the JSON body says "409" as
    // text. Both are kept, so a caller can recognise the duplicate by `statusCode` although
    // `status` alone would not tell.
    EXPECT_EQ(f.statusCode, QStringLiteral("409"));
    EXPECT_EQ(f.fehler, QStringLiteral("Duplicate"));
    EXPECT_EQ(f.nachricht, QStringLiteral("The resource already exists"));
    EXPECT_EQ(f.status, 400);
}

TEST(ClientTransport, ZeitlimitWirdKeinNetzUndVerraetKeineGeheimnisse) {
    ClientUmgebung u(std::chrono::milliseconds(150));
    u.sitzungHinterlegen(QStringLiteral("geheimer-zugang"), 3600);
    // The server takes the request and stays silent, so only the client's limit of 150 ms can end
    // the call.
    u.server.erwarte({.antwort = TestAntwort::ohneAntwort()});
    const auto p = fehlerVon([&] {
        warteAuf(u.client->daten()
                     .auswaehlen(QStringLiteral("t"))
                     .gleich(QStringLiteral("a"), QStringLiteral("b"))
                     .ausfuehren());
    });
    const auto f = fehlerArt<TransportFehler>(p);
    EXPECT_TRUE(f.zeitUeberschritten);
    // To the user a time limit looks the same as a missing network; the flag `zeitUeberschritten`
    // remains for code that needs to tell them apart.
    EXPECT_EQ(Backend::fehler(p), RivurFehler::keinNetz());
    // Exception texts easily end up in logs, so the token, the key and the server's address must
    // not appear in them.
    const QString text = QString::fromUtf8(f.what());
    EXPECT_FALSE(text.contains(u"geheimer-zugang"));
    EXPECT_FALSE(text.contains(QString::fromLatin1(ClientUmgebung::schluessel)));
    EXPECT_FALSE(text.contains(u"127.0.0.1"));

    // A call's own limit replaces the client's 150 ms.
    TestAntwort langsam = TestAntwort::json(200, "[]");
    // 400 ms lies between the two limits, 150 and 5000: the call can only succeed if its own limit
    // is the one that counts.
    langsam.verzoegerungMs = 400;
    u.server.erwarte({.antwort = langsam});
    EXPECT_EQ(
        warteAuf(
            u.client->daten().auswaehlen(QStringLiteral("t")).zeitLimit(std::chrono::milliseconds(5000)).ausfuehren())
            .status,
        200);
}

TEST(ClientTransport, AbbruchEndetLeiseUndBrichtDieAnfrageAb) {
    ClientUmgebung u;
    u.server.erwarte({.antwort = TestAntwort::ohneAntwort()});
    AbbruchQuelle quelle;
    // The lambda has a name because a coroutine reaches its captures through the closure object.
    // That object must live until the task is done, which a temporary would not.
    auto lauf = [&]() -> QCoro::Task<void> {
        co_await u.client->funktionen().aufrufen(QStringLiteral("langsam"), {}, quelle.abbruch());
    };
    auto abbrechen = [&]() -> QCoro::Task<void> {
        // Waits until the request has reached the server. Cancelling sooner would test a call that
        // was never sent, which is the second case below.
        u.server.warteAufAnfragen(1);
        quelle.abbrechen();
        co_return;
    };
    // A QCoro task starts running as soon as it is created, so the request is already on its way
    // when the cancelling task begins.
    QCoro::Task<void> t = lauf();
    warteAuf(abbrechen());
    EXPECT_THROW(warteAuf(std::move(t)), Abgebrochen);
    EXPECT_EQ(u.server.anfragen().size(), 1);
    // A token cancelled before the call sends nothing.
    EXPECT_THROW(warteAuf(u.client->daten().auswaehlen(QStringLiteral("t")).ausfuehren(quelle.abbruch())), Abgebrochen);
    // The count still includes the first call; it would be 2 if the cancelled token had been
    // looked at only after sending.
    EXPECT_EQ(u.server.anfragen().size(), 1);
}

// The owner of a task goes while the task waits for a reply: the task unwinds in the owner's end,
// while the owner still stands, and the late answer resumes nothing.
TEST(ClientTransport, BesitzerWegWaehrendDieAntwortAussteht) {
    // Members are destroyed in reverse order, so `aufgaben` goes first and its tasks unwind while
    // `beendet` still exists. With the two swapped, `~Ende` would append to a list that is already
    // gone.
    struct Besitzer {
        QStringList* auch = nullptr;
        QStringList beendet;
        AufgabenBereich aufgaben;  // after what its tasks touch
    };
    ClientUmgebung u;
    TestAntwort spaet = TestAntwort::json(200, "{}");
    spaet.verzoegerungMs = 300;
    u.server.erwarte({.antwort = spaet});
    QStringList beendet;
    {
        Besitzer b;
        b.auch = &beendet;
        b.aufgaben.starten([&u, &b](Abbruch ab) -> QCoro::Task<void> {
            // The destructor runs however the coroutine is left. It writes to a list inside the
            // owner, which is only valid while the owner stands, and to one outside, which is
            // still there to be checked after the owner has gone.
            struct Ende {
                Besitzer* b;
                ~Ende() {
                    b->beendet << QStringLiteral("Antwort");
                    *b->auch << QStringLiteral("Antwort");
                }
            } ende{&b};
            // Cancellation has to leave the coroutine at this point; the line after it runs only
            // if the call returned normally.
            co_await u.client->funktionen().aufrufen(QStringLiteral("langsam"), {}, ab);
            ADD_FAILURE() << "resumed after its cancellation";
        });
        // The owner may go only once the request has arrived, otherwise no answer would be pending
        // when the task is cancelled.
        ASSERT_TRUE(u.server.warteAufAnfragen(1));
    }
    EXPECT_EQ(beendet, QStringList{QStringLiteral("Antwort")});
    // The answer is due after 300 ms. Processing events for 500 ms with a condition that never
    // holds lets it come in, and the count must stay at one.
    bisVerarbeitet([] { return false; }, 500);
    EXPECT_EQ(beendet.size(), 1);
}

TEST(ClientTransport, AbgelehnteVerbindungUndNurHttps) {
    quint16 port = 0;
    {
        // The server lives just long enough to yield a port number. After the block nothing
        // listens there, so the connection is refused.
        TestServer frei;
        port = frei.port();
    }
    ClientUmgebung u(std::chrono::milliseconds(5000), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    const auto p = fehlerVon([&] { warteAuf(u.client->funktionen().aufrufen(QStringLiteral("f"), {})); });
    EXPECT_EQ(fehlerArt<TransportFehler>(p).code, QNetworkReply::ConnectionRefusedError);
    EXPECT_EQ(Backend::fehler(p), RivurFehler::keinNetz());

    ClientUmgebung v(std::chrono::milliseconds(5000), QUrl(QStringLiteral("http://backend.example.de")));
    const auto q = fehlerVon([&] { warteAuf(v.client->daten().auswaehlen(QStringLiteral("t")).ausfuehren()); });
    // Plain http to a remote host is refused with its own code, which differs from the refused
    // connection above.
    EXPECT_EQ(fehlerArt<TransportFehler>(q).code, QNetworkReply::ProtocolUnknownError);
    EXPECT_TRUE(ClientTransport::adresseErlaubt(QUrl(QStringLiteral("https://x.example.de"))));
    EXPECT_TRUE(ClientTransport::adresseErlaubt(QUrl(QStringLiteral("http://localhost:8000"))));
    EXPECT_FALSE(ClientTransport::adresseErlaubt(QUrl(QStringLiteral("http://127.0.0.2"))));
}

TEST(ClientTransport, NetzFehlerWerdenKeinNetz) {
    // Qt reports an unreachable network or host (no route, interface down) as
    // UnknownNetworkError; like refused, lost and unknown hosts it is "no network".
    const QList<std::pair<QNetworkReply::NetworkError, bool>> faelle = {{QNetworkReply::UnknownNetworkError, true},
                                                                        {QNetworkReply::HostNotFoundError, true},
                                                                        {QNetworkReply::ConnectionRefusedError, true},
                                                                        {QNetworkReply::RemoteHostClosedError, true},
                                                                        {QNetworkReply::TimeoutError, true},
                                                                        {QNetworkReply::ProxyNotFoundError, true},
                                                                        {QNetworkReply::SslHandshakeFailedError, false},
                                                                        {QNetworkReply::OperationCanceledError, false},
                                                                        {QNetworkReply::ProtocolUnknownError, false}};
    // Both mappings, the general one and the one for signing in, must agree on each code. A failed
    // handshake, a cancelled operation and an unknown protocol are not a missing network.
    for (const auto& [code, keinNetz] : faelle) {
        SCOPED_TRACE(static_cast<int>(code));
        // The exception pointer is built by hand, so no real network failure has to be provoked.
        const auto p = std::make_exception_ptr(TransportFehler(code, QStringLiteral("x")));
        EXPECT_EQ(Backend::fehler(p) == RivurFehler::keinNetz(), keinNetz);
        EXPECT_EQ(Backend::anmeldeFehler(p) == RivurFehler::keinNetz(), keinNetz);
    }
}

// Without a TLS library no https request can succeed and no retry helps: a distinct German
// error (not "no network"), checked once, before anything is sent.
TEST(ClientTransport, OhneTLSEinEigenerFehlerEinmalGeprueft) {
    TestServer server;
    // The port belongs to a running server, so the request count at the end has something to
    // measure against.
    const QUrl sicher(QStringLiteral("https://127.0.0.1:%1").arg(server.port()));
    ClientTransport transport(sicher, QStringLiteral("pk"), {}, std::chrono::milliseconds(5000));
    int pruefungen = 0;
    // Stands in for the real check: it counts its calls and reports that TLS is missing.
    transport.setzeTLSPruefung([&] {
        ++pruefungen;
        return false;
    });
    // The second round must fail with the same error from the remembered result, without checking
    // again.
    for (int i = 0; i < 2; ++i) {
        HTTPAnfrage a;
        a.pfad = QStringLiteral("/rest/v1/t");
        const auto p = fehlerVon([&] { warteAuf(transport.senden(a, QStringLiteral("pk"))); });
        EXPECT_TRUE(fehlerArt<TransportFehler>(p).beschreibung.contains(u"TLS-Bibliothek"));
        const RivurFehler f = Backend::fehler(p);
        EXPECT_EQ(f.art(), RivurFehler::Art::unbekannt);
        EXPECT_TRUE(f.nachricht().startsWith(u"Sichere Verbindungen sind auf diesem Computer nicht möglich"))
            << f.what();
    }
    EXPECT_EQ(pruefungen, 1);
    EXPECT_EQ(server.anfragen().size(), 0);

    // Realtime over wss hears the same instead of trying forever.
    TestUhr uhr;
    // The realtime client uses the same transport and therefore the result it already has, so the
    // counter stays at 1.
    EchtzeitClient echtzeit(
        transport, [](Abbruch) -> QCoro::Task<QString> { co_return QStringLiteral("t"); }, {}, uhr);
    auto kanal = echtzeit.kanal(QStringLiteral("k"));
    const auto q = fehlerVon([&] { warteAuf(echtzeit.abonnieren(kanal)); });
    EXPECT_EQ(fehlerArt<TransportFehler>(q).code, TransportFehler::ohneTLS().code);
    // `gescheitert` is final here; a channel in `beitretend` would mean that further attempts are
    // planned.
    EXPECT_EQ(kanal->zustand(), EchtzeitKanal::Zustand::gescheitert);
    EXPECT_EQ(pruefungen, 1);

    // Plain http to this computer needs no check.
    ClientTransport lokal(server.adresse(), QStringLiteral("pk"), {}, std::chrono::milliseconds(5000));
    // A new transport has no remembered result, so a needless check for http would raise the
    // counter to 2.
    lokal.setzeTLSPruefung([&] {
        ++pruefungen;
        return false;
    });
    server.erwarte({.antwort = TestAntwort::json(200, "[]")});
    HTTPAnfrage a;
    a.pfad = QStringLiteral("/rest/v1/t");
    EXPECT_EQ(warteAuf(lokal.senden(a, QStringLiteral("pk"))).status, 200);
    EXPECT_EQ(pruefungen, 1);
    ereignisseAbarbeiten();
}

// A body over the call's limit is cut off, announced (Content-Length) or not (chunked).
TEST(ClientTransport, AntwortUeberDerGrenzeWirdAbgebrochen) {
    TestServer server;
    ClientTransport transport(server.adresse(), QStringLiteral("pk"), {}, std::chrono::milliseconds(5000));
    TestAntwort gestueckelt = TestAntwort::json(200, {});
    // Eight pieces of 500 bytes make 4000. The first two just reach the limit of 1000 and the
    // third exceeds it, so the client has to count while it reads.
    for (int i = 0; i < 8; ++i) gestueckelt.stuecke.append({QByteArray(500, 'x'), 2});
    struct Fall {
        const char* name;
        TestAntwort antwort;
        bool zuGross;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 do not. In the last case the size error
    // takes precedence over status 500.
    const Fall faelle[] = {
        {"genau an der Grenze", TestAntwort::json(200, QByteArray(1000, 'x')), false},
        {"ein Byte darüber", TestAntwort::json(200, QByteArray(1001, 'x')), true},
        {"ohne Länge, in Stücken", gestueckelt, true},
        {"Fehlerstatus zählt auch", TestAntwort::json(500, QByteArray(5000, 'x')), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        server.erwarte({.antwort = f.antwort});
        HTTPAnfrage a;
        a.pfad = QStringLiteral("/rest/v1/t");
        a.hoechsteAntwort = 1000;
        if (f.zuGross) {
            const auto p = fehlerVon([&] { warteAuf(transport.senden(a, QStringLiteral("pk"))); });
            EXPECT_EQ(fehlerArt<AntwortZuGrossFehler>(p).beschreibung,
                      QStringLiteral("Die Antwort des Servers ist zu groß (mehr als 1000 Bytes)."));
        } else {
            EXPECT_EQ(warteAuf(transport.senden(a, QStringLiteral("pk"))).koerper.size(), 1000);
        }
    }
    EXPECT_EQ(groesseText(AntwortGrenze::daten), QStringLiteral("32 MB"));
}

TEST(FunktionenClient, NameMitQueryWirdAbgelehnt) {
    ClientUmgebung u;
    // The name becomes part of the path, where `?` would start a query and `#` a fragment. Both
    // are refused instead of silently calling another address.
    for (const char* name : {"listings?page=2", "listings#x"}) {
        const auto p = fehlerVon([&] { warteAuf(u.client->funktionen().aufrufen(QString::fromUtf8(name), {})); });
        EXPECT_TRUE(QString::fromUtf8(fehlerArt<FunktionsNameFehler>(p).what())
                        .contains(u"Query-Einträge gehören in die Anfrage"));
        // The streaming call takes a name as well and has to apply the same rule.
        EXPECT_THROW(warteAuf(u.client->funktionen().strom(QString::fromUtf8(name), {})), FunktionsNameFehler);
    }
    // The refusal comes before sending, so the server has seen none of the four calls.
    EXPECT_EQ(u.server.anfragen().size(), 0);
}
