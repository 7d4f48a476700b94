#include "wasserzeichen/Wasserzeichen.h"

#include "kern/Baender.h"
#include "kern/json/JSONKit.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

double runden(double x) { return std::round(x); }

QString getrimmt(const QString& s) { return s.trimmed(); }

}  // namespace

const QStringList& Wasserzeichen::alleAnker() {
    static const QStringList liste{
        QStringLiteral("top-left"),    QStringLiteral("top-center"),    QStringLiteral("top-right"),
        QStringLiteral("center-left"), QStringLiteral("center"),        QStringLiteral("center-right"),
        QStringLiteral("bottom-left"), QStringLiteral("bottom-center"), QStringLiteral("bottom-right")};
    return liste;
}

const QStringList& Wasserzeichen::schriften() {
    static const QStringList liste{QStringLiteral("sans"), QStringLiteral("serif"), QStringLiteral("mono")};
    return liste;
}

const Wasserzeichen& Wasserzeichen::standard() {
    static const Wasserzeichen w = ausKonfiguration(std::nullopt);
    return w;
}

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
        if (ende != b.constData() + b.size()) return std::numeric_limits<double>::quiet_NaN();
        return d;
    }
    case JSONWert::Art::liste:
    case JSONWert::Art::objekt: return std::numeric_limits<double>::quiet_NaN();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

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

