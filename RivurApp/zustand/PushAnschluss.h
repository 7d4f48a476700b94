#pragma once

#include "kern/Aufgaben.h"
#include "mitteilungen/Mitteilung.h"
#include "model/Sitzungsstand.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

class AnfragenModell;
class AppSitzung;
class MitteilungenModell;
class Navigation;
struct Dienste;

// What the state asks of the desktop notifications. The composition root hands the push
// service in (`AppZustand::setzePush`); the state gives it its parts then and connects the
// badge count.
class PushAnschluss : public QObject {
    Q_OBJECT
public:
    // The parts the service reads and drives while an agent is signed in.
    struct Teile {
        AppSitzung& sitzung;
        MitteilungenModell& mitteilungen;
        AnfragenModell& anfragen;
        Navigation& navigation;
        const Dienste& dienste;
        bool demo;
    };

    using QObject::QObject;

    virtual void anschliessen(Teile teile) = 0;
    // The launcher count.
    virtual void zaehlerSetzen(int anzahl) = 0;
    // Sign-out: closes the desktop notifications still shown.
    virtual QCoro::Task<void> abmelden(Abbruch abbruch = {}) = 0;
    // The frame's turn after each change of the session state.
    virtual QCoro::Task<void> sitzungGeaendert(std::optional<Sitzungsstand> stand, Abbruch abbruch = {}) = 0;
    // After a reload the realtime channel started.
    virtual void neueZeigen(const QList<Mitteilung>& vorher, const QList<Mitteilung>& nachher, bool ersterLaden) = 0;
};
