/*
 * Lays out the quick facts as a card with a two-column grid, one small widget for each fact with
 * symbol and title above the value. The card is built once from the list and keeps no link to it,
 * so changed facts need a new card. An empty list gives an empty card.
 */
#include "bereiche/objekte/karten/Eckdaten.h"

#include "bereiche/objekte/karten/DetailText.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"

#include <QGridLayout>
#include <QHBoxLayout>

QWidget* eckdatenKarteBauen(const QList<ObjektDetailModell::Eckdatum>& fakten, QWidget* eltern) {
    auto* neu = new Karte(eltern);
    neu->setObjectName(QStringLiteral("eckdaten"));
    auto* gitter = new QGridLayout(neu);
    gitter->setContentsMargins(20, 20, 20, 20);
    gitter->setHorizontalSpacing(16);
    gitter->setVerticalSpacing(16);
    for (int i = 0; i < fakten.size(); ++i) {
        auto* fakt = new QWidget(neu);
        fakt->setObjectName(QStringLiteral("eckdatum-") + fakten[i].titel);
        auto* l = new QVBoxLayout(fakt);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(6);
        kopf->addWidget(new Sinnbild(fakten[i].symbol, 14, RivurFarbe::textBlass, fakt));
        kopf->addWidget(detailText(fakten[i].titel, RivurSchrift::fussnote, RivurFarbe::textBlass, fakt), 1);
        l->addLayout(kopf);
        // The font is handed over as a function without arguments, so the lambda wraps the call
        // that needs a text style.
        auto* wert = detailText(
            fakten[i].wert, [] { return RivurSchrift::stil(Textstil::titel3); }, RivurFarbe::text, fakt,
            QStringLiteral("wert"));
        wert->setWordWrap(false);
        l->addWidget(wert);
        fakt->setAccessibleName(fakten[i].titel + QStringLiteral(": ") + fakten[i].wert);
        // Fills row by row: the fact at index 3 goes to row 1, column 1, and the one at index 4 to
        // row 2, column 0.
        gitter->addWidget(fakt, i / 2, i % 2);
    }
    // Equal stretch shares the spare width evenly between the columns, whatever the length of the
    // values.
    gitter->setColumnStretch(0, 1);
    gitter->setColumnStretch(1, 1);
    return neu;
}
