#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One appointment as the user's calendar shows it.
struct KalenderEintrag {
    QString kennung;  // the appointment's id: the event's identity across runs
    QString titel;
    QDateTime beginn;
    QDateTime ende;
    std::optional<QString> ort;
    std::optional<QString> notizen;

    friend bool operator==(const KalenderEintrag&, const KalenderEintrag&) = default;
};

// The application's own calendar in the user's system calendar. `abgleichen` makes it hold
// exactly the given appointments within the window and throws when the calendar cannot be
// written; the other operations never fail.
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
    // Removes the application's events within 730 days around `um` (and its calendar when it
    // is empty then); without access nothing.
    virtual QCoro::Task<void> eintraegeEntfernen(QDateTime um) = 0;
    virtual QCoro::Task<void> abgleichen(QList<KalenderEintrag> eintraege, QDateTime von, QDateTime bis) = 0;
    // The events of the user's other calendars (not the application's own) that overlap
    // [von, bis), by start; all-day, free and cancelled ones left out. Empty without access.
    virtual QCoro::Task<QList<Belegt>> belegteZeiten(QDateTime von, QDateTime bis) = 0;
};

// This machine's calendar. Linux desktops have no system calendar that applications are
// given access to by a standard interface, so access is always refused and nothing is written;
// the application's own calendar is all it could read, so it knows no busy times.
class LinuxKalender final : public KalenderDienst {
public:
    Erlaubnis erlaubnis() const override { return Erlaubnis::verweigert; }
    QCoro::Task<QList<Belegt>> belegteZeiten(QDateTime, QDateTime) override { co_return QList<Belegt>(); }
    QCoro::Task<bool> zugriffAnfragen() override { co_return false; }
    QCoro::Task<void> eintraegeEntfernen(QDateTime) override { co_return; }
    QCoro::Task<void> abgleichen(QList<KalenderEintrag>, QDateTime, QDateTime) override { co_return; }
};
