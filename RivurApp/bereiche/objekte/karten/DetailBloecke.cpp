#include "bereiche/objekte/karten/DetailBloecke.h"

#include "bereiche/objekte/karten/DetailText.h"
#include "modell/FehlerKarte.h"
#include "design/FormatierterText.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QWidget* ladeSeiteBauen(Uhr& uhr, QWidget* eltern) {
    auto* laedt = new QWidget(eltern);
    laedt->setObjectName(QStringLiteral("detailLaedt"));
    (new QVBoxLayout(laedt))->addWidget(new KreiselAnsicht(Kreisel::Groesse::gross, &uhr, laedt), 0, Qt::AlignCenter);
    return laedt;
}

QWidget* fehlerSeiteBauen(FehlerKarte*& karte, std::function<void()> nochmal, QWidget* eltern) {
    auto* seite = new QWidget(eltern);
    seite->setObjectName(QStringLiteral("detailFehlerKarte"));
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(20, 20, 20, 20);
    karte = new FehlerKarte(QString(), std::move(nochmal), seite);
    karte->setObjectName(QStringLiteral("detailFehler"));
    karte->setMaximumWidth(520);
    spalte->addStretch();
    spalte->addWidget(karte, 0, Qt::AlignHCenter);
    spalte->addStretch();
    return seite;
}

QWidget* beschreibungBauen(FormatierterText*& text, QWidget* eltern) {
    auto* block = new QWidget(eltern);
    block->setObjectName(QStringLiteral("anker-beschreibung"));
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(detailText(QStringLiteral("Beschreibung"), RivurSchrift::ueberschrift, RivurFarbe::text, block));
    text = new FormatierterText({}, RivurSchrift::text(), RivurFarbe::textLeise, 12, block);
    text->setzeAuswaehlbar(true);
    l->addWidget(text);
    return block;
}

QWidget* angabenPlatzhalterBauen(QWidget* eltern) {
    auto* block = new QWidget(eltern);
    block->setObjectName(QStringLiteral("angabenPlatzhalter"));
    block->setAccessibleName(QString());
    auto* platz = new QVBoxLayout(block);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->setSpacing(12);
    platz->addWidget(
        detailText(QStringLiteral("Alle Angaben"), RivurSchrift::ueberschrift, RivurFarbe::textBlass, block));
    for (int i = 0; i < 3; ++i) {
        auto* reihe = new Karte(block);
        reihe->setMinimumHeight(52);
        auto* l = new QHBoxLayout(reihe);
        l->setContentsMargins(16, 0, 16, 0);
        l->addWidget(detailText(QStringLiteral("Preis und Kosten"), RivurSchrift::klein, RivurFarbe::textBlass, reihe));
        l->addStretch();
        l->addWidget(detailText(QStringLiteral("4/8"), RivurSchrift::klein, RivurFarbe::textBlass, reihe));
        platz->addWidget(reihe);
    }
    return block;
}
