/*
 * Turns a loosely typed JSON setup into a watermark, decides whether it applies, and paints its
 * logo and line of text onto pictures. `ausKonfiguration` replaces unusable values by defaults and
 * clamps numbers, so the drawing code can count on their ranges. For drawing, `plaetze` works out
 * a list of composed tiles and where they go. `zeichnen` hands that list to a QPainter,
 * `zeichnenUeber` blends it by hand row by row, and `stempeln` wraps `zeichnen` in decoding and
 * JPEG encoding. A `Stuecke` object keeps glyphs, scaled logo and tiles between calls; the list
 * points into it, so it must outlive the list.
 */
#include "wasserzeichen/Wasserzeichen.h"

#include "kern/Baender.h"
#include "kern/json/JSONKit.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double runden(double x) { return std::round(x); }

QString getrimmt(const QString& s) { return s.trimmed(); }

}  // namespace

// The names are also read by `ankerLage`, which splits them at the hyphen, vertical part first. A
// new name has to keep that form; the lone "center" stands for both directions.
const QStringList& Wasserzeichen::alleAnker() {
    static const QStringList liste{
        QStringLiteral("top-left"),    QStringLiteral("top-center"),    QStringLiteral("top-right"),
        QStringLiteral("center-left"), QStringLiteral("center"),        QStringLiteral("center-right"),
        QStringLiteral("bottom-left"), QStringLiteral("bottom-center"), QStringLiteral("bottom-right")};
    return liste;
}

// `schriftName` maps these to faces and treats whatever is neither "serif" nor "mono" as "sans".
const QStringList& Wasserzeichen::schriften() {
    static const QStringList liste{QStringLiteral("sans"), QStringLiteral("serif"), QStringLiteral("mono")};
    return liste;
}

// An absent configuration yields the default of every setting: logo on at the bottom right, text
// off. It is built on the first call and shared afterwards.
const Wasserzeichen& Wasserzeichen::standard() {
    static const Wasserzeichen w = ausKonfiguration(std::nullopt);
    return w;
}

