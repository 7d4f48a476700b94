#pragma once

#include "kern/json/JSONKit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Which file column feeds which contact field: the header text of the column, or none.
struct KontaktSpalten {
    std::optional<QString> name;
    std::optional<QString> first;
    std::optional<QString> middle;
    std::optional<QString> last;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> company;
    std::optional<QString> notes;
    std::optional<QString> tags;

    using Feld = std::optional<QString> KontaktSpalten::*;
    struct Angebot {
        Feld feld;
        QString label;
    };
    // The fields offered for re-assignment, with their labels; "middle" is not offered.
    static const QList<Angebot>& felder();

    // A column is assigned to the whole, first or last name.
    bool hatNamen() const;

    // Every key optional. Throws Dekodierfehler on a value of the wrong type.
    static KontaktSpalten lesen(const JSONWert& json, const QString& pfad = {});
    // All nine keys, an unassigned one as null.
    JSONSchreiber json() const;

    friend bool operator==(const KontaktSpalten&, const KontaktSpalten&) = default;
};

size_t qHash(const KontaktSpalten& spalten, size_t seed = 0) noexcept;

// One contact as the server function read it from the file.
struct GelesenerKontakt {
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> notes;
    QStringList tags;
    bool dublette = false;

    static GelesenerKontakt lesen(const JSONWert& json, const QString& pfad = {});
    // The optional texts are left out when none.
    JSONSchreiber json() const;

    friend bool operator==(const GelesenerKontakt&, const GelesenerKontakt&) = default;
};

size_t qHash(const GelesenerKontakt& kontakt, size_t seed = 0) noexcept;

// The answer of "kontakte-import-lesen".
struct GeleseneKontaktListe {
    QString format;
    QStringList headers;
    std::optional<KontaktSpalten> mapping;
    qint64 zeilen = 0;
    QList<GelesenerKontakt> kontakte;

    // Throws Dekodierfehler when "format", "headers", "zeilen" or "kontakte" is missing or null,
    // or a contact lacks "name", "tags" or "dublette".
    static GeleseneKontaktListe lesen(const JSONWert& json);

    // Anything but exactly "vcard".
    bool istTabelle() const { return format != u"vcard"; }
};

// The counts after creating the contacts of an import.
struct KontakteImportErgebnis {
    qint64 angelegt = 0;
    qint64 fehlgeschlagen = 0;
    friend bool operator==(const KontakteImportErgebnis&, const KontakteImportErgebnis&) = default;
};

// The counts after a bulk change of several contacts.
struct MehrfachErgebnis {
    qint64 geaendert = 0;
    qint64 fehlgeschlagen = 0;
    friend bool operator==(const MehrfachErgebnis&, const MehrfachErgebnis&) = default;
};

// Tag-list rules of the tag sheet and the bulk tag change.
namespace Schlagworte {
// Split at ",", each piece trimmed of blanks, empty pieces dropped; order and repeats stay.
QStringList lesen(const QString& text);
// The new tags (trimmed of blanks, empty ones dropped) appended, then exact repeats removed
// from the whole list, the first occurrence kept.
QStringList hinzufuegen(const QStringList& neue, const QStringList& zu);
// Every tag whose trimmed, lower-cased form is a trimmed, lower-cased removal key goes.
QStringList entfernen(const QStringList& weg, const QStringList& aus);
}  // namespace Schlagworte
