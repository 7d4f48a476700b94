#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "services/KalenderAbgleich.h"

// The application's own calendar in the user's calendar store; the Linux one is `DateiKalender`
// (services/DateiKalender.h) over an iCalendar file.
class KalenderDienst {
public:
    // The access to the user's calendar events.
    enum class Erlaubnis { offen, erteilt, verweigert };

    // A busy time of another calendar of the user.
    struct Belegt {
        QString id;
        QString titel;  // "Termin" for an event without one
        QDateTime beginn;
        QDateTime ende;
        friend bool operator==(const Belegt&, const Belegt&) = default;
    };

    virtual ~KalenderDienst() = default;
    // Read without waiting; never asks the user.
    virtual Erlaubnis erlaubnis() const = 0;
    // Asks the user for full access; false when refused or when asking fails.
    virtual QCoro::Task<bool> zugriffAnfragen() = 0;
    // Makes the calendar "Rivur Zovadadove" hold exactly the wanted entries whose events start
    // in [von, bis) (created when missing); gives the number of changes. Without access 0. Throws
    // when the calendar cannot be written; nothing of the run remains then.
    virtual QCoro::Task<int> abgleichen(QList<KalenderAbgleich::Eintrag> gewuenscht, QDateTime von, QDateTime bis) = 0;
    // Removes the mirrored events within 730 days around `um`, and the calendar when nothing is
    // left in it; failures are dropped. Without access nothing.
    virtual QCoro::Task<void> spiegelEntfernen(QDateTime um) = 0;
    // The events of the user's other calendars (not the application's own) that overlap
    // [von, bis), by start; all-day, free and cancelled ones left out. Empty without access.
    virtual QCoro::Task<QList<Belegt>> belegteZeiten(QDateTime von, QDateTime bis) = 0;
};
