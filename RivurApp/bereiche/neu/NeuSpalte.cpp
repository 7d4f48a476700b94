/*
 * Builds a page's scroll area and centred column on a `seite` that has no layout yet; Qt's parents
 * own the widgets, so the returned pointers own nothing.
 */
#include "bereiche/neu/NeuSpalte.h"

#include "design/Grund.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

NeuSpalte neuSpalte(QWidget* seite, int breite, int abstand) {
    auto* aussen = new QVBoxLayout(seite);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new QScrollArea(seite);
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(flaeche);
    aussen->addWidget(flaeche);
    auto* inhalt = new QWidget(flaeche);
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* spalte = new QWidget(inhalt);
    spalte->setMaximumWidth(breite);
    reihe->addStretch();
    // Only the column has a stretch factor, so it grows first; past `breite` the sides share the
    // rest: 130 pixels each for 900 and 640.
    reihe->addWidget(spalte, 1);
    reihe->addStretch();
    auto* l = new QVBoxLayout(spalte);
    const int rand = int(Abstand::l);
    l->setContentsMargins(rand, rand, rand, rand);
    l->setSpacing(abstand);
    flaeche->setWidget(inhalt);
    return {flaeche, spalte, l};
}
