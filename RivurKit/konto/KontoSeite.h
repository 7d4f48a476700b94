#pragma once

#include <QString>

#include <optional>

// The pages of the account sheet; the raw text is the case name.
enum class KontoSeite { expose, wasserzeichen, rechtliches, profil, team, portale, sicherheit, loeschen, social };

namespace KontoSeiten {

inline QString roh(KontoSeite s) {
    switch (s) {
    case KontoSeite::expose: return QStringLiteral("expose");
    case KontoSeite::wasserzeichen: return QStringLiteral("wasserzeichen");
    case KontoSeite::rechtliches: return QStringLiteral("rechtliches");
    case KontoSeite::profil: return QStringLiteral("profil");
    case KontoSeite::team: return QStringLiteral("team");
    case KontoSeite::portale: return QStringLiteral("portale");
    case KontoSeite::sicherheit: return QStringLiteral("sicherheit");
    case KontoSeite::loeschen: return QStringLiteral("loeschen");
    case KontoSeite::social: return QStringLiteral("social");
    }
    return {};
}

// Exactly the raw texts above; any other text is no page.
inline std::optional<KontoSeite> aus(const QString& text) {
    for (KontoSeite s :
         {KontoSeite::expose, KontoSeite::wasserzeichen, KontoSeite::rechtliches, KontoSeite::profil, KontoSeite::team,
          KontoSeite::portale, KontoSeite::sicherheit, KontoSeite::loeschen, KontoSeite::social})
        if (roh(s) == text) return s;
    return std::nullopt;
}

}  // namespace KontoSeiten
