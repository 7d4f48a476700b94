#pragma once

#include "design/Farbe.h"

#include <QString>

class QAbstractButton;

// Gives `knopf` the symbol `name` in `farbe` of the appearance shown, and draws it again whenever
// the appearance or the button's palette changes (an icon is a picture in one colour: set once, it
// kept the light colour in dark). Called again, it replaces symbol and colour.
void knopfSymbol(QAbstractButton* knopf, const QString& name, const Farbe& farbe);
