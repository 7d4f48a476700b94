#pragma once

#include "support/TestServer.h"

#include <QMap>
#include <QStringList>

#include <deque>

// A scripted storage and listing server on 127.0.0.1 that keeps what it was sent: storage
// objects by path (a second upload of a path answers 409 "Duplicate"), the image paths each
// listing was given, and every Authorization header. `stoerungen` answers the next storage
// uploads of pictures (not previews) instead (401, 503, a dropped connection, ...).
struct Ablageserver {
    TestServer server;
    QMap<QString, QByteArray> objekte;
    QMap<QString, QStringList> eingetragen;  // listing id (lower case) to the registered paths
    QMap<QString, int> hochladungen;          // storage uploads per path, duplicates included
    QList<QByteArray> zugaenge;              // Authorization headers of the storage uploads
    std::deque<TestAntwort> stoerungen;
    int erneuerungen = 0;
    int speicherVerzoegerungMs = 0;            // before each storage answer
    int eintragsVerzoegerungMs = 0;            // before each registration answer
    std::function<void()> beiEintrag;          // a registration request came in

    static inline const QString praefix = QStringLiteral("/storage/v1/object/expose-uploads/");

    Ablageserver() {
        server.setzeStandard([this](const TestAnfrage& a) { return antworten(a); });
    }

    TestAntwort antworten(const TestAnfrage& a) {
        if (a.pfad.startsWith(praefix) && a.methode == "POST") {
            zugaenge.append(a.kopfWert("authorization"));
            const QString pfad = a.pfad.mid(praefix.size());
            if (!stoerungen.empty() && !pfad.endsWith(QStringLiteral("__thumb.jpg"))) {
                TestAntwort s = stoerungen.front();
                stoerungen.pop_front();
                return s;
            }
            hochladungen[pfad] += 1;
            if (objekte.contains(pfad)) return TestAntwort::json(400, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})");
            objekte.insert(pfad, a.koerper);
            TestAntwort gut = TestAntwort::json(200, R"({"Key":"expose-uploads/)" + pfad.toUtf8() + "\"}");
            gut.verzoegerungMs = speicherVerzoegerungMs;
            return gut;
        }
        if (a.pfad == u"/functions/v1/listings-crud" && a.methode == "PATCH") {
            const QString id = QString::fromLatin1(a.kopfWert("x-listing-id"));
            const std::optional<JSONWert> aktion = a.json().wert(QStringLiteral("bild_aktion"));
            if (aktion && aktion->wert(QStringLiteral("art")) == JSONWert(QStringLiteral("hinzufuegen")))
                for (const JSONWert& p : aktion->wert(QStringLiteral("pfade")).value_or(JSONWert()).listenWert().value_or(JSONWert::Liste{}))
                    if (!eingetragen[id].contains(p.textWert().value_or(QString()))) eingetragen[id].append(p.textWert().value_or(QString()));
            if (beiEintrag) beiEintrag();
            TestAntwort antwort = TestAntwort::json(200, R"({"id":")" + id.toLatin1() + "\"}");
            antwort.verzoegerungMs = eintragsVerzoegerungMs;
            return antwort;
        }
        if (a.pfad == u"/auth/v1/token") {
            ++erneuerungen;
            return TestAntwort::json(200, erneuerteSitzung());
        }
        return TestAntwort::json(404, R"({"message":"unbekannt"})");
    }

    static QByteArray erneuerteSitzung();
};
