/*
 * Decodes image bytes upright at a bounded size and encodes pictures as JPEG without the source's
 * texts. Every decode goes through lesen, which works out the target size and memory need from the
 * header before it reads; every encode goes through jpegDaten. vorbereiten chains both for the
 * upload and its preview and throws on failure, where the other functions return nothing. The only
 * shared state is Qt's allocation limit, which GrossesLesen guards with a mutex and a count.
 */
#include "fotostudio/FotoVorbereitung.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Qt's allocation limit is one process-wide value: a read that needs more raises it for as
// long as such reads run, never above FotoVorbereitung::vollLimitMB.
class GrossesLesen {
public:
    explicit GrossesLesen(bool noetig) : m_aktiv(noetig) {
        if (!m_aktiv) return;
        std::lock_guard sperre(schutz());
        // Only the first of several overlapping reads saves the old limit; a second one would
        // otherwise save the raised value, and it would stay for good. A limit of 0 means none in
        // Qt and is left alone, as is one already high enough.
        if (zaehler()++ == 0) {
            vorher() = QImageReader::allocationLimit();
            if (vorher() > 0 && vorher() < FotoVorbereitung::vollLimitMB)
                QImageReader::setAllocationLimit(FotoVorbereitung::vollLimitMB);
        }
    }
    ~GrossesLesen() {
        if (!m_aktiv) return;
        std::lock_guard sperre(schutz());
        // The last read to finish puts the saved limit back; restoring earlier could make a read
        // still running fail.
        if (--zaehler() == 0) QImageReader::setAllocationLimit(vorher());
    }
    // A copy would count down a second time for one count up.
    GrossesLesen(const GrossesLesen&) = delete;
    GrossesLesen& operator=(const GrossesLesen&) = delete;

private:
    static std::mutex& schutz() {
        static std::mutex m;
        return m;
    }
    // Read and written only with schutz() held, as is vorher().
    static int& zaehler() {
        static int z = 0;
        return z;
    }
    static int& vorher() {
        static int v = 0;
        return v;
    }
    bool m_aktiv;
};

// Qt's 270° turn and the mirrored quarter turns contain the 90° bit too, so one test covers them.
bool tauschtSeiten(QImageIOHandler::Transformations t) { return t & QImageIOHandler::TransformationRotate90; }

// Decodes image 0 upright with its long edge at most `maxKante` (0: full size).
std::optional<QImage> lesen(const QByteArray& daten, int maxKante) {
    if (daten.isEmpty()) return std::nullopt;
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    leser.setAutoTransform(true);
    leser.setQuality(100);  // the JPEG reader's smooth scaling when it decodes at a smaller size
    if (!leser.canRead()) return std::nullopt;
    // The size as stored, before any rotation. The scaled size is also applied before the
    // rotation, so both use the same axes, and a quarter turn leaves the long edge's length
    // unchanged.
    const QSize roh = leser.size();
    QSize ziel;
    const qint64 lang = roh.isValid() ? std::max(roh.width(), roh.height()) : 0;
    if (lang > 0 && maxKante > 0 && lang > maxKante) {
        // The long edge is set to maxKante exactly and the other is rounded: 6000 × 4000 at 2560
        // becomes 2560 × 1707. The minimum of 1 keeps very narrow pictures from ending up with an
        // empty side.
        const double k = double(maxKante) / double(lang);
        const int w = roh.width() >= roh.height() ? maxKante : std::max(1, int(std::floor(roh.width() * k + 0.5)));
        const int h = roh.height() > roh.width() ? maxKante : std::max(1, int(std::floor(roh.height() * k + 0.5)));
        ziel = QSize(w, h);
        leser.setScaledSize(ziel);
    }
    // A format that cannot decode at a smaller size allocates the whole picture first.
    const bool skaliertSelbst = leser.supportsOption(QImageIOHandler::ScaledSize);
    // An estimate at 4 bytes per pixel; an unknown size counts as 0, so such a picture is read
    // under the limit in force.
    const qint64 bytes = roh.isValid() ? qint64(roh.width()) * roh.height() * 4 : 0;
    const qint64 zuLesen = ziel.isValid() && skaliertSelbst ? qint64(ziel.width()) * ziel.height() * 4 : bytes;
    const qint64 grenze = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // At full size 12000 × 9000 needs about 412 MB and passes, 12000 × 12000 about 549 MB and is
    // refused.
    if (zuLesen > qint64(FotoVorbereitung::vollLimitMB) * 1024 * 1024) return std::nullopt;
    // Starts at half the limit, since a picture decoded at 8 bytes per pixel needs twice the
    // estimate. The object must live until read() has returned.
    GrossesLesen gross(grenze > 0 && zuLesen > grenze / 2);
    QImage bild = leser.read();
    if (bild.isNull()) return std::nullopt;
    if (maxKante > 0 && std::max(bild.width(), bild.height()) > maxKante) {
        // Size unknown beforehand: scaled after decoding.
        bild = bild.width() >= bild.height() ? bild.scaledToWidth(maxKante, Qt::SmoothTransformation)
                                             : bild.scaledToHeight(maxKante, Qt::SmoothTransformation);
    }
    return bild;
}

}  // namespace

