/*
 * Computes areas and outlines of a measured plan and paints it to an image or JPEG. zeichnen()
 * takes its scale from umriss(), then maps every plan point from metres to pixels through one
 * function. Painting order matters, since later strokes cover earlier ones: room areas, walls,
 * window openings, door openings, then texts and the scale bar. tuerAnschlag() settles the hinge
 * so that the leaf's fixed quarter turn opens to the wanted side. The sample plans at the end are
 * plain data for the same path.
 */
#include "expose/Grundriss.h"

#include "kern/Text.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

double Grundriss::Strecke::laenge() const { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

// The sum's sign depends on whether the corners run clockwise or not, hence the absolute value. A
// room of 4.8 by 2.8 m sums to 26.88, so 13.44 m².
double Grundriss::Raum::flaeche() const {
    if (ecken.size() < 3) return 0;
    double summe = 0;
    for (qsizetype i = 0; i < ecken.size(); ++i) {
        const QPointF& p = ecken[i];
        // The modulo joins the last corner to the first, so the outline must not repeat its first
        // corner to be closed.
        const QPointF& q = ecken[(i + 1) % ecken.size()];
        summe += p.x() * q.y() - q.x() * p.y();
    }
    return std::abs(summe / 2);
}

// This is not the centroid of the area: extra corners on one side pull it there, and in a concave
// room it may fall outside.
QPointF Grundriss::Raum::mitte() const {
    if (ecken.isEmpty()) return {};
    double x = 0, y = 0;
    for (const QPointF& p : ecken) {
        x += p.x();
        y += p.y();
    }
    return {x / static_cast<double>(ecken.size()), y / static_cast<double>(ecken.size())};
}

bool Grundriss::Raum::enthaelt(QPointF p) const {
    if (ecken.size() < 3) return false;
    bool innen = false;
    for (qsizetype i = 0, j = ecken.size() - 1; i < ecken.size(); j = i++) {
        const QPointF& a = ecken[i];
        const QPointF& b = ecken[j];
        // An edge counts only if its ends lie on different sides of the point's height. That skips
        // horizontal edges, so the division never meets a zero, and a ray through a shared corner
        // is not counted twice.
        if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            innen = !innen;
    }
    return innen;
}

// Rooms are summed one by one, so overlapping areas count twice.
double Grundriss::gesamtflaeche() const {
    double s = 0;
    for (const Raum& r : raeume) s += r.flaeche();
    return s;
}

QRectF Grundriss::umriss() const {
    bool erst = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first point seeds all four bounds. Starting from 0 instead would pull the origin into a
    // plan that lies away from it.
    const auto dazu = [&](QPointF p) {
        if (erst) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
            erst = false;
        }
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    };
    // Openings and room corners count as well as walls, so nothing that reaches past the walls
    // shifts out of the margin. Without any point the result is an empty rectangle at the origin.
    for (const auto* liste : {&waende, &tueren, &fenster})
        for (const Strecke& s : *liste) {
            dazu(s.a);
            dazu(s.b);
        }
    for (const Raum& r : raeume)
        for (const QPointF& p : r.ecken) dazu(p);
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// One decimal with a German comma: 93.48 becomes "ca. 93,5 m²".
QString Grundriss::flaechenText(double flaeche) {
    return QStringLiteral("ca. ") + Text::deutsch().toString(flaeche, 'f', 1) + QStringLiteral(" m²");
}

// zeichnen() opens the leaf towards the normal of hinge to free end, so swapping the ends flips
// the side. For the door (3.2, 5.2) to (4.1, 5.2) at the lower edge of the "Kellerabteil" plan the
// probe is (3.65, 5.5), outside both rooms; the hinge moves to (4.1, 5.2) and the leaf opens
// upwards into the room. Between two rooms the given order stays.
std::pair<QPointF, QPointF> Grundriss::tuerAnschlag(const QList<Raum>& raeume, QPointF a, QPointF b) {
    if (raeume.isEmpty()) return {a, b};
    // The lower bound avoids a division by zero for a door of no length.
    const double l = std::max(std::hypot(b.x() - a.x(), b.y() - a.y()), 0.0001);
    const QPointF n(-(b.y() - a.y()) / l, (b.x() - a.x()) / l);
    const QPointF probe = (a + b) / 2 + 0.3 * n;
    for (const Raum& r : raeume)
        if (r.enthaelt(probe)) return {a, b};
    return {b, a};
}

std::optional<QImage> Grundriss::zeichnen(double breite) const {
    if (istLeer()) return std::nullopt;
    const QRectF u = umriss();
    const double w = u.width(), h = u.height();
    // The sheet has 1.2 m of margin on each side and another metre below for bar and footer. For a
    // plan 6.2 by 4.1 m and a width of 1200, 1200 / 8.6 is about 139.5, so the cap of 120 applies
    // and the image is 1032 by 900 pixels.
    const double grenze = breite / (w + 2.4);
    const double s = grenze < 120 ? grenze : 120;
    const double bw = std::round((w + 2.4) * s), bh = std::round((h + 2.4 + 1) * s);
    // Must come before the casts, since converting a double that does not fit an int is undefined.
    if (!std::isfinite(bw) || !std::isfinite(bh) || bw <= 0 || bh <= 0 || bw > 30000 || bh > 30000) return std::nullopt;
    QImage bild(static_cast<int>(bw), static_cast<int>(bh), QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull()) return std::nullopt;
    // A new QImage has uninitialised pixels, so the fill is what makes the background white and
    // opaque.
    bild.fill(Qt::white);
    const auto m = [&](QPointF p) { return QPointF((p.x() - u.left() + 1.2) * s, (p.y() - u.top() + 1.2) * s); };
    const QColor dunkel(27, 26, 24), mittel(93, 90, 85), leise(112, 109, 104);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);

    for (const Raum& r : raeume) {
        if (r.ecken.size() <= 2) continue;
        QPolygonF poly;
        for (const QPointF& p : r.ecken) poly << m(p);
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(244, 242, 238));
        maler.drawPolygon(poly, Qt::WindingFill);
    }
    maler.setBrush(Qt::NoBrush);
    // Walls are drawn 14 cm thick but at least 3 pixels. The square cap extends each line by half
    // its thickness, which closes the corners where two walls meet.
    const double t = std::max(0.14 * s, 3.0);
    maler.setPen(QPen(dunkel, t, Qt::SolidLine, Qt::SquareCap));
    for (const Strecke& st : waende) maler.drawLine(m(st.a), m(st.b));

    // Opens a wall by painting over it in white. The 2 extra pixels remove the antialiased rims,
    // and the flat cap ends the gap exactly at the opening.
    const auto ausschneiden = [&](const Strecke& st) {
        maler.setPen(QPen(Qt::white, t + 2, Qt::SolidLine, Qt::FlatCap));
        maler.drawLine(m(st.a), m(st.b));
    };
    // All windows are cut before any is drawn, so one cut cannot erase a neighbour's lines. The
    // door cuts follow later and win where a door overlaps a window.
    for (const Strecke& f : fenster) ausschneiden(f);
    maler.setPen(QPen(dunkel, std::max(0.015 * s, 1.5), Qt::SolidLine, Qt::FlatCap));
    for (const Strecke& f : fenster) {
        const QPointF d = m(f.b) - m(f.a);
        const double l = std::max(std::hypot(d.x(), d.y()), 0.0001);
        const QPointF n(-d.y() / l, d.x() / l);
        // Three lines: one along each face of the wall and one in its middle.
        for (double k : {-t / 2, 0.0, t / 2}) maler.drawLine(m(f.a) + k * n, m(f.b) + k * n);
    }
    for (const Strecke& d : tueren) ausschneiden(d);
    maler.setPen(QPen(mittel, std::max(0.012 * s, 1.2), Qt::SolidLine, Qt::FlatCap));
    for (const Strecke& d : tueren) {
        const auto [angel, frei] = tuerAnschlag(raeume, d.a, d.b);
        const QPointF hp = m(angel), v = m(frei) - hp;
        const double r = std::max(std::hypot(v.x(), v.y()), 0.0001);
        // The tip of the opened leaf: hinge to free end, turned by 90 degrees and towards the side
        // tuerAnschlag() tested.
        const QPointF e(hp.x() - v.y(), hp.y() + v.x());
        maler.drawLine(hp, e);
        const double von = std::atan2(e.y() - hp.y(), e.x() - hp.x());
        // The arc runs from the open tip back to the free end. Both angles come from atan2, so
        // their difference can be off by a full turn: 180 - (-90) = 270 degrees is brought back to
        // -90, the short way round.
        double diff = std::atan2(v.y(), v.x()) - von;
        while (diff > std::numbers::pi) diff -= 2 * std::numbers::pi;
        while (diff < -std::numbers::pi) diff += 2 * std::numbers::pi;
        QPainterPath bogen;
        // arcTo() first draws a line from the current point to the arc's start; starting at the
        // tip keeps that line from showing.
        bogen.moveTo(e);
        // Qt's angles run counter-clockwise in degrees on a y-down image.
        bogen.arcTo(QRectF(hp.x() - r, hp.y() - r, 2 * r, 2 * r), -von * 180 / std::numbers::pi,
                    -diff * 180 / std::numbers::pi);
        maler.drawPath(bogen);
    }

    // Text needs the font database of a GUI application.
    const bool texte = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // The given y is the middle of the line, while drawText() wants the baseline, so half of
    // ascent minus descent is added. With links set, x is the left edge instead of the centre. The
    // size is kept at 1 or more because Qt rejects a pixel size of 0.
    const auto zeile = [&](const QString& text, double groesse, const QColor& farbe, QPointF mittelpunkt, bool links) {
        QFont f(QStringLiteral("Helvetica"));
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(groesse))));
        maler.setFont(f);
        maler.setPen(farbe);
        const QFontMetricsF fm(f);
        const double x = links ? mittelpunkt.x() : mittelpunkt.x() - fm.horizontalAdvance(text) / 2;
        maler.drawText(QPointF(x, mittelpunkt.y() + (fm.ascent() - fm.descent()) / 2), text);
    };
    if (texte) {
        for (const Raum& r : raeume) {
            // Rooms of 1 m² or less keep their filled area but get no label.
            if (r.ecken.size() <= 2 || r.flaeche() <= 1) continue;
            QList<std::tuple<QString, double, QColor>> zeilen;
            if (r.name) zeilen.append({*r.name, 0.3 * s, dunkel});
            zeilen.append({flaechenText(r.flaeche()), 0.24 * s, mittel});
            const QPointF mp = m(r.mitte());
            // Lines are 0.38 m apart and centred as a block: with a name and an area, the first
            // sits 0.19 m above the middle and the second 0.19 m below.
            double y = mp.y() - 0.19 * s * static_cast<double>(zeilen.size() - 1);
            for (const auto& [text, groesse, farbe] : zeilen) {
                zeile(text, groesse, farbe, QPointF(mp.x(), y), false);
                y += 0.38 * s;
            }
        }
    }
    // The bar is s pixels long, exactly one metre at the chosen scale, and starts at the plan's
    // left edge in the extra strip below.
    const double x0 = 1.2 * s, y0 = bh - 0.55 * s;
    maler.setPen(QPen(dunkel, 2));
    maler.drawLine(QPointF(x0, y0), QPointF(x0 + s, y0));
    maler.drawLine(QPointF(x0, y0 - 6), QPointF(x0, y0 + 6));
    maler.drawLine(QPointF(x0 + s, y0 - 6), QPointF(x0 + s, y0 + 6));
    if (texte) {
        zeile(QStringLiteral("1 m"), 0.18 * s, mittel, QPointF(x0 + 0.5 * s, y0 - 0.2 * s), false);
        // With a single room the total would repeat its label, so the footer leaves it out.
        const QString fuss = raeume.size() < 2 ? QStringLiteral("Maße ca., per LiDAR vermessen")
                                               : QStringLiteral("Gesamt ") + flaechenText(gesamtflaeche()) +
                                                     QStringLiteral(" · Maße ca., per LiDAR vermessen");
        zeile(fuss, 0.18 * s, leise, QPointF(x0 + 1.4 * s, y0), true);
    }
    // Painting has to end before the finished image is converted. RGB32 drops the alpha channel,
    // which loses nothing on the opaque white ground.
    maler.end();
    return bild.convertToFormat(QImage::Format_RGB32);
}

