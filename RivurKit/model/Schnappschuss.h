#pragma once

#include "model/Anfrage.h"
#include "model/Termin.h"

#include <QDateTime>
#include <QList>
#include <QString>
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
        friend bool operator==(const TerminKurz&, const TerminKurz&) = default;
    };
    struct AnfrageKurz {
        QUuid id;
        QString name;                   // the inquirer, or "Interessent"
        std::optional<QString> objekt;  // the listing's title when it is loaded
        friend bool operator==(const AnfrageKurz&, const AnfrageKurz&) = default;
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

    friend bool operator==(const Schnappschuss&, const Schnappschuss&) = default;
};
