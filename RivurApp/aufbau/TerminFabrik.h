#pragma once

#include "model/TerminZweck.h"

#include <QUuid>

#include <functional>

class AppZustand;
class QDialog;
class QObject;
class QWidget;
class TerminFormularModell;

// Builds the appointment sheets from the state.
namespace TerminFabrik {

TerminFormularModell* formularModell(AppZustand& zustand, TerminZweck zweck, QObject* eltern);
// The detail sheet of one appointment; `schliessen` closes it.
QDialog* detail(AppZustand& zustand, const QUuid& id, std::function<void()> schliessen, QWidget* eltern);
// Shows the appointment sheets the navigation asks for over `rahmen`, one at a time.
void blaetterFolgen(AppZustand& zustand, QWidget* rahmen);

}  // namespace TerminFabrik
