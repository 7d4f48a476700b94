/*
 * Decides whether a module file is the one recorded at build time and only then loads it.
 * `festhalten` fills a table of sizes and digests by file name, `pruefen` reads a file against its
 * entry, and `einstieg` asks `passt` before it touches the loader. `vorpruefen` may run the same
 * check earlier on another thread; `passt` takes that result only while the file's identity is
 * unchanged. The table and the early result each have their own lock.
 */
#include "kern/Modul.h"

#include "kern/Dateiname.h"
#include "kern/Pruefsumme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <mutex>
#include <vector>

namespace {

struct Marken {
    QMutex sperre;
    QHash<QString, Modul::Marke> nachName;
};
// A function-local static is built on first use, so `festhalten` can be called before main
// whatever order the static objects of other files are initialised in.
Marken& marken() {
    static Marken m;
    return m;
}

// The ELF header of a shared object this program could load.
bool elfKopf(const unsigned char* k, qint64 groesse) {
    if (groesse < qint64(sizeof(ElfW(Ehdr))) || std::memcmp(k, ELFMAG, SELFMAG) != 0) return false;
    ElfW(Ehdr) kopf;
    // Copied out because the read buffer is plain bytes; the copy has the alignment the header
    // fields need.
    std::memcpy(&kopf, k, sizeof kopf);
#if __SIZEOF_POINTER__ == 8
    constexpr unsigned char klasse = ELFCLASS64;
#else
    constexpr unsigned char klasse = ELFCLASS32;
#endif
#if defined(__x86_64__)
    constexpr ElfW(Half) maschine = EM_X86_64;
#elif defined(__aarch64__)
    constexpr ElfW(Half) maschine = EM_AARCH64;
#elif defined(__i386__)
    constexpr ElfW(Half) maschine = EM_386;
#else
    const ElfW(Half) maschine = kopf.e_machine;
#endif
    return kopf.e_ident[EI_CLASS] == klasse && kopf.e_ident[EI_VERSION] == EV_CURRENT && kopf.e_type == ET_DYN &&
           kopf.e_machine == maschine && kopf.e_phoff > 0 && qint64(kopf.e_phoff) < groesse;
}

// Which file a check read: a file changed or replaced since is checked again.
struct Kennung {
    dev_t geraet = 0;
    ino_t knoten = 0;
    // No real file has a negative size, so a default identity matches no file.
    off_t groesse = -1;
    timespec zeit{};
    bool operator==(const Kennung& k) const {
        return geraet == k.geraet && knoten == k.knoten && groesse == k.groesse && zeit.tv_sec == k.zeit.tv_sec &&
               zeit.tv_nsec == k.zeit.tv_nsec;
    }
};
Kennung kennungVon(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

struct Befund {
    bool passt = false;
    Kennung kennung;
};

Befund pruefen(const QString& datei) {
    Befund b;
    const auto soll = Modul::marke(QFileInfo(datei).fileName());
    if (!soll) return b;
    // O_NONBLOCK keeps the open from waiting on a pipe of this name, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. The fstat below then turns away whatever is no regular
    // file.
    const int fd = ::open(Dateiname::bytes(datei).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return b;
    struct stat st {};
    bool gut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && qint64(st.st_size) == soll->groesse;
    // Taken from the open descriptor before reading, so it describes the very file whose bytes are
    // summed.
    b.kennung = kennungVon(st);
    Pruefsumme summe;
    qint64 gelesen = 0;
    std::vector<unsigned char> puffer(1 << 20);
    while (gut) {
        const ssize_t n = ::read(fd, puffer.data(), puffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file, a negative count a read error; only the first can still
            // pass.
            gut = n == 0;
            break;
        }
        // The header is judged on the first block alone. A mismatch ends the loop after this
        // block, so the rest of a foreign file is not read.
        if (gelesen == 0 && !elfKopf(puffer.data(), n)) gut = false;
        summe.hinzu(puffer.data(), std::size_t(n));
        gelesen += n;
    }
    ::close(fd);
    // The byte count is compared again because the file may have shrunk or grown since the fstat.
    b.passt = gut && gelesen == soll->groesse && summe.wert() == soll->pruefsumme;
    return b;
}

// The check started ahead (`vorpruefen`).
struct Voraus {
    std::mutex sperre;
    QString datei;
    std::shared_future<Befund> befund;
};
Voraus& voraus() {
    static Voraus v;
    return v;
}

// Whether `a` lies in the folder `b` (both canonical).
bool darin(const QString& a, const QString& b) { return !b.isEmpty() && (a == b || a.startsWith(b + u'/')); }

}  // namespace

void Modul::festhalten(const char* dateiName, qint64 groesse, std::uint64_t pruefsumme) {
    Marken& m = marken();
    const QMutexLocker halten(&m.sperre);
    m.nachName.insert(QString::fromUtf8(dateiName), Marke{groesse, pruefsumme});
}

std::optional<Modul::Marke> Modul::marke(const QString& dateiName) {
    Marken& m = marken();
    const QMutexLocker halten(&m.sperre);
    const auto it = m.nachName.constFind(dateiName);
    if (it == m.nachName.constEnd()) return std::nullopt;
    return *it;
}

bool Modul::passt(const QString& datei) {
    std::shared_future<Befund> vorher;
    {
        Voraus& v = voraus();
        const std::lock_guard halten(v.sperre);
        // Only the future is copied under the lock; waiting for its result happens after the lock
        // is released.
        if (v.datei == datei) vorher = v.befund;
    }
    if (vorher.valid()) {
        // Waits if the early check is still running, which costs no more than the rest of that
        // check.
        const Befund& b = vorher.get();
        struct stat st {};
        // stat follows links just as the open in `pruefen` does, so both identities describe the
        // target. On a difference the file is read anew below.
        if (::stat(Dateiname::bytes(datei).constData(), &st) == 0 && kennungVon(st) == b.kennung) return b.passt;
    }
    return pruefen(datei).passt;
}

void Modul::vorpruefen(const QStringList& dateien) {
    for (const QString& datei : dateien) {
        if (!QFileInfo(datei).isFile()) continue;
        Voraus& v = voraus();
        const std::lock_guard halten(v.sperre);
        v.datei = datei;
        // The future has to be stored: the last reference to a std::async result waits for its
        // thread, so dropping it here would make this call as slow as the check itself.
        v.befund = std::async(std::launch::async, [datei] { return pruefen(datei); }).share();
        return;
    }
}

QStringList Modul::orte(const QString& dateiName, const QString& bau, const QString& bauOrdner) {
    QStringList orte;
    bool imBau = false;
    // applicationDirPath needs the application object; without one the list stays empty.
    if (QCoreApplication::instance()) {
        const QDir programm(QCoreApplication::applicationDirPath());
        orte << programm.filePath(dateiName) << programm.filePath(QStringLiteral("../lib/rivur/") + dateiName);
        imBau = darin(QFileInfo(programm.path()).canonicalFilePath(), QFileInfo(bauOrdner).canonicalFilePath());
    }
    if (imBau) orte << bau;
    return orte;
}

QFunctionPointer Modul::einstieg(const QStringList& dateien, const char* einstieg, const char* art,
                                 QLibrary::LoadHints hinweise) {
    for (const QString& datei : dateien) {
        if (!QFileInfo(datei).isFile()) continue;
        // A damaged or foreign file is never handed to the loader: a cut one faults in it.
        if (!passt(datei)) {
            qWarning("%s %s: nicht die Datei dieses Baus", art, qPrintable(datei));
            // The first existing file decides. One that fails is not passed over in favour of a
            // later place.
            return nullptr;
        }
        // QLibrary's destructor does not unload, so the returned function stays valid after this
        // local object is gone. The absolute path keeps the loader from searching its own folders.
        QLibrary bibliothek(QFileInfo(datei).absoluteFilePath());
        bibliothek.setLoadHints(hinweise);
        if (!bibliothek.load()) {
            qWarning("%s %s: %s", art, qPrintable(datei), qPrintable(bibliothek.errorString()));
            return nullptr;
        }
        const QFunctionPointer f = bibliothek.resolve(einstieg);
        if (!f) qWarning("%s %s: kein Einstieg %s", art, qPrintable(datei), einstieg);
        return f;
    }
    qWarning("%s nicht gefunden in: %s", art, qPrintable(dateien.join(u", ")));
    return nullptr;
}
