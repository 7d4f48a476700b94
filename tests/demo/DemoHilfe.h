#pragma once

#include "demo/DemoBeispiele.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoVerlauf.h"
#include "kern/Aufgaben.h"
#include "kern/Text.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include <QTimeZone>

#include <functional>

using namespace std::chrono_literals;

// The seeding moment of the demo tests.
inline QDateTime seeding() { return QDateTime(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc()); }

// A demo store without delay on a test clock standing at the seeding moment.
struct DemoUmgebung {
    explicit DemoUmgebung(DemoBestand::Optionen optionen = {}, std::chrono::milliseconds verzoegerung = 0ms)
        : bestand(uhr, verzoegerung, seeding(), optionen) {}
    TestUhr uhr{seeding()};
    DemoBestand bestand;
    DemoObjekte objekte{bestand};
    DemoVerlauf verlauf{bestand};

    Objekt laden(int position) { return warteAuf(objekte.objektLaden(kennung(position), {})); }
    static QUuid kennung(int position) {
        return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101 + position);
    }
};

// The RivurFehler thrown by `f`; a failure of the test when it throws none.
inline RivurFehler fehlerVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
}

inline JSONWert texteListe(std::initializer_list<const char16_t*> texte) {
    JSONWert::Liste l;
    for (auto t : texte) l.append(JSONWert(t));
    return JSONWert(l);
}
