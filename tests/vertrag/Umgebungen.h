#pragma once

// The data sources the contract tests run against. Each environment gives a data source of
// one protocol and a record it knows. A live environment (the live class on the scripted
// server) is added to the type lists beside the demo one.

#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoVerlauf.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include <QTimeZone>

struct DemoUmgebungBasis {
    TestUhr uhr{QDateTime(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc())};
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
};

struct DemoObjekteUmgebung : DemoUmgebungBasis {
    DemoObjekte daten{bestand};
    // A listing the source holds.
    QUuid bekannt() const { return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101); }
};

struct DemoVerlaufUmgebung : DemoUmgebungBasis {
    DemoVerlauf daten{bestand};
    // A target with at least three entries.
    VerlaufZiel mitEintraegen() const { return VerlaufZiel::objekt(DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101)); }
};

inline RivurFehler vertragsFehler(const std::function<void()>& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
}
