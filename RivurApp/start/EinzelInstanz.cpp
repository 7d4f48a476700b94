#include "start/EinzelInstanz.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {
// Ends a hand-over; no percent-encoded argument can look like it.
const QByteArray endeZeile = QByteArrayLiteral("!ende");
const QByteArray genommenZeile = QByteArrayLiteral("!genommen\n");
// The most a question's answer may hold.
constexpr qsizetype antwortGrenze = 1024 * 1024;

bool adresseSetzen(sockaddr_un& adresse, const QByteArray& pfad) {
    adresse = {};
    adresse.sun_family = AF_UNIX;
    if (pfad.isEmpty() || std::size_t(pfad.size()) >= sizeof(adresse.sun_path)) return false;
    std::memcpy(adresse.sun_path, pfad.constData(), std::size_t(pfad.size()));
    return true;
}

// A descriptor closed when it goes out of scope.
struct Deskriptor {
    int fd = -1;
    ~Deskriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Waits until `fd` is ready for `ereignis` or the deadline passed; true when ready (a hang-up or
// an error counts as ready: the next call reports it).
bool warten(int fd, short ereignis, const QDeadlineTimer& frist) {
    for (;;) {
        pollfd p{fd, ereignis, 0};
        const qint64 rest = frist.remainingTime();
        const int r = ::poll(&p, 1, rest < 0 ? -1 : int(std::min<qint64>(rest, INT_MAX)));
        if (r > 0) return true;
        if (r == 0 || errno != EINTR) return false;
    }
}

// A non-blocking connection to the socket at `pfad`, or -1 when nobody listens there. A listener
// whose queue is full is asked again until the deadline.
int verbinden(const QByteArray& pfad, const QDeadlineTimer& frist) {
    sockaddr_un adresse;
    if (!adresseSetzen(adresse, pfad)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0) return fd;
        if (errno == EINTR) continue;
        if (errno == EAGAIN && !frist.hasExpired()) {
            ::poll(nullptr, 0, 5);
            continue;
        }
        ::close(fd);
        return -1;
    }
}

// Writes all of `daten`, waiting at most `wartezeitMs` each time the peer does not take more.
bool schreiben(int fd, QByteArrayView daten, int wartezeitMs) {
    while (!daten.empty()) {
        const ssize_t n = ::send(fd, daten.data(), std::size_t(daten.size()), MSG_NOSIGNAL);
        if (n > 0) {
            daten = daten.sliced(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && warten(fd, POLLOUT, QDeadlineTimer(wartezeitMs)))
            continue;
        return false;
    }
    return true;
}

// Reads what is there (at most `max` bytes) once something arrived: the count, 0 at the peer's
// end, -1 on an error or when nothing came before the deadline.
qsizetype lesen(int fd, char* ziel, qsizetype max, const QDeadlineTimer& frist) {
    for (;;) {
        const ssize_t n = ::recv(fd, ziel, std::size_t(max), 0);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && warten(fd, POLLIN, frist)) continue;
        return -1;
    }
}

int lauschendesSocket(const QByteArray& pfad) {
    sockaddr_un adresse;
    if (!adresseSetzen(adresse, pfad)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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

EinzelInstanz::~EinzelInstanz() {
    if (m_lauscher < 0) return;
    delete m_melder;
    ::close(m_lauscher);
    ::unlink(pfad().constData());
}

QString EinzelInstanz::standardName() { return QStringLiteral("rivur-zovadadove-%1").arg(::getuid()); }

QByteArray EinzelInstanz::zeile(const QString& argument) { return argument.toUtf8().toPercentEncoding(); }

QString EinzelInstanz::argumentAus(const QByteArray& zeile) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(zeile));
}

QByteArray EinzelInstanz::pfad() const {
    return QFile::encodeName(QDir::isAbsolutePath(m_name) ? m_name : QDir::tempPath() + QLatin1Char('/') + m_name);
}

EinzelInstanz::Weitergabe EinzelInstanz::uebergeben(const QStringList& argumente, int wartezeitMs) const {
    const Deskriptor socket{verbinden(pfad(), QDeadlineTimer(wartezeitMs))};
    if (socket.fd < 0) return Weitergabe::keineInstanz;
    QByteArray daten;
    for (const QString& a : argumente) daten += zeile(a) + '\n';
    daten += endeZeile + '\n';
    // Everything written, then the confirmation, each step within its own time.
    if (!schreiben(socket.fd, daten, wartezeitMs)) return Weitergabe::nichtGenommen;
    QByteArray antwort;
    const QDeadlineTimer frist(wartezeitMs);
    while (!antwort.contains('\n')) {
        char puffer[64];
        const qsizetype n = lesen(socket.fd, puffer, sizeof(puffer), frist);
        if (n <= 0) return Weitergabe::nichtGenommen;
        antwort.append(puffer, n);
        if (antwort.size() > 64) return Weitergabe::nichtGenommen;
    }
    return antwort == genommenZeile ? Weitergabe::genommen : Weitergabe::nichtGenommen;
}

std::optional<QByteArray> EinzelInstanz::fragen(const QString& frage, int wartezeitMs) const {
    const Deskriptor socket{verbinden(pfad(), QDeadlineTimer(1000))};
    if (socket.fd < 0) return std::nullopt;
    if (!schreiben(socket.fd, frage.toUtf8().replace('\n', ' ') + '\n', 1000)) return std::nullopt;
    // Everything up to the running instance's end of the connection, each part within the wait.
    QByteArray antwort;
    for (;;) {
        char puffer[16 * 1024];
        const qsizetype n = lesen(socket.fd, puffer, sizeof(puffer), QDeadlineTimer(wartezeitMs));
        if (n <= 0) break;
        antwort.append(puffer, n);
        if (antwort.size() > antwortGrenze) return std::nullopt;
    }
    if (antwort.isEmpty()) return std::nullopt;
    return antwort;
}

namespace {

// One connection of a later start: reads its lines as they arrive and writes the one answer,
// then ends itself.
class Verbindung : public QObject {
public:
    Verbindung(int fd, std::function<void(const QString&)> empfangen, EinzelInstanz::Beantworter beantworten,
               QObject* eltern)
        : QObject(eltern),
          m_fd(fd),
          m_empfangen(std::move(empfangen)),
          m_beantworten(std::move(beantworten)),
          m_leser(fd, QSocketNotifier::Read, this),
          m_schreiber(fd, QSocketNotifier::Write, this) {
        m_schreiber.setEnabled(false);
        connect(&m_leser, &QSocketNotifier::activated, this, &Verbindung::lesen);
        connect(&m_schreiber, &QSocketNotifier::activated, this, &Verbindung::weiterSchreiben);
    }
    ~Verbindung() override {
        m_leser.setEnabled(false);
        m_schreiber.setEnabled(false);
        ::close(m_fd);
    }

