#pragma once

#include "kern/json/JSONWert.h"
#include "model/FotoRezept.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class BildAktion;

// Where a photo studio edit starts, and how a studio copy was made.
struct StudioStart {
    QString quelle;    // the image the edit works on (for a watermarked photo, the unmarked image)
    QString original;  // the first version of the image (its identity)
    FotoRezept rezept;

    // "quelle" and "original" are required texts; "rezept" is read leniently. Throws Dekodierfehler.
    static StudioStart lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;

    bool operator==(const StudioStart&) const = default;
};

size_t qHash(const StudioStart& start, size_t seed = 0) noexcept;

// A listing's image set as the server reports it: storage paths only, never image data.
struct BildUebersicht {
    // One tile of the photo or floor-plan grid.
    struct Kachel {
        QString id;
        QString pfad;
        bool operator==(const Kachel&) const = default;
    };

    QStringList reihenfolge;
    QStringList versteckt;
    QStringList papierkorb;
    QStringList grundrisse;
    std::optional<QString> titelbild;
    QMap<QString, QString> stempel;  // watermarked copy -> unmarked image
    QStringList verwaist;
    std::optional<bool> wasserzeichenAn;
    QMap<QString, QString> kennungen;   // later version -> identity (first version)
    QMap<QString, StudioStart> studio;  // studio copy -> how it was made
    std::optional<QMap<QString, QString>> unterschriften;

    // "reihenfolge" is required, every other key optional. Throws Dekodierfehler.
    static BildUebersicht lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;

    QList<Kachel> fotoKacheln() const;
    QList<Kachel> grundrissKacheln() const;
    BildUebersicht fotosUmsortiert(const QStringList& kachelIDs) const;
    BildUebersicht grundrisseUmsortiert(const QStringList& kachelIDs) const;
    QStringList ungestempelteFotos() const;
    StudioStart studioStart(const QString& pfad) const;
    QString kennung(const QString& pfad) const;
    std::optional<QString> unterschrift(const QString& pfad) const;
    bool kenntUnterschriften() const { return unterschriften.has_value(); }
    // The caption of `von` moves to `nach` (a new version of the same image takes its caption).
    void unterschriftVerschieben(const QString& von, const QString& nach);
    bool istFassung(const QString& pfad) const { return kennung(pfad) != pfad; }

    // The set with an image operation applied locally; an operation that does not fit
    // returns the set unchanged.
    BildUebersicht angewandt(const BildAktion& aktion) const;

    bool operator==(const BildUebersicht&) const = default;
};

size_t qHash(const BildUebersicht::Kachel& kachel, size_t seed = 0) noexcept;
size_t qHash(const BildUebersicht& bilder, size_t seed = 0) noexcept;
