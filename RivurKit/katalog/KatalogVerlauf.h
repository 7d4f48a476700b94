#pragma once

#include "katalog/KatalogObjekt.h"

// Texts of the change history of a record.
struct KatalogVerlauf {
    struct Texte {
        QString von, system, unbekannt, textGeaendert, titel, mehr, leer, ja, nein;
        KatalogTexte art;
        friend bool operator==(const Texte&, const Texte&) = default;
    };
    struct Feld {
        struct Format {
            std::optional<QString> suffix;
            std::optional<QString> format;
            std::optional<KatalogTexte> options;
            std::optional<bool> isDate;
            friend bool operator==(const Format&, const Format&) = default;
        };
        QString label;
        std::optional<Format> opts;
        friend bool operator==(const Feld&, const Feld&) = default;
    };

    KatalogTexte ereignisse;
    Texte texte;
    // Per kind of record, per field key.
    QHash<QString, QHash<QString, Feld>> felder;

    static KatalogVerlauf lesen(const JSONLeser& l);
    // The described fields of one kind of record; empty when the kind is not listed.
    QHash<QString, Feld> felderFuer(const QString& art) const { return felder.value(art); }
    friend bool operator==(const KatalogVerlauf&, const KatalogVerlauf&) = default;
};

// Texts for listings of a project: a development sold unit by unit and a building sold whole.
struct KatalogProjekt {
    struct Texte {
        QString leerTitel, leerSatz, projektOffline, keineMitStand, verkaufsstand, vomProjekt, geerbtHinweis,
            fotosVomProjekt, zumProjekt, is24ImWeb;
        friend bool operator==(const Texte&, const Texte&) = default;
    };
    struct AnlageTexte {
        QString leerTitel, leerSatz, nurGanz, einheitDesHauses, zumHaus, anDiePortale, fotosVomHaus, ohnePreis, frage,
            einzelnName, einzelnSatz, ganzName, ganzSatz, vomHaus, geerbtHinweis, imWeb, nichtEinzeln, vermietet,
            leerstehend, nichtAngegeben, doppelt, kaltmiete;
        friend bool operator==(const AnlageTexte&, const AnlageTexte&) = default;
    };

    AnlageTexte anlage;
    Texte texte;
    QString portalText;
    QList<KatalogEintrag> verkaufsstaende;
    QStringList geerbteFelder;

    static KatalogProjekt lesen(const JSONLeser& l);
    // Label of a unit sale state ("open", "reserved", "sold"): the entry's text, else its value,
    // else the state itself.
    QString verkaufsstandTitel(const QString& stand) const;
    friend bool operator==(const KatalogProjekt&, const KatalogProjekt&) = default;
};
