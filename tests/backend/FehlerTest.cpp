/*
 * Checks how thrown exceptions become RivurFehler values, which the tests compare with EXPECT_EQ
 * and EXPECT_NE. Nearly every case wraps an exception in an exception_ptr, hands it to a mapping
 * and compares the result with the expected error. RivurFehler::aus is the general conversion,
 * Backend::fehler covers data, function and transport errors, and Backend::anmeldeFehler covers
 * signing in. Cancellation is the special case: the mappings throw it again instead of returning a
 * value. The tests share no state, so their order does not matter.
 */
#include "support/Test.h"

#include "backend/Backend.h"
#include "backend/client/ClientFehler.h"
#include "kern/json/JSONKit.h"

namespace {
// Gives the mappings a stored exception without a throw and catch in the test. E is deduced from
// the argument, so the pointer holds exactly that static type; an object passed through a base
// reference would be sliced.
template <class E>
std::exception_ptr ep(E e) {
    return std::make_exception_ptr(std::move(e));
}

// Keeps the expectation tables short. A code of nullopt means that the server named none.
RivurFehler server(std::optional<QString> code, const QString& nachricht) {
    return RivurFehler::server(std::move(code), nachricht);
}
}  // namespace

TEST(RivurFehler, GleichheitUndUmwandlung) {
    // The code is part of the value: with the same message, "500" and no code are two different
    // errors.
    EXPECT_NE(server(QStringLiteral("500"), QStringLiteral("x")), server(std::nullopt, QStringLiteral("x")));
    EXPECT_EQ(server(std::nullopt, QStringLiteral("x")), server(std::nullopt, QStringLiteral("x")));
    // Two sign-in errors of the same kind still differ by their reason.
    EXPECT_NE(RivurFehler::anmeldung(RivurFehler::Anmeldung::codeFalsch),
              RivurFehler::anmeldung(RivurFehler::Anmeldung::ungueltigeDaten));
    EXPECT_NE(RivurFehler::keinNetz(), RivurFehler::keinZugriff());

    // An error that is already a RivurFehler comes back unchanged, so mapping it a second time
    // does no harm.
    EXPECT_EQ(RivurFehler::aus(ep(RivurFehler::keinZugriff())), RivurFehler::keinZugriff());
    EXPECT_EQ(RivurFehler::aus(ep(std::runtime_error("kaputt"))), RivurFehler::unbekannt(QStringLiteral("kaputt")));
    // A decoding error supplies both its parts, joined by a colon: "a.b" and "Text erwartet"
    // become "a.b: Text erwartet".
    EXPECT_EQ(RivurFehler::aus(ep(Dekodierfehler(QStringLiteral("a.b"), QStringLiteral("Text erwartet")))),
              RivurFehler::unbekannt(QStringLiteral("a.b: Text erwartet")));
}

// A cancellation that reaches an error mapping stays a cancellation and never becomes a failure
// to show ("Abgebrochen" as unbekannt).
TEST(RivurFehler, AbbruchBleibtAbbruch) {
    // Each lambda has its own type, so std::function gives the four a common element type. The
    // first two cover both overloads of aus, one taking the pointer and one the exception itself.
    const std::function<void()> faelle[] = {
        [] { (void)RivurFehler::aus(ep(Abgebrochen{})); },
        [] { (void)RivurFehler::aus(Abgebrochen{}); },
        [] { (void)Backend::fehler(ep(Abgebrochen{})); },
        [] { (void)Backend::anmeldeFehler(ep(Abgebrochen{})); },
    };
    // The index from 0 to 3 is printed because a lambda has no name that could identify the
    // failing case.
    for (std::size_t i = 0; i < std::size(faelle); ++i) EXPECT_THROW(faelle[i](), Abgebrochen) << i;
}

