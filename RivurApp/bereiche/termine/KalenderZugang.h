#pragma once

// The calendar grids' painted parts as elements for assistive technologies: the time grid's
// day columns ("Neuer Termin am …") holding its blocks (title, time and state; "Öffnen",
// "15 Minuten länger", "15 Minuten kürzer"), the month grid's day cells ("5. März, 2 Termine",
// pressed: the day opens) holding their chips (the title, pressed: the appointment opens).
// The grids call it when they are made; it installs its factory once.
void kalenderZugangAnmelden();
