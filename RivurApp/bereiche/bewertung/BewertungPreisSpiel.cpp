/*
 * Folds out a slider for trying other prices against a valuation and shows what each one means:
 * amount, price per square metre, deviation and zone. m_r holds the calculation and the chosen
 * price, m_offen the folding state. The slider, the reset button and the header each change one of
 * these and then call zeigen, which rewrites the dependent widgets. A new display therefore
 * belongs in zeigen rather than in a handler.
 */
#include "bereiche/bewertung/BewertungPreisSpiel.h"

#include "bereiche/bewertung/BewertungFormular.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {}) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    if (!name.isEmpty()) b->setObjectName(name);
    // Plain text keeps markup characters in a text from being read as formatting.
    b->setTextFormat(Qt::PlainText);
    return b;
}

// Takes the wheel only while it has the focus: scrolling the page over it never moves the price.
class PreisSchieber final : public QSlider {
public:
    using QSlider::QSlider;

protected:
    void wheelEvent(QWheelEvent* e) override {
        if (!hasFocus()) {
            // Ignoring the event passes it on to the parent, so the page scrolls; returning
            // without it would swallow the wheel.
            e->ignore();
            return;
        }
        QSlider::wheelEvent(e);
    }
};

}  // namespace

BewertungPreisSpiel::BewertungPreisSpiel(BewertungPreisSpielRechnung rechnung, BewertungFormat format, Uhr& uhr,
                                         BewertungTexte x, QWidget* eltern)
    : QWidget(eltern), m_r(std::move(rechnung)), m_format(std::move(format)), m_x(std::move(x)) {
    setObjectName(QStringLiteral("preisSpiel"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    m_kopf = new KlappKopf(m_x.text(u"priceExplorer.toggle"), this);
    m_kopf->setObjectName(QStringLiteral("preisSpielKopf"));
    m_kopf->setzeUntertitel(m_x.text(u"priceExplorer.hint"));
    m_kopf->setzeFlaeche(true);
    // The folding changes visibility only; a chosen price survives closing the panel.
    connect(m_kopf, &QAbstractButton::clicked, this, [this] {
        m_offen = !m_offen;
        zeigen();
    });
    l->addWidget(m_kopf);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("preisSpielPanel"));
    auto* p = new QVBoxLayout(m_panel);
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(12);
    m_schieber = new PreisSchieber(Qt::Horizontal, m_panel);
    // StrongFocus takes focus by Tab and click but not by wheel. WheelFocus would defeat the check
    // in PreisSchieber.
    m_schieber->setFocusPolicy(Qt::StrongFocus);
    m_schieber->setObjectName(QStringLiteral("preisSpielSchieber"));
    m_schieber->setAccessibleName(m_x.text(u"priceExplorer.sliderLabel"));
    // The slider counts steps, not money: 25 steps give 0 to 24, and no steps give 0 to 0.
    m_schieber->setRange(0, std::max(0, m_r.indexAnzahl() - 1));
    // Page keys and clicks on the groove move one step; Qt's default would be 10.
    m_schieber->setPageStep(1);
    // Set after the range, which would otherwise clamp it, and before connecting, so that the
    // starting position is not recorded as a chosen price.
    m_schieber->setValue(m_r.indexVon(m_r.preis));
    connect(m_schieber, &QSlider::valueChanged, this, [this](int i) {
        m_r.gewaehlt = m_r.preisBei(i);
        zeigen();
    });
    p->addWidget(m_schieber);

    auto* werte = new QHBoxLayout;
    werte->setSpacing(12);
    // Builds a heading over a value and returns the value label for zeigen to fill. The column's
    // own widget comes back through `halter`, which allows hiding heading and value together.
    auto spalte = [&](const QString& titel, const QString& name, QWidget*& halter) {
        halter = new QWidget(m_panel);
        auto* s = new QVBoxLayout(halter);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(2);
        s->addWidget(text(titel, RivurSchrift::etikett, RivurFarbe::textLeise, halter));
        auto* wert = text({}, RivurSchrift::textBetont, RivurFarbe::text, halter, name);
        s->addWidget(wert);
        werte->addWidget(halter, 1, Qt::AlignTop);
        return wert;
    };
    QWidget* h1 = nullptr;
    QWidget* h3 = nullptr;
    m_gewaehlt = spalte(m_x.text(u"priceExplorer.chosenLabel"), QStringLiteral("preisSpielGewaehlt"), h1);
    m_proQm = spalte(m_x.text(u"priceExplorer.perSqmLabel"), QStringLiteral("preisSpielProQm"), m_proQmSpalte);
    m_abweichung = spalte(m_x.text(u"priceExplorer.deltaLabel"), QStringLiteral("preisSpielAbweichung"), h3);
    // Without an area there is no price per square metre; the hidden column takes no room, and the
    // other two share the width.
    m_proQmSpalte->setVisible(m_r.flaeche > 0);
    p->addLayout(werte);

    auto* zone = new QHBoxLayout;
    zone->setSpacing(4);
    m_zone = text(
        {}, [] { return RivurSchrift::stil(Textstil::fussnote, QFont::Medium); }, RivurFarbe::text, m_panel,
        QStringLiteral("preisSpielZone"));
    m_zoneHinweis =
        text({}, RivurSchrift::fussnote, RivurFarbe::textLeise, m_panel, QStringLiteral("preisSpielHinweis"));
    m_zoneHinweis->setWordWrap(true);
    zone->addWidget(m_zone, 0, Qt::AlignTop);
    zone->addWidget(m_zoneHinweis, 1, Qt::AlignTop);
    zone->addSpacing(8);
    m_zurueck = new RivurKnopf(RivurKnopf::Stil::verweis, m_x.text(u"priceExplorer.reset"), uhr, m_panel);
    m_zurueck->setObjectName(QStringLiteral("preisSpielZurueck"));
    m_zurueck->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    farbeBinden(m_zurueck, RivurFarbe::textLeise);
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] {
        // Clears the choice instead of choosing the original price.
        m_r.gewaehlt.reset();
        {
            // Without the blocker, moving the slider would emit valueChanged, and its handler
            // would fill gewaehlt again with the price of a step. If the price were 412,300 and
            // its step stood for 410,000, the reset would end on 410,000. zeigen is called by hand
            // because the handler is silenced.
            const QSignalBlocker sperre(m_schieber);
            m_schieber->setValue(m_r.indexVon(m_r.preis));
        }
        zeigen();
    });
    zone->addWidget(m_zurueck, 0, Qt::AlignTop);
    p->addLayout(zone);
    l->addWidget(m_panel);

    // Decided once from the calculation; zeigen does not touch the visibility of the whole widget.
    setVisible(m_r.sichtbar());
    zeigen();
}

// Does not move the slider, so calling it from valueChanged cannot start a loop.
void BewertungPreisSpiel::zeigen() {
    m_kopf->setzeOffen(m_offen);
    m_panel->setVisible(m_offen);
    const QString betrag = m_format.betrag(m_r.gezeigt());
    m_gewaehlt->setText(betrag);
    // The slider's own value is a step index, so the amount is given to assistive technology as
    // its description.
    m_schieber->setAccessibleDescription(betrag);
    m_proQm->setText(m_r.proQmText(m_format));
    m_abweichung->setText(m_format.prozent(m_r.abweichung()));
    // The zone's name is the last part of both text keys, so a further zone needs an entry under
    // zoneLabels and one under zoneHints.
    const QString zone = m_r.zone();
    m_zone->setText(m_x.text(QStringLiteral("rangeBar.zoneLabels.") + zone));
    m_zoneHinweis->setText(m_x.text(QStringLiteral("rangeBar.zoneHints.") + zone));
    m_zurueck->setEnabled(m_r.zuruecksetzbar());
}
