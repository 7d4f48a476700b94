#pragma once

#include "support/TestServer.h"

#include <QMap>
#include <QStringList>

#include <deque>

// A scripted storage and listing server on 127.0.0.1 that keeps what it was sent: storage
// objects by path (a second upload of a path answers 409 "Duplicate"), the image paths each
// listing was given (added or inserted as floor plans), and every Authorization header. `stoerungen` answers the next storage
// uploads of pictures (not previews) instead (401, 503, a dropped connection, ...).
struct Ablageserver {
    TestServer server;
    QMap<QString, QByteArray> objekte;
    QMap<QString, QStringList> eingetragen;  // listing id (lower case) to the registered paths
    QMap<QString, QStringList> aktionen;     // listing id to the kinds of image change it was sent
    QMap<QString, QString> rollen;           // listing id to the role its listing answers with
    int ladungen = 0;                        // listings read
    QMap<QString, int> hochladungen;         // storage uploads per path, duplicates included
    QList<QByteArray> zugaenge;              // Authorization headers of the storage uploads
    QList<QByteArray> bildZugaenge;          // the same of the pictures alone (previews run beside them)
    std::deque<TestAntwort> stoerungen;
    int erneuerungen = 0;
    int speicherVerzoegerungMs = 0;     // before each storage answer
    int eintragsVerzoegerungMs = 0;     // before each registration answer
    int erneuerungsVerzoegerungMs = 0;  // before each session renewal's answer
    std::function<void()> beiEintrag;   // a registration request came in

    static inline const QString praefix = QStringLiteral("/storage/v1/object/expose-uploads/");

    Ablageserver() {
        server.setzeStandard([this](const TestAnfrage& a) { return antworten(a); });
    }

    TestAntwort antworten(const TestAnfrage& a) {
        if (a.pfad.startsWith(praefix) && a.methode == "POST") {
            zugaenge.append(a.kopfWert("authorization"));
            const QString pfad = a.pfad.mid(praefix.size());
            if (!pfad.endsWith(QStringLiteral("__thumb.jpg"))) bildZugaenge.append(a.kopfWert("authorization"));
            if (!stoerungen.empty() && !pfad.endsWith(QStringLiteral("__thumb.jpg"))) {
                TestAntwort s = stoerungen.front();
                stoerungen.pop_front();
                return s;
            }
            hochladungen[pfad] += 1;
            if (objekte.contains(pfad))
                return TestAntwort::json(
                    400, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})");
            objekte.insert(pfad, a.koerper);
            TestAntwort gut = TestAntwort::json(200, R"({"Key":"expose-uploads/)" + pfad.toUtf8() + "\"}");
            gut.verzoegerungMs = speicherVerzoegerungMs;
            return gut;
        }
        if (a.pfad == u"/functions/v1/listings-crud" && a.methode == "PATCH") {
            const QString id = QString::fromLatin1(a.kopfWert("x-listing-id"));
            const std::optional<JSONWert> aktion = a.json().wert(QStringLiteral("bild_aktion"));
            const QString art =
                aktion ? aktion->wert(QStringLiteral("art")).value_or(JSONWert()).textWert().value_or(QString())
                       : QString();
            aktionen[id].append(art);
            QStringList pfade;
            if (art == u"hinzufuegen")
                for (const JSONWert& p : aktion->wert(QStringLiteral("pfade"))
                                             .value_or(JSONWert())
                                             .listenWert()
                                             .value_or(JSONWert::Liste{}))
                    pfade.append(p.textWert().value_or(QString()));
            if (art == u"grundrissEinsetzen")
                pfade.append(aktion->wert(QStringLiteral("pfad")).value_or(JSONWert()).textWert().value_or(QString()));
            for (const QString& p : pfade)
                if (!eingetragen[id].contains(p)) eingetragen[id].append(p);
            if (beiEintrag) beiEintrag();
            TestAntwort antwort = TestAntwort::json(200, objekt(id));
            antwort.verzoegerungMs = eintragsVerzoegerungMs;
            return antwort;
        }
        if (a.pfad == u"/functions/v1/listings-crud" && a.methode == "GET") {
            ++ladungen;
            return TestAntwort::json(200, objekt(QString::fromLatin1(a.kopfWert("x-listing-id"))));
        }
        if (a.pfad == u"/auth/v1/token") {
            ++erneuerungen;
            TestAntwort antwort = TestAntwort::json(200, erneuerteSitzung());
            antwort.verzoegerungMs = erneuerungsVerzoegerungMs;
            return antwort;
        }
        return TestAntwort::json(404, R"({"message":"unbekannt"})");
    }

    QByteArray objekt(const QString& id) const {
        return R"({"id":")" + id.toLatin1() + R"(","objekt_rolle":")" +
               rollen.value(id, QStringLiteral("einzel")).toLatin1() + "\"}";
    }

    static QByteArray erneuerteSitzung();
};
