#pragma once

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

struct KontaktEingabe;
struct TerminEingabe;

// The records that the live data source exchanges with the server and that more than one
// operation group or the core uses. Keys are exactly the listed strings; absent optional fields
// are left out; decoders throw Dekodierfehler for a missing or mistyped required field, read a
// missing or null optional field as absent and ignore unknown keys.
namespace BackendSatz {

// The stored office choice {"id"}.
struct Wahl {
    std::optional<QUuid> id;
    static Wahl lesen(const JSONWert& wert);
    QByteArray json() const;
};

// An id-only row {"id"}; a list fails as a whole when one element fails.
struct NurID {
    QUuid id;
    static NurID lesen(const JSONWert& wert);
    static QList<NurID> liste(const JSONWert& wert);
};

// An answer whose content is not used: any well-formed JSON is accepted.
struct Leer {
    static Leer lesen(const JSONWert&) { return {}; }
};

// The error body of a refused server function {"error", "code"}.
struct FehlerKoerper {
    std::optional<QString> error;
    std::optional<QString> code;
    static FehlerKoerper lesen(const JSONWert& wert);
};

// The error body of a refused AI function {"error"}.
struct KiFehlerKoerper {
    std::optional<QString> error;
    static KiFehlerKoerper lesen(const JSONWert& wert);
};

// A row of "user_preferences" {"preferences"}.
struct EinstellungenZeile {
    std::optional<JSONWert::Objekt> preferences;
    static EinstellungenZeile lesen(const JSONWert& wert);
};

// A row of "org_members" {"organization_id"}.
struct MitgliedZeile {
    QUuid organization_id;
    static MitgliedZeile lesen(const JSONWert& wert);
};

// A row of "broker_profiles" {"organization_id"}.
struct ProfilZeile {
    std::optional<QUuid> organization_id;
    static ProfilZeile lesen(const JSONWert& wert);
};

// A new appointment: the input's own keys, then "organization_id", "user_id", "source": "manual".
struct TerminNeu {
    const TerminEingabe& eingabe;
    QString organisation;
    QString nutzer;
    QByteArray json() const;
};

// A new contact: the input's own keys, then "organization_id", "created_by", "source".
struct KontaktNeu {
    const KontaktEingabe& eingabe;
    QString organization_id;
    QString created_by;
    QString source;
    QByteArray json() const;
};

// The broker of an inquiry: always {"assigned_to": lower-case id or null}.
struct AnfrageZuweisung {
    std::optional<QUuid> makler;
    QByteArray json() const;
};

// Back out of the wastebasket: always {"im_papierkorb_seit": null}.
struct Wiederherstellen {
    QByteArray json() const;
};

// Each element of a JSON array by `lesen`; a value that is not an array fails.
template <class T, class F>
QList<T> listeLesen(const JSONWert& wert, F lesen) {
    const auto liste = wert.listenWert();
    if (!liste) throw Dekodierfehler(QString(), QStringLiteral("Liste erwartet"));
    QList<T> ergebnis;
    qsizetype i = 0;
    for (const JSONWert& e : *liste) {
        try {
            ergebnis.append(lesen(e));
        } catch (const Dekodierfehler& f) {
            const QString vorn = QStringLiteral("[%1]").arg(i);
            throw Dekodierfehler(f.pfad().isEmpty() ? vorn : vorn + u'.' + f.pfad(), f.beschreibung());
        }
        ++i;
    }
    return ergebnis;
}

// The required value under `schluessel` read by `lesen`; failures name the key.
template <class F>
auto unterLesen(const JSONLeser& leser, const QString& schluessel, F lesen) -> decltype(lesen(JSONWert())) {
    const JSONWert wert = leser.wert(schluessel);
    try {
        return lesen(wert);
    } catch (const Dekodierfehler& f) {
        const QString vorn = leser.pfad(schluessel);
        throw Dekodierfehler(f.pfad().isEmpty() ? vorn : vorn + u'.' + f.pfad(), f.beschreibung());
    }
}

// The list under `schluessel` of an answer, each element by `lesen`; failures name the key.
template <class T, class F>
QList<T> listeUnter(const JSONLeser& leser, const QString& schluessel, F lesen) {
    const JSONWert wert = leser.wert(schluessel);
    try {
        return listeLesen<T>(wert, lesen);
    } catch (const Dekodierfehler& f) {
        const QString vorn = leser.pfad(schluessel);
        throw Dekodierfehler(f.pfad().isEmpty() ? vorn : vorn + f.pfad(), f.beschreibung());
    }
}

}  // namespace BackendSatz
