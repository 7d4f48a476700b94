/*
 * Builds the whole card once, in the constructor, from a calculation passed by value; no later
 * call changes it. The calculation supplies the note, the rows and each value's share and text,
 * and the code here lays them out. Rows keep the order zeilen gives them, and the first one's
 * value sets the scale for the bars. Qt parents own the widgets, so the class keeps no members.
 */
#include "bereiche/bewertung/BewertungProQm.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Plain text is forced so that texts and sources containing markup characters show as written.
Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {}) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    if (!name.isEmpty()) b->setObjectName(name);
    b->setTextFormat(Qt::PlainText);
    return b;
}

// The bar: an 84 × 4 capsule track with the filled share from the leading edge.
class Balken : public QWidget {
public:
    Balken(double anteil, bool eigen, QWidget* eltern) : QWidget(eltern), m_anteil(anteil), m_eigen(eigen) {
        setFixedSize(84, 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath spur;
        spur.addRoundedRect(QRectF(0, 0, 84, 4), 2, 2);
        p.fillPath(spur, RivurFarbe::flaeche.jetzt());
        QPainterPath voll;
        // The fill takes its share of the 84 units: 0.5 gives 42. Nothing is clamped here, so the
        // share has to arrive between 0 and 1.
        voll.addRoundedRect(QRectF(0, 0, 84 * m_anteil, 4), 2, 2);
        QColor farbe = (m_eigen ? RivurFarbe::gold : RivurFarbe::text).jetzt();
        // Multiplies the colour's own alpha instead of replacing it, so a colour that is already
        // translucent stays proportionally fainter.
        if (!m_eigen) farbe.setAlphaF(farbe.alphaF() * 0.25f);
        p.fillPath(voll, farbe);
    }

private:
    double m_anteil;
    bool m_eigen;
};

}  // namespace

BewertungProQm::BewertungProQm(BewertungProQmRechnung rechnung, BewertungFormat format, BewertungTexte x,
                               QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("proQmKarte"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* karte = new Karte(16, 20, this);
    aussen->addWidget(karte);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(new Sinnbild(QStringLiteral("globe"), 16, RivurFarbe::text, karte));
    kopf->addWidget(text(x.text(u"perSqmCompare.title"), RivurSchrift::ueberschrift, RivurFarbe::text, karte), 1);
    l->addLayout(kopf);
    const QString hinweis = rechnung.hinweis(format, x);
    if (!hinweis.isEmpty()) {
        auto* h = text(hinweis, RivurSchrift::fussnote, RivurFarbe::textLeise, karte, QStringLiteral("proQmHinweis"));
        h->setWordWrap(true);
        l->addWidget(h);
    }
    const auto zeilen = rechnung.zeilen(x);
    // Takes the largest value from the first row, which holds as long as zeilen puts the highest
    // first. An empty list gives 0, and the loop below does not run.
    const double groesster = zeilen.isEmpty() ? 0 : zeilen.first().wert;
    auto* liste = new QVBoxLayout;
    liste->setSpacing(0);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const auto& z = zeilen[i];
        auto* zeile = new QWidget(karte);
        zeile->setObjectName(QStringLiteral("proQm-") + z.id);
        auto* s = new QVBoxLayout(zeile);
        s->setContentsMargins(0, 8, 0, 8);
        s->setSpacing(4);
        // A callable that copies the flag, so it does not depend on the loop's row reference.
        // Title and amount share it, so both turn semibold on the listing's own row.
        auto schrift = [eigen = z.eigen] {
            return eigen ? RivurSchrift::stil(Textstil::untertitel, QFont::DemiBold) : RivurSchrift::klein();
        };
        auto* titel = text(z.text, schrift, RivurFarbe::text, zeile);
        titel->setWordWrap(true);
        s->addWidget(titel);
        auto* unten = new QHBoxLayout;
        unten->setSpacing(12);
        unten->addWidget(text(
                             z.quelle, [] { return RivurSchrift::stil(Textstil::beschriftung, QFont::Normal); },
                             RivurFarbe::textBlass, zeile),
                         1);
        unten->addSpacing(8);
        unten->addWidget(new Balken(BewertungProQmRechnung::anteil(z.wert, groesster), z.eigen, zeile));
        auto* wert = text(BewertungProQmRechnung::wertText(z.wert, format), schrift, RivurFarbe::text, zeile,
                          QStringLiteral("proQmWert"));
        // A common minimum width with right alignment lines up the amounts, and with them the bars
        // to their left.
        wert->setMinimumWidth(96);
        wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        unten->addWidget(wert);
        s->addLayout(unten);
        zeile->setAccessibleName(z.text + u' ' + z.quelle + u' ' + wert->text());
        liste->addWidget(zeile);
        if (i + 1 < zeilen.size()) liste->addWidget(new Haarlinie(Qt::Horizontal, karte));
    }
    l->addLayout(liste);
}
