#include "bereiche/fotos/GitterTeile.h"

#include "design/Beschriftung.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QLabel>

MeldungsZeile MeldungsZeile::bauen(const QString& textName, Farbe farbe, QWidget* eltern) {
    auto* zeile = new QWidget(eltern);
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* symbol = new QLabel(zeile);
    symbol->setFixedSize(14, 14);
    l->addWidget(symbol, 0, Qt::AlignTop);
    auto* text = new Beschriftung(QString(), RivurSchrift::fussnote, farbe, zeile);
    text->setObjectName(textName);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    l->addWidget(text, 1);
    return {zeile, symbol, text};
}
