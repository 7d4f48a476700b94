/*
 * Lays out one price as a column of rows that are filled once in the constructor, except for the
 * amount. showEvent starts the count on m_betrag, and m_takt then redraws the amount through
 * betragZeigen until the clock says the animation is over. m_gezaehlt switches the source of the
 * amount: the data before the count, m_betrag from its start on.
 */
#include "bereiche/bewertung/BewertungPreisBlock.h"

#include "bereiche/bewertung/BewertungSpannenbalken.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "kern/Uhr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

Beschriftung* zeile(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                    const QString& name) {
    return (new Beschriftung(t, std::move(schrift), farbe, eltern))->benannt(name);
}

}  // namespace

// Only a pointer to the clock is kept, so the clock has to outlive the block.
BewertungPreisBlock::BewertungPreisBlock(BewertungPreisDaten daten, BewertungFormat format, Uhr& uhr, BewertungTexte x,
                                         QWidget* eltern)
    : QWidget(eltern), m_daten(std::move(daten)), m_format(std::move(format)), m_uhr(&uhr) {
    setObjectName(m_daten.primaer ? QStringLiteral("preisBlockVerkauf") : QStringLiteral("preisBlockMiete"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(6);
    kopf->addWidget(new Sinnbild(m_daten.symbol, 14, RivurFarbe::textLeise, this));
    kopf->addWidget(
        zeile(m_daten.titel, RivurSchrift::etikett, RivurFarbe::textLeise, this, QStringLiteral("preisTitel")), 1);
    l->addLayout(kopf);

    m_betragText = new QLabel(this);
    m_betragText->setObjectName(QStringLiteral("preisBetrag"));
    m_betragText->setTextFormat(Qt::PlainText);
    zahlSchrift(m_betragText, m_daten.primaer ? 42 : 30, m_daten.primaer ? Textstil::titel1 : Textstil::titel2);
    farbeBinden(m_betragText, RivurFarbe::text);
    l->addWidget(m_betragText);
    l->addWidget(zeile(m_daten.spannenText(m_format, x), RivurSchrift::klein, RivurFarbe::textLeise, this,
                       QStringLiteral("preisSpanne")));
    const QString abstand = m_daten.abstandText(m_format, x);
    // A missing, zero or negative listed price adds no row, so no blank line is left behind.
    if (m_daten.gelistet && *m_daten.gelistet > 0)
        l->addWidget(
            zeile(abstand, RivurSchrift::fussnote, RivurFarbe::textLeise, this, QStringLiteral("preisAbstand")));
    const Bewertungsskala skala = m_daten.skala();
    // The extra spacing belongs to the bar and is left out with it. The bar is created without a
    // parent; the layout hands it to this widget.
    if (skala.valid) {
        l->addSpacing(8);
        l->addWidget(
            new BewertungSpannenbalken(skala, m_daten.marker(), m_format, m_daten.primaer, m_daten.preis, *m_uhr, x));
    }
    l->addWidget(zeile(m_daten.proQmText(m_format), RivurSchrift::fussnote, RivurFarbe::textBlass, this,
                       QStringLiteral("preisProQm")));

    // About 60 redraws a second; the timer stops itself when the count is over.
    m_takt.setInterval(16);
    connect(&m_takt, &QTimer::timeout, this, [this] {
        betragZeigen();
        if (!m_betrag.laeuft(*m_uhr)) m_takt.stop();
    });
    // Shows the full price for now, and for good if the count never starts.
    betragZeigen();
}

std::optional<double> BewertungPreisBlock::gezeigt() const {
    if (!m_gezaehlt) return std::nullopt;
    return m_betrag.wert(*m_uhr);
}

void BewertungPreisBlock::betragZeigen() {
    const double wert = m_gezaehlt ? m_betrag.wert(*m_uhr) : m_daten.preis;
    // The count shows whole amounts; the price itself ends it.
    const double gezeigt = m_gezaehlt && m_betrag.laeuft(*m_uhr) ? std::round(wert) : wert;
    m_betragText->setText(m_format.betrag(gezeigt));
}

void BewertungPreisBlock::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A widget gets a show event each time it reappears; the flag keeps the count from running
    // again. Under reduced motion the flag stays unset and the price remains.
    if (m_gezaehlt || Bewegung::reduziert()) return;
    m_gezaehlt = true;
    // The start value must be set before animating towards the price. Drawing it before the first
    // tick replaces the full price written by the constructor, which would otherwise stand until
    // the timer fires.
    m_betrag.setzen(BewertungPreisDaten::startBetrag(m_daten.preis));
    m_betrag.animieren(m_daten.preis, Feder{0.7, 1.0}, *m_uhr, 0.15);
    betragZeigen();
    m_takt.start();
}
