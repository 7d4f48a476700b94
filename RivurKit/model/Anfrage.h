#pragma once

#include "kern/json/JSONKit.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One inquiry, a row of "listing_inquiries". Read from JSON only.
struct Anfrage {
    enum class Stand { neu, kontaktiert, erledigt };

    QUuid id;
    QUuid objektID;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> telefon;
    std::optional<QString> nachricht;
    Stand stand = Stand::neu;
    std::optional<QDateTime> gelesen;
    std::optional<QUuid> zustaendig;
    std::optional<QUuid> kontaktID;
    QDateTime erstellt;

    // The select list of the table read.
    static const QString spalten;

    // "id" and "listing_id" required; an unknown status reads as neu; unreadable dates are
    // absent ("created_at": the moment of reading). Throws Dekodierfehler.
    static Anfrage lesen(const JSONWert& json, const QDateTime& jetzt = QDateTime::currentDateTimeUtc());

    bool ungelesen() const { return !gelesen; }
    bool uebernommen() const { return kontaktID.has_value(); }

    static const QList<Stand>& alleStaende();
    static QString rohwert(Stand stand);
    static QString standTitel(Stand stand);
    // Exact match of the raw text; nothing for any other text.
    static std::optional<Stand> standAus(QStringView roh);

    friend bool operator==(const Anfrage&, const Anfrage&) = default;
};

size_t qHash(const Anfrage& anfrage, size_t seed = 0) noexcept;

// One message of a mail correspondence. Built field by field; no JSON form.
struct Nachricht {
    enum class Richtung { eingehend, ausgehend };

    QString id;
    Richtung richtung = Richtung::eingehend;
    std::optional<QString> gegenueber;  // the other party's address
    std::optional<QString> betreff;
    QString text;
    QDateTime zeitstempel;

    // The inquiry's own message as the first, incoming message of its thread; none when the
    // inquiry has no message.
    static std::optional<Nachricht> aus(const Anfrage& anfrage);

    friend bool operator==(const Nachricht&, const Nachricht&) = default;
};

size_t qHash(const Nachricht& nachricht, size_t seed = 0) noexcept;

// An agent of the office, a row of "broker_profiles" ("id,legal_name").
struct Makler {
    QUuid id;
    QString name;

    static Makler lesen(const JSONWert& json, const QString& pfad = {});

    friend bool operator==(const Makler&, const Makler&) = default;
};

size_t qHash(const Makler& makler, size_t seed = 0) noexcept;

// A mail being written.
struct MailEntwurf {
    QString betreff;
    QString text;

    // Limits in characters a person sees.
    static constexpr qsizetype betreffGrenze = 200;
    static constexpr qsizetype textGrenze = 20000;

    // The check before sending; none when the draft may be sent.
    std::optional<QString> fehler() const;

    // The reply draft to an inquiry about the listing titled `objektTitel`.
    static MailEntwurf antwort(const Anfrage& anfrage, const QString& objektTitel);

    // A text cut to at most `grenze` characters a person sees.
    static QString begrenzt(const QString& text, qsizetype grenze);
    // Subject and body trimmed of white space and line breaks and cut to their limits, as sent.
    MailEntwurf versandfertig() const;

    friend bool operator==(const MailEntwurf&, const MailEntwurf&) = default;
};

// The answer of sending a mail.
struct MailErgebnis {
    std::optional<QString> warnung;

    static MailErgebnis lesen(const JSONWert& json);

    friend bool operator==(const MailErgebnis&, const MailErgebnis&) = default;
};
