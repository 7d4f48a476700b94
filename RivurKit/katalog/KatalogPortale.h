#pragma once

#include "katalog/KatalogLesen.h"

// The portals the office can connect and the texts of the ImmoScout24 connection.
struct KatalogPortale {
    struct Portal {
        struct Standard {
            QString host;
            qint64 port = 0;
            friend bool operator==(const Standard&, const Standard&) = default;
        };
        QString id, name, kuerzel;
        std::optional<Standard> standard;
        friend bool operator==(const Portal&, const Portal&) = default;
    };
    struct Is24 {
        struct Feld {
            QString label;
            std::optional<QString> hinweis, hinweisLive, hinweisSandbox;
            // The hint under the field: for "accessToken" by the sandbox switch, else `hinweis`.
            std::optional<QString> hinweisFuer(const QString& feldSchluessel, bool sandbox) const;
            friend bool operator==(const Feld&, const Feld&) = default;
        };
        struct Voraussetzung {
            QString titel, text;
            friend bool operator==(const Voraussetzung&, const Voraussetzung&) = default;
        };
        struct Karte {
            QString sandbox, titel, erklaerung, freischaltung;
            QList<Voraussetzung> voraussetzungen;
            QString verbundenSeit, verbunden, verbundenEigen, anzahlEins, anzahlViele, zuletztGeprueft, uebernehmen,
                wechselEigen, abgelaufen, abgelaufenText, abgelehnt, am, trennen, pruefen, pruefenHinweis,
                verbindenHinweis, wartetHinweis, eigenerSchluessel;
            friend bool operator==(const Karte&, const Karte&) = default;
        };
        struct Ruecksprung {
            QString arbeitet, abgebrochen, fehlt, fehlgeschlagen, schonVerbunden, jetztVerbunden, titelOk, titelWarnung,
                titelFehler, zurueck;
            friend bool operator==(const Ruecksprung&, const Ruecksprung&) = default;
        };

        QString verbinden, neuVerbinden, ruecksprungPfad;
        QHash<QString, Feld> felder;
        Karte karte;
        Ruecksprung ruecksprung;
        friend bool operator==(const Is24&, const Is24&) = default;
    };

    static inline const QString standardTitel = QStringLiteral("Portale");
    static inline const QString standardRuecksprungPfad = QStringLiteral("/portale/immoscout-verbinden");

    QList<Portal> liste;
    KatalogTexte texte;
    QString nurVerwalter, titel, untertitel;
    Is24 is24;

    static KatalogPortale lesen(const JSONLeser& l);
    // The text under the key, else the caller's fallback; no placeholders are filled.
    QString text(const QString& schluessel, const QString& ersatz) const { return texte.value(schluessel, ersatz); }
    // Start address of the ImmoScout24 web sign-in: web base without surrounding "/", the
    // return path and "?app=1". Without a section the built-in path is used.
    static QString is24StartAdresse(const std::optional<KatalogPortale>& portale, const QString& webBasis);
    friend bool operator==(const KatalogPortale&, const KatalogPortale&) = default;
};

// Texts of a listing's portal card and sheet, portal messages and placement options.
struct KatalogObjektPortale {
    struct Platzierung {
        struct Art {
            QString wert, name;
            friend bool operator==(const Art&, const Art&) = default;
        };
        QList<Art> arten;
        KatalogTexte texte;
        // The text under the key, else the empty text.
        QString text(const QString& schluessel) const { return texte.value(schluessel); }
        friend bool operator==(const Platzierung&, const Platzierung&) = default;
    };

    KatalogTexte texte;
    KatalogTexte meldungen;
    std::optional<Platzierung> platzierung;

    static KatalogObjektPortale lesen(const JSONLeser& l);
    // A plan text: the member of `texte` (else "") with the placeholders filled.
    static QString planText(const std::optional<KatalogObjektPortale>& k, const QString& schluessel,
                            const PlatzhalterWerte& werte = {});
    // A message: the member of `meldungen` when present and not empty, else the caller's fallback.
    static QString meldung(const std::optional<KatalogObjektPortale>& k, const QString& schluessel,
                           const QString& ersatz);
    friend bool operator==(const KatalogObjektPortale&, const KatalogObjektPortale&) = default;
};

// Texts of the card that submits a draft listing for publication.
struct KatalogVeroeffentlichen {
    KatalogTexte texte;

    static KatalogVeroeffentlichen lesen(const JSONLeser& l);
    // The text under the key, else the empty text.
    QString text(const QString& schluessel) const { return texte.value(schluessel); }
    friend bool operator==(const KatalogVeroeffentlichen&, const KatalogVeroeffentlichen&) = default;
};