TEST(BackendFehler, TransportFehlerOhneNetz) {
    using E = QNetworkReply::NetworkError;
    // These six codes mean that no connection came about or held. The text "x" must vanish, since
    // keinNetz carries no message.
    for (E code : {E::HostNotFoundError, E::ConnectionRefusedError, E::RemoteHostClosedError,
                   E::TemporaryNetworkFailureError, E::NetworkSessionFailedError, E::TimeoutError}) {
        EXPECT_EQ(Backend::fehler(ep(TransportFehler(code, QStringLiteral("x")))), RivurFehler::keinNetz()) << code;
        EXPECT_EQ(Backend::anmeldeFehler(ep(TransportFehler(code, QStringLiteral("x")))), RivurFehler::keinNetz())
            << code;
    }
    // Our own time limit: Qt reports it as an abort, the flag tells it apart.
    EXPECT_EQ(Backend::fehler(ep(TransportFehler(E::OperationCanceledError, QStringLiteral("abgebrochen"), true))),
              RivurFehler::keinNetz());
    // Cancelled by the platform, or any other transport error: the platform's description.
    EXPECT_EQ(Backend::fehler(ep(TransportFehler(E::OperationCanceledError, QStringLiteral("Operation canceled")))),
              RivurFehler::unbekannt(QStringLiteral("Operation canceled")));
    EXPECT_EQ(Backend::fehler(ep(TransportFehler(E::SslHandshakeFailedError, QStringLiteral("SSL")))),
              RivurFehler::unbekannt(QStringLiteral("SSL")));
}

TEST(BackendFehler, ServerFunktionen) {
    // One answer of a server function and the error it must become; koerper is the raw body, which
    // need not be JSON.
    struct Fall {
        int status;
        QByteArray koerper;
        RivurFehler erwartet;
    };
    // Code and message fall back separately. 409 without a "code" keeps its own message and takes
    // "409" as code; 422 without an "error" keeps STAND_VERALTET and gets the general sentence
    // with its status. A 403 counts as keinZugriff unless the body names a code such as LIMIT,
    // while 401 is keinZugriff even with code "C".
    const Fall faelle[] = {
        {401, R"({"error":"x","code":"C"})", RivurFehler::keinZugriff()},
        {403, R"({"error":"Nicht erlaubt"})", RivurFehler::keinZugriff()},
        {403, R"({"error":"Limit erreicht","code":"LIMIT"})",
         server(QStringLiteral("LIMIT"), QStringLiteral("Limit erreicht"))},
        {403, "<html>", RivurFehler::keinZugriff()},
        {500, "", server(QStringLiteral("500"), QStringLiteral("Der Server hat abgelehnt (500)."))},
        {409, R"({"error":"Schon vorhanden"})", server(QStringLiteral("409"), QStringLiteral("Schon vorhanden"))},
        {422, R"({"code":"STAND_VERALTET"})",
         server(QStringLiteral("STAND_VERALTET"), QStringLiteral("Der Server hat abgelehnt (422)."))},
        {503, "<html><body>Service Unavailable</body></html>",
         server(QStringLiteral("503"), QStringLiteral("Der Server hat abgelehnt (503)."))},
        // A body whose "code" is not a text does not decode: neither member counts.
        {400, R"({"error":"x","code":7})",
         server(QStringLiteral("400"), QStringLiteral("Der Server hat abgelehnt (400)."))},
    };
    // Status and body are printed together because the status alone is ambiguous: 403 occurs three
    // times.
    for (const auto& f : faelle)
        EXPECT_EQ(Backend::fehler(ep(FunktionsHTTPFehler(f.status, f.koerper))), f.erwartet)
            << f.status << " " << f.koerper.toStdString();
}

TEST(BackendFehler, DatenschnittstelleUndRest) {
    // 42501 is PostgreSQL's code for a missing privilege. The database's text is dropped here,
    // whereas the 23505 case below keeps both code and text.
    EXPECT_EQ(Backend::fehler(ep(DatenFehler(QStringLiteral("42501"), QStringLiteral("permission denied")))),
              RivurFehler::keinZugriff());
    EXPECT_EQ(Backend::fehler(ep(DatenFehler(QStringLiteral("PGRST301"), QStringLiteral("JWT")))),
              RivurFehler::keinZugriff());
    EXPECT_EQ(Backend::fehler(ep(DatenFehler(QStringLiteral("23505"), QStringLiteral("duplicate key")))),
              server(QStringLiteral("23505"), QStringLiteral("duplicate key")));
    // A data error without a code stays without one; no status takes its place as it does for
    // server functions.
    EXPECT_EQ(Backend::fehler(ep(DatenFehler(std::nullopt, QStringLiteral("kaputt")))),
              server(std::nullopt, QStringLiteral("kaputt")));
    EXPECT_EQ(Backend::fehler(ep(TransportFehler(QNetworkReply::HostNotFoundError, QStringLiteral("x")))),
              RivurFehler::keinNetz());
    EXPECT_EQ(Backend::fehler(ep(FunktionsRelaisFehler())), RivurFehler::unbekannt(QStringLiteral("Relais-Fehler")));
    EXPECT_EQ(Backend::fehler(ep(RivurFehler::keinNetz())), RivurFehler::keinNetz());
    // Storage and authentication errors go through the general conversion.
    EXPECT_EQ(Backend::fehler(
                  ep(SpeicherFehler(QStringLiteral("409"), QStringLiteral("Duplicate"), QStringLiteral("exists"))))
                  .art(),
              RivurFehler::Art::unbekannt);
}

