/*
 * Draws a strip chart of price bands, offer dots and a value marker with a floating callout;
 * transparent child buttons over the painted shapes drive the highlight. Pointing or clicking goes
 * through setzeAktiv, which stores the new highlight first and then tells the chart, because the
 * chart reads it back to build the callout text. Painting and hit areas work out their positions
 * separately from the same axis percentages, so a change to one needs the same change in the
 * other. The three animated values are all read against one shared clock.
 */
#include "bereiche/bewertung/BewertungUmkreis.h"

#include "design/Beschriftung.h"
#include "design/Bewegung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Vertical layout in pixels: the callout ends at 76, the strip takes 84 to 112, the labels start
// at 120. The strip's middle is 84 + 28 / 2 = 98, so the bands are painted from 92 to 104 while
// their hit areas keep the full 28.
constexpr int infoHoehe = 76, streifenY = 84, streifenHoehe = 28, achseY = 120, diagrammHoehe = 136;

QFont zeilenSchrift() { return RivurSchrift::stil(Textstil::beschriftung, QFont::Normal); }

// An invisible hit area over one strip element: pointing at it highlights the element, a click
// or the default action does so animated.
class StreifenZiel : public QAbstractButton {
public:
    StreifenZiel(std::function<void(bool)> aktivieren, QWidget* eltern)
        : QAbstractButton(eltern), m_aktivieren(std::move(aktivieren)) {
        setMouseTracking(true);
        // Reached with the Tab key only; a mouse click works without taking the keyboard focus.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, [this] { m_aktivieren(true); });
    }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so an override must exist; the empty one
    // lets the chart's own painting show through.
    void paintEvent(QPaintEvent*) override {}
    void enterEvent(QEnterEvent* e) override {
        QAbstractButton::enterEvent(e);
        m_aktivieren(false);
    }

private:
    std::function<void(bool)> m_aktivieren;
};

}  // namespace

// The chart: callout area, strip and axis labels, painted; the strip's elements are child buttons.
class UmkreisDiagramm : public QWidget {
public:
    // Runs while the owner is still being constructed: its calculation and highlight are set, its
    // pointer to this chart is not. Nothing in here may therefore call setzeAktiv.
    UmkreisDiagramm(BewertungUmkreis& umkreis, Uhr& uhr) : QWidget(&umkreis), m_u(umkreis), m_uhr(uhr) {
        setFixedHeight(diagrammHoehe);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(120);
        // The condition names every animated value of the chart; a further AnimWert has to be
        // added here to count as running.
        m_takt = new Takt(
            this, [this] { return m_einblenden.laeuft(m_uhr) || m_links.laeuft(m_uhr) || m_hervor.laeuft(m_uhr); });
        const auto& r = m_u.rechnung();
        auto ziel = [this](const QString& name, BewertungUmkreis::Aktiv a) {
            auto* z = new StreifenZiel([this, a](bool animiert) { m_u.setzeAktiv(a, animiert); }, this);
            z->setObjectName(name);
            z->setAccessibleName(m_u.rechnung().zugangsName(a));
            m_ziele.append({z, a});
        };
        // Creation order is also stacking order, since platzieren raises the buttons in list
        // order. The fixed count means bereiche() must return at least three entries, as
        // platzieren indexes it with these numbers.
        for (int i = 0; i < 3; ++i)
            ziel(QStringLiteral("umkreisBereich-%1").arg(i), BewertungUmkreis::Aktiv::bereich(i));
        // Names and highlights keep the offer's own index: of three offers with the middle one off
        // the axis, the buttons are umkreisObjekt-0 and umkreisObjekt-2.
        for (int i = 0; i < r.umkreis.objekte.size(); ++i)
            if (r.aufDerAchse(i)) ziel(QStringLiteral("umkreisObjekt-%1").arg(i), BewertungUmkreis::Aktiv::objekt(i));
        // The marker lies above bands and dots.
        ziel(QStringLiteral("umkreisWert"), BewertungUmkreis::Aktiv::wert());
        // The callout is painted, so this empty widget stands in for it with a geometry and an
        // accessible name.
        m_info = new QWidget(this);
        m_info->setObjectName(QStringLiteral("umkreisInfo"));
        m_info->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_jetzt = m_u.rechnung().info(m_u.aktiv());
        m_einblenden.setzen(1);
    }