    void lesen() {
        for (;;) {
            char puffer[16 * 1024];
            const ssize_t n = ::recv(m_fd, puffer, sizeof(puffer), 0);
            if (n > 0) {
                verarbeiten(QByteArrayView(puffer, n));
                if (m_antwortet) return;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // The peer ended (a hand-over cut off before its end line is dropped) or failed.
            m_leser.setEnabled(false);
            if (!m_antwortet) deleteLater();
            return;
        }
    }

    // The one answer; the connection ends once it is written.
    void antworten(const QByteArray& bytes) {
        if (m_antwortet) return;
        m_antwortet = true;
        m_leser.setEnabled(false);
        m_ausgang = bytes;
        weiterSchreiben();
    }

private:
    void verarbeiten(QByteArrayView stueck) {
        qsizetype anfang = 0;
        while (!m_antwortet && anfang < stueck.size()) {
            const qsizetype ende = stueck.indexOf('\n', anfang);
            const QByteArrayView teil = stueck.sliced(anfang, (ende < 0 ? stueck.size() : ende) - anfang);
            anfang = ende < 0 ? stueck.size() : ende + 1;
            if (!m_ueberlang) m_puffer += teil;
            if (m_puffer.size() > EinzelInstanz::zeilenGrenze) {
                m_puffer.clear();
                m_ueberlang = true;
            }
            if (ende < 0) break;
            // A whole line.
            const QByteArray z = std::exchange(m_puffer, {});
            if (std::exchange(m_ueberlang, false) || z.isEmpty()) continue;
            if (z == endeZeile) {
                const QStringList argumente = std::exchange(m_argumente, {});
                const auto empfangen = m_empfangen;
                antworten(genommenZeile);
                for (const QString& a : argumente) empfangen(a);
                return;
            }
            const auto antwort = [v = QPointer<Verbindung>(this)](const QByteArray& bytes) {
                if (v) v->antworten(bytes);
            };
            if (m_beantworten && m_beantworten(QString::fromUtf8(z).trimmed(), antwort)) continue;
            m_argumente.append(EinzelInstanz::argumentAus(z));
        }
    }

    void weiterSchreiben() {
        while (!m_ausgang.isEmpty()) {
            const ssize_t n = ::send(m_fd, m_ausgang.constData(), std::size_t(m_ausgang.size()), MSG_NOSIGNAL);
            if (n > 0) {
                m_ausgang.remove(0, n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                m_schreiber.setEnabled(true);
                return;
            }
            break;  // the peer is gone
        }
        m_schreiber.setEnabled(false);
        deleteLater();
    }

    const int m_fd;
    const std::function<void(const QString&)> m_empfangen;
    const EinzelInstanz::Beantworter m_beantworten;
    QSocketNotifier m_leser;
    QSocketNotifier m_schreiber;
    // The part of a line read so far; `m_ueberlang` while the rest of a too long line is skipped.
    QByteArray m_puffer;
    bool m_ueberlang = false;
    QStringList m_argumente;  // handed on together at the end line
    bool m_antwortet = false;
    QByteArray m_ausgang;
};

}  // namespace

bool EinzelInstanz::lauschen(std::function<void(const QString&)> empfangen, Beantworter beantworten) {
    if (m_lauscher >= 0) return false;
    const int fd = lauschendesSocket(pfad());
    if (fd < 0) return false;
    m_lauscher = fd;
    m_melder = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, [this, empfangen, beantworten] {
        for (;;) {
            const int verbindung = ::accept4(m_lauscher, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (verbindung < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            (new Verbindung(verbindung, empfangen, beantworten, this))->lesen();
        }
    });
    return true;
}