bool Wasserzeichen::istHexFarbe(const QString& text) {
    const QList<uint> z = text.toUcs4();
    if ((z.size() != 4 && z.size() != 7) || z[0] != '#') return false;
    for (int i = 1; i < z.size(); ++i) {
        uint c = z[i];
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

Wasserzeichen Wasserzeichen::ausKonfiguration(const std::optional<JSONWert>& wert) {
    const JSONWert::Objekt aussen = wert ? wert->objektWert().value_or(JSONWert::Objekt{}) : JSONWert::Objekt{};
    const auto wahr = [](const JSONWert::Objekt& o, const char* k, bool vorgabe) {
        const auto w = o.wert(QLatin1StringView(k));
        return w ? alsWahr(*w) : vorgabe;
    };
    const auto zahl = [](const JSONWert::Objekt& o, const char* k, double vorgabe, double min, double max) {
        const auto w = o.wert(QLatin1StringView(k));
        if (!w) return vorgabe;
        const double d = alsZahl(*w);
        if (!std::isfinite(d)) return vorgabe;
        return std::min(std::max(d, min), max);
    };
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
        if (!inhalt.isEmpty() && inhalt.back().isHighSurrogate()) inhalt.back() = QChar(0xFFFD);
        x.inhalt = inhalt;
    }
    x.anker = auswahl(t, "anchor", alleAnker(), QStringLiteral("bottom-left"));
    x.groesse = zahl(t, "sizePct", 5, 1, 30);
    x.deckkraft = zahl(t, "opacity", 0.9, 0.05, 1);
    x.rand = zahl(t, "marginPct", 4, 0, 25);
    if (const auto f = t.wert(QLatin1StringView("color")); f && f->textWert() && istHexFarbe(*f->textWert()))
        x.farbe = *f->textWert();
    x.schrift = auswahl(t, "fontFamily", schriften(), QStringLiteral("sans"));
    x.fett = wahr(t, "bold", true);
    x.hinterlegt = wahr(t, "backdrop", false);
    x.gekachelt = wahr(t, "tiled", false);
    return z;
}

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

bool Wasserzeichen::zeichnetEtwas(const std::optional<QString>& logoPfad) const {
    if (logoAn && logoPfad && !logoPfad->isEmpty()) return true;
    return text.an && !getrimmt(text.inhalt).isEmpty();
}

std::optional<Stempelplan> Stempelplan::aus(const ExposeEinstellungen& e, std::optional<bool> objektSchalter,
                                            bool erzwingen) {
    bool an = false;
    if (erzwingen)
        an = true;
    else if (objektSchalter)
        an = *objektSchalter;
    else {
        const auto w = e.werte.wert(QLatin1StringView("watermark_enabled"));
        an = w && w->wahrWert() == std::optional(true);
    }
    if (!an) return std::nullopt;
    std::optional<QString> logo;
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
    if (!plan.wasserzeichen.logoAn) plan.logoPfad.reset();
    return plan;
}

// ---- drawing ----

QSizeF Wasserzeichen::logoGroesse(double W, double H, double lb, double lh, double groesse, double rand) {
    const double m = rand;  // margin in pixels
    const double a = lb == 0 ? 1 : lh / lb;
    const double freiB = std::max(W - 2 * m, 1.0);
    const double freiH = std::max(H - 2 * m, 1.0);
    double w = std::min(freiB, std::max(8.0, runden(W * groesse / 100)));
    double h = runden(a * w);
    if (h > freiH) {
        w = runden(freiH / (a == 0 ? 1 : a));
        h = freiH;
    }
    return QSizeF(std::max(w, 1.0), std::max(h, 1.0));
}

QPointF Wasserzeichen::ankerLage(const QString& anker, double W, double H, double w, double h, double m) {
    const QStringList teile = anker.split(u'-', Qt::SkipEmptyParts);
    QString senkrecht = QStringLiteral("center"), waagrecht = QStringLiteral("center");
    if (teile.size() >= 1) senkrecht = teile[0];
    if (teile.size() == 2) waagrecht = teile[1];
    const double x = waagrecht == u"left" ? m : waagrecht == u"right" ? W - w - m : (W - w) / 2;
    const double y = senkrecht == u"top" ? m : senkrecht == u"bottom" ? H - h - m : (H - h) / 2;
    return QPointF(runden(x), runden(y));
}

QColor Wasserzeichen::farbe(const QString& text) {
    QString rest = text.mid(1);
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

void hinterlegen(QPainter& p, const QRectF& r, double wachsen, double radiusGrenze, double deckkraft) {
    const QRectF g = r.adjusted(-wachsen, -wachsen, wachsen, wachsen);
    const double radius = std::max(0.0, std::min({g.width() / 2, radiusGrenze, g.height() / 2}));
    p.save();
    p.setOpacity(0.5 * deckkraft);
    QPainterPath pfad;
    pfad.addRoundedRect(g, radius, radius);
    pfad.setFillRule(Qt::WindingFill);
    // In bands: waking the raster engine's thread pool costs more than the work of a tile.
    Baender::inBaendern(p, g, [&] { p.fillPath(pfad, QColor::fromRgbF(0, 0, 0, 0.55)); });
    p.restore();
}

// Positions of a tiled part: rows from m while below H - m, odd rows shifted left by half a step.
template <class F>
void kacheln(double W, double H, double m, double zeilenSchritt, double spaltenSchritt, F f) {
    if (!(m < H - m)) return;
    int zeile = 0;
    for (double y = m; y < H - m; y += zeilenSchritt, ++zeile) {
        const double start = zeile % 2 == 0 ? m : m - runden(spaltenSchritt / 2);
        for (double x = start; x < W - m; x += spaltenSchritt) f(x, y);
    }
}

// Places a composed tile, in bands.
void setzen(QPainter& p, int x, int y, const QImage& kachel) {
    Baender::jeBand(kachel.rect(),
                    [&](const QRect& teil) { p.drawImage(QPoint(x, y) + teil.topLeft(), kachel, teil); });
}

QString schriftName(const QString& schrift, bool fett) {
    if (schrift == u"serif") return fett ? QStringLiteral("Georgia-Bold") : QStringLiteral("Georgia");
    if (schrift == u"mono") return fett ? QStringLiteral("Menlo-Bold") : QStringLiteral("Menlo-Regular");
    return fett ? QStringLiteral("HelveticaNeue-Bold") : QStringLiteral("HelveticaNeue");
}

}  // namespace

const Wasserzeichen::Stuecke::Text& Wasserzeichen::Stuecke::text(const QString& inhalt, const QFont& schrift,
                                                                 const QString& schriftName, bool fett, int groesse,
                                                                 const QString& farbe, const QColor& fuellung,
                                                                 double grundlinie) {
    for (int i = 0; i < m_texte.size(); ++i) {
        const Text& t = m_texte[i];
        if (t.inhalt == inhalt && t.schrift == schriftName && t.fett == fett && t.groesse == groesse &&
            t.farbe == farbe) {
            if (i > 0) m_texte.move(i, 0);
            return m_texte.first();
        }
    }
    // The glyphs' extent around the box's top-left, on whole pixels so that the glyphs fall on
    // the same sub-pixel positions as when drawn in place.
    const QFontMetricsF masse(schrift);
    const QRectF umriss = masse.boundingRect(inhalt).translated(0, grundlinie).adjusted(-2, -2, 2, 2);
    const QRect ganz = umriss.toAlignedRect();
    Text t{inhalt, schriftName, farbe,         fett, groesse, std::ceil(masse.horizontalAdvance(inhalt)),
           {},     {},          ganz.topLeft()};
    t.glyphen = QImage(ganz.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    t.glyphen.fill(Qt::transparent);
    {
        QPainter q(&t.glyphen);
        q.setRenderHint(QPainter::Antialiasing);
        q.setRenderHint(QPainter::TextAntialiasing);
        q.setFont(schrift);
        q.setPen(fuellung);
        q.drawText(QPointF(-ganz.left(), grundlinie - ganz.top()), inhalt);
    }
    // The shadow has the glyphs' coverage in black at 0.45; it lies `schattenVersatz` higher.
    t.schatten = QImage(t.glyphen.size(), QImage::Format_ARGB32_Premultiplied);
    // The fill is opaque (`farbe` has no alpha), so the glyphs' alpha is their coverage.
    for (int y = 0; y < t.glyphen.height(); ++y) {
        const auto* von = reinterpret_cast<const QRgb*>(t.glyphen.constScanLine(y));
        auto* nach = reinterpret_cast<QRgb*>(t.schatten.scanLine(y));
        for (int x = 0; x < t.glyphen.width(); ++x) nach[x] = qRgba(0, 0, 0, (qAlpha(von[x]) * 115 + 127) / 255);
    }
    m_texte.prepend(std::move(t));
    if (m_texte.size() > 8) m_texte.removeLast();
    return m_texte.first();
}

const QImage& Wasserzeichen::Stuecke::logo(const QImage& bild, QSize box) {
    if (m_logo.bild != bild.cacheKey() || m_logo.box != box || m_logo.skaliert.isNull()) {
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
    if (!bild.isNull()) std::memset(bild.bits(), 0, size_t(bild.sizeInBytes()));
    return bild;
}

}  // namespace

// Every position of every part: logo tiles first, then text tiles, in drawing order.
QList<Wasserzeichen::Platz> Wasserzeichen::plaetze(const std::optional<QImage>& logo, double W, double H,
                                                   Stuecke& stuecke, QPainter::RenderHints hinweise) const {
    QList<Platz> liste;
    if (logoAn && logo && !logo->isNull()) {
        const double m = runden(W * rand / 100);
        const QSizeF box = logoGroesse(W, H, logo->width(), logo->height(), groesse, m);
        const double w = box.width(), h = box.height();
        // The backdrop and the logo are composed once into one tile, which every position
        // receives; composing is associative, so this is the same as drawing both there.
        const QImage& skaliert = stuecke.logo(*logo, box.toSize());
        const int wachsen = hinterlegt ? int(runden(0.22 * h)) : 0;
        const QRect rahmen = QRect(0, 0, int(w), int(h)).adjusted(-wachsen, -wachsen, wachsen, wachsen);
        const QImage& kachel = stuecke.kachel(
            0, schluessel({double(skaliert.cacheKey()), w, h, double(hinterlegt), deckkraft, double(hinweise)}), [&] {
                QImage k = durchsichtig(rahmen.size());
                QPainter q(&k);
                q.setRenderHints(hinweise);
                q.translate(-rahmen.topLeft());
                if (hinterlegt) hinterlegen(q, QRectF(0, 0, w, h), wachsen, runden(0.2 * h), deckkraft);
                q.setOpacity(deckkraft);
                setzen(q, 0, 0, skaliert);
                return k;
            });
        const auto eines = [&](double x, double y) {
            liste.append({&kachel, QPoint(int(x) + rahmen.left(), int(y) + rahmen.top())});
        };
        if (!gekachelt) {
            const QPointF lage = ankerLage(anker, W, H, w, h, m);
            eines(lage.x(), lage.y());
        } else {
            const double g = runden(W * kachelAbstand / 100);
            kacheln(W, H, m, std::max(h + g, 1.0), std::max(w + g, 1.0), eines);
        }
    }
    const QString inhalt = text.inhalt.trimmed();
    if (!text.an || inhalt.isEmpty()) return liste;
    const double m = runden(W * text.rand / 100);
    const double f = std::max(8.0, runden(W * text.groesse / 100));
    const QString name = schriftName(text.schrift, text.fett);
    QFont schrift(name);
    schrift.setPixelSize(std::max(1, int(f)));
    schrift.setBold(text.fett);
    if (text.schrift == u"mono")
        schrift.setStyleHint(QFont::Monospace);
    else if (text.schrift == u"serif")
        schrift.setStyleHint(QFont::Serif);
    else
        schrift.setStyleHint(QFont::SansSerif);
    const double lh = std::ceil(1.2 * f);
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
    QRect rahmen = glyphen | schatten;
    if (text.hinterlegt) rahmen |= QRect(0, 0, int(tw), int(lh)).adjusted(-wachsen, -wachsen, wachsen, wachsen);
    const QImage& kachel =
        stuecke.kachel(1,
                       schluessel({double(stueck.glyphen.cacheKey()), tw, lh, f, double(text.hinterlegt),
                                   text.deckkraft, double(hinweise)}),
                       [&] {
                           QImage k = durchsichtig(rahmen.size());
                           QPainter q(&k);
                           q.setRenderHints(hinweise);
                           q.translate(-rahmen.topLeft());
                           if (text.hinterlegt)
                               hinterlegen(q, QRectF(0, 0, tw, lh), wachsen, runden(0.25 * f), text.deckkraft);
                           q.setOpacity(text.deckkraft);
                           setzen(q, schatten.left(), schatten.top(), stueck.schatten);
                           setzen(q, glyphen.left(), glyphen.top(), stueck.glyphen);
                           return k;
                       });
    const auto eines = [&](double x, double y) {
        liste.append({&kachel, QPoint(int(x) + rahmen.left(), int(y) + rahmen.top())});
    };
    if (!text.gekachelt) {
        const QPointF lage = ankerLage(text.anker, W, H, tw, lh, m);
        eines(lage.x(), lage.y());
    } else {
        const double g = runden(W * 24 / 100);
        kacheln(W, H, m, std::max(runden(g / 2) + lh, 1.0), std::max(g + tw, 1.0), eines);
    }
    return liste;
}

void Wasserzeichen::zeichnen(QPainter& p, const std::optional<QImage>& logo, double W, double H,
                             Stuecke* stuecke) const {
    Stuecke eigene;
    for (const Platz& platz : plaetze(logo, W, H, stuecke ? *stuecke : eigene, p.renderHints()))
        setzen(p, platz.ort.x(), platz.ort.y(), *platz.kachel);
}

void Wasserzeichen::zeichnenUeber(QImage& ziel, const QImage& grund, const std::optional<QImage>& logo,
                                  Stuecke* stuecke) const {
    constexpr auto format = QImage::Format_ARGB32_Premultiplied;
    const QImage quelle = grund.format() == format ? grund : grund.convertToFormat(format);
    if (ziel.size() != grund.size() || ziel.format() != format) ziel = QImage(grund.size(), format);
    if (ziel.isNull() || quelle.isNull()) return;
    Stuecke eigene;
    const QList<Platz> liste = plaetze(logo, ziel.width(), ziel.height(), stuecke ? *stuecke : eigene,
                                       QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPainter p(&ziel);
    Baender::jeBand(ziel.rect(), [&](const QRect& streifen) {
        // The rows of the ground as they are (what drawing it with CompositionMode_Source does).
        for (int y = streifen.top(); y <= streifen.bottom(); ++y)
            std::memcpy(ziel.scanLine(y), quelle.constScanLine(y), size_t(ziel.width()) * 4);
        for (const Platz& platz : liste) {
            const QRect teil = QRect(platz.ort, platz.kachel->size()) & streifen;
            if (!teil.isEmpty()) p.drawImage(teil.topLeft(), *platz.kachel, teil.translated(-platz.ort));
        }
    });
}

std::optional<VorbereitetesFoto> Wasserzeichen::stempeln(const QByteArray& daten,
                                                         const std::optional<QImage>& logo) const {
    QImage bild;
    if (daten.isEmpty() || !bild.loadFromData(daten) || bild.isNull()) return std::nullopt;
    QImage flaeche(bild.size(), QImage::Format_RGB32);
    if (flaeche.isNull()) return std::nullopt;
    {
        QPainter p(&flaeche);
        p.drawImage(QPoint(0, 0), bild.convertToFormat(QImage::Format_RGB32));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        zeichnen(p, logo, flaeche.width(), flaeche.height());
    }
    const auto jpeg = FotoVorbereitung::jpegDaten(flaeche, 0.9);
    if (!jpeg) return std::nullopt;
    const auto klein = FotoVorbereitung::herunterrechnen(*jpeg, FotoVorbereitung::vorschauKante);
    if (!klein) return std::nullopt;
    const auto vorschau = FotoVorbereitung::jpegDaten(*klein, FotoVorbereitung::vorschauQualitaet);
    if (!vorschau) return std::nullopt;
    return VorbereitetesFoto{*jpeg, *vorschau, flaeche.width(), flaeche.height()};
}
