#pragma once

#include "backend/BackendSaetze.h"
#include "model/Kontakt.h"
#include "model/KontaktImport.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The records of the appointment, contact, contact import, inquiry, mail, history and text
// block operations. The rules of BackendSaetze.h hold; the new appointment and contact bodies,
// the inquiry assignment and the id row NurID (every returned {"id"} row of a delete or change)
// are there.
namespace BackendSatz {

// ---- appointments ----

// A row read when a contact is deleted {"id", "title", "notes"}.
struct TerminTextZeile {
    QUuid id;
    std::optional<QString> title;
    std::optional<QString> notes;
    static TerminTextZeile lesen(const JSONWert& wert);
};

// Title and notes after the deleted contact's name was replaced; absent ones are left out.
struct TerminTextAenderung {
    std::optional<QString> title;
    std::optional<QString> notes;
    QByteArray json() const;
};

// ---- contacts ----

// A row of "contact_listings" {"listing_id"}.
struct VerknuepfungZeile {
    QUuid listing_id;
    static VerknuepfungZeile lesen(const JSONWert& wert);
};

// A new row of "contact_listings" {"contact_id", "listing_id", "organization_id"}.
struct VerknuepfungNeu {
    QString contact_id;
    QString listing_id;
    QString organization_id;
    QByteArray json() const;
};

// A link that a delete removed {"contact_id"}.
struct EntfernteVerknuepfung {
    QUuid contact_id;
    static EntfernteVerknuepfung lesen(const JSONWert& wert);
};

// The contact's name before it is deleted {"name"}.
struct KontaktName {
    std::optional<QString> name;
    static KontaktName lesen(const JSONWert& wert);
};

// {"contact_type": wire text}.
struct KontaktArtAenderung {
    QString contact_type;
    QByteArray json() const;
};

// {"tags": the complete new list}.
struct SchlagworteAenderung {
    QStringList tags;
    QByteArray json() const;
};

// ---- contact import ----

// "kontakte-import-lesen" {"name", "inhalt": Base64, "mapping", "organization_id"}.
struct KontaktlisteLesen {
    QString name;
    QByteArray inhalt;  // the file's bytes; written as standard Base64 without line breaks
    std::optional<KontaktSpalten> mapping;
    std::optional<QString> organization_id;
    QByteArray json() const;
};

// One taken-over contact, written in batches of rows.
struct ImportierterKontakt {
    QString name;
    QString contact_type = QStringLiteral("other");
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> notes;
    QStringList tags;
    QString source = QStringLiteral("import");
    QString organization_id;
    QString created_by;
    JSONSchreiber json() const;
};

// The rows of one write as a JSON array.
QByteArray zeilenJSON(const QList<ImportierterKontakt>& zeilen);

// ---- inquiries ----

// {"read_at": ISO 8601}.
struct AnfrageGelesen {
    QDateTime read_at;
    QByteArray json() const;
};

// {"status": wire text}.
struct AnfrageStatus {
    QString status;
    QByteArray json() const;
};

// "inquiry-convert" {"inquiry_id", "contact_type", "link_listing"}.
struct AnfrageUebernahme {
    QString inquiry_id;
    QString contact_type;
    bool link_listing = false;
    QByteArray json() const;
};

// Its answer {"contact"}.
struct AnfrageUebernommen {
    Kontakt contact;
    static AnfrageUebernommen lesen(const JSONWert& wert, const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
};

// ---- mail ----

// "kontakt-mail" {"ziel_typ", "ziel_id", "betreff", "text"}; subject and text are trimmed.
struct MailKoerper {
    QString ziel_typ;  // "inquiry" or "contact"
    QString ziel_id;
    QString betreff;
    QString text;
    QByteArray json() const;
};

// A sent mail from "audit_events" {"id", "occurred_at", "metadata": {"an", "betreff", "text"}}.
struct GesendeteMail {
    struct Daten {
        std::optional<QString> an;
        std::optional<QString> betreff;
        std::optional<QString> text;
    };
    QString id;
    QString occurred_at;
    std::optional<Daten> metadata;
    static GesendeteMail lesen(const JSONWert& wert);
};

// ---- change history ----

// A row of "audit_events" {"id", "event_type", "actor_id", "occurred_at", "metadata"}.
struct EreignisZeile {
    QString id;
    QString event_type;
    std::optional<QString> actor_id;
    QString occurred_at;
    std::optional<JSONWert> metadata;
    static EreignisZeile lesen(const JSONWert& wert);
};

// A row of "actor_display_names" {"actor_id", "display_name"}.
struct AkteurName {
    QString actor_id;
    std::optional<QString> display_name;
    static AkteurName lesen(const JSONWert& wert);
};

// A new row of "audit_events" {"event_type", "actor_id", "entity_type", "entity_id", "metadata"}.
struct Ereignis {
    QString event_type;
    QString actor_id;
    QString entity_type;
    QString entity_id;
    JSONWert::Objekt metadata;
    QByteArray json() const;
};

// ---- text blocks ----

// A new row of "listing_text_templates".
struct BausteinNeu {
    QString field;
    QString title;
    QString body;
    qint64 sort_order = 0;
    QString organization_id;
    QString created_by;
    QByteArray json() const;
};

// {"field", "title", "body"}.
struct BausteinAenderung {
    QString field;
    QString title;
    QString body;
    QByteArray json() const;
};

}  // namespace BackendSatz
