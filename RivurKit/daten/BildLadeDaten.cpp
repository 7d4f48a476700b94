#include "daten/BildLadeDaten.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

int BildLadeDaten::stufe(double pixel) {
    if (!std::isfinite(pixel) || pixel <= 0) return 64;
    return std::max(64, 64 * static_cast<int>(std::ceil(pixel / 64.0)));
}

QString BildLadeDaten::schluessel(const QUrl& adresse, double breite, double hoehe) {
    return adresse.toString(QUrl::FullyEncoded) + u'#' + QString::number(stufe(breite)) + u'x' +
           QString::number(stufe(hoehe));
}

int BildLadeDaten::zielSeite(QSize bild, bool gedreht, double breite, double hoehe) {
    const int W = stufe(breite), H = stufe(hoehe);
    int ziel = std::max(W, H);
    int w = bild.width(), h = bild.height();
    if (w > 0 && h > 0) {
        if (gedreht) std::swap(w, h);
        const int m = std::max(w, h);
        const double faktor = std::max(double(W) / w, double(H) / h);
        ziel = std::min(m, static_cast<int>(std::ceil(m * faktor - 1e-9)));
    }
    return ziel;
}

QByteArray BildLadeDaten::formatNachInhalt(const QByteArray& bytes) {
    // Without a format the reader asks every image plugin whether it can read the bytes, which
    // loads all of them with their libraries; the two formats photos come in are known by their
    // first bytes. Anything else is left to the reader.
    if (bytes.startsWith("\xFF\xD8\xFF")) return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return QByteArrayLiteral("png");
    return {};
}

QImage BildLadeDaten::dekodieren(const QByteArray& bytes, double breite, double hoehe) {
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatNachInhalt(bytes);
    QImageReader leser(&puffer, format);
    // With a format the reader would still ask every plugin whether it reads it, unless told not
    // to guess.
    if (!format.isEmpty()) leser.setAutoDetectImageFormat(false);
    leser.setAutoTransform(true);
    const QSize roh = leser.size();
    const bool gedreht = leser.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const int ziel = zielSeite(roh, gedreht, breite, hoehe);
    if (roh.width() > 0 && roh.height() > 0) {
        const int lang = std::max(roh.width(), roh.height());
        if (ziel < lang) {
            const double f = double(ziel) / lang;
            leser.setScaledSize(
                QSize(std::max(1, int(std::lround(roh.width() * f))), std::max(1, int(std::lround(roh.height() * f)))));
        }
    }
    QImage bild = leser.read();
    if (!bild.isNull() && (roh.width() <= 0 || roh.height() <= 0)) {
        // Formats that do not tell their size in advance are scaled after reading.
        const int lang = std::max(bild.width(), bild.height());
        const int z = zielSeite(bild.size(), false, breite, hoehe);
        if (z < lang)
            bild = bild.scaled(bild.size() * (double(z) / lang), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return bild;
}
