#pragma once

#include "daten/BildLadeDaten.h"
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

// The live image loader. Decoded bitmaps stay in a memory cache bounded by their bytes
// (120 MiB), downloaded bytes in the disk store, so photos show while offline. Decoding runs on
// the thread pool.
class BildLader final : public BildLadeDaten {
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
    ~BildLader() override;
    BildLader(const BildLader&) = delete;
    BildLader& operator=(const BildLader&) = delete;

    QCoro::Task<QImage> laden(QUrl adresse, double breite, double hoehe, Abbruch abbruch) override;
    std::optional<QImage> ausSpeicher(const QUrl& adresse, double breite, double hoehe) const override;
    QCoro::Task<QByteArray> daten(QUrl adresse, Abbruch abbruch) override;
    // Makes sure the bytes of an address are in the disk store; never fails.
    QCoro::Task<void> vorladen(QUrl adresse, Abbruch abbruch) override;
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
