#pragma once

#include "kern/json/JSONKit.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One appointment, a row of "appointments" with its listing's title and its contact's name.
// Read from JSON only; changes travel as TerminEingabe or TerminVerschiebung.
struct Termin {
    enum class Stand { offen, bestaetigt, abgesagt, wahrgenommen };

    QUuid id;
    QString titel;
    QDateTime beginn;
    std::optional<QDateTime> ende;
    std::optional<QString> ort;
    std::optional<QString> notizen;
    std::optional<QUuid> objektID;
    std::optional<QString> objektTitel;
    std::optional<QUuid> kontaktID;
    std::optional<QString> kontaktName;
    Stand stand = Stand::offen;
    bool fuerTeam = false;
    std::optional<qint64> erinnerungMinuten;
    bool erinnerungMail = false;
    std::optional<QUuid> erstellerID;

    // The embedded listing ("title") and contact ("name"); read only.
    struct Titel {
        std::optional<QString> title;
        static Titel lesen(const JSONWert& json, const QString& pfad = {});
    };
    struct Name {
        std::optional<QString> name;
        static Name lesen(const JSONWert& json, const QString& pfad = {});
    };

    // The select list: own columns, then the listing title and the contact name embedded.
    static const QString spalten;

    struct Erinnerung {
        std::optional<qint64> minuten;
        QString label;
    };
    // The reminder choices, "Keine" first.
    static const QList<Erinnerung>& erinnerungsOptionen();

    // Throws Dekodierfehler; a missing or unreadable start fails at "start_at" with
    // "start_at fehlt".
    static Termin lesen(const JSONWert& json, const QString& pfad = {});

    // `ende` when later than `beginn`, otherwise the start plus 30 minutes.
    QDateTime wirksamesEnde() const;

    static const QList<Stand>& alleStaende();
    static QString rohwert(Stand stand);
    static QString standTitel(Stand stand);
    static std::optional<Stand> standAus(QStringView roh);
    // A state standing alone: a text that is no raw value fails.
    static Stand standLesen(const JSONWert& json);

    friend bool operator==(const Termin&, const Termin&) = default;
};

size_t qHash(const Termin& termin, size_t seed = 0) noexcept;
