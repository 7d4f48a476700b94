/*
 * Builds a warning card with a row of symbol and sentence for each finding and a button below, and
 * paints its tinted, outlined background itself. The rows are made once, in the constructor, from
 * the list passed in. The button changes nothing here: its click is passed on as textePassen for
 * the owner to act on.
 */
#include "bereiche/objekte/VerborgenImTextHinweis.h"

#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

VerborgenImTextHinweis::VerborgenImTextHinweis(const QList<Objekt::VerborgenImText>& befunde, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("verborgenHinweis"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);
    for (int i = 0; i < befunde.size(); ++i) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(8);
        // The kit's symbol at the height of the sentence's first line.
        auto* zeichen = new Sinnbild(symbol(befunde[i].art), QFontMetrics(RivurSchrift::klein()).height(),
                                     RivurFarbe::warnung, this);
        zeichen->setObjectName(QStringLiteral("verborgenSymbol%1").arg(i));
        auto* satz = new QLabel(befunde[i].satz, this);
        satz->setObjectName(QStringLiteral("verborgenSatz%1").arg(i));
        // Plain text shows the sentence literally; by default a QLabel would guess and might read
        // it as markup.
        satz->setTextFormat(Qt::PlainText);
        satz->setWordWrap(true);
        satz->setFont(RivurSchrift::klein());
        reihe->addWidget(zeichen, 0, Qt::AlignTop);
        // The stretch gives the sentence the width the symbol leaves, and there it wraps.
        reihe->addWidget(satz, 1);
        spalte->addLayout(reihe);
    }
    // Bordered, its label in the quiet colour, small and medium.
    auto* knopf = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Texte anpassen"), uhr, this);
    knopfStil(knopf, KnopfArt::umrandet);
    farbeBinden(knopf, RivurFarbe::textLeise, {QPalette::ButtonText});
    knopf->setObjectName(QStringLiteral("textePassen"));
    knopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    spalte->addWidget(knopf, 0, Qt::AlignLeft);
    connect(knopf, &QAbstractButton::clicked, this, &VerborgenImTextHinweis::textePassen);
}

QString VerborgenImTextHinweis::symbol(const QString& art) {
    return art == QStringLiteral("strasse") ? QStringLiteral("mappin.slash") : QStringLiteral("eurosign");
}

void VerborgenImTextHinweis::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    // The outline is 1 wide and centred on its path, so the path is moved in by half a pixel. At a
    // width of 200 it runs from 0.5 to 199.5 and the stroke stays within 0 to 200.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath form = abgerundet(r, 16);
    maler.fillPath(form, RivurFarbe::warnung.mit(0.08));
    maler.setPen(QPen(RivurFarbe::warnung.mit(0.35), 1));
    maler.drawPath(form);
}
