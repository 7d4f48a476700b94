// Arbitrary bytes: the first 96 give a recipe (values beyond the limits and not finite ones
// included), the rest is read as an image file. The recipe is rendered on the decoded picture,
// or on a small generated one, through the pipeline and through the single steps unnormalised.
// Nothing may crash, read outside a picture or produce a picture whose bytes miss its size.

#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoStudioDatei.h"
#include "fotostudio/FotoVorbereitung.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Bounds that keep one input fast under the sanitizers.
constexpr int maxDateiKante = 2048;  // larger files are not decoded at all
constexpr int maxKante = 48;         // the decoded picture's long edge

class Leser {
public:
    Leser(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
    uint8_t byte() { return m_i < m_n ? m_d[m_i++] : 0; }
    // −1.5 … 1.5 times `spanne`; a few byte values give NaN, ±infinity or a huge number.
    double zahl(double spanne) {
        const uint8_t b = byte();
        switch (b) {
        case 255: return std::numeric_limits<double>::quiet_NaN();
        case 254: return std::numeric_limits<double>::infinity();
        case 253: return -std::numeric_limits<double>::infinity();
        case 252: return 1e300;
        default: return (b / 251.0 * 3 - 1.5) * spanne;
        }
    }
    bool wahr() { return byte() & 1; }

private:
    const uint8_t* m_d;
    size_t m_n;
    size_t m_i = 0;
};

FotoRezept rezeptAus(Leser& l) {
    FotoRezept r;
    auto& g = r.geometry;
    g.rotate90 = int(l.byte()) - 128;
    g.straighten = l.zahl(15);
    g.flipH = l.wahr();
    g.flipV = l.wahr();
    g.keystoneV = l.zahl(100);
    g.keystoneH = l.zahl(100);
    if (l.wahr()) g.crop = FotoRezept::Zuschnitt{l.zahl(1), l.zahl(1), l.zahl(1), l.zahl(1)};
    for (const QString& k : FotoRezept::tonSchluessel()) r.tone[k] = l.zahl(100);
    r.detail[QStringLiteral("clarity")] = l.zahl(100);
    r.detail[QStringLiteral("sharpen")] = l.zahl(100);
    r.effects[QStringLiteral("vignette")] = l.zahl(100);
    for (int i = l.byte() % 4; i > 0; --i) {
        FotoRezept::Maske m;
        m.x = l.zahl(1);
        m.y = l.zahl(1);
        m.w = l.zahl(1);
        m.h = l.zahl(1);
        m.kind = l.wahr() ? FotoRezept::Maske::Art::blur : FotoRezept::Maske::Art::pixelate;
        m.strength = l.zahl(1);
        r.redactions << m;
    }
    for (int i = l.byte() % 3; i > 0; --i) {
        FotoRezept::Strich s;
        s.r = l.zahl(0.25);
        for (int j = l.byte() % 5; j > 0; --j) s.pts << FotoRezept::Punkt{l.zahl(1), l.zahl(1)};
        r.erasures << s;
    }
    r.autoTone = l.wahr();
    return r;
}

void stimmt(const Pixelbild& p) {
    if (!p.stimmig()) std::abort();
}

Pixelbild erzeugt(Leser& l) {
    const int w = 1 + l.byte() % maxKante, h = 1 + l.byte() % maxKante;
    Pixelbild p(w, h, 255);
    const uint8_t saat = l.byte();
    for (size_t i = 0; i < p.daten.size(); ++i) p.daten[i] = uint8_t(i * 37 + saat * (i % 7));
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    constexpr size_t kopf = 96;
    Leser l(daten, std::min(groesse, kopf));
    const FotoRezept roh = rezeptAus(l);
    const bool hochwertig = l.wahr();
    const int kante = int(l.byte()) - 8;

    std::optional<Pixelbild> bild;
    if (groesse > kopf) {
        const QByteArray datei(reinterpret_cast<const char*>(daten + kopf), qsizetype(groesse - kopf));
        const auto g = FotoVorbereitung::groesse(datei);
        if (g && g->width() <= maxDateiKante && g->height() <= maxDateiKante)
            bild = FotoStudioDatei::laden(datei, maxKante, false);
    }
    if (!bild) bild = erzeugt(l);
    stimmt(*bild);

    const Pixelbild fertig = FotoRechner::rendern(*bild, roh, kante, hochwertig, std::nullopt);
    stimmt(fertig);
    if (FotoRechner::rendern(*bild, FotoRezept(), std::nullopt, hochwertig, std::nullopt) != *bild) std::abort();

    // The steps one by one with the recipe as it was built, limits not applied by a reader.
    if (auto geo = FotoGeometrie::aus(roh.geometry, bild->breite, bild->hoehe)) {
        const double k =
            std::max(geo->breite, geo->hoehe) > maxKante ? double(maxKante) / std::max(geo->breite, geo->hoehe) : 1;
        const FotoGeometrie aus = geo->skaliert(k);
        Pixelbild p = *bild;
        FotoRechner::radieren(p, roh.erasures);
        stimmt(p);
        Pixelbild o = FotoRechner::umbilden(p, aus, hochwertig);
        stimmt(o);
        FotoRechner::kurvenAnwenden(FotoRechner::autoKurven(*bild), o, 1.1);
        FotoRechner::tonAnwenden(FotoRechner::tonTabellen(roh), o);
        FotoRechner::detailAnwenden(o, roh.detailWert(QStringLiteral("clarity")),
                                    roh.detailWert(QStringLiteral("sharpen")));
        FotoRechner::vignette(o, roh.vignette());
        FotoRechner::maskenAnwenden(o, roh.redactions, aus, bild->breite, bild->hoehe);
        stimmt(o);
    }
    return 0;
}
