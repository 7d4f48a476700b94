/*
 * Keeps JSON answers on disk for one account at a time, one file per key. Reads and writes take
 * m_sperre and get their folder from kontoOrdnerGesperrt, which first removes what belongs to
 * other accounts. AblageDatei does the file work and replaces files whole by rename. Appointment
 * answers are merged into a window file that also records which time ranges, objects and contacts
 * were loaded, so fensterLesen can tell an empty result from an unknown one. Writes carry a
 * generation number; `leeren` raises the current one, so answers from before it are not stored.
 */
#include "backend/offline/OfflineAblage.h"

#include "kern/RivurDatum.h"
#include "kern/Text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTextBoundaryFinder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Stands in for a file time that cannot be represented, so that such an entry looks as old as
// possible and not fresh.
const QDateTime& fernVergangenheit() {
    static const QDateTime t(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    return t;
}

// Lower case is the form for folder names, file names and id comparisons; upper case is used only
// in the `faecher` entries. Mixing them up would make lookups miss.
QString kleinText(const QUuid& id) { return Kennung::klein(id); }
QString grossText(const QUuid& id) { return Kennung::gross(id); }

double sekunden(const QDateTime& t) { return static_cast<double>(t.toMSecsSinceEpoch()) / 1000.0; }

// `idKlein` must already be lower case, as only the row's value is converted. A missing or
// non-text member does not match.
bool idPasst(const JSONWert::Objekt& zeile, const QString& schluessel, const QString& idKlein) {
    const auto w = zeile.wert(schluessel);
    if (!w) return false;
    const auto t = w->textWert();
    return t && t->toLower() == idKlein;
}

// The window file of an appointment key.
struct Fensterdatei {
    JSONWert::Liste zeilen;
    // Loaded time ranges in seconds since the epoch, kept by bereichEintragen so that no two
    // touch. A range without an end has fernZukunft as its second value.
    QList<std::pair<double, double>> bereiche;
    QStringList faecher;  // sorted ascending

    // Reads each member on its own: a missing or malformed one stays empty while the others are
    // kept. Only bytes that are no JSON object give nothing at all, and fensterAblegen then starts
    // a new file.
    static std::optional<Fensterdatei> lesen(const QByteArray& bytes) {
        JSONWert wert;
        try {
            wert = JSONWert::lesen(bytes);
        } catch (...) {
            return std::nullopt;
        }
        const auto objekt = wert.objektWert();
        if (!objekt) return std::nullopt;
        Fensterdatei f;
        if (const auto z = objekt->wert(QStringLiteral("zeilen"))) {
            if (const auto liste = z->listenWert()) {
                bool alleObjekte = true;
                // All or nothing: a single element that is no object drops the whole list, so
                // later code can treat each row as an object.
                for (const JSONWert& e : *liste) alleObjekte = alleObjekte && e.objektWert().has_value();
                if (alleObjekte) f.zeilen = *liste;
            }
        }
        if (const auto b = objekt->wert(QStringLiteral("bereiche"))) {
            if (const auto liste = b->listenWert()) {
                bool gut = true;
                // Collected in a local list first, so a bad element further on does not leave half
                // the ranges in the result.
                QList<std::pair<double, double>> bereiche;
                for (const JSONWert& e : *liste) {
                    const auto paar = e.listenWert();
                    if (!paar) {
                        gut = false;
                        break;
                    }
                    QList<double> zahlen;
                    for (const JSONWert& z : *paar) {
                        const auto n = z.zahlWert();
                        if (!n) {
                            gut = false;
                            break;
                        }
                        zahlen.append(*n);
                    }
                    // The inner break leaves only the pair's loop; this one ends the outer loop as
                    // well.
                    if (!gut) break;
                    // A list of numbers with another length is skipped without harm to the rest:
                    // [[0,100],[5]] keeps (0,100). A non-number, as in [[0,100],["x",1]], discards
                    // all ranges.
                    if (zahlen.size() == 2) bereiche.append({zahlen[0], zahlen[1]});
                }
                if (gut) f.bereiche = bereiche;
            }
        }
        if (const auto fa = objekt->wert(QStringLiteral("faecher"))) {
            if (const auto liste = fa->listenWert()) {
                QStringList texte;
                bool gut = true;
                for (const JSONWert& e : *liste) {
                    const auto t = e.textWert();
                    if (!t) {
                        gut = false;
                        break;
                    }
                    texte.append(*t);
                }
                if (gut) {
                    // Restores the sorted, duplicate-free state that fachEintragen maintains,
                    // whatever the file held.
                    texte.sort();
                    texte.removeDuplicates();
                    f.faecher = texte;
                }
            }
        }
        return f;
    }

    // The counterpart of `lesen`: the three member names and the two-number form of a range must
    // stay the same in both.
    QByteArray bytes() const {
        JSONWert::Liste b;
        for (const auto& [von, bis] : bereiche) b.append(JSONWert(JSONWert::Liste{JSONWert(von), JSONWert(bis)}));
        JSONWert::Liste fa;
        for (const QString& t : faecher) fa.append(JSONWert(t));
        JSONWert::Objekt o;
        o.setzen(QStringLiteral("zeilen"), JSONWert(zeilen));
        o.setzen(QStringLiteral("bereiche"), JSONWert(b));
        o.setzen(QStringLiteral("faecher"), JSONWert(fa));
        return JSONWert(o).alsJSON();
    }

    // Adding a known entry changes nothing, so loading the same object again does not make the
    // list grow.
    void fachEintragen(const QString& fach) {
        if (faecher.contains(fach)) return;
        faecher.append(fach);
        faecher.sort();
    }
};

}  // namespace

