#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <optional>

// The one reader for files that come from outside: picked, dropped, handed over, found in the
// share inbox or at a path of our own. A path is opened with its bytes as the system gave them
// (`kern/Dateiname.h`), non-blocking (a pipe never hangs) and close-on-exec; only a regular file
// is read; its size is checked against the use's limit on the open file before anything is read,
// and again while reading (a file that grows is cut off and refused); a file that ends shorter
// than it began, or whose size or time of change differ at the end, has changed while it was read
// and is refused. Where the user chose the file a link is followed; at a path of our own none is,
// in any component of the path (openat2 with RESOLVE_NO_SYMLINKS, else folder by folder).
namespace FremdeDatei {

inline constexpr qint64 mb = 1024 * 1024;

enum class Verweis {
    folgen,      // the user chose the path: a link leads to the file
    nichtFolgen  // a path of our own: a link there is refused, never opened
};

struct Gelesen {
    enum class Art { gelesen, fehlt, keineDatei, zuGross, unlesbar, geaendert };
    Art art = Art::unlesbar;
    QByteArray daten;  // with `gelesen` only
    QString grund;     // for every other outcome what follows "ist" ("zu groß (mehr als 20 MB)") or
                       // the name (`geaendertGrund`)
    QString fehler;    // and the German sentence: "„Name“ ist zu groß (mehr als 20 MB)."
    bool ok() const { return art == Art::gelesen; }
};

// The whole file, at most `grenze` bytes.
Gelesen lesen(const QString& pfad, qint64 grenze, Verweis verweis = Verweis::folgen);
// The plain name inside the open folder `ordner`; a link is never followed.
Gelesen lesenIn(int ordner, const QString& name, qint64 grenze);
// `lesen` at a path of our own as where the kernel has no openat2: folder by folder (tests).
Gelesen lesenSchrittweise(const QString& pfad, qint64 grenze);
// `lesen` on a worker thread; the main thread never waits for a file.
QFuture<Gelesen> abseits(const QString& pfad, qint64 grenze, Verweis verweis = Verweis::folgen);

// What tells a file's state: which file it is (device and inode), its size and its times of
// change (content and status).
struct Stand {
    quint64 geraet = 0, knoten = 0;
    qint64 groesse = 0;
    qint64 inhaltS = 0, inhaltNs = 0, statusS = 0, statusNs = 0;
    bool operator==(const Stand&) const = default;
};
// The state of the open file `fd`; empty when the system does not tell it.
std::optional<Stand> stand(int fd);

// A file opened and checked as `lesen` does (a regular file, at most the limit at the open), not
// read: for a reader that streams it from the descriptor. Closes the descriptor when it goes.
class Offen {
public:
    Offen() = default;
    Offen(int fd, qint64 groesse) : m_fd(fd), m_groesse(groesse) {}
    // With the state at the open and the path it was opened at, for `unveraendert`.
    Offen(int fd, const Stand& anfang, QString pfad, Verweis verweis)
        : m_fd(fd), m_groesse(anfang.groesse), m_anfang(anfang), m_pfad(std::move(pfad)), m_verweis(verweis) {}
    Offen(Offen&& o) noexcept;
    Offen& operator=(Offen&& o) noexcept;
    Offen(const Offen&) = delete;
    Offen& operator=(const Offen&) = delete;
    ~Offen();

    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The size at the open: a reader sends no more and refuses the file when it ends sooner.
    qint64 groesse() const { return m_groesse; }
    // Whether the file is still as it was at the open, the reader's check at its end: the open
    // file has the same identity, size and times of change, and its path still names it (a file
    // put in its place meanwhile is another one). False without the state at the open.
    bool unveraendert() const;
    // "„Name“ hat sich beim Lesen geändert." for this file.
    QString geaendert() const;

private:
    int m_fd = -1;
    qint64 m_groesse = 0;
    std::optional<Stand> m_anfang;
    QString m_pfad;
    Verweis m_verweis = Verweis::folgen;
};
struct Geoeffnet {
    Offen datei;
    Gelesen fehler;  // without a file: what `lesen` would have answered
    bool ok() const { return datei.ok(); }
};
Geoeffnet offen(const QString& pfad, qint64 grenze, Verweis verweis = Verweis::folgen);

// "„Name“ ist <grund>." by the last component of the path (a name's kept bytes shown as "�"); a
// reason with a verb of its own (`geaendertGrund`) follows the name directly.
QString satz(const QString& pfad, const QString& grund);
// "„Name“ ist zu groß (mehr als 20 MB)."
QString zuGross(const QString& pfad, qint64 grenze);
// "„Name“ ist keine Datei."
QString keineDatei(const QString& pfad);
inline const QString keineDateiGrund = QStringLiteral("keine Datei");
// "„Name“ hat sich beim Lesen geändert."
inline const QString geaendertGrund = QStringLiteral("hat sich beim Lesen geändert");

}  // namespace FremdeDatei
