#pragma once

#include "kern/Aufgaben.h"

#include <QCoro/QCoroTask>

#include <functional>

class AppSitzung;
struct Umgebung;

// The parts of the application state the sign-in screens use.
struct AnmeldeTeile {
    AppSitzung& sitzung;
    Umgebung& umgebung;
    // The state's scope: a sign-in or check ends there even when its screen is gone.
    AufgabenBereich& aufgaben;
    // The state's sign-out (the code page's way to another account).
    std::function<QCoro::Task<void>(Abbruch)> abmelden;
};
