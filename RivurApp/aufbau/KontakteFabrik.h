#pragma once

#include <functional>

class AppZustand;
class QWidget;

// The contact import sheet over the window (a holder that opens it once shown); `schliessen`
// runs when it closes.
QWidget* kontakteImportBlattBauen(AppZustand& zustand, std::function<void()> schliessen, QWidget* eltern);
