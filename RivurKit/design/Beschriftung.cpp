#include "design/Beschriftung.h"

#include "design/Darstellung.h"
#include "design/Kurzinfo.h"
#include "design/WortKuerzen.h"
#include "kern/Zeigbar.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

Beschriftung::Beschriftung(const QString& text, Schrift schrift, std::optional<Farbe> farbe, QWidget* eltern)
    : QLabel(eltern), m_schrift(std::move(schrift)), m_farbe(farbe) {
    // A desktop window has no safe area; respecting it would walk up to the window each time a
    // layout asks the label's margins (every measure of a long list does, many times).
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    // The colour goes to the window text; without this a label inside a button would draw in
    // the button text colour its parent's role hands down and ignore its own.
    setForegroundRole(QPalette::WindowText);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    anwenden();
}

Beschriftung::Beschriftung(const QString& text, QWidget* eltern) : Beschriftung(text, {}, std::nullopt, eltern) {}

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
        // A label inside a button would otherwise take the button's role (ButtonText) and draw
        // in the button's text colour instead of its own.
        w.setForegroundRole(QPalette::WindowText);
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

namespace {

// Whether a word of `t` is wider than a line of `platz`. A word of fewer characters than fit at
// the widest glyph fits without measuring.
bool wortZuLang(const QString& t, const QFontMetrics& fm, int platz) {
    const qsizetype sicher = fm.maxWidth() > 0 ? platz / fm.maxWidth() : 0;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && !t.at(i).isSpace()) continue;
        if (i - anfang > sicher && fm.horizontalAdvance(QStringView(t).sliced(anfang, i - anfang).toString()) > platz)
            return true;
        anfang = i + 1;
    }
    return false;
}

}  // namespace

QString WortKuerzen::gekuerzt(const QString& t, const QFont& schrift, int platz) {
    const QFontMetrics fm(schrift);
    if (platz <= 0 || !wortZuLang(t, fm, platz)) return t;
    QString umbrochen = t;
    umbrochen.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(umbrochen, schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList zeilen;
    layout.beginLayout();
    for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
        z.setLineWidth(platz);
        QString zeile = t.mid(z.textStart(), z.textLength());
        while (!zeile.isEmpty() && zeile.back().isSpace()) zeile.chop(1);
        // One pixel to spare: the elided text's fractional width may round up.
        if (z.naturalTextWidth() > platz) zeile = fm.elidedText(zeile, Qt::ElideRight, platz - 1);
        zeilen.append(zeile);
    }
    layout.endLayout();
    return zeilen.join(QLatin1Char('\n'));
}

QString Beschriftung::gezeigterText() const {
    if (textFormat() == Qt::RichText) return text();
    // A name or title from outside may carry characters that reorder or hide what follows them
    // (a bidi override makes "…fdp.desktop" read as a PDF): they are not drawn.
    const QString t = Text::zeigbarMitZeilen(text());
    // A label's lines take its width less its margins and its indent where one is set (an unset
    // indent is -1 and counts as none, as QLabel draws it).
    const int platz = contentsRect().width() - 2 * margin() - 2 * std::max(0, indent());
    if (platz <= 0) return t;
    const QFontMetrics fm(font());
    if (wordWrap()) {
        // A word longer than a line is elided at the edge instead of being cut there.
        Ueberlang& u = m_ueberlang;
        if (u.platz != platz || u.schrift != font() || u.text != t)
            u = {t, font(), platz, WortKuerzen::gekuerzt(t, font(), platz)};
        return u.gezeigt;
    }
    if (t.contains(QLatin1Char('\n')) || fm.horizontalAdvance(t) <= platz) return t;
    // One pixel to spare: the elided text's fractional width may round up.
    return fm.elidedText(t, m_kuerzung, platz - 1);
}

void Beschriftung::paintEvent(QPaintEvent* e) {
    const QString gezeigt = gezeigterText();
    if (gezeigt == text() || !pixmap().isNull()) return QLabel::paintEvent(e);
    // Too little room for a line: elided, in the label's alignment and colour; wrapped lines keep
    // the breaks word wrap gave them.
    QPainter p(this);
    // The lines stand where the label's own ones would (its indent counts only when set).
    const int einzug = std::max(0, indent());
    const QRect r = contentsRect().adjusted(margin() + einzug, margin(), -margin() - einzug, -margin());
    // Word wrap breaks only lines that do not fit, so the lines of an elided word stay as they are.
    const int art = int(QStyle::visualAlignment(layoutDirection(), alignment())) |
                    (wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine) |
                    (gezeigt.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&p, r, art, palette(), isEnabled(), gezeigt, foregroundRole());
}

namespace {
class Klartext : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Qt 6.4: a tooltip is the private class QTipLabel, known only by its name (its text is
        // made plain elsewhere).
        if (e->type() == QEvent::Polish)
            if (auto* l = qobject_cast<QLabel*>(o); l && l->textFormat() == Qt::AutoText && !l->inherits("QTipLabel"))
                l->setTextFormat(Qt::PlainText);
        // A window title (a listing's, a file's name) goes to the window manager without what
        // reorders or hides text; the title set again sends this event once more, then unchanged.
        if (e->type() == QEvent::WindowTitleChange && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const QString titel = w->windowTitle();
            if (QString gezeigt = Text::zeigbar(titel); gezeigt != titel) w->setWindowTitle(gezeigt);
        }
        return false;
    }
};
}  // namespace

void Beschriftung::klartextUeberall() {
    // The tip label and the text documents too.
    Kurzinfo::ueberall();
    static Klartext* filter = nullptr;
    if (filter || !qApp) return;
    filter = new Klartext;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

Haarlinie::Haarlinie(Qt::Orientation richtung, QWidget* eltern) : QWidget(eltern), m_richtung(richtung) {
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
    // Inside its contents margins: a divider indented to a column.
    QPainter p(this);
    p.fillRect(contentsRect(), RivurFarbe::linie.jetzt());
}

void Haarlinie::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}
