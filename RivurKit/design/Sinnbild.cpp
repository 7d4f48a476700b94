#include "design/Sinnbild.h"

#include "design/Symbole.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

Sinnbild::Sinnbild(const QString& symbol, int seite, const Farbe& farbe, QWidget* eltern)
    : QWidget(eltern), m_symbol(symbol), m_farbe(farbe) {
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

Statuszeile::Statuszeile(const QString& name, Beschriftung::Schrift schrift, QWidget* eltern) : QWidget(eltern) {
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(6);
    const int seite = QFontMetrics(schrift()).height();
    m_symbol = new Sinnbild(QStringLiteral("checkmark.circle"), seite, RivurFarbe::erfolg, this);
    m_symbol->setObjectName(name + QStringLiteral("Symbol"));
    m_text = (new Beschriftung(QString(), std::move(schrift), RivurFarbe::textLeise, this))->benannt(name);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    reihe->addWidget(m_symbol, 0, Qt::AlignTop);
    reihe->addWidget(m_text, 1);
    setVisible(false);
}

void Statuszeile::setzen(const QString& text, Art art) {
    switch (art) {
    case Art::erfolg:
        setzen(text, QStringLiteral("checkmark.circle"), RivurFarbe::erfolg, RivurFarbe::textLeise);
        break;
    case Art::warnung:
        setzen(text, QStringLiteral("exclamationmark.triangle"), RivurFarbe::warnung, RivurFarbe::warnung);
        break;
    case Art::fehler:
        setzen(text, QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler, RivurFarbe::fehler);
        break;
    }
}

void Statuszeile::setzen(const QString& text, const QString& symbol, const Farbe& symbolFarbe, const Farbe& textFarbe) {
    m_text->setText(text);
    m_text->setAccessibleName(text);
    m_text->setzeFarbe(textFarbe);
    m_symbol->setzeSymbol(symbol, symbolFarbe);
    setVisible(!text.isEmpty());
}
