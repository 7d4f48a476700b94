#pragma once

#include "support/Frist.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>

// One frame of the Phoenix v2 protocol: [join_ref, ref, topic, event, payload].
struct EchtzeitRahmen {
    JSONWert joinRef;
    JSONWert ref;
    QString thema;
    QString ereignis;
    JSONWert nutzlast;
};

// A realtime peer on 127.0.0.1 speaking the Phoenix v2 frames: answers joins (ok with
// subscription ids, or an error), heartbeats and leaves, records every frame and pushes what
// the test asks for.
class EchtzeitTestServer : public QObject {
    Q_OBJECT
public:
    // Port 0: an ephemeral one; a given port brings a peer back where an earlier one was.
    explicit EchtzeitTestServer(quint16 port = 0);
    ~EchtzeitTestServer() override;

    // The project address for the client (the client appends /realtime/v1/websocket).
    QUrl adresse() const;
    quint16 port() const { return m_server.serverPort(); }

    // Behaviour
    bool beitrittAblehnen = false;
    QString ablehnGrund = QStringLiteral("Unauthorized");
    bool herzschlagBeantworten = true;
    bool beitrittBeantworten = true;

    const QList<EchtzeitRahmen>& rahmen() const { return m_rahmen; }
    QList<EchtzeitRahmen> rahmenMit(const QString& ereignis) const;
    const QList<QUrl>& verbindungsAdressen() const { return m_adressen; }
    // The opening request of each connection, with its headers.
    const QList<QNetworkRequest>& verbindungsAnfragen() const { return m_anfragen; }
    int offeneVerbindungen() const;

    // Sends a frame to every open connection.
    void senden(const JSONWert& joinRef, const QString& thema, const QString& ereignis, const JSONWert& nutzlast);
    // Sends a text as it is (a hostile or hand-made frame) to every open connection.
    void rohSenden(const QString& text);
    // Closes every open connection.
    void schliessen();
    // Runs the event loop until `bedingung` holds or `ms` have passed.
    static bool warteAuf(const std::function<bool()>& bedingung, int ms = testFrist);

private:
    void neueVerbindung();
    void nachricht(QWebSocket* socket, const QString& text);
    void antworten(QWebSocket* socket, const EchtzeitRahmen& auf, const QString& status, const JSONWert& antwort);

    QWebSocketServer m_server;
    QList<QPointer<QWebSocket>> m_sockets;
    QList<EchtzeitRahmen> m_rahmen;
    QList<QUrl> m_adressen;
    QList<QNetworkRequest> m_anfragen;
    qint64 m_naechsteId = 1000;
};
