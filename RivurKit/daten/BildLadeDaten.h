#pragma once

#include "kern/Abbruch.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>

// Turns an image address into a bitmap no larger than the pixel box a view asks for, keeping
// decoded bitmaps in memory. `ausSpeicher` only looks into memory and is what views call while
// painting; `laden` fails with the RivurFehler of the fetch or with `unbekannt` for bytes that
// are no image. Live: BildLader (memory and disk caches, the network); demo: the demo images.
class BildLadeDaten {
public:
    virtual ~BildLadeDaten() = default;

    // "<address>#<W>x<H>", each side rounded up to steps of 64 pixels, at least 64.
    static QString schluessel(const QUrl& adresse, double breite, double hoehe);
    static int stufe(double pixel);
    // The longest side to decode at so that the image covers the W×H box, never above its own.
    static int zielSeite(QSize bild, bool gedreht, double breite, double hoehe);
    // Decodes the bytes at that size (orientation applied); a null image when they do not decode.
    static QImage dekodieren(const QByteArray& bytes, double breite, double hoehe);
    // "jpeg" or "png" when the bytes begin as those formats do, otherwise empty.
    static QByteArray formatNachInhalt(const QByteArray& bytes);

    virtual QCoro::Task<QImage> laden(QUrl adresse, double breite, double hoehe, Abbruch abbruch) = 0;
    virtual std::optional<QImage> ausSpeicher(const QUrl& adresse, double breite, double hoehe) const = 0;
    // The bytes of an address.
    virtual QCoro::Task<QByteArray> daten(QUrl adresse, Abbruch abbruch) = 0;
    // Makes sure the bytes of an address are at hand for later; never fails.
    virtual QCoro::Task<void> vorladen(QUrl adresse, Abbruch abbruch) = 0;
};
