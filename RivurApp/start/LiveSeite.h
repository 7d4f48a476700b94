#pragma once

#include "zustand/Umgebung.h"

#include <QString>
#include <QStringList>

#include <memory>

class BackendDienste;
struct Konfiguration;

// The live side of the start: the backend's services and the environment on them. Its code, and
// with it Qt Network, Qt WebSockets and the keychain, lies in a module of the application of its
// own (librivur_live.so), opened only by a live start: a start on the demo data never loads
// those libraries. A program that links the live code itself (the tests) uses that instead.
class LiveSeite {
public:
    virtual ~LiveSeite() = default;

    virtual BackendDienste& backend() = 0;
    // The environment on the backend's services.
    virtual Umgebung umgebung(Einstellungen& einstellungen) = 0;

    // The module is missing or cannot be opened; `text` says so in words for the user (below
    // `fehltTitel`).
    struct Fehlt {
        QString text;
    };
    // The live side for `konfiguration`: the program's own live code, else the module from the
    // standard places. Throws Fehlt.
    static std::unique_ptr<LiveSeite> oeffnen(const Konfiguration& konfiguration);
    // The module from the first of `dateien` that exists (tests name their own places). Throws
    // Fehlt.
    static std::unique_ptr<LiveSeite> laden(const QStringList& dateien, const Konfiguration& konfiguration);
    // Where the module is looked for: beside the program, in ../lib/rivur/ (an installed
    // layout), then where this build put it when the program itself lies in the build's folder.
    // Only the file this build made is opened (kern/Modul.h).
    static QStringList orte();

    static inline const QString dateiName = QStringLiteral("librivur_live.so");
    static inline const QString fehltTitel = QStringLiteral("Rivur Zovadadove kann nicht starten");
    static inline const QString fehltText = QStringLiteral(
        "Der Programmteil „librivur_live.so“ fehlt oder ist beschädigt. Installiere Rivur Zovadadove bitte neu.");
};

// The module's one entry point: the live side for a configuration (the caller owns it).
#define RIVUR_LIVE_EINSTIEG "rivurLiveSeite1"
extern "C" LiveSeite* rivurLiveSeite1(const Konfiguration& konfiguration);
