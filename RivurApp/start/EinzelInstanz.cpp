#include "start/EinzelInstanz.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Ends a hand-over; no percent-encoded argument can look like it.
const QByteArray endeZeile = QByteArrayLiteral("!ende");
const QByteArray genommenZeile = QByteArrayLiteral("!genommen\n");
// The most a question's answer may hold.
constexpr qsizetype antwortGrenze = 1024 * 1024;

// A listening socket at `pfad` that only this user may connect to, or -1. The socket's own mode
// decides the file's when it is bound (Linux), so the file never exists with wider rights; a
// socket file nobody answers on (left by a crash) is replaced.
int lauschendesSocket(const QByteArray& pfad) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (pfad.isEmpty() || std::size_t(pfad.size()) >= sizeof(adresse.sun_path)) return -1;
    std::memcpy(adresse.sun_path, pfad.constData(), std::size_t(pfad.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    auto binden = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0; };
    bool gebunden = ::fchmod(fd, S_IRWXU) == 0 && binden();
    if (!gebunden && errno == EADDRINUSE) {
        struct stat st {};
        if (::lstat(pfad.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && ::unlink(pfad.constData()) == 0)
            gebunden = binden();
    }
    if (!gebunden || ::listen(fd, 50) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

EinzelInstanz::EinzelInstanz(QString name, QObject* eltern) : QObject(eltern), m_name(std::move(name)) {}

EinzelInstanz::~EinzelInstanz() = default;

QString EinzelInstanz::standardName() { return QStringLiteral("rivur-zovadadove-%1").arg(::getuid()); }

QByteArray EinzelInstanz::zeile(const QString& argument) { return argument.toUtf8().toPercentEncoding(); }

QString EinzelInstanz::argumentAus(const QByteArray& zeile) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(zeile));
}

EinzelInstanz::Weitergabe EinzelInstanz::uebergeben(const QStringList& argumente, int wartezeitMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(wartezeitMs)) return Weitergabe::keineInstanz;
    QByteArray daten;
    for (const QString& a : argumente) daten += zeile(a) + '\n';
    daten += endeZeile + '\n';
    socket.write(daten);
    // Everything written, then the confirmation, each step within its own time.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(wartezeitMs)) return Weitergabe::nichtGenommen;
    QByteArray antwort;
    QDeadlineTimer frist(wartezeitMs);
    while (!antwort.contains('\n')) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(frist.remainingTime())))
            return Weitergabe::nichtGenommen;
        antwort += socket.read(64);
        if (antwort.size() > 64) return Weitergabe::nichtGenommen;
    }
    socket.disconnectFromServer();
    return antwort == genommenZeile ? Weitergabe::genommen : Weitergabe::nichtGenommen;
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
        if (antwort.size() > antwortGrenze) return std::nullopt;
    }
    antwort += socket.readAll();
    if (antwort.isEmpty()) return std::nullopt;
    return antwort;
}

bool EinzelInstanz::lauschen(std::function<void(const QString&)> empfangen, Beantworter beantworten) {
    m_server = new QLocalServer(this);
    // Where the local socket looks for a plain name.
    const QString pfad = QDir::isAbsolutePath(m_name) ? m_name : QDir::tempPath() + QLatin1Char('/') + m_name;
    const int fd = lauschendesSocket(QFile::encodeName(pfad));
    if (fd < 0) return false;
    if (!m_server->listen(fd)) {
        ::close(fd);
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this, empfangen, beantworten] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // The part of a line read so far; `ueberlang` while the rest of a too long line is
            // skipped.
            struct Stand {
                QByteArray puffer;
                bool ueberlang = false;
                QStringList argumente;  // handed on together at the end line
            };
            auto stand = std::make_shared<Stand>();
            QPointer<QLocalSocket> s(socket);
            auto lesen = [s, stand, empfangen, beantworten] {
                while (s && s->bytesAvailable() > 0) {
                    const QByteArray stueck = s->read(zeilenGrenze);
                    qsizetype anfang = 0;
                    while (s && anfang < stueck.size()) {
                        const qsizetype ende = stueck.indexOf('\n', anfang);
                        const QByteArray teil = stueck.mid(anfang, ende < 0 ? -1 : ende - anfang);
                        anfang = ende < 0 ? stueck.size() : ende + 1;
                        if (!stand->ueberlang) stand->puffer += teil;
                        if (stand->puffer.size() > zeilenGrenze) {
                            stand->puffer.clear();
                            stand->ueberlang = true;
                        }
                        if (ende < 0) break;
                        // A whole line.
                        const QByteArray z = std::exchange(stand->puffer, {});
                        if (std::exchange(stand->ueberlang, false) || z.isEmpty()) continue;
                        if (z == endeZeile) {
                            s->write(genommenZeile);
                            s->flush();
                            s->disconnectFromServer();
                            for (const QString& a : std::exchange(stand->argumente, {})) empfangen(a);
                            return;
                        }
                        const auto antwort = [s](const QByteArray& bytes) {
                            if (!s) return;
                            s->write(bytes);
                            s->flush();
                            s->disconnectFromServer();
                        };
                        const QString roh = QString::fromUtf8(z);
                        if (beantworten && beantworten(roh.trimmed(), antwort)) continue;
                        stand->argumente.append(argumentAus(z));
                    }
                }
            };
            connect(socket, &QLocalSocket::readyRead, socket, lesen);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            lesen();
        }
    });
    return true;
}
