/*
 * The constructor builds the whole dialog: the list fills it to the edges, and the button handed
 * to the list as its closing control accepts the dialog.
 */
#include "teile/RechtlichesBlatt.h"

#include "teile/RechtstexteListe.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"

#include <QVBoxLayout>

RechtlichesBlatt::RechtlichesBlatt(RechtlichesQuellen quellen, QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("rechtlichesBlatt"));
    setWindowTitle(QStringLiteral("Rechtliches"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(520, 620);
    const Katalog& katalog = Katalog::standard();
    // A catalog without legal texts gives an empty list. Only `widerruf` is moved out of
    // `quellen`, so `quellen.uhr` can still be used for the button below.
    m_liste = new RechtstexteListe(katalog.rechtstexte.value_or(QList<Katalog::Rechtstext>()), quellen.start,
                                   std::move(quellen.widerruf), quellen.seitenHost, quellen.uhr, this);
    auto* fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), quellen.uhr);
    fertig->setObjectName(QStringLiteral("rechtlichesFertig"));
    fertig->setFont(RivurSchrift::textBetont());
    farbeBinden(fertig, RivurFarbe::gold);
    m_liste->setzeAbschluss(fertig);
    connect(fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(m_liste);
}
