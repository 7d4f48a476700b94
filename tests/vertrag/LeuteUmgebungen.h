/*
 * Supplies the environments for the typed contract tests, in demo and live variants with matching
 * member names, so that one test body compiles against both. The demo variants share one
 * DemoBestand and a test clock. The live variants put the backend classes on a scripted server:
 * the constructor sets the organisation and installs a handler, which answers REST requests,
 * largely from rows kept in the struct, so a write shows up in later reads. The functions at the
 * end build entries for the tests and turn a thrown RivurFehler into a value.
 */
#pragma once

// The data sources of the appointments, contacts, inquiries and text-block contracts. Each
// environment gives the protocols a test needs and the records it knows; a live environment
// (the live classes on the scripted server) joins the type lists beside the demo one.

#include "../backend/BackendUmgebung.h"

#include "backend/BackendAnfragen.h"
#include "backend/BackendBausteine.h"
#include "backend/BackendKontakte.h"
#include "backend/BackendKontakteMehrfach.h"
#include "backend/BackendTermine.h"
#include "demo/DemoAnfragen.h"
#include "demo/DemoBausteine.h"
#include "demo/DemoBestand.h"
#include "demo/DemoKontakte.h"
#include "demo/DemoTermine.h"
#include "kern/Aufgaben.h"
#include "kern/RivurDatum.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include <QTimeZone>

#include <functional>

// The order of the members matters: bestand is built from uhr, and termine and kontakte from
// bestand, and C++ initialises members in the order declared. Environments that derive from this
// add their daten afterwards and can rely on all of them.
struct DemoLeuteBasis {
    // A fixed start in UTC keeps the tests independent of the day and time zone of the machine.
    TestUhr uhr{QDateTime(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc())};
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoTermine termine{bestand};
    DemoKontakte kontakte{bestand};

    // A listing the source holds, with its title.
    QUuid objekt() const { return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101); }
    QString objektTitel() const { return QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick"); }
    QDateTime jetzt() const { return uhr.jetzt(); }
};

struct DemoTermineUmgebung : DemoLeuteBasis {};

// The live appointments on the scripted server, which keeps the rows of "appointments" in
// memory and answers the filters the reads send (start window, listing, id), ordered by start,
// with the listing's title embedded for the one listing it knows.
struct LiveTermineUmgebung {
    // Has to stay the first member: uhr is a reference into it and termine is built on its
    // backend.
    BackendUmgebung umgebung;
    TestUhr& uhr = umgebung.uhr;
    BackendTermine termine{*umgebung.backend};
    // Rows stay in the order they were created; reads sort a separate list, so this order survives
    // and can settle ties.
    QList<JSONWert::Objekt> zeilen;

    LiveTermineUmgebung() {
        umgebung.backend->organisationSetzen(QUuid(QStringLiteral("0ffcee11-2222-4333-8444-555566667777")));
        // The handler keeps a pointer to this object, so the environment must stay where it was
        // built and not be copied or moved.
        umgebung.server.setzeStandard([this](const TestAnfrage& a) { return antworten(a); });
    }
    QUuid objekt() const { return QUuid(QStringLiteral("a1a1a1a1-0000-4000-8000-00000000000a")); }
    QString objektTitel() const { return QStringLiteral("Haus am Hang"); }
    QDateTime jetzt() const { return umgebung.uhr.jetzt(); }
    // The name of a contact the server holds, for the embedded "contact".
    std::function<std::optional<QString>(const QString&)> kontaktName = [](const QString&) {
        // With no contacts here there is no name to give; LiveKontakteUmgebung puts its own lookup
        // in place.
        return std::optional<QString>();
    };

