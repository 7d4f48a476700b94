#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class Einstellungen;
class Uhr;

// One in-application tip: its identity in the store, its texts and symbol, its actions and its
// rule (an event recorded at least `mindestens` times; without an event it is always eligible).
struct Tipp {
    struct Aktion {
        QString id;
        QString titel;
        friend bool operator==(const Aktion&, const Aktion&) = default;
    };
    QString kennung;
    QString titel;
    QString nachricht;
    QString symbol;
    QList<Aktion> aktionen;
    QString ereignis;
    int mindestens = 0;
    friend bool operator==(const Tipp&, const Tipp&) = default;
};

// Teaches dragging in the calendar: from the second opening with appointments.
struct TerminZiehenTipp : Tipp {
    TerminZiehenTipp();
};
// Points to the calendar mirror: from the fourth opening of the calendar.
struct KalenderTipp : Tipp {
    KalenderTipp();
};
// Tells that files can be handed to the application from the file manager.
struct TeilenTipp : Tipp {
    TeilenTipp();
};

// The tips facility: event counts and ended tips kept in the settings across launches, the
// rules, ordered groups that show one tip at a time, and at most one tip a day in the whole
// application (the day and the tip last shown are kept; that tip may stay on screen the same
// day). Nothing here fails visibly.
class TippDienst : public QObject {
    Q_OBJECT
public:
    enum class Grund { geschlossen, ausgefuehrt };

    TippDienst(Einstellungen& einstellungen, Uhr& uhr, QObject* eltern = nullptr);

    void erfassen(const QString& ereignis);
    int anzahl(const QString& ereignis) const;
    void beenden(const Tipp& tipp, Grund grund);
    bool beendet(const Tipp& tipp) const;
    // Not ended and its rule holds.
    bool berechtigt(const Tipp& tipp) const;
    // Eligible and allowed by the daily frequency.
    bool darfZeigen(const Tipp& tipp) const;
    // Records that the tip is on screen today.
    void gezeigt(const Tipp& tipp);
    // The group's current tip: the first one not ended, when it may show.
    std::optional<Tipp> aktuell(const QList<Tipp>& gruppe) const;

    static inline const QString praefix = QStringLiteral("RivurTipps.");

signals:
    void geaendert();

private:
    QString heute() const;

    Einstellungen& m_einstellungen;
    Uhr& m_uhr;
};
