#pragma once

#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "services/DesktopMitteilungen.h"

#include <QObject>

#include <functional>

class PushDienst;

// The application's side towards the desktop: at start it takes the clicks of desktop
// notifications and makes sure a main window appears; a click goes to the push service and
// brings the main window forward. It holds no state of its own.
class AppDelegat : public QObject {
    Q_OBJECT
public:
    struct Fenster {
        // A visible window that can become the main window exists.
        std::function<bool()> sichtbar;
        // Opens the main window.
        std::function<void()> oeffnen;
        // Brings the main window forward with the desktop's activation token (may be empty).
        std::function<void(const QString& aktivierung)> vorholen;
    };

    AppDelegat(PushDienst& push, MitteilungsAnzeige& anzeige, Fenster fenster, Uhr& uhr = Uhr::system(),
               QObject* eltern = nullptr);

    // Start: looks up to five times, 0.4 s apart, for a visible main window and opens one when
    // none appeared. Touches neither permission nor badge.
    void gestartet();

    // The main-window check; tests wait on it.
    AufgabenBereich& aufgaben() { return m_aufgaben; }

signals:
    // The application became active (a screen re-checks the permission then).
    void aktiviert();

private:
    void angeklickt(const QVariantMap& nutzerInfo, const QString& aktivierung);

    PushDienst& m_push;
    Fenster m_fenster;
    Uhr& m_uhr;
    AufgabenBereich m_aufgaben{this};
};
