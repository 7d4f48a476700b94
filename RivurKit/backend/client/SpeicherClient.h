#pragma once

#include "backend/client/ClientTransport.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>

// The storage service (/storage/v1). A zero `zeitLimit` is the client's. Error answers throw SpeicherFehler (the server's
// statusCode, error and message, and the HTTP status).
class SpeicherClient {
public:
    SpeicherClient(ClientTransport& transport, TraegerQuelle traeger)
        : m_transport(transport), m_traeger(std::move(traeger)) {}

    // Uploads an object; gives the stored key ("bucket/path"). `cacheSekunden` becomes
    // "cache-control: max-age=<n>"; `ersetzen` is "x-upsert".
    QCoro::Task<QString> hochladen(QString eimer, QString pfad, QByteArray daten, QByteArray inhaltsTyp,
                                   int cacheSekunden = 3600, bool ersetzen = false,
                                   std::chrono::milliseconds zeitLimit = {}, Abbruch abbruch = {});
    // Removes objects; gives the answer's list of removed objects.
    QCoro::Task<JSONWert> entfernen(QString eimer, QStringList pfade, std::chrono::milliseconds zeitLimit = {},
                                    Abbruch abbruch = {});
    // A signed address of a private object, valid for `sekunden`.
    QCoro::Task<QUrl> signierteAdresse(QString eimer, QString pfad, qint64 sekunden,
                                       std::chrono::milliseconds zeitLimit = {}, Abbruch abbruch = {});

    // "bucket/path" with empty segments dropped and every segment percent-encoded.
    static QString objektPfad(const QString& eimer, const QString& pfad);

private:
    QCoro::Task<HTTPAntwort> senden(HTTPAnfrage anfrage, Abbruch abbruch);

    ClientTransport& m_transport;
    TraegerQuelle m_traeger;
};

class SpeicherFehler;
SpeicherFehler speicherFehlerAus(const HTTPAntwort& antwort);
