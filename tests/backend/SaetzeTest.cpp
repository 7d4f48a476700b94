/*
 * Checks the JSON records exchanged with the backend in both directions: the text that json()
 * produces for sending, and what the readers accept or refuse in answers. Sent records are mostly
 * compared as exact text, so key order and left-out keys count; some are parsed first where just
 * the values matter. Received records start from short JSON literals, and a refused one must throw
 * a Dekodierfehler, whose path is checked in the last test. No server takes part and the tests
 * share no changeable state, so each can run alone.
 */
#include "support/Test.h"

#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKontakte.h"
#include "backend/BackendSaetzeKonto.h"
#include "backend/BackendSaetzeObjekte.h"
#include "model/Kontakt.h"
#include "model/TerminEingabe.h"

#include <QTimeZone>

#include <functional>

// Without an id the record is an empty object, not one with a null. Reading treats a missing id
// and a null id alike, and a written id must read back as the same one.
TEST(BackendSaetze, Wahl) {
    EXPECT_EQ(BackendSatz::Wahl{}.json(), "{}");
    const QUuid id(QStringLiteral("{6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b}"));
    // Parsed before comparing. The id is built from the form with braces but has to be sent
    // without them.
    EXPECT_EQ(JSONWert::lesen(BackendSatz::Wahl{id}.json()),
              JSONWert::lesen(R"({"id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"})"));
    EXPECT_FALSE(BackendSatz::Wahl::lesen(JSONWert::lesen("{}")).id);
    EXPECT_FALSE(BackendSatz::Wahl::lesen(JSONWert::lesen(R"({"id":null})")).id);
    EXPECT_EQ(BackendSatz::Wahl::lesen(JSONWert::lesen(BackendSatz::Wahl{id}.json())).id, id);
}

// Covers the small records: lists of ids, answers whose content doesn't matter, and error bodies.
TEST(BackendSaetze, ListenUndFehlerKoerper) {
    EXPECT_TRUE(BackendSatz::NurID::liste(JSONWert::lesen("[]")).isEmpty());
    // The upper-case id is accepted and the extra key x is ignored, so the backend may add columns
    // without breaking the reader.
    EXPECT_EQ(
        BackendSatz::NurID::liste(JSONWert::lesen(R"([{"id":"6F1C2E3D-4B5A-4978-8A1B-2C3D4E5F6A7B","x":1}])")).size(),
        1);
    // One bad entry fails the whole list; it isn't skipped. The three cases are a second entry
    // without an id, a text that is no UUID, and an object where a list is expected.
    for (const char* kaputt :
         {R"([{"id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"},{}])", R"([{"id":"keine-uuid"}])", R"({"id":"x"})"})
        EXPECT_THROW(BackendSatz::NurID::liste(JSONWert::lesen(kaputt)), Dekodierfehler) << kaputt;

    // Leer takes whatever valid JSON arrives, be it an object, a list, a number or null, so calls
    // that ignore their answer don't fail on its shape.
    for (const char* egal : {"{}", "[]", "3", "null"}) EXPECT_NO_THROW(BackendSatz::Leer::lesen(JSONWert::lesen(egal)));

    // The fields of an error body are independent of each other: a body with nothing but a message
    // is still readable, and error and code are kept apart.
    const auto nurNachricht = BackendSatz::FehlerKoerper::lesen(JSONWert::lesen(R"({"message":"x"})"));
    EXPECT_FALSE(nurNachricht.error);
    EXPECT_FALSE(nurNachricht.code);
    const auto beide = BackendSatz::FehlerKoerper::lesen(JSONWert::lesen(R"({"error":"e","code":"c"})"));
    EXPECT_EQ(beide.error, QStringLiteral("e"));
    EXPECT_EQ(beide.code, QStringLiteral("c"));

    // Null preferences mean there are none, but a number in their place is an error and must not
    // pass for an empty setting.
    EXPECT_FALSE(BackendSatz::EinstellungenZeile::lesen(JSONWert::lesen(R"({"preferences":null})")).preferences);
    EXPECT_THROW(BackendSatz::EinstellungenZeile::lesen(JSONWert::lesen(R"({"preferences":3})")), Dekodierfehler);
    // The same key follows two rules: a membership without an organisation is refused, while a
    // profile may have none.
    EXPECT_THROW(BackendSatz::MitgliedZeile::lesen(JSONWert::lesen(R"({"organization_id":null})")), Dekodierfehler);
    EXPECT_FALSE(BackendSatz::ProfilZeile::lesen(JSONWert::lesen(R"({"organization_id":null})")).organization_id);
}

