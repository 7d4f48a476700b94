#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One event of a calendar store as the mirror reads and writes it.
struct Kalenderereignis {
    QString kennung;
    QString titel;
    QDateTime beginn;
    QDateTime ende;
    std::optional<QString> ort;
    std::optional<QString> notiz;
    std::optional<QString> adresse;
    bool ganztags = false;
    bool frei = false;
    bool abgesagt = false;
    bool alarme = false;
    friend bool operator==(const Kalenderereignis&, const Kalenderereignis&) = default;
};

// The user's calendar store: its calendars, a calendar's events of a span, saving and removing
// events without writing, one commit for all, and a reset that drops what was not committed.
// The operations that write throw RivurFehler.
class Kalenderspeicher {
public:
    struct Kalender {
        QString kennung;
        QString titel;
        bool beschreibbar = false;
        friend bool operator==(const Kalender&, const Kalender&) = default;
    };

    virtual ~Kalenderspeicher() = default;
    virtual QList<Kalender> kalender() = 0;
    virtual std::optional<Kalender> kalender(const QString& kennung) = 0;
    // A new calendar of that title and colour (#RRGGBB), written at once.
    virtual Kalender kalenderAnlegen(const QString& titel, const QString& farbe) = 0;
    virtual void kalenderEntfernen(const QString& kennung) = 0;
    // The events overlapping [von, bis), in the store's order, with what is pending.
    virtual QList<Kalenderereignis> ereignisse(const QString& kalender, const QDateTime& von, const QDateTime& bis) = 0;
    // A new event when its identity is empty or unknown (its identity is then set).
    virtual void speichern(const QString& kalender, Kalenderereignis& ereignis) = 0;
    virtual void entfernen(const QString& kalender, const Kalenderereignis& ereignis) = 0;
    virtual void festschreiben() = 0;
    virtual void zuruecksetzen() = 0;
    // A text as the store keeps it (a store that changes nothing gives it back).
    virtual QString textWieGespeichert(const QString& text) const { return text; }
};