    // A missing key, a null and a value that is not text all end up as an empty string, so the
    // filters can compare directly but cannot tell these cases apart.
    static QString text(const JSONWert::Objekt& o, const char* k) {
        return o.wert(QString::fromLatin1(k)).value_or(JSONWert()).textWert().value_or(QString());
    }
    static QByteArray liste(const QList<JSONWert::Objekt>& objekte) {
        JSONWert::Liste l;
        for (const JSONWert::Objekt& o : objekte) l.append(JSONWert(o));
        return JSONWert(l).alsJSON();
    }
    static JSONWert::Objekt nurId(const JSONWert::Objekt& o) {
        JSONWert::Objekt n;
        n.setzen(QStringLiteral("id"), JSONWert(text(o, "id")));
        return n;
    }

    // Plays one request against zeilen. A POST appends a row and returns it. Other methods run
    // through the filters; PATCH then writes and DELETE removes, and the rows hit come back as a
    // list with status 200. An empty list therefore means that nothing matched.
    TestAntwort antworten(const TestAnfrage& a) {
        if (a.pfad != u"/rest/v1/appointments") return TestAntwort::json(404, R"({"message":"unbekannt"})");
        auto passt = [&](const JSONWert::Objekt& z) {
            // Walks the pairs instead of looking up keys, because a time window sends start_at
            // twice. All conditions must hold; keys without a check here, such as select, order
            // and limit, do not exclude a row.
            for (const auto& [k, v] : a.query) {
                // Drops the operator up to the first dot and keeps later dots:
                // gte.2026-12-20T10:00:00.000Z gives 2026-12-20T10:00:00.000Z.
                const QString wert = v.section(u'.', 1);
                if (k == u"id" && text(z, "id") != wert.toLower()) return false;
                if (k == u"listing_id" && text(z, "listing_id") != wert) return false;
                if (k == u"contact_id" && text(z, "contact_id").toLower() != wert.toLower()) return false;
                // Times are compared as text, which follows time order only while rows and filters
                // use the same ISO form and zone. The window is half open: a row exactly at the
                // bound passes gte but not lt.
                if (k == u"start_at" && v.startsWith(u"gte.") && text(z, "start_at") < wert) return false;
                if (k == u"start_at" && v.startsWith(u"lt.") && !(text(z, "start_at") < wert)) return false;
            }
            return true;
        };
        if (a.methode == "POST") {
            JSONWert::Objekt z = a.json().alsObjekt();
            // Stored in lower case because passt lowers the wanted id, but not the stored one,
            // before comparing.
            z.setzen(QStringLiteral("id"), JSONWert(Kennung::klein(QUuid::createUuid())));
            JSONWert::Objekt titel;
            titel.setzen(QStringLiteral("title"), JSONWert(objektTitel()));
            z.setzen(QStringLiteral("listing"),
                     text(z, "listing_id") == Kennung::klein(objekt()) ? JSONWert(titel) : JSONWert());
            JSONWert::Objekt kontakt;
            if (const std::optional<QString> name = kontaktName(text(z, "contact_id")))
                kontakt.setzen(QStringLiteral("name"), JSONWert(*name));
            // A contact without a known name leaves the object empty and is written as null, so a
            // row carries either an object with a name or null.
            z.setzen(QStringLiteral("contact"), kontakt.empty() ? JSONWert() : JSONWert(kontakt));
            zeilen.append(z);
            return TestAntwort::json(201, JSONWert(z).alsJSON());
        }
        QList<JSONWert::Objekt> getroffen;
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            if (!passt(zeilen[i])) continue;
            if (a.methode == "PATCH") {
                const JSONWert::Objekt aenderung = a.json().alsObjekt();
                // Overwrites only the keys that were sent. As this happens before the row is added
                // to the answer, the caller gets the new state.
                for (const auto& [k, w] : aenderung) zeilen[i].setzen(k, w);
            }
            // Copied before a DELETE removes the row, so the answer still names what was deleted.
            getroffen.append(a.queryWert(QStringLiteral("select")) == u"id" ? nurId(zeilen[i]) : zeilen[i]);
            // Removing shifts the later rows down by one. With i at 2, row 2 goes, i drops to 1
            // and the loop brings it back to 2, where the next row now stands; without the step
            // back that row would be skipped.
            if (a.methode == "DELETE") zeilen.removeAt(i--);
        }
        const bool absteigend = a.queryWert(QStringLiteral("order")).value_or(QString()).startsWith(u"start_at.desc");
        // The stable sort leaves rows with equal starts in creation order, which the contacts
        // contract expects. Descending order swaps the operands instead of negating the result, as
        // a negated comparison would call equal rows smaller than each other.
        std::stable_sort(getroffen.begin(), getroffen.end(), [&](const JSONWert::Objekt& x, const JSONWert::Objekt& y) {
            return absteigend ? text(y, "start_at") < text(x, "start_at") : text(x, "start_at") < text(y, "start_at");
        });
        // Cut only after sorting, so a limit of 1 with descending order gives the latest start and
        // not the row created last.
        if (const auto grenze = a.queryWert(QStringLiteral("limit"))) getroffen = getroffen.mid(0, grenze->toInt());
        return TestAntwort::json(200, liste(getroffen));
    }
};
struct DemoKontakteUmgebung : DemoLeuteBasis {};

