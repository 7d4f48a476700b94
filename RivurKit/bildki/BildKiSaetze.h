#pragma once

#include "katalog/Katalog.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The server's reading of an original floor plan; sent back unchanged with a retry.
struct PlanLesung {
    struct Raum {
        QString name;
        std::optional<QString> flaeche;  // as written on the plan
        friend bool operator==(const Raum&, const Raum&) = default;
    };

    bool istGrundriss = false;
    QList<Raum> raeume;
    QStringList masse;
    QStringList texte;
    bool nordpfeil = false;
    QStringList vermerke;

    // Every key required.
    static PlanLesung lesen(const JSONWert& json, const QString& pfad = {});
    JSONWert json() const;
    friend bool operator==(const PlanLesung&, const PlanLesung&) = default;
};

// The result of an AI image edit. Read only.
struct BildKiErgebnis {
    struct Masse {
        qint64 originalBreite = 0, originalHoehe = 0, ausgabeBreite = 0, ausgabeHoehe = 0;
        // The output is below the print edge and keeps less than 80 % of the original's long side.
        bool zuKleinFuerDruck(const Katalog& katalog) const;
        friend bool operator==(const Masse&, const Masse&) = default;
    };
    struct Nachkontrolle {
        bool ok = true;
        QStringList verlorenGeschuetzt;
        QStringList nichtEntfernt;
        friend bool operator==(const Nachkontrolle&, const Nachkontrolle&) = default;
    };
    struct Pruefung {
        struct Abweichung {
            QString art, text;
            friend bool operator==(const Abweichung&, const Abweichung&) = default;
        };
        struct Vermerk {
            QStringList texte;
            bool behalten = false;
            friend bool operator==(const Vermerk&, const Vermerk&) = default;
        };
        bool ok = true;
        qint64 geprueft = 0;
        qint64 uebernommen = 0;
        QList<Abweichung> abweichungen;
        std::optional<QList<Abweichung>> hinweise;
        qint64 versuche = 1;
        std::optional<Vermerk> vermerk;
        std::optional<PlanLesung> lesung;

        bool abweichend() const { return !ok; }
        // The larger of `geprueft` and the number of deviations.
        qint64 angaben() const { return std::max<qint64>(geprueft, abweichungen.size()); }
        friend bool operator==(const Pruefung&, const Pruefung&) = default;
    };

    QString mode;
    QString enhancedPath;
    std::optional<QString> signedUrl;
    std::optional<Masse> masse;
    std::optional<Nachkontrolle> nachkontrolle;
    std::optional<Pruefung> pruefung;

    static BildKiErgebnis lesen(const JSONWert& json, const QString& pfad = {});
    friend bool operator==(const BildKiErgebnis&, const BildKiErgebnis&) = default;
};

// What the server sees in a photo before a removal edit.
struct Bildbefund {
    struct Objekt {
        QString id, bezeichnung, ort, promptEn, art;
        bool verbaut = false;
        QString begruendung;
        double confidence = 0;

        // Stays in the picture: built in, fixed architecture or fittings.
        bool fest() const;
        // Below the catalog's confidence threshold (0.6 without the section).
        bool unsicher(const Katalog& katalog) const;
        friend bool operator==(const Objekt&, const Objekt&) = default;
    };

    qint64 version = 1;
    QString raumtyp;
    QString zustand;
    QList<Objekt> objekte;

    static Bildbefund lesen(const JSONWert& json, const QString& pfad = {});
    JSONWert json() const;

    QList<Objekt> festeObjekte() const;
    QList<Objekt> entfernbareObjekte() const;
    // The removable objects by the catalog's kinds, in the catalog's order; empty kinds left out.
    QList<std::pair<QString, QList<Objekt>>> gruppen(const Katalog& katalog) const;
    // The ids ticked in advance for a mode: removable, certain, of a kind the catalog lists.
    QStringList vorgehakt(const QString& modus, const Katalog& katalog) const;

    friend bool operator==(const Bildbefund&, const Bildbefund&) = default;
};

// The choices that travel with an edit in a floor-plan mode.
struct PlanWahl {
    bool vermerk = true;
    QStringList korrektur;
    std::optional<PlanLesung> lesung;
    friend bool operator==(const PlanWahl&, const PlanWahl&) = default;
};

// The rules over the catalog's AI image section.
namespace BildKiRegeln {
inline const QString wunschModus = QStringLiteral("custom_prompt");
inline const QString grundrissGruppe = QStringLiteral("grundriss");
inline const QString bemasst = QStringLiteral("grundriss_bemasst");
inline const QString dreiD = QStringLiteral("grundriss_3d");
inline const QString keineMasse = QStringLiteral("KEINE_MASSE");

QList<Katalog::BildKiKatalog::Modus> modi(bool grundriss, const Katalog& katalog);
QList<Katalog::BildKiKatalog::Gruppe> gruppen(bool grundriss, const Katalog& katalog);
bool istGrundriss(const QString& modus, const Katalog& katalog);
bool brauchtBefund(const QString& modus, const Katalog& katalog);
}  // namespace BildKiRegeln
