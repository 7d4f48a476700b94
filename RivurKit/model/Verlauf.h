#pragma once

#include "katalog/Katalog.h"
#include "kern/json/JSONKit.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The thing whose change history is shown: "entity_type" and "entity_id" of "audit_events".
struct VerlaufZiel {
    QString typ;
    QUuid id;

    static VerlaufZiel objekt(const QUuid& id) { return {QStringLiteral("listing"), id}; }
    static VerlaufZiel anfrage(const QUuid& id) { return {QStringLiteral("inquiry"), id}; }
    static VerlaufZiel kontakt(const QUuid& id) { return {QStringLiteral("contact"), id}; }
    static VerlaufZiel termin(const QUuid& id) { return {QStringLiteral("appointment"), id}; }

    friend bool operator==(const VerlaufZiel&, const VerlaufZiel&) = default;
};

size_t qHash(const VerlaufZiel& ziel, size_t seed = 0) noexcept;

// One history entry, a row of "audit_events".
struct VerlaufEintrag {
    struct Aenderung {
        QString schluessel;
        JSONWert von;  // null when the row gives none
        JSONWert zu;
        friend bool operator==(const Aenderung&, const Aenderung&) = default;
    };

    QString id;
    QString ereignis;
    std::optional<QString> art;  // "insert", "update" or "delete"
    QString akteur;              // the actor's id as text, or "system"
    std::optional<QString> akteurName;
    QDateTime zeitstempel;
    QList<Aenderung> aenderungen;

    // "id", "event_type" and "occurred_at" texts are required; a metadata of another shape
    // gives no kind and no changes; an unreadable time is `jetzt`. `akteurNamen` maps an
    // actor id (exact text) to its name. Throws Dekodierfehler.
    static VerlaufEintrag lesen(const JSONWert& zeile, const QHash<QString, QString>& akteurNamen = {},
                                const QDateTime& jetzt = QDateTime::currentDateTimeUtc(), const QString& pfad = {});

    // The display name of an actor: the trimmed name when it is no e-mail address, else
    // "Makler #" with the first six letters or digits of the id.
    static QString akteurText(const std::optional<QString>& name, const QString& akteur);
    // "dd.MM.yy · HH:mm" in the device's time zone.
    static QString zeitText(const QDateTime& zeit);

    friend bool operator==(const VerlaufEintrag&, const VerlaufEintrag&) = default;
};

size_t qHash(const VerlaufEintrag::Aenderung& aenderung, size_t seed = 0) noexcept;
size_t qHash(const VerlaufEintrag& eintrag, size_t seed = 0) noexcept;

// One displayed change line.
struct VerlaufZeile {
    QString titel;
    QString von;
    QString zu;
    friend bool operator==(const VerlaufZeile&, const VerlaufZeile&) = default;
};

size_t qHash(const VerlaufZeile& zeile, size_t seed = 0) noexcept;

// The catalog's history texts prepared for one kind of target, with known names.
struct VerlaufText {
    Katalog::Verlauf::Texte texte;
    QHash<QString, QString> ereignisse;             // event type to title
    QHash<QString, Katalog::Verlauf::Feld> felder;  // field key to label and format
    QHash<QString, QString> namen;                  // lower-case UUID text to name

    // The placeholder of a missing value.
    static inline const QString ohneWert = QStringLiteral("\u2014");

    // Nothing when the catalog has no history section.
    static std::optional<VerlaufText> aus(const Katalog& katalog, const QString& typ,
                                          const QHash<QUuid, QString>& namen = {});
    static std::optional<VerlaufText> aus(const std::optional<Katalog::Verlauf>& verlauf, const QString& typ,
                                          const QHash<QUuid, QString>& namen = {});

    QString ereignisTitel(const VerlaufEintrag& eintrag) const;
    QString akteurZeile(const VerlaufEintrag& eintrag) const;
    // One line per change, in order.
    QList<VerlaufZeile> zeilen(const VerlaufEintrag& eintrag) const;

private:
    QString feldWert(const JSONWert& wert, const std::optional<Katalog::Verlauf::Feld::Format>& format) const;
    std::optional<QString> formatiert(const JSONWert& wert,
                                      const std::optional<Katalog::Verlauf::Feld::Format>& format) const;
    QString klarWert(const JSONWert& wert) const;
    // The option label of a text, else the name of the id it holds, else the text.
    QString benannt(const QString& text, const std::optional<Katalog::Verlauf::Feld::Format>& format) const;
};
