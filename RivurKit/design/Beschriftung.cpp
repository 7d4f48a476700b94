#include "design/Beschriftung.h"

#include "design/Darstellung.h"
#include "design/Kurzinfo.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>

Beschriftung::Beschriftung(const QString& text, Schrift schrift, std::optional<Farbe> farbe, QWidget* parent)
    : QLabel(parent), m_schrift(std::move(schrift)), m_farbe(farbe) {
    // A desktop window has no safe area; respecting it would walk up to the window each time a
    // layout asks the label's margins (every measure of a long list does, many times).
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    anwenden();
}

Beschriftung::Beschriftung(const QString& text, QWidget* parent) : Beschriftung(text, {}, std::nullopt, parent) {}

void Beschriftung::setzeFarbe(std::optional<Farbe> farbe) {
    if (farbe == m_farbe) return;
    m_farbe = farbe;
    if (!m_farbe) setPalette(QPalette());  // back to the inherited palette
    anwenden();
}

void Beschriftung::setzeSchrift(Schrift schrift) {
    m_schrift = std::move(schrift);
    anwenden();
}

void Beschriftung::anwenden() {
    // Setting font and palette sends change events of their own: they are not taken as a new
    // appearance.
    m_wendetAn = true;
    stilSetzen(*this, m_schrift, m_farbe);
    m_wendetAn = false;
}

void Beschriftung::stilSetzen(QWidget& w, const Schrift& schrift, const std::optional<Farbe>& farbe) {
    if (schrift) w.setFont(schrift());
    if (farbe) {
        QPalette p = w.palette();
        p.setColor(QPalette::WindowText, farbe->jetzt());
        w.setPalette(p);
    }
}

int Beschriftung::heightForWidth(int breite) const {
    // A label without text (one showing a picture), with a frame or with a minimum size (QLabel
    // grows its answer to that) is asked through QLabel each time.
    if (text().isEmpty() || breite < 0 || frameWidth() > 0 || minimumWidth() > 0 || minimumHeight() > 0)
        return QLabel::heightForWidth(breite);
    Hoehe& h = m_hoehe;
    const bool gleich = h.umbruch == wordWrap() && h.format == textFormat() && h.rand == margin() &&
                        h.einzug == indent() && h.ausrichtung == alignment() && h.raender == contentsMargins() &&
                        h.text == text() && h.schrift == font();
    if (gleich) {
        for (const auto& [b, hoehe] : h.breiten)
            if (b == breite) return hoehe;
    } else {
        h = {};
        h.text = text();
        h.schrift = font();
        h.raender = contentsMargins();
        h.rand = margin();
        h.einzug = indent();
        h.umbruch = wordWrap();
        h.format = textFormat();
        h.ausrichtung = alignment();
    }
    const int hoehe = QLabel::heightForWidth(breite);
    h.breiten[std::size_t(h.naechste)] = {breite, hoehe};
    h.naechste = (h.naechste + 1) % int(h.breiten.size());
    return hoehe;
}

void Beschriftung::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (!m_wendetAn && e->type() == QEvent::StyleChange) anwenden();
}

QString Beschriftung::gross(const QString& text) { return QLocale(QLocale::German, QLocale::Germany).toUpper(text); }

QString Beschriftung::gezeigterText() const {
    const QString t = text();
    if (wordWrap() || textFormat() == Qt::RichText || t.contains(QLatin1Char('\n'))) return t;
    const int platz = contentsRect().width() - 2 * margin() - 2 * indent();
    const QFontMetrics fm(font());
    if (platz <= 0 || fm.horizontalAdvance(t) <= platz) return t;
    // One pixel to spare: the elided text's fractional width may round up.
    return fm.elidedText(t, Qt::ElideRight, platz - 1);
}

void Beschriftung::paintEvent(QPaintEvent* e) {
    const QString gezeigt = gezeigterText();
    if (gezeigt == text() || !pixmap().isNull()) return QLabel::paintEvent(e);
    // A single line with too little room: elided, in the label's alignment and colour.
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin() + indent(), margin(), -margin() - indent(), -margin());
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextSingleLine,
                          palette(), isEnabled(), gezeigt, foregroundRole());
}

namespace {
class Klartext : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish)
            if (auto* l = qobject_cast<QLabel*>(o);
                l && l->textFormat() == Qt::AutoText && !l->inherits("QTipLabel"))
                l->setTextFormat(Qt::PlainText);
        return false;
    }
};
}  // namespace

void Beschriftung::klartextUeberall() {
    // The tip label too.
    Kurzinfo::ueberall();
    static Klartext* filter = nullptr;
    if (filter || !qApp) return;
    filter = new Klartext;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

Haarlinie::Haarlinie(Qt::Orientation richtung, QWidget* parent) : QWidget(parent), m_richtung(richtung) {
    if (richtung == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize Haarlinie::sizeHint() const { return {1, 1}; }

void Haarlinie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), RivurFarbe::linie.jetzt());
}

void Haarlinie::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}
