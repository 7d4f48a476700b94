#pragma once

class AppZustand;
class QWidget;

// The portal accounts screen over the state, as the account sheet's page.
QWidget* portaleSeite(AppZustand& zustand, QWidget* eltern);
