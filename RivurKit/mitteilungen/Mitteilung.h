#pragma once

#include "kern/json/JSONWert.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

// The place in the application a notification leads to.
class MitteilungsZiel {
public:
    struct Objekt {
        QUuid id;
        bool fehlt = false;  // the listing's information is incomplete
        friend bool operator==(const Objekt&, const Objekt&) = default;
    };
    struct Anfrage {
        std::optional<QUuid> id;
        friend bool operator==(const Anfrage&, const Anfrage&) = default;
    };
    struct Termin {
        std::optional<QUuid> id;
        friend bool operator==(const Termin&, const Termin&) = default;
    };
    struct Kontakt {
        QUuid id;
        friend bool operator==(const Kontakt&, const Kontakt&) = default;
    };
    struct Objekte {
        friend bool operator==(const Objekte&, const Objekte&) = default;
    };
    struct Kontakte {
        friend bool operator==(const Kontakte&, const Kontakte&) = default;
    };
    using Fall = std::variant<Objekt, Anfrage, Termin, Kontakt, Objekte, Kontakte>;

    explicit MitteilungsZiel(Fall fall) : m_fall(std::move(fall)) {}
    static MitteilungsZiel objekt(QUuid id, bool fehlt = false) { return MitteilungsZiel(Objekt{id, fehlt}); }
    static MitteilungsZiel anfrage(std::optional<QUuid> id) { return MitteilungsZiel(Anfrage{id}); }
    static MitteilungsZiel termin(std::optional<QUuid> id) { return MitteilungsZiel(Termin{id}); }
    static MitteilungsZiel kontakt(QUuid id) { return MitteilungsZiel(Kontakt{id}); }
    static MitteilungsZiel objekte() { return MitteilungsZiel(Objekte{}); }
    static MitteilungsZiel kontakte() { return MitteilungsZiel(Kontakte{}); }

    // The target of a notification's type, entity kind and entity id (texts compared exactly):
    // "LISTING_INCOMPLETE" with an id is the incomplete listing, else the entity kind decides.
    static std::optional<MitteilungsZiel> aus(const QString& typ, const std::optional<QString>& bezug,
                                              const std::optional<QUuid>& bezugID);

    const Fall& fall() const { return m_fall; }
    template <class T>
    const T* als() const {
        return std::get_if<T>(&m_fall);
    }

    friend bool operator==(const MitteilungsZiel&, const MitteilungsZiel&) = default;

private:
    Fall m_fall;
};

// One in-application notification of the signed-in agent, a row of "notifications".
// Read from JSON only; demo data builds it field by field.
struct Mitteilung {
    QUuid id;
    QString typ;                        // "type", the server's kind code
    QString titel;                      // "title"
    QString text;                       // "message"
    QString dringlichkeit;              // "priority"
    std::optional<QString> bezug;       // "entity_type"
    std::optional<QUuid> bezugID;       // "entity_id"
    bool gelesen = false;               // "read"
    std::optional<QDateTime> erledigt;  // "dismissed_at"; absent while active
    QDateTime erstellt;                 // "created_at"

    // The columns the data source selects, the ten keys in field order.
    static inline const QString spalten =
        QStringLiteral("id, type, title, message, priority, entity_type, entity_id, read, dismissed_at, created_at");

    // "created_at" missing or unreadable.
    static QDateTime fruehesteZeit();

    // Throws Dekodierfehler when "id" is no UUID or a key holds a value of the wrong kind.
    // Unreadable dates and entity ids are absent ("created_at": fruehesteZeit()).
    static Mitteilung lesen(const JSONWert& json, const QString& pfad = {});
    static QList<Mitteilung> listeLesen(const QByteArray& bytes);

    // The priority in upper case is "HIGH", "URGENT" or "CRITICAL" (untrimmed).
    bool istDringend() const;
    std::optional<MitteilungsZiel> ziel() const { return MitteilungsZiel::aus(typ, bezug, bezugID); }

    friend bool operator==(const Mitteilung&, const Mitteilung&) = default;
};
