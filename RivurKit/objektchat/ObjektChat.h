#pragma once

#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

struct KatalogChat;

// The four modes of the listing chat, sent as their raw text.
enum class ChatModus { ask, extend, audit, improve };
QList<ChatModus> alleChatModi();
QString rohwert(ChatModus modus);
std::optional<ChatModus> chatModusAus(const QString& text);

// The decision on a proposal; a missing or unknown text reads as pending.
enum class ChatEntscheidung { pending, applied, rejected, partial };
QString rohwert(ChatEntscheidung entscheidung);
ChatEntscheidung chatEntscheidungAus(const std::optional<QString>& text);

// One field the AI reports as missing.
struct ChatFehlendesFeld {
    QString field;
    QString severity;  // "must", "should", "nice"
    std::optional<QString> hint;
    std::optional<QString> suggestion;
    std::optional<QString> inputType;  // "enum", "number"
    std::optional<QStringList> options;

    // Strict: "field" and "severity" required. Throws Dekodierfehler.
    static ChatFehlendesFeld lesen(const JSONWert& wert, const QString& pfad = {});
    // Lenient: nothing unless an object with a non-empty "field" text.
    static std::optional<ChatFehlendesFeld> aus(const JSONWert& wert);
    JSONWert json() const;
    friend bool operator==(const ChatFehlendesFeld&, const ChatFehlendesFeld&) = default;
};

// A proposed change of the listing carried by an answer.
struct ChatVorschlag {
    JSONWert::Objekt fields;
    std::optional<QHash<QString, QString>> explanations;
    std::optional<QList<ChatFehlendesFeld>> missingFields;

    // Lenient key by key; only a value that is no object gives nothing.
    static std::optional<ChatVorschlag> aus(const JSONWert& wert);
    JSONWert json() const;
    friend bool operator==(const ChatVorschlag&, const ChatVorschlag&) = default;
};

// One stored message of a listing's conversation.
struct ChatNachricht {
    QUuid id;
    QString role;  // "user" or "assistant"
    QString content;
    std::optional<ChatModus> mode;
    std::optional<ChatVorschlag> proposedPatch;
    ChatEntscheidung patchDecision = ChatEntscheidung::pending;
    std::optional<QString> patchDecidedAt;
    std::optional<JSONWert::Objekt> patchDecidedFields;
    QString createdAt;

    bool vomNutzer() const { return role == u"user"; }

    // "id" (a UUID) and "role" are required; every other defect gives the default.
    static ChatNachricht lesen(const JSONWert& wert, const QString& pfad = {});
    friend bool operator==(const ChatNachricht&, const ChatNachricht&) = default;
};

// A voice recording sent with a question.
struct ChatAufnahme {
    QByteArray daten;
    QString mime;  // "audio/mp4" from the chat sheet
    friend bool operator==(const ChatAufnahme&, const ChatAufnahme&) = default;
};

namespace ChatRegeln {

struct Uebernahme {
    JSONWert::Objekt patch;  // in listing keys
    QStringList verworfen;   // proposal keys not written, in key order
};

// The chosen proposal values as a listing patch: only the chat block's keys, aliases applied,
// "price_amount" as "coldRent" for a rental and "purchasePrice" otherwise.
Uebernahme uebernahme(const JSONWert::Objekt& gewaehlt, const std::optional<QString>& vermarktungsart,
                      const KatalogChat* chat);
JSONWert::Objekt ohne(const JSONWert::Objekt& felder, const QStringList& schluessel);
ChatEntscheidung entscheidung(const QStringList& betrachtet, const QStringList& entschieden);
QString wertText(const JSONWert& wert);

}  // namespace ChatRegeln
