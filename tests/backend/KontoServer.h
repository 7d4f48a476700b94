#pragma once

#include "Endpunkte.h"

#include "kern/json/JSONKit.h"

// The account's side of the scripted server: the signed-in user's row of "user_preferences"
// (read and upserted; every answer after `verzoegerungMs`, so that overlapping writes would
// meet), the refresh of the session, the link functions and the user endpoint. A request it
// does not know is answered 404 and counted.
struct KontoServer {
    JSONWert::Objekt einstellungen;
    int verzoegerungMs = 0;
    bool einstellungenScheitern = false;  // the upsert is refused
    int unbekannt = 0;
    // Extra handlers tried first; nothing to fall through.
    std::function<std::optional<TestAntwort>(const TestAnfrage&)> vorher;

    static QByteArray einstellungsZeile(const JSONWert::Objekt& p) {
        JSONWert::Objekt zeile;
        zeile.setzen(QStringLiteral("preferences"), JSONWert(p));
        return JSONWert(JSONWert::Liste{JSONWert(zeile)}).alsJSON();
    }

    TestAntwort antworten(const TestAnfrage& a) {
        if (vorher)
            if (auto antwort = vorher(a)) return *antwort;
        if (a.pfad == u"/rest/v1/user_preferences") {
            if (a.methode == "GET")
                return TestAntwort{
                    200, {{"Content-Type", "application/json"}}, einstellungsZeile(einstellungen), verzoegerungMs};
            if (a.methode == "POST") {
                if (einstellungenScheitern)
                    return TestAntwort::json(403, R"({"code":"42501","message":"permission denied"})");
                const JSONWert k = a.json();
                const JSONWert zeile = k.alsListe().empty() ? k : k.alsListe().at(0);
                einstellungen = zeile.wert(QStringLiteral("preferences"))->alsObjekt();
                TestAntwort t = TestAntwort::json(201, "[" + JSONWert(zeile).alsJSON() + "]");
                t.verzoegerungMs = verzoegerungMs;
                return t;
            }
        }
        if (a.pfad == u"/auth/v1/token" && a.queryWert(QStringLiteral("grant_type")) == u"refresh_token")
            return TestAntwort::json(200, sitzungsJSON(QStringLiteral("zugang-2"), QStringLiteral("erneuerung-2"),
                                                       QDateTime::currentDateTimeUtc().addDays(1)));
        if (a.pfad == u"/auth/v1/user" && a.methode == "GET") return TestAntwort::json(200, nutzerJSON());
        ++unbekannt;
        return TestAntwort::json(404, R"({"message":"unbekannt"})");
    }

    void anwenden(TestServer& server) {
        server.setzeStandard([this](const TestAnfrage& a) { return antworten(a); });
    }
};
