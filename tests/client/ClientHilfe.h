#pragma once

#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/SitzungsSpeicher.h"
#include "kern/Aufgaben.h"
#include "support/Test.h"
#include "support/TestServer.h"
#include "support/TestUhr.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimeZone>

// A JWT with the given claims (unsigned; the client only reads it).
inline QString testToken(const JSONWert::Objekt& claims) {
    const auto teil = [](const QByteArray& b) {
        return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(teil(R"({"alg":"HS256","typ":"JWT"})") + '.' + teil(JSONWert(claims).alsJSON()) + '.' +
                               teil("signatur"));
}

inline const QString testNutzerId = QStringLiteral("5b1f3c2e-8a4d-4e6f-9c1b-2d3e4f5a6b7c");

inline QByteArray nutzerJSON(const QByteArray& faktoren = "[]") {
    return R"({"id":")" + testNutzerId.toLatin1() + R"(","email":"makler@example.de","factors":)" + faktoren + "}";
}

// A token answer of the auth service expiring at `ablauf`.
inline QByteArray sitzungsJSON(const QString& zugang, const QString& erneuerung, const QDateTime& ablauf) {
    return "{\"access_token\":\"" + zugang.toLatin1() +
           "\",\"token_type\":\"bearer\",\"expires_in\":3600,\"expires_at\":" +
           QByteArray::number(ablauf.toSecsSinceEpoch()) + ",\"refresh_token\":\"" + erneuerung.toLatin1() +
           "\",\"user\":" + nutzerJSON() + "}";
}

// Runs the event loop briefly: cancelled waits of the test clock wake up from it, and must do
// so while the clock still exists.
inline void ereignisseAbarbeiten() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A client against the scripted server, with an in-memory session store and a test clock.
struct ClientUmgebung {
    TestServer server;
    TestUhr uhr;
    SpeicherImArbeitsspeicher* speicher = nullptr;
    std::unique_ptr<BackendClient> client;

    static constexpr const char* schluessel = "pk-test-schluessel";

    explicit ClientUmgebung(std::chrono::milliseconds zeitLimit = std::chrono::milliseconds(5000), QUrl adresse = {}) {
        ClientOptionen o;
        o.adresse = adresse.isEmpty() ? server.adresse() : adresse;
        o.schluessel = QString::fromLatin1(schluessel);
        o.kopf = {{"x-app-version", "1.4.0"}, {"x-client-platform", "macos"}};
        o.speicherSchluessel = QStringLiteral("de.rivur.test.auth");
        o.zeitLimit = zeitLimit;
        auto s = std::make_unique<SpeicherImArbeitsspeicher>();
        speicher = s.get();
        client = std::make_unique<BackendClient>(o, std::move(s), uhr);
    }

    ~ClientUmgebung() {
        client.reset();
        ereignisseAbarbeiten();
    }

    // Stores a session that expires `sekunden` after the test clock's now.
    void sitzungHinterlegen(const QString& zugang, qint64 sekunden,
                            const QString& erneuerung = QStringLiteral("erneuerung-1")) {
        warteAuf(speicher->schreiben(QStringLiteral("de.rivur.test.auth"),
                                     sitzungsJSON(zugang, erneuerung, uhr.jetzt().addSecs(sekunden))));
    }

    void keineAbweichungen() const { EXPECT_EQ(server.abweichungen(), QStringList()); }
};

// A multipart body with binary bytes (a NUL included), as a caller builds it.
inline QByteArray mehrteiligerKoerper() {
    static const char text[] =
        "--grenze\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n\r\n\xff\xd8\xff\x00\x01\r\n--grenze--\r\n";
    return QByteArray(text, sizeof(text) - 1);
}

// The exception thrown by `f`, or a failure when none is thrown.
template <class F>
std::exception_ptr fehlerVon(F&& f) {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "kein Fehler";
    return nullptr;
}

template <class E>
E fehlerArt(std::exception_ptr p) {
    try {
        if (p) std::rethrow_exception(p);
    } catch (const E& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "anderer Fehler: " << e.what();
        throw;
    }
    throw std::runtime_error("kein Fehler");
}
