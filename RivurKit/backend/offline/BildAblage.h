#pragma once

#include "kern/Uhr.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <mutex>
#include <optional>
#include <thread>

// The image disk cache: downloaded image bytes in one flat folder, one file per address named
// by a hash of the address's host and path (query and fragment do not count, so every signed
// address of one object shares a file). The file's modification time is the time of the
// download, its access time, set on every hit, the time of last use; every 60th write starts a
// clean-up on a thread of its own that evicts the least recently used files until the blocks
// they take on disk are within the limit. Only regular files are read; a link is never
// followed. Nothing reports a failure; every operation may be called from any thread.
// Folder 0700, files 0600.
class BildAblage {
public:
    static constexpr qint64 groessteDatei = 4194304;  // 4 MiB: larger images are not stored
    static constexpr int aufraeumenNach = 60;         // writes between clean-ups

    // `ordner` empty: "Fotos" in the user's cache folder. Touches no file.
    explicit BildAblage(QString ordner = {}, qint64 grenzeMB = 300, Uhr& uhr = Uhr::system());
    // Waits for a clean-up still running.
    ~BildAblage();
    BildAblage(const BildAblage&) = delete;
    BildAblage& operator=(const BildAblage&) = delete;

    // The cache of the shared image loader (300 MiB in the default folder).
    static BildAblage& geteilt();

    const QString& ordner() const { return m_ordner; }
    qint64 grenze() const { return m_grenze; }
    // Raised by every `leeren`: a download begun before it is not stored.
    qint64 generation() const;

    bool vorhanden(const QUrl& adresse) const;
    // The stored bytes; with a maximum age only when the download is younger than it (a file
    // dated in the future is not).
    std::optional<QByteArray> lesen(const QUrl& adresse, std::optional<qint64> hoechstAlterSekunden = std::nullopt);
    // Stores the bytes unless the cache was emptied since `generation` was read (none: now).
    void schreiben(const QByteArray& daten, const QUrl& adresse, std::optional<qint64> generation = std::nullopt);
    void leeren();

    // The file name of an address: SHA-256 of host (encoded) + path (decoded), in lower-case hex.
    static QString bildDateiName(const QUrl& adresse);

    // Evicts the least recently used files until their blocks on disk are within the limit;
    // runs in the caller's thread.
    void aufraeumen();
    // Waits until a clean-up started by `schreiben` has ended.
    void aufraeumenAbwarten();

private:
    QString pfad(const QUrl& adresse) const { return m_ordner + u'/' + bildDateiName(adresse); }
    void aufraeumenAnstossen();

    QString m_ordner;
    qint64 m_grenze;
    Uhr& m_uhr;
    mutable std::mutex m_sperre;  // writes, leeren, the generation and the counter
    qint64 m_generation = 0;
    int m_seitAufraeumen = 0;
    std::mutex m_aufraeumSperre;  // the clean-up thread and its flags
    std::thread m_aufraeumer;
    bool m_laeuft = false;
    bool m_nochmal = false;  // asked again while a run was going: one more run, not a queue
};
