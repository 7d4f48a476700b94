#pragma once

#include "katalog/Katalog.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include <optional>

// One shown field of a details section.
struct AngabenZeile {
    QString schluessel;
    QString titel;
    QString anzeige;
    std::optional<bool> schalter;  // the state of a switch field; absent for an ordinary row
    bool gedimmt = false;          // an asking-price row while the price is on request
    bool operator==(const AngabenZeile&) const = default;
};

// One catalog section as shown for one listing.
struct AngabenAbschnitt {
    QString id;
    QString titel;
    QList<AngabenZeile> zeilen;
    QList<KatalogObjektAbschnitt::Feld> leer;  // fields without a display text
    int gefuellt = 0;                          // ordinary fields with a display text
    int gesamt = 0;                            // all ordinary fields
    bool relevant = false;
    bool operator==(const AngabenAbschnitt&) const = default;
};

// Which catalog fields apply to one listing.
struct ObjektRelevanz {
    std::optional<KatalogObjekttyp> objekttyp;
    bool miete = false;
    QString land = QStringLiteral("DE");
    bool erbbaurecht = false;
    QSet<QString> versteckt;
    QSet<QString> pflicht;

    // Whether a section with these field keys applies: one key not hidden, or hidden but filled.
    bool relevant(const QStringList& schluessel, const JSONWert::Objekt& werte) const;
    bool operator==(const ObjektRelevanz&) const = default;
};

size_t qHash(const AngabenZeile& z, size_t seed = 0) noexcept;
size_t qHash(const AngabenAbschnitt& a, size_t seed = 0) noexcept;
size_t qHash(const ObjektRelevanz& r, size_t seed = 0) noexcept;

// The details model over the catalog: sections with their rows, relevance, switches, and the
// reading and display of detail values. Every operation takes the listing's field values
// (`Objekt::felder`) and is pure.
class ObjektAngaben {
public:
    using Feld = KatalogObjektAbschnitt::Feld;
    using Werte = JSONWert::Objekt;
    using Wert = std::optional<JSONWert>;

    // Over the application's catalog (Katalog::standard()).
    ObjektAngaben();
    // Over the given catalog, shared and never copied.
    explicit ObjektAngaben(std::shared_ptr<const Katalog> katalog) : m_katalog(std::move(katalog)) {}

    const Katalog& katalog() const { return *m_katalog; }

    ObjektRelevanz relevanz(const Werte& werte) const;
    // Nothing when the key is no switch field.
    std::optional<bool> schalterStand(const QString& schluessel, const Werte& werte) const;
    bool preisAufAnfrage(const Werte& werte) const;
    bool istErbbaurecht(const Werte& werte) const;
    QList<AngabenAbschnitt> abschnitte(const Werte& werte, const Wert& waehrung = std::nullopt) const;
    // The fields a section editor shows: every field not hidden, and hidden fields that hold a value.
    QList<Feld> sichtbareFelder(const KatalogObjektAbschnitt& abschnitt, const Werte& werte) const;

    // Reading and display of values.
    static const QStringList& jaWoerter();
    static const QStringList& neinWoerter();
    static QString zahlBereinigt(const QString& getippt);
    static std::optional<double> zahlLesen(const QString& bereinigt);
    static std::optional<double> anzeigeZahl(const Wert& wert);
    static std::optional<double> zahlAusWert(const Wert& wert);
    static std::optional<QString> textWert(const Wert& wert);
    static bool istJa(const Wert& wert);
    static bool istNein(const Wert& wert);
    static QString zahlText(double zahl, const QString& tausender, const QString& komma);
    static QString betragText(double betrag, const Wert& waehrung);
    static std::optional<QString> datumAnzeige(const QString& text);
    static QString auswahlText(const Wert& wert, const Feld& feld);
    std::optional<QString> anzeigeText(const Wert& wert, const Feld& feld, const Wert& waehrung = std::nullopt) const;

    // Filled as the relevance rules count it: a non-empty text or list, any flag, number or object.
    static bool istGefuellt(const Wert& wert);

private:
    std::shared_ptr<const Katalog> m_katalog;
};
