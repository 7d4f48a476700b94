/*
 * Plays the server side of a realtime connection for tests, within the test's own event loop. Each
 * accepted socket is kept together with its address and request; each well-formed frame it sends
 * is recorded and then answered according to the public switches. Tests set those switches before
 * the client joins, push frames of their own to all open sockets, and use warteAuf to let the
 * traffic run.
 */
#include "support/EchtzeitTestServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

EchtzeitTestServer::EchtzeitTestServer(quint16 port)
    : m_server(QStringLiteral("echtzeit-test"), QWebSocketServer::NonSecureMode) {
    // Bound to the loopback address only; a port that is already taken ends the test program at
    // once.
    if (!m_server.listen(QHostAddress(QHostAddress::LocalHost), port)) qFatal("EchtzeitTestServer: listen failed");
    connect(&m_server, &QWebSocketServer::newConnection, this, &EchtzeitTestServer::neueVerbindung);
}

EchtzeitTestServer::~EchtzeitTestServer() {
    // Entries are not removed from m_sockets: a deleted socket leaves a null QPointer, hence the
    // check in each loop over the list.
    for (const auto& s : m_sockets)
        if (s) s->abort();
    m_server.close();
}

QUrl EchtzeitTestServer::adresse() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QList<EchtzeitRahmen> EchtzeitTestServer::rahmenMit(const QString& ereignis) const {
    QList<EchtzeitRahmen> ergebnis;
    for (const auto& r : m_rahmen)
        if (r.ereignis == ereignis) ergebnis << r;
    return ergebnis;
}

int EchtzeitTestServer::offeneVerbindungen() const {
    int n = 0;
    // A socket whose closing has begun still exists but no longer counts.
    for (const auto& s : m_sockets)
        if (s && s->state() == QAbstractSocket::ConnectedState) ++n;
    return n;
}

void EchtzeitTestServer::neueVerbindung() {
    while (QWebSocket* s = m_server.nextPendingConnection()) {
        m_sockets << s;
        // Both lists grow together, so the same index means the same connection, in order of
        // arrival.
        m_adressen << s->requestUrl();
        m_anfragen << s->request();
        connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString& t) { nachricht(s, t); });
        connect(s, &QWebSocket::disconnected, s, &QObject::deleteLater);
    }
}

void EchtzeitTestServer::senden(const JSONWert& joinRef, const QString& thema, const QString& ereignis,
                                const JSONWert& nutzlast) {
    // The second element, the ref, is null because a push answers no request.
    const QByteArray text =
        JSONWert(JSONWert::Liste{joinRef, JSONWert(), JSONWert(thema), JSONWert(ereignis), nutzlast}).alsJSON();
    for (const auto& s : m_sockets)
        if (s && s->state() == QAbstractSocket::ConnectedState) s->sendTextMessage(QString::fromUtf8(text));
}

void EchtzeitTestServer::rohSenden(const QString& text) {
    for (const auto& s : m_sockets)
        if (s && s->state() == QAbstractSocket::ConnectedState) s->sendTextMessage(text);
}

void EchtzeitTestServer::schliessen() {
    // Only begins the closing handshake; the count of open connections falls as the event loop
    // runs. The server keeps listening, so a client can connect again.
    for (const auto& s : m_sockets)
        if (s) s->close(QWebSocketProtocol::CloseCodeGoingAway);
}

bool EchtzeitTestServer::warteAuf(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    // The condition is tested before the first wait and then about every 5 ms; the timer ends each
    // inner loop even when nothing else happens. It is evaluated once more at the end, so it
    // should have no side effects.
    while (!bedingung() && uhr.elapsed() < ms) {
        QEventLoop schleife;
        QTimer::singleShot(5, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return bedingung();
}

void EchtzeitTestServer::antworten(QWebSocket* socket, const EchtzeitRahmen& auf, const QString& status,
                                   const JSONWert& antwort) {
    const JSONWert nutzlast(
        JSONWert::Objekt{{QStringLiteral("status"), status}, {QStringLiteral("response"), antwort}});
    // Takes joinRef, ref and topic from the request, by which the client matches the reply:
    // [null,"7","phoenix","heartbeat",{}] is answered with
    // [null,"7","phoenix","phx_reply",{"status":"ok","response":{}}].
    const QByteArray text =
        JSONWert(JSONWert::Liste{auf.joinRef, auf.ref, JSONWert(auf.thema), JSONWert(u"phx_reply"), nutzlast})
            .alsJSON();
    socket->sendTextMessage(QString::fromUtf8(text));
}

void EchtzeitTestServer::nachricht(QWebSocket* socket, const QString& text) {
    const auto liste = JSONWert::lesen(text.toUtf8()).listenWert();
    // Anything but a list of five elements is dropped without a record or an answer.
    if (!liste || liste->size() != 5) return;
    EchtzeitRahmen r{liste->at(0), liste->at(1), liste->at(2).textWert().value_or(QString()),
                     liste->at(3).textWert().value_or(QString()), liste->at(4)};
    // Recorded before the switches are looked at, so a test also sees frames that stay unanswered.
    m_rahmen << r;
    if (r.ereignis == u"heartbeat") {
        if (herzschlagBeantworten) antworten(socket, r, QStringLiteral("ok"), JSONWert(JSONWert::Objekt{}));
    } else if (r.ereignis == u"phx_join") {
        // Silence wins over refusal when both switches are set.
        if (!beitrittBeantworten) return;
        if (beitrittAblehnen) {
            antworten(socket, r, QStringLiteral("error"),
                      JSONWert(JSONWert::Objekt{{QStringLiteral("reason"), ablehnGrund}}));
            return;
        }
        JSONWert::Liste abos;
        const JSONWert konfig = r.nutzlast.wert(QStringLiteral("config")).value_or(JSONWert());
        for (const JSONWert& b : konfig.wert(QStringLiteral("postgres_changes"))
                                     .value_or(JSONWert())
                                     .listenWert()
                                     .value_or(JSONWert::Liste{})) {
            JSONWert::Objekt o = b.objektWert().value_or(JSONWert::Objekt{});
            // Each requested subscription is sent back with an id added. The counter starts at
            // 1000 and runs on across joins and connections: a join with two gets 1000 and 1001,
            // the next one starts at 1002.
            o.setzen(QStringLiteral("id"), m_naechsteId++);
            abos.append(o);
        }
        antworten(socket, r, QStringLiteral("ok"),
                  JSONWert(JSONWert::Objekt{{QStringLiteral("postgres_changes"), abos}}));
    } else if (r.ereignis == u"phx_leave") {
        // Only the topic is left; the socket stays open.
        antworten(socket, r, QStringLiteral("ok"), JSONWert(JSONWert::Objekt{}));
    }
}