// ---- files ----

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

// Owns a file descriptor and closes it on every way out of a scope. Copying is forbidden because
// two owners would close the same number twice, possibly after it was given to another file.
struct Deskriptor {
    int fd = -1;
    explicit Deskriptor(int f) : fd(f) {}
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor() {
        if (fd >= 0) ::close(fd);
    }
    explicit operator bool() const { return fd >= 0; }
};

// Nanoseconds are cut to whole milliseconds, so a time read back can be slightly earlier than the
// one on disk.
QDateTime zeitAus(const struct timespec& t) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000, QTimeZone::utc());
}

struct timespec zeitspanne(const std::optional<QDateTime>& t) {
    struct timespec z {};
    if (!t) {
        // UTIME_OMIT tells futimens to leave this one time as it is, which lets a caller set
        // either time alone.
        z.tv_nsec = UTIME_OMIT;
        return z;
    }
    const qint64 ms = t->toMSecsSinceEpoch();
    z.tv_sec = static_cast<time_t>(ms / 1000);
    z.tv_nsec = static_cast<long>(ms % 1000) * 1000000;
    // Division of a negative number rounds towards zero, but tv_nsec must not be negative. For
    // -1500 ms the first step gives -1 s and -500000000 ns, corrected here to -2 s and 500000000
    // ns.
    if (z.tv_nsec < 0) {
        z.tv_sec -= 1;
        z.tv_nsec += 1000000000;
    }
    return z;
}

bool eigen(const struct stat& st) { return st.st_uid == ::geteuid(); }

