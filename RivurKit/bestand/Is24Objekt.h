#pragma once

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// One listing of the office's connected ImmoScout24 account.
struct Is24Objekt {
    Is24Objekt() = default;
    Is24Objekt(QString id, QString titel, std::optional<QString> plz = std::nullopt,
               std::optional<QString> ort = std::nullopt, std::optional<double> preis = std::nullopt,
               std::optional<QString> waehrung = std::nullopt, std::optional<QString> vermarktung = std::nullopt,
               std::optional<QString> objektart = std::nullopt, std::optional<QString> zustand = std::nullopt,
               std::optional<bool> online = std::nullopt, std::optional<QUuid> rivurObjekt = std::nullopt)
        : id(std::move(id)),
          titel(std::move(titel)),
          plz(std::move(plz)),
          ort(std::move(ort)),
          preis(preis),
          waehrung(std::move(waehrung)),
          vermarktung(std::move(vermarktung)),
          objektart(std::move(objektart)),
          zustand(std::move(zustand)),
          online(online),
          rivurObjekt(rivurObjekt) {}

    QString id;  // the ImmoScout24 id
    QString titel;
    std::optional<QString> plz;
    std::optional<QString> ort;
    std::optional<double> preis;
    std::optional<QString> waehrung;
    std::optional<QString> vermarktung;  // "buy" or "rent"
    std::optional<QString> objektart;    // a key, see artText
    std::optional<QString> zustand;      // "ACTIVE", "INACTIVE", "DRAFT", "ARCHIVED" or another value
    std::optional<bool> online;
    std::optional<QUuid> rivurObjekt;  // the listing of this system linked to it

    static Is24Objekt lesen(const JSONWert& json, const QString& pfad = {});

    // The listing's state for display, from `online` and `zustand`.
    QString standText() const;
    // The kind of property for display; an unknown key comes back unchanged.
    QString artText() const;

    friend bool operator==(const Is24Objekt&, const Is24Objekt&) = default;
};

size_t qHash(const Is24Objekt& objekt, size_t seed = 0) noexcept;

// The answer to taking one ImmoScout24 listing over or to filling a linked listing.
struct Is24Uebernahme {
    Is24Uebernahme() = default;
    Is24Uebernahme(QString status, std::optional<QUuid> listingId = std::nullopt,
                   std::optional<qint64> bilder = std::nullopt, std::optional<qint64> grundrisse = std::nullopt,
                   std::optional<QStringList> felder = std::nullopt, std::optional<QStringList> hinweise = std::nullopt)
        : status(std::move(status)),
          listingId(listingId),
          bilder(bilder),
          grundrisse(grundrisse),
          felder(std::move(felder)),
          hinweise(std::move(hinweise)) {}

    QString status;  // "uebernommen", "ergaenzt", "schon_da" or another value
    std::optional<QUuid> listingId;
    std::optional<qint64> bilder;
    std::optional<qint64> grundrisse;
    std::optional<QStringList> felder;  // keys of the filled fields
    std::optional<QStringList> hinweise;

    static Is24Uebernahme lesen(const JSONWert& json, const QString& pfad = {});

    // The sentence naming the filled fields: known keys by their label (a label once), the
    // rest counted ("Ergänzt: Baujahr, 2 weitere Angaben.").
    static QString ergaenztText(const QStringList& felder);

    friend bool operator==(const Is24Uebernahme&, const Is24Uebernahme&) = default;
};

size_t qHash(const Is24Uebernahme& uebernahme, size_t seed = 0) noexcept;