// Loose reading of a value as a number: null and blank text count as 0, true as 1, lists and
// objects as NaN. NaN is the sign for "not a number" that the caller has to test for, as
// `ausKonfiguration` does with isfinite.
double Wasserzeichen::alsZahl(const JSONWert& w) {
    switch (w.art()) {
    case JSONWert::Art::null: return 0;
    case JSONWert::Art::wahr: return *w.wahrWert() ? 1 : 0;
    case JSONWert::Art::zahl: return *w.zahlWert();
    case JSONWert::Art::text: {
        const QString t = w.textWert()->trimmed();
        if (t.isEmpty()) return 0;
        const QByteArray b = t.toLatin1();
        if (b.size() != t.size()) return std::numeric_limits<double>::quiet_NaN();
        char* ende = nullptr;
        const double d = std::strtod(b.constData(), &ende);
        // strtod stops at the first character it cannot use, so the text counts only if it was
        // read to its end: " 12 " gives 12 after trimming, "12px" gives NaN.
        if (ende != b.constData() + b.size()) return std::numeric_limits<double>::quiet_NaN();
        return d;
    }
    case JSONWert::Art::liste:
    case JSONWert::Art::objekt: return std::numeric_limits<double>::quiet_NaN();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Loose truth: null, 0, NaN and empty text are false and the rest is true. That includes the texts
// "false" and "0" as well as empty lists and objects.
bool Wasserzeichen::alsWahr(const JSONWert& w) {
    switch (w.art()) {
    case JSONWert::Art::null: return false;
    case JSONWert::Art::wahr: return *w.wahrWert();
    case JSONWert::Art::zahl: {
        const double d = *w.zahlWert();
        return !(d == 0 || std::isnan(d));
    }
    case JSONWert::Art::text: return !w.textWert()->isEmpty();
    case JSONWert::Art::liste:
    case JSONWert::Art::objekt: return true;
    }
    return false;
}

// Accepts "#" followed by three or six hex digits, counted in code points. Full-width digits and
// letters pass as well, but `farbe` answers those with white.
bool Wasserzeichen::istHexFarbe(const QString& text) {
    const QList<uint> z = text.toUcs4();
    if ((z.size() != 4 && z.size() != 7) || z[0] != '#') return false;
    for (int i = 1; i < z.size(); ++i) {
        uint c = z[i];
        // Full-width forms are folded to ASCII before the test, for example U+FF21 to 'A'.
        if (c >= 0xFF10 && c <= 0xFF19)
            c = '0' + (c - 0xFF10);
        else if (c >= 0xFF21 && c <= 0xFF26)
            c = 'A' + (c - 0xFF21);
        else if (c >= 0xFF41 && c <= 0xFF46)
            c = 'a' + (c - 0xFF41);
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

// Does not fail: a missing value, or one that is not an object, is read as an empty object, and
// then every lookup falls back to its default.
Wasserzeichen Wasserzeichen::ausKonfiguration(const std::optional<JSONWert>& wert) {
    const JSONWert::Objekt aussen = wert ? wert->objektWert().value_or(JSONWert::Objekt{}) : JSONWert::Objekt{};
    // The default stands in for an absent key only. A key that is present with null is false, even
    // where the default is true.
    const auto wahr = [](const JSONWert::Objekt& o, const char* k, bool vorgabe) {
        const auto w = o.wert(QLatin1StringView(k));
        return w ? alsWahr(*w) : vorgabe;
    };
    // Text that is no number gives the default, while numbers outside the range are pulled to its
    // edge. For "sizePct" (default 16, range 2 to 60), "abc" gives 16 and 75 gives 60. A present
    // null reads as 0 and so gives 2, not 16.
    const auto zahl = [](const JSONWert::Objekt& o, const char* k, double vorgabe, double min, double max) {
        const auto w = o.wert(QLatin1StringView(k));
        if (!w) return vorgabe;
        const double d = alsZahl(*w);
        if (!std::isfinite(d)) return vorgabe;
        return std::min(std::max(d, min), max);
    };
    // The text must match an allowed name exactly, including case; otherwise the default applies.
    const auto auswahl = [](const JSONWert::Objekt& o, const char* k, const QStringList& erlaubt,
                            const QString& vorgabe) {
        const auto w = o.wert(QLatin1StringView(k));
        const auto t = w ? w->textWert() : std::nullopt;
        return t && erlaubt.contains(*t) ? *t : vorgabe;
    };
    Wasserzeichen z;
    z.logoAn = wahr(aussen, "logoEnabled", true);
    z.anker = auswahl(aussen, "anchor", alleAnker(), QStringLiteral("bottom-right"));
    z.gekachelt = wahr(aussen, "tiled", false);
    z.groesse = zahl(aussen, "sizePct", 16, 2, 60);
    z.deckkraft = zahl(aussen, "opacity", 0.85, 0.05, 1);
    z.rand = zahl(aussen, "marginPct", 4, 0, 25);
    z.hinterlegt = wahr(aussen, "backdrop", false);
    z.kachelAbstand = zahl(aussen, "tileGapPct", 24, 2, 100);

    const auto textWert = aussen.wert(QLatin1StringView("text"));
    const JSONWert::Objekt t = textWert ? textWert->objektWert().value_or(JSONWert::Objekt{}) : JSONWert::Objekt{};
    Text& x = z.text;
    x.an = wahr(t, "enabled", false);
    if (const auto c = t.wert(QLatin1StringView("content")); c && c->textWert()) {
        QString inhalt = c->textWert()->left(160);
        // `left` counts UTF-16 units, so the cut at 160 can split a surrogate pair. The stranded
        // first half is replaced by U+FFFD to keep the string well-formed.
        if (!inhalt.isEmpty() && inhalt.back().isHighSurrogate()) inhalt.back() = QChar(0xFFFD);
        x.inhalt = inhalt;
    }
    x.anker = auswahl(t, "anchor", alleAnker(), QStringLiteral("bottom-left"));
    x.groesse = zahl(t, "sizePct", 5, 1, 30);
    x.deckkraft = zahl(t, "opacity", 0.9, 0.05, 1);
    x.rand = zahl(t, "marginPct", 4, 0, 25);
    // A colour that is missing or fails the check leaves the member at its initial value.
    if (const auto f = t.wert(QLatin1StringView("color")); f && f->textWert() && istHexFarbe(*f->textWert()))
        x.farbe = *f->textWert();
    x.schrift = auswahl(t, "fontFamily", schriften(), QStringLiteral("sans"));
    x.fett = wahr(t, "bold", true);
    x.hinterlegt = wahr(t, "backdrop", false);
    x.gekachelt = wahr(t, "tiled", false);
    return z;
}

// Writes the values in effect, after defaults and clamping, under the keys that `ausKonfiguration`
// reads. A setting added to one of the two needs its key in the other, or it is lost on a round
// trip.
JSONWert Wasserzeichen::json() const {
    JSONSchreiber t;
    t.setzen(u"enabled", text.an)
        .setzen(u"content", text.inhalt)
        .setzen(u"anchor", text.anker)
        .setzen(u"sizePct", text.groesse)
        .setzen(u"opacity", text.deckkraft)
        .setzen(u"marginPct", text.rand)
        .setzen(u"color", text.farbe)
        .setzen(u"fontFamily", text.schrift)
        .setzen(u"bold", text.fett)
        .setzen(u"backdrop", text.hinterlegt)
        .setzen(u"tiled", text.gekachelt);
    JSONSchreiber o;
    o.setzen(u"logoEnabled", logoAn)
        .setzen(u"anchor", anker)
        .setzen(u"tiled", gekachelt)
        .setzen(u"sizePct", groesse)
        .setzen(u"opacity", deckkraft)
        .setzen(u"marginPct", rand)
        .setzen(u"backdrop", hinterlegt)
        .setzen(u"tileGapPct", kachelAbstand)
        .setzen(u"text", t);
    return o.wert();
}

// Judges by settings and path alone: the logo counts if it is on and has a path, whether or not
// the image can be loaded. Text made of blanks does not count.
bool Wasserzeichen::zeichnetEtwas(const std::optional<QString>& logoPfad) const {
    if (logoAn && logoPfad && !logoPfad->isEmpty()) return true;
    return text.an && !getrimmt(text.inhalt).isEmpty();
}

// The switches rank: `erzwingen` beats `objektSchalter`, which beats the stored setting. An
// `objektSchalter` of false therefore turns the stamp off even if the setting is on. The result is
// empty when the stamp is off or would draw nothing.
std::optional<Stempelplan> Stempelplan::aus(const ExposeEinstellungen& e, std::optional<bool> objektSchalter,
                                            bool erzwingen) {
    bool an = false;
    if (erzwingen)
        an = true;
    else if (objektSchalter)
        an = *objektSchalter;
    else {
        // Needs a stored boolean true; the loose reading of `alsWahr` is not used here, so an
        // absent setting means off.
        const auto w = e.werte.wert(QLatin1StringView("watermark_enabled"));
        an = w && w->wahrWert() == std::optional(true);
    }
    if (!an) return std::nullopt;
    std::optional<QString> logo;
    // The order is the precedence: the watermark's own logo first, then the general one. A blank
    // path counts as missing and lets the next key have its turn.
    for (const char* k : {"watermark_logo_path", "logo_path"}) {
        const auto w = e.werte.wert(QLatin1StringView(k));
        const auto t = w ? w->textWert() : std::nullopt;
        if (t && !t->trimmed().isEmpty()) {
            logo = t->trimmed();
            break;
        }
    }
    const auto konfiguration = e.werte.wert(QLatin1StringView("watermark_config"));
    Stempelplan plan{Wasserzeichen::ausKonfiguration(konfiguration), logo};
    if (!plan.wasserzeichen.zeichnetEtwas(logo)) return std::nullopt;
    // With the logo switched off the plan can still exist for its text. Its path is dropped so
    // that the plan does not name a logo that will not be drawn.
    if (!plan.wasserzeichen.logoAn) plan.logoPfad.reset();
    return plan;
}

// ---- drawing ----

QSizeF Wasserzeichen::logoGroesse(double W, double H, double lb, double lh, double groesse, double rand) {
    const double m = rand;  // margin in pixels
    // Height per unit of width; a logo without width is treated as square, which avoids dividing
    // by zero.
    const double a = lb == 0 ? 1 : lh / lb;
    const double freiB = std::max(W - 2 * m, 1.0);
    const double freiH = std::max(H - 2 * m, 1.0);
    // The width leads and the height follows from it. With W 1000, H 800, a margin of 40 and a
    // logo of 400 x 100 at size 16, w is 160 and h is 40. The 8-pixel minimum yields to the free
    // width when that is smaller.
    double w = std::min(freiB, std::max(8.0, runden(W * groesse / 100)));
    double h = runden(a * w);
    // A tall logo is fitted by height instead. With W 1000, H 500, margin 40 and a logo of 100 x
    // 400, the first pass gives 160 x 640; only 420 are free, so it becomes 105 x 420.
    if (h > freiH) {
        w = runden(freiH / (a == 0 ? 1 : a));
        h = freiH;
    }
    // Very flat or narrow logos can round to 0; one pixel is kept so that scaling gets a valid
    // size.
    return QSizeF(std::max(w, 1.0), std::max(h, 1.0));
}

// Gives the top-left corner of a w x h box. For "bottom-right" with W 1000, H 800, a box of 160 x
// 40 and m 40 that is (800, 720). A part that names no edge centres its direction, and centring
// ignores the margin.
QPointF Wasserzeichen::ankerLage(const QString& anker, double W, double H, double w, double h, double m) {
    const QStringList teile = anker.split(u'-', Qt::SkipEmptyParts);
    QString senkrecht = QStringLiteral("center"), waagrecht = QStringLiteral("center");
    if (teile.size() >= 1) senkrecht = teile[0];
    if (teile.size() == 2) waagrecht = teile[1];
    const double x = waagrecht == u"left" ? m : waagrecht == u"right" ? W - w - m : (W - w) / 2;
    const double y = senkrecht == u"top" ? m : senkrecht == u"bottom" ? H - h - m : (H - h) / 2;
    return QPointF(runden(x), runden(y));
}

// Expects the leading "#" and cuts off the first character unchecked. Text that cannot be read as
// hex gives white, and the result is always opaque.
QColor Wasserzeichen::farbe(const QString& text) {
    QString rest = text.mid(1);
    // The short form doubles its digits: "1af" becomes "11aaff".
    if (rest.size() == 3) rest = QString() + rest[0] + rest[0] + rest[1] + rest[1] + rest[2] + rest[2];
    bool ok = false;
    const QByteArray b = rest.toLatin1();
    uint wert = (b.size() == rest.size() && !rest.isEmpty()) ? rest.toUInt(&ok, 16) : 0;
    for (QChar c : rest)
        if (c.unicode() > 0x7F) ok = false;
    if (!ok) wert = 0xFFFFFF;
    return QColor::fromRgbF(((wert >> 16) & 0xFF) / 255.0, ((wert >> 8) & 0xFF) / 255.0, (wert & 0xFF) / 255.0, 1.0);
}

namespace {

// Fills `pfad` over `flaeche` in bands: waking the raster engine's thread pool costs more than
// the work of a tile.
void fuellen(QPainter& p, const QPainterPath& pfad, const QRect& flaeche, const QColor& farbe) {
    Baender::inBaendern(p, flaeche, [&] { p.fillPath(pfad, farbe); });
}

// The backdrop: its box grown on every side, and the rounded outline of that box.
QRectF grundBox(const Wasserzeichen::Kachelbau::Grund& grund) {
    return grund.box.adjusted(-grund.wachsen, -grund.wachsen, grund.wachsen, grund.wachsen);
}

// The radius is capped at half the box's width and height so that the corners cannot overlap. A
// logo of 160 x 40 grown by 9 gives a box of 178 x 58; its limit of 8 is below 89 and 29, so 8 is
// used.
QPainterPath grundPfad(const Wasserzeichen::Kachelbau::Grund& grund) {
    const QRectF g = grundBox(grund);
    const double radius = std::max(0.0, std::min({g.width() / 2, grund.radiusGrenze, g.height() / 2}));
    QPainterPath pfad;
    pfad.addRoundedRect(g, radius, radius);
    pfad.setFillRule(Qt::WindingFill);
    return pfad;
}

// The alpha of 0.55 is not the final strength: `malen` and `mischen` paint it at half the part's
// opacity. At an opacity of 0.85 about 0.55 · 0.425 = 0.23 remains.
const QColor& grundFarbe() {
    static const QColor farbe = QColor::fromRgbF(0, 0, 0, 0.55);
    return farbe;
}

// Paints the backdrop in `farbe` at `deckkraft`.
void hinterlegen(QPainter& p, const Wasserzeichen::Kachelbau::Grund& grund, const QColor& farbe, double deckkraft) {
    // Saving and restoring keeps the backdrop's opacity from carrying over to what the caller
    // paints next.
    p.save();
    p.setOpacity(deckkraft);
    fuellen(p, grundPfad(grund), grundBox(grund).toAlignedRect(), farbe);
    p.restore();
}

// Positions of a tiled part: rows from m while below H - m, odd rows shifted left by half a step.
template <class F>
void kacheln(double W, double H, double m, double zeilenSchritt, double spaltenSchritt, F f) {
    // Margins that use up the whole height leave no room for tiles. Both steps must be positive or
    // the loops would not end, which is why the callers pass at least 1.
    if (!(m < H - m)) return;
    int zeile = 0;
    for (double y = m; y < H - m; y += zeilenSchritt, ++zeile) {
        // With W 1000, m 40 and a column step of 400, even rows start tiles at 40, 440 and 840,
        // odd rows at -160, 240 and 640. Negative positions are intended: the tile then enters
        // from the left edge.
        const double start = zeile % 2 == 0 ? m : m - runden(spaltenSchritt / 2);
        for (double x = start; x < W - m; x += spaltenSchritt) f(x, y);
    }
}

// Places a composed tile, in bands.
void setzen(QPainter& p, int x, int y, const QImage& kachel) {
    Baender::jeBand(kachel.rect(),
                    [&](const QRect& teil) { p.drawImage(QPoint(x, y) + teil.topLeft(), kachel, teil); });
}

// The faces named here may be absent on a machine, so `plaetze` also sets a style hint that steers
// the replacement.
QString schriftName(const QString& schrift, bool fett) {
    if (schrift == u"serif") return fett ? QStringLiteral("Georgia-Bold") : QStringLiteral("Georgia");
    if (schrift == u"mono") return fett ? QStringLiteral("Menlo-Bold") : QStringLiteral("Menlo-Regular");
    return fett ? QStringLiteral("HelveticaNeue-Bold") : QStringLiteral("HelveticaNeue");
}

}  // namespace

// A cache of rendered lines, most recently used first. `schrift`, `fuellung` and `grundlinie` are
// not compared, so the caller must derive them from the values that are; otherwise an old picture
// is returned for new settings. The reference holds until the next call, which may reorder the
// list or drop an entry.
const Wasserzeichen::Stuecke::Text& Wasserzeichen::Stuecke::text(const QString& inhalt, const QFont& schrift,
                                                                 const QString& schriftName, bool fett, int groesse,
                                                                 const QString& farbe, const QColor& fuellung,
                                                                 double grundlinie) {
    for (int i = 0; i < m_texte.size(); ++i) {
        const Text& t = m_texte[i];
        if (t.inhalt == inhalt && t.schrift == schriftName && t.fett == fett && t.groesse == groesse &&
            t.farbe == farbe) {
            // Moving a hit to the front makes the last entry the least recently used, which is the
            // one dropped when the list is full.
            if (i > 0) m_texte.move(i, 0);
            return m_texte.first();
        }
    }
    // The glyphs' extent around the box's top-left, on whole pixels so that the glyphs fall on
    // the same sub-pixel positions as when drawn in place.
    const QFontMetricsF masse(schrift);
    // The baseline is shifted down by `grundlinie`, so coordinates count from the top-left of the
    // text box. The rim of 2 pixels leaves room for smoothed edges.
    const QRectF umriss = masse.boundingRect(inhalt).translated(0, grundlinie).adjusted(-2, -2, 2, 2);
    const QRect ganz = umriss.toAlignedRect();
    // The values are matched to the fields by position, so reordering the fields would break this.
    // The last one is where the image's corner lies relative to the text box; it can be negative
    // because of the rim.
    Text t{inhalt, schriftName, farbe,         fett, groesse, std::ceil(masse.horizontalAdvance(inhalt)),
           {},     {},          ganz.topLeft()};
    t.glyphen = QImage(ganz.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    t.glyphen.fill(Qt::transparent);
    {
        // The painter ends with this block, before the loop below reads the pixels.
        QPainter q(&t.glyphen);
        q.setRenderHint(QPainter::Antialiasing);
        q.setRenderHint(QPainter::TextAntialiasing);
        q.setFont(schrift);
        q.setPen(fuellung);
        // Subtracting the image's corner turns box coordinates into image coordinates: with a left
        // edge of -2 the text starts at x = 2.
        q.drawText(QPointF(-ganz.left(), grundlinie - ganz.top()), inhalt);
    }
    // The shadow has the glyphs' coverage in black at 0.45; it lies `schattenVersatz` higher.
    t.schatten = QImage(t.glyphen.size(), QImage::Format_ARGB32_Premultiplied);
    // The fill is opaque (`farbe` has no alpha), so the glyphs' alpha is their coverage.
    for (int y = 0; y < t.glyphen.height(); ++y) {
        const auto* von = reinterpret_cast<const QRgb*>(t.glyphen.constScanLine(y));
        auto* nach = reinterpret_cast<QRgb*>(t.schatten.scanLine(y));
        // 115 / 255 is about 0.45 and the 127 rounds to nearest: alpha 255 becomes 115 and 128
        // becomes 58. The colour channels may stay 0 because premultiplied black is 0 at any
        // alpha.
        for (int x = 0; x < t.glyphen.width(); ++x) nach[x] = qRgba(0, 0, 0, (qAlpha(von[x]) * 115 + 127) / 255);
    }
    m_texte.prepend(std::move(t));
    if (m_texte.size() > 8) m_texte.removeLast();
    return m_texte.first();
}

// Holds one scaled logo, remade when the image or the box changes. The cache key stands for the
// image's content, so pixels need not be compared. The reference shows the new logo after a call
// with another one.
const QImage& Wasserzeichen::Stuecke::logo(const QImage& bild, QSize box) {
    if (m_logo.bild != bild.cacheKey() || m_logo.box != box || m_logo.skaliert.isNull()) {
        // Converting to premultiplied before scaling keeps the colour of fully transparent pixels
        // from bleeding into the edges. The aspect ratio can be ignored because `logoGroesse` has
        // already worked out both sides.
        m_logo = {bild.cacheKey(), box,
                  bild.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    }
    return m_logo.skaliert;
}

namespace {

// A key of composed tile: the values it was composed from, bit for bit.
QByteArray schluessel(std::initializer_list<double> werte) {
    QByteArray b;
    for (double w : werte) b.append(reinterpret_cast<const char*>(&w), sizeof w);
    return b;
}

// A transparent premultiplied image, cleared by hand: QImage::fill hands a tile of this size to
// the thread pool, and waking it costs more than the clearing.
QImage durchsichtig(QSize groesse) {
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    // An empty size or a failed allocation gives a null image, which is returned as it is; `malen`
    // tests for it.
    if (!bild.isNull()) std::memset(bild.bits(), 0, size_t(bild.sizeInBytes()));
    return bild;
}

// x · a / 255 in each channel of a premultiplied pixel, rounded as the raster engine does.
inline uint malAlpha(uint x, uint a) {
    // Spreads the four channels over four 16-bit lanes, so one multiplication serves them all. The
    // largest product, 255 · 255 = 65025, fits its lane and nothing carries over into the
    // neighbour.
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    // Divides by 255 with rounding, using shifts: 200 · 128 = 25600, plus 100, plus 128, is 25828,
    // and shifted by 8 that is 100. Even the largest lane, 65025 + 254 + 128, stays below 65536.
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    // Blue and red already sit in their places; the shift by 24 brings green and alpha back
    // between and above them.
    return uint(t) | uint(t >> 24);
}

#if defined(__SSE2__)
// `malAlpha` for four pixels; `a` holds each pixel's factor in both of its 16-bit halves.
inline __m128i malAlpha4(__m128i x, __m128i a) {
    const __m128i rb = _mm_set1_epi32(0x00ff00ff);
    const __m128i halb = _mm_set1_epi16(0x80);
    // Alpha and green are handled in one register, red and blue in the other, as 16-bit lanes. The
    // low half of each product is the whole product, since it is at most 65025.
    __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(x, 8), a);
    __m128i r = _mm_mullo_epi16(_mm_and_si128(x, rb), a);
    ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), halb);
    r = _mm_add_epi16(_mm_add_epi16(r, _mm_srli_epi16(r, 8)), halb);
    // The quotient lies in the high byte of each lane. For alpha and green that is already the
    // right place, so masking is enough; red and blue are shifted down.
    return _mm_or_si128(_mm_andnot_si128(rb, ag), _mm_srli_epi16(r, 8));
}
#endif

#if defined(__x86_64__)
// The same for eight pixels, where the processor has AVX2 (it is chosen while running).
__attribute__((target("avx2"))) inline __m256i malAlpha8(__m256i x, __m256i a) {
    // Must run only after the check for AVX2, which the callers of `ueberlagern8` and `kopieren8`
    // make; other processors would stop on the instruction.
    const __m256i rb = _mm256_set1_epi32(0x00ff00ff);
    const __m256i halb = _mm256_set1_epi16(0x80);
    __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(x, 8), a);
    __m256i r = _mm256_mullo_epi16(_mm256_and_si256(x, rb), a);
    ag = _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), halb);
    r = _mm256_add_epi16(_mm256_add_epi16(r, _mm256_srli_epi16(r, 8)), halb);
    return _mm256_or_si256(_mm256_andnot_si256(rb, ag), _mm256_srli_epi16(r, 8));
}

// `ueberlagern` for the leading multiple of eight pixels; returns how many it did.
__attribute__((target("avx2"))) int ueberlagern8(uint* nach, const uint* von, int n, uint faktor) {
    const __m256i null = _mm256_setzero_si256();
    const __m256i voll = _mm256_set1_epi16(0xff);
    const __m256i f = _mm256_set1_epi16(short(faktor));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(von + i));
        if (_mm256_testc_si256(null, q)) continue;  // all transparent
        // A factor of 255 leaves each channel unchanged, so the multiplication can be left out.
        if (faktor != 255) q = malAlpha8(q, f);
        __m256i a = _mm256_srli_epi32(q, 24);
        // Copies each alpha into both 16-bit halves and subtracts it from 255, the form in which
        // `malAlpha8` wants its factor.
        a = _mm256_sub_epi16(voll, _mm256_or_si256(a, _mm256_slli_epi32(a, 16)));
        auto* z = reinterpret_cast<__m256i*>(nach + i);
        // The bytewise sum cannot overflow as long as the pixels are premultiplied: no channel
        // exceeds its alpha, so with alpha 100 the source gives at most 100 and the scaled ground
        // at most 155.
        _mm256_storeu_si256(z, _mm256_add_epi8(q, malAlpha8(_mm256_loadu_si256(z), a)));
    }
    return i;
}
#endif

