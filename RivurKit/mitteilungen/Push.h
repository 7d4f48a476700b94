#pragma once

#include "mitteilungen/Mitteilung.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <optional>

// What a delivered push message announces and where opening it leads.
struct PushNutzlast {
    std::optional<QUuid> mitteilung;
    std::optional<MitteilungsZiel> ziel;

    // From the user-info of a delivered notification: the entry "rivur" must be a map with
    // text keys ("mitteilung", "art", "id"); nothing otherwise. Unreadable entries are absent.
    static std::optional<PushNutzlast> aus(const QVariantMap& nutzerInfo);

    friend bool operator==(const PushNutzlast&, const PushNutzlast&) = default;
};

// This installation's registration for remote notifications.
struct PushGeraet {
    enum class Plattform { ios, ipados, macos };
    enum class Umgebung { sandbox, produktion };

    QString token;  // two lower-case hex digits per token byte
    Plattform plattform = Plattform::macos;
    Umgebung umgebung = Umgebung::produktion;
    std::optional<QString> version;  // at most 32 characters
    std::optional<qint64> build;     // within the signed 32-bit range

    // Never fails: the version is cut to 32 characters, a build that is no signed 32-bit
    // decimal number is absent.
    static PushGeraet aus(const QByteArray& token, Plattform plattform, Umgebung umgebung,
                          const std::optional<QString>& version, const std::optional<QString>& build);

    static QString rohText(Plattform p);
    static QString rohText(Umgebung u);
    // Exact, case-sensitive match of a raw text.
    static std::optional<Plattform> plattformAus(const QString& roh);
    static std::optional<Umgebung> umgebungAus(const QString& roh);

    friend bool operator==(const PushGeraet&, const PushGeraet&) = default;
};
