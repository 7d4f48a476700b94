#pragma once

#include <QString>

#include <optional>

// The three views of the appointments calendar, with the text stored under "RivurAnsicht" and
// the label of the view switch.
enum class KalenderAnsicht { tag, woche, monat };

namespace KalenderAnsichten {

inline QString text(KalenderAnsicht a) {
    switch (a) {
    case KalenderAnsicht::tag: return QStringLiteral("tag");
    case KalenderAnsicht::woche: return QStringLiteral("woche");
    case KalenderAnsicht::monat: return QStringLiteral("monat");
    }
    return {};
}

inline QString titel(KalenderAnsicht a) {
    switch (a) {
    case KalenderAnsicht::tag: return QStringLiteral("Tag");
    case KalenderAnsicht::woche: return QStringLiteral("Woche");
    case KalenderAnsicht::monat: return QStringLiteral("Monat");
    }
    return {};
}

// Exactly the three stored texts, case-sensitive.
inline std::optional<KalenderAnsicht> aus(const QString& roh) {
    for (KalenderAnsicht a : {KalenderAnsicht::tag, KalenderAnsicht::woche, KalenderAnsicht::monat})
        if (text(a) == roh) return a;
    return std::nullopt;
}

}  // namespace KalenderAnsichten
