#pragma once

class AppZustand;
class GlockeKnopf;
class QWidget;

// The toolbar bell over the state: the shared notifications model, its list over the
// application's notification source with the push card, a target handed to the navigation.
GlockeKnopf* glockeBauen(AppZustand& zustand, QWidget* eltern);
