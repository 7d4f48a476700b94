#pragma once

#include "katalog/KatalogObjekt.h"
#include "kern/json/JSONKit.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// One row of the table "contacts". Read from JSON only, never written.
struct Kontakt {
    QUuid id;
    QString name;
    QString art;  // raw kind, an open text ("buyer", "other", ...)
    std::optional<QString> email;
    std::optional<QString> telefon;
    std::optional<QString> notizen;
    QStringList schlagworte;
    std::optional<QString> quelle;
    std::optional<QDateTime> wiedervorlage;
    std::optional<QString> wiedervorlageNotiz;
    QDateTime erstellt;
    QDateTime geaendert;

    // A row: "id" is required; missing or null keys take their defaults ("Ohne Namen",
    // "other", the moment of reading); a value of the wrong type fails the row.
    // Throws Dekodierfehler.
    static Kontakt lesen(const JSONWert& json, const QDateTime& jetzt = QDateTime::currentDateTimeUtc());

    // "EM" for "Erika Mustermann", "?" when no usable piece remains.
    static QString initialen(const QString& name);
    QString initialen() const { return initialen(name); }

    // The label of a kind among the catalog's contact kinds: the matching entry's text, its
    // value when it has none, the raw kind when no entry matches.
    static QString artText(const QString& art, const QList<KatalogEintrag>& arten);
    // The same over the shipped catalog.
    QString artText() const;

    // The follow-up is set and not later than `bis`.
    bool wiedervorlageFaellig(const QDateTime& bis) const;

    friend bool operator==(const Kontakt&, const Kontakt&) = default;
};

size_t qHash(const Kontakt& kontakt, size_t seed = 0) noexcept;

// What the contact form edits and the body of creating or changing a contact.
struct KontaktEingabe {
    QString name;
    QString art;
    QString email;
    QString telefon;
    QString notizen;
    QStringList schlagworte;
    std::optional<QDateTime> wiedervorlage;
    QString wiedervorlageNotiz;
    // The follow-up day moved: the body clears the server's mark of a notification given.
    bool wiedervorlageNeuMelden = false;

    // The start values for editing a stored contact.
    static KontaktEingabe aus(const Kontakt& kontakt);

    // A copy whose wiedervorlageNeuMelden says whether the follow-up day differs from the
    // stored contact's (set, removed or moved to another day).
    KontaktEingabe abgeglichen(const Kontakt& gespeichert) const;

    // The first validation message, none when the input may be saved.
    std::optional<QString> fehler() const;

    // The body, keys in a fixed order; a create extends the writer with keys of its own.
    JSONSchreiber json() const;

    friend bool operator==(const KontaktEingabe&, const KontaktEingabe&) = default;
};
