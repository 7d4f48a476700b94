#include "design/Sinnbild.h"

#include "design/Symbole.h"

#include <QPainter>

Sinnbild::Sinnbild(const QString& symbol, int seite, const Farbe& farbe, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_farbe(farbe) {
    setFixedSize(seite, seite);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Sinnbild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    Symbole::malen(maler, QRectF(rect()), m_symbol, m_farbe.jetzt());
}

void Sinnbild::setzeSymbol(const QString& symbol, const Farbe& farbe) {
    m_symbol = symbol;
    m_farbe = farbe;
    update();
}
