#pragma once

#include "kern/Abbruch.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "model/Kontakt.h"
#include "model/Objekt.h"
#include "services/DesktopSuche.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The desktop search entry of a listing and of a contact (with its kind's label).
SuchEintrag suchEintrag(const Objekt& objekt);
SuchEintrag suchEintrag(const Kontakt& kontakt, const QString& art);

// Decides what the desktop search holds: the loaded listings and contacts of the signed-in
// agent, written after the lists have been quiet for two seconds.
class DesktopSuchePflege {
public:
    // A list is handed over only when its model has finished loading; nothing otherwise.
    using Quelle = std::function<std::optional<QList<Objekt>>()>;
    using KontaktQuelle = std::function<std::optional<QList<Kontakt>>()>;

    DesktopSuchePflege(DesktopSuche& dienst, Einstellungen& einstellungen, bool demo, Quelle objekte,
                       KontaktQuelle kontakte, Uhr& uhr = Uhr::system());

    // Writes both groups from the loaded lists; a list not loaded leaves its group alone. In
    // demo mode only while "RivurDemoAngemeldet" is set.
    QCoro::Task<void> aktualisieren(Abbruch abbruch = {});
    // Waits two seconds, then runs `aktualisieren` unless cancelled first.
    QCoro::Task<void> pflegen(Abbruch abbruch);

private:
    DesktopSuche& m_dienst;
    Einstellungen& m_einstellungen;
    bool m_demo;
    Quelle m_objekte;
    KontaktQuelle m_kontakte;
    Uhr& m_uhr;
};
