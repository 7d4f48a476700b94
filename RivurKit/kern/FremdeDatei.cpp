#include "kern/FremdeDatei.h"

#include "kern/Dateiname.h"

#include <QtConcurrent>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace FremdeDatei {

namespace {

QString name(const QString& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf(u'/');
    const QString n = schnitt < 0 ? pfad : pfad.mid(schnitt + 1);
    return Dateiname::anzeige(n.isEmpty() ? pfad : n);
}

QString zuGrossGrund(qint64 grenze) { return QStringLiteral("zu groß (mehr als %1 MB)").arg((grenze + mb - 1) / mb); }

Gelesen fehler(Gelesen::Art art, const QString& pfad, QString grund) {
    Gelesen g;
    g.art = art;
    g.fehler = satz(pfad, grund);
    g.grund = std::move(grund);
    return g;
}

const QString unlesbar = QStringLiteral("nicht lesbar");

// A file the kernel makes as it is read, on one of its own file systems.
bool vomKern(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC: return true;
    default: return false;
    }
}

Gelesen ausOffenem(int fd, const QString& pfad, qint64 grenze) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return fehler(Gelesen::Art::unlesbar, pfad, unlesbar);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
    }
    if (info.st_size > grenze) {
        ::close(fd);
        return fehler(Gelesen::Art::zuGross, pfad, zuGrossGrund(grenze));
    }
    // The size at the open is a hint only: the file may change while it is read. One that
    // ends shorter than it began, or whose size or time of change differ at the end, is refused
    // (a file cut meanwhile would come back as a part taken for the whole). A file of the
    // kernel's (procfs, sysfs) reports a size that is not its content ("4096" for "0-14\n"): it
    // is read to its end within the limit, and its size says nothing about a change.
    const bool erzeugt = vomKern(fd);
    QByteArray daten;
    if (!erzeugt) daten.reserve(qsizetype(std::max<qint64>(info.st_size, 0)));
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return fehler(Gelesen::Art::unlesbar, pfad, unlesbar);
        }
        if (n == 0) break;
        if (qint64(daten.size()) + n > grenze) {
            ::close(fd);
            return fehler(Gelesen::Art::zuGross, pfad, zuGrossGrund(grenze));
        }
        daten.append(puffer, qsizetype(n));
    }
    struct stat danach {};
    const bool gleich = ::fstat(fd, &danach) == 0 && danach.st_size == info.st_size &&
                        danach.st_mtim.tv_sec == info.st_mtim.tv_sec && danach.st_mtim.tv_nsec == info.st_mtim.tv_nsec;
    ::close(fd);
    if (!erzeugt && (qint64(daten.size()) < qint64(info.st_size) || !gleich))
        return fehler(Gelesen::Art::geaendert, pfad, geaendertGrund);
    Gelesen g;
    g.art = Gelesen::Art::gelesen;
    g.daten = std::move(daten);
    return g;
}

Gelesen offenFehler(const QString& pfad) {
    const int nr = errno;
    if (nr == ENOENT || nr == ENOTDIR) return fehler(Gelesen::Art::fehlt, pfad, QStringLiteral("nicht vorhanden"));
    // A link where none is followed, a device that refuses a reader, a socket.
    if (nr == ELOOP || nr == ENXIO || nr == ENODEV || nr == EOPNOTSUPP)
        return fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
    return fehler(Gelesen::Art::unlesbar, pfad, unlesbar);
}

constexpr int oeffnen = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// `pfad` opened component by component, each folder on the way inside the one before and never
// through a link: a link on the way or at the end fails with ELOOP.
int schrittweise(const QByteArray& pfad) {
    int ordner = ::open(pfad.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (ordner < 0) return -1;
    const QList<QByteArray> teile = pfad.split('/');
    qsizetype letzter = teile.size() - 1;
    while (letzter > 0 && teile.at(letzter).isEmpty()) --letzter;
    for (qsizetype i = 0; i < letzter; ++i) {
        const QByteArray& teil = teile.at(i);
        if (teil.isEmpty() || teil == ".") continue;
        struct stat st {};
        if (::fstatat(ordner, teil.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            ::close(ordner);
            errno = ELOOP;
            return -1;
        }
        const int weiter = ::openat(ordner, teil.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int nr = errno;
        ::close(ordner);
        if (weiter < 0) {
            errno = nr;
            return -1;
        }
        ordner = weiter;
    }
    const int fd =
        ::openat(ordner, teile.at(letzter).isEmpty() ? "." : teile.at(letzter).constData(), oeffnen | O_NOFOLLOW);
    const int nr = errno;
    ::close(ordner);
    errno = nr;
    return fd;
}

// `pfad` opened without following a link in any of its components: with openat2 where the kernel
// has it, else component by component.
int ohneVerweise(const QByteArray& pfad) {
#ifdef SYS_openat2
    open_how wie{};
    wie.flags = std::uint64_t(oeffnen | O_NOFOLLOW);
    wie.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, pfad.constData(), &wie, sizeof wie);
    // Refused by the kernel (too old) or by a sandbox that does not know it: the walk instead.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return int(fd);
#endif
    return schrittweise(pfad);
}

// The bytes of `pfad` to open; empty for a path that cannot name a file.
QByteArray pfadBytes(const QString& pfad) {
    const QByteArray bytes = Dateiname::bytes(pfad);
    return bytes.contains('\0') ? QByteArray() : bytes;
}

}  // namespace

Gelesen lesen(const QString& pfad, qint64 grenze, Verweis verweis) {
    // The name's bytes as the system gave them (see kern/Dateiname.h).
    const QByteArray bytes = pfadBytes(pfad);
    if (bytes.isEmpty()) return fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
    const int fd = verweis == Verweis::nichtFolgen ? ohneVerweise(bytes) : ::open(bytes.constData(), oeffnen);
    if (fd < 0) return offenFehler(pfad);
    return ausOffenem(fd, pfad, grenze);
}

Gelesen lesenSchrittweise(const QString& pfad, qint64 grenze) {
    const QByteArray bytes = pfadBytes(pfad);
    if (bytes.isEmpty()) return fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
    const int fd = schrittweise(bytes);
    if (fd < 0) return offenFehler(pfad);
    return ausOffenem(fd, pfad, grenze);
}

Gelesen lesenIn(int ordner, const QString& name, qint64 grenze) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(QChar(0)) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return fehler(Gelesen::Art::keineDatei, name, keineDateiGrund);
    const int fd = ::openat(ordner, Dateiname::bytes(name).constData(), oeffnen | O_NOFOLLOW);
    if (fd < 0) return offenFehler(name);
    return ausOffenem(fd, name, grenze);
}

