#pragma once

#include "kern/json/JSONWert.h"

#include <QString>

#include <optional>

// One writing-help request: what to do with which field.
struct SchreibAuftrag {
    QString aktion;  // a catalog action, "tone", "portal" or "explain"
    QString feld;    // the catalog field; "title" is the listing title
    std::optional<QString> text;
    std::optional<QString> ton;
    std::optional<QString> portal;
    std::optional<JSONWert::Objekt> formular;

    SchreibAuftrag() = default;
    SchreibAuftrag(QString a, QString f, std::optional<QString> t = std::nullopt,
                   std::optional<QString> to = std::nullopt, std::optional<QString> p = std::nullopt,
                   std::optional<JSONWert::Objekt> fo = std::nullopt)
        : aktion(std::move(a)),
          feld(std::move(f)),
          text(std::move(t)),
          ton(std::move(to)),
          portal(std::move(p)),
          formular(std::move(fo)) {}

    // The stream ends with a shortened title.
    bool titelKuerzen() const { return feld == u"title" && aktion != u"explain"; }
    // "currentText" only when not empty; "tone", "portal", "formular" whenever present.
    JSONWert json() const;
};

// One line of a streamed answer in the event-stream form.
namespace SchreibStrom {
struct Ereignis {
    enum class Art { stueck, ende, nichts };
    Art art = Art::nichts;
    QString text;  // of a stueck
    static Ereignis stueck(QString t) { return {Art::stueck, std::move(t)}; }
    static Ereignis ende() { return {Art::ende, {}}; }
    static Ereignis nichts() { return {}; }
    friend bool operator==(const Ereignis&, const Ereignis&) = default;
};
// Never fails: anything unreadable is nichts.
Ereignis lesen(QString zeile);
}  // namespace SchreibStrom

// Shortening an AI-written title; lengths in UTF-16 units.
namespace TitelKuerzen {
std::optional<QString> ersterSatz(const QString& text);
QString kuerzen(const QString& text, qsizetype hoechstens);
inline constexpr qsizetype titelGrenze = 80;
}  // namespace TitelKuerzen
