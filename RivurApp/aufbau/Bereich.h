#pragma once

#include "zustand/Navigation.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class AppZustand;
class QHBoxLayout;
class QObject;
class QWidget;

// One area of the main window as the frame knows it: its sidebar row (title, symbol, badge), its
// "Gehe zu" shortcut, and the factory that builds its view models and its widget. Every area
// has one factory file beside this one (`aufbau/<Area>Fabrik.cpp`); `bereiche()` below lists
// the areas in sidebar order.
struct Bereich {
    // The badge's count now; none: the area has no badge.
    using Zaehler = std::function<int(AppZustand&)>;
    // Calls `neu` on `empfaenger`'s thread whenever the count may have changed.
    using ZaehlerFolgen = std::function<void(AppZustand&, QObject* empfaenger, std::function<void()> neu)>;
    // Builds the area below `eltern`; may put its own controls into the header row `kopf`.
    using Fabrik = std::function<QWidget*(AppZustand&, QHBoxLayout& kopf, QWidget* eltern)>;

    Navigation::Bereich art;
    QString titel;
    // The title above the area when it differs from the sidebar's.
    QString kopfTitel;
    // The area shows its title in its own column: the header row leaves it out.
    bool eigenerTitel = false;
    QString symbol;
    // Ctrl with this key in "Gehe zu"; empty: not in the menu.
    QKeySequence kurzbefehl;
    // The offline banner above the area.
    bool offlineHinweis = true;
    Zaehler zaehler;
    ZaehlerFolgen zaehlerFolgen;
    Fabrik bauen;
    // The area puts the window's shared buttons (bell, guide, account) into its own toolbar
    // row; the frame then leaves its header row out. Called once, after `bauen`.
    std::function<void(QWidget* bereich, QWidget* knoepfe)> knoepfeSetzen;
};

// The factories, one per area folder.
Bereich uebersichtBereich();
Bereich objekteBereich();
Bereich kontakteBereich();
Bereich anfragenBereich();
Bereich termineBereich();
Bereich sucheBereich();

// The table of areas, in the order of the sidebar.
const QList<Bereich>& bereiche();
// The entry of one area; every `Navigation::Bereich` has one.
const Bereich& bereichFuer(Navigation::Bereich art);
// The inquiries list as the contacts section embeds it while the inquiries are open.
QWidget* anfragenEingebettet(AppZustand& zustand, QWidget* eltern);

// An area not built yet: an empty page named "platzhalter-<area>".
QWidget* platzhalter(Navigation::Bereich art, QWidget* eltern);