#if defined(__x86_64__)
// A row of the ground copied with vector moves: glibc's memcpy uses `rep movsb` for rows of this
// size, which the processors this runs on carry out at little more than half the speed.
__attribute__((target("avx2"))) void kopieren8(uint* nach, const uint* von, int n) {
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(von + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(von + i + 8));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(von + i + 16));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(von + i + 24));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(nach + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(nach + i + 8), b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(nach + i + 16), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(nach + i + 24), d);
    }
    // Copies the remaining 0 to 31 pixels of four bytes each.
    std::memcpy(nach + i, von + i, size_t(n - i) * 4);
}
#endif

// The two rows must not overlap. The processor is asked once and the answer kept.
void kopieren(uint* nach, const uint* von, int n) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return kopieren8(nach, von, n);
#endif
    std::memcpy(nach, von, size_t(n) * 4);
}

// Source-over of `n` premultiplied pixels of `von`, each first multiplied by `faktor` (0–255),
// onto `nach`: what the raster engine does when it draws an image at an opacity.
void ueberlagern(uint* nach, const uint* von, int n, uint faktor = 255) {
    // `i` runs on through all stages. With AVX2 and n = 23, eight at a time does 16 pixels, four
    // at a time does 4, and the last 3 go singly. The stages use the same arithmetic, so no seam
    // shows where one hands over to the next; a change to one must be made in the others.
    int i = 0;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) i = ueberlagern8(nach, von, n, faktor);
