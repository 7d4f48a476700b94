/*
 * Keeps files in a folder under the temporary location that belongs to the current user alone.
 * `anlegen` is the common path of `schreiben` and `kopieren`: it makes a fresh subfolder, lets a
 * callback fill the file and returns an object whose `Inhalt` deletes both at its end. `ablegen`
 * instead puts a lasting file under a given name into a given folder. Subfolders left behind, for
 * instance after a crash, are cleared by age through `altesEntfernen`.
 */
#include "kern/PrivateDatei.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct PrivateDatei::Inhalt {
    QString ordner;  // the file's own folder
    QString pfad;
    ~Inhalt() {
        // The file goes first because rmdir removes only an empty folder.
        QFile::remove(pfad);
        QDir().rmdir(ordner);
    }
};

int PrivateDatei::altesEntfernen(std::chrono::seconds alter) {
    const auto basis = ordner();
    return basis ? altesEntfernenIn(*basis, alter) : 0;
}

int PrivateDatei::altesEntfernenIn(const QString& ordner, std::chrono::seconds alter) {
    // With an age of 3600 seconds at 12:00 the limit is 11:00; a folder last changed at 11:00 or
    // earlier is removed.
    const QDateTime grenze = QDateTime::currentDateTimeUtc().addSecs(-alter.count());
    int entfernt = 0;
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& e : eintraege) {
        // Only folders of our own naming, never a link.
        if (e.isSymLink() || QUuid::fromString(e.fileName()).isNull() || e.fileName().size() != 36) continue;
        if (e.lastModified().toUTC() > grenze) continue;
        if (QDir(e.absoluteFilePath()).removeRecursively()) ++entfernt;
    }
    return entfernt;
}

