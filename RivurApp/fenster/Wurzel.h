#pragma once

#include "kern/Aufgaben.h"

#include <QStackedWidget>

class AppRahmen;
class AppZustand;
class QLabel;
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
    // Sign-in with e-mail and password over the session source.
    void anmeldeFormular();

    AppZustand& m_zustand;
    QWidget* m_start;
    QWidget* m_code;
    QLabel* m_codeEmail;
    QWidget* m_anmeldung;
    AppRahmen* m_rahmen = nullptr;
    QMessageBox* m_linkFehler = nullptr;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
};