#endif
#if defined(__SSE2__)
    const __m128i null = _mm_setzero_si128();
    const __m128i voll = _mm_set1_epi16(0xff);
    const __m128i f = _mm_set1_epi16(short(faktor));
    for (; i + 4 <= n; i += 4) {
        __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(von + i));
        // Four fully transparent pixels change nothing, so reading and writing the ground is
        // skipped.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(q, null)) == 0xffff) continue;
        if (faktor != 255) q = malAlpha4(q, f);
        __m128i a = _mm_srli_epi32(q, 24);
        a = _mm_sub_epi16(voll, _mm_or_si128(a, _mm_slli_epi32(a, 16)));
        auto* z = reinterpret_cast<__m128i*>(nach + i);
        _mm_storeu_si128(z, _mm_add_epi8(q, malAlpha4(_mm_loadu_si128(z), a)));
    }
#endif
    for (; i < n; ++i) {
        uint q = von[i];
        if (q == 0) continue;
        if (faktor != 255) q = malAlpha(q, faktor);
        // Half-transparent black 0x80000000 on white scales the white by 127 to 0x7F7F7F7F, and
        // the sum is 0xFF7F7F7F.
        nach[i] = q + malAlpha(nach[i], 255 - qAlpha(q));
    }
}

// The same for an image drawn at a lower opacity: each channel is first taken through `tafel`.
void ueberlagern(uint* nach, const uint* von, int n, const uchar* tafel) {
    for (int i = 0; i < n; ++i) {
        const uint q = von[i];
        if (q == 0) continue;
        // Alpha goes through the table like the colours, since opacity scales all four channels of
        // a premultiplied pixel.
        const uint g = qRgba(tafel[qRed(q)], tafel[qGreen(q)], tafel[qBlue(q)], tafel[qAlpha(q)]);
        nach[i] = g + malAlpha(nach[i], 255 - qAlpha(g));
    }
}

