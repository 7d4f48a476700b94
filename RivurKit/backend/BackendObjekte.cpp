/*
 * Loads, edits, creates, deletes and restores property listings on the server, and collects their
 * portal rows. Reads of a page or of one listing go through the Backend's offline store under a
 * key built here. Edits go to the server function with the listing's id in a header, and the
 * listing in the answer becomes the result; the restore and the portal rows use the tables
 * directly. The public calls run their work inside mitAbbildung, which is where their failures are
 * mapped.
 */
#include "backend/BackendObjekte.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeObjekte.h"
#include "backend/client/BackendClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <algorithm>

using BackendAufruf::mitAbbildung;

namespace {

const QString funktion = QStringLiteral("listings-crud");
// The most ids put into one "in" filter; longer lists are split over several requests.
constexpr qsizetype stueckGroesse = 100;

// Names the listing in a header, so the body stays free for the change itself. Query and body are
// left empty for the caller to fill.
FunktionsAnfrage anfrageFuer(QByteArray methode, const QUuid& id) {
    FunktionsAnfrage a;
    a.methode = std::move(methode);
    a.kopf.append(std::pair<QByteArray, QByteArray>("x-listing-id", Kennung::klein(id).toLatin1()));
    return a;
}

// Copies the patch entry by entry; an empty patch gives an empty object, not null.
JSONWert::Objekt objektAus(const DatenPatch& patch) {
    JSONWert::Objekt o;
    for (auto it = patch.cbegin(); it != patch.cend(); ++it) o.setzen(it.key(), it.value());
    return o;
}

Objekt objektLesen(const QByteArray& bytes) { return Objekt::lesen(JSONWert::lesen(bytes)); }

}  // namespace

// An unknown visibility goes back to the server with the text it came with. The switch has no
// default, so a compiler can warn when an enumerator is added; the return after it covers values
// outside the enumeration.
QString BackendObjekte::sichtbarkeitText(const Sichtbarkeit& s) {
    switch (s.art()) {
    case Sichtbarkeit::Art::oeffentlich: return QStringLiteral("public");
    case Sichtbarkeit::Art::privat: return QStringLiteral("private");
    case Sichtbarkeit::Art::offMarket: return QStringLiteral("off_market");
    case Sichtbarkeit::Art::archiviert: return QStringLiteral("archived");
    case Sichtbarkeit::Art::andere: return s.andererText();
    }
    return s.andererText();
}

// Gives the raw body and maps no failure itself, so callers must run it inside mitAbbildung, as
// the ones here do.
QCoro::Task<QByteArray> BackendObjekte::aufrufen(FunktionsAnfrage anfrage, Abbruch abbruch) {
    const FunktionsAntwort antwort = co_await m_b.client().funktionen().aufrufen(funktion, anfrage, abbruch);
    co_return antwort.koerper;
}

QCoro::Task<ObjektSeite> BackendObjekte::objektSeite(int seite, int anzahl, Abbruch abbruch) {
    // The lambda is a coroutine that captures by reference, so its closure and the parameters must
    // live until it ends. Awaiting it in the same expression ensures that; storing the task and
    // awaiting it later would leave it with a dead closure. The same holds for the other methods
    // here.
    co_return co_await mitAbbildung([&]() -> QCoro::Task<ObjektSeite> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        FunktionsAnfrage a;
        a.methode = "GET";
        // Without an office the page is still requested, only without the header, and is stored
        // under "ohne" so that it never mixes with an office's pages.
        const QString bueroText = buero ? Kennung::klein(*buero) : QStringLiteral("ohne");
        if (buero) a.kopf.append(std::pair<QByteArray, QByteArray>("x-organization-id", bueroText.toLatin1()));
        // The offset is computed from the limited values: page 2 with 500 wanted gives limit 100
        // and offset 200. Zero or negative counts become 1, negative pages become 0.
        const int grenze = std::clamp(anzahl, 1, 100);
        const int s = std::max(seite, 0);
        // Widened before multiplying: page 30000000 with 100 per page is 3000000000, more than a
        // 32-bit int holds.
        a.query = {{QStringLiteral("limit"), QString::number(grenze)},
                   {QStringLiteral("offset"), QString::number(static_cast<qint64>(s) * grenze)}};
        // Built from the limited values, so requests for 100 and for 500 per page share one entry.
        // A change to this format misses the entries stored under the old one.
        const QString schluessel = QStringLiteral("objekte-%1-%2-%3").arg(bueroText).arg(grenze).arg(s);
        co_return co_await m_b.objekteMitAblage(schluessel, a, abbruch);
    });
}

QCoro::Task<Objekt> BackendObjekte::objektLaden(QUuid id, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Objekt> {
        FunktionsAnfrage a = anfrageFuer("GET", id);
        a.query = {{QStringLiteral("formular"), QStringLiteral("1")}};
        co_return co_await m_b.objektMitAblage(QStringLiteral("objekt-") + Kennung::gross(id), a, abbruch);
    });
}

// Sends the changed fields together with stand in one body and returns the listing as the server
// answers it.
QCoro::Task<Objekt> BackendObjekte::formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Objekt> {
        FunktionsAnfrage a = anfrageFuer("PATCH", id);
        const BackendSatz::ObjektAenderung koerper{objektAus(aenderung), stand};
        a.json = JSONWert::lesen(koerper.json());
        const QByteArray bytes = co_await aufrufen(a, abbruch);
        co_return objektLesen(bytes);
    });
}

