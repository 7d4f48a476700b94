#pragma once

#include "kern/json/JSONWert.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One item of a listing's checklist (stored under "checklist" in the listing data).
struct CheckEintrag {
    QString id;
    QString text;
    bool done = false;

    // A new undone item with a fresh lower-case UUID.
    static CheckEintrag neu(QString text);
    // Strict form: all three keys required. Throws Dekodierfehler.
    static CheckEintrag lesen(const JSONWert& wert);
    JSONWert json() const;
    bool operator==(const CheckEintrag&) const = default;
};

size_t qHash(const CheckEintrag& e, size_t seed = 0) noexcept;

// Reading, writing and completing checklists.
struct Checkliste {
    // Tolerant: skips elements without a non-empty text; a missing or odd id gets a fresh one.
    static QList<CheckEintrag> lesen(const JSONWert& wert);
    static JSONWert json(const QList<CheckEintrag>& eintraege);
    // The "text" members of the office settings' "checklist_template".
    static QStringList vorlage(const JSONWert::Objekt& einstellungen);
    // The non-empty template texts, or the catalog default when none remain.
    static QStringList vorlageOderStandard(const std::optional<QStringList>& vorlage, const QStringList& standard);
    // Template texts the current items lack (compared trimmed and lower-cased), each once.
    static QStringList fehlendeTexte(const QStringList& vorhanden, const QStringList& vorlage);
};