// What the raster engine makes of `deckkraft`, read from what it paints: each channel value of an
// image drawn at it (a ramp of the 256 values drawn onto nothing).
std::array<uchar, 256> bildTafel(double deckkraft) {
    QImage rampe(256, 1, QImage::Format_ARGB32_Premultiplied);
    auto* r = reinterpret_cast<uint*>(rampe.scanLine(0));
    // Colour equal to alpha makes every step a valid premultiplied pixel. On an empty ground
    // nothing is mixed in, so the alpha read back at x is exactly what became of x.
    for (uint x = 0; x < 256; ++x) r[x] = qRgba(int(x), int(x), int(x), int(x));
    QImage bild = durchsichtig(rampe.size());
    QPainter q(&bild);
    q.setOpacity(deckkraft);
    setzen(q, 0, 0, rampe);
    // The painter has to finish before the pixels are read.
    q.end();
    std::array<uchar, 256> tafel;
    const auto* b = reinterpret_cast<const uint*>(bild.constScanLine(0));
    for (int x = 0; x < 256; ++x) tafel[x] = uchar(qAlpha(b[x]));
    return tafel;
}

// The pixel the backdrop's colour fills with at `deckkraft`.
uint grundPixel(double deckkraft, QPainter::RenderHints hinweise) {
    // One fully covered pixel goes through the same `fuellen` as the real backdrop, with the same
    // hints, so it has the engine's own rounding.
    QImage pixel = durchsichtig(QSize(1, 1));
    QPainter q(&pixel);
    q.setRenderHints(hinweise);
    q.setOpacity(deckkraft);
    QPainterPath pfad;
    pfad.addRect(0, 0, 1, 1);
    fuellen(q, pfad, QRect(0, 0, 1, 1), grundFarbe());
    q.end();
    return *reinterpret_cast<const uint*>(pixel.constScanLine(0));
}

}  // namespace

// Rasterises the backdrop's outline once, as coverage, so that `mischen` can build the tile at any
// opacity without filling the path again.
Wasserzeichen::Kachelbau::Kachelbau(QRect rahmen, std::optional<Grund> grund, QList<Lage> lagen,
                                    QPainter::RenderHints hinweise)
    : m_rahmen(rahmen), m_grund(std::move(grund)), m_lagen(std::move(lagen)), m_hinweise(hinweise) {
    // Without a backdrop the coverage stays empty; `mischen` reads it only when there is one.
    if (!m_grund || m_rahmen.isEmpty()) return;
    // The coverage is the alpha of the backdrop filled in opaque white.
    QImage maske = durchsichtig(m_rahmen.size());
    {
        QPainter q(&maske);
        q.setRenderHints(m_hinweise);
        // The frame can start at negative coordinates, because backdrop and rim reach beyond the
        // part. Shifting by its corner puts that corner at pixel (0, 0).
        q.translate(-m_rahmen.topLeft());
        hinterlegen(q, *m_grund, Qt::white, 1);
    }
    // One byte per pixel, row after row without padding; `mischen` walks through it in the same
    // order.
    m_deckung.resize(qsizetype(m_rahmen.width()) * m_rahmen.height());
    uchar* d = reinterpret_cast<uchar*>(m_deckung.data());
    for (int y = 0; y < maske.height(); ++y) {
        const auto* z = reinterpret_cast<const QRgb*>(maske.constScanLine(y));
        for (int x = 0; x < maske.width(); ++x) *d++ = uchar(qAlpha(z[x]));
    }
}