// The live contacts on the scripted server: the rows of "contacts" and "contact_listings" in
// memory beside the appointments; deleting a contact empties the appointments' reference to it,
// as the database does.
struct LiveKontakteUmgebung : LiveTermineUmgebung {
    BackendKontakte kontakte{*umgebung.backend};
    QList<JSONWert::Objekt> kontaktZeilen;
    QList<std::pair<QString, QString>> links;  // contact id, listing id (upper case)

    LiveKontakteUmgebung() {
        // Lets the inherited POST of appointments embed the contact's name. Stored contact ids are
        // in lower case, so the wanted id is lowered first.
        kontaktName = [this](const QString& id) -> std::optional<QString> {
            for (const JSONWert::Objekt& k : std::as_const(kontaktZeilen))
                if (text(k, "id") == id.toLower()) return text(k, "name");
            return std::nullopt;
        };
        // Takes the place of the handler set by the base constructor. That one is still called at
        // the end, for appointments and for the 404 on unknown paths.
        umgebung.server.setzeStandard([this](const TestAnfrage& a) {
            if (a.pfad == u"/rest/v1/contacts") return kontaktAntwort(a);
            if (a.pfad == u"/rest/v1/contact_listings") return linkAntwort(a);
            return antworten(a);
        });
    }

    // Answers requests on contacts from kontaktZeilen. Without an id filter all rows are in play,
    // and the result keeps their stored order, since nothing is sorted here.
    TestAntwort kontaktAntwort(const TestAnfrage& a) {
        // "eq.ID" or "in.(\"ID\",...)".
        const QString filter = a.queryWert(QStringLiteral("id")).value_or(QString());
        QStringList ids;
        // For in.("A","B"), mid(4) drops the opening and chopped(1) the closing bracket. The split
        // gives two quoted parts, which end up as a and b. For a single id, mid(3) cuts off the
        // eq. in front.
        if (filter.startsWith(u"in.("))
            for (QString t : filter.mid(4).chopped(1).split(u',')) ids << t.remove(u'"').toLower();
        else if (!filter.isEmpty())
            ids << filter.mid(3).toLower();
        const QString id = ids.value(0);
        if (a.methode == "POST") {
            JSONWert::Objekt z = a.json().alsObjekt();
            z.setzen(QStringLiteral("id"), JSONWert(Kennung::klein(QUuid::createUuid())));
            // Both times come from the test clock, so a test that moves it on before creating a
            // contact gets a later one.
            z.setzen(QStringLiteral("created_at"), JSONWert(RivurDatum::iso(jetzt())));
            z.setzen(QStringLiteral("updated_at"), JSONWert(RivurDatum::iso(jetzt())));
            kontaktZeilen.prepend(z);  // newest first
            return TestAntwort::json(201, JSONWert(z).alsJSON());
        }
        QList<JSONWert::Objekt> getroffen;
        for (qsizetype i = 0; i < kontaktZeilen.size(); ++i) {
            if (!filter.isEmpty() && !ids.contains(text(kontaktZeilen[i], "id"))) continue;
            // A write on condition of the stored tags ("eq.{a,b}" of plain words, or "is.null").
            if (auto tags = a.queryWert(QStringLiteral("tags")); tags && a.methode == "PATCH") {
                const std::optional<JSONWert> jetzt = JSONWert(kontaktZeilen[i]).wert(QStringLiteral("tags"));
                // Missing or null tags must be asked for as is.null. A stored list is written out
                // and compared as text, so the order of the tags counts: Garten and Kempten match
                // only eq.{Garten,Kempten}.
                QString literal = QStringLiteral("is.null");
                if (jetzt && !jetzt->istNull()) {
                    QStringList teile;
                    for (const JSONWert& t : jetzt->alsListe()) teile << t.textWert().value_or(QString());
                    literal = QStringLiteral("eq.{") + teile.join(u',') + u'}';
                }
                // A row whose tags have changed since the caller read them is neither written nor
                // returned, so the empty answer tells the caller that its condition failed.
                if (*tags != literal) continue;
            }
            if (a.methode == "PATCH")
                for (const auto& [k, w] : a.json().alsObjekt()) kontaktZeilen[i].setzen(k, w);
            getroffen.append(a.queryWert(QStringLiteral("select")) == u"id" ? nurId(kontaktZeilen[i])
                                                                            : kontaktZeilen[i]);
            if (a.methode == "DELETE") {
                // The appointments stay and lose only the reference. A null reads as empty text,
                // so a filter on the contact's id no longer finds them.
                for (JSONWert::Objekt& t : zeilen)
                    if (text(t, "contact_id").toLower() == id) t.setzen(QStringLiteral("contact_id"), JSONWert());
                kontaktZeilen.removeAt(i--);
            }
        }
        return TestAntwort::json(200, liste(getroffen));
    }

