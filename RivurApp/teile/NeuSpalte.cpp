/*
 * Builds a scrolling, centred column and a label that shortens itself to fit. `neuSpalte` gives
 * the page a layout and lets `zentrierteSpalte` do the rest; callers add their items to the
 * returned `layout`. The returned pointers are owned by the Qt parents.
 */
#include "teile/NeuSpalte.h"

#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Kurzinfo.h"

#include <QEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

NeuSpalte neuSpalte(QWidget* seite, int breite, int abstand) {
    auto* aussen = new QVBoxLayout(seite);
    aussen->setContentsMargins(0, 0, 0, 0);
    const int rand = int(Abstand::l);
    const NeuSpalte s = zentrierteSpalte(seite, breite, {rand, rand, rand, rand}, abstand);
    aussen->addWidget(s.flaeche);
    return s;
}

NeuSpalte zentrierteSpalte(QWidget* eltern, int breite, QMargins rand, int abstand) {
    auto* flaeche = new QScrollArea(eltern);
    flaeche->setWidgetResizable(true);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(flaeche);
    auto* inhalt = new QWidget(flaeche);
    inhalt->setAttribute(Qt::WA_TranslucentBackground);
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* spalte = new QWidget(inhalt);
    spalte->setMaximumWidth(breite);
    // The column alone has a stretch factor, so it grows first, up to `breite`; the spacers then
    // share the rest. With `breite` 600, a view of 800 leaves 100 on each side, and one of 500
    // leaves none.
    reihe->addStretch();
    reihe->addWidget(spalte, 1);
    reihe->addStretch();
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(rand);
    l->setSpacing(abstand);
    flaeche->setWidget(inhalt);
    return {flaeche, spalte, l};
}

MitteGekuerzt::MitteGekuerzt(const QString& text, Schrift schrift, std::optional<Farbe> farbe, QWidget* eltern)
    : Beschriftung(text, std::move(schrift), std::move(farbe), eltern), m_voll(text) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    Kurzinfo::setzen(*this, text);
    // The width must not depend on the text, or each shortening would change the size that caused
    // it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize MitteGekuerzt::minimumSizeHint() const { return {1, Beschriftung::minimumSizeHint().height()}; }

void MitteGekuerzt::resizeEvent(QResizeEvent* e) {
    Beschriftung::resizeEvent(e);
    kuerzen();
}

void MitteGekuerzt::changeEvent(QEvent* e) {
    Beschriftung::changeEvent(e);
    if (e->type() == QEvent::FontChange) kuerzen();
}

void MitteGekuerzt::kuerzen() {
    // Starts from `m_voll`, not from the shown text, so widening restores what was cut.
    const QString kurz = fontMetrics().elidedText(m_voll, Qt::ElideMiddle, std::max(1, contentsRect().width()));
    if (kurz != text()) setText(kurz);
}