// Composes the tile with the painter: the backdrop first, at half opacity, then the layers in list
// order, so that later ones lie on top.
QImage Wasserzeichen::Kachelbau::malen(double deckkraft) const {
    QImage k = durchsichtig(m_rahmen.size());
    if (k.isNull()) return k;
    QPainter q(&k);
    q.setRenderHints(m_hinweise);
    q.translate(-m_rahmen.topLeft());
    if (m_grund) hinterlegen(q, *m_grund, grundFarbe(), 0.5 * deckkraft);
    // Set after the backdrop, whose painting restores the previous opacity.
    q.setOpacity(deckkraft);
    for (const Lage& l : m_lagen) setzen(q, l.ort.x(), l.ort.y(), l.bild);
    return k;
}

// The counterpart of `malen` that blends by hand. `frei` is an image offered for reuse: it is
// taken if size and format fit and its old content is overwritten, otherwise a new one is made.
QImage Wasserzeichen::Kachelbau::mischen(double deckkraft, QImage frei) const {
    // Every pixel is written below when there is a backdrop; otherwise the tile starts cleared.
    QImage k = frei.size() == m_rahmen.size() && frei.format() == QImage::Format_ARGB32_Premultiplied
                   ? std::move(frei)
                   : QImage(m_rahmen.size(), QImage::Format_ARGB32_Premultiplied);
    if (k.isNull()) return k;
    if (!m_grund) std::memset(k.bits(), 0, size_t(k.sizeInBytes()));
    const int breite = k.width();
    if (m_grund) {
        uint tafel[256];
        const uint farbe = grundPixel(0.5 * deckkraft, m_hinweise);
        // The backdrop has one colour, so a pixel depends on its coverage alone. 256 prepared
        // values turn the loop over the tile into lookups.
        for (uint c = 0; c < 256; ++c) tafel[c] = malAlpha(farbe, c);
        const uchar* d = reinterpret_cast<const uchar*>(m_deckung.constData());
        for (int y = 0; y < k.height(); ++y) {
            auto* z = reinterpret_cast<uint*>(k.scanLine(y));
            for (int x = 0; x < breite; ++x) z[x] = tafel[*d++];
        }
    }
    // The engine takes each channel x to x · f / 255 for one factor f, which the whole ramp
    // shows; where it would not, each channel goes through the ramp itself.
    const std::array<uchar, 256> tafel = bildTafel(deckkraft);
    // The entry for 255 is the factor itself, as 255 · f / 255 = f.
    const uint faktor = tafel[255];
    bool einFaktor = true;
    // One deviating entry is enough to send the layers through the table, which is slower because
    // the vector stages are not used there.
    for (uint x = 0; x < 256; ++x) einFaktor = einFaktor && tafel[x] == malAlpha(x, faktor);
    for (const Lage& l : m_lagen) {
        const QPoint ort = l.ort - m_rahmen.topLeft();
        // Clips the layer to the tile. Without any overlap the rectangle is empty and the loop
        // does not run.
        const QRect teil = QRect(ort, l.bild.size()) & k.rect();
        for (int y = teil.top(); y <= teil.bottom(); ++y) {
            uint* nach = reinterpret_cast<uint*>(k.scanLine(y)) + teil.left();
            // Skips the clipped rows and columns: a layer at x = -3 is read from its column 3.
            const uint* von =
                reinterpret_cast<const uint*>(l.bild.constScanLine(y - ort.y())) + (teil.left() - ort.x());
            if (einFaktor)
                ueberlagern(nach, von, teil.width(), faktor);
            else
                ueberlagern(nach, von, teil.width(), tafel.data());
        }
    }
    return k;
}

// Notes for each row the columns [anfang, ende) outside which the tile is empty, so that
// `zeichnenUeber` can skip them. Gaps between glyphs stay inside the range. An empty row gives
// (width, width), which covers nothing.
Wasserzeichen::Stuecke::Kachel Wasserzeichen::Stuecke::fertig(QImage bild) {
    Kachel k{std::move(bild), {}};
    k.zeilen.reserve(k.bild.height());
    for (int y = 0; y < k.bild.height(); ++y) {
        const auto* z = reinterpret_cast<const uint*>(k.bild.constScanLine(y));
        int anfang = 0, ende = k.bild.width();
        while (anfang < ende && z[anfang] == 0) ++anfang;
        while (ende > anfang && z[ende - 1] == 0) --ende;
        k.zeilen.append({anfang, ende});
    }
    return k;
}

