/*
 * Builds the fixed blocks as widget trees under the given parent, which owns them. Where the
 * caller has to reach an inner widget later, the function hands it back through a reference
 * parameter; that pointer is valid only as long as the returned block lives.
 */
#include "bereiche/objekte/karten/DetailBloecke.h"

#include "bereiche/objekte/karten/DetailText.h"
#include "ansicht/FehlerKarte.h"
#include "design/FormatierterText.h"
#include "design/Grund.h"
#include "design/Platzhalter.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QWidget* ladeSeiteBauen(Uhr& uhr, QWidget* eltern) {
    auto* laedt = new QWidget(eltern);
    laedt->setObjectName(QStringLiteral("detailLaedt"));
    (new QVBoxLayout(laedt))->addWidget(new KreiselAnsicht(Kreisel::Groesse::gross, uhr, laedt), 0, Qt::AlignCenter);
    return laedt;
}

QWidget* fehlerSeiteBauen(FehlerKarte*& karte, std::function<void()> nochmal, Uhr& uhr, QWidget* eltern) {
    auto* seite = new QWidget(eltern);
    seite->setObjectName(QStringLiteral("detailFehlerKarte"));
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(20, 20, 20, 20);
    // The card starts without a message; the caller sets one through `karte`. The retry callback
    // is moved into the card.
    karte = new FehlerKarte(QString(), std::move(nochmal), uhr, seite);
    karte->setObjectName(QStringLiteral("detailFehler"));
    karte->setMaximumWidth(520);
    // Equal stretches above and below hold the card at mid-height, and the horizontal alignment
    // keeps it from being stretched across the page.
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
    // Empty at first: the caller fills it through `text`, so the block can be built before the
    // description is known.
    text = new FormatierterText({}, RivurSchrift::text(), RivurFarbe::textLeise, 12, block);
    text->setzeAuswaehlbar(true);
    l->addWidget(text);
    return block;
}

QWidget* angabenPlatzhalterBauen(QWidget* eltern) {
    // Bars where the section's title and its rows' names and counts will stand: nothing that
    // reads as data while the listing loads.
    auto* block = new QWidget(eltern);
    block->setObjectName(QStringLiteral("angabenPlatzhalter"));
    // Gives assistive technology a name for the block, which has no real text to offer.
    block->setAccessibleName(QStringLiteral("Lädt"));
    auto* platz = new QVBoxLayout(block);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->setSpacing(12);
    platz->addWidget(new PlatzhalterBalken(RivurSchrift::ueberschrift(), QStringLiteral("Alle Angaben"), block));
    // Always three rows, independent of the listing, which is not known yet.
    for (int i = 0; i < 3; ++i) {
        auto* reihe = new Karte(block);
        // The row's layout has no vertical margins, so this minimum gives the card its height.
        reihe->setMinimumHeight(52);
        auto* l = new QHBoxLayout(reihe);
        l->setContentsMargins(16, 0, 16, 0);
        l->addWidget(new PlatzhalterBalken(RivurSchrift::klein(), QStringLiteral("Preis und Kosten"), reihe));
        // Pushes the name's bar to the left edge and the count's bar to the right.
        l->addStretch();
        l->addWidget(new PlatzhalterBalken(RivurSchrift::klein(), QStringLiteral("4/8"), reihe));
        platz->addWidget(reihe);
    }
    return block;
}
