#pragma once

#include "kern/Abbruch.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

using KopfListe = QList<std::pair<QByteArray, QByteArray>>;

// Gives the bearer of the next request: the session's access token (refreshed when due) or,
// without a session, the key.
using TraegerQuelle = std::function<QCoro::Task<QString>(Abbruch)>;

// One HTTP request of the backend client, relative to the project address. Not an aggregate
// (see FunktionsAnfrage).
struct HTTPAnfrage {
    HTTPAnfrage() {}
    QByteArray methode = "GET";
    QString pfad;               // "/rest/v1/listings"; each segment already percent-encoded where needed
    QByteArray query;           // already percent-encoded, without "?"
    KopfListe kopf;             // request headers after the common ones (may replace them)
    QByteArray koerper;
    std::chrono::milliseconds zeitLimit{0};  // 0: the client's default
};

// An HTTP answer of any status.
struct HTTPAntwort {
    int status = 0;
    KopfListe kopf;
    QByteArray koerper;

    QByteArray kopfWert(const QByteArray& name) const;
    bool erfolg() const { return status >= 200 && status < 300; }
};

// The HTTP side of the client: project address and key, the headers of every request, time
// limits and cancellation. No HTTP cache, redirects only within the same origin.
class ClientTransport {
public:
    ClientTransport(QUrl adresse, QString schluessel, KopfListe globaleKoepfe, std::chrono::milliseconds zeitLimit,
                    QNetworkAccessManager* netz = nullptr);
    ~ClientTransport();
    ClientTransport(const ClientTransport&) = delete;
    ClientTransport& operator=(const ClientTransport&) = delete;

    const QUrl& adresse() const { return m_adresse; }
    const QString& schluessel() const { return m_schluessel; }
    const KopfListe& globaleKoepfe() const { return m_globaleKoepfe; }
    std::chrono::milliseconds zeitLimit() const { return m_zeitLimit; }

    // Sends the request with "Authorization: Bearer <bearer>" and waits for the whole answer.
    // Every HTTP status is an answer; no answer throws TransportFehler (zeitUeberschritten on
    // our own time limit); cancellation aborts the reply and throws Abgebrochen.
    QCoro::Task<HTTPAntwort> senden(HTTPAnfrage anfrage, QString bearer, Abbruch abbruch = {});

    // Starts the request and hands the reply to the caller (streamed answers). Throws
    // TransportFehler for an address that is not allowed.
    QNetworkReply* starten(const HTTPAnfrage& anfrage, const QString& bearer);

    // Whether the address may be used: https, or http/ws to 127.0.0.1 and localhost.
    static bool adresseErlaubt(const QUrl& adresse);
    QUrl url(const QString& pfad, const QByteArray& query = {}) const;

private:
    QNetworkRequest anfrageBauen(const HTTPAnfrage& anfrage, const QString& bearer) const;

    QUrl m_adresse;
    QString m_schluessel;
    KopfListe m_globaleKoepfe;
    std::chrono::milliseconds m_zeitLimit;
    QNetworkAccessManager* m_netz;
    bool m_eigenesNetz;
};

// Awaits the end of a reply (at once when it has ended already).
QCoro::Task<void> replyAbwarten(QNetworkReply* reply);

// The transport error of a failed reply, worded without its address (which may carry data).
class TransportFehler;
TransportFehler transportFehlerAus(QNetworkReply* reply, bool zeitUeberschritten);

// Percent-encoding of one query value or path segment: everything but the unreserved
// characters is encoded.
QByteArray prozentKodiert(const QString& text);