// Every position of every part: logo tiles first, then text tiles, in drawing order.
QList<Wasserzeichen::Platz> Wasserzeichen::plaetze(const std::optional<QImage>& logo, double W, double H,
                                                   Stuecke& stuecke, QPainter::RenderHints hinweise) const {
    // The entries point to tiles held in `stuecke`. The logo's tile must therefore stay in place
    // while the text's tile is made, and `stuecke` must live as long as the list is used.
    QList<Platz> liste;
    if (logoAn && logo && !logo->isNull()) {
        // Margins and sizes are percentages of the width, in both directions: 4 at W 1000 is 40
        // pixels at the top as well as at the side.
        const double m = runden(W * rand / 100);
        const QSizeF box = logoGroesse(W, H, logo->width(), logo->height(), groesse, m);
        const double w = box.width(), h = box.height();
        // The backdrop and the logo are composed once into one tile, which every position
        // receives; composing is associative, so this is the same as drawing both there.
        const QImage& skaliert = stuecke.logo(*logo, box.toSize());
        // A logo 40 high gets a backdrop 9 wider on every side (0.22 · 40 = 8.8), so a logo of 160
        // x 40 has a frame from (-9, -9) of 178 x 58.
        const int wachsen = hinterlegt ? int(runden(0.22 * h)) : 0;
        const QRect rahmen = QRect(0, 0, int(w), int(h)).adjusted(-wachsen, -wachsen, wachsen, wachsen);
        // The key must hold everything that shapes the tile apart from the opacity, which is
        // passed beside it. A new setting that alters the tile has to join the key, or a tile
        // composed for the old value could be used.
        const Stuecke::Kachel& kachel = stuecke.kachel(
            0, schluessel({double(skaliert.cacheKey()), w, h, double(hinterlegt), double(hinweise)}), deckkraft, [&] {
                std::optional<Kachelbau::Grund> grund;
                if (hinterlegt) grund = Kachelbau::Grund{QRectF(0, 0, w, h), double(wachsen), runden(0.2 * h)};
                return Kachelbau(rahmen, grund, {{skaliert, QPoint(0, 0)}}, hinweise);
            });
        const auto eines = [&](double x, double y) {
            // The tile starts at its frame's corner, not at the logo's: a logo at (800, 720) with
            // a backdrop of 9 puts the tile at (791, 711).
            liste.append({&kachel, QPoint(int(x) + rahmen.left(), int(y) + rahmen.top())});
        };
        if (!gekachelt) {
            const QPointF lage = ankerLage(anker, W, H, w, h, m);
            eines(lage.x(), lage.y());
        } else {
            const double g = runden(W * kachelAbstand / 100);
            // The step is the size plus the gap. At W 1000 with a gap of 24, a logo of 160 x 40
            // repeats every 400 pixels across and every 280 down.
            kacheln(W, H, m, std::max(h + g, 1.0), std::max(w + g, 1.0), eines);
        }
    }
    const QString inhalt = text.inhalt.trimmed();
    if (!text.an || inhalt.isEmpty()) return liste;
    const double m = runden(W * text.rand / 100);
    // The 8 pixels are a minimum for the wanted size only; the fitting below may go under it.
    double f = std::max(8.0, runden(W * text.groesse / 100));
    const QString name = schriftName(text.schrift, text.fett);
    QFont schrift(name);
    schrift.setBold(text.fett);
    if (text.schrift == u"mono")
        schrift.setStyleHint(QFont::Monospace);
    else if (text.schrift == u"serif")
        schrift.setStyleHint(QFont::Serif);
    else
        schrift.setStyleHint(QFont::SansSerif);
    // The text with its backdrop stays inside the margins: a size whose line would run past
    // them shrinks until it fits (the faces at hand are wider than those the sizes were made for).
    const double freiB = std::max(W - 2 * m, 1.0), freiH = std::max(H - 2 * m, 1.0);
    // Besides testing the size, this leaves `schrift` set to it, and the code below relies on
    // that. The backdrop's padding counts twice, once for each side.
    const auto passt = [&](double g) {
        schrift.setPixelSize(std::max(1, int(g)));
        const double rand = text.hinterlegt ? 2 * runden(0.28 * g) : 0;
        return std::ceil(QFontMetricsF(schrift).horizontalAdvance(inhalt)) + rand <= freiB &&
               std::ceil(1.2 * g) + rand <= freiH;
    };
    if (!passt(f)) {
        schrift.setPixelSize(std::max(1, int(f)));
        const double breit =
            std::ceil(QFontMetricsF(schrift).horizontalAdvance(inhalt)) + (text.hinterlegt ? 2 * runden(0.28 * f) : 0);
        // The first guess shrinks in proportion and is at least one pixel smaller. With f 50, a
        // line of 1150 and 920 free, it is 50 · 0.8 = 40, provided the height allows it.
        f = std::max(1.0, std::min(f - 1, std::floor(f * std::min(freiB / breit, freiH / (1.2 * f + 1)))));
        while (f > 1 && !passt(f)) --f;
        // The loop can end at size 1 without calling `passt`, which leaves `schrift` one size or
        // more too large; this call brings it in line with `f`.
        passt(f);
    }
    const double lh = std::ceil(1.2 * f);
    // At least one pixel, so that small text keeps a visible shadow; at f 50 it is 2.
    const double versatz = std::max(1.0, runden(0.04 * f));
    // The glyphs and their shadow are rendered once, composed with the backdrop into one tile
    // (composing is associative, so placing it is the same as drawing all three there), and
    // every position receives that tile.
    const Stuecke::Text& stueck = stuecke.text(inhalt, schrift, text.schrift, text.fett, int(f), text.farbe,
                                               farbe(text.farbe), QFontMetricsF(schrift).ascent());
    const double tw = stueck.breite;
    const int wachsen = text.hinterlegt ? int(runden(0.28 * f)) : 0;
    const QRect glyphen(stueck.versatz, stueck.glyphen.size());
    // The shadow lies towards the top edge.
    const QRect schatten = glyphen.translated(0, -int(versatz));
    // Glyphs can stick out of the text box and the shadow lies above them, so the frame is the
    // union of all parts and nothing is cut off.
    QRect rahmen = glyphen | schatten;
    if (text.hinterlegt) rahmen |= QRect(0, 0, int(tw), int(lh)).adjusted(-wachsen, -wachsen, wachsen, wachsen);
    const Stuecke::Kachel& kachel = stuecke.kachel(
        1, schluessel({double(stueck.glyphen.cacheKey()), tw, lh, f, double(text.hinterlegt), double(hinweise)}),
        text.deckkraft, [&] {
            std::optional<Kachelbau::Grund> grund;
            if (text.hinterlegt) grund = Kachelbau::Grund{QRectF(0, 0, tw, lh), double(wachsen), runden(0.25 * f)};
            return Kachelbau(rahmen, grund,
                             {{stueck.schatten, schatten.topLeft()}, {stueck.glyphen, glyphen.topLeft()}}, hinweise);
        });
    const auto eines = [&](double x, double y) {
        liste.append({&kachel, QPoint(int(x) + rahmen.left(), int(y) + rahmen.top())});
    };
    if (!text.gekachelt) {
        const QPointF lage = ankerLage(text.anker, W, H, tw, lh, m);
        eines(lage.x(), lage.y());
    } else {
        // Tiled text has a fixed gap of 24 percent of the width; `kachelAbstand` applies to the
        // logo alone. Rows stand closer than columns: at W 1000 the gap is 240 across and 120
        // down.
        const double g = runden(W * 24 / 100);
        kacheln(W, H, m, std::max(runden(g / 2) + lh, 1.0), std::max(g + tw, 1.0), eines);
    }
    return liste;
}

void Wasserzeichen::zeichnen(QPainter& p, const std::optional<QImage>& logo, double W, double H,
                             Stuecke* stuecke) const {
    // Stands in when the caller keeps no `Stuecke`. It is declared outside the loop because the
    // places point into it; everything is then rendered anew on each call.
    Stuecke eigene;
    for (const Platz& platz : plaetze(logo, W, H, stuecke ? *stuecke : eigene, p.renderHints()))
        setzen(p, platz.ort.x(), platz.ort.y(), platz.kachel->bild);
}

