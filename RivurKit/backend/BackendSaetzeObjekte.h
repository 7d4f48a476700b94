#pragma once

#include "backend/BackendSaetze.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The records of the listing operations ("listings-crud", table "listings") and of the imports
// (OpenImmo packages, the ImmoScout24 account, the AI import, websites, exposé rendering).
// The rules of BackendSaetze.h hold.
namespace BackendSatz {

// ---- listings ----

// A new listing of the active office {"organization_id", "formular"}.
struct ObjektNeu {
    QString organization_id;
    JSONWert::Objekt formular;
    QByteArray json() const;
};

// Changed form fields against the version last read {"formular_aenderung", "erwarteter_stand"}.
struct ObjektAenderung {
    JSONWert::Objekt aenderung;
    QString stand;  // the listing's standRoh
    QByteArray json() const;
};

// The answer of a delete {"papierkorb"}; absent means deleted for good.
struct ObjektGeloescht {
    std::optional<bool> papierkorb;
    static ObjektGeloescht lesen(const JSONWert& wert);
};

// {"visibility": wire text}.
struct SichtbarkeitAendern {
    QString visibility;
    QByteArray json() const;
};

// The answer of a visibility change {"id"}.
struct SichtbarkeitGeaendert {
    std::optional<QUuid> id;
    static SichtbarkeitGeaendert lesen(const JSONWert& wert);
};

// The image action body {"bild_aktion"} is BildAktion::koerper().

// ---- OpenImmo packages ----

// The preview of a package {"xml", "vorschau_fuer", "vorschau": true}.
struct OpenImmoVorschau {
    QString xml;
    QString vorschau_fuer;
    QByteArray json() const;
};

// The takeover of a package {"xml", "organization_id", "country_profile", "dateien"}.
struct OpenImmoUebernahme {
    QString xml;
    QString organization_id;
    QString country_profile;
    // Keyed by each attachment's path as the document names it; each value the uploaded file as
    // its own coding writes it.
    JSONWert::Objekt dateien;
    QByteArray json() const;
};

// The agent's country profile from "broker_profiles" {"country_profile"}.
struct LaenderProfil {
    std::optional<QString> country_profile;
    static LaenderProfil lesen(const JSONWert& wert);
};

// ---- ImmoScout24 account ----

// Every call of "immoscout24-import" {"action", "organizationId", "is24Id"}.
struct Is24Koerper {
    QString action;  // "liste", "uebernehmen", "ergaenzen"
    QString organizationId;
    std::optional<QString> is24Id;  // none for "liste"
    QByteArray json() const;
};

// The account's listings {"objekte"}; each element read by the listing's own reading
// (`T::lesen(const JSONWert&)`); one bad element fails the answer.
template <class T>
struct Is24Liste {
    QList<T> objekte;
    static Is24Liste lesen(const JSONWert& wert) {
        const JSONLeser l(wert);
        return {listeUnter<T>(l, QStringLiteral("objekte"), [](const JSONWert& e) { return T::lesen(e); })};
    }
};

// ---- AI import ----

// One picked file of an import registration {"name", "type", "size"}.
struct ImportDatei {
    QString name;
    QString type;
    qint64 size = 0;
};

// The registration of an import job {"dateien", "options": {"locale": "de-DE"}}.
struct ImportAnmeldung {
    QList<ImportDatei> dateien;
    QByteArray json() const;
};

// "import_uploads_gemeldet" {"_job_id", "_idxs"}.
struct UploadsGemeldet {
    QString _job_id;
    QList<qint64> _idxs;
    QByteArray json() const;
};

// Starts a registered job {"jobId"}.
struct ImportAnstossen {
    QString jobId;
    QByteArray json() const;
};

// "import_job_abbrechen" {"_job_id"}.
struct ImportAbbrechen {
    QString _job_id;
    QByteArray json() const;
};

// "crawl-website" {"url"}.
struct WebseiteLesen {
    QString url;
    // The address as entered, with "https://" in front when it has no "://".
    static WebseiteLesen aus(const QString& eingabe);
    QByteArray json() const;
};

// ---- exposé ----

// "expose-render-pdf" {"listingId", "variant", "variantKey"}.
struct ExposeRendern {
    QString listingId;
    QString variant;
    QString variantKey;
    QByteArray json() const;
};

}  // namespace BackendSatz