    // Treats the pair of contact and listing as the key of the table. Linking a pair again gives
    // 409 with code 23505, and deleting a missing pair gives an empty list, so the caller can tell
    // both from success.
    TestAntwort linkAntwort(const TestAnfrage& a) {
        // mid(3) cuts off eq. and the upper case matches the form kept in links, so the case in
        // which an id is sent does not matter.
        const QString kontakt = a.queryWert(QStringLiteral("contact_id")).value_or(QString()).mid(3).toUpper();
        if (a.methode == "POST") {
            const JSONWert k = a.json();
            // The body must carry both ids as text, as they are read without a fallback.
            const std::pair<QString, QString> link{k.wert(QStringLiteral("contact_id"))->textWert()->toUpper(),
                                                   k.wert(QStringLiteral("listing_id"))->textWert()->toUpper()};
            if (links.contains(link))
                return TestAntwort::json(409, R"({"code":"23505","message":"duplicate key value"})");
            links.append(link);
            return TestAntwort::json(201, "");
        }
        if (a.methode == "DELETE") {
            const std::pair<QString, QString> link{
                kontakt, a.queryWert(QStringLiteral("listing_id")).value_or(QString()).mid(3).toUpper()};
            if (!links.removeOne(link)) return TestAntwort::json(200, "[]");
            return TestAntwort::json(200, "[{\"contact_id\":\"" + kontakt.toLatin1() + "\"}]");
        }
        // The opening bracket counts as one byte, so a size above 1 means that an entry is already
        // there and a comma is due.
        QByteArray ids = "[";
        for (const auto& [k, o] : std::as_const(links))
            if (k == kontakt)
                ids += (ids.size() > 1 ? "," : "") + QByteArray(R"({"listing_id":")") + o.toLatin1() + "\"}";
        return TestAntwort::json(200, ids + "]");
    }
};

struct DemoAnfragenUmgebung : DemoLeuteBasis {
    DemoAnfragen daten{bestand};
    // An inquiry with an e-mail address.
    QUuid anfrage() const { return DemoAnfragen::kennung(1); }
};

struct DemoBausteinUmgebung : DemoLeuteBasis {
    DemoBausteine daten{bestand};
};

