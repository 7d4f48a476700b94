#pragma once

#include "kern/Abbruch.h"

#include <QByteArray>
#include <QCache>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class BildAblage;
class FotoAbruf;

// Turns an image address into a bitmap no larger than the pixel box a view asks for. Decoded
// bitmaps stay in a memory cache bounded by their bytes (120 MiB), downloaded bytes in the disk
// store, so photos show while offline. Decoding runs on the thread pool; `ausSpeicher` only
// looks into memory and is what views call while painting.
class BildLader {
public:
    static constexpr qint64 speicherGrenze = 125829120;   // 120 MiB of decoded bytes
    static constexpr qint64 ablageFrischSekunden = 3600;  // online, a stored copy counts this long

    struct Teile {
        BildAblage* ablage = nullptr;   // none: the shared disk store
        std::function<bool()> offline;  // none: the shared network watcher
        FotoAbruf* abruf = nullptr;     // none: a plain GET of our own with 30 s
    };

    BildLader();
    explicit BildLader(Teile teile);
    ~BildLader();
    BildLader(const BildLader&) = delete;
    BildLader& operator=(const BildLader&) = delete;

    static BildLader& geteilt();

    // "<address>#<W>x<H>", each side rounded up to steps of 64 pixels, at least 64.
    static QString schluessel(const QUrl& adresse, double breite, double hoehe);
    static int stufe(double pixel);
    // The longest side to decode at so that the image covers the W×H box, never above its own.
    static int zielSeite(QSize bild, bool gedreht, double breite, double hoehe);
    // Decodes the bytes at that size (orientation applied); a null image when they do not decode.
    static QImage dekodieren(const QByteArray& bytes, double breite, double hoehe);

    QCoro::Task<QImage> laden(QUrl adresse, double breite, double hoehe, Abbruch abbruch);
    std::optional<QImage> ausSpeicher(const QUrl& adresse, double breite, double hoehe) const;
    QCoro::Task<QByteArray> daten(QUrl adresse, Abbruch abbruch);
    // Makes sure the bytes of an address are in the disk store; never fails.
    QCoro::Task<void> vorladen(QUrl adresse, Abbruch abbruch);
    void leeren();

    BildAblage& ablage() { return *m_ablage; }

private:
    BildAblage* m_ablage;
    std::function<bool()> m_offline;
    std::unique_ptr<FotoAbruf> m_eigenerAbruf;
    FotoAbruf* m_abruf;
    mutable std::mutex m_sperre;
    mutable QCache<QString, QImage> m_speicher;
};
