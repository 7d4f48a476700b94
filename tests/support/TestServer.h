#pragma once

#include "support/Frist.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <deque>
#include <functional>
#include <optional>

// One request as the scripted server received it.
struct TestAnfrage {
    QByteArray methode;
    QString pfad;                              // decoded path, without the query
    QByteArray ziel;                           // the request target as sent (encoded path and query)
    QList<std::pair<QString, QString>> query;  // decoded query items in their order
    QMap<QByteArray, QByteArray> kopf;         // header names in lower case
    QByteArray koerper;

    QByteArray kopfWert(const QByteArray& name) const { return kopf.value(name.toLower()); }
    std::optional<QString> queryWert(const QString& name) const;
    JSONWert json() const { return JSONWert::lesen(koerper); }
};

// What the scripted server answers.
struct TestAntwort {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> kopf;
    QByteArray koerper;
    int verzoegerungMs = 0;     // before the answer starts
    bool keineAntwort = false;  // never answer (the client's time limit must end it)
    bool abbrechen = false;     // close the connection abruptly instead of answering
    // Body streamed in chunks (chunked transfer); each chunk after its pause in ms.
    QList<std::pair<QByteArray, int>> stuecke;

    static TestAntwort json(int status, const QByteArray& koerper);
    static TestAntwort text(int status, const QByteArray& koerper, const QByteArray& typ = "text/plain; charset=utf-8");
    static TestAntwort ohneAntwort();
    static TestAntwort abbruch();
};

// What the script expects of the next request; unset parts are not checked.
struct TestErwartung {
    std::optional<QByteArray> methode;
    std::optional<QString> pfad;
    std::optional<QList<std::pair<QString, QString>>> query;  // compared in any order
    QMap<QByteArray, QByteArray> kopf;                        // must be present with these values
    std::optional<JSONWert> json;                             // body compared as JSON
    std::optional<QByteArray> koerper;                        // body compared byte for byte
    TestAntwort antwort;
};

// An HTTP/1.1 server on 127.0.0.1 with an ephemeral port that answers from a script.
// Requests are matched in order against the expectations; a mismatch or an unexpected
// request is recorded in `abweichungen()` and answered with 599.
class TestServer : public QObject {
    Q_OBJECT
public:
    TestServer();
    ~TestServer() override;

    QUrl adresse() const;
    quint16 port() const { return m_server.serverPort(); }

    void erwarte(TestErwartung erwartung) { m_skript.push_back(std::move(erwartung)); }
    // Answers every request that the script does not cover.
    void setzeStandard(std::function<TestAntwort(const TestAnfrage&)> f) { m_standard = std::move(f); }

    const QList<TestAnfrage>& anfragen() const { return m_anfragen; }
    const QStringList& abweichungen() const { return m_abweichungen; }
    int offeneErwartungen() const { return static_cast<int>(m_skript.size()); }
    // Runs the event loop until `anzahl` requests have arrived or `ms` have passed.
    bool warteAufAnfragen(int anzahl, int ms = testFrist);
    // Closes all open connections abruptly.
    void verbindungenTrennen();
    // While held, the server takes in no more of what its connections send, so a client's
    // sending stalls once the system's buffers are full; `weiterLesen` takes in what waits.
    void lesenAnhalten();
    void weiterLesen();

Q_SIGNALS:
    void anfrageErhalten();

private:
    struct Verbindung {
        QPointer<QTcpSocket> socket;
        QByteArray puffer;
    };
    void neueVerbindung();
    void lesen(Verbindung* v);
    void beantworten(QTcpSocket* socket, const TestAnfrage& anfrage);
    void senden(QTcpSocket* socket, const TestAntwort& antwort);

    QTcpServer m_server;
    std::deque<TestErwartung> m_skript;
    std::function<TestAntwort(const TestAnfrage&)> m_standard;
    QList<TestAnfrage> m_anfragen;
    QStringList m_abweichungen;
    QList<Verbindung*> m_verbindungen;
    bool m_angehalten = false;
};
