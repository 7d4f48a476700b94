#pragma once

#include "kern/json/JSONWert.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

struct KatalogAssistent;

// One message of a guide conversation; only `inhalt` changes after creation (an answer grows
// while it streams, markers included).
struct GuideNachricht {
    enum class Rolle { nutzer, assistent };

    QUuid id;
    Rolle rolle = Rolle::nutzer;
    QString inhalt;

    // "user" and "assistant"; nothing for any other text (exact comparison).
    static QString rohwert(Rolle rolle);
    static std::optional<Rolle> rolleAus(QStringView roh);

    // An answer that failed (begins with "⚠️" once trimmed) or brought nothing. Never true for
    // the agent's own messages.
    bool leerOderFehler() const;

    friend bool operator==(const GuideNachricht&, const GuideNachricht&) = default;
};
size_t qHash(const GuideNachricht& n, size_t seed = 0);

// One stored conversation, a row of "assistant_conversations"; the times stay server texts.
struct Gespraech {
    QUuid id;
    std::optional<QString> titel;
    std::optional<QString> kategorie;
    QStringList tags;
    bool archiviert = false;  // "status" is exactly "archived"
    qint64 anzahl = 0;
    std::optional<QString> zuletzt;
    QString angelegt;

    static inline const QString spalten =
        QStringLiteral("id, title, category, tags, status, message_count, last_message_at, created_at");

    // "id" required; throws Dekodierfehler.
    static Gespraech lesen(const JSONWert& wert, const QString& pfad = {});

    friend bool operator==(const Gespraech&, const Gespraech&) = default;
};
size_t qHash(const Gespraech& g, size_t seed = 0);

// The answer of "assistant-summarize": "title" required, an absent list stays absent.
struct GespraechZusammenfassung {
    QString title;
    std::optional<QString> category;
    std::optional<QStringList> tags;

    static GespraechZusammenfassung lesen(const JSONWert& wert, const QString& pfad = {});
    friend bool operator==(const GespraechZusammenfassung&, const GespraechZusammenfassung&) = default;
};

// The page context sent with every question. Written only.
struct GuideKontext {
    struct Seite {
        QString pageId, title, purpose;
        QStringList keyActions;
        JSONWert json() const;
        friend bool operator==(const Seite&, const Seite&) = default;
    };

    QString route;
    QString pathname;
    std::optional<Seite> registry;
    std::optional<QMap<QString, QString>> state;

    // The pathname is the route when none is given; the page description is the first catalog
    // page of exactly this route (the shared catalog's unless one is passed).
    static GuideKontext aus(const QString& route, const std::optional<QString>& pathname = std::nullopt,
                            const std::optional<QMap<QString, QString>>& state = std::nullopt);
    static GuideKontext aus(const KatalogAssistent* katalog, const QString& route,
                            const std::optional<QString>& pathname, const std::optional<QMap<QString, QString>>& state);

    // "registry" and "state" only when present.
    JSONWert json() const;
    friend bool operator==(const GuideKontext&, const GuideKontext&) = default;
};