    // A new highlight: the callout cross-fades and moves with a quick spring.
    void wechseln(bool animiert) {
        // Under reduced motion every change shows its final state at once.
        const bool bewegt = !Bewegung::reduziert();
        // m_hervor scales the extra opacity of the active band. Only an animated change runs it
        // from 0 to 1; otherwise it stands at 1 at once. The callout below fades and moves in both
        // cases unless motion is reduced.
        m_hervor.setzen(animiert && bewegt ? 0 : 1);
        if (animiert && bewegt) m_hervor.animieren(1, Bewegung::sanft(), m_uhr);
        // The order matters: the old text and its place must be taken before m_jetzt is replaced,
        // and zielLinks measures the new m_jetzt. Reading m_links at the clock's time lets a
        // callout that was still moving fade out where it was, not at its target.
        m_vorher = m_jetzt;
        m_vorherLinks = m_links.wert(m_uhr);
        m_jetzt = m_u.rechnung().info(m_u.aktiv());
        if (bewegt) {
            m_einblenden.setzen(0);
            m_einblenden.animieren(1, Bewegung::sanft(), m_uhr);
            m_links.animieren(zielLinks(), Feder{0.25, 1.0}, m_uhr);
        } else {
            m_einblenden.setzen(1);
            m_links.setzen(zielLinks());
        }
        // The hit areas stay where they are, but m_info takes the new name and the final position
        // at once, ahead of the spring.
        platzieren();
        m_takt->anstossen();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // A new width shifts the target, so the callout is set there without a spring. The
        // constructor places nothing; the resize event before the first show gives the buttons
        // their geometry.
        m_links.setzen(zielLinks());
        platzieren();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& r = m_u.rechnung();
        const double w = width();
        const auto aktiv = m_u.aktiv();
        const double mitte = streifenY + streifenHoehe / 2.0;

        QPainterPath spur;
        spur.addRoundedRect(QRectF(0, mitte - 6, w, 12), 6, 6);
        p.fillPath(spur, RivurFarbe::karte.jetzt());
        const auto bereiche = r.bereiche();
        for (int i = 0; i < bereiche.size(); ++i) {
            const auto& b = bereiche[i];
            // Band edges are percentages cut to the axis: at a width of 300, a band from -10 to 25
            // is painted from 0 to 75. A band without any width still gets one pixel.
            const double links = w * std::max(r.achsenPosition(b.von), 0.0) / 100;
            const double rechts = w * std::min(r.achsenPosition(b.bis), 100.0) / 100;
            QColor farbe = RivurFarbe::erfolg.jetzt();
            const bool an = aktiv == BewertungUmkreis::Aktiv::bereich(i);
            // The active band gains up to 0.15: a deckung of 0.2 would rise to 0.35. The sum has
            // to stay within 1, the upper limit of an alpha value.
            farbe.setAlphaF(float(b.deckung + (an ? 0.15 * m_hervor.wert(m_uhr) : 0)));
            p.fillRect(QRectF(links, mitte - 6, std::max(rechts - links, 1.0), 12), farbe);
        }
        for (int i = 0; i < r.umkreis.objekte.size(); ++i) {
            if (!r.aufDerAchse(i)) continue;
            const auto& o = r.umkreis.objekte[i];
            const double x = w * r.achsenPosition(o.preis) / 100;
            const double d = aktiv == BewertungUmkreis::Aktiv::objekt(i) ? 12 : 9;
            p.setPen(QPen(RivurFarbe::karte.jetzt(), 1.5));
            // An offer without the eigen flag is painted like one whose flag is false.
            p.setBrush((o.eigen.value_or(false) ? RivurFarbe::gold : RivurFarbe::textLeise).jetzt());
            p.drawEllipse(QPointF(x, mitte), d / 2, d / 2);
        }
        // Offers off the axis are left out, but the value is clamped: a position of 130 puts the
        // marker at the right edge instead of dropping it.
        const double markerX = w * std::clamp(r.achsenPosition(r.umkreis.wert), 0.0, 100.0) / 100;
        QPainterPath marker;
        marker.addRoundedRect(QRectF(markerX - 1.5, mitte - 13, 3, 26), 1.5, 1.5);
        p.fillPath(marker, RivurFarbe::text.jetzt());
        p.strokePath(marker, QPen(RivurFarbe::karte.jetzt(), 1));

        p.setFont(RivurSchrift::etikett());
        p.setPen(RivurFarbe::textBlass.jetzt());
        const QFontMetricsF fm(p.font());
        for (const auto& m : r.achsenMarken(w)) {
            const QString t = r.achsenText(m.wert);
            const double tb = fm.horizontalAdvance(t);
            // Centres the label on its mark, then keeps it inside. At a width of 300, a 40 pixel
            // label at 0 percent moves from -20 to 0, and at 100 percent from 280 to 260. The
            // outer max comes last so that a label wider than the chart still shows its beginning.
            const double links = std::max(std::min(w * m.pos / 100 - tb / 2, w - tb), 0.0);
            p.drawText(QPointF(links, achseY + fm.ascent()), t);
        }

        // At v = 0.3 the old callout is painted with opacity 0.7 at its frozen place and the new
        // one over it with 0.3 at its moving place.
        const double v = m_einblenden.wert(m_uhr);
        if (v < 1) infoMalen(p, m_vorher, m_vorherLinks, 1 - v);
        infoMalen(p, m_jetzt, m_links.wert(m_uhr), v);
    }

private:
    // The widest line plus 12 pixels on each side, at most the chart's width, and 8 pixels above
    // and below; infoMalen repeats these margins. A title of 16 and two lines of 14 give 16 + 2 *
    // 16 + 16 = 64. The lower edge is fixed at 76, so a taller callout would be cut off at the
    // top.
    QSizeF infoGroesse(const BewertungUmkreisRechnung::Info& info) const {
        const QFontMetricsF titel(RivurSchrift::etikett()), zeile(zeilenSchrift());
        double b = titel.horizontalAdvance(info.titel);
        for (const QString& z : info.zeilen) b = std::max(b, zeile.horizontalAdvance(z));
        const double h = titel.height() + info.zeilen.size() * (zeile.height() + 2);
        return {std::min(b + 24, double(width())), h + 16};
    }

