#pragma once

#include "kern/Aufgaben.h"
#include "model/Sitzungsstand.h"

#include <QStackedWidget>

class AppRahmen;
class AppZustand;
class QMessageBox;

// The main window's content: the one screen that fits the session state (the background while
// the session is restored, the second factor, the frame, the sign-in) and the "Link" alert.
// Restores the session and starts the network watch when first shown.
class Wurzel : public QStackedWidget {
    Q_OBJECT
public:
    explicit Wurzel(AppZustand& zustand, QWidget* eltern = nullptr);

    AppRahmen* rahmen() const { return m_rahmen; }

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void standZeigen();
    void linkFehlerZeigen();
    // Replaces the sign-in or code screen by `neu` (each state's screen starts anew).
    void anmeldeSeite(QWidget* neu);

    AppZustand& m_zustand;
    QWidget* m_start;
    // The sign-in or the code screen while the session is in one of their states.
    QWidget* m_anmeldeSeite = nullptr;
    std::optional<Sitzungsstand> m_anmeldeStand;
    AppRahmen* m_rahmen = nullptr;
    QMessageBox* m_linkFehler = nullptr;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
};
