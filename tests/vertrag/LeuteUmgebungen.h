#pragma once

// The data sources of the appointments, contacts, inquiries and text-block contracts. Each
// environment gives the protocols a test needs and the records it knows; a live environment
// (the live classes on the scripted server) joins the type lists beside the demo one.

#include "demo/DemoAnfragen.h"
#include "demo/DemoBausteine.h"
#include "demo/DemoBestand.h"
#include "demo/DemoKontakte.h"
#include "demo/DemoTermine.h"
#include "kern/Aufgaben.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include <QTimeZone>

#include <functional>

struct DemoLeuteBasis {
    TestUhr uhr{QDateTime(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc())};
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoTermine termine{bestand};
    DemoKontakte kontakte{bestand};

    // A listing the source holds, with its title.
    QUuid objekt() const { return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101); }
    QString objektTitel() const { return QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick"); }
    QDateTime jetzt() const { return uhr.jetzt(); }
};

struct DemoTermineUmgebung : DemoLeuteBasis {};
struct DemoKontakteUmgebung : DemoLeuteBasis {};

struct DemoAnfragenUmgebung : DemoLeuteBasis {
    DemoAnfragen daten{bestand};
    // An inquiry with an e-mail address.
    QUuid anfrage() const { return DemoAnfragen::kennung(1); }
};

struct DemoBausteinUmgebung : DemoLeuteBasis {
    DemoBausteine daten{bestand};
};

struct DemoMehrfachUmgebung : DemoLeuteBasis {
    DemoKontakteMehrfach daten{bestand, kontakte};
};

struct DemoImportUmgebung : DemoLeuteBasis {
    DemoKontakteImport daten{bestand};
};

inline RivurFehler abgelehnt(const std::function<void()>& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
}

inline TerminEingabe terminEingabe(const QString& titel, const QDateTime& beginn, std::optional<QDateTime> ende = std::nullopt) {
    TerminEingabe e;
    e.titel = titel;
    e.beginn = beginn;
    e.ende = std::move(ende);
    return e;
}

inline KontaktEingabe kontaktEingabe(const QString& name, const QString& email = {}) {
    KontaktEingabe e;
    e.name = name;
    e.art = QStringLiteral("buyer");
    e.email = email;
    return e;
}
