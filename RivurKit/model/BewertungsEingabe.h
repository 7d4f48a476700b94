#pragma once

#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

class Katalog;

// A number of the valuation input that may be empty; written as the empty JSON text when empty.
using LeereZahl = std::optional<double>;

// The agent's description of one property for the quick valuation. Its JSON form travels as
// "input" of the valuation request, of saved rows and of the PDF request, and seeds the form.
struct BewertungsEingabe {
    struct Vergleichsobjekt {
        QString ort;
        LeereZahl wohnflaeche;
        LeereZahl preis;
        LeereZahl baujahr;
        bool verkauft = false;
        QUuid id = QUuid::createUuid();  // identity in lists only, never written
        bool operator==(const Vergleichsobjekt&) const = default;
    };

    QString countryProfile;
    QString postalCode;
    QString propertyType;
    LeereZahl livingArea;
    LeereZahl rooms;
    LeereZahl yearBuilt;
    QString condition;
    LeereZahl renovationPercent;
    QStringList renovatedParts;
    QString notes;
    LeereZahl plotArea;
    QString energyClass;
    LeereZahl modernizedIn;
    LeereZahl parkingCount;
    LeereZahl balconyTerrace;
    LeereZahl floor;
    std::optional<QList<Vergleichsobjekt>> vergleichsobjekte;

    explicit BewertungsEingabe(QString countryProfile = QStringLiteral("DE"))
        : countryProfile(std::move(countryProfile)) {}

    // The input a new valuation form starts with: the catalog's empty input, without the
    // section an empty input for "DE".
    static BewertungsEingabe start(const Katalog& katalog);
    // Lenient: fails (Dekodierfehler) only when the value is not an object.
    static BewertungsEingabe lesen(const JSONWert& wert, const QString& pfad = {});
    // Members in field order; nothing when a number is not finite.
    std::optional<QByteArray> jsonText() const;
    // The written form read back; an empty objekt when it cannot be written.
    JSONWert jsonWert() const;

    // Reads one number the lenient way (a number, or a text with "," or "." as decimal mark).
    static LeereZahl zahlLesen(const JSONWert& wert);

    bool operator==(const BewertungsEingabe&) const = default;
};

size_t qHash(const BewertungsEingabe& eingabe, size_t seed = 0) noexcept;
size_t qHash(const BewertungsEingabe::Vergleichsobjekt& objekt, size_t seed = 0) noexcept;

// Pure rules of the valuation input.
struct Bewertungsregel {
    static bool startbereit(const BewertungsEingabe& eingabe);
    static bool plzGueltig(const QString& land, const QString& plz);
    static QStringList geordneteTeile(const QStringList& gewaehlt, const QStringList& teile);
    static double sanierungsProzent(const QStringList& gewaehlt, const QStringList& teile,
                                    const QMap<QString, double>& gewichte);
};