namespace {

Stand standAus(const struct stat& info) {
    Stand s;
    s.geraet = quint64(info.st_dev);
    s.knoten = quint64(info.st_ino);
    s.groesse = qint64(info.st_size);
    s.inhaltS = qint64(info.st_mtim.tv_sec);
    s.inhaltNs = qint64(info.st_mtim.tv_nsec);
    s.statusS = qint64(info.st_ctim.tv_sec);
    s.statusNs = qint64(info.st_ctim.tv_nsec);
    return s;
}

}  // namespace

std::optional<Stand> stand(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return standAus(info);
}

Offen::Offen(Offen&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)),
      m_groesse(o.m_groesse),
      m_anfang(o.m_anfang),
      m_pfad(std::move(o.m_pfad)),
      m_verweis(o.m_verweis) {}

Offen& Offen::operator=(Offen&& o) noexcept {
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_groesse = o.m_groesse;
        m_anfang = o.m_anfang;
        m_pfad = std::move(o.m_pfad);
        m_verweis = o.m_verweis;
    }
    return *this;
}

bool Offen::unveraendert() const {
    if (m_fd < 0 || !m_anfang) return false;
    const std::optional<Stand> jetzt = stand(m_fd);
    if (!jetzt || *jetzt != *m_anfang) return false;
    // The path still leads to this file (without following a link where none was followed).
    const QByteArray bytes = pfadBytes(m_pfad);
    struct stat amPfad {};
    const int ok =
        m_verweis == Verweis::nichtFolgen ? ::lstat(bytes.constData(), &amPfad) : ::stat(bytes.constData(), &amPfad);
    return !bytes.isEmpty() && ok == 0 && quint64(amPfad.st_dev) == m_anfang->geraet &&
           quint64(amPfad.st_ino) == m_anfang->knoten;
}

QString Offen::geaendert() const {
    return m_pfad.isEmpty() ? QStringLiteral("Die Datei %1.").arg(geaendertGrund) : satz(m_pfad, geaendertGrund);
}

Offen::~Offen() {
    if (m_fd >= 0) ::close(m_fd);
}

Geoeffnet offen(const QString& pfad, qint64 grenze, Verweis verweis) {
    Geoeffnet g;
    const QByteArray bytes = pfadBytes(pfad);
    if (bytes.isEmpty()) {
        g.fehler = fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
        return g;
    }
    const int fd = verweis == Verweis::nichtFolgen ? ohneVerweise(bytes) : ::open(bytes.constData(), oeffnen);
    if (fd < 0) {
        g.fehler = offenFehler(pfad);
        return g;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        g.fehler = fehler(Gelesen::Art::unlesbar, pfad, unlesbar);
    else if (!S_ISREG(info.st_mode))
        g.fehler = fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
    else if (info.st_size > grenze)
        g.fehler = fehler(Gelesen::Art::zuGross, pfad, zuGrossGrund(grenze));
    else {
        g.datei = Offen(fd, standAus(info), pfad, verweis);
        return g;
    }
    ::close(fd);
    return g;
}

QFuture<Gelesen> abseits(const QString& pfad, qint64 grenze, Verweis verweis) {
    return QtConcurrent::run([pfad, grenze, verweis] { return lesen(pfad, grenze, verweis); });
}

QString satz(const QString& pfad, const QString& grund) {
    // A reason with a verb of its own ("hat sich beim Lesen geändert") takes no "ist".
    if (grund.startsWith(QLatin1String("hat "))) return QStringLiteral("„%1“ %2.").arg(name(pfad), grund);
    return QStringLiteral("„%1“ ist %2.").arg(name(pfad), grund);
}

QString zuGross(const QString& pfad, qint64 grenze) { return satz(pfad, zuGrossGrund(grenze)); }

QString keineDatei(const QString& pfad) { return satz(pfad, keineDateiGrund); }

}  // namespace FremdeDatei
