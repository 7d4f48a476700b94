/*
 * Caches image bytes as files and keeps their total disk use near a limit. `schreiben` stores
 * under m_sperre and, after enough stored files, asks for a clean-up on a separate thread, which
 * has its own lock and flags. Reads take neither lock, since each file is replaced whole by
 * AblageDatei. `leeren` raises the generation under the same lock as the writes, which keeps a
 * download from an earlier generation out of the emptied cache.
 */
#include "backend/offline/BildAblage.h"

#include "backend/offline/OfflineAblage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

BildAblage::BildAblage(QString ordner, qint64 grenzeMB, Uhr& uhr)
    : m_ordner(std::move(ordner)), m_grenze(grenzeMB * 1048576), m_uhr(uhr) {
    if (m_ordner.isEmpty())
        m_ordner = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Fotos");
}

BildAblage::~BildAblage() { aufraeumenAbwarten(); }

BildAblage& BildAblage::geteilt() {
    static BildAblage ablage;
    return ablage;
}

qint64 BildAblage::generation() const {
    std::lock_guard sperre(m_sperre);
    return m_generation;
}

QString BildAblage::bildDateiName(const QUrl& adresse) {
    // Decoding the path makes "/a%20b" and "/a b" the same image; leaving out the query does the
    // same for differing signatures.
    const QString text = adresse.host(QUrl::FullyEncoded) + adresse.path(QUrl::FullyDecoded);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool BildAblage::vorhanden(const QUrl& adresse) const { return AblageDatei::geaendert(pfad(adresse)).has_value(); }

std::optional<QByteArray> BildAblage::lesen(const QUrl& adresse, std::optional<qint64> hoechstAlterSekunden) {
    const QString datei = pfad(adresse);
    auto inhalt = AblageDatei::lesen(datei);
    if (!inhalt) return std::nullopt;
    if (hoechstAlterSekunden) {
        if (!inhalt->geaendert.isValid()) return std::nullopt;
        const qint64 alterMs = inhalt->geaendert.msecsTo(m_uhr.jetzt());
        // With a maximum of 60 seconds, an age of 59999 ms is a hit and 60000 ms a miss. A
        // negative age means the file is dated in the future.
        if (alterMs < 0 || alterMs >= *hoechstAlterSekunden * 1000) return std::nullopt;
    }
    // Only the access time moves. Changing the modification time would make the download look
    // newer at every hit.
    AblageDatei::zeitSetzen(datei, std::nullopt, m_uhr.jetzt());
    return std::move(inhalt->daten);
}

void BildAblage::schreiben(const QByteArray& daten, const QUrl& adresse, std::optional<qint64> generation) {
    if (daten.size() > groessteDatei) return;
    {
        // Held from the generation check to the end of the write, so `leeren` cannot slip in
        // between.
        std::lock_guard sperre(m_sperre);
        // A download that began before the cache was emptied (a sign-out) stores nothing.
        if (generation && *generation != m_generation) return;
        if (!AblageDatei::ordnerAnlegen(m_ordner)) return;
        const QDateTime jetzt = m_uhr.jetzt();
        if (!AblageDatei::schreiben(pfad(adresse), daten, jetzt, jetzt)) return;
        // Counts successful stores only; the 60th resets the counter and goes on to the clean-up.
        if (++m_seitAufraeumen < aufraeumenNach) return;
        m_seitAufraeumen = 0;
    }
    aufraeumenAnstossen();
}

void BildAblage::aufraeumenAnstossen() {
    std::lock_guard sperre(m_aufraeumSperre);
    if (m_laeuft) {
        m_nochmal = true;
        return;
    }
    // Joining under the lock cannot block on it: with m_laeuft false, the old thread has already
    // released this lock for the last time.
    if (m_aufraeumer.joinable()) m_aufraeumer.join();  // a finished run
    m_laeuft = true;
    m_aufraeumer = std::thread([this] {
        for (;;) {
            aufraeumen();
            std::lock_guard s(m_aufraeumSperre);
            // The request flag and m_laeuft are handled under one lock, so a request arriving now
            // is either seen here or starts a new thread.
            if (!std::exchange(m_nochmal, false)) {
                m_laeuft = false;
                return;
            }
        }
    });
}

void BildAblage::aufraeumenAbwarten() {
    std::thread lauf;
    {
        std::lock_guard sperre(m_aufraeumSperre);
        // Moved out so that the join happens without the lock, which the running thread needs in
        // order to finish.
        lauf = std::move(m_aufraeumer);
    }
    if (lauf.joinable()) lauf.join();
}

void BildAblage::aufraeumen() {
    struct Eintrag {
        std::string name;
        qint64 belegt;
        struct timespec benutzt;
    };
    // Later calls work relative to this descriptor, so they stay in the opened folder even if its
    // path changes meanwhile.
    const int fd = ::open(QFile::encodeName(m_ordner).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<Eintrag> eintraege;
    qint64 summe = 0;
    while (const dirent* e = ::readdir(dir)) {
        struct stat st {};
        // Subfolders, links and entries that vanished since readdir are neither counted nor
        // evicted.
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // What the file takes on disk, not its length: many small files take whole blocks.
        const qint64 belegt = static_cast<qint64>(st.st_blocks) * 512;
        summe += belegt;
        eintraege.push_back({e->d_name, belegt, st.st_atim});
    }
    if (summe > m_grenze) {
        std::stable_sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
            return a.benutzt.tv_sec != b.benutzt.tv_sec ? a.benutzt.tv_sec < b.benutzt.tv_sec
                                                        : a.benutzt.tv_nsec < b.benutzt.tv_nsec;
        });
        for (const auto& e : eintraege) {
            if (summe <= m_grenze) break;
            // A file that cannot be removed still counts, and the loop goes on to the next oldest.
            if (::unlinkat(fd, e.name.c_str(), 0) == 0) summe -= e.belegt;
        }
    }
    ::closedir(dir);  // closes fd
}

void BildAblage::leeren() {
    std::lock_guard sperre(m_sperre);
    // The folder itself goes too; the next `schreiben` creates it again.
    ++m_generation;
    m_seitAufraeumen = 0;
    AblageDatei::entfernen(m_ordner);
}
