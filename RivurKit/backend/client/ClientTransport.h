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
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

using KopfListe = QList<std::pair<QByteArray, QByteArray>>;

// Gives the bearer of the next request: the session's access token (refreshed when due) or,
// without a session, the key.
using TraegerQuelle = std::function<QCoro::Task<QString>(Abbruch)>;

// Gives the bearer to repeat a request with after the server refused `abgelehnt` as expired
// (one refresh shared by every caller), or nothing when no repetition can help.
using ErneuerungNachAblehnung = std::function<QCoro::Task<std::optional<QString>>(QString abgelehnt, Abbruch)>;

// Limits of a whole answer, per kind of call.
namespace AntwortGrenze {
constexpr qint64 daten = 32 * 1024 * 1024;        // tables, remote procedures, authentication
constexpr qint64 funktionen = 128 * 1024 * 1024;  // server functions (documents, images)
constexpr qint64 speicher = 512 * 1024 * 1024;    // storage
}  // namespace AntwortGrenze

// One HTTP request of the backend client, relative to the project address. Not an aggregate
// (see FunktionsAnfrage).
struct HTTPAnfrage {
    HTTPAnfrage() {}
    QByteArray methode = "GET";
    QString pfad;      // "/rest/v1/listings"; each segment already percent-encoded where needed
    QByteArray query;  // already percent-encoded, without "?"
    KopfListe kopf;    // request headers after the common ones (may replace them)
    QByteArray koerper;
    std::chrono::milliseconds zeitLimit{0};         // 0: the client's default
    qint64 hoechsteAntwort = AntwortGrenze::daten;  // bytes of the whole answer body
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
    // The network manager every request of the backend goes through; fetches of signed or
    // public addresses (`FotoAbruf`) use it too, without the client's headers.
    QNetworkAccessManager& netz() const { return *m_netz; }

    // Sends the request with "Authorization: Bearer <bearer>" and waits for the whole answer.
    // Every HTTP status is an answer; no answer throws TransportFehler (zeitUeberschritten on
    // our own time limit, TransportFehler::ohneTLS when secure connections are impossible); a
    // body over the request's limit aborts the reply and throws AntwortZuGrossFehler;
    // cancellation aborts the reply and throws Abgebrochen.
    QCoro::Task<HTTPAntwort> senden(HTTPAnfrage anfrage, QString bearer, Abbruch abbruch = {});

    // Starts the request and hands the reply to the caller (streamed answers). Throws
    // TransportFehler for an address that is not allowed.
    QNetworkReply* starten(const HTTPAnfrage& anfrage, const QString& bearer);

    // Whether the address may be used: https, or http/ws to 127.0.0.1 and localhost.
    static bool adresseErlaubt(const QUrl& adresse);
    // Throws TransportFehler::ohneTLS for an https/wss address when this computer cannot make
    // secure connections. The check runs once per transport.
    void tlsPruefen(const QUrl& adresse);
    // Replaces the check (tests).
    void setzeTLSPruefung(std::function<bool()> pruefung) {
        m_tlsPruefung = std::move(pruefung);
        m_tlsMoeglich.reset();
    }
    QUrl url(const QString& pfad, const QByteArray& query = {}) const;

private:
    QNetworkRequest anfrageBauen(const HTTPAnfrage& anfrage, const QString& bearer) const;

    QUrl m_adresse;
    QString m_schluessel;
    KopfListe m_globaleKoepfe;
    std::chrono::milliseconds m_zeitLimit;
    QNetworkAccessManager* m_netz;
    bool m_eigenesNetz;
    std::function<bool()> m_tlsPruefung;
    std::optional<bool> m_tlsMoeglich;
};

// Awaits the end of a reply (at once when it has ended already).
QCoro::Task<void> replyAbwarten(QNetworkReply* reply);

// The transport error of a failed reply, worded without its address (which may carry data).
class TransportFehler;
TransportFehler transportFehlerAus(QNetworkReply* reply, bool zeitUeberschritten);

// "32 MB", or the bytes when the size is not whole megabytes (for messages).
QString groesseText(qint64 bytes);

// Percent-encoding of one query value or path segment: everything but the unreserved
// characters is encoded.
QByteArray prozentKodiert(const QString& text);
