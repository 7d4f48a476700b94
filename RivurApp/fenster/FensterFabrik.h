#pragma once

#include "bereiche/anmeldung/AnmeldeTeile.h"
#include "zustand/Navigation.h"

#include <QUuid>

#include <functional>

class AppRahmenModell;
class AppSitzung;
class AppZustand;
class QObject;
class QWidget;
class Sitzungsstand;
class TabellenSchalter;
class Uhr;
class WurzelModell;

// Builds the windows' screens and their view models from the state: the frame's one way to the
// areas' factories, the sheets of the sheet request and the sign-in screens. The frame's
// widgets take it and the parts they need, never the state itself.
class FensterFabrik {
public:
    explicit FensterFabrik(AppZustand& zustand) : m_zustand(zustand) {}

    AppSitzung& sitzung() const;
    Navigation& navigation() const;
    TabellenSchalter& tabellen() const;
    Uhr& uhr() const;

    // The parts of the state the sign-in screens' view models take.
    static AnmeldeTeile anmeldeTeile(AppZustand& zustand);

    WurzelModell* wurzelModell(QObject* eltern) const;
    AppRahmenModell* rahmenModell(QObject* eltern) const;

    // The sign-in screen, and the second factor's code screen for `stand`.
    QWidget* anmeldung(QWidget* eltern) const;
    QWidget* code(const Sitzungsstand& stand, QWidget* eltern) const;
    // An area's page ("bereich-<area>"): its header with the title, the area's own controls and
    // the toolbar buttons, the offline banner where the area has it, and the area itself.
    QWidget* bereich(Navigation::Bereich art, QWidget* eltern) const;
    // The sheet of a request, closed by `schliessen`; none: the request has no sheet here.
    QWidget* blatt(const Navigation::Blatt& blatt, std::function<void()> schliessen, QWidget* eltern) const;
    // The web-link sheet, hung on the root view so that it stands over every session state;
    // built when the first link asks for it.
    void linkBlatt(QWidget* wurzel) const;
    // The appointment sheets (window-modal dialogs) over the frame, as the sheet request asks.
    void terminBlaetter(QWidget* rahmen) const;
    // The guide column's content.
    QWidget* guide(std::function<void()> schliessen, QWidget* eltern) const;
    // A listing window's page; `entfernt` closes the window.
    QWidget* objektSeite(QUuid id, std::function<void()> entfernt, QWidget* eltern) const;

private:
    AppZustand& m_zustand;
};
