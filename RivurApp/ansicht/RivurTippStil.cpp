/*
 * Turns a tip into a card with a row of up to three parts: symbol, text column with the action
 * buttons, and close button. An empty symbol or message gets no widget, so it leaves no gap.
 * Presses leave the card as signals, an action with its id; the card neither hides nor deletes
 * itself, which is up to whoever listens.
 */
#include "ansicht/RivurTippStil.h"

#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Knopfname.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RivurTippStil::RivurTippStil(const Tipp& tipp, Uhr& uhr, QWidget* eltern) : Karte(16, 0, eltern), m_tipp(tipp) {
    setObjectName(QStringLiteral("tipp_") + tipp.kennung);
    auto* reihe = new QHBoxLayout(this);
    reihe->setSpacing(12);
    if (!tipp.symbol.isEmpty()) {
        auto* bild = new Sinnbild(tipp.symbol, 20, RivurFarbe::gold, this);
        bild->setFixedWidth(28);
        // The stretch under the symbol keeps it at the top beside the title when a long message or
        // several actions make the card taller.
        auto* bildSpalte = new QVBoxLayout;
        bildSpalte->setContentsMargins(0, 12, 0, 0);
        bildSpalte->addWidget(bild);
        bildSpalte->addStretch();
        reihe->addLayout(bildSpalte);
    }
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    spalte->addWidget((new Beschriftung(
                           tipp.titel, [] { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); },
                           RivurFarbe::text, this))
                          ->benannt(QStringLiteral("tippTitel")));
    if (!tipp.nachricht.isEmpty())
        spalte->addWidget((new Beschriftung(tipp.nachricht, &RivurSchrift::fussnote, RivurFarbe::textLeise, this))
                              ->benannt(QStringLiteral("tippNachricht")));
    for (const Tipp::Aktion& a : tipp.aktionen) {
        auto* knopf = new RivurKnopf(RivurKnopf::Stil::verweis, a.titel, uhr, this);
        knopf->setObjectName(QStringLiteral("tippAktion_") + a.id);
        // The id is copied into the lambda because `a` is a reference into the caller's tip, which
        // need not live as long as the button.
        connect(knopf, &RivurKnopf::clicked, this, [this, id = a.id] { emit aktion(id); });
        spalte->addSpacing(4);
        spalte->addWidget(knopf, 0, Qt::AlignLeft);
    }
    // With stretch 1 the text column takes the width that symbol and close button leave.
    reihe->addLayout(spalte, 1);
    auto* schliessen = new RivurKnopf(RivurKnopf::Stil::druck, {}, uhr, this);
    schliessen->setObjectName(QStringLiteral("tippSchliessen"));
    schliessen->setzeSymbol(QStringLiteral("xmark"));
    knopfBenennen(schliessen, QStringLiteral("Hinweis schließen"));
    schliessen->setFixedSize(44, 44);
    farbeBinden(schliessen, RivurFarbe::textBlass);
    connect(schliessen, &RivurKnopf::clicked, this, &RivurTippStil::geschlossen);
    reihe->addWidget(schliessen, 0, Qt::AlignTop);
    // The close button sits in the card's corner: 12 higher and 12 further out than the content.
    reihe->setContentsMargins(16, 4, 4, 16);
    // Together with the row's top margin of 4 the text starts at 4 + 12 = 16, equal to the left
    // margin; the symbol's column does the same.
    spalte->setContentsMargins(0, 12, 0, 0);
}