// Leaves in `ziel` the ground with the watermark on it. If `ziel` and `grund` are still the images
// of the last call with the same `stuecke`, only the columns touched by old or new tiles are
// written again.
void Wasserzeichen::zeichnenUeber(QImage& ziel, const QImage& grund, const std::optional<QImage>& logo,
                                  Stuecke* stuecke) const {
    constexpr auto format = QImage::Format_ARGB32_Premultiplied;
    const QImage quelle = grund.format() == format ? grund : grund.convertToFormat(format);
    // An image gets a new cache key when it is written to, so equal keys show that both are
    // unchanged since the last call. This has to be settled before `ziel` may be replaced below.
    const bool weiter = stuecke && !ziel.isNull() && ziel.size() == grund.size() && ziel.format() == format &&
                        ziel.cacheKey() == stuecke->letztes.ziel && grund.cacheKey() == stuecke->letztes.grund;
    if (ziel.size() != grund.size() || ziel.format() != format) ziel = QImage(grund.size(), format);
    if (ziel.isNull() || quelle.isNull()) return;
    Stuecke eigene;
    const QList<Platz> liste = plaetze(logo, ziel.width(), ziel.height(), stuecke ? *stuecke : eigene,
                                       QPainter::Antialiasing | QPainter::TextAntialiasing);
    const int breite = ziel.width();
    // The columns [von, bis) of row `y` that a tile covered last time or covers now, merged.
    QList<Stuecke::Gesetzt> vorher;
    if (weiter) vorher = stuecke->letztes.plaetze;
    std::vector<std::pair<int, int>> spannen;
    const auto spannenIn = [&](int y) {
        spannen.clear();
        // Adds one tile's columns in this row, clipped to the picture. Old and new tiles both
        // count: the old ones must be wiped and the new ones need a clean ground.
        const auto dazu = [&](QPoint ort, const QList<std::pair<int, int>>& zeilen) {
            const int ky = y - ort.y();
            if (ky < 0 || ky >= zeilen.size()) return;
            const int von = std::max(ort.x() + zeilen[ky].first, 0),
                      bis = std::min(ort.x() + zeilen[ky].second, breite);
            if (von < bis) spannen.emplace_back(von, bis);
        };
        for (const Stuecke::Gesetzt& g : vorher) dazu(g.ort, g.zeilen);
        for (const Platz& p : liste) dazu(p.ort, p.kachel->zeilen);
        // Once sorted, one pass joins ranges that overlap or touch: (10, 20), (15, 30), (30, 40),
        // (50, 60) become (10, 40), (50, 60). No column of the ground is then copied twice.
        // Writing in place works because `n` does not overtake the entry being read.
        std::sort(spannen.begin(), spannen.end());
        std::size_t n = 0;
        for (const auto& s : spannen) {
            if (n > 0 && s.first <= spannen[n - 1].second)
                spannen[n - 1].second = std::max(spannen[n - 1].second, s.second);
            else
                spannen[n++] = s;
        }
        spannen.resize(n);
    };
    // Row by row: the row of the ground as it is (what drawing it with CompositionMode_Source
    // does), then the rows of the tiles on it, in drawing order, while it is in the cache.
    for (int y = 0; y < ziel.height(); ++y) {
        const auto* grundZeile = reinterpret_cast<const uint*>(quelle.constScanLine(y));
        uint* zeile = nullptr;
        if (!weiter) {
            zeile = reinterpret_cast<uint*>(ziel.scanLine(y));
            kopieren(zeile, grundZeile, breite);
        } else {
            spannenIn(y);
            if (spannen.empty()) continue;
            zeile = reinterpret_cast<uint*>(ziel.scanLine(y));
            // All spans get their ground back before the first tile is blended. Otherwise the new
            // tiles would be laid over the old ones and grow darker with every call.
            for (const auto& [von, bis] : spannen) kopieren(zeile + von, grundZeile + von, bis - von);
        }
        for (const Platz& platz : liste) {
            const QImage& bild = platz.kachel->bild;
            const int ky = y - platz.ort.y();
            if (ky < 0 || ky >= bild.height()) continue;
            const auto [anfang, ende] = platz.kachel->zeilen[ky];
            // Clips to the picture: a tile at x = -30 with the range [5, 100) covers columns 0 to
            // 69, read from the tile's column 30 on.
            const int von = std::max(platz.ort.x() + anfang, 0), bis = std::min(platz.ort.x() + ende, breite);
            if (von < bis)
                ueberlagern(zeile + von, reinterpret_cast<const uint*>(bild.constScanLine(ky)) + (von - platz.ort.x()),
                            bis - von);
        }
    }
    if (!stuecke) return;
    Stuecke::Letztes& l = stuecke->letztes;
    l.plaetze.clear();
    l.plaetze.reserve(liste.size());
    // The row ranges are stored along with the position, not a pointer to the tile, because the
    // tile may have been replaced by the next call.
    for (const Platz& p : liste) l.plaetze.append({p.ort, p.kachel->zeilen});
    l.grund = grund.cacheKey();
    // Read after the last write to `ziel`, since writing changes the key; an earlier reading would
    // not match next time.
    l.ziel = ziel.cacheKey();
}

// Stamps an encoded photo and returns it as JPEG with a preview. Data that cannot be decoded, or
// any later step that fails, gives an empty result instead of an unstamped photo.
std::optional<VorbereitetesFoto> Wasserzeichen::stempeln(const QByteArray& daten,
                                                         const std::optional<QImage>& logo) const {
    QImage bild;
    if (daten.isEmpty() || !bild.loadFromData(daten) || bild.isNull()) return std::nullopt;
    // RGB32 has no transparency, which suits JPEG, and keeps the photo's full size.
    QImage flaeche(bild.size(), QImage::Format_RGB32);
    if (flaeche.isNull()) return std::nullopt;
    {
        QPainter p(&flaeche);
        p.drawImage(QPoint(0, 0), bild.convertToFormat(QImage::Format_RGB32));
        // The hints must be set before `zeichnen`, which takes them from the painter for composing
        // its tiles.
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        zeichnen(p, logo, flaeche.width(), flaeche.height());
    }
    const auto jpeg = FotoVorbereitung::jpegDaten(flaeche, 0.9);
    if (!jpeg) return std::nullopt;
    // The preview is made from the stamped JPEG, so it carries the watermark too.
    const auto klein = FotoVorbereitung::herunterrechnen(*jpeg, FotoVorbereitung::vorschauKante);
    if (!klein) return std::nullopt;
    const auto vorschau = FotoVorbereitung::jpegDaten(*klein, FotoVorbereitung::vorschauQualitaet);
    if (!vorschau) return std::nullopt;
    // Width and height are those of the full picture, not of the preview.
    return VorbereitetesFoto{*jpeg, *vorschau, flaeche.width(), flaeche.height()};
}
