#pragma once

#include "bereiche/neu/NeuesObjektBlattModell.h"

#include <QWidget>

#include <functional>
#include <map>

class AppZustand;

// Builds a page of the new-listing sheet over the state; the sheet's model gives the page its
// actions (close, push another page, hand over a created listing).
using NeuSeitenBau = std::function<QWidget*(AppZustand&, NeuesObjektBlattModell&, QWidget*)>;
// The pages built so far, one entry per page; a way to a page without one starts on the chooser.
const std::map<NeuSeite, NeuSeitenBau>& neuSeiten();

// The new-listing sheet for the frame's sheet request: a window-modal dialog on its start way.
QWidget* neuesObjektBlattBauen(AppZustand& zustand, Navigation::NeuWeg weg, std::function<void()> schliessen,
                               QWidget* eltern);
