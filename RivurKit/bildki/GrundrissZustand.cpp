/*
 * Judges the paper tone of a floor plan by ranking its opaque pixels by luminance and holding the
 * mean colour of the brightest share against the catalog's limits. File bytes enter through
 * ausDatei, which asks the store first, decodes to a small image and hands it through the QImage
 * overload to the byte overload, where the judging happens. The store is shared by the whole
 * process and guarded by one mutex, which is not held while decoding.
 */
#include "bildki/GrundrissZustand.h"

#include <QHash>
#include <QImageReader>
#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

std::mutex sperre;
// Hands out a bare reference, so the caller must hold sperre for as long as it uses the hash or an
// iterator into it.
QHash<QString, GrundrissZustand>& ablage() {
    static QHash<QString, GrundrissZustand> a;
    return a;
}

}  // namespace

Katalog::BildKiKatalog::GrundrissSchwellen GrundrissZustand::schwellen(const Katalog& katalog) {
    return katalog.bildKi ? katalog.bildKi->schwellen() : Katalog::BildKiKatalog::GrundrissSchwellen{};
}

QSize GrundrissZustand::pruefGroesse(int breite, int hoehe, const Katalog& katalog) {
    // The 1 keeps the divisor above zero for an empty size. With a kante of 1000, 4000x3000 gives
    // s = 0.25 and 1000x750.
    const double m = std::max({breite, hoehe, 1});
    const double s = std::min(static_cast<double>(schwellen(katalog).kante) / m, 1.0);
    return {std::max(1, static_cast<int>(std::round(s * breite))),
            std::max(1, static_cast<int>(std::round(s * hoehe)))};
}

GrundrissZustand GrundrissZustand::pruefen(const QByteArray& rgba, const Katalog& katalog) {
    const auto grenzen = schwellen(katalog);
    struct Punkt {
        double l;
        int r, g, b;
    };
    std::vector<Punkt> punkte;
    const auto* d = reinterpret_cast<const unsigned char*>(rgba.constData());
    for (qsizetype i = 0; i + 3 < rgba.size(); i += 4) {
        if (d[i + 3] < 128) continue;
        punkte.push_back({0.2126 * d[i] + 0.7152 * d[i + 1] + 0.0722 * d[i + 2], d[i], d[i + 1], d[i + 2]});
    }
    GrundrissZustand z;
    // Without an opaque pixel the defaults stand (no rework, papier 255), and the mean below never
    // divides by an empty count.
    if (punkte.empty()) return z;
    std::stable_sort(punkte.begin(), punkte.end(), [](const Punkt& a, const Punkt& b) { return a.l < b.l; });
    const auto n = punkte.size();
    // Index of the first paper pixel in the ascending order: a papierAnteil of 0.25 and 10 pixels
    // give floor(7.5) = 7, so pixels 7 to 9 are averaged.
    const auto schnitt = static_cast<size_t>(std::floor((1.0 - grenzen.papierAnteil) * static_cast<double>(n)));
    double r = 0, g = 0, b = 0;
    for (size_t i = schnitt; i < n; ++i) {
        r += punkte[i].r;
        g += punkte[i].g;
        b += punkte[i].b;
    }
    const double anzahl = static_cast<double>(n - schnitt);
    r /= anzahl;
    g /= anzahl;
    b /= anzahl;
    const double gelb = (r + g) / 2 - b;
    const double hell = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (gelb >= grenzen.gelbAb) z.gruende.append(QStringLiteral("vergilbt"));
    if (hell < grenzen.grauUnter) z.gruende.append(QStringLiteral("grau"));
    z.aufarbeiten = !z.gruende.isEmpty();
    // Rounded only after the limits were tested, so a displayed value can equal a limit that the
    // exact one missed.
    z.gelb = std::floor(gelb * 10 + 0.5) / 10;
    z.papier = std::floor(hell + 0.5);
    return z;
}

std::optional<GrundrissZustand> GrundrissZustand::pruefen(const QImage& bild, const Katalog& katalog) {
    if (bild.isNull()) return std::nullopt;
    const QSize groesse = pruefGroesse(bild.width(), bild.height(), katalog);
    const QImage klein =
        bild.convertToFormat(QImage::Format_RGBA8888).scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(klein.width()) * klein.height() * 4);
    for (int y = 0; y < klein.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(klein.constScanLine(y)), static_cast<qsizetype>(klein.width()) * 4);
    return pruefen(bytes, katalog);
}

// Returns a copy made under the lock, so a later insert cannot invalidate it.
std::optional<GrundrissZustand> GrundrissZustand::gemerkt(const QString& schluessel) {
    std::lock_guard<std::mutex> s(sperre);
    const auto it = ablage().constFind(schluessel);
    if (it == ablage().constEnd()) return std::nullopt;
    return *it;
}

std::optional<GrundrissZustand> GrundrissZustand::ausDatei(const QString& schluessel, const QByteArray& datei,
                                                           const Katalog& katalog) {
    // The key alone decides: other bytes or another catalog under a known key still get the kept
    // judgement. gemerkt takes sperre itself, so it must run before the guard below, as the mutex
    // is not recursive.
    if (auto z = gemerkt(schluessel)) return z;
    QBuffer puffer;
    puffer.setData(datei);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    leser.setAutoTransform(true);
    const auto kante = static_cast<int>(schwellen(katalog).kante);
    const QSize voll = leser.size();
    // If the size is not known before decoding, the image is read in full and pruefen shrinks it.
    if (voll.isValid())
        leser.setScaledSize(pruefGroesse(voll.width(), voll.height(), katalog).boundedTo(QSize(kante, kante)));
    const auto z = pruefen(leser.read(), katalog);
    if (!z) return std::nullopt;
    std::lock_guard<std::mutex> s(sperre);
    ablage().insert(schluessel, *z);
    return z;
}
