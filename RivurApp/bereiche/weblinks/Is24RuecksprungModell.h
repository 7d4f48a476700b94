#pragma once

#include "kern/Aufgaben.h"
#include "katalog/KatalogPortale.h"
#include "portale/Portale.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PortalDaten;

// The ImmoScout24 return page's state: the outcome of a sign-in that came back to the
// application. A return is completed only when a sign-in of this application waits for
// exactly this token (`erwartet`); any other return, which any local program could hand over,
// finishes nothing and sends nothing. The completion runs in this model's own scope.
class Is24RuecksprungModell : public QObject {
    Q_OBJECT
public:
    // Whether a sign-in started here waits for the return of this OAuth token.
    using Erwartet = std::function<bool(const QString& oauthToken)>;
    struct Ergebnis {
        Is24Ruecksprung::Stand stand;
        QString text;
        friend bool operator==(const Ergebnis&, const Ergebnis&) = default;
    };
    static inline const QString titelOhneKatalog = QStringLiteral("Verbunden");

    Is24RuecksprungModell(std::optional<QString> oauthToken, std::optional<QString> verifier, bool abgebrochen,
                          PortalDaten& portale, const std::optional<KatalogPortale>& katalog, Erwartet erwartet,
                          QObject* eltern = nullptr);

    // None while the page works.
    const std::optional<Ergebnis>& ergebnis() const { return m_ergebnis; }
    // The title of the outcome, from the catalog ("Verbunden" for a success without it).
    QString titel() const;
    // The text while the page works.
    QString arbeitet() const;

    // Decides or completes the return; nothing once there is an outcome.
    void starten();

signals:
    void geaendert();

private:
    void setzen(Ergebnis ergebnis);
    // The return texts; none without the catalog's section.
    const KatalogPortale::Is24::Ruecksprung* texte() const;

    std::optional<QString> m_oauthToken;
    std::optional<QString> m_verifier;
    bool m_abgebrochen;
    PortalDaten& m_portale;
    const std::optional<KatalogPortale>& m_katalog;
    Erwartet m_erwartet;
    std::optional<Ergebnis> m_ergebnis;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
};