TEST(BackendSaetze, HandgeschriebeneKodierungen) {
    // Here the absent value must be written as null. Clearing the assignment needs the key in the
    // body; leaving it out, as Wahl does, would send a change that names no column.
    EXPECT_EQ(BackendSatz::AnfrageZuweisung{}.json(), R"({"assigned_to":null})");
    const QUuid makler(QStringLiteral("{6F1C2E3D-4B5A-4978-8A1B-2C3D4E5F6A7B}"));
    EXPECT_EQ(BackendSatz::AnfrageZuweisung{makler}.json(),
              R"({"assigned_to":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"})");
    // Restoring works the same way: the explicit null empties the column, and the record needs no
    // input for it.
    EXPECT_EQ(BackendSatz::Wiederherstellen{}.json(), R"({"im_papierkorb_seit":null})");

    TerminEingabe e;
    e.titel = QStringLiteral("Besichtigung");
    // The time zone is fixed to UTC so that the result doesn't depend on the machine's zone.
    e.beginn = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    // Parsed so that single keys can be checked without listing those of the input. The source is
    // "manual" although nothing passes it in.
    const JSONWert neu =
        JSONWert::lesen(BackendSatz::TerminNeu{e, QStringLiteral("org"), QStringLiteral("nutzer")}.json());
    EXPECT_EQ(neu.wert(QStringLiteral("source")), JSONWert(QStringLiteral("manual")));
    EXPECT_EQ(neu.wert(QStringLiteral("organization_id")), JSONWert(QStringLiteral("org")));
    EXPECT_EQ(neu.wert(QStringLiteral("user_id")), JSONWert(QStringLiteral("nutzer")));
    EXPECT_TRUE(neu.wert(QStringLiteral("title")));  // the input's own keys in the same object
}

namespace {

// A stand-in for the nested records that the generic answers read by their own reading.
struct Stueck {
    QString id;
    // The id is required and must be a text. The failing cases below rely on this to get an error
    // from inside a nested record, such as links[1].id.
    static Stueck lesen(const JSONWert& w) { return {JSONLeser(w).text(QStringLiteral("id"))}; }
};

// Makes the nested objects for the records from a literal. It needs a JSON object as input.
JSONWert::Objekt objekt(const QByteArray& json) { return JSONWert::lesen(json).alsObjekt(); }

}  // namespace

