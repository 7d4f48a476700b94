#pragma once

#include "katalog/Katalog.h"
#include "kern/json/JSONWert.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <variant>

// One second factor of the signed-in account.
struct ZweiFaktor {
    QString id;
    std::optional<QString> name;
    std::optional<QDateTime> angelegt;
    friend bool operator==(const ZweiFaktor&, const ZweiFaktor&) = default;
};
size_t qHash(const ZweiFaktor& f, size_t seed = 0);

// A factor started and not yet confirmed.
struct ZweiFaktorEinrichtung {
    QString faktorID;
    QString geheimnis;  // Base32; never stored
    QString adresse;    // "otpauth://totp/..."
    // The secret in pieces of four characters (graphemes) joined by single blanks.
    QString geheimnisInGruppen() const;
    friend bool operator==(const ZweiFaktorEinrichtung&, const ZweiFaktorEinrichtung&) = default;
};
size_t qHash(const ZweiFaktorEinrichtung& e, size_t seed = 0);

// Where the request to delete the account stands.
class LoeschAntragStand {
public:
    struct OhneAntragsweg {
        friend bool operator==(const OhneAntragsweg&, const OhneAntragsweg&) = default;
    };
    struct Keiner {
        friend bool operator==(const Keiner&, const Keiner&) = default;
    };
    struct Offen {
        QDateTime erstellt;
        friend bool operator==(const Offen&, const Offen&) = default;
    };
    static LoeschAntragStand ohneAntragsweg() { return LoeschAntragStand(OhneAntragsweg{}); }
    static LoeschAntragStand keiner() { return LoeschAntragStand(Keiner{}); }
    static LoeschAntragStand offen(QDateTime erstellt) { return LoeschAntragStand(Offen{std::move(erstellt)}); }

    const std::variant<OhneAntragsweg, Keiner, Offen>& fall() const { return m_fall; }
    friend bool operator==(const LoeschAntragStand&, const LoeschAntragStand&) = default;

private:
    explicit LoeschAntragStand(std::variant<OhneAntragsweg, Keiner, Offen> fall) : m_fall(std::move(fall)) {}
    std::variant<OhneAntragsweg, Keiner, Offen> m_fall;
};
size_t qHash(const LoeschAntragStand& s, size_t seed = 0);

// The account settings' rules, pure functions over the catalog section "konto" (absent: the
// built-in fallbacks). Each has an overload over Katalog::standard().
namespace KontoRegeln {

struct Einwand {
    QString titel;
    std::optional<QString> text;
    friend bool operator==(const Einwand&, const Einwand&) = default;
};

// Why a password change must not be sent: too short (graphemes), repetition differs, current
// password missing while the account has one; nothing when it may be sent.
std::optional<Einwand> passwortPruefen(const QString& neu, const QString& wiederholt, const QString& alt,
                                       bool ohnePasswort, const std::optional<KatalogKonto>& konto);
std::optional<Einwand> passwortPruefen(const QString& neu, const QString& wiederholt, const QString& alt,
                                       bool ohnePasswort);

// The refusal code ("aktuell_fehlt", "aktuell_falsch", "gleich", "schwach", "zweite_stufe") of
// a refused password change, from the server's code or else its message.
std::optional<QString> fehlerCode(const std::optional<QString>& code, const std::optional<QString>& nachricht);

// The catalog's text of a refusal code; never the key itself.
std::optional<QString> passwortFehlerText(const QString& code, const std::optional<KatalogKonto>& konto);
std::optional<QString> passwortFehlerText(const QString& code);

// The notification switches: the catalog's defaults, overridden and extended by the saved
// entry's booleans.
QHash<QString, bool> mitteilungsWahl(const std::optional<JSONWert>& gespeichert,
                                     const std::optional<KatalogKonto>& konto);
QHash<QString, bool> mitteilungsWahl(const std::optional<JSONWert>& gespeichert);

// The typed address is the account's e-mail (trimmed, lower case); false without an e-mail.
bool adresseStimmt(const QString& eingabe, const std::optional<QString>& email);

}  // namespace KontoRegeln
