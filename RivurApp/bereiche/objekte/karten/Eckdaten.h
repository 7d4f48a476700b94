#pragma once

#include "bereiche/objekte/ObjektDetailModell.h"

class QWidget;

// The quick facts card "eckdaten": the facts two by two, each its symbol, title and value.
QWidget* eckdatenKarteBauen(const QList<ObjektDetailModell::Eckdatum>& fakten, QWidget* eltern);
