#pragma once

#include "katalog/KatalogLesen.h"

// The listing chat.
struct KatalogChat {
    struct Modus {
        QString id, titel, hinweis, platzhalter;
        friend bool operator==(const Modus&, const Modus&) = default;
    };

    QList<Modus> modi;
    KatalogTexte stufen, texte, alias;
    QString miete;  // regular expression for rental marketing types
    QStringList schluessel;

    static KatalogChat lesen(const JSONLeser& l);
    // The text under the key (else the key) with placeholders filled.
    QString text(const QString& key, const PlatzhalterWerte& werte = {}) const;
    std::optional<Modus> modus(const QString& id) const;
    QString stufe(const QString& key) const { return stufen.value(key, key); }
    friend bool operator==(const KatalogChat&, const KatalogChat&) = default;
};

// The guide assistant.
struct KatalogAssistent {
    struct Verlauf {
        KatalogTexte texte;
        KatalogTexte gruppen;
        friend bool operator==(const Verlauf&, const Verlauf&) = default;
    };
    struct Kategorie {
        QString schluessel, titel;
        friend bool operator==(const Kategorie&, const Kategorie&) = default;
    };
    struct Seite {
        QString route, seite, titel, zweck;
        QStringList aktionen, fragen;
        friend bool operator==(const Seite&, const Seite&) = default;
    };
    struct Gueltig {
        QStringList routen, touren, anker, abschnitte;
        KatalogTexte bearbeiten;
        friend bool operator==(const Gueltig&, const Gueltig&) = default;
    };

    KatalogTexte texte, routen, karte, anfrageStatus, terminStatus;
    Verlauf verlauf;
    QList<Kategorie> kategorien;
    QList<Seite> seiten;
    Gueltig gueltig;

    static KatalogAssistent lesen(const JSONLeser& l);
    QString text(const QString& key, const PlatzhalterWerte& werte = {}) const;
    // A history text: the member (else the key); no placeholders are filled.
    QString verlaufText(const QString& key) const { return verlauf.texte.value(key, key); }
    // The category of a conversation: the matching entry, else "sonstiges", else none.
    std::optional<Kategorie> kategorie(const std::optional<QString>& key) const;
    // The first page description of a route.
    std::optional<Seite> seite(const QString& route) const;
    friend bool operator==(const KatalogAssistent&, const KatalogAssistent&) = default;
};

// The owner report card.
struct KatalogEinblick {
    struct Abschnitt {
        QString schluessel, titel, hinweis;
        friend bool operator==(const Abschnitt&, const Abschnitt&) = default;
    };
    QList<Abschnitt> abschnitte;
    QStringList standard;
    KatalogTexte texte;

    static KatalogEinblick lesen(const JSONLeser& l);
    QString text(const QString& key, const PlatzhalterWerte& werte = {}) const;
    friend bool operator==(const KatalogEinblick&, const KatalogEinblick&) = default;
};

// The share link sheet.
struct KatalogObjektLinks {
    static constexpr qint64 standardPinMin = 6;
    static constexpr qint64 standardPinMax = 64;
    static constexpr qint64 standardBezeichnungMax = 120;

    qint64 pinMin = standardPinMin;
    qint64 pinMax = standardPinMax;
    qint64 bezeichnungMax = standardBezeichnungMax;
    QString hinweisOeffentlich, hinweisPrivat;

    static KatalogObjektLinks lesen(const JSONLeser& l);
    friend bool operator==(const KatalogObjektLinks&, const KatalogObjektLinks&) = default;
};