TEST(BackendFehler, Anmeldung) {
    using A = RivurFehler::Anmeldung;
    // Here code is a C string, and an empty one stands for an answer without a code.
    struct Fall {
        const char* code;
        int status;
        RivurFehler erwartet;
    };
    // The code separates rows of equal status: at 422, mfa_verification_failed is codeFalsch but
    // weak_password is ungueltigeDaten. With an unknown or absent code the status decides, so "x"
    // with 429 is zuVieleVersuche. The 503 row ends as a server error whose code is the status,
    // not "x".
    const Fall faelle[] = {
        {"invalid_credentials", 400, RivurFehler::anmeldung(A::ungueltigeDaten)},
        {"email_not_confirmed", 400, RivurFehler::anmeldung(A::emailNichtBestaetigt)},
        {"over_request_rate_limit", 429, RivurFehler::anmeldung(A::zuVieleVersuche)},
        {"mfa_verification_failed", 422, RivurFehler::anmeldung(A::codeFalsch)},
        {"mfa_challenge_expired", 422, RivurFehler::anmeldung(A::codeFalsch)},
        {"mfa_verification_rejected", 422, RivurFehler::anmeldung(A::codeFalsch)},
        {"mfa_factor_not_found", 404, RivurFehler::anmeldung(A::keinZweiterFaktor)},
        {"weak_password", 422, RivurFehler::anmeldung(A::ungueltigeDaten)},
        {"", 401, RivurFehler::anmeldung(A::ungueltigeDaten)},
        {"x", 429, RivurFehler::anmeldung(A::zuVieleVersuche)},
        {"x", 503, server(QStringLiteral("503"), QStringLiteral("Dienst nicht verfügbar"))},
    };
    for (const auto& f : faelle) {
        // Reads the first character: for "" that is the terminating zero, so the 401 row is mapped
        // with nullopt and not with an empty code.
        const std::optional<QString> code = *f.code ? std::optional(QString::fromUtf8(f.code)) : std::nullopt;
        EXPECT_EQ(
            Backend::anmeldeFehler(ep(AuthAntwortFehler(code, f.status, {}, QStringLiteral("Dienst nicht verfügbar")))),
            f.erwartet)
            << f.code << " " << f.status;
    }
    EXPECT_EQ(Backend::anmeldeFehler(ep(TransportFehler(QNetworkReply::TimeoutError, QStringLiteral("t")))),
              RivurFehler::keinNetz());
    // An authentication error that holds only a text keeps it as unbekannt.
    EXPECT_EQ(Backend::anmeldeFehler(ep(AuthFehler(QStringLiteral("PKCE fehlt")))),
              RivurFehler::unbekannt(QStringLiteral("PKCE fehlt")));
}

TEST(BackendFehler, TabelleFehlt) {
    // Either code is enough, whatever the message says: 42P01 comes from PostgreSQL, PGRST205 from
    // the REST layer in front of it.
    EXPECT_TRUE(Backend::tabelleFehlt(DatenFehler(QStringLiteral("42P01"), QStringLiteral("x"))));
    EXPECT_TRUE(Backend::tabelleFehlt(DatenFehler(QStringLiteral("PGRST205"), QStringLiteral("x"))));
    // Without a code the message decides, and upper and lower case do not matter.
    EXPECT_TRUE(Backend::tabelleFehlt(DatenFehler(std::nullopt, QStringLiteral("relation \"x\" Does Not Exist"))));
    // The message also decides when a code is present but is not one of the two above.
    EXPECT_TRUE(
        Backend::tabelleFehlt(DatenFehler(QStringLiteral("1"), QStringLiteral("Could not find the table 'public.x'"))));
    EXPECT_FALSE(Backend::tabelleFehlt(DatenFehler(QStringLiteral("23505"), QStringLiteral("duplicate"))));
    // The overload for exception_ptr answers false for an error of another type; it does not throw
    // it on.
    EXPECT_FALSE(Backend::tabelleFehlt(std::make_exception_ptr(RivurFehler::keinNetz())));
}
