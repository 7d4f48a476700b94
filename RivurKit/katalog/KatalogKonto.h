#pragma once

#include "katalog/KatalogLesen.h"

// An entry of a choice list of the office and profile pages.
struct KatalogWahl {
    QString wert, titel;
    static KatalogWahl lesen(const JSONLeser& l);
    friend bool operator==(const KatalogWahl&, const KatalogWahl&) = default;
};

// The team page.
struct KatalogTeam {
    static inline const QString standardTitel = QStringLiteral("Team");

    QList<KatalogWahl> rollen;
    KatalogTexte texte;
    QString titel, untertitel;

    static KatalogTeam lesen(const JSONLeser& l);
    // The text under the key, else the caller's fallback; no placeholders are filled.
    QString text(const QString& schluessel, const QString& ersatz) const { return texte.value(schluessel, ersatz); }
    // The title of the first role with that value; the stored role itself when none matches.
    static QString rollenTitel(const std::optional<KatalogTeam>& team, const QString& rolle);
    friend bool operator==(const KatalogTeam&, const KatalogTeam&) = default;
};

// The broker profile page.
struct KatalogProfil {
    using Wahl = KatalogWahl;
    struct Stamm {
        QString name, land, firma, titel, untertitel, grunddaten;
        friend bool operator==(const Stamm&, const Stamm&) = default;
    };

    QString spalten;
    QHash<QString, bool> sichtbarkeit;
    QList<Wahl> laender;
    QList<Wahl> werdegangArten;
    KatalogTexte texte;
    Stamm stamm;

    static KatalogProfil lesen(const JSONLeser& l);
    QString text(const QString& schluessel, const QString& ersatz) const { return texte.value(schluessel, ersatz); }

    // The built-in values used without a profile section.
    static QString standardSpalten();
    static QHash<QString, bool> standardSichtbarkeit();
    static Stamm standardStamm();
    // The label of a career entry's type: the first matching choice's title, else the type.
    static QString werdegangTitel(const std::optional<KatalogProfil>& profil, const QString& typ);
    friend bool operator==(const KatalogProfil&, const KatalogProfil&) = default;
};

// The account pages: sheet, notification settings, security and account deletion.
struct KatalogKonto {
    struct Mitteilungen {
        struct Zeile {
            QString schluessel, titel, hinweis;
            bool standard = false;
            friend bool operator==(const Zeile&, const Zeile&) = default;
        };
        QString titel;
        QList<Zeile> zeilen;
        friend bool operator==(const Mitteilungen&, const Mitteilungen&) = default;
    };
    struct Loeschen {
        static constexpr qint64 standardGrundMax = 1000;
        KatalogTexte texte;
        QString service;
        qint64 grundMax = standardGrundMax;
        // The text under the key (else the key) with placeholders filled; "service" is the
        // section's support contact unless the caller gives it.
        QString text(const QString& schluessel, const PlatzhalterWerte& werte = {}) const;
        friend bool operator==(const Loeschen&, const Loeschen&) = default;
    };

    static constexpr qint64 standardPasswortMindestens = 8;
    static inline const QString standardMitteilungenTitel = QStringLiteral("Benachrichtigungen");

    KatalogTexte bereiche;
    Mitteilungen mitteilungen;
    KatalogTexte sicherheit;
    qint64 passwortMindestens = standardPasswortMindestens;
    Loeschen loeschen;

    static KatalogKonto lesen(const JSONLeser& l);
    // The security text under the key (else the key) with placeholders filled.
    QString sicherheitText(const QString& schluessel, const PlatzhalterWerte& werte = {}) const;
    friend bool operator==(const KatalogKonto&, const KatalogKonto&) = default;
};

// The withdrawal form.
struct KatalogWiderruf {
    static inline const QString standardKnopfWiderrufen = QStringLiteral("Vertrag widerrufen");
    static inline const QString standardKnopfBestaetigen = QStringLiteral("Widerruf bestätigen");
    static constexpr qint64 standardNameMax = 120;
    static constexpr qint64 standardEmailMax = 254;
    static constexpr qint64 standardVertragMax = 1000;

    QString knopfWiderrufen, knopfBestaetigen;
    qint64 nameMax = standardNameMax;
    qint64 emailMax = standardEmailMax;
    qint64 vertragMax = standardVertragMax;

    static KatalogWiderruf lesen(const JSONLeser& l);
    friend bool operator==(const KatalogWiderruf&, const KatalogWiderruf&) = default;
};

// One legal text with its paragraphs.
struct KatalogRechtstext {
    struct Absatz {
        QString art, text;
        bool istUeberschrift() const { return art == QLatin1String("ueberschrift"); }
        friend bool operator==(const Absatz&, const Absatz&) = default;
    };
    QString slug, titel;
    std::optional<QString> archivHinweis;
    QList<Absatz> absaetze;

    static KatalogRechtstext lesen(const JSONLeser& l);
    friend bool operator==(const KatalogRechtstext&, const KatalogRechtstext&) = default;
};
