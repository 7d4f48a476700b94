#include "bereiche/objekte/VerborgenImTextHinweis.h"

#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

VerborgenImTextHinweis::VerborgenImTextHinweis(const QList<Objekt::VerborgenImText>& befunde, QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("verborgenHinweis"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);
    for (int i = 0; i < befunde.size(); ++i) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(8);
        auto* zeichen = new QLabel(
            symbol(befunde[i].art) == QStringLiteral("mappin.slash") ? QStringLiteral("⌖") : QStringLiteral("€"), this);
        zeichen->setObjectName(QStringLiteral("verborgenSymbol%1").arg(i));
        zeichen->setProperty("symbol", symbol(befunde[i].art));
        farbeBinden(zeichen, RivurFarbe::warnung, {QPalette::WindowText});
        auto* satz = new QLabel(befunde[i].satz, this);
        satz->setObjectName(QStringLiteral("verborgenSatz%1").arg(i));
        satz->setTextFormat(Qt::PlainText);
        satz->setWordWrap(true);
        satz->setFont(RivurSchrift::klein());
        reihe->addWidget(zeichen, 0, Qt::AlignTop);
        reihe->addWidget(satz, 1);
        spalte->addLayout(reihe);
    }
    auto* knopf = new QPushButton(QStringLiteral("Texte anpassen"), this);
    textKnopf(knopf);
    knopf->setObjectName(QStringLiteral("textePassen"));
    knopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    spalte->addWidget(knopf, 0, Qt::AlignLeft);
    connect(knopf, &QPushButton::clicked, this, &VerborgenImTextHinweis::textePassen);
}

QString VerborgenImTextHinweis::symbol(const QString& art) {
    return art == QStringLiteral("strasse") ? QStringLiteral("mappin.slash") : QStringLiteral("eurosign");
}

void VerborgenImTextHinweis::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath form = abgerundet(r, 16);
    maler.fillPath(form, RivurFarbe::warnung.mit(0.08));
    maler.setPen(QPen(RivurFarbe::warnung.mit(0.35), 1));
    maler.drawPath(form);
}