    double zielLinks() const {
        return BewertungUmkreisRechnung::infoLinks(m_jetzt.position, width(), infoGroesse(m_jetzt).width());
    }

    void infoMalen(QPainter& p, const BewertungUmkreisRechnung::Info& info, double links, double deckkraft) {
        if (deckkraft <= 0) return;
        p.save();
        p.setOpacity(deckkraft);
        const QSizeF g = infoGroesse(info);
        const QRectF rahmen(links, infoHoehe - g.height(), g.width(), g.height());
        QPainterPath form;
        form.addRoundedRect(rahmen.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // Three growing shapes with a third of the shadow's alpha each: the inner area collects
        // three layers and the outermost rim one, which makes the edge fade out.
        for (int i = 1; i <= 3; ++i) {
            QPainterPath s;
            s.addRoundedRect(rahmen.translated(0, 2).adjusted(-i, -i + 1, i, i), 10 + i, 10 + i);
            QColor c = RivurFarbe::schatten.jetzt();
            c.setAlphaF(c.alphaF() / 3);
            p.fillPath(s, c);
        }
        p.fillPath(form, RivurFarbe::karte.jetzt());
        p.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
        const QFontMetricsF titel(RivurSchrift::etikett()), zeile(zeilenSchrift());
        double y = rahmen.top() + 8;
        p.setFont(RivurSchrift::etikett());
        p.setPen(RivurFarbe::text.jetzt());
        const double textBreite = rahmen.width() - 24;
        p.drawText(QPointF(rahmen.left() + 12, y + titel.ascent()),
                   titel.elidedText(info.titel, Qt::ElideRight, textBreite));
        y += titel.height() + 2;
        p.setFont(zeilenSchrift());
        p.setPen(RivurFarbe::textLeise.jetzt());
        for (const QString& z : info.zeilen) {
            p.drawText(QPointF(rahmen.left() + 12, y + zeile.ascent()),
                       zeile.elidedText(z, Qt::ElideRight, textBreite));
            y += zeile.height() + 2;
        }
        p.restore();
    }

    void platzieren() {
        const auto& r = m_u.rechnung();
        const double w = width();
        const auto bereiche = r.bereiche();
        for (auto& [z, a] : m_ziele) {
            QRectF feld;
            if (a.art == BewertungUmkreis::Aktiv::Art::bereich) {
                const auto& b = bereiche[a.index];
                const double links = w * std::max(r.achsenPosition(b.von), 0.0) / 100;
                const double rechts = w * std::min(r.achsenPosition(b.bis), 100.0) / 100;
                feld = QRectF(links, streifenY, std::max(rechts - links, 1.0), streifenHoehe);
            } else if (a.art == BewertungUmkreis::Aktiv::Art::objekt) {
                const double x = w * r.achsenPosition(r.umkreis.objekte[a.index].preis) / 100;
                // A 22 pixel square around a dot of 9 or 12, centred on the strip's middle: 84 + 3
                // + 11 = 98.
                feld = QRectF(x - 11, streifenY + 3, 22, 22);
            } else {
                const double x = w * std::clamp(r.achsenPosition(r.umkreis.wert), 0.0, 100.0) / 100;
                feld = QRectF(x - 11, streifenY, 22, streifenHoehe);
            }
            z->setGeometry(feld.toAlignedRect());
            z->raise();
        }
        const QSizeF g = infoGroesse(m_jetzt);
        m_info->setGeometry(QRectF(zielLinks(), infoHoehe - g.height(), g.width(), g.height()).toAlignedRect());
        m_info->setAccessibleName(m_jetzt.titel + QStringLiteral(", ") + m_jetzt.zeilen.join(QStringLiteral(", ")));
    }

    BewertungUmkreis& m_u;
    Uhr& m_uhr;
    Takt* m_takt;
    QList<std::pair<StreifenZiel*, BewertungUmkreis::Aktiv>> m_ziele;
    QWidget* m_info;
    // m_vorher is painted only while m_einblenden is below 1.
    BewertungUmkreisRechnung::Info m_jetzt, m_vorher;
    double m_vorherLinks = 0;
    AnimWert m_einblenden{1};
    AnimWert m_hervor{1};
    AnimWert m_links{0};
};

BewertungUmkreis::BewertungUmkreis(BewertungUmkreisRechnung rechnung, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_r(std::move(rechnung)) {
    setObjectName(QStringLiteral("umkreis"));
    // The parameter has been moved from by now, so everything below must read m_r.
    const QString titel = m_r.ueberschrift();
    setAccessibleName(titel);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(12);
    auto* kopf = new Beschriftung(titel, RivurSchrift::textBetont, RivurFarbe::text, this);
    kopf->setObjectName(QStringLiteral("umkreisTitel"));
    kopf->setTextFormat(Qt::PlainText);
    kopf->setWordWrap(true);
    l->addWidget(kopf);
    m_diagramm = new UmkreisDiagramm(*this, uhr);
    l->addWidget(m_diagramm);
    if (!m_r.umkreis.begruendung.isEmpty()) {
        auto* grund = new Beschriftung(m_r.umkreis.begruendung, RivurSchrift::fussnote, RivurFarbe::textLeise, this);
        grund->setObjectName(QStringLiteral("umkreisBegruendung"));
        // Shows characters such as angle brackets as they are instead of reading them as markup.
        grund->setTextFormat(Qt::PlainText);
        grund->setWordWrap(true);
        l->addWidget(grund);
    }
}

// The early return keeps a repeated highlight from restarting the fade and from being reported
// again. m_aktiv is set before wechseln because the chart reads it through aktiv(), and the signal
// comes last, so listeners find the new state.
void BewertungUmkreis::setzeAktiv(Aktiv aktiv, bool animiert) {
    if (aktiv == m_aktiv) return;
    m_aktiv = aktiv;
    // Pointing changes the highlight at once; a click lets it come in.
    m_diagramm->wechseln(animiert);
    emit aktivGeaendert();
}

QString BewertungUmkreis::artPlural(const QString& objektart, const BewertungTexte& x) {
    // The kind goes into the key as it stands: "haus" looks up umkreis.artPlural.haus, so each
    // kind needs its own text.
    return x.text(QStringLiteral("umkreis.artPlural.") + (objektart.isEmpty() ? QStringLiteral("other") : objektart));
}

void BewertungUmkreis::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QColor fuellung = RivurFarbe::flaeche.jetzt();
    fuellung.setAlphaF(fuellung.alphaF() * 0.6f);
    p.fillPath(form, fuellung);
    p.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
}
