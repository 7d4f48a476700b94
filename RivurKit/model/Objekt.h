#pragma once

#include "kern/json/JSONWert.h"
#include "model/BewertungAmObjekt.h"
#include "model/BildUebersicht.h"
#include "model/ObjektUnterlagen.h"
#include "model/PortalLuecke.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// Visibility of a listing: four known raw texts and any other text kept as it came.
class Sichtbarkeit {
public:
    enum class Art { oeffentlich, privat, offMarket, archiviert, andere };

    static Sichtbarkeit oeffentlich() { return Sichtbarkeit(Art::oeffentlich); }
    static Sichtbarkeit privat() { return Sichtbarkeit(Art::privat); }
    static Sichtbarkeit offMarket() { return Sichtbarkeit(Art::offMarket); }
    static Sichtbarkeit archiviert() { return Sichtbarkeit(Art::archiviert); }
    static Sichtbarkeit andere(QString text) { return Sichtbarkeit(Art::andere, std::move(text)); }

    // "public", "private", "off_market", "archived" exactly; absent is privat, any other text andere.
    explicit Sichtbarkeit(const std::optional<QString>& roh);
    // The visibility to restore from the archive: "private" and "off_market" as themselves, all else oeffentlich.
    static Sichtbarkeit ausArchiv(const std::optional<QString>& roh);

    Art art() const { return m_art; }
    // The carried text of andere; empty otherwise.
    const QString& andererText() const { return m_text; }
    QString rohWert() const;

    bool operator==(const Sichtbarkeit&) const = default;

private:
    explicit Sichtbarkeit(Art art, QString text = {}) : m_art(art), m_text(std::move(text)) {}
    Art m_art;
    QString m_text;
};

size_t qHash(const Sichtbarkeit& s, size_t seed = 0) noexcept;

enum class ObjektRolle { einzel, projekt, einheit };
std::optional<ObjektRolle> objektRolleAus(const QString& roh);
QString rohText(ObjektRolle rolle);

enum class Vermarktungsstand { akquise, inVermarktung, reserviert, verkauft };
std::optional<Vermarktungsstand> vermarktungsstandAus(const QString& roh);
QString rohText(Vermarktungsstand stand);
// The label from the catalog's marketing states; the raw text when it has no entry.
QString titel(Vermarktungsstand stand);
// All marketing states in their order.
const QList<Vermarktungsstand>& alleVermarktungsstaende();

// The sale state of a unit of a project, stored as "saleStatus".
enum class Verkaufsstand { frei, reserviert, verkauft };
std::optional<Verkaufsstand> verkaufsstandAus(const QString& roh);
QString rohText(Verkaufsstand stand);
// The label from the catalog's project sale states; the raw value when it has no entry.
QString titel(Verkaufsstand stand);
const QList<Verkaufsstand>& alleVerkaufsstaende();

// One property listing as the client knows it, read from the JSON of "listings-crud".
class Objekt {
public:
    enum class Stand { online, entwurf, offMarket, archiviert, gesperrt };

    // An open review point left by an AI import.
    struct ImportPruefEintrag {
        struct Lesart {
            JSONWert wert;
            QString text;
            bool operator==(const Lesart&) const = default;
        };
        QString feld;
        std::optional<QString> factId;
        QString stand;
        QString frage;
        std::optional<QList<Lesart>> lesarten;
        QString schluessel;  // identifies the point

        // `schluessel` becomes feld + "#" + factId (empty without one).
        static ImportPruefEintrag neu(QString feld, std::optional<QString> factId, QString stand, QString frage,
                                      std::optional<QList<Lesart>> lesarten);
        // Throws Dekodierfehler; `pfad` goes in front of a failure's key path.
        static ImportPruefEintrag lesen(const JSONWert& wert, const QString& pfad = {});
        JSONWert json() const;
        bool operator==(const ImportPruefEintrag&) const = default;
    };

    // Information found hidden in the listing's free texts.
    struct VerborgenImText {
        QString art;
        QStringList texte;
        QString satz;
        static VerborgenImText lesen(const JSONWert& wert, const QString& pfad = {});
        JSONWert json() const;
        bool operator==(const VerborgenImText&) const = default;
    };

    // The listing with this id and nothing else: every other member holds what a listing object
    // without that key reads as (no title, "EUR", privat, active, created and changed in the far
    // past, a single listing, empty details). Set the members that differ after it.
    static Objekt leer(QUuid id);
    // This listing under another id, every other member as it is.
    Objekt mitId(QUuid id) const {
        Objekt kopie = *this;
        kopie.m_id = id;
        return kopie;
    }

