#pragma once

#include "katalog/Katalog.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Whether a floor plan looks yellowed or grey and should be reworked, judged from the
// brightest pixels (the paper) of a small copy. Judgements are kept per key for the run.
struct GrundrissZustand {
    bool aufarbeiten = false;
    QStringList gruende;  // "vergilbt", then "grau"
    double gelb = 0;      // (R + G) / 2 - B of the paper, one decimal
    double papier = 255;  // luminance of the paper, whole

    static Katalog::BildKiKatalog::GrundrissSchwellen schwellen(const Katalog& katalog);
    // The judged copy's size: the long side at most `kante`, never enlarged, each side at least 1.
    static QSize pruefGroesse(int breite, int hoehe, const Katalog& katalog);
    // Bytes of RGBA pixels (not premultiplied); a trailing part of a pixel is ignored.
    static GrundrissZustand pruefen(const QByteArray& rgba, const Katalog& katalog);
    // Scaled to pruefGroesse first; nothing for a null image.
    static std::optional<GrundrissZustand> pruefen(const QImage& bild, const Katalog& katalog);

    static std::optional<GrundrissZustand> gemerkt(const QString& schluessel);
    // Judges image file bytes and keeps the judgement under the key; nothing (and nothing kept)
    // when the bytes are no image. A kept judgement is answered without decoding.
    static std::optional<GrundrissZustand> ausDatei(const QString& schluessel, const QByteArray& datei,
                                                    const Katalog& katalog);

    friend bool operator==(const GrundrissZustand&, const GrundrissZustand&) = default;
};
