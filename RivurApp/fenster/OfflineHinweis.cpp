#include "fenster/OfflineHinweis.h"

#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "fenster/OfflineHinweisModell.h"
#include "kern/Uhr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

// The banner's button: the label on a glass capsule at least 36 high inside a 44 high hit area,
// half transparent while a reload from it runs.
class OfflineHinweisKnopf : public RivurKnopf {
public:
    explicit OfflineHinweisKnopf(QWidget* eltern) : RivurKnopf(Stil::druck, {}, nullptr, eltern) {
        setzeSymbol(QStringLiteral("wifi.slash"));
        setFont(RivurSchrift::klein());
        farbeSetzen();
    }

    QSize sizeHint() const override {
        const QSize innen = RivurKnopf::sizeHint();
        return {innen.width() + 32, std::max(44, innen.height())};
    }
    QSize minimumSizeHint() const override { return {44, 44}; }

    // How far the banner is in: opacity and the offset from the top edge follow it.
    void setzeEinblendung(double wert) {
        m_einblendung = wert;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF r = rect();
        const double s = skala();
        p.translate(r.center());
        p.scale(s, s);
        p.translate(-r.center());
        p.translate(0, -(1.0 - m_einblendung) * r.height());
        p.setOpacity(m_einblendung * deckkraft() * (isEnabled() ? 1.0 : 0.5));
        const qreal breite = std::min(r.width(), beschriftungBreite() + 32);
        const qreal hoehe = std::max<qreal>(36, QFontMetricsF(font()).height());
        const QRectF kapsel(r.center().x() - breite / 2, r.center().y() - hoehe / 2, breite, hoehe);
        QPainterPath form;
        form.addRoundedRect(kapsel, hoehe / 2, hoehe / 2);
        RivurGlas::malen(p, form);
        beschriftungMalen(p, kapsel.adjusted(16, 0, -16, 0));
    }

    void changeEvent(QEvent* e) override {
        RivurKnopf::changeEvent(e);
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) farbeSetzen();
    }

private:
    double m_einblendung = 1;

    void farbeSetzen() {
        QPalette pal = palette();
        const QColor farbe = RivurFarbe::textLeise.jetzt();
        if (pal.color(QPalette::ButtonText) == farbe) return;
        pal.setColor(QPalette::ButtonText, farbe);
        setPalette(pal);
    }
};

OfflineHinweis::OfflineHinweis(OfflineHinweisModell& modell, Uhr* uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr ? *uhr : Uhr::system()), m_sicht(modell.sichtbar() ? 1 : 0) {
    setObjectName(QStringLiteral("offlineHinweisLeiste"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 4);
    m_knopf = new OfflineHinweisKnopf(this);
    m_knopf->setObjectName(QStringLiteral("offlineHinweis"));
    m_knopf->setAccessibleDescription(QStringLiteral("Lädt neu, sobald eine Verbindung da ist"));
    m_knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l->addWidget(m_knopf);
    connect(m_knopf, &QAbstractButton::clicked, &m_modell, &OfflineHinweisModell::nachfragen);
    connect(&m_modell, &OfflineHinweisModell::geaendert, this, &OfflineHinweis::zeigen);
    connect(&m_modell, &OfflineHinweisModell::fragtGeaendert, this, &OfflineHinweis::zeigen);
    m_takt.setInterval(16);
    connect(&m_takt, &QTimer::timeout, this, &OfflineHinweis::schritt);
    zeigen();
}

double OfflineHinweis::einblendung() const { return std::clamp(m_sicht.wert(m_uhr), 0.0, 1.0); }

void OfflineHinweis::zeigen() {
    m_knopf->setText(m_modell.text());
    m_knopf->setEnabled(!m_modell.fragt());
    m_knopf->updateGeometry();
    const double ziel = m_modell.sichtbar() ? 1 : 0;
    if (ziel != m_sicht.ziel()) {
        m_sicht.reduziertAnimieren(ziel, Bewegung::sanft(), m_uhr);
        m_takt.start();
    }
    if (ziel > 0) setVisible(true);
    schritt();
}

void OfflineHinweis::schritt() {
    const double w = einblendung();
    m_knopf->setzeEinblendung(w);
    if (m_sicht.laeuft(m_uhr)) {
        setMaximumHeight(int(std::ceil(w * sizeHint().height())));
        return;
    }
    m_takt.stop();
    setMaximumHeight(QWIDGETSIZE_MAX);
    setVisible(m_sicht.ziel() > 0);
}
