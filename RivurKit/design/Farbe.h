#pragma once

#include "design/Darstellung.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// Whether an appearance takes the dark value of an adaptive colour.
constexpr bool istDunkel(Erscheinung e) {
    return e == Erscheinung::dunkel || e == Erscheinung::dunkelLebendig || e == Erscheinung::kontrastDunkel;
}

// An adaptive colour: a light and a dark sRGB value (alpha apart, as a fraction). A fixed
// colour has the same value twice. It resolves when it is drawn, so it follows the scheme.
struct Farbe {
    QRgb hell;
    QRgb dunkel;
    double alphaHell = 1.0;
    double alphaDunkel = 1.0;

    QColor fuer(bool dunkelWert) const;
    QColor fuer(Erscheinung e) const { return fuer(istDunkel(e)); }
    // In the current appearance of `Darstellung::aktuell()`.
    QColor jetzt() const;
    // The current value with its alpha multiplied by `deckkraft`.
    QColor mit(double deckkraft) const;
    bool operator==(const Farbe&) const = default;
};

// The application's palette.
struct RivurFarbe {
    static constexpr Farbe grund{0xFBFAF8, 0x0B0D11};
    static constexpr Farbe flaeche{0xF4F2EE, 0x1B1F26};
    static constexpr Farbe karte{0xFFFFFF, 0x14171C};
    static constexpr Farbe feld{0xEDE9E1, 0x1A1E25};
    static constexpr Farbe text{0x1B1A18, 0xF2F1EE};
    static constexpr Farbe textLeise{0x5D5A55, 0xA9A7A2};
    static constexpr Farbe textBlass{0x706D68, 0x95928D};
    static constexpr Farbe neutral{0x706D68, 0x95928B};
    static constexpr Farbe linie{0x1B1A18, 0xF2F1EE, 0.08, 0.08};
    static constexpr Farbe schatten{0x000000, 0x000000, 0.08, 0.0};
    static constexpr Farbe gold{0x91650C, 0xF9D71C};
    static constexpr Farbe goldSchimmer{0xF9D71C, 0xF4B84A};
    static constexpr Farbe fehler{0xC2362B, 0xF07167};
    static constexpr Farbe erfolg{0x1C7D45, 0x4CC383};
    static constexpr Farbe warnung{0x9F5E00, 0xE5A54B};

    // Fixed colours, the same in both appearances.
    static constexpr Farbe goldHell{0xF9D71C, 0xF9D71C};
    static constexpr Farbe aufGold{0x2A2108, 0x2A2108};
    static constexpr Farbe schwarz{0x000000, 0x000000};
    static constexpr Farbe weiss{0xFFFFFF, 0xFFFFFF};
    static constexpr Farbe weissFlaeche{0xFFFFFF, 0xFFFFFF};
    static constexpr Farbe nacht{0x0B0D11, 0x0B0D11};
    static constexpr Farbe textBlassFest{0x706D68, 0x706D68};

    // The nine colours of the background mesh, row by row.
    static constexpr std::array<Farbe, 9> grundNetz{{
        {0xFBFAF8, 0x0A0C10},
        {0xF8F5EF, 0x10131A},
        {0xFBFAF8, 0x0B0D12},
        {0xF7F4EE, 0x121620},
        {0xFCFAF6, 0x161A23},
        {0xF6F3EC, 0x0F1218},
        {0xFBF8F1, 0x0C0E13},
        {0xF9F6F0, 0x11141B},
        {0xFBFAF8, 0x090B0F},
    }};

    // Colour of a topic area by its key (exact, case-sensitive); `neutral` otherwise.
    static Farbe bereich(const std::optional<QString>& schluessel);
    // Colour from red, green and blue bytes in the low 24 bits; the top byte is ignored.
    static QColor cgFarbe(quint32 hex, double alpha);
};

// Colour of a listing state. Generic over the state enumeration of the listing record, which
// has the cases online, entwurf, offMarket, archiviert and gesperrt.
template <class Stand>
constexpr Farbe standFarbe(Stand stand) {
    switch (stand) {
    case Stand::online: return RivurFarbe::erfolg;
    case Stand::offMarket: return RivurFarbe::gold;
    case Stand::gesperrt: return RivurFarbe::warnung;
    case Stand::entwurf:
    case Stand::archiviert: break;
    }
    return RivurFarbe::neutral;
}
