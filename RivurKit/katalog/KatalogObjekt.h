#pragma once

#include "katalog/KatalogLesen.h"

// One entry of an option list: the stored value and its display text.
struct KatalogEintrag {
    QString wert;
    std::optional<QString> text;

    static KatalogEintrag lesen(const JSONLeser& l);
    friend bool operator==(const KatalogEintrag&, const KatalogEintrag&) = default;
};
size_t qHash(const KatalogEintrag& e, size_t seed = 0) noexcept;

// A step of the listing form.
struct KatalogSchritt {
    QString id;
    QString titel;

    static KatalogSchritt lesen(const JSONLeser& l);
    friend bool operator==(const KatalogSchritt&, const KatalogSchritt&) = default;
};

// A property type with the field keys it requires, allows and hides.
struct KatalogObjekttyp {
    QString schluessel;
    QString hauptkategorie;
    QString objektart;
    QString titel;
    QString beschreibung;
    QStringList pflicht;
    QStringList optional;
    QStringList ausgeblendet;

    static KatalogObjekttyp lesen(const JSONLeser& l);
    friend bool operator==(const KatalogObjekttyp&, const KatalogObjekttyp&) = default;
};

class Katalog;

// One section of the listing form with its fields in display order.
struct KatalogObjektAbschnitt {
    enum class Eingabe { schalter, jaNein, zahl, datum, auswahl, mehrfach, text, langtext };

    struct Option {
        QString wert;
        QString text;

        static Option lesen(const JSONLeser& l);
        friend bool operator==(const Option&, const Option&) = default;
    };

    struct Feld {
        QString schluessel;
        QString titel;
        std::optional<QString> einheit;
        std::optional<QString> format;
        std::optional<KatalogTexte> auswahl;
        Eingabe eingabe = Eingabe::text;
        std::optional<QList<Option>> optionen;

        Feld() = default;
        Feld(QString schluessel, QString titel, Eingabe eingabe)
            : schluessel(std::move(schluessel)), titel(std::move(titel)), eingabe(eingabe) {}
        static Feld lesen(const JSONLeser& l);
        friend bool operator==(const Feld&, const Feld&) = default;
    };

    QString id;
    QString titel;
    QList<Feld> felder;

    // The first form section holding a field with exactly that key: the basis section, the texts
    // section, then the listing sections in catalog order (of the shipped catalog, or of
    // `katalog`); none when no field has the key.
    static std::optional<KatalogObjektAbschnitt> mitFeld(const QString& feld);
    static std::optional<KatalogObjektAbschnitt> mitFeld(const Katalog& katalog, const QString& feld);

    static KatalogObjektAbschnitt lesen(const JSONLeser& l);
    // The kind named by `name`; nothing for any other text.
    static std::optional<Eingabe> eingabeAus(QStringView name);
    friend bool operator==(const KatalogObjektAbschnitt&, const KatalogObjektAbschnitt&) = default;
};

// Settings of the listing view.
struct KatalogObjektAnsicht {
    struct Beschreibung {
        QString schluessel;
        QString titel;

        static Beschreibung lesen(const JSONLeser& l);
        friend bool operator==(const Beschreibung&, const Beschreibung&) = default;
    };

    QString ja;
    QHash<QString, bool> schalter;
    QStringList angebotspreis;
    QStringList zuerstOffen;
    QList<Beschreibung> beschreibungen;
    QString keineZahl;

    static KatalogObjektAnsicht lesen(const JSONLeser& l);
    friend bool operator==(const KatalogObjektAnsicht&, const KatalogObjektAnsicht&) = default;
};

// A listing's base data: marketing type, main category, property type, use, internal id.
struct KatalogBasis {
    using Option = KatalogObjektAbschnitt::Option;

    struct Texte {
        QString vermarktung, objektart, objekttyp, nutzungsart, interneId;
        friend bool operator==(const Texte&, const Texte&) = default;
    };
    struct Objektart {
        QString wert;
        QString text;
        QList<Option> typen;
        friend bool operator==(const Objektart&, const Objektart&) = default;
    };
    struct PreisWechsel {
        QString titel, zuMiete, wegVonMiete, loeschen, behalten;
        friend bool operator==(const PreisWechsel&, const PreisWechsel&) = default;
    };
    struct PreisFelder {
        QString miete, kauf;
        friend bool operator==(const PreisFelder&, const PreisFelder&) = default;
    };
    // The question what happens to the old price after a switch between rent and buy.
    struct PreisFrage {
        QString neu;
        QString altesFeld;
        QString id() const { return neu + altesFeld; }
        friend bool operator==(const PreisFrage&, const PreisFrage&) = default;
    };
    // The fixed field keys of the five base fields.
    struct Schluessel {
        static inline const QString marketingType = QStringLiteral("marketingType");
        static inline const QString mainCategory = QStringLiteral("mainCategory");
        static inline const QString objectType = QStringLiteral("objectType");
        static inline const QString usageType = QStringLiteral("usageType");
        static inline const QString scoutId = QStringLiteral("scoutId");
    };

    QString titel;
    Texte texte;
    QList<Option> vermarktung;
    QList<Objektart> objektarten;
    QList<Option> nutzungsarten;
    PreisWechsel preisWechsel;
    PreisFelder preisFelder;
    QStringList mietArten;

    static KatalogBasis lesen(const JSONLeser& l);

    // The listing field that holds the price for a marketing type.
    QString preisFeld(const std::optional<QString>& vermarktungsart) const;
    // The property types of a main category; empty when none matches.
    QList<Option> objekttypen(const std::optional<QString>& kategorie) const;
    std::optional<PreisFrage> preisFrage(const std::optional<QString>& alt, const QString& neu,
                                         const JSONWert::Objekt& werte) const;
    QString wechselText(const QString& altesPreisFeld) const;
    // The "basis" section of the listing form, built anew on each call.
    KatalogObjektAbschnitt abschnitt() const;

    friend bool operator==(const KatalogBasis&, const KatalogBasis&) = default;
};
