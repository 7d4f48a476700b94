/*
 * Lays out a text with bold marks in an own QTextDocument and paints it at the widget's width.
 * setzeText() stores the raw text and setzen() rebuilds the document from it, as it does again
 * when the appearance changes, because the colours are fixed in the formats at that moment.
 */
#include "bereiche/portale/FettText.h"

#include "bereiche/portale/Is24BlattModell.h"
#include "design/Darstellung.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

FettText::FettText(std::function<QFont()> schrift, Farbe farbe, QWidget* eltern)
    : QWidget(eltern), m_schrift(std::move(schrift)), m_farbe(farbe) {
    m_dokument.setDocumentMargin(0);
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void FettText::setzeText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    setzen();
}

void FettText::setzen() {
    m_dokument.clear();
    m_dokument.setDefaultFont(m_schrift());
    QTextCursor cursor(&m_dokument);
    for (const auto& stueck : Is24BlattModell::fettStuecke(m_text)) {
        QTextCharFormat format;
        format.setFontWeight(stueck.fett ? QFont::Bold : QFont::Normal);
        format.setForeground(m_farbe.jetzt());
        cursor.insertText(stueck.text, format);
    }
    // Before the first layout the width is 0, so 400 stands in, as in sizeHint().
    m_dokument.setTextWidth(width() > 0 ? width() : 400);
    updateGeometry();
    update();
}

bool FettText::fettAn(int position) const {
    QTextCursor c(&m_dokument);
    // A cursor's charFormat() describes the character before it, so the character at 0 is read
    // from cursor position 1.
    c.setPosition(position + 1);
    return c.charFormat().fontWeight() >= QFont::Bold;
}

int FettText::heightForWidth(int breite) const {
    // This changes the shared document even though the method is const, so paintEvent() sets the
    // real width again before drawing.
    m_dokument.setTextWidth(breite);
    return int(std::ceil(m_dokument.size().height()));
}

QSize FettText::sizeHint() const {
    const int breite = width() > 0 ? width() : 400;
    return {breite, heightForWidth(breite)};
}

void FettText::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_dokument.setTextWidth(width());
}

void FettText::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) setzen();
}

void FettText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    m_dokument.setTextWidth(width());
    m_dokument.drawContents(&p);
}
