#pragma once

#include <functional>

class FehlerKarte;
class FormatierterText;
class QWidget;
class Uhr;

// The fixed blocks of the listing page.

// The page while the listing loads: the large spinner.
QWidget* ladeSeiteBauen(Uhr& uhr, QWidget* eltern);
// The page of a failed load: the error card with its retry, centred.
QWidget* fehlerSeiteBauen(FehlerKarte*& karte, std::function<void()> nochmal, Uhr& uhr, QWidget* eltern);
// The description "anker-beschreibung": its title and the selectable text.
QWidget* beschreibungBauen(FormatierterText*& text, QWidget* eltern);
// The placeholder of all details while only the list's copy is in.
QWidget* angabenPlatzhalterBauen(QWidget* eltern);
