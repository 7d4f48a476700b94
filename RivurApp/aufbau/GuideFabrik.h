#pragma once

#include <functional>

class AppZustand;
class QWidget;

// The guide column's content over the state's guide model.
QWidget* guideBauen(AppZustand& zustand, std::function<void()> schliessen, QWidget* eltern);
