#pragma once

#include "daten/TermineDaten.h"
#include "kern/Abbruch.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "services/DateiKalender.h"
#include "services/KalenderDienst.h"

#include <QCoro/QCoroTask>
#include <QStandardPaths>
#include <QUuid>

#include <functional>
#include <optional>

// The mirror of the signed-in user's appointments in the desktop calendar ("RivurKalenderFuer"
// names the user it is on for; in demo mode only with "RivurDemoAngemeldet").
class KalenderSpiegel {
public:
    using Nutzer = std::function<std::optional<QUuid>()>;

    KalenderSpiegel(Einstellungen& einstellungen, Uhr& uhr, TermineDaten& termine, bool demo, Nutzer nutzer);

    static inline const QString schluessel = QStringLiteral("RivurKalenderFuer");
    // The identity of the mirror's calendar.
    static inline const QString kennung = QStringLiteral("RivurKalenderKennung");

    bool fuerMich() const;
    // Switches the mirror on (true when the user granted access and the first run succeeded;
    // a failed run switches it off again and is thrown) or off (removes the mirrored events).
    QCoro::Task<bool> setzen(bool an, Abbruch abbruch = {});
    // Makes the calendar hold the appointments of 30 days back to 365 days ahead; throws.
    QCoro::Task<void> abgleichen(Abbruch abbruch = {});
    // The frame's refresh after the appointments change: 2 quiet seconds, failures dropped.
    QCoro::Task<void> pflegen(Abbruch abbruch);
    KalenderDienst& dienst() { return *m_dienst; }
    // Replaces the system calendar (tests).
    void setzeDienst(KalenderDienst& dienst) { m_dienst = &dienst; }
    // The mirror's calendar file.
    QString datei() const { return m_datei.pfad(); }

private:
    Einstellungen& m_einstellungen;
    Uhr& m_uhr;
    TermineDaten& m_termine;
    bool m_demo;
    Nutzer m_nutzer;
    // The mirror's calendar file under the user's data folder.
    static QString kalenderOrdner() {
        const QString system = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString eigen = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!eigen.startsWith(system + u'/')) return eigen + QStringLiteral("/Kalender");
        return IcsKalenderspeicher::ordnerUnter(system, eigen.mid(system.size() + 1) + QStringLiteral("/Kalender"));
    }
    IcsKalenderspeicher m_datei{kalenderOrdner(), [this] { return m_uhr.jetzt(); }};
    DateiKalender m_dateiKalender{m_datei,
                                  {[this] { return m_einstellungen.text(kennung); },
                                   [this](const QString& k) {
                                       m_einstellungen.setzen(kennung, k);
                                       m_einstellungen.sichern();
                                   },
                                   [this] {
                                       m_einstellungen.entfernen(kennung);
                                       m_einstellungen.sichern();
                                   }}};
    KalenderDienst* m_dienst = &m_dateiKalender;
};