// The live text blocks on the scripted server, which keeps the table "listing_text_templates"
// of one office in memory: rows in the order created, a unique title per field group compared
// in lower case (code "23505"), a change of a missing row refused as a single-object answer.
struct LiveBausteinUmgebung {
    struct Zeile {
        QString id, feld, titel, text, erstellt;
        // No request changes this; rows keep 0 and are answered in the order they were added.
        double reihenfolge = 0;
        QByteArray json() const {
            JSONWert::Objekt o;
            o.setzen(QStringLiteral("id"), JSONWert(id));
            o.setzen(QStringLiteral("field"), JSONWert(feld));
            o.setzen(QStringLiteral("title"), JSONWert(titel));
            o.setzen(QStringLiteral("body"), JSONWert(text));
            o.setzen(QStringLiteral("sort_order"), JSONWert(reihenfolge));
            o.setzen(QStringLiteral("created_at"), JSONWert(erstellt));
            return JSONWert(o).alsJSON();
        }
    };

    BackendUmgebung umgebung;
    BackendBausteine daten{*umgebung.backend};
    QList<Zeile> zeilen;
    // Goes up with each POST, even a refused one, and never down, so a deleted row's time is not
    // given out again.
    int erstellt = 0;

    LiveBausteinUmgebung() {
        umgebung.backend->organisationSetzen(QUuid(QStringLiteral("0ffcee11-2222-4333-8444-555566667777")));
        umgebung.server.setzeStandard([this](const TestAnfrage& a) { return antworten(a); });
    }

    TestAntwort antworten(const TestAnfrage& a) {
        if (a.pfad != u"/rest/v1/listing_text_templates") return TestAntwort::json(404, R"({"message":"unbekannt"})");
        // mid(3) cuts off eq.; without an id filter the text is empty and stelle finds no row.
        const QString id = a.queryWert(QStringLiteral("id")).value_or(QString()).mid(3).toLower();
        // Gives the index of the requested row or -1 and leaves the meaning of a miss to the
        // caller: PATCH refuses it, DELETE passes over it.
        auto stelle = [&]() -> qsizetype {
            for (qsizetype i = 0; i < zeilen.size(); ++i)
                if (zeilen[i].id == id) return i;
            return -1;
        };
        // Looks for another row with the same field and the same title in lower case. Leaving out
        // the row's own id lets a block go from Lage am See to LAGE AM SEE.
        auto doppelt = [&](const Zeile& neu) {
            for (const Zeile& z : std::as_const(zeilen))
                if (z.id != neu.id && z.feld == neu.feld && z.titel.toLower() == neu.titel.toLower()) return true;
            return false;
        };
        auto text = [](const JSONWert& k, const char* name) {
            return k.wert(QLatin1StringView(name)).value_or(JSONWert()).textWert().value_or(QString());
        };
        const TestAntwort verletzt = TestAntwort::json(409, R"({"code":"23505","message":"duplicate key value"})");
        if (a.methode == "GET") {
            QByteArray liste = "[";
            for (const Zeile& z : std::as_const(zeilen)) liste += (liste.size() > 1 ? "," : "") + z.json();
            return TestAntwort::json(200, liste + "]");
        }
        if (a.methode == "POST") {
            const JSONWert k = a.json();
            // The counter becomes the seconds, padded to two digits: the third row gets 10:00:02Z.
            // This gives valid, rising times for the first 60 rows, 0 to 59.
            Zeile z{Kennung::klein(QUuid::createUuid()), text(k, "field"), text(k, "title"), text(k, "body"),
                    QStringLiteral("2026-12-20T10:00:%1Z").arg(erstellt++, 2, 10, QLatin1Char('0'))};
            if (doppelt(z)) return verletzt;
            zeilen.append(z);
            return TestAntwort::json(201, z.json());
        }
        if (a.methode == "PATCH") {
            const qsizetype i = stelle();
            if (i < 0)
                return TestAntwort::json(
                    406, R"({"code":"PGRST116","message":"JSON object requested, multiple (or no) rows returned"})");
            const JSONWert k = a.json();
            // Changes a copy, so that a refused title leaves the stored row untouched. Sort value
            // and creation time carry over, while field, title and body are all replaced; a key
            // that is not sent would become empty text.
            Zeile z = zeilen[i];
            z.feld = text(k, "field");
            z.titel = text(k, "title");
            z.text = text(k, "body");
            if (doppelt(z)) return verletzt;
            zeilen[i] = z;
            return TestAntwort::json(200, z.json());
        }
        if (a.methode == "DELETE") {
            // A missing row gets the same 204 as a deleted one, which is what lets a second delete
            // pass quietly.
            if (const qsizetype i = stelle(); i >= 0) zeilen.removeAt(i);
            return TestAntwort::json(204, "");
        }
        return TestAntwort::json(405, "{}");
    }
};

