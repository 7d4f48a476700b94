/*
 * Holds the value types for exposé design, writing help, text blocks, the format bar and the
 * exposé layouts. Each top-level struct has a static lesen that builds it from a JSON reader;
 * after that it is plain data to copy, compare and query. The defaulted operator== in each struct
 * compares member by member, so a new member joins the comparison by itself. Optional members keep
 * an absent value apart from an empty or zero one.
 */
#pragma once

#include "katalog/KatalogObjekt.h"
#include "katalog/ExposeVariante.h"

// The office's exposé design settings.
struct KatalogExposeEinstellungen {
    struct Farbe {
        QString name, primaer, akzent;
        friend bool operator==(const Farbe&, const Farbe&) = default;
    };
    // Entry shape shared by schriften, titelseiten, galerie and dichte, so a change here affects
    // all four lists.
    struct Wahl {
        QString wert, text;
        std::optional<QString> hinweis;
        friend bool operator==(const Wahl&, const Wahl&) = default;
    };
    struct Abschnitt {
        QString spalte, text;
        // The initializer matters for an entry built without lesen: a bool without one could hold
        // an indeterminate value.
        bool pflicht = false;
        friend bool operator==(const Abschnitt&, const Abschnitt&) = default;
    };
    struct Texte {
        QString farbschema, primaer, akzent, farbeUngueltig, logo, logoHinweis, logoZuGross, schrift, profilHinweis,
            disclaimer, disclaimerPlatzhalter, speichern, gespeichert, offen, allesGespeichert;
        friend bool operator==(const Texte&, const Texte&) = default;
    };

    // 2097152 is 2 * 1024 * 1024, the 2 MB named in the message below. Change both together, or
    // the message states a different limit.
    static constexpr qint64 logoMaxBytes = 2097152;
    static inline const QString standardLogoZuGross = QStringLiteral("Bitte max. 2 MB.");

    QList<Farbe> farben;
    QList<Wahl> schriften, titelseiten, galerie, dichte;
    QList<Abschnitt> abschnitte;
    // Presets by key as raw JSON values. Code that uses them has to handle a missing key and check
    // the type it expects.
    QHash<QString, JSONWert> vorgaben;
    Texte texte;

    static KatalogExposeEinstellungen lesen(const JSONLeser& l);
    friend bool operator==(const KatalogExposeEinstellungen&, const KatalogExposeEinstellungen&) = default;
};

// Which listing text fields offer AI writing help, and the writing-help menu.
struct KatalogSchreibhilfe {
    // feld and schluessel are separate strings; the lookup feld() searches by schluessel.
    struct Feld {
        QString feld, schluessel, titel;
        friend bool operator==(const Feld&, const Feld&) = default;
    };
    // A new member is compared by operator== automatically but has to be added to qHash by hand.
    struct Aktion {
        QString aktion, eintrag, fenster;
        bool mitText = false;
        friend bool operator==(const Aktion&, const Aktion&) = default;
    };
    struct Untermenue {
        QString eintrag, fenster;
        friend bool operator==(const Untermenue&, const Untermenue&) = default;
    };
    struct Menue {
        QString kopf, knopf, zuletzt;
        QList<Aktion> aktionen;
        // The submenus are fixed members and not list entries, so code reaches each by name and
        // the catalog cannot add a fourth.
        Untermenue ton, portal, erklaeren;
        friend bool operator==(const Menue&, const Menue&) = default;
    };
    struct Portal {
        QString wert, text;
        // Unset means that the catalog gives no limit. Test for presence before using the number,
        // because 0 would be a real value.
        std::optional<qint64> grenze;
        friend bool operator==(const Portal&, const Portal&) = default;
    };
    struct Fehler {
        QString zuViele, zuVieleText, anmelden;
        friend bool operator==(const Fehler&, const Fehler&) = default;
    };

    QList<Feld> felder;
    Menue menue;
    QList<KatalogEintrag> toene;
    QList<Portal> portale;
    Fehler fehler;

    static KatalogSchreibhilfe lesen(const JSONLeser& l);
    // The first entry for a text detail key (exact comparison).
    std::optional<Feld> feld(const QString& schluessel) const;
    friend bool operator==(const KatalogSchreibhilfe&, const KatalogSchreibhilfe&) = default;
};
// Declared outside the struct but in its enclosing namespace, so that Qt's hash containers find it
// by argument-dependent lookup.
size_t qHash(const KatalogSchreibhilfe::Aktion& a, size_t seed = 0) noexcept;
size_t qHash(const KatalogSchreibhilfe::Portal& p, size_t seed = 0) noexcept;

// Saved text blocks beside listing text fields.
struct KatalogTextbausteine {
    // The member names are also what lesen passes to KATALOG_TEXT, so a rename has to be made in
    // both places.
    struct Menue {
        QString trigger, menuLabel, empty, saveCurrent, manage, insertTitle, insertQuestion, replace, append, cancel,
            save, saveDialogTitle, saveDialogHint, nameLabel, namePlaceholder, preview, manageDialogTitle, inserted,
            saved;
        friend bool operator==(const Menue&, const Menue&) = default;
    };
    struct Verwaltung {
        QString gesperrt, neu, leer, bearbeiten, hinweis, feld, name, namePlatzhalter, text, abbrechen, speichern,
            loeschenTitel, loeschenText, loeschen, doppelt;
        // The question before deleting: every "{titel}" replaced by the name.
        QString loeschenFrage(const QString& name) const;
        friend bool operator==(const Verwaltung&, const Verwaltung&) = default;
    };

    KatalogTexte felder;
    // topfText searches this in list order, so the position matters when two entries share a wert.
    QList<KatalogEintrag> toepfe;
    Menue menue;
    Verwaltung verwaltung;
    QString gespeichert, geloescht;

    static KatalogTextbausteine lesen(const JSONLeser& l);
    // Falls back to topf itself, both when no entry matches and when the matching entry has no
    // text.
    QString topfText(const QString& topf) const;
    friend bool operator==(const KatalogTextbausteine&, const KatalogTextbausteine&) = default;
};

// Which listing text fields get the format bar, and its labels.
struct KatalogTextFormatLeiste {
    struct Texte {
        QString leiste, fett, kursiv, gross, rivur, nummer, vorschau, vorschauHinweis, bearbeiten, bearbeitenHinweis,
            leer;
        friend bool operator==(const Texte&, const Texte&) = default;
    };
    // Only names without labels, unlike felder in KatalogTextbausteine, which is a text map.
    QStringList felder;
    Texte texte;

    static KatalogTextFormatLeiste lesen(const JSONLeser& l);
    // The label of a format-bar button by its raw value ("fett", "kursiv", "gross", "rivur",
    // "nummer"); nothing for any other value.
    std::optional<QString> knopfText(QStringView knopf) const;
    friend bool operator==(const KatalogTextFormatLeiste&, const KatalogTextFormatLeiste&) = default;
};

// The exposé layouts that can be chosen.
struct KatalogExposeVarianten {
    QString standard;
    QString eigeneMit;
    // Inside the struct's own methods this name hides KatalogLesen::liste.
    QList<ExposeVariante> liste;

    static KatalogExposeVarianten lesen(const JSONLeser& l);
    friend bool operator==(const KatalogExposeVarianten&, const KatalogExposeVarianten&) = default;
};
