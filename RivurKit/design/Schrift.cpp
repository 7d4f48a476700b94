#include "design/Schrift.h"

#include "kern/Rahmenbuendel.h"

#include "design/Symbole.h"

#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <functional>

QPainterPath abgerundet(const QRectF& rechteck, qreal radius) {
    QPainterPath p;
    const qreal r = std::min({radius, rechteck.width() / 2, rechteck.height() / 2});
    p.addRoundedRect(rechteck, r, r);
    return p;
}

QPainterPath kapsel(const QRectF& rechteck) {
    return abgerundet(rechteck, std::min(rechteck.width(), rechteck.height()) / 2);
}

qreal RivurSchrift::groesse(Textstil stil) {
    // Sizes of the desktop text styles at the default text size.
    static constexpr qreal basis[] = {26, 22, 17, 15, 13, 13, 12, 11, 10, 10, 10};
    return basis[static_cast<int>(stil)] * Darstellung::faktor(Darstellung::aktuell().textgroesse());
}

QFont RivurSchrift::stil(Textstil s, std::optional<QFont::Weight> gewicht) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(qRound(groesse(s)));
    // At 10 pixels and less, vertical hinting snaps the dots of "Ä", "Ö" and "Ü" into the
    // letter and they vanish ("MOBEL"): small text is drawn unhinted.
    if (f.pixelSize() <= 10) f.setHintingPreference(QFont::PreferNoHinting);
    if (gewicht)
        f.setWeight(RivurSchrift::gewicht(*gewicht));
    else if (s == Textstil::ueberschrift)
        f.setWeight(QFont::Bold);
    else
        f.setWeight(QFont::Normal);
    return f;
}

QFont RivurSchrift::serif(qreal groesse, Textstil relativ) {
    Q_UNUSED(relativ);
    QFont f(serifFamilie);
    f.setPixelSize(qRound(groesse * Darstellung::faktor(Darstellung::aktuell().textgroesse())));
    return f;
}

QFont RivurSchrift::zahl(qreal groesse) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(qRound(groesse));
    f.setWeight(QFont::Light);
    return f;
}

void RivurSchrift::registrieren() {
    if (auto datei = Rahmenbuendel::geteilt().pfad(QStringLiteral("DMSerifDisplay-Regular"), QStringLiteral("ttf")))
        registrieren(*datei);
}

void RivurSchrift::registrieren(const QString& datei) {
    if (registriert) return;
    if (!QFile::exists(datei)) return;
    const int id = QFontDatabase::addApplicationFont(datei);
    if (id >= 0) {
        const auto familien = QFontDatabase::applicationFontFamilies(id);
        if (!familien.isEmpty()) serifFamilie = familien.first();
    }
    registriert = true;
}

namespace {
// Runs `tun` on the widget it watches each time the current appearance changes (which reaches
// every widget as QEvent::StyleChange); lives and dies with the widget.
class Wechselfilter : public QObject {
public:
    Wechselfilter(QWidget* widget, std::function<void()> tun) : QObject(widget), m_tun(std::move(tun)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (objekt == parent() && e->type() == QEvent::StyleChange) m_tun();
        return false;
    }

private:
    std::function<void()> m_tun;
};

void beiWechsel(QWidget* widget, std::function<void()> tun) {
    tun();
    new Wechselfilter(widget, std::move(tun));
}
}  // namespace

void farbeBinden(QWidget* widget, const Farbe& farbe, std::initializer_list<QPalette::ColorRole> rollen) {
    const QList<QPalette::ColorRole> liste(rollen);
    beiWechsel(widget, [widget, farbe, liste] {
        QPalette p = widget->palette();
        for (auto rolle : liste) p.setColor(rolle, farbe.jetzt());
        widget->setPalette(p);
    });
}

void knopfFarbeBinden(QWidget* knopf, const Farbe& farbe) {
    beiWechsel(knopf, [knopf, farbe] {
        QPalette p = knopf->palette();
        for (auto gruppe : {QPalette::Active, QPalette::Inactive})
            p.setColor(gruppe, QPalette::ButtonText, farbe.jetzt());
        p.setColor(QPalette::Disabled, QPalette::ButtonText, RivurFarbe::textBlass.jetzt());
        knopf->setPalette(p);
    });
}

QFont inGroesseVon(QFont schrift, const QFont& wie, qreal faktor) {
    if (wie.pixelSize() > 0)
        schrift.setPixelSize(std::max(1, qRound(wie.pixelSize() * faktor)));
    else if (wie.pointSizeF() > 0)
        schrift.setPointSizeF(wie.pointSizeF() * faktor);
    return schrift;
}

void zahlSchrift(QWidget* widget, qreal groesse, Textstil relativ) {
    Q_UNUSED(relativ);
    widget->setFont(RivurSchrift::zahl(groesse));
}

void feldTitel(QWidget* widget) {
    beiWechsel(widget, [widget] { widget->setFont(RivurSchrift::stil(Textstil::fussnote, QFont::Medium)); });
    farbeBinden(widget, RivurFarbe::textBlass);
}

ZeilenLabel::ZeilenLabel(const QString& symbol, const QString& titel, QWidget* eltern)
    : QWidget(eltern), m_symbol(symbol), m_titel(titel) {
    setAccessibleName(titel);
}

void ZeilenLabel::setzeTint(std::optional<Farbe> tint) {
    m_tint = tint;
    update();
}

QSize ZeilenLabel::sizeHint() const {
    const QFontMetrics fm(RivurSchrift::text());
    return {int(titelX) + fm.horizontalAdvance(m_titel) + 2, std::max(fm.height(), 20)};
}

void ZeilenLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = m_tint ? m_tint->jetzt() : RivurFarbe::gold.jetzt();
    const qreal seite = std::min<qreal>(16 * Darstellung::faktor(Darstellung::aktuell().textgroesse()), height());
    Symbole::malen(p, QRectF((24 - seite) / 2, (height() - seite) / 2, seite, seite), m_symbol, tint);
    p.setFont(RivurSchrift::text());
    p.setPen(RivurFarbe::text.jetzt());
    p.drawText(QRectF(titelX, 0, width() - titelX, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               m_titel);
}

void ZeilenLabel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        updateGeometry();
        update();
    }
}