    // Reads a listing object; throws Dekodierfehler for a missing id or a key of the wrong kind,
    // with `pfad` in front of the failure's key path.
    static Objekt lesen(const JSONWert& wert, const QString& pfad = {});
    // 1 January of the year 1, 00:00 UTC.
    static QDateTime ferneVergangenheit();

    const QUuid& id() const { return m_id; }

    QString titel;
    std::optional<QString> strasse;
    std::optional<QString> plz;
    std::optional<QString> ort;
    std::optional<double> preis;
    QString waehrung = QStringLiteral("EUR");
    std::optional<double> wohnflaeche;
    std::optional<double> zimmer;
    std::optional<QString> objektart;
    std::optional<QString> vermarktungsart;
    Sichtbarkeit sichtbarkeit = Sichtbarkeit::privat();
    bool istAktiv = true;
    std::optional<QDateTime> gesperrtSeit;
    std::optional<QString> gesperrtGrund;
    QDateTime erstelltAm = ferneVergangenheit();
    QDateTime geaendertAm = ferneVergangenheit();
    std::optional<QDateTime> veroeffentlichtAm;
    std::optional<QUuid> organisationID;
    ObjektRolle rolle = ObjektRolle::einzel;
    std::optional<QUuid> projektID;
    JSONWert daten = JSONWert::Objekt{};
    std::optional<QString> standRoh;
    std::optional<JSONWert::Objekt> formular;
    std::optional<QList<PortalLuecke>> einreichen;
    std::optional<QMap<QString, QList<PortalLuecke>>> portalLueckenServer;
    std::optional<QList<VerborgenImText>> verborgenImText;
    std::optional<BewertungAmObjekt> bewertung;
    std::optional<ObjektUnterlagen> unterlagen;
    std::optional<QList<ImportPruefEintrag>> importOffen;
    std::optional<QDateTime> imPapierkorbSeit;
    bool kenntPapierkorb = false;
    std::optional<BildUebersicht> bildUebersicht;
    std::optional<QString> sichtbarkeitVorArchiv;
    std::optional<QString> verifizierung;
    std::optional<QString> land;
    std::optional<QString> sichtbarkeitRoh;

    // Derived readings.
    Sichtbarkeit sichtbarkeitVorArchivWert() const { return Sichtbarkeit::ausArchiv(sichtbarkeitVorArchiv); }
    Stand stand() const;
    bool istProjekt() const { return rolle == ObjektRolle::projekt; }
    bool istEinheit() const { return rolle == ObjektRolle::einheit; }
    bool istVerifiziert() const;
    std::optional<Vermarktungsstand> vermarktungsstand() const;
    // The details merged from "listing_data", its "aiExtracted" and its "formFields".
    JSONWert::Objekt datenFelder() const;
    // `formular` when present (even empty), else datenFelder.
    JSONWert::Objekt felder() const;
    // One key: `formular` when it is present, not empty and holds the key, else datenFelder.
    std::optional<JSONWert> feldWert(const QString& schluessel) const;
    QStringList bildPfade() const;
    // A project sold only as a whole ("einzelverkauf" false or the text "false").
    bool gesamtverkauf() const;
    // "reserved" and "sold" exactly; everything else is frei.
    Verkaufsstand verkaufsstand() const;
    // The listing-data keys a unit takes over from its project; empty for other listings.
    QSet<QString> geerbteFelder() const;
    std::optional<QString> beschreibung() const;
    std::optional<QString> adresse() const;

    bool operator==(const Objekt&) const = default;

private:
    explicit Objekt(QUuid id) : m_id(id) {}
    QUuid m_id;
};

QString titel(Objekt::Stand stand);

size_t qHash(const Objekt& objekt, size_t seed = 0) noexcept;
size_t qHash(const Objekt::ImportPruefEintrag& e, size_t seed = 0) noexcept;
size_t qHash(const Objekt::ImportPruefEintrag::Lesart& l, size_t seed = 0) noexcept;
size_t qHash(const Objekt::VerborgenImText& v, size_t seed = 0) noexcept;

// One page of listings as the server delivers it.
struct ObjektSeite {
    QList<Objekt> objekte;
    qint64 gesamt = 0;

    // Throws Dekodierfehler; one failing listing fails the page.
    static ObjektSeite lesen(const JSONWert& wert);
    // As lesen of the parsed bytes; a long page is parsed in pieces on the thread pool.
    static ObjektSeite ausBytes(const QByteArray& bytes);
};
