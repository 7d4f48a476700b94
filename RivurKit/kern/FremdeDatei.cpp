#include "kern/FremdeDatei.h"

#include <QFile>
#include <QtConcurrent>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FremdeDatei {

namespace {

QString name(const QString& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf(u'/');
    const QString n = schnitt < 0 ? pfad : pfad.mid(schnitt + 1);
    return n.isEmpty() ? pfad : n;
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
    // The size at the open is a hint only: the file may grow while it is read.
    QByteArray daten;
    daten.reserve(qsizetype(std::max<qint64>(info.st_size, 0)));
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
    ::close(fd);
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

}  // namespace

Gelesen lesen(const QString& pfad, qint64 grenze, Verweis verweis) {
    if (pfad.isEmpty() || pfad.contains(QChar(0))) return fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
    const int fd =
        ::open(QFile::encodeName(pfad).constData(), oeffnen | (verweis == Verweis::nichtFolgen ? O_NOFOLLOW : 0));
    if (fd < 0) return offenFehler(pfad);
    return ausOffenem(fd, pfad, grenze);
}

Gelesen lesenIn(int ordner, const QString& name, qint64 grenze) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(QChar(0)) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return fehler(Gelesen::Art::keineDatei, name, keineDateiGrund);
    const int fd = ::openat(ordner, QFile::encodeName(name).constData(), oeffnen | O_NOFOLLOW);
    if (fd < 0) return offenFehler(name);
    return ausOffenem(fd, name, grenze);
}

Offen::Offen(Offen&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)), m_groesse(o.m_groesse) {}

Offen& Offen::operator=(Offen&& o) noexcept {
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_groesse = o.m_groesse;
    }
    return *this;
}

Offen::~Offen() {
    if (m_fd >= 0) ::close(m_fd);
}

Geoeffnet offen(const QString& pfad, qint64 grenze, Verweis verweis) {
    Geoeffnet g;
    if (pfad.isEmpty() || pfad.contains(QChar(0))) {
        g.fehler = fehler(Gelesen::Art::keineDatei, pfad, keineDateiGrund);
        return g;
    }
    const int fd =
        ::open(QFile::encodeName(pfad).constData(), oeffnen | (verweis == Verweis::nichtFolgen ? O_NOFOLLOW : 0));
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
        g.datei = Offen(fd, info.st_size);
        return g;
    }
    ::close(fd);
    return g;
}

QFuture<Gelesen> abseits(const QString& pfad, qint64 grenze, Verweis verweis) {
    return QtConcurrent::run([pfad, grenze, verweis] { return lesen(pfad, grenze, verweis); });
}

QString satz(const QString& pfad, const QString& grund) {
    return QStringLiteral("„%1“ ist %2.").arg(name(pfad), grund);
}

QString zuGross(const QString& pfad, qint64 grenze) { return satz(pfad, zuGrossGrund(grenze)); }

QString keineDatei(const QString& pfad) { return satz(pfad, keineDateiGrund); }

}  // namespace FremdeDatei
