#pragma once

// The data sources the contract tests run against. Each environment gives a data source of
// one protocol and a record it knows. A live environment (the live class on the scripted
// server) is added to the type lists beside the demo one.

#include "../backend/BackendUmgebung.h"

#include "backend/BackendVerlauf.h"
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
    VerlaufZiel mitEintraegen() const {
        return VerlaufZiel::objekt(DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101));
    }
};

// The live history on the scripted server: three rows for one listing, by two agents and the
// system, newest first; every other target has none. The server honours "limit" as the real one.
struct LiveVerlaufUmgebung {
    BackendUmgebung umgebung;
    BackendVerlauf daten{*umgebung.backend};
    const QUuid objekt = QUuid(QStringLiteral("a1a1a1a1-0000-4000-8000-00000000000a"));

    LiveVerlaufUmgebung() {
        const QString ziel = QStringLiteral("eq.") + objekt.toString(QUuid::WithoutBraces);
        umgebung.server.setzeStandard([ziel](const TestAnfrage& a) {
            if (a.pfad == u"/rest/v1/rpc/actor_display_names")
                return TestAntwort::json(
                    200, R"([{"actor_id":"b0000000-0000-4000-8000-000000000001","display_name":"Jana Kurz"}])");
            if (a.queryWert(QStringLiteral("entity_id")) != ziel) return TestAntwort::json(200, "[]");
            QList<QByteArray> zeilen = {
                R"({"id":"e3","event_type":"listing.updated","actor_id":"b0000000-0000-4000-8000-000000000001","occurred_at":"2026-12-19T09:00:00Z","metadata":{"op":"update"}})",
                R"({"id":"e2","event_type":"listing.updated","occurred_at":"2026-12-18T09:00:00Z"})",
                R"({"id":"e1","event_type":"listing.created","actor_id":"b0000000-0000-4000-8000-000000000002","occurred_at":"2026-12-17T09:00:00Z","metadata":{"op":"insert"}})"};
            const qsizetype grenze = a.queryWert(QStringLiteral("limit")).value_or(QStringLiteral("100")).toLongLong();
            return TestAntwort::json(200, jsonListe(zeilen.mid(0, grenze)));
        });
    }
    VerlaufZiel mitEintraegen() const { return VerlaufZiel::objekt(objekt); }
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
