#pragma once

#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QLabel>
#include <QLineEdit>

// A plain-text label of the screens of sign-in and legal texts: wrapped, in one font and one
// adaptive colour.
inline QLabel* textzeile(const QString& name, const QFont& schrift, const Farbe& farbe, QWidget* eltern,
                         Qt::Alignment ausrichtung = Qt::AlignLeading) {
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(schrift);
    l->setAlignment(ausrichtung | Qt::AlignVCenter);
    farbeBinden(l, farbe, {QPalette::WindowText});
    return l;
}

// A text field without frame or fill, for a card that draws the field's look.
inline void schlichtesFeld(QLineEdit* feld) {
    feld->setFrame(false);
    feld->setFont(RivurSchrift::text());
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    feld->setPalette(p);
    farbeBinden(feld, RivurFarbe::text, {QPalette::Text});
}
