#pragma once

class AppZustand;
class QWidget;

// The account sheet's page "team" over the state's data sources.
QWidget* teamSeiteBauen(AppZustand& zustand, QWidget* eltern = nullptr);
