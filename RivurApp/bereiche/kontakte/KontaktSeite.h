#pragma once

#include "bereiche/kontakte/KontaktFormularModell.h"

#include <QUuid>

class AppZustand;
class QDialog;
class QWidget;

// The page of the contact `id` over the state: what the contacts area shows in its detail
// column and what the table pushes over itself. Its "Bearbeiten" opens the contact form.
QWidget* kontaktSeiteBauen(AppZustand& zustand, QUuid id, QWidget* eltern);

// The contact form for `zweck`, not yet opened; its save runs in the state's scope. A new
// contact, once stored, becomes the chosen one.
QDialog* kontaktFormularBauen(AppZustand& zustand, KontaktFormularZweck zweck, QWidget* eltern);