struct DemoMehrfachUmgebung : DemoLeuteBasis {
    DemoKontakteMehrfach daten{bestand, kontakte};
};

struct LiveMehrfachUmgebung : LiveKontakteUmgebung {
    // Built on the inherited umgebung and kontakte, which are complete by then, so bulk and single
    // changes meet in the same kontaktZeilen.
    BackendKontakteMehrfach daten{*umgebung.backend, kontakte};
};

struct DemoImportUmgebung : DemoLeuteBasis {
    DemoKontakteImport daten{bestand};
};

// The live inquiries on the scripted server, which keeps two rows of "listing_inquiries"
// (newest first) and applies the changes it is sent; no mails, one broker.
struct LiveAnfragenUmgebung {
    BackendUmgebung umgebung;
    BackendAnfragen daten{*umgebung.backend};
    // Must equal the id of the first row put into zeilen, as anfrage() hands it to tests as a
    // known inquiry.
    const QUuid neuere = QUuid(QStringLiteral("c1c1c1c1-0000-4000-8000-000000000001"));
    QList<JSONWert::Objekt> zeilen;

    LiveAnfragenUmgebung() {
        umgebung.backend->organisationSetzen(QUuid(QStringLiteral("0ffcee11-2222-4333-8444-555566667777")));
        // The rows differ in state: the newer is new and unread, the older contacted and read. GET
        // does not sort, so they have to be listed here with the newest first.
        for (
            const char* z :
            {R"({"id":"c1c1c1c1-0000-4000-8000-000000000001","listing_id":"a1a1a1a1-0000-4000-8000-00000000000a",)"
             R"("name":"Ida Rems","email":"ida@beispielpost.de","phone":null,"message":"Noch frei?","status":"new",)"
             R"("read_at":null,"assigned_to":null,"converted_contact_id":null,"created_at":"2026-12-20T08:00:00Z"})",
             R"({"id":"c1c1c1c1-0000-4000-8000-000000000002","listing_id":"a1a1a1a1-0000-4000-8000-00000000000a",)"
             R"("name":"Olaf Wenz","email":"olaf@beispielpost.de","phone":null,"message":"Termin?","status":"contacted",)"
             R"("read_at":"2026-12-19T08:00:00Z","assigned_to":null,"converted_contact_id":null,"created_at":"2026-12-19T07:00:00Z"})"})
            zeilen.append(JSONWert::lesen(z).alsObjekt());
        umgebung.server.setzeStandard([this](const TestAnfrage& a) { return antworten(a); });
    }
    QUuid anfrage() const { return neuere; }

