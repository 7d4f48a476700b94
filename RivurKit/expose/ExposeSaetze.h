#pragma once

#include "katalog/ExposeVariante.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// How the location map went into an exposé.
enum class ExposeKarte { eingebettet, alsText, ausgelassen };

namespace ExposeKarten {
// "embedded", "fallback_text", "skipped"; any other text is nothing.
std::optional<ExposeKarte> aus(const QString& roh);
QString roh(ExposeKarte karte);
// "Mit Karte", "Lage als Text", "Ohne Karte".
QString text(ExposeKarte karte);
}  // namespace ExposeKarten

// A finished exposé.
struct ExposeErgebnis {
    QByteArray pdf;
    QString dateiname;
    ExposeKarte karte = ExposeKarte::ausgelassen;
};

// The answer of the render function; every member optional, a wrong type (an unknown map
// status, an address that does not parse) makes the whole answer unreadable.
struct ExposeAntwort {
    std::optional<QUrl> pdf_url;
    std::optional<QString> pdf_base64;
    std::optional<QString> filename;
    std::optional<ExposeKarte> map_status;
    std::optional<QString> error_code;
    std::optional<QString> error_message;
    std::optional<QString> error;

    static ExposeAntwort lesen(const JSONWert& json, const QString& pfad = {});
    // The error of a refused render call from its HTTP status (0 without one) and body.
    static RivurFehler fehler(int status, const QByteArray& daten);
};

namespace ExposeTexte {
inline const QString leer = QStringLiteral("Kein PDF erhalten. Bitte erneut versuchen.");
inline const QString download = QStringLiteral("Das PDF ist fertig, der Download brach ab. Bitte erneut versuchen.");
inline const QString zeit =
    QStringLiteral("Das Exposé braucht ungewöhnlich lange. Bitte in einer Minute erneut versuchen.");
inline const QString grenze = QStringLiteral(
    "Das Exposé konnte diesmal nicht erstellt werden, der Server war an seiner Grenze. Bitte erneut versuchen.");
inline const QString keineVerbindung =
    QStringLiteral("Keine Verbindung zum Exposé-Dienst. Bitte Internetverbindung prüfen und erneut versuchen.");
inline const QString nichtErstellt = QStringLiteral("Das Exposé konnte nicht erstellt werden.");
}  // namespace ExposeTexte

namespace ExposeVarianten {
// The catalog's variants, then the listing's own ("variants" keys of its data, ascending) that
// the catalog does not name. Empty without the catalog section.
QList<ExposeVariante> alle(const JSONWert& daten, const Katalog& katalog);
// The catalog's standard, else the first; nothing for an empty list.
std::optional<ExposeVariante> vorgewaehlt(const QList<ExposeVariante>& varianten, const Katalog& katalog);
}  // namespace ExposeVarianten

namespace ExposePhase {
// The progress line after the given seconds of rendering.
QString text(double nachSekunden);
}  // namespace ExposePhase