// Bodies and rows that are sent carry exactly their keys: required ones always, absent optional
// ones not at all, the fixed values whatever the caller holds.
TEST(BackendSaetze, GesendeteSaetze) {
    using namespace BackendSatz;
    // The 120 milliseconds tell the two time formats apart: read_at is written as 09:30:05Z
    // without the fraction, patch_decided_at as 09:30:05.120Z with three digits.
    const QDateTime moment(QDate(2026, 3, 2), QTime(9, 30, 5, 120), QTimeZone::utc());
    // Just the name column is assigned. The mapping still writes all nine columns, the other eight
    // as null, whereas the record around it leaves out a mapping or organisation that is absent.
    KontaktSpalten spalten;
    spalten.name = QStringLiteral("Name");
    // The shortest imported contact. Its row still has contact_type "other", source "import" and
    // an empty tag list, but no email key, because an absent email is left out.
    ImportierterKontakt ohne{QStringLiteral("Eva")};
    ohne.organization_id = QStringLiteral("org");
    ohne.created_by = QStringLiteral("ich");
    // The same contact with an email and a tag, used for the list of rows. The email then stands
    // between contact_type and tags, since keys keep a fixed order.
    ImportierterKontakt mit = ohne;
    mit.email = QStringLiteral("e@x.de");
    mit.tags = {QStringLiteral("a")};
    const struct {
        // Printed when a case fails, as that is how to find it in the table.
        const char* name;
        // What the record writes. Mail subject and text are trimmed, line breaks and the Unicode
        // line separator included. File content is sent as Base64, since a byte such as 0xff can't
        // stand in JSON text: the five bytes of "a;b", a line break and 0xff become "YTtiCv8=".
        QByteArray ist;
        // What must be sent. Absent, empty and false are three different things here: a missing
        // is24Id has no key, emptied tags are sent as [], and a vermerk set to false is written
        // out while an unset one isn't.
        QByteArray soll;
    } faelle[] = {
        {"listing new", ObjektNeu{QStringLiteral("org"), objekt(R"({"title":"T"})")}.json(),
         R"({"organization_id":"org","formular":{"title":"T"}})"},
        {"listing change", ObjektAenderung{objekt(R"({"price":1})"), QStringLiteral("v7")}.json(),
         R"({"formular_aenderung":{"price":1},"erwarteter_stand":"v7"})"},
        {"visibility", SichtbarkeitAendern{QStringLiteral("archived")}.json(), R"({"visibility":"archived"})"},
        {"openimmo preview", OpenImmoVorschau{QStringLiteral("<openimmo/>"), QStringLiteral("org")}.json(),
         R"({"xml":"<openimmo/>","vorschau_fuer":"org","vorschau":true})"},
        {"openimmo takeover",
         OpenImmoUebernahme{QStringLiteral("<x/>"), QStringLiteral("org"), QStringLiteral("DE"),
                            objekt(R"({"a/b.jpg":{"pfad":"p"}})")}
             .json(),
         R"({"xml":"<x/>","organization_id":"org","country_profile":"DE","dateien":{"a/b.jpg":{"pfad":"p"}}})"},
        {"is24 list", Is24Koerper{QStringLiteral("liste"), QStringLiteral("org"), std::nullopt}.json(),
         R"({"action":"liste","organizationId":"org"})"},
        {"is24 one", Is24Koerper{QStringLiteral("uebernehmen"), QStringLiteral("org"), QStringLiteral("123")}.json(),
         R"({"action":"uebernehmen","organizationId":"org","is24Id":"123"})"},
        {"import without files", ImportAnmeldung{}.json(), R"({"dateien":[],"options":{"locale":"de-DE"}})"},
        {"import with a file",
         ImportAnmeldung{{{QStringLiteral("a.pdf"), QStringLiteral("application/pdf"), 4096}}}.json(),
         R"({"dateien":[{"name":"a.pdf","type":"application/pdf","size":4096}],"options":{"locale":"de-DE"}})"},
        {"uploads reported", UploadsGemeldet{QStringLiteral("j"), {0, 2}}.json(), R"({"_job_id":"j","_idxs":[0,2]})"},
        {"import start", ImportAnstossen{QStringLiteral("j")}.json(), R"({"jobId":"j"})"},
        {"import cancel", ImportAbbrechen{QStringLiteral("j")}.json(), R"({"_job_id":"j"})"},
        {"website without scheme", WebseiteLesen::aus(QStringLiteral("makler.de/objekte")).json(),
         R"({"url":"https://makler.de/objekte"})"},
        {"website with scheme", WebseiteLesen::aus(QStringLiteral("http://makler.de")).json(),
         R"({"url":"http://makler.de"})"},
        {"expose", ExposeRendern{QStringLiteral("l"), QStringLiteral("klassisch"), QStringLiteral("k")}.json(),
         R"({"listingId":"l","variant":"klassisch","variantKey":"k"})"},
        {"appointment texts without notes",
         TerminTextAenderung{QStringLiteral("Besichtigung [gelöschter Kontakt]"), std::nullopt}.json(),
         R"({"title":"Besichtigung [gelöschter Kontakt]"})"},
        {"link new", VerknuepfungNeu{QStringLiteral("k"), QStringLiteral("l"), QStringLiteral("org")}.json(),
         R"({"contact_id":"k","listing_id":"l","organization_id":"org"})"},
        {"contact kind", KontaktArtAenderung{QStringLiteral("buyer")}.json(), R"({"contact_type":"buyer"})"},
        {"tags emptied", SchlagworteAenderung{}.json(), R"({"tags":[]})"},
        {"contact list",
         KontaktlisteLesen{QStringLiteral("l.csv"), QByteArray("a;b\n\xff"), std::nullopt, std::nullopt}.json(),
         R"({"name":"l.csv","inhalt":"YTtiCv8="})"},
        // The mapping by its own coding, which names every column.
        {"contact list with mapping",
         KontaktlisteLesen{QStringLiteral("l.csv"), QByteArray(), spalten, QStringLiteral("org")}.json(),
         R"({"name":"l.csv","inhalt":"","mapping":{"name":"Name","first":null,"middle":null,"last":null,"email":null,"phone":null,"company":null,"notes":null,"tags":null},"organization_id":"org"})"},
        {"imported contact bare", ohne.json().bytes(),
         R"({"name":"Eva","contact_type":"other","tags":[],"source":"import","organization_id":"org","created_by":"ich"})"},
        {"imported rows", zeilenJSON({mit}),
         R"([{"name":"Eva","contact_type":"other","email":"e@x.de","tags":["a"],"source":"import","organization_id":"org","created_by":"ich"}])"},
        {"inquiry read", AnfrageGelesen{moment}.json(), R"({"read_at":"2026-03-02T09:30:05Z"})"},
        {"inquiry state", AnfrageStatus{QStringLiteral("done")}.json(), R"({"status":"done"})"},
        {"inquiry takeover", AnfrageUebernahme{QStringLiteral("i"), QStringLiteral("buyer"), true}.json(),
         R"({"inquiry_id":"i","contact_type":"buyer","link_listing":true})"},
        {"mail trimmed",
         MailKoerper{QStringLiteral("inquiry"), QStringLiteral("i"), QStringLiteral("  Termin\n"),
                     QStringLiteral("\nHallo \u2028")}
             .json(),
         R"({"ziel_typ":"inquiry","ziel_id":"i","betreff":"Termin","text":"Hallo"})"},
        {"audit event",
         Ereignis{QStringLiteral("listing_chat.patch_decision"), QStringLiteral("u"), QStringLiteral("listing"),
                  QStringLiteral("l"), objekt(R"({"decision":"applied"})")}
             .json(),
         R"({"event_type":"listing_chat.patch_decision","actor_id":"u","entity_type":"listing","entity_id":"l","metadata":{"decision":"applied"}})"},
        {"text block new",
         BausteinNeu{QStringLiteral("beschreibung"), QStringLiteral("T"), QStringLiteral("B"), 3, QStringLiteral("org"),
                     QStringLiteral("u")}
             .json(),
         R"({"field":"beschreibung","title":"T","body":"B","sort_order":3,"organization_id":"org","created_by":"u"})"},
        {"text block change", BausteinAenderung{QStringLiteral("f"), QStringLiteral("T"), QStringLiteral("B")}.json(),
         R"({"field":"f","title":"T","body":"B"})"},
        {"device bare",
         GeraetMelden{QStringLiteral("t"), QStringLiteral("macos"), QStringLiteral("produktion"), std::nullopt,
                      std::nullopt}
             .json(),
         R"({"_token":"t","_plattform":"macos","_umgebung":"produktion"})"},
        {"device full",
         GeraetMelden{QStringLiteral("t"), QStringLiteral("macos"), QStringLiteral("produktion"),
                      QStringLiteral("1.4.0"), 7}
             .json(),
         R"({"_token":"t","_plattform":"macos","_umgebung":"produktion","_app_version":"1.4.0","_build":7})"},
        {"notification read", MitteilungGelesen{}.json(), R"({"read":true})"},
        {"email confirm", EmailBestaetigen{QStringLiteral("wert")}.json(), R"({"action":"confirm","v":"wert"})"},
        {"invitation", EinladungAnnehmen{QStringLiteral("tok")}.json(), R"({"token":"tok"})"},
        {"password reset",
         PasswortZuruecksetzen::aus(QStringLiteral("a@b.de"), QUrl(QStringLiteral("https://app.rivur.de"))).json(),
         R"({"email":"a@b.de","redirectTo":"https://app.rivur.de/reset-password"})"},
        {"password reset under a path",
         PasswortZuruecksetzen::aus(QStringLiteral("a@b.de"), QUrl(QStringLiteral("https://rivur.de/app/"))).json(),
         R"({"email":"a@b.de","redirectTo":"https://rivur.de/app/reset-password"})"},
        {"preferences", EinstellungenSchreiben{QStringLiteral("u"), objekt(R"({"active_organization_id":"o"})")}.json(),
         R"({"user_id":"u","preferences":{"active_organization_id":"o"}})"},
        {"image edit bare", BildBearbeitung{QStringLiteral("p.jpg"), QStringLiteral("entruempeln")}.json(),
         R"({"storagePath":"p.jpg","mode":"entruempeln","entfernenIds":[]})"},
        {"image edit full",
         BildBearbeitung{QStringLiteral("p.jpg"),
                         QStringLiteral("grundriss"),
                         QStringLiteral("heller"),
                         JSONWert::lesen(R"({"version":1})"),
                         {QStringLiteral("o1")},
                         false,
                         QStringList{QStringLiteral("k")},
                         JSONWert::lesen(R"({"istGrundriss":true})")}
             .json(),
         R"({"storagePath":"p.jpg","mode":"grundriss","customPrompt":"heller","befund":{"version":1},"entfernenIds":["o1"],"vermerk":false,"korrektur":["k"],"lesung":{"istGrundriss":true}})"},
        {"chat rejected", ChatEntscheidung{QStringLiteral("rejected"), moment, std::nullopt, std::nullopt}.json(),
         R"({"patch_decision":"rejected","patch_decided_at":"2026-03-02T09:30:05.120Z"})"},
        {"chat applied",
         ChatEntscheidung{QStringLiteral("applied"), moment, objekt(R"({"price":1})"), objekt(R"({"price":1})")}.json(),
         R"({"patch_decision":"applied","patch_decided_at":"2026-03-02T09:30:05.120Z","patch_decided_fields":{"price":1},"applied_patch":{"price":1}})"},
    };
    // EXPECT and not ASSERT, so one run shows all the cases that differ.
    for (const auto& f : faelle) EXPECT_EQ(f.ist, f.soll) << f.name;

    // The new contact: the input's keys, then the three of its own, in one flat object.
    KontaktEingabe eingabe;
    // The name is the only input set; it must appear at the top level beside the keys the record
    // adds itself.
    eingabe.name = QStringLiteral("Eva");
    const JSONWert neu = JSONWert::lesen(
        KontaktNeu{eingabe, QStringLiteral("org"), QStringLiteral("ich"), QStringLiteral("manual")}.json());
    EXPECT_EQ(neu.wert(QStringLiteral("name")), JSONWert(QStringLiteral("Eva")));
    EXPECT_EQ(neu.wert(QStringLiteral("created_by")), JSONWert(QStringLiteral("ich")));
    EXPECT_EQ(neu.wert(QStringLiteral("source")), JSONWert(QStringLiteral("manual")));
    // Would find the input nested under its member name, which the backend would then receive as
    // an unknown column.
    EXPECT_FALSE(neu.wert(QStringLiteral("eingabe")));
}

// Answers: optional fields missing or null are absent, unknown keys are ignored, a required field
// that is missing or of the wrong kind fails the whole answer with its key path.
TEST(BackendSaetze, EmpfangeneSaetze) {
    using namespace BackendSatz;
    // Parses a literal; the short name keeps the many cases below on one line each.
    const auto w = [](const char* json) { return JSONWert::lesen(json); };
    const QUuid id(QStringLiteral("{6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b}"));

    // Three states are possible: missing and null both mean no statement, and true is a real
    // value. Code that uses the field must handle its absence.
    EXPECT_FALSE(ObjektGeloescht::lesen(w("{}")).papierkorb);
    EXPECT_FALSE(ObjektGeloescht::lesen(w(R"({"papierkorb":null})")).papierkorb);
    EXPECT_EQ(ObjektGeloescht::lesen(w(R"({"papierkorb":true})")).papierkorb, true);
    EXPECT_FALSE(SichtbarkeitGeaendert::lesen(w("{}")).id);
    EXPECT_EQ(SichtbarkeitGeaendert::lesen(w(R"({"id":"6F1C2E3D-4B5A-4978-8A1B-2C3D4E5F6A7B"})")).id, id);
    EXPECT_FALSE(LaenderProfil::lesen(w(R"({"country_profile":null})")).country_profile);
    // The list takes its entry type as a parameter and reads each entry with that type's own
    // lesen().
    EXPECT_EQ(Is24Liste<Stueck>::lesen(w(R"({"objekte":[{"id":"1"},{"id":"2"}]})")).objekte.size(), 2);

    // A null in notes reads as absent, while id and title are filled from the same row.
    const auto termin =
        TerminTextZeile::lesen(w(R"({"id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b","title":"T","notes":null})"));
    EXPECT_EQ(termin.id, id);
    EXPECT_EQ(termin.title, QStringLiteral("T"));
    EXPECT_FALSE(termin.notes);
    EXPECT_EQ(VerknuepfungZeile::lesen(w(R"({"listing_id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"})")).listing_id, id);
    EXPECT_EQ(EntfernteVerknuepfung::lesen(w(R"({"contact_id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"})")).contact_id,
              id);
    EXPECT_FALSE(KontaktName::lesen(w("{}")).name);
    EXPECT_EQ(AnfrageUebernommen::lesen(w(R"({"contact":{"id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b","name":"Eva"}})"))
                  .contact.name,
              QStringLiteral("Eva"));

    // Metadata may be null as a whole, and when it is an object its own fields may be missing one
    // by one.
    EXPECT_FALSE(
        GesendeteMail::lesen(w(R"({"id":"1","occurred_at":"2026-03-02T09:00:00Z","metadata":null})")).metadata);
    // The value "x" for occurred_at is accepted, so the time is taken over as text at this point
    // and a bad date doesn't fail the reading.
    const auto mail = GesendeteMail::lesen(w(R"({"id":"1","occurred_at":"x","metadata":{"betreff":"B"}})"));
    ASSERT_TRUE(mail.metadata);
    EXPECT_EQ(mail.metadata->betreff, QStringLiteral("B"));
    EXPECT_FALSE(mail.metadata->an);
    EXPECT_FALSE(mail.metadata->text);

    // The metadata of an event is kept as raw JSON whatever its shape, here a list, unlike the
    // mail's metadata with its fixed fields. The actor may be missing.
    const auto verlauf = listeLesen<EreignisZeile>(
        w(R"([{"id":"1","event_type":"e","occurred_at":"t","metadata":[1]}])"), &EreignisZeile::lesen);
    ASSERT_EQ(verlauf.size(), 1);
    EXPECT_FALSE(verlauf.first().actor_id);
    EXPECT_EQ(verlauf.first().metadata, w("[1]"));
    EXPECT_FALSE(AkteurName::lesen(w(R"({"actor_id":"a","display_name":null})")).display_name);

    EXPECT_EQ(EmailBestaetigt::lesen(w(R"({"status":"already_verified"})")).status, QStringLiteral("already_verified"));
    // The message is optional, but the organisation id is checked as a UUID; the failing cases
    // below refuse "org-1".
    const auto einladung = EinladungAngenommen::lesen(
        w(R"({"status":"accepted","organization_id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"})"));
    EXPECT_EQ(einladung.organization_id, id);
    EXPECT_FALSE(einladung.message);
    EXPECT_EQ(LinkListe<Stueck>::lesen(w(R"({"links":[{"id":"a"}]})")).links.first().id, QStringLiteral("a"));
    EXPECT_EQ(LinkAntwort<Stueck>::lesen(w(R"({"link":{"id":"b"}})")).link.id, QStringLiteral("b"));
    EXPECT_EQ(BefundAntwort<Stueck>::lesen(w(R"({"befund":{"id":"c"}})")).befund.id, QStringLiteral("c"));
    // The pin is a text so that leading zeros survive: as a number, "0042" would be 42. A numeric
    // pin is refused further down.
    EXPECT_EQ(PinAntwort::lesen(w(R"({"pin":"0042"})")).pin, QStringLiteral("0042"));
    EXPECT_FALSE(OkAntwort::lesen(w(R"({"ok":null})")).ok);
    EXPECT_FALSE(ChatAntwort::lesen(w("{}")).messageId);

    // Each case is a read that must fail and the path the error has to report. The lambdas capture
    // w by reference, which is fine as they run before the test ends.
    const struct {
        // Every lambda has a type of its own; std::function lets them share one array.
        std::function<void()> lesen;
        // Keys are joined with dots and list positions stand in brackets, counted from zero:
        // links[1].id is the id of the second link. A missing key is named the same way as one
        // with a wrong value.
        QString pfad;
    } kaputt[] = {
        {[&] { NurID::liste(w(R"([{"id":"keine-uuid"}])")); }, QStringLiteral("[0].id")},
        {[&] { EinladungAngenommen::lesen(w(R"({"status":"accepted","organization_id":"org-1"})")); },
         QStringLiteral("organization_id")},
        {[&] {
             // The first row is complete and the second lacks occurred_at, so the index 1 shows
             // that the path names the failing row and that a good row before it doesn't save the
             // list.
             listeLesen<EreignisZeile>(
                 w(R"([{"id":"1","event_type":"e","occurred_at":"t"},{"id":"2","event_type":"e"}])"),
                 &EreignisZeile::lesen);
         },
         QStringLiteral("[1].occurred_at")},
        {[&] { LinkListe<Stueck>::lesen(w(R"({"links":[{"id":"a"},{"id":3}]})")); }, QStringLiteral("links[1].id")},
        {[&] { Is24Liste<Stueck>::lesen(w(R"({"objekte":null})")); }, QStringLiteral("objekte")},
        {[&] { LinkAntwort<Stueck>::lesen(w(R"({"link":{}})")); }, QStringLiteral("link.id")},
        {[&] { AnfrageUebernommen::lesen(w("{}")); }, QStringLiteral("contact")},
        {[&] { PinAntwort::lesen(w(R"({"pin":42})")); }, QStringLiteral("pin")},
        {[&] { TerminTextZeile::lesen(w(R"({"title":"T"})")); }, QStringLiteral("id")},
        {[&] { GesendeteMail::lesen(w(R"({"id":"1","occurred_at":"t","metadata":{"an":5}})")); },
         QStringLiteral("metadata.an")},
    };
    for (const auto& k : kaputt) {
        // Written out because EXPECT_THROW would check the type alone, and here the path inside
        // the exception matters.
        try {
            k.lesen();
            // Reached when the read went through without an error; the message names the path that
            // should have failed.
            ADD_FAILURE() << "gelesen: " << k.pfad.toStdString();
        } catch (const Dekodierfehler& f) {
            EXPECT_EQ(f.pfad(), k.pfad);
        }
    }
}