    // A GET returns all rows and ignores filters. Other methods on inquiries act on the one row
    // with the given id and answer that id alone, or an empty list if no row has it.
    TestAntwort antworten(const TestAnfrage& a) {
        if (a.pfad == u"/rest/v1/broker_profiles")
            return TestAntwort::json(200,
                                     R"([{"id":"b0000000-0000-4000-8000-000000000001","legal_name":"Jana Kurz"}])");
        if (a.pfad == u"/rest/v1/audit_events") return TestAntwort::json(200, "[]");
        if (a.pfad != u"/rest/v1/listing_inquiries") return TestAntwort::json(404, R"({"message":"unbekannt"})");
        auto liste = [](const QList<JSONWert::Objekt>& objekte) {
            JSONWert::Liste l;
            for (const JSONWert::Objekt& o : objekte) l.append(JSONWert(o));
            return JSONWert(l).alsJSON();
        };
        if (a.methode == "GET") return TestAntwort::json(200, liste(zeilen));
        const QString id = a.queryWert(QStringLiteral("id")).value_or(QString()).mid(3).toLower();
        QList<JSONWert::Objekt> getroffen;
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            if (zeilen[i].wert(QStringLiteral("id")).value_or(JSONWert()).textWert() != id) continue;
            JSONWert::Objekt nurId;
            nurId.setzen(QStringLiteral("id"), JSONWert(id));
            getroffen.append(nurId);
            if (a.methode == "DELETE") {
                zeilen.removeAt(i);
                break;
            }
            const JSONWert::Objekt aenderung = a.json().alsObjekt();
            // Only these three columns can change; other keys in the body are ignored, and a key
            // that is not sent leaves the stored value.
            for (const char* k : {"read_at", "status", "assigned_to"})
                if (auto w = aenderung.wert(QString::fromLatin1(k))) zeilen[i].setzen(QString::fromLatin1(k), *w);
            break;
        }
        return TestAntwort::json(200, liste(getroffen));
    }
};

// The live contact import on the scripted server: the reading function answers two rows, the
// table "contacts" answers one id per row it is sent.
struct LiveImportUmgebung {
    BackendUmgebung umgebung;
    BackendKontakteImport daten{*umgebung.backend};

    LiveImportUmgebung() {
        umgebung.backend->organisationSetzen(QUuid(QStringLiteral("0ffcee11-2222-4333-8444-555566667777")));
        // Captures nothing and keeps no rows, so each answer depends only on its own request.
        umgebung.server.setzeStandard([](const TestAnfrage& a) {
            // The second contact comes without an email key, so the reader has to cope with a
            // missing field as well as a filled one.
            if (a.pfad == u"/functions/v1/kontakte-import-lesen")
                return TestAntwort::json(
                    200, R"({"format":"csv","headers":["Name","E-Mail"],"mapping":null,"zeilen":2,"kontakte":[)"
                         R"({"name":"Ida Rems","email":"ida@beispielpost.de","tags":[],"dublette":false},)"
                         R"({"name":"Olaf Wenz","tags":["Kempten"],"dublette":false}]})");
            if (a.pfad == u"/rest/v1/contacts" && a.methode == "POST") {
                QByteArray ids = "[";
                // The body is taken as an array of rows: two contacts in one request give two
                // fresh ids.
                for (qsizetype i = 0; i < a.json().alsListe().size(); ++i)
                    ids += (i ? "," : "") + QByteArray(R"({"id":")") + Kennung::klein(QUuid::createUuid()).toLatin1() +
                           "\"}";
                return TestAntwort::json(201, ids + "]");
            }
            return TestAntwort::json(404, R"({"message":"unbekannt"})");
        });
    }
};

// Returns the error so that a test can compare it as a whole. The call must do its waiting inside
// f, or the exception would arise outside the try. If nothing is thrown, the test is marked as
// failed but runs on with a substitute error; exceptions of other types pass through.
inline RivurFehler abgelehnt(const std::function<void()>& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
}

// Without ende the entry has no end; a contact or notes are set by the caller afterwards.
inline TerminEingabe terminEingabe(const QString& titel, const QDateTime& beginn,
                                   std::optional<QDateTime> ende = std::nullopt) {
    TerminEingabe e;
    e.titel = titel;
    e.beginn = beginn;
    e.ende = std::move(ende);
    return e;
}

// The kind is fixed to buyer, so a test that sets another kind, such as seller, can see that the
// change was stored.
inline KontaktEingabe kontaktEingabe(const QString& name, const QString& email = {}) {
    KontaktEingabe e;
    e.name = name;
    e.art = QStringLiteral("buyer");
    e.email = email;
    return e;
}
