#include "design/Werkzeugknopf.h"

#include "design/Darstellung.h"
#include "design/Knopfname.h"
#include "design/Symbole.h"

#include <QBoxLayout>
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
    m_gekuerzt = false;
    elternBeobachten();
    updateGeometry();
    update();
}

bool Werkzeugknopf::nurSymbolGezeigt() const { return kuerzbar() && (m_gekuerzt || width() < titelBreite()); }

int Werkzeugknopf::titelBreite() const { return QToolButton::sizeHint().width(); }

QSize Werkzeugknopf::sizeHint() const {
    const QSize voll = QToolButton::sizeHint();
    if (!m_gekuerzt || !m_schmalMoeglich || icon().isNull() || toolButtonStyle() != Qt::ToolButtonTextBesideIcon)
        return voll;
    return {minimumSizeHint().width(), voll.height()};
}

QBoxLayout* reiheMit(QLayout* layout, QWidget* widget) {
    if (!layout) return nullptr;
    if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* r = reiheMit(layout->itemAt(i)->layout(), widget)) return r;
    return nullptr;
}

bool Werkzeugknopf::kuerzbar() const {
    return m_schmalMoeglich && !icon().isNull() && toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
}

QList<Werkzeugknopf*> Werkzeugknopf::reihenKnoepfe(QBoxLayout* reihe) const {
    QList<Werkzeugknopf*> knoepfe;
    for (int i = 0; reihe && i < reihe->count(); ++i)
        if (auto* k = qobject_cast<Werkzeugknopf*>(reihe->itemAt(i)->widget()); k && !k->isHidden() && k->kuerzbar())
            knoepfe.append(k);
    if (knoepfe.isEmpty()) knoepfe.append(const_cast<Werkzeugknopf*>(this));
    return knoepfe;
}

void Werkzeugknopf::resizeEvent(QResizeEvent* e) {
    QToolButton::resizeEvent(e);
    // Squeezed between its symbol's and its title's width it would stand as a symbol in a wide
    // slot: it asks for the symbol's width alone, and the row's stretch takes the rest. The row's
    // other buttons that may shrink give up their titles with it, so that a row shows titles or
    // symbols, never some of each.
    if (kuerzbar() && !m_gekuerzt && width() < titelBreite()) {
        QWidget* eltern = parentWidget();
        for (Werkzeugknopf* k : reihenKnoepfe(eltern ? reiheMit(eltern->layout(), this) : nullptr)) {
            if (k->m_gekuerzt) continue;
            k->m_gekuerzt = true;
            k->m_geprueft.reset();
            k->updateGeometry();
            k->update();
        }
        m_gekuerzt = true;
        m_geprueft.reset();
        neuMessen();
    }
}

void Werkzeugknopf::titelPruefen() {
    if (!m_gekuerzt) return;
    QWidget* eltern = parentWidget();
    QBoxLayout* reihe = eltern ? reiheMit(eltern->layout(), this) : nullptr;
    const bool waagerecht =
        reihe && (reihe->direction() == QBoxLayout::LeftToRight || reihe->direction() == QBoxLayout::RightToLeft);
    if (!waagerecht) return;
    // Looked at again only when the row's width or one of its items' preferred widths changed
    // since: measuring it afresh marks it for a layout, whose request would bring this look back
    // again and again, and the event loop would never rest.
    int bevorzugt = 0;
    for (int i = 0; i < reihe->count(); ++i)
        if (QLayoutItem* teil = reihe->itemAt(i); teil && !teil->isEmpty()) bevorzugt += teil->sizeHint().width();
    const std::pair<int, int> stand{reihe->geometry().width(), bevorzugt};
    if (stand == m_geprueft) return;
    m_geprueft = stand;
    // What the row's items leave over at their preferred widths: room for the titles of all its
    // squeezed buttons? Measured afresh (the width it stands at is read before: an invalidated
    // layout has no rectangle). They take their titles back together or not at all.
    reihe->invalidate();
    const int frei = stand.first - reihe->sizeHint().width();
    int mehr = 0;
    QList<Werkzeugknopf*> gekuerzte;
    for (Werkzeugknopf* k : reihenKnoepfe(reihe))
        if (k->m_gekuerzt) {
            mehr += k->titelBreite() - k->sizeHint().width();
            gekuerzte.append(k);
        }
    if (frei < mehr) return;
    for (Werkzeugknopf* k : gekuerzte) {
        k->m_gekuerzt = false;
        k->updateGeometry();
        k->update();
    }
    neuMessen();
}

void Werkzeugknopf::neuMessen() {
    updateGeometry();
    // The row itself measures again: a widget's new size hint marks only its parent's top layout,
    // and the row inside it would keep the widths it placed its items at.
    QWidget* eltern = parentWidget();
    if (QBoxLayout* reihe = eltern ? reiheMit(eltern->layout(), this) : nullptr) reihe->invalidate();
}

void Werkzeugknopf::elternBeobachten() {
    QWidget* eltern = m_schmalMoeglich ? parentWidget() : nullptr;
    if (eltern == m_beobachtet) return;
    if (m_beobachtet) m_beobachtet->removeEventFilter(this);
    m_beobachtet = eltern;
    if (eltern) eltern->installEventFilter(this);
}

bool Werkzeugknopf::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == m_beobachtet && m_gekuerzt && !m_pruefungVorgemerkt &&
        (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) {
        // Once the row has placed its items at the new width.
        m_pruefungVorgemerkt = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pruefungVorgemerkt = false;
                titelPruefen();
            },
            Qt::QueuedConnection);
    }
    return QToolButton::eventFilter(objekt, e);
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
    if (e->type() == QEvent::ParentChange) elternBeobachten();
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
