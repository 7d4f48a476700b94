#include "design/Werkzeugknopf.h"

#include "design/Darstellung.h"
#include "design/Knopfname.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

Werkzeugknopf::Werkzeugknopf(const QString& symbol, const QString& titel, QWidget* eltern)
    : QToolButton(eltern), m_symbol(symbol) {
    setText(titel);
    setAutoRaise(true);
    if (titel.isEmpty() || symbol.isEmpty()) {
        setToolButtonStyle(symbol.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    } else {
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (!titel.isEmpty()) knopfBenennen(this, titel);
    setIconSize(QSize(16, 16));
    symbolSetzen();
}

void Werkzeugknopf::setzeTitel(const QString& titel) {
    setText(titel);
    knopfBenennen(this, titel);
}

void Werkzeugknopf::setzeSymbol(const QString& symbol) {
    if (symbol == m_symbol) return;
    m_symbol = symbol;
    symbolSetzen();
}

void Werkzeugknopf::setzeFarbe(const Farbe& farbe) {
    m_farbe = &farbe;
    symbolSetzen();
}

QColor Werkzeugknopf::symbolFarbe() const { return isEnabled() ? m_farbe->jetzt() : RivurFarbe::textBlass.jetzt(); }

void Werkzeugknopf::setzeSchmalMoeglich(bool moeglich) {
    if (moeglich == m_schmalMoeglich) return;
    m_schmalMoeglich = moeglich;
    // A tool button's width is fixed; this one may shrink to its symbol (and never grows).
    QSizePolicy art = sizePolicy();
    art.setHorizontalPolicy(moeglich ? QSizePolicy::Maximum : QSizePolicy::Fixed);
    setSizePolicy(art);
    updateGeometry();
    update();
}

bool Werkzeugknopf::nurSymbolGezeigt() const {
    return m_schmalMoeglich && !icon().isNull() && toolButtonStyle() == Qt::ToolButtonTextBesideIcon &&
           width() < sizeHint().width();
}

QSize Werkzeugknopf::minimumSizeHint() const {
    if (!m_schmalMoeglich || icon().isNull() || toolButtonStyle() != Qt::ToolButtonTextBesideIcon)
        return QToolButton::minimumSizeHint();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    option.text.clear();
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, iconSize(), this);
}

void Werkzeugknopf::symbolSetzen() {
    const qreal faktor = Darstellung::faktor(Darstellung::aktuell().textgroesse());
    const int seite = qRound(16 * faktor);
    setIconSize(QSize(seite, seite));
    setIcon(m_symbol.isEmpty() ? QIcon() : Symbole::icon(m_symbol, symbolFarbe()));
}

void Werkzeugknopf::changeEvent(QEvent* e) {
    QToolButton::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::EnabledChange) symbolSetzen();
}

void Werkzeugknopf::paintEvent(QPaintEvent*) {
    QStylePainter maler(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (popupMode() != QToolButton::MenuButtonPopup) option.features &= ~QStyleOptionToolButton::HasMenu;
    if (nurSymbolGezeigt()) {
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.text.clear();
    }
    maler.drawComplexControl(QStyle::CC_ToolButton, option);
}
