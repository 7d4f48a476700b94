/*
 * Draws the offline banner and moves it in and out. Both signals of the model run zeigen(), which
 * copies text and enabled state to the button and starts the animation when the target changes.
 * From then on a timer runs schritt(), which reads the animated value at the clock's time and
 * derives from it both the button's fade and slide and the height the row may take. Once the value
 * rests, schritt() stops the timer, lifts the height limit and hides the widget if the target is
 * 0.
 */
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
    OfflineHinweisKnopf(Uhr& uhr, QWidget* eltern) : RivurKnopf(Stil::druck, {}, uhr, eltern) {
        setzeSymbol(QStringLiteral("wifi.slash"));
        setFont(RivurSchrift::klein());
        farbeSetzen();
    }

    QSize sizeHint() const override {
        // A label measuring 120.3 asks for 121 + 1 + 32 = 154, so the 16 kept free on each side
        // when painting still leave 122 for it.
        return {int(std::ceil(kapselBreite())), std::max(44, RivurKnopf::sizeHint().height())};
    }
    QSize minimumSizeHint() const override { return {44, 44}; }

    // The capsule: as wide as symbol and text need with 16 on each side (never cut while the
    // row has room), at least 36 high, centred in the row.
    QRectF kapsel() const {
        const QRectF r = rect();
        const qreal breite = std::min<qreal>(r.width(), kapselBreite());
        const qreal hoehe = std::max<qreal>(36, QFontMetricsF(font()).height());
        return {r.center().x() - breite / 2, r.center().y() - hoehe / 2, breite, hoehe};
    }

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
        // Moving the centre to the origin and back makes the scale work around the middle of the
        // button instead of its top left corner.
        p.translate(r.center());
        p.scale(s, s);
        p.translate(-r.center());
        // At 0.25 and a height of 44 the drawing sits 33 above its place; at 1 the shift is 0.
        p.translate(0, -(1.0 - m_einblendung) * r.height());
        p.setOpacity(m_einblendung * deckkraft() * (isEnabled() ? 1.0 : 0.5));
        const QRectF k = kapsel();
        QPainterPath form;
        form.addRoundedRect(k, k.height() / 2, k.height() / 2);
        RivurGlas::malen(p, form);
        beschriftungMalen(p, k.adjusted(16, 0, -16, 0));
    }

    void changeEvent(QEvent* e) override {
        RivurKnopf::changeEvent(e);
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) farbeSetzen();
    }

private:
    // Rounded up, so that the label's own measure never finds it a fraction too narrow.
    qreal kapselBreite() const { return std::ceil(beschriftungBreite()) + 1 + 32; }

    double m_einblendung = 1;

    void farbeSetzen() {
        QPalette pal = palette();
        const QColor farbe = RivurFarbe::textLeise.jetzt();
        // setPalette() sends another PaletteChange, which leads back here through changeEvent();
        // this comparison ends that circle.
        if (pal.color(QPalette::ButtonText) == farbe) return;
        pal.setColor(QPalette::ButtonText, farbe);
        setPalette(pal);
    }
};

// The value starts at its target, so a banner already due when it is built stands there at once
// and the zeigen() below starts no animation.
OfflineHinweis::OfflineHinweis(OfflineHinweisModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr), m_sicht(modell.sichtbar() ? 1 : 0) {
    setObjectName(QStringLiteral("offlineHinweisLeiste"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 4);
    m_knopf = new OfflineHinweisKnopf(m_uhr, this);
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

QRectF OfflineHinweis::kapsel() const { return m_knopf->kapsel().translated(m_knopf->pos()); }

// The clamp keeps opacity and height usable should the animated value pass its target.
double OfflineHinweis::einblendung() const { return std::clamp(m_sicht.wert(m_uhr), 0.0, 1.0); }

void OfflineHinweis::zeigen() {
    m_knopf->setText(m_modell.text());
    m_knopf->setEnabled(!m_modell.fragt());
    m_knopf->updateGeometry();
    const double ziel = m_modell.sichtbar() ? 1 : 0;
    // Compared with the target, not the current value: a signal that changes only text or reload
    // state leaves a running animation alone.
    if (ziel != m_sicht.ziel()) {
        m_sicht.reduziertAnimieren(ziel, Bewegung::sanft(), m_uhr);
        m_takt.start();
    }
    // Only showing happens here. On the way out the widget must stay visible until schritt() finds
    // the animation finished.
    if (ziel > 0) setVisible(true);
    // The first step runs at once, so the height limit is set before the widget paints.
    schritt();
}

void OfflineHinweis::schritt() {
    const double w = einblendung();
    m_knopf->setzeEinblendung(w);
    if (m_sicht.laeuft(m_uhr)) {
        // With a size hint of 48, a value of 0.5 allows 24, so the content below moves along with
        // the banner.
        setMaximumHeight(int(std::ceil(w * sizeHint().height())));
        return;
    }
    m_takt.stop();
    setMaximumHeight(QWIDGETSIZE_MAX);
    setVisible(m_sicht.ziel() > 0);
}
