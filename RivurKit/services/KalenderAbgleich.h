#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

struct Kalenderereignis;

// The pure core of the calendar mirror: the window, the event the mirror wants, the link that
// marks a mirrored event, and the plan of events to create, change and delete. An event without
// the link is never planned.
namespace KalenderAbgleich {

struct Eintrag {
    QUuid id;
    QString titel;
    QDateTime beginn;
    QDateTime ende;
    QString ort;
    QString notiz;
    friend bool operator==(const Eintrag&, const Eintrag&) = default;
};

struct Plan {
    struct Aenderung {
        int stelle = 0;
        Eintrag neu;
        friend bool operator==(const Aenderung&, const Aenderung&) = default;
    };
    QList<Eintrag> anlegen;
    QList<Aenderung> aendern;
    QList<int> loeschen;
    bool leer() const { return anlegen.isEmpty() && aendern.isEmpty() && loeschen.isEmpty(); }
    friend bool operator==(const Plan&, const Plan&) = default;
};

// 30 days back, 365 ahead.
std::pair<QDateTime, QDateTime> fenster(const QDateTime& um);
// The website's address and "/termine?termin=".
QString verweisPraefix();
// The prefix and the id in lower case.
QString verweis(const QUuid& id);
// The id of a link; none for another address or a broken id.
std::optional<QUuid> idAus(const QString& adresse);
// The notes of a mirrored event: "Objekt: …" and "Kontakt: …", each only when something is
// left after trimming.
QString notiz(const std::optional<QString>& objektTitel, const std::optional<QString>& kontaktName);
// Equal for the mirror: texts exactly, times within less than one second.
bool gleich(const Eintrag& a, const Eintrag& b);
Plan planen(const QList<Eintrag>& gewuenscht, const QList<Eintrag>& bestehend);
// Overwrites the event's fields: place and notes trimmed (none when empty), the link, no alarms.
void uebertragen(const Eintrag& eintrag, Kalenderereignis& ereignis);
std::optional<Eintrag> eintragAus(const Kalenderereignis& ereignis);

}  // namespace KalenderAbgleich
