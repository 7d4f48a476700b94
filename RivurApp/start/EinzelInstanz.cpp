#include "start/EinzelInstanz.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace {
// An argument larger than this, or more than this many arguments, is not taken.
constexpr qsizetype grenzeBytes = 64 * 1024;
}  // namespace

EinzelInstanz::EinzelInstanz(QString name, QObject* eltern) : QObject(eltern), m_name(std::move(name)) {}

EinzelInstanz::~EinzelInstanz() = default;

QString EinzelInstanz::standardName() { return QStringLiteral("rivur-zovadadove-%1").arg(::getuid()); }

bool EinzelInstanz::weiterreichen(const QStringList& argumente, int wartezeitMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(wartezeitMs)) return false;
    QByteArray daten;
    for (const QString& a : argumente) daten += a.toUtf8().replace('\n', ' ') + '\n';
    socket.write(daten);
    socket.waitForBytesWritten(wartezeitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(wartezeitMs);
    return true;
}

std::optional<QByteArray> EinzelInstanz::fragen(const QString& frage, int wartezeitMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000)) return std::nullopt;
    socket.write(frage.toUtf8().replace('\n', ' ') + '\n');
    socket.waitForBytesWritten(1000);
    QByteArray antwort;
    while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(wartezeitMs)) {
        antwort += socket.readAll();
        if (antwort.size() > grenzeBytes * 16) return std::nullopt;
    }
    antwort += socket.readAll();
    if (antwort.isEmpty()) return std::nullopt;
    return antwort;
}

bool EinzelInstanz::lauschen(std::function<void(const QString&)> empfangen, Beantworter beantworten) {
    m_server = new QLocalServer(this);
    // Only this user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left by an instance that crashed: nobody answers on it, so it is removed.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this, empfangen, beantworten] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            auto puffer = std::make_shared<QByteArray>();
            QPointer<QLocalSocket> s(socket);
            auto lesen = [s, puffer, empfangen, beantworten] {
                if (!s) return;
                *puffer += s->readAll();
                if (puffer->size() > grenzeBytes) {
                    s->abort();
                    return;
                }
                qsizetype ende;
                while ((ende = puffer->indexOf('\n')) >= 0) {
                    const QString zeile = QString::fromUtf8(puffer->left(ende)).trimmed();
                    puffer->remove(0, ende + 1);
                    if (zeile.isEmpty()) continue;
                    const auto antwort = [s](const QByteArray& bytes) {
                        if (!s) return;
                        s->write(bytes);
                        s->flush();
                        s->disconnectFromServer();
                    };
                    if (!beantworten || !beantworten(zeile, antwort)) empfangen(zeile);
                }
            };
            connect(socket, &QLocalSocket::readyRead, socket, lesen);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            lesen();
        }
    });
    return true;
}
