#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

class Katalog;

// The three fields of the withdrawal form, in form order.
enum class WiderrufFeld { name, email, vertrag };

QString rohwert(WiderrufFeld feld);
inline size_t qHash(WiderrufFeld f, size_t seed = 0) { return ::qHash(static_cast<int>(f), seed); }

// The receipt the server issues for a withdrawal.
struct WiderrufBeleg {
    std::optional<QString> nummer;
    std::optional<QDateTime> zugang;
    bool bestaetigt = false;

    // The time of receipt in German time, e.g. "03.02.2025, 14:05:09 MEZ"; nothing without one.
    std::optional<QString> zugangText() const;

    friend bool operator==(const WiderrufBeleg&, const WiderrufBeleg&) = default;
};
size_t qHash(const WiderrufBeleg& b, size_t seed = 0);

using WiderrufFehlerListe = QHash<WiderrufFeld, QString>;

// The entry rules of the form; limits and button texts from the catalog's "widerruf" section
// or their built-in values.
namespace WiderrufRegeln {
// At most one message per field; empty when the entries are valid. Never fails.
WiderrufFehlerListe pruefen(const QString& name, const QString& email, const QString& vertrag);
WiderrufFehlerListe pruefen(const QString& name, const QString& email, const QString& vertrag, const Katalog& katalog);

QString knopfWiderrufen(const Katalog& katalog);
QString knopfBestaetigen(const Katalog& katalog);
qint64 nameMax(const Katalog& katalog);
qint64 vertragMax(const Katalog& katalog);
QString knopfWiderrufen();
QString knopfBestaetigen();
qint64 nameMax();
qint64 vertragMax();

inline const QString nameFehlt = QStringLiteral("Bitte geben Sie Ihren Namen an.");
inline const QString emailFehlt =
    QStringLiteral("Bitte geben Sie Ihre E-Mail-Adresse an — dorthin schicken wir die Eingangsbestätigung.");
inline const QString emailPruefen = QStringLiteral("Bitte prüfen Sie die E-Mail-Adresse.");
QString hoechstens(qint64 grenze);
}  // namespace WiderrufRegeln
