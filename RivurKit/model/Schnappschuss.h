#pragma once

#include "model/Anfrage.h"
#include "model/Termin.h"

#include "kern/json/JSONWert.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <functional>
#include <optional>

// The summary of the signed-in agent's appointments and unread inquiries that the widget and
// the system shortcuts read. A plain value; built afresh whenever it is asked for.
struct Schnappschuss {
    struct TerminKurz {
        QUuid id;
        QString titel;
        QDateTime beginn;
        std::optional<QDateTime> ende;
        std::optional<QString> ort;  // trimmed, never empty
        // `ende`, or the start plus 30 minutes without one; never before the start.
        QDateTime wirksamesEnde() const;
        // Texts compared under canonical equivalence, dates exactly.
        friend bool operator==(const TerminKurz& a, const TerminKurz& b);
    };
    struct AnfrageKurz {
        QUuid id;
        QString name;                   // the inquirer, or "Interessent"
        std::optional<QString> objekt;  // the listing's title when it is loaded
        friend bool operator==(const AnfrageKurz& a, const AnfrageKurz& b);
    };
    using TitelSuche = std::function<std::optional<QString>(const QUuid&)>;

    bool angemeldet = false;
    QList<TerminKurz> termine;  // by start, earliest first
    int ungeleseneAnfragen = 0;
    std::optional<AnfrageKurz> anfrage;  // the newest unread inquiry

    // A signed-in snapshot: cancelled appointments dropped, the rest by start (stable); the
    // unread inquiries counted and the newest of them (stable on equal times) summarised.
    Schnappschuss(const QList<Termin>& termine, const QList<Anfrage>& anfragen, const TitelSuche& objektTitel);
    Schnappschuss(bool angemeldet, QList<TerminKurz> termine, int ungeleseneAnfragen,
                  std::optional<AnfrageKurz> anfrage);

    // Nobody signed in.
    static const Schnappschuss& leer();
    // A sample for previews on the day of `jetzt` in `zone`: two appointments (10:30 and 14:00),
    // two unread inquiries, fresh ids each time; with the moment it is meant for (09:00).
    static std::pair<QDateTime, Schnappschuss> beispiel(const QDateTime& jetzt, const QTimeZone& zone);

    // The appointments not over at `jetzt` (their effective end strictly later), in order.
    QList<TerminKurz> kommendeTermine(const QDateTime& jetzt) const;
    // Those of them starting on the day of `jetzt` in `zone`.
    QList<TerminKurz> termineHeute(const QDateTime& jetzt, const QTimeZone& zone) const;
    // One to three German sentences: today's appointments or the next one, and the unread
    // inquiries. Times and days are written in `zone`.
    QString zusammenfassung(const QDateTime& jetzt, const QTimeZone& zone) const;
    // When a reader should draw again: `jetzt`, then at most `weitere` of the appointments'
    // effective ends still to come and the next seven midnights in `zone`, ascending, each once.
    QList<QDateTime> zeitplan(const QDateTime& jetzt, const QTimeZone& zone, int weitere) const;

    // The file form: dates as seconds since 2001-01-01 00:00 UTC, ids in upper case, absent
    // values left out. `lesen` takes ids in either case, null as absent and ignores unknown
    // keys; a missing key, a wrong type or a bad id throws Dekodierfehler.
    JSONWert json() const;
    static Schnappschuss lesen(const JSONWert& wert);
    static double sekundenSeit2001(const QDateTime& zeit);
    static QDateTime ausSekundenSeit2001(double sekunden);

    friend bool operator==(const Schnappschuss&, const Schnappschuss&) = default;
};