// Returns true when the listing is gone and false when the answer reports papierkorb. The deletion
// travels as a POST whose override header names DELETE.
QCoro::Task<bool> BackendObjekte::objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<bool> {
        FunktionsAnfrage a = anfrageFuer("POST", id);
        a.kopf.append(std::pair<QByteArray, QByteArray>("x-http-method-override", "DELETE"));
        a.kopf.append(std::pair<QByteArray, QByteArray>("x-portale-abraeumen", portale ? "ja" : "nein"));
        if (endgueltig) a.kopf.append(std::pair<QByteArray, QByteArray>("x-loeschen", "endgueltig"));
        const QByteArray bytes = co_await aufrufen(a, abbruch);
        // A missing papierkorb counts as false, so the listing is taken as deleted. With true the
        // offline entries are left alone.
        if (BackendSatz::ObjektGeloescht::lesen(JSONWert::lesen(bytes)).papierkorb.value_or(false)) co_return false;
        co_await m_b.ablageAufraeumen(id, abbruch);
        co_return true;
    });
}

// Writes the restoring body straight to the table row instead of calling the server function.
QCoro::Task<void> BackendObjekte::objektWiederherstellen(QUuid id, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const JSONWert koerper = JSONWert::lesen(BackendSatz::Wiederherstellen{}.json());
        co_await m_b.client()
            .daten()
            .aktualisieren(QStringLiteral("listings"), koerper, Rueckgabe::darstellung)
            .gleich(QStringLiteral("id"), Kennung::gross(id))
            .ausfuehren(abbruch);
    });
}

QCoro::Task<Objekt> BackendObjekte::objektAnlegen(DatenPatch formular, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Objekt> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        // Unlike the page read, creating needs an office: its id goes into both the header and the
        // body.
        if (!buero) throw RivurFehler::keinZugriff();
        const QString bueroText = Kennung::klein(*buero);
        FunktionsAnfrage a;
        a.kopf.append(std::pair<QByteArray, QByteArray>("x-organization-id", bueroText.toLatin1()));
        const BackendSatz::ObjektNeu koerper{bueroText, objektAus(formular)};
        a.json = JSONWert::lesen(koerper.json());
        const QByteArray bytes = co_await aufrufen(a, abbruch);
        co_return objektLesen(bytes);
    });
}

QCoro::Task<void> BackendObjekte::sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale,
                                                      Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        FunktionsAnfrage a = anfrageFuer("PATCH", id);
        a.kopf.append(std::pair<QByteArray, QByteArray>("x-portale-abraeumen", portale ? "ja" : "nein"));
        const BackendSatz::SichtbarkeitAendern koerper{sichtbarkeitText(sichtbarkeit)};
        a.json = JSONWert::lesen(koerper.json());
        const QByteArray bytes = co_await aufrufen(a, abbruch);
        // The answer {"id"} is not used, but it must be such an object.
        BackendSatz::SichtbarkeitGeaendert::lesen(JSONWert::lesen(bytes));
    });
}

// The action builds its own body; this method only addresses it to the listing and reads back the
// changed one.
QCoro::Task<Objekt> BackendObjekte::bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Objekt> {
        FunktionsAnfrage a = anfrageFuer("PATCH", id);
        a.json = JSONWert::lesen(aktion.koerper());
        const QByteArray bytes = co_await aufrufen(a, abbruch);
        co_return objektLesen(bytes);
    });
}

QCoro::Task<QList<PlattformZeile>> BackendObjekte::einheitenPlattformen(QList<QUuid> projekte, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<PlattformZeile>> {
        QStringList ids;
        for (const QUuid& p : std::as_const(projekte)) ids << Kennung::klein(p);
        // Nothing asked for, so no request is sent.
        if (ids.isEmpty()) co_return QList<PlattformZeile>();

        // The listings themselves, then their units (each id once).
        QStringList alle = ids;
        // Walks ids while alle grows, so units are looked up one level deep. 250 ids make three
        // requests of 100, 100 and 50.
        for (qsizetype i = 0; i < ids.size(); i += stueckGroesse) {
            const DatenAntwort a = co_await m_b.client()
                                       .daten()
                                       .auswaehlen(QStringLiteral("listings"), QStringLiteral("id"))
                                       .in(QStringLiteral("projekt_id"), ids.mid(i, stueckGroesse))
                                       .ausfuehren(abbruch);
            for (const BackendSatz::NurID& z : BackendSatz::NurID::liste(a.json())) {
                const QString einheit = Kennung::klein(z.id);
                // Works as a text comparison because both sides were spelled by Kennung::klein.
                if (!alle.contains(einheit)) alle << einheit;
            }
        }

        QList<PlattformZeile> zeilen;
        // Split anew, since alle can be much longer than ids once the units have joined it.
        for (qsizetype i = 0; i < alle.size(); i += stueckGroesse) {
            const DatenAntwort a =
                co_await m_b.client()
                    .daten()
                    .auswaehlen(QStringLiteral("portal_syndications"),
                                QStringLiteral("listing_id,portal_id,status,external_listing_id,last_synced_at"))
                    .in(QStringLiteral("listing_id"), alle.mid(i, stueckGroesse))
                    .ausfuehren(abbruch);
            zeilen += BackendSatz::listeLesen<PlattformZeile>(
                a.json(), [](const JSONWert& e) { return PlattformZeile::lesen(e); });
        }
        co_return zeilen;
    });
}
