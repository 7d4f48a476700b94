#pragma once

#include "kern/Uhr.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <mutex>
#include <optional>

// The image disk cache: downloaded image bytes in one flat folder, one file per address named
// by a hash of the address's host and path (query and fragment do not count, so every signed
// address of one object shares a file). The file's modification time is the time of the
// download, its access time, set on every hit, the time of last use; every 60th write evicts
// the least recently used files until the total is within the limit. Nothing reports a
// failure; every operation may be called from any thread. Folder 0700, files 0600.
class BildAblage {
public:
    static constexpr qint64 groessteDatei = 4194304;  // 4 MiB: larger images are not stored
    static constexpr int aufraeumenNach = 60;         // writes between clean-ups

    // `ordner` empty: "Fotos" in the user's cache folder. Touches no file.
    explicit BildAblage(QString ordner = {}, qint64 grenzeMB = 300, Uhr& uhr = Uhr::system());

    // The cache of the shared image loader (300 MiB in the default folder).
    static BildAblage& geteilt();

    const QString& ordner() const { return m_ordner; }
    qint64 grenze() const { return m_grenze; }

    bool vorhanden(const QUrl& adresse) const;
    // The stored bytes; with a maximum age only when the download is younger than it.
    std::optional<QByteArray> lesen(const QUrl& adresse, std::optional<qint64> hoechstAlterSekunden = std::nullopt);
    void schreiben(const QByteArray& daten, const QUrl& adresse);
    void leeren();

    // The file name of an address: SHA-256 of host (encoded) + path (decoded), in lower-case hex.
    static QString bildDateiName(const QUrl& adresse);

    // Evicts the least recently used files until the total is within the limit.
    void aufraeumen();

private:
    QString pfad(const QUrl& adresse) const { return m_ordner + u'/' + bildDateiName(adresse); }

    QString m_ordner;
    qint64 m_grenze;
    Uhr& m_uhr;
    std::mutex m_sperre;
    int m_seitAufraeumen = 0;
};
