#pragma once

#include "BackendUmgebung.h"

#include "kern/RivurFehler.h"
#include "kern/Text.h"

// Shared pieces of the endpoint tests.

inline const QUuid testBuero = QUuid(QStringLiteral("0ffcee11-2222-4333-8444-555566667777"));

// A Backend whose active office is known already (no office lookup is sent).
struct EndpunktUmgebung : BackendUmgebung {
    explicit EndpunktUmgebung(bool mitBuero = true, bool angemeldet = true, std::optional<QUrl> adresse = std::nullopt)
        : BackendUmgebung(angemeldet, adresse) {
        if (mitBuero) backend->organisationSetzen(testBuero);
    }
    const TestAnfrage& anfrage(qsizetype i) const { return server.anfragen().at(i); }
};

inline QString gross(const QUuid& id) { return Kennung::gross(id); }
inline QString klein(const QUuid& id) { return Kennung::klein(id); }
inline QString eq(const QUuid& id) { return QStringLiteral("eq.") + gross(id); }

// The RivurFehler a task throws; a failure of the test when it throws something else or nothing.
template <class T>
RivurFehler rivurFehler(QCoro::Task<T> aufgabe) {
    try {
        warteAuf(std::move(aufgabe));
    } catch (const RivurFehler& f) {
        return f;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "anderer Fehler: " << e.what();
        return RivurFehler::unbekannt(QStringLiteral("anderer Fehler"));
    }
    ADD_FAILURE() << "kein Fehler";
    return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
}

inline TestErwartung erwartet(QByteArray methode, QString pfad, TestAntwort antwort) {
    TestErwartung e;
    e.methode = std::move(methode);
    e.pfad = std::move(pfad);
    e.antwort = std::move(antwort);
    return e;
}

inline TestAntwort ok(const QByteArray& json) { return TestAntwort::json(200, json); }