std::optional<QImage> FotoVorbereitung::herunterrechnen(const QByteArray& daten, int maxKante) {
    // Refused here because lesen takes 0 as full size.
    if (maxKante < 1) return std::nullopt;
    return lesen(daten, maxKante);
}

std::optional<QImage> FotoVorbereitung::vollDekodieren(const QByteArray& daten) { return lesen(daten, 0); }

std::optional<QSize> FotoVorbereitung::groesse(const QByteArray& daten) {
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    leser.setAutoTransform(true);
    const QSize roh = leser.size();
    if (!roh.isValid() || roh.isEmpty()) return std::nullopt;
    // A stored 6000 × 4000 with a quarter turn is reported as 4000 × 6000.
    return tauschtSeiten(leser.transformation()) ? roh.transposed() : roh;
}

std::optional<QByteArray> FotoVorbereitung::jpegDaten(const QImage& quelle, double q) {
    if (quelle.isNull()) return std::nullopt;
    // Shares its pixels with quelle until it is changed, so the colour conversion below leaves the
    // caller's picture alone.
    QImage bild = quelle;
    // A fresh picture carries none of the source's texts; transparent areas become white.
    QImage ziel(bild.size(), QImage::Format_RGB32);
    if (ziel.isNull()) return std::nullopt;
    if (bild.hasAlphaChannel()) {
        // The result is tagged sRGB, so other colour spaces are converted before blending; a
        // picture without one is taken as sRGB.
        if (bild.colorSpace().isValid() && bild.colorSpace() != QColorSpace(QColorSpace::SRgb))
            bild.convertToColorSpace(QColorSpace::SRgb);
        ziel.fill(Qt::white);
        QPainter maler(&ziel);
        maler.drawImage(0, 0, bild);
        maler.end();
        ziel.setColorSpace(QColorSpace(QColorSpace::SRgb));
    } else {
        // An opaque picture keeps its pixel values and colour space. The QImage built over rgb
        // only borrows its bytes, hence the copy() before rgb goes out of scope.
        const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
        if (rgb.isNull()) return std::nullopt;
        // Built over the bare pixels, so that no text key of the source travels along.
        ziel = QImage(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine(), QImage::Format_RGB32).copy();
        if (ziel.isNull()) return std::nullopt;
        // The bare pixels carry no colour space; without this a wide-gamut picture would be shown
        // as if it were sRGB.
        ziel.setColorSpace(bild.colorSpace());
    }
    QByteArray ausgabe;
    QBuffer puffer(&ausgabe);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "jpeg");
    // Rounded rather than cut off, as 0.29 · 100 is slightly below 29 in double. NaN and infinity
    // give quality 0.
    schreiber.setQuality(int(std::lround(std::clamp(std::isfinite(q) ? q : 0.0, 0.0, 1.0) * 100)));
    if (!schreiber.write(ziel) || ausgabe.isEmpty()) return std::nullopt;
    return ausgabe;
}

VorbereitetesFoto FotoVorbereitung::vorbereiten(const QByteArray& daten, bool grundriss) {
    auto gross = herunterrechnen(daten, grundriss ? grundrissKante : kante);
    if (!gross) throw Fehler{};
    // Decoded from the source bytes again, so the preview is not scaled down from the already
    // scaled upload picture.
    auto klein = herunterrechnen(daten, vorschauKante);
    if (!klein) throw Fehler{};
    auto jpeg = jpegDaten(*gross, qualitaet);
    if (!jpeg) throw Fehler{};
    auto vorschau = jpegDaten(*klein, vorschauQualitaet);
    if (!vorschau) throw Fehler{};
    // The size is that of the upload picture, not of the source.
    return {*jpeg, *vorschau, gross->width(), gross->height()};
}

std::optional<QByteArray> FotoVorbereitung::verkleinern(const QByteArray& daten) {
    auto bild = herunterrechnen(daten, verkleinertKante);
    if (!bild) return std::nullopt;
    return jpegDaten(*bild, verkleinertQualitaet);
}

std::optional<QImage> FotoVorbereitung::miniatur(const QByteArray& daten) {
    return herunterrechnen(daten, miniaturKante);
}

std::optional<QByteArray> FotoVorbereitung::miniaturDaten(const QImage& bild) {
    return jpegDaten(bild, miniaturQualitaet);
}

QString FotoVorbereitung::speicherPfad(const QUuid& objekt, const QUuid& bild) {
    // The two-argument arg() fills both places in one pass, so inserted text is not searched for
    // further markers.
    return QStringLiteral("listings/%1/%2.jpg")
        .arg(objekt.toString(QUuid::WithoutBraces).toLower(), bild.toString(QUuid::WithoutBraces).toLower());
}
