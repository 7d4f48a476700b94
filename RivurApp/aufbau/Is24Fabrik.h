#pragma once

#include <QUuid>

#include <functional>

class AppZustand;
class QWidget;

// Shows the listings list: the listings section (set only when another one shows) with an
// empty listing path.
void zurObjektliste(AppZustand& zustand);

// The page "Von ImmoScout24" over the state's data source, listings and scope. "Zur Objektliste"
// shows the listings list and calls `schliessen`; a result row calls `oeffnen` with its listing.
QWidget* is24UebernehmenBauen(AppZustand& zustand, std::function<void()> schliessen, std::function<void(QUuid)> oeffnen,
                              QWidget* eltern);