// Our own folder, opened without following a link in its last component.
int ordnerOeffnen(const QString& pfad) {
    const int fd = ::open(lokal(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // Checked on the open descriptor and not on the path, so the folder examined is the very one
    // the caller goes on to use.
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !eigen(st)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// write may take only part of the data or be interrupted by a signal, so it is repeated until
// nothing is left. Empty data succeeds without a call.
bool vollSchreiben(int fd, const QByteArray& daten) {
    const char* p = daten.constData();
    qsizetype rest = daten.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(rest));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

}  // namespace

bool AblageDatei::ordnerAnlegen(const QString& pfad) {
    const QFileInfo info(pfad);
    // Only the parents are made with default rights; the last component is created separately so
    // that it is owner-only from its first moment.
    if (!QDir().mkpath(info.path())) return false;
    // EEXIST is accepted here because ordnerOeffnen then decides whether what exists is a real
    // folder of ours.
    if (::mkdir(lokal(pfad).constData(), 0700) != 0 && errno != EEXIST) return false;
    const Deskriptor ordner(ordnerOeffnen(pfad));
    if (!ordner) return false;
    struct stat st {};
    if (::fstat(ordner.fd, &st) != 0) return false;
    // Narrows a folder that already existed with wider rights, for instance 0755. The mask
    // includes the setuid, setgid and sticky bits.
    if ((st.st_mode & 07777) != 0700 && ::fchmod(ordner.fd, 0700) != 0) return false;
    return true;
}

// Looks at the entry itself and not at a link's target, so a link to one of our own folders is
// still refused. Creates and changes nothing.
bool AblageDatei::eigenerOrdner(const QString& pfad) {
    struct stat st {};
    return ::lstat(lokal(pfad).constData(), &st) == 0 && S_ISDIR(st.st_mode) && eigen(st);
}

// Writes a temporary file beside the target and renames it into place, so a reader sees the old
// content or the new, not a mixture. The folder must already exist and be ours. On failure the old
// file is left as it was.
bool AblageDatei::schreiben(const QString& pfad, const QByteArray& daten, const std::optional<QDateTime>& geaendert,
                            const std::optional<QDateTime>& benutzt) {
    const QFileInfo info(pfad);
    const Deskriptor ordner(ordnerOeffnen(info.path()));
    if (!ordner) return false;
    const QByteArray name = lokal(info.fileName());
    // The name part is cut to 64 bytes, so the whole is at most 1 + 64 + 1 + 16 + 4 = 86 bytes
    // even for a long target name. The random part keeps simultaneous writers apart.
    const QByteArray vorlaeufig =
        '.' + name.left(64) + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
    // A new file of our own, owner-only from the start; renamed over whatever holds the name
    // (a link there is replaced, never followed).
    const Deskriptor datei(
        ::openat(ordner.fd, vorlaeufig.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!datei) return false;
    bool gut = vollSchreiben(datei.fd, daten);
    // Times are set after the data, since writing would change the modification time again, and
    // before the rename, so the file appears under its name with the right ones.
    if (gut && (geaendert || benutzt)) {
        // futimens expects the access time first, the reverse of this method's parameter order.
        const struct timespec zeiten[2] = {zeitspanne(benutzt), zeitspanne(geaendert)};
        gut = ::futimens(datei.fd, zeiten) == 0;
    }
    // Synced before the rename, so that after a crash the final name does not stand for content
    // that never reached the disk.
    gut = gut && ::fsync(datei.fd) == 0;
    gut = gut && ::renameat(ordner.fd, vorlaeufig.constData(), ordner.fd, name.constData()) == 0;
    if (!gut) ::unlinkat(ordner.fd, vorlaeufig.constData(), 0);
    return gut;
}

std::optional<AblageDatei::Inhalt> AblageDatei::lesen(const QString& pfad) {
    // O_NONBLOCK keeps the open from hanging on a named pipe; the check for a regular file then
    // turns it away.
    const Deskriptor datei(::open(lokal(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!datei) return std::nullopt;
    struct stat st {};
    if (::fstat(datei.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    Inhalt inhalt;
    inhalt.geaendert = zeitAus(st.st_mtim);
    // The size is only a hint for the reservation. The loop reads to the real end, so a file of
    // another length is still read in full.
    inhalt.daten.reserve(static_cast<qsizetype>(st.st_size));
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(datei.fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A read error discards what was read so far; callers do not get part of a file.
            return std::nullopt;
        }
        if (n == 0) break;
        inhalt.daten.append(puffer, static_cast<qsizetype>(n));
    }
    return inhalt;
}

// Doubles as an existence test, which BildAblage uses: a missing file, a folder or a link gives
// nothing.
std::optional<QDateTime> AblageDatei::geaendert(const QString& pfad) {
    struct stat st {};
    if (::lstat(lokal(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return zeitAus(st.st_mtim);
}

// An empty optional leaves that time unchanged. BildAblage relies on this to move the access time
// and keep the download time.
bool AblageDatei::zeitSetzen(const QString& pfad, const std::optional<QDateTime>& geaendert,
                             const std::optional<QDateTime>& benutzt) {
    // Read access is enough, because setting explicit times depends on owning the file and not on
    // how it was opened.
    const Deskriptor datei(::open(lokal(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!datei) return false;
    struct stat st {};
    if (::fstat(datei.fd, &st) != 0 || !S_ISREG(st.st_mode) || !eigen(st)) return false;
    const struct timespec zeiten[2] = {zeitspanne(benutzt), zeitspanne(geaendert)};
    return ::futimens(datei.fd, zeiten) == 0;
}

void AblageDatei::entfernen(const QString& pfad) {
    struct stat st {};
    if (::lstat(lokal(pfad).constData(), &st) != 0) return;
    // Only a real folder is emptied; a link in its place is removed itself, its target untouched.
    if (S_ISDIR(st.st_mode))
        QDir(pfad).removeRecursively();
    else
        ::unlink(lokal(pfad).constData());
}

// ---- windows ----

bool TerminAusschnitt::enthaelt(const JSONWert::Objekt& zeile) const {
    // Decides whether a row belongs to the slice. fensterAblegen uses it to choose the rows to
    // replace and fensterLesen the rows to return, so both sides share one definition.
    return std::visit(
        [&](const auto& a) -> bool {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Zeitraum>) {
                // A row without a readable start lies in no time range.
                const auto s = OfflineAblage::zeilenBeginn(zeile);
                if (!s) return false;
                if (*s < a.von) return false;
                // The start is inclusive and the end exclusive, so a row beginning exactly at
                // `bis` belongs to the next range and not to both. Without an end, every later row
                // matches.
                return !a.bis || *s < *a.bis;
            } else if constexpr (std::is_same_v<A, Objekt>) {
                return idPasst(zeile, QStringLiteral("listing_id"), kleinText(a.id));
            } else if constexpr (std::is_same_v<A, Kontakt>) {
                return idPasst(zeile, QStringLiteral("contact_id"), kleinText(a.id));
            } else {
                return idPasst(zeile, QStringLiteral("id"), kleinText(a.id));
            }
        },
        art);
}

// ---- store ----

OfflineAblage::OfflineAblage(QString ordner, Uhr& uhr) : m_wurzel(std::move(ordner)), m_uhr(uhr) {
    if (m_wurzel.isEmpty())
        m_wurzel = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Offline");
}

qint64 OfflineAblage::generation() const {
    std::lock_guard sperre(m_sperre);
    return m_generation;
}

std::optional<QUuid> OfflineAblage::geprueft() const {
    std::lock_guard sperre(m_sperre);
    return m_geprueft;
}

// Lower-cases the key and replaces each visible character outside a-z, 0-9 and the hyphen by one
// underscore. "a/b" and "A:B" both give "a_b.json", so keys need to differ in more than case and
// punctuation.
QString OfflineAblage::dateiName(const QString& schluessel) {
    const QString klein = schluessel.toLower();
    QString name;
    // Steps by grapheme, so an accented letter gives one underscore whether it is stored as one
    // code unit or as letter plus accent.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, klein);
    qsizetype anfang = 0;
    while (true) {
        const qsizetype ende = finder.toNextBoundary();
        if (ende < 0) break;
        const QStringView zeichen = QStringView(klein).mid(anfang, ende - anfang);
        anfang = ende;
        if (zeichen.isEmpty()) continue;
        const QChar c = zeichen.front();
        const bool bleibt = zeichen.size() == 1 && ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-');
        name += bleibt ? c : QChar(u'_');
    }
    // A name the file system cannot hold: a prefix of it and the hash of the key.
    if (name.size() + 5 > hoechsteNamensLaenge)
        name = name.left(150) + u'-' +
               QString::fromLatin1(QCryptographicHash::hash(klein.toUtf8(), QCryptographicHash::Sha256).toHex());
    // A shortened name has 150 + 1 + 64 + 5 = 220 characters, all ASCII and therefore as many
    // bytes.
    return name + QStringLiteral(".json");
}

std::optional<QString> OfflineAblage::kontoOrdner(const QUuid& konto) {
    std::lock_guard sperre(m_sperre);
    return kontoOrdnerGesperrt(konto);
}

// Expects the caller to hold m_sperre. The first use of an account removes everything else in the
// root, so one account's data does not stay on disk beside another's.
std::optional<QString> OfflineAblage::kontoOrdnerGesperrt(const QUuid& konto) {
    const QString name = kleinText(konto);
    const QString ordner = m_wurzel + u'/' + name;
    // Once an account is checked, the root is not listed again; only the folder is looked at, as
    // it may have been removed or replaced since.
    if (m_geprueft == konto) {
        if (AblageDatei::eigenerOrdner(ordner)) return ordner;
        m_geprueft.reset();
    }
    // A root that is a link or not ours is never emptied nor used.
    if (!AblageDatei::ordnerAnlegen(m_wurzel)) return std::nullopt;
    QDir wurzel(m_wurzel);
    for (const QFileInfo& info :
         wurzel.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Everything under another name goes, hidden files and stray links included.
        if (info.fileName() == name) continue;
        AblageDatei::entfernen(info.filePath());
    }
    if (!AblageDatei::ordnerAnlegen(ordner)) return std::nullopt;
    // Set only after all steps worked, so a failure is tried again from the start on the next
    // call.
    m_geprueft = konto;
    return ordner;
}

void OfflineAblage::ablegen(const QByteArray& daten, const QString& schluessel, const QUuid& konto, qint64 generation) {
    std::lock_guard sperre(m_sperre);
    // Compared under the lock that `leeren` takes, so no emptying can fall between this check and
    // the write.
    if (generation != m_generation) return;
    const auto ordner = kontoOrdnerGesperrt(konto);
    if (!ordner) return;
    // The modification time is the time of storing, which `lesen` and dateiZeit report as the age
    // of the entry.
    AblageDatei::schreiben(*ordner + u'/' + dateiName(schluessel), daten, m_uhr.jetzt());
}

std::optional<OfflineAblage::Eintrag> OfflineAblage::lesen(const QString& schluessel, const QUuid& konto) {
    std::lock_guard sperre(m_sperre);
    const auto ordner = kontoOrdnerGesperrt(konto);
    if (!ordner) return std::nullopt;
    auto inhalt = AblageDatei::lesen(*ordner + u'/' + dateiName(schluessel));
    if (!inhalt) return std::nullopt;
    return Eintrag{std::move(inhalt->daten), inhalt->geaendert.isValid() ? inhalt->geaendert : fernVergangenheit()};
}

std::optional<QDateTime> OfflineAblage::dateiZeit(const QString& schluessel, const QUuid& konto) {
    std::lock_guard sperre(m_sperre);
    const auto ordner = kontoOrdnerGesperrt(konto);
    if (!ordner) return std::nullopt;
    return AblageDatei::geaendert(*ordner + u'/' + dateiName(schluessel));
}

void OfflineAblage::leeren() {
    std::lock_guard sperre(m_sperre);
    // Raised before the files go and under the lock, so a write waiting for the lock finds its
    // generation outdated.
    ++m_generation;
    // The checked folder is about to disappear; the next access must set up the root and the
    // account folder again.
    m_geprueft.reset();
    AblageDatei::entfernen(m_wurzel);
}

// Takes out the elements whose "id" matches, from a list or from a list held directly by an
// object. Nothing is returned when no element matched, which tells the caller that the file need
// not be rewritten.
std::optional<JSONWert> OfflineAblage::ohneID(const JSONWert& wert, const QString& idKlein) {
    const auto passt = [&](const JSONWert& e) {
        const auto o = e.objektWert();
        return o && idPasst(*o, QStringLiteral("id"), idKlein);
    };
    const auto gefiltert = [&](const JSONWert::Liste& liste) -> std::optional<JSONWert::Liste> {
        bool getroffen = false;
        JSONWert::Liste rest;
        for (const JSONWert& e : liste) {
            if (passt(e))
                getroffen = true;
            else
                rest.append(e);
        }
        if (!getroffen) return std::nullopt;
        return rest;
    };
    if (const auto liste = wert.listenWert()) {
        if (auto rest = gefiltert(*liste)) return JSONWert(*rest);
        return std::nullopt;
    }
    if (const auto objekt = wert.objektWert()) {
        // Stops at the first member list with a match. For id "a",
        // {"zeilen":[{"id":"a"},{"id":"b"}]} becomes {"zeilen":[{"id":"b"}]}; the other members
        // are carried over unchanged.
        for (const auto& [schluessel, mitglied] : *objekt) {
            const auto liste = mitglied.listenWert();
            if (!liste) continue;
            if (auto rest = gefiltert(*liste)) {
                JSONWert::Objekt neu = *objekt;
                neu.setzen(schluessel, JSONWert(*rest));
                return JSONWert(neu);
            }
        }
    }
    return std::nullopt;
}

// Removes one record from all files of the account, both from those named after it and from the
// lists inside others. The ranges of a window file stay, so its slice still counts as loaded, only
// without the row.
void OfflineAblage::entfernen(const QUuid& id, const QUuid& konto) {
    std::lock_guard sperre(m_sperre);
    const auto ordner = kontoOrdnerGesperrt(konto);
    if (!ordner) return;
    const QString t = kleinText(id);
    const QDir dir(*ordner);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // dateiName lower-cases keys and keeps digits, letters and hyphens, so an id within a key
        // appears unchanged in the file name.
        if (info.fileName().contains(t)) {
            QFile::remove(info.filePath());  // a link is removed itself
            continue;
        }
        const auto inhalt = AblageDatei::lesen(info.filePath());
        if (!inhalt) continue;
        JSONWert wert;
        try {
            wert = JSONWert::lesen(inhalt->daten);
        } catch (...) {
            continue;
        }
        const auto neu = ohneID(wert, t);
        if (!neu) continue;
        // The old time is kept, because taking out a row does not make the remaining content any
        // newer.
        AblageDatei::schreiben(info.filePath(), neu->alsJSON(),
                               inhalt->geaendert.isValid() ? std::optional(inhalt->geaendert) : std::nullopt);
    }
}

// Adds a closed range and merges it with those it meets. Adding (10,20) to (0,10) and (20,30)
// gives the single range (0,30), because shared end points count as meeting. Given ranges that do
// not touch, the result has none that touch.
void OfflineAblage::bereichEintragen(QList<std::pair<double, double>>& bereiche, double a, double b) {
    const auto trifft = [](const std::pair<double, double>& r, double x, double y) {
        return y >= r.first && x <= r.second;
    };
    qsizetype erster = -1;
    for (qsizetype i = 0; i < bereiche.size(); ++i) {
        if (trifft(bereiche[i], a, b)) {
            erster = i;
            break;
        }
    }
    if (erster < 0) {
        bereiche.append({a, b});
        return;
    }
    a = std::min(a, bereiche[erster].first);
    b = std::max(b, bereiche[erster].second);
    QList<std::pair<double, double>> neu;
    for (qsizetype i = 0; i < erster; ++i) neu.append(bereiche[i]);
    for (qsizetype i = erster + 1; i < bereiche.size(); ++i) {
        // Tested against the range as grown so far, so one that only meets the new range through
        // an earlier merge is taken in too.
        if (trifft(bereiche[i], a, b)) {
            a = std::min(a, bereiche[i].first);
            b = std::max(b, bereiche[i].second);
        } else {
            neu.append(bereiche[i]);
        }
    }
    neu.append({a, b});
    bereiche = neu;
}

std::optional<QDateTime> OfflineAblage::zeilenBeginn(const JSONWert::Objekt& zeile) {
    const auto w = zeile.wert(QStringLiteral("start_at"));
    if (!w) return std::nullopt;
    const auto t = w->textWert();
    if (!t) return std::nullopt;
    return RivurDatum::lesen(*t);
}

// Replaces one slice of the window file with a fresh answer and leaves the other slices alone. An
// answer that is not a list of objects is ignored as a whole, and the stored file stays untouched.
void OfflineAblage::fensterAblegen(const QByteArray& antwort, const TerminAusschnitt& ausschnitt,
                                   const QString& schluessel, const QUuid& konto, qint64 generation) {
    std::lock_guard sperre(m_sperre);
    JSONWert wert;
    try {
        wert = JSONWert::lesen(antwort);
    } catch (...) {
        return;
    }
    const auto liste = wert.listenWert();
    if (!liste) return;
    QList<JSONWert::Objekt> frisch;
    for (const JSONWert& e : *liste) {
        const auto o = e.objektWert();
        if (!o) return;
        frisch.append(*o);
    }

    // Stays empty when there is no earlier file or it cannot be read, so the answer then forms the
    // whole content.
    Fensterdatei datei;
    const auto ordner = kontoOrdnerGesperrt(konto);
    if (ordner) {
        if (const auto inhalt = AblageDatei::lesen(*ordner + u'/' + dateiName(schluessel))) {
            if (auto gelesen = Fensterdatei::lesen(inhalt->daten)) datei = std::move(*gelesen);
        }
    }

    // Needed for rows that moved: if one stored for 3 May now arrives in the answer for 10 May,
    // its old copy lies outside the slice and can be found only by id.
    QSet<QString> ids;
    for (const auto& z : frisch) {
        if (const auto w = z.wert(QStringLiteral("id"))) {
            if (const auto t = w->textWert()) ids.insert(t->toLower());
        }
    }
    JSONWert::Liste bleiben;
    for (const JSONWert& e : datei.zeilen) {
        const JSONWert::Objekt o = e.alsObjekt();
        // Old rows within the slice go even if the answer lacks them, since that is how rows
        // deleted on the server disappear here.
        if (ausschnitt.enthaelt(o)) continue;
        if (const auto w = o.wert(QStringLiteral("id"))) {
            if (const auto t = w->textWert(); t && ids.contains(t->toLower())) continue;
        }
        bleiben.append(e);
    }
    for (const auto& z : frisch) bleiben.append(JSONWert(z));
    datei.zeilen = bleiben;

    // Records the slice as loaded, even when the answer was empty. A slice for a single id adds no
    // mark, so without a row it remains unknown.
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, TerminAusschnitt::Zeitraum>) {
                bereichEintragen(datei.bereiche, sekunden(a.von), a.bis ? sekunden(*a.bis) : fernZukunft);
            } else if constexpr (std::is_same_v<A, TerminAusschnitt::Objekt>) {
                datei.fachEintragen(QStringLiteral("objekt:") + grossText(a.id));
            } else if constexpr (std::is_same_v<A, TerminAusschnitt::Kontakt>) {
                datei.fachEintragen(QStringLiteral("kontakt:") + grossText(a.id));
            }
        },
        ausschnitt.art);

    if (generation != m_generation) return;
    const auto ziel = kontoOrdnerGesperrt(konto);
    if (!ziel) return;
    AblageDatei::schreiben(*ziel + u'/' + dateiName(schluessel), datei.bytes(), m_uhr.jetzt());
}

// Answers from the window file with the rows of one slice. Matching rows are returned whether or
// not the slice is marked as loaded; without any, the marks decide between an empty list and
// nothing.
std::optional<OfflineAblage::Eintrag> OfflineAblage::fensterLesen(const TerminAusschnitt& ausschnitt,
                                                                  const QString& schluessel, const QUuid& konto) {
    std::lock_guard sperre(m_sperre);
    const auto ordner = kontoOrdnerGesperrt(konto);
    if (!ordner) return std::nullopt;
    const auto inhalt = AblageDatei::lesen(*ordner + u'/' + dateiName(schluessel));
    if (!inhalt) return std::nullopt;
    const QDateTime zeit = inhalt->geaendert.isValid() ? inhalt->geaendert : fernVergangenheit();
    const auto datei = Fensterdatei::lesen(inhalt->daten);
    if (!datei) return std::nullopt;

    JSONWert::Liste gewaehlt;
    for (const JSONWert& e : datei->zeilen) {
        if (ausschnitt.enthaelt(e.alsObjekt())) gewaehlt.append(e);
    }
    if (gewaehlt.empty()) {
        const bool abgedeckt = std::visit(
            [&](const auto& a) -> bool {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, TerminAusschnitt::Zeitraum>) {
                    const double von = sekunden(a.von);
                    const double bis = a.bis ? sekunden(*a.bis) : fernZukunft;
                    // The wanted range must lie within one stored range. With (100,200) stored,
                    // 120 to 180 is covered and 150 to 250 is not. Testing single ranges suffices
                    // because neighbours were merged when stored.
                    return std::any_of(datei->bereiche.begin(), datei->bereiche.end(),
                                       [&](const auto& r) { return r.first <= von && bis <= r.second; });
                } else if constexpr (std::is_same_v<A, TerminAusschnitt::Objekt>) {
                    return datei->faecher.contains(QStringLiteral("objekt:") + grossText(a.id));
                } else if constexpr (std::is_same_v<A, TerminAusschnitt::Kontakt>) {
                    return datei->faecher.contains(QStringLiteral("kontakt:") + grossText(a.id));
                } else {
                    // A single appointment that is not in the file is unknown, not known to be
                    // absent.
                    return false;
                }
            },
            ausschnitt.art);
        if (!abgedeckt) return std::nullopt;
    }
    return Eintrag{JSONWert(gewaehlt).alsJSON(), zeit};
}
