#pragma once

class AppZustand;
class QWidget;

// The account sheet's page "expose": the exposé design settings over the state's data source.
QWidget* exposeEinstellungenSeite(AppZustand& zustand, QWidget* eltern);
