#include "start/EinzelInstanz.h"

#include "kern/Dateiname.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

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
// How long the listener rests after the process ran out of descriptors.
constexpr int engpassPauseMs = 250;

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

// Whether `st` is a folder of this user with no rights for anyone else.
bool eigenerOrdner(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// `ordner` as a folder of this user's alone: made 0700 when missing; one of ours with rights for
// others (changed by hand) made ours again, what others may have put in it meanwhile is refused at
// the socket's path. False when something else holds the place.
bool eigenenOrdnerHaben(const QByteArray& ordner) {
    struct stat st {};
    if (::mkdir(ordner.constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
    if (::lstat(ordner.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    return (st.st_mode & 077) == 0 || ::chmod(ordner.constData(), S_IRWXU) == 0;
}

// The user's state folder ($XDG_STATE_HOME, else ~/.local/state), its missing parts made 0700;
// empty when there is none of the user's own.
QByteArray zustandsOrdner() {
    QByteArray basis = qgetenv("XDG_STATE_HOME");
    if (!basis.startsWith('/')) {
        const QByteArray heim = qgetenv("HOME");
        if (!heim.startsWith('/')) return {};
        basis = heim + "/.local/state";
    }
    while (basis.size() > 1 && basis.endsWith('/')) basis.chop(1);
    // Made from the first missing part on; every part that exists stays as it is.
    for (qsizetype i = 1; i <= basis.size(); ++i) {
        if (i < basis.size() && basis.at(i) != '/') continue;
        const QByteArray teil = basis.left(i);
        struct stat st {};
        if (::lstat(teil.constData(), &st) == 0) continue;
        if (::mkdir(teil.constData(), S_IRWXU) != 0 && errno != EEXIST) return {};
    }
    struct stat st {};
    if (::lstat(basis.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
    return basis;
}

// The private folder for a socket named `laenge` bytes: `$XDG_RUNTIME_DIR` when it is this
// user's alone, else a folder of our own in the user's state folder (no other user can make or
// fill a place under the user's home), else, as a last resort, one of our own in the shared
// temporary folder (`gemeinsam` then set). Empty when that one is held by something else
// (`belegt` then names it).
QByteArray privaterOrdner(qsizetype laenge, QByteArray* belegt, bool* gemeinsam = nullptr) {
    const auto passt = [laenge](const QByteArray& ordner) {
        return std::size_t(ordner.size() + 1 + laenge) < sizeof(sockaddr_un::sun_path);
    };
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (laufzeit.startsWith('/') && ::lstat(laufzeit.constData(), &st) == 0 && eigenerOrdner(st)) return laufzeit;
    if (const QByteArray zustand = zustandsOrdner(); !zustand.isEmpty()) {
        const QByteArray eigen = zustand + "/rivur-zovadadove";
        if (passt(eigen) && eigenenOrdnerHaben(eigen)) return eigen;
    }
    const QByteArray eigen =
        QFile::encodeName(QDir::tempPath()) + "/rivur-zovadadove-" + QByteArray::number(qulonglong(::geteuid()));
    if (gemeinsam) *gemeinsam = true;
    if (!eigenenOrdnerHaben(eigen)) {
        if (belegt) *belegt = eigen;
        return {};
    }
    return eigen;
}

// Where the socket of `name` lies, or empty with `belegt` naming what holds the place.
QByteArray socketPfad(const QString& name, QByteArray* belegt, bool* gemeinsam = nullptr) {
    if (QDir::isAbsolutePath(name)) {
        const QByteArray pfad = Dateiname::bytes(name);
        const QByteArray ordner = pfad.left(std::max<qsizetype>(1, pfad.lastIndexOf('/')));
        struct stat st {};
        if (::lstat(ordner.constData(), &st) == 0 && eigenerOrdner(st)) return pfad;
        if (belegt) *belegt = ordner;
        return {};
    }
    const QByteArray datei = Dateiname::bytes(name);
    const QByteArray ordner = privaterOrdner(datei.size(), belegt, gemeinsam);
    if (ordner.isEmpty()) return {};
    return ordner + '/' + datei;
}

// Whether the peer of the connected socket `fd` is this user.
bool derselbeNutzer(int fd) {
    ucred wer{};
    socklen_t laenge = sizeof wer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &wer, &laenge) == 0 && laenge == sizeof wer &&
           wer.uid == ::geteuid();
}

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

enum class Verbunden { ja, niemand, belegt };

// A non-blocking connection to this user's instance at `pfad`. Anything at the path that is not
// this user's socket, and a listener of another user, is `belegt`; nothing is followed. A listener
// whose queue is full is asked again until the deadline.
Verbunden verbinden(const QByteArray& pfad, const QDeadlineTimer& frist, int& fd) {
    fd = -1;
    struct stat st {};
    if (::lstat(pfad.constData(), &st) != 0) return errno == ENOENT ? Verbunden::niemand : Verbunden::belegt;
    if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) return Verbunden::belegt;
    sockaddr_un adresse;
    if (!adresseSetzen(adresse, pfad)) return Verbunden::belegt;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return Verbunden::niemand;
    for (;;) {
        if (::connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0) break;
        if (errno == EINTR) continue;
        if (errno == EAGAIN && !frist.hasExpired()) {
            ::poll(nullptr, 0, 5);
            continue;
        }
        ::close(s);
        // A socket file without a listener (left by a crash) is nobody.
        return Verbunden::niemand;
    }
    if (!derselbeNutzer(s)) {
        ::close(s);
        return Verbunden::belegt;
    }
    fd = s;
    return Verbunden::ja;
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

// Whether nobody listens at the socket `adresse` names any more: a connection there is refused.
// A socket another instance is listening on right now (two starts at once) is not stale.
bool verwaist(const sockaddr_un& adresse) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool weg =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) != 0 && errno == ECONNREFUSED;
    ::close(fd);
    return weg;
}

// The listening socket at `pfad`, bound with the user's rights only before it exists on disk. A
// socket of this user left there by a crash (nobody listening) is replaced; a live one and anything
// else at the path are left alone and refuse. `kennung` gets the bound file's device and inode.
int lauschendesSocket(const QByteArray& pfad, std::pair<dev_t, ino_t>& kennung) {
    sockaddr_un adresse;
    if (!adresseSetzen(adresse, pfad)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    auto binden = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0; };
    bool gebunden = ::fchmod(fd, S_IRWXU) == 0 && binden();
    if (!gebunden && errno == EADDRINUSE) {
        struct stat st {};
        if (::lstat(pfad.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() &&
            verwaist(adresse) && ::unlink(pfad.constData()) == 0)
            gebunden = binden();
    }
    struct stat st {};
    if (!gebunden || ::listen(fd, 50) != 0 || ::lstat(pfad.constData(), &st) != 0) {
        ::close(fd);
        return -1;
    }
    kennung = {st.st_dev, st.st_ino};
    return fd;
}
}  // namespace

EinzelInstanz::EinzelInstanz(QString name, QObject* eltern) : QObject(eltern), m_name(std::move(name)) {}

EinzelInstanz::~EinzelInstanz() {
    if (m_lauscher < 0) return;
    delete m_melder;
    ::close(m_lauscher);
    // Only what this instance bound: a socket someone put there meanwhile (another start that found
    // this one gone) stays.
    struct stat st {};
    if (::lstat(m_gebunden.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() &&
        std::pair(st.st_dev, st.st_ino) == m_kennung)
        ::unlink(m_gebunden.constData());
}

QString EinzelInstanz::standardName() { return QStringLiteral("rivur-zovadadove"); }

QString EinzelInstanz::pfadFuer(const QString& name) { return Dateiname::ausBytes(socketPfad(name, nullptr)); }

QString EinzelInstanz::belegtText(bool fenster) const {
    QByteArray belegt;
    QByteArray pfad = socketPfad(m_name, &belegt);
    if (pfad.isEmpty()) pfad = belegt;
    return (fenster ? QStringLiteral("„%1“ ist von etwas anderem belegt; Rivur Zovadadove öffnet deshalb ein eigenes "
                                     "Fenster.")
                    : QStringLiteral("„%1“ ist von etwas anderem belegt; Rivur Zovadadove führt den Befehl deshalb "
                                     "selbst aus."))
        .arg(Dateiname::anzeige(Dateiname::ausBytes(pfad)));
}

QByteArray EinzelInstanz::zeile(const QString& argument) { return Dateiname::bytes(argument).toPercentEncoding(); }

QString EinzelInstanz::argumentAus(const QByteArray& zeile) {
    return Dateiname::ausBytes(QByteArray::fromPercentEncoding(zeile));
}

EinzelInstanz::Weitergabe EinzelInstanz::uebergeben(const QStringList& argumente, int wartezeitMs) const {
    const QByteArray pfad = socketPfad(m_name, nullptr);
    if (pfad.isEmpty()) return Weitergabe::belegt;
    Deskriptor socket;
    switch (verbinden(pfad, QDeadlineTimer(wartezeitMs), socket.fd)) {
    case Verbunden::niemand: return Weitergabe::keineInstanz;
    case Verbunden::belegt: return Weitergabe::belegt;
    case Verbunden::ja: break;
    }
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

std::optional<QByteArray> EinzelInstanz::fragen(const QString& frage, int wartezeitMs, bool* belegt) const {
    if (belegt) *belegt = false;
    const QByteArray pfad = socketPfad(m_name, nullptr);
    Deskriptor socket;
    const Verbunden v = pfad.isEmpty() ? Verbunden::belegt : verbinden(pfad, QDeadlineTimer(1000), socket.fd);
    if (v != Verbunden::ja) {
        if (belegt) *belegt = v == Verbunden::belegt;
        return std::nullopt;
    }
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
// then ends itself. Reading and writing the answer each have the deadline; the wait for an
// answer to a question has none (the asking side bounds it).
class Verbindung : public QObject {
public:
    Verbindung(int fd, std::function<void(const QString&)> empfangen, EinzelInstanz::Beantworter beantworten, int frist,
               int frageFrist, QObject* eltern)
        : QObject(eltern),
          m_fd(fd),
          m_frist(frist),
          m_frageFrist(frageFrist),
          m_empfangen(std::move(empfangen)),
          m_beantworten(std::move(beantworten)),
          m_leser(fd, QSocketNotifier::Read, this),
          m_schreiber(fd, QSocketNotifier::Write, this) {
        m_schreiber.setEnabled(false);
        connect(&m_leser, &QSocketNotifier::activated, this, &Verbindung::lesen);
        connect(&m_schreiber, &QSocketNotifier::activated, this, &Verbindung::weiterSchreiben);
        m_uhr.setSingleShot(true);
        m_uhr.setInterval(frist);
        connect(&m_uhr, &QTimer::timeout, this, &Verbindung::beenden);
        m_uhr.start();
    }
    ~Verbindung() override {
        m_leser.setEnabled(false);
        m_schreiber.setEnabled(false);
        ::close(m_fd);
    }

    // Ends the connection without (more of) an answer.
    void beenden() {
        if (m_beendet) return;
        m_beendet = true;
        m_leser.setEnabled(false);
        m_schreiber.setEnabled(false);
        m_uhr.stop();
        m_argumente.clear();
        deleteLater();
    }
    bool beendet() const { return m_beendet; }
    // When the peer last sent something, in the listener's count of reads: the connection that
    // has been quiet longest gives way when all places are taken.
    quint64 zuletzt() const { return m_zuletzt; }
    void setzeZuletzt(quint64 wann) { m_zuletzt = wann; }

    void lesen() {
        for (;;) {
            char puffer[16 * 1024];
            const ssize_t n = ::recv(m_fd, puffer, sizeof(puffer), 0);
            if (n > 0) {
                m_zuletzt = ++zaehler;
                m_gelesen += n;
                if (m_gelesen > EinzelInstanz::uebergabeGrenze) return beenden();
                verarbeiten(QByteArrayView(puffer, n));
                if (m_antwortet || m_beendet) return;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // The peer ended (a hand-over cut off before its end line is dropped, a question it no
            // longer waits for is answered into nothing) or failed.
            m_leser.setEnabled(false);
            if (!m_antwortet) beenden();
            return;
        }
    }

    // The one answer; the connection ends once it is written.
    void antworten(const QByteArray& bytes) {
        if (m_antwortet || m_beendet) return;
        m_antwortet = true;
        m_leser.setEnabled(false);
        m_ausgang = bytes;
        m_uhr.start(m_frist);
        weiterSchreiben();
    }

    static inline quint64 zaehler = 0;

private:
    void verarbeiten(QByteArrayView stueck) {
        qsizetype anfang = 0;
        while (!m_antwortet && !m_beendet && anfang < stueck.size()) {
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
            if (++m_zeilen > EinzelInstanz::zeilenHoechstens) return beenden();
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
            if (m_beantworten && m_beantworten(QString::fromUtf8(z).trimmed(), antwort)) {
                // The answer may take its time (the asking side waits up to a minute), but not
                // for ever: a question nobody answers or whose answer is never read ends too.
                if (!m_antwortet) m_uhr.start(m_frageFrist);
                continue;
            }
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
        beenden();
    }

    const int m_fd;
    const int m_frist;
    const int m_frageFrist;
    quint64 m_zuletzt = 0;
    const std::function<void(const QString&)> m_empfangen;
    const EinzelInstanz::Beantworter m_beantworten;
    QSocketNotifier m_leser;
    QSocketNotifier m_schreiber;
    QTimer m_uhr;
    // The part of a line read so far; `m_ueberlang` while the rest of a too long line is skipped.
    QByteArray m_puffer;
    bool m_ueberlang = false;
    qsizetype m_gelesen = 0, m_zeilen = 0;
    QStringList m_argumente;  // handed on together at the end line
    bool m_antwortet = false, m_beendet = false;
    QByteArray m_ausgang;
};

}  // namespace

bool EinzelInstanz::lauschen(std::function<void(const QString&)> empfangen, Beantworter beantworten) {
    if (m_lauscher >= 0) return false;
    const QByteArray pfad = socketPfad(m_name, nullptr, &m_gemeinsam);
    if (pfad.isEmpty()) return false;
    const int fd = lauschendesSocket(pfad, m_kennung);
    if (fd < 0) return false;
    m_lauscher = fd;
    m_gebunden = pfad;
    m_empfangen = std::move(empfangen);
    m_beantworten = std::move(beantworten);
    m_melder = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &EinzelInstanz::annehmen);
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, &EinzelInstanz::bereitschaft);
    return true;
}

bool EinzelInstanz::nimmtAn() const { return m_melder && m_melder->isEnabled(); }

void EinzelInstanz::bereitschaft() {
    if (m_melder) m_melder->setEnabled(!m_pause->isActive());
}

void EinzelInstanz::platzMachen() {
    Verbindung* ruhigste = nullptr;
    for (QObject* o : children())
        if (auto* v = dynamic_cast<Verbindung*>(o);
            v && !v->beendet() && (!ruhigste || v->zuletzt() < ruhigste->zuletzt()))
            ruhigste = v;
    // Not from inside one of its own handlers: this runs from the listener's.
    delete ruhigste;
}

void EinzelInstanz::annehmen() {
    for (;;) {
        const int fd = ::accept4(m_lauscher, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays queued and the socket readable: without a pause the
                // notifier would fire again at once, for as long as the descriptors lack.
                m_melder->setEnabled(false);
                m_pause->start(engpassPauseMs);
            }
            return;
        }
        if (!derselbeNutzer(fd)) {
            ::close(fd);
            continue;
        }
        // All places taken: the connection quiet longest gives way, so peers that only hold a
        // place (or a question whose answer they never read) cannot lock a real start out.
        if (m_verbindungen >= verbindungenHoechstens) platzMachen();
        auto* v = new Verbindung(fd, m_empfangen, m_beantworten, m_frist, m_frageFrist, this);
        v->setzeZuletzt(++Verbindung::zaehler);
        ++m_verbindungen;
        connect(v, &QObject::destroyed, this, [this] {
            --m_verbindungen;
            bereitschaft();
        });
        v->lesen();
    }
}
