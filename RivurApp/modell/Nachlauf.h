#pragma once

#include "kern/Aufgaben.h"

#include <QObject>

#include <chrono>
#include <functional>

class Uhr;

// A call made once a wait on the injected clock has passed; a new request replaces the one
// still waiting. Widgets use it for their short delays instead of running a task themselves.
class Nachlauf : public QObject {
public:
    Nachlauf(Uhr& uhr, QObject* eltern);

    void ausloesen(std::chrono::milliseconds dauer, std::function<void()> danach);
    void abbrechen();

private:
    Uhr& m_uhr;
    AufgabenBereich m_aufgaben{this};
};
