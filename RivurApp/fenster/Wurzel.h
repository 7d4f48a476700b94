#pragma once

#include "model/Sitzungsstand.h"

#include <QPointer>
#include <QStackedWidget>

#include <optional>

class AppRahmen;
class FensterFabrik;
class QDialog;
class WurzelModell;

// The main window's content: the one screen that fits the session state (the background while
// the session is restored, the second factor, the frame, the sign-in), the "Link" alert and the
// question before a link from outside acts.
// Its view model restores the session and starts the network watch when it first shows.
class Wurzel : public QStackedWidget {
    Q_OBJECT
public:
    explicit Wurzel(FensterFabrik& fabrik, QWidget* eltern = nullptr);

    AppRahmen* rahmen() const { return m_rahmen; }
    WurzelModell& modell() const { return *m_modell; }

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void standZeigen();
    void linkFehlerZeigen();
    void linkFrageZeigen();
    // Replaces the sign-in or code screen by `neu` (each state's screen starts anew).
    void anmeldeSeite(QWidget* neu);

    FensterFabrik& m_fabrik;
    WurzelModell* m_modell;
    QWidget* m_start;
    // The sign-in or the code screen while the session is in one of their states.
    QWidget* m_anmeldeSeite = nullptr;
    std::optional<Sitzungsstand> m_anmeldeStand;
    AppRahmen* m_rahmen = nullptr;
    QPointer<QDialog> m_linkFehler;
    // Counts the alerts shown; the answer of one that was replaced clears nothing.
    int m_linkFrage = 0;
    // The question before a link from outside acts.
    QPointer<QDialog> m_linkFrageBlatt;
};
