#pragma once

#include "model/PortalLuecke.h"
#include "portale/ObjektPortalRegeln.h"
#include "portale/PortalSyndikation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The computed portal state of one listing: a row per portal, the plan of the next transfer,
// its sentences and the publish button. Built afresh from plain input by `bauen`; pure.
struct ObjektPortalStand {
    struct Eingabe {
        struct Portal {
            QString id, name, kuerzel;
            friend bool operator==(const Portal&, const Portal&) = default;
        };
        struct Konfiguration {
            QString portal_id;
            std::optional<bool> is_active;
            std::optional<JSONWert> credentials;  // for file portals an object that may hold "anbieterId"
            friend bool operator==(const Konfiguration&, const Konfiguration&) = default;
        };
        // The three texts of the listing the state reads.
        struct Objekt {
            std::optional<QString> verification_status;
            std::optional<QString> updated_at;
            std::optional<QString> gesperrt_seit;  // any non-empty text means blocked
            friend bool operator==(const Objekt&, const Objekt&) = default;
        };

        QList<Portal> portale;
        QList<Konfiguration> konfigurationen;
        QList<PortalSyndikation> syndikationen;
        Objekt listing;
        QHash<QString, QList<PortalLuecke>> luecken;
        QHash<QString, QStringList> kontaktFelder;
        std::optional<QHash<QString, QString>> kontaktSatz;
        bool darfBearbeiten = false;
        QHash<QString, bool> auswahl;  // explicit ticks; a portal not in it has no explicit choice

        // Keys are the field names; "kontaktSatz", "is_active", "credentials" and the listing's
        // three keys may be missing or null. Throws Dekodierfehler.
        static Eingabe lesen(const JSONWert& wert);
    };

    struct Zeile {
        QString id, name, kuerzel;
        bool verbunden = false;
        std::optional<QString> zustand;
        std::optional<ObjektPortalRegeln::Ton> ton;
        bool laeuftAusgeschaltet = false;
        bool anbieterIdFehlt = false;
        QList<PortalLuecke> luecken;
        std::optional<QString> zuletztUebertragen;
        bool geaendert = false;
        std::optional<QString> kontaktSatz;
        std::optional<QString> kennung;
        std::optional<QString> fehler;
        std::optional<QString> hinweis;
        std::optional<QString> uebergabe;
        bool waehlbar = false;
        bool angehakt = false;
        bool platzierungMoeglich = false;
        std::optional<PortalSyndikation> syndikation;
        friend bool operator==(const Zeile&, const Zeile&) = default;
    };

    // The texts of the withdraw confirmation.
    struct ZurueckSaetze {
        QString titel, text, knopf, nebenbei;
        friend bool operator==(const ZurueckSaetze&, const ZurueckSaetze&) = default;
    };
    using NamenVon = std::function<QString(const QString& portal)>;

    bool istVerifiziert = false;
    bool istGesperrt = false;
    QList<Zeile> zeilen;
    PortalPlan plan;
    QStringList planSaetze;
    QString planHinweis;
    QString knopf;
    bool knopfAktiv = false;
    bool schonOnline = false;
    QStringList erneut;
    QStringList neuAnlegen;

    static ObjektPortalStand bauen(const Eingabe& eingabe);
    // The catalog's portal text (objektPortale.texte) with its placeholders filled; "" when missing.
    static QString text(const QString& schluessel, const PlatzhalterWerte& werte = {});
    static QString einsetzen(const QString& text, const PlatzhalterWerte& werte);

    ZurueckSaetze zurueckSaetze(const NamenVon& name) const;
    QString erneutSatz(const NamenVon& name) const;

    friend bool operator==(const ObjektPortalStand&, const ObjektPortalStand&) = default;
};