std::optional<QString> PrivateDatei::ordner() {
    return ordnerIn(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

std::optional<QString> PrivateDatei::ordnerIn(const QString& basis) {
    // The user id in the name gives each user a folder of their own in a temporary location that
    // may be shared.
    return eigenerOrdner(basis + QStringLiteral("/rivur-%1").arg(static_cast<qulonglong>(::getuid())));
}

std::optional<QString> PrivateDatei::eigenerOrdner(const QString& pfad) {
    const QByteArray lokal = QFile::encodeName(pfad);
    // An existing entry is no failure yet; whether it is a real folder of this user is decided by
    // the checks that follow.
    if (::mkdir(lokal.constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat st {};
    // lstat: a link planted under our name is never followed.
    if (::lstat(lokal.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return std::nullopt;
    // Also narrows a folder that already existed with wider rights.
    if ((st.st_mode & 0777) != 0700 && ::chmod(lokal.constData(), 0700) != 0) return std::nullopt;
    return pfad;
}

bool PrivateDatei::schlichterName(const QString& name) {
    // A slash would lead out of the folder, and a NUL would cut the path short in the system
    // calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') &&
           !name.contains(QChar(u'\0'));
}

std::optional<QString> PrivateDatei::ablegen(const QString& ordner, const QString& name, const QByteArray& daten) {
    if (!schlichterName(name)) return std::nullopt;
    const QString pfad = ordner + u'/' + name;
    const QByteArray lokal = QFile::encodeName(pfad);
    struct stat st {};
    if (::lstat(lokal.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::nullopt;
        const bool unsere = S_ISREG(st.st_mode) && st.st_uid == ::getuid();
        // Comparing sizes first spares reading a file that cannot be equal. With equal bytes the
        // existing file is kept and not written again.
        if (unsere && st.st_size == daten.size()) {
            // O_NOFOLLOW: a link put in its place since the lstat is not read either.
            const int fd = ::open(lokal.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                QFile f;
                // On success QFile owns the descriptor and closes it; only after a failed open
                // does it have to be closed by hand.
                if (f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
                    if (f.readAll() == daten) return pfad;
                } else {
                    ::close(fd);
                }
            }
        }
        // QSaveFile writes through a link to its target: the link goes first.
        if (!unsere && ::unlink(lokal.constData()) != 0) return std::nullopt;
    } else if (errno != ENOENT) {
        // Only "does not exist" means the place is free; after another error nothing is known
        // about it.
        return std::nullopt;
    }
    QSaveFile datei(pfad);
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves an
    // earlier file of this name as it was.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit()) return std::nullopt;
    if (::chmod(lokal.constData(), 0600) != 0) return std::nullopt;
    return pfad;
}

QString PrivateDatei::dateiName(const QString& vorschlag, const QString& ersatz) {
    QString name = vorschlag;
    // Both separators count, whatever system the name came from: "C:\docs\a.pdf" and "docs/a.pdf"
    // each give "a.pdf", and "docs/" leaves nothing and so gives `ersatz`.
    const qsizetype schnitt = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (schnitt >= 0) name = name.mid(schnitt + 1);
    name.remove(QChar(u'\0'));
    name = name.trimmed();
    // Comes after the removals because they can produce such a name: two dots with a NUL between
    // them are ".." only by now.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return ersatz;
    return name;
}

namespace {
const QString ordnerFehlt = QStringLiteral("Der private temporäre Ordner lässt sich nicht anlegen.");
}

std::optional<PrivateDatei> PrivateDatei::anlegen(const QString& vorschlag, QString* fehler,
                                                  const std::function<bool(QSaveFile&)>& fuellen) {
    // Returns nothing in one step with setting the message; `fehler` may be null.
    const auto melden = [&](const QString& text) {
        if (fehler) *fehler = text;
        return std::nullopt;
    };
    const auto basis = ordner();
    if (!basis) return melden(ordnerFehlt);
    auto inhalt = std::make_shared<Inhalt>();
    // A folder per file lets two files carry the same name at once, and its UUID name is what
    // `altesEntfernenIn` recognises.
    inhalt->ordner = *basis + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Unlike in `eigenerOrdner`, an existing folder is a failure here: the folder must be new, as
    // `Inhalt` will remove it.
    if (::mkdir(QFile::encodeName(inhalt->ordner).constData(), 0700) != 0) return melden(ordnerFehlt);
    inhalt->pfad = inhalt->ordner + u'/' + dateiName(vorschlag);
    // Declared after `inhalt` and so destroyed before it: on a failed return the unfinished
    // temporary file is gone by the time the folder is removed.
    QSaveFile datei(inhalt->pfad);
    if (!datei.open(QIODevice::WriteOnly)) return melden(datei.errorString());
    if (!fuellen(datei) || !datei.commit()) return melden(datei.errorString());
    QFile::setPermissions(inhalt->pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return PrivateDatei(std::move(inhalt));
}

std::optional<PrivateDatei> PrivateDatei::schreiben(const QString& vorschlag, const QByteArray& daten,
                                                    QString* fehler) {
    // A short write counts as failure, so a partly written file is not committed.
    return anlegen(vorschlag, fehler, [&](QSaveFile& datei) { return datei.write(daten) == daten.size(); });
}

std::optional<PrivateDatei> PrivateDatei::kopieren(const QString& quelle, const QString& vorschlag, QString* fehler) {
    const auto melden = [&](const QString& text) {
        if (fehler) *fehler = text;
        return std::nullopt;
    };
    const QString unlesbar = QStringLiteral("Die Datei lässt sich nicht lesen.");
    // Opened without blocking and checked on the open descriptor, so a pipe is never waited on.
    const int fd = ::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return melden(unlesbar);
    struct stat info {};
    QFile ein;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !ein.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(fd);
        return melden(unlesbar);
    }
    // `anlegen` takes its message from the target file, which knows nothing of a failed read. The
    // flag lets the right message replace it afterwards.
    bool lesefehler = false;
    auto kopie = anlegen(vorschlag, fehler, [&](QSaveFile& aus) {
        // Copies in pieces of 1 MiB (1 << 20 bytes), so memory use does not grow with the file.
        QByteArray stueck(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = ein.read(stueck.data(), stueck.size());
            if (n < 0) {
                lesefehler = true;
                return false;
            }
            // The end of the file; an empty source gets here at once and gives an empty copy.
            if (n == 0) return true;
            if (aus.write(stueck.constData(), n) != n) return false;
        }
    });
    if (lesefehler) return melden(unlesbar);
    return kopie;
}

QString PrivateDatei::pfad() const { return m_inhalt->pfad; }

// The name as cleaned by `dateiName`, which can differ from the suggested one.
QString PrivateDatei::name() const { return QFileInfo(m_inhalt->pfad).fileName(); }
