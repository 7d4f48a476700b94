#pragma once

#include "model/Objekt.h"

#include <functional>

class AppZustand;
class QDialog;
class QWidget;

// The chat sheet on a listing over the state's data sources, with a recorder of its own;
// `gespeichert` takes the listing a take-over saved (also after the sheet closed). Deleted when
// closed; not yet open.
QDialog* objektChatBlattBauen(AppZustand& zustand, const Objekt& objekt, bool mitAufnahme,
                              std::function<void(const Objekt&)> gespeichert, QWidget* eltern);