std::optional<QByteArray> Grundriss::jpeg(double breite) const {
    const auto bild = zeichnen(breite);
    if (!bild) return std::nullopt;
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "jpeg");
    schreiber.setQuality(92);
    // Fails when the JPEG format cannot be written, for instance without its plugin; partly
    // written bytes are not returned.
    if (!schreiber.write(*bild)) return std::nullopt;
    return bytes;
}

namespace {

using S = Grundriss::Strecke;
using R = Grundriss::Raum;

// Four walls around a rectangle whose top left corner is the origin, each starting where the
// previous one ends.
QList<S> aussen(double w, double h) { return {{{0, 0}, {w, 0}}, {{w, 0}, {w, h}}, {{w, h}, {0, h}}, {{0, h}, {0, 0}}}; }

// The corners come first in the braces because Raum declares them before the name.
R raum(const char16_t* name, std::initializer_list<QPointF> ecken) {
    return {QList<QPointF>(ecken), QString::fromUtf16(name)};
}

}  // namespace

// Built once on the first call and shared by reference afterwards; C++ makes that initialisation
// thread-safe.
const QHash<QString, Grundriss>& Grundriss::demoPlaene() {
    static const QHash<QString, Grundriss> plaene = [] {
        QHash<QString, Grundriss> p;
        Grundriss dg;
        dg.waende = aussen(11.4, 8.2) + QList<S>{{{6.4, 0}, {6.4, 8.2}},
                                                 {{6.4, 4.4}, {11.4, 4.4}},
                                                 {{0, 5.6}, {6.4, 5.6}},
                                                 {{3.4, 5.6}, {3.4, 8.2}}};
        dg.tueren = {{{6.4, 4.6}, {6.4, 5.5}},
                     {{6.4, 3.2}, {6.4, 4.1}},
                     {{4.6, 5.6}, {5.5, 5.6}},
                     {{1.2, 5.6}, {2.1, 5.6}},
                     {{4.6, 8.2}, {5.6, 8.2}}};
        dg.fenster = {{{0.9, 0}, {2.9, 0}},       {{3.7, 0}, {5.7, 0}}, {{7.6, 0}, {10.0, 0}},
                      {{11.4, 5.4}, {11.4, 7.2}}, {{0, 1.6}, {0, 3.6}}, {{0, 6.4}, {0, 7.4}}};
        // The five rooms tile the outline without gaps, so their sum equals 11.4 * 8.2 = 93.48 m².
        // Moving a wall means changing the corners of the rooms beside it too.
        dg.raeume = {raum(u"Wohnen und Essen", {{0, 0}, {6.4, 0}, {6.4, 5.6}, {0, 5.6}}),
                     raum(u"Schlafen", {{6.4, 0}, {11.4, 0}, {11.4, 4.4}, {6.4, 4.4}}),
                     raum(u"Arbeiten", {{6.4, 4.4}, {11.4, 4.4}, {11.4, 8.2}, {6.4, 8.2}}),
                     raum(u"Bad", {{0, 5.6}, {3.4, 5.6}, {3.4, 8.2}, {0, 8.2}}),
                     raum(u"Flur", {{3.4, 5.6}, {6.4, 5.6}, {6.4, 8.2}, {3.4, 8.2}})};
        p.insert(QStringLiteral("demo-plan-dg"), dg);
        Grundriss galerie;
        galerie.waende = aussen(6.4, 4.6) + QList<S>{{{4.2, 0}, {4.2, 2.2}}, {{4.2, 2.2}, {6.4, 2.2}}};
        galerie.tueren = {{{4.2, 0.8}, {4.2, 1.7}}};
        galerie.fenster = {{{0.8, 0}, {2.6, 0}}, {{0, 1.4}, {0, 3.0}}};
        // An L-shaped room around the "Abstellraum": 6.4 * 4.6 less 2.2 * 2.2 gives 24.6 m².
        galerie.raeume = {raum(u"Galerie", {{0, 0}, {4.2, 0}, {4.2, 2.2}, {6.4, 2.2}, {6.4, 4.6}, {0, 4.6}}),
                          raum(u"Abstellraum", {{4.2, 0}, {6.4, 0}, {6.4, 2.2}, {4.2, 2.2}})};
        p.insert(QStringLiteral("demo-plan-galerie"), galerie);
        Grundriss keller;
        keller.waende = aussen(4.8, 5.2) + QList<S>{{{0, 2.8}, {4.8, 2.8}}};
        keller.tueren = {{{3.2, 2.8}, {4.1, 2.8}}, {{3.2, 5.2}, {4.1, 5.2}}};
        keller.fenster = {{{1.6, 0}, {2.6, 0}}};
        keller.raeume = {raum(u"Kellerabteil", {{0, 0}, {4.8, 0}, {4.8, 2.8}, {0, 2.8}}),
                         raum(u"Waschraum", {{0, 2.8}, {4.8, 2.8}, {4.8, 5.2}, {0, 5.2}})};
        p.insert(QStringLiteral("demo-plan-keller"), keller);
        return p;
    }();
    return plaene;
}

// Makes a fresh plan on each call, so the caller may change it. Its rooms have 15.58 and 9.84 m²,
// 25.42 m² together.
Grundriss Grundriss::beispiel() {
    Grundriss g;
    g.waende = aussen(6.2, 4.1) + QList<S>{{{3.8, 0}, {3.8, 4.1}}};
    g.tueren = {{{3.8, 2.6}, {3.8, 3.5}}, {{0.6, 4.1}, {1.6, 4.1}}};
    g.fenster = {{{0.9, 0}, {2.7, 0}}, {{4.4, 0}, {5.6, 0}}, {{6.2, 1.2}, {6.2, 2.6}}};
    g.raeume = {raum(u"Wohnen", {{0, 0}, {3.8, 0}, {3.8, 4.1}, {0, 4.1}}),
                raum(u"Schlafen", {{3.8, 0}, {6.2, 0}, {6.2, 4.1}, {3.8, 4.1}})};
    return g;
}
