// Share links: the link record and its rules, the protocol against demo and live, the live
// request shapes and the demo's own answers.

#include "BackendUmgebung.h"

#include "backend/BackendObjektLinks.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjektLinks.h"
#include "katalog/Katalog.h"

#include <QSet>

using namespace std::chrono_literals;

namespace {

// Runs f and hands back a copy of the RivurFehler it throws, so a test can compare code, text or
// kind afterwards. If f returns normally, the test is marked as failed but carries on with a
// placeholder error, so the caller's comparison still has something to work on. Exceptions of
// other types pass through to the test framework.
RivurFehler fehlerAus(auto&& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

// Holds one key the record does not know ("neu") and mixes timestamps with and without
// milliseconds, so each test that reads it also proves that neither gets in the way of reading.
const QByteArray linkJSON =
    R"({"id":"7d3c1a52-0b8e-4c1e-9f4a-2b6d8e0c1f3a","art":"privat","bezeichnung":"Familie","url":"https://x/o/1",
    "aktiv":true,"aufrufe":12,"zuletztGeoeffnetAm":"2025-03-05T13:07:00Z","ablaufAm":"2025-04-01T21:59:59.000Z",
    "erstelltAm":"2025-03-01T09:00:00Z","neu":1})";

ObjektLink link(const QByteArray& j = linkJSON) { return ObjektLink::lesen(JSONWert::lesen(j)); }

}  // namespace

TEST(ObjektLink, lesenSchreibenUndAbleiten) {
    const ObjektLink k = link();
    EXPECT_EQ(k.art, ObjektLink::Art::privat);
    EXPECT_EQ(k.aufrufe, 12);
    // The texts are in German local time: 13:07Z on 5 March is 14:07 at UTC+1, and 21:59:59Z on 1
    // April is 23:59:59 at UTC+2, so the expiry still shows as 01.04.
    EXPECT_EQ(k.zusammenfassung(),
              "12-mal geöffnet · zuletzt 05.03.2025, 14:07 · gültig bis 01.04.2025 · erstellt 01.03.2025");
    EXPECT_EQ(ObjektLink::lesen(k.json()), k);

    // Timestamps that cannot be read as dates drop out of the summary instead of failing, while
    // the open count stays even at zero.
    ObjektLink nackt = k;
    nackt.aufrufe = 0;
    nackt.ablaufAm.reset();
    nackt.zuletztGeoeffnetAm = QStringLiteral("gestern");
    nackt.erstelltAm = QStringLiteral("?");
    EXPECT_EQ(nackt.zusammenfassung(), "0-mal geöffnet");
    // A missing expiry leaves the key out of the written JSON instead of writing null. The next
    // check shows that the timestamps are kept as raw text: "gestern" and "?" survive writing and
    // reading unchanged.
    EXPECT_FALSE(nackt.json().objektWert()->enthaelt(QStringLiteral("ablaufAm")));
    EXPECT_EQ(ObjektLink::lesen(nackt.json()), nackt);

    // strict reading: case of "art", missing required keys, wrong types
    for (const auto& [alt, neu] : QList<std::pair<QByteArray, QByteArray>>{{R"("art":"privat")", R"("art":"Privat")"},
                                                                           {R"("aktiv":true)", R"("aktiv":1)"},
                                                                           {R"("aufrufe":12)", R"("aufrufe":"12")"},
                                                                           {R"("url":"https://x/o/1",)", ""},
                                                                           {R"("7d3c1a52-0b8e)", R"("kein-uuid)"}}) {
        // The search text must match linkJSON byte for byte. QByteArray::replace leaves the copy
        // untouched when it finds nothing, so after a change to the fixture the record would read
        // fine and the expected exception would stay out.
        QByteArray j = linkJSON;
        j.replace(alt, neu);
        EXPECT_THROW(link(j), Dekodierfehler) << neu.toStdString();
    }
    QByteArray ohneAblauf = linkJSON;
    // Covers both ways of having no value at once: "ablaufAm" vanishes from the JSON and
    // "gesperrtBis" arrives as an explicit null. Both must read as nullopt.
    ohneAblauf.replace(R"("ablaufAm":"2025-04-01T21:59:59.000Z",)", R"("gesperrtBis":null,)");
    EXPECT_EQ(link(ohneAblauf).ablaufAm, std::nullopt);
    EXPECT_EQ(link(ohneAblauf).gesperrtBis, std::nullopt);
}

TEST(ObjektLink, gueltigkeitAmMoment) {
    ObjektLink k = link();
    const QDateTime ablauf = *k.ablaufDatum();
    // The expiry moment itself is already outside: one second earlier the link is valid, at the
    // exact moment it is expired.
    EXPECT_TRUE(k.gueltig(ablauf.addSecs(-1)));
    EXPECT_FALSE(k.gueltig(ablauf));
    EXPECT_TRUE(k.abgelaufen(ablauf));
    // Switched off and expired are separate states. An inactive link before its expiry is not
    // valid, yet it is not reported as expired either, and having no expiry at all does not make
    // it valid again.
    k.aktiv = false;
    EXPECT_FALSE(k.gueltig(ablauf.addSecs(-1)));
    EXPECT_FALSE(k.abgelaufen(ablauf.addSecs(-1)));
    k.ablaufAm.reset();
    EXPECT_FALSE(k.gueltig(ablauf));
    k.aktiv = true;
    // An expiry that cannot be parsed counts as no limit: the active link stays valid and is not
    // expired.
    k.ablaufAm = QStringLiteral("bald");
    EXPECT_TRUE(k.gueltig(ablauf));
    EXPECT_FALSE(k.abgelaufen(ablauf));
}

TEST(ObjektLinkRegeln, passwortPruefung) {
    Katalog k = Katalog::standard();
    // Without this section in the catalogue the built-in limits apply, 6 and 64 characters.
    k.objektLinks.reset();
    struct Fall {
        QString pin;
        std::optional<QString> fehler;
    };
    const QString zuKurz = QStringLiteral("Das Passwort braucht mindestens 6 Zeichen.");
    const QString zuLang = QStringLiteral("Das Passwort darf höchstens 64 Zeichen haben.");
    // The two limits measure different things. The minimum counts the trimmed text: "  12345  "
    // has 9 characters but only 5 after trimming, so it is too short. The maximum counts the text
    // as typed: 63 characters plus a space on each side make 65, so it is too long although 63
    // would fit.
    for (const Fall& f : QList<Fall>{{QStringLiteral("  12345  "), zuKurz},
                                     {QString(), zuKurz},
                                     {QStringLiteral("123456"), std::nullopt},
                                     {QString(64, u'x'), std::nullopt},
                                     {QString(65, u'x'), zuLang},
                                     {u' ' + QString(63, u'x') + u' ', zuLang},
                                     {QString(6, QChar(0x00E4)), std::nullopt}})
        EXPECT_EQ(ObjektLinkRegeln::passwortFehler(f.pin, k), f.fehler) << f.pin.toStdString();
    k.objektLinks = KatalogObjektLinks{};
    // A minimum from the catalogue replaces the built-in one, and the message names that number
    // too. Seven characters would pass the built-in 6 but not 8.
    k.objektLinks->pinMin = 8;
    EXPECT_EQ(ObjektLinkRegeln::passwortFehler(QStringLiteral("1234567"), k),
              "Das Passwort braucht mindestens 8 Zeichen.");
}

TEST(ObjektLinkRegeln, tagesendeZufallsPinUndTexte) {
    // 00:10 on 5 March at UTC+1 is still 4 March in UTC. The end of the day has to be that of the
    // local day, 23:59:59 at UTC+1 and so 22:59:59Z on the 5th; working from the UTC date would
    // land a day early.
    const QTimeZone plusEins(3600);
    EXPECT_EQ(ObjektLinkRegeln::tagesende(QDateTime(QDate(2025, 3, 5), QTime(0, 10), plusEins), plusEins).toUTC(),
              QDateTime(QDate(2025, 3, 5), QTime(22, 59, 59), QTimeZone::utc()));
    const QTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(ObjektLinkRegeln::zeitText(
                  ObjektLinkRegeln::tagesende(QDateTime(QDate(2026, 3, 31), QTime(12, 0), berlin), berlin)),
              "2026-03-31T21:59:59.000Z");
    // On 29 March 2026 the clocks in Berlin go forward during the night. 01:00 is still UTC+1 but
    // the end of that day is UTC+2, hence 21:59:59Z. Carrying over the offset of the starting time
    // would give 22:59:59Z.
    EXPECT_EQ(ObjektLinkRegeln::zeitText(
                  ObjektLinkRegeln::tagesende(QDateTime(QDate(2026, 3, 29), QTime(1, 0), berlin), berlin)),
              "2026-03-29T21:59:59.000Z");

    // The draws are random, so a few repeats are tolerated. With six digits and no leading zero
    // there are 900000 values, and 200 even draws give about 0.02 repeated pairs on average; ten
    // or more repeats would point to a broken generator.
    QSet<QString> gesehen;
    for (int i = 0; i < 200; ++i) {
        const QString p = ObjektLinkRegeln::zufallsPin();
        ASSERT_EQ(p.size(), 6) << p.toStdString();
        ASSERT_NE(p.front(), u'0');
        gesehen.insert(p);
    }
    EXPECT_GT(gesehen.size(), 190);

    // Only nullopt leaves the password line out. An empty password still gets its label, and
    // spaces around a password are passed on as they are.
    EXPECT_EQ(ObjektLinkRegeln::weitergabeText("Villa", "https://x", std::nullopt), "Villa\nhttps://x");
    EXPECT_EQ(ObjektLinkRegeln::weitergabeText("Villa", "https://x", QString()), "Villa\nhttps://x\nPasswort: ");
    EXPECT_EQ(ObjektLinkRegeln::weitergabeText("Villa", "https://x", QStringLiteral(" 1 ")),
              "Villa\nhttps://x\nPasswort:  1 ");
    const QDateTime m(QDate(2025, 3, 5), QTime(14, 7), berlin);
    EXPECT_EQ(ObjektLinkRegeln::datumUhrzeit(m), "05.03.2025, 14:07");
    EXPECT_EQ(ObjektLinkRegeln::datum(m), "05.03.2025");
}

TEST(EinblickLink, alleDreiSchluesselPflicht) {
    EXPECT_EQ(EinblickLink::lesen(JSONWert::lesen(R"({"url":"u","versandt":true,"gueltigTage":90})")),
              (EinblickLink{"u", true, 90}));
    EXPECT_THROW(EinblickLink::lesen(JSONWert::lesen(R"({"url":"u","versandt":true})")), Dekodierfehler);
}

// ---- the protocol on both sides ----

namespace {

const QString linksPfad = QStringLiteral("/functions/v1/objekt-links");
const QString berichtPfad = QStringLiteral("/functions/v1/eigentuemer-bericht");

// The members build on each other in declaration order: bestand is constructed with uhr, and daten
// with bestand. Reordering them would hand a constructor an object that does not exist yet.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoObjektLinks daten{bestand};

    // The demo works out its own answers, so the prepared one is dropped. The method exists so
    // that the shared tests can make the same calls on both sides.
    void antwort(const QString&, const QByteArray&) {}

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// The counterpart of DemoSeite against the test server. Both need the same member names and
// signatures, because the typed tests use them interchangeably.
struct LiveSeite {
    BackendUmgebung u;
    BackendObjektLinks daten{*u.backend};

    // Queues one answer and must run before the call that consumes it. Only method and path are
    // prescribed here; the request bodies are checked separately by the LiveLinks tests.
    void antwort(const QString& pfad, const QByteArray& koerper) {
        TestErwartung e;
        e.methode = "POST";
        e.pfad = pfad;
        e.antwort = TestAntwort::json(200, koerper);
        u.server.erwarte(e);
    }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        // Requests that differ from the expectations are reported at the call that caused them,
        // before the result is taken out. An error of the task comes out of ergebnis as an
        // exception, which the cancellation test relies on.
        auto lauf = u.laufen(std::move(t));
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

template <class S>
class ObjektLinksVertrag : public testing::Test {
protected:
    // The framework builds a new fixture for each test, so no links or queued answers carry over
    // from one test to the next.
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
// Runs each typed test below once per side, so an assertion in them is a promise that demo and
// live both have to keep.
TYPED_TEST_SUITE(ObjektLinksVertrag, Seiten);

// Builds the server answer through the record's own json(), so it has the shape that
// ObjektLink::lesen accepts.
QByteArray alsAntwort(const char* schluessel, const ObjektLink& k) {
    return JSONWert(JSONWert::Objekt{{QString::fromLatin1(schluessel), k.json()}}).alsJSON();
}

}  // namespace

TYPED_TEST(ObjektLinksVertrag, erstellenAendernPinUndLoeschen) {
    // The base class depends on the type parameter, so s is only found through this.
    auto& s = this->s;
    const QUuid objekt = QUuid::createUuid();
    const QDateTime ablauf(QDate(2026, 1, 15), QTime(9, 0), QTimeZone("Europe/Berlin"));

    // For the live side the answer has to be written out in advance, with the values the demo
    // reaches by itself. That is what lets the same checks run on both. The expiry is the end of
    // 15 January in Berlin, 23:59:59 at UTC+1 and so 22:59:59Z.
    ObjektLink erwartet = link();
    erwartet.bezeichnung = QStringLiteral("Familie Roth");
    erwartet.aufrufe = 0;
    erwartet.zuletztGeoeffnetAm.reset();
    erwartet.ablaufAm = QStringLiteral("2026-01-15T22:59:59.000Z");
    s.antwort(linksPfad, alsAntwort("link", erwartet));
    const ObjektLink neu = s.ausfuehren(s.daten.linkErstellen(
        objekt, ObjektLink::Art::privat, QStringLiteral("Familie Roth"), QStringLiteral("246810"), ablauf, {}));
    EXPECT_EQ(neu.art, ObjektLink::Art::privat);
    EXPECT_EQ(neu.bezeichnung, "Familie Roth");
    EXPECT_EQ(neu.ablaufAm, "2026-01-15T22:59:59.000Z");
    EXPECT_TRUE(neu.aktiv);
    EXPECT_EQ(neu.aufrufe, 0);

    ObjektLink aus = neu;
    aus.aktiv = false;
    aus.ablaufAm.reset();
    s.antwort(linksPfad, alsAntwort("link", aus));
    // The expiry argument is an optional inside an optional. An outer {} means "leave it alone",
    // while std::optional<QDateTime>{} is a given but empty value and removes the expiry.
    const ObjektLink geaendert =
        s.ausfuehren(s.daten.linkAendern(neu.id, LinkAenderung({}, false, std::optional<QDateTime>{}, {}), {}));
    EXPECT_FALSE(geaendert.aktiv);
    EXPECT_EQ(geaendert.ablaufAm, std::nullopt);
    EXPECT_EQ(geaendert.id, neu.id);

    // The demo has to remember the password given at creation; the live side reads it from this
    // answer.
    s.antwort(linksPfad, R"({"pin":"246810"})");
    EXPECT_EQ(s.ausfuehren(s.daten.pinZeigen(neu.id, {})), "246810");

    // Deleting succeeds even with "ok":false, as the live side does not act on the value. The type
    // does matter: a text instead of a boolean is refused in unlesbareAntwortenUndAblehnungen.
    s.antwort(linksPfad, R"({"ok":false})");
    s.ausfuehren(s.daten.linkLoeschen(neu.id, {}));
    s.antwort(linksPfad, R"({"links":[]})");
    // Looks only for the deleted id instead of expecting an empty list, because the demo adds its
    // sample links to the object.
    for (const ObjektLink& k : s.ausfuehren(s.daten.linksLaden(objekt, {}))) EXPECT_NE(k.id, neu.id);
}

TYPED_TEST(ObjektLinksVertrag, eigentuemerBericht) {
    auto& s = this->s;
    s.antwort(berichtPfad, R"({"url":"https://x/bericht?t=1","versandt":true,"gueltigTage":90})");
    const EinblickLink e = s.ausfuehren(s.daten.einblickErstellen(QUuid::createUuid(), {QStringLiteral("anfragen")},
                                                                  QStringLiteral(" eigner@example.de "), {}));
    EXPECT_TRUE(e.versandt);
    EXPECT_EQ(e.gueltigTage, 90);
    // Only this part of the address is compared, since the demo makes up its own address and the
    // live one comes from the prepared answer.
    EXPECT_TRUE(e.url.contains(QStringLiteral("/bericht?t=")));
    s.antwort(berichtPfad, R"({})");
    s.ausfuehren(s.daten.einblickSperren(QUuid::createUuid(), {}));
}

TYPED_TEST(ObjektLinksVertrag, abgebrochenEndetStill) {
    auto& s = this->s;
    AbbruchQuelle q;
    // Cancelled before the call even starts. Both sides must end with Abgebrochen, not with a list
    // or a RivurFehler.
    q.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.daten.linksLaden(QUuid::createUuid(), q.abbruch())), Abgebrochen);
}

// ---- live ----

namespace {

struct LiveLinks : LiveSeite, testing::Test {
    // Expects an exact request body. It is compared as parsed JSON, so the line breaks and
    // indentation in the literals below do not count.
    void erwarte(const QString& pfad, const QByteArray& json, const QByteArray& antwort) {
        TestErwartung e;
        e.pfad = pfad;
        e.json = JSONWert::lesen(json);
        e.antwort = TestAntwort::json(200, antwort);
        u.server.erwarte(e);
    }
    // Prescribes nothing about the request, for tests that only care how an answer is read.
    void antworte(const QByteArray& koerper) {
        TestErwartung e;
        e.antwort = TestAntwort::json(200, koerper);
        u.server.erwarte(e);
    }
    // For tasks that must end in an error. It takes the stored exception from the finished run and
    // rethrows it inside fehlerAus, which recovers its type; ausfuehren would let it escape into
    // the test.
    template <class T>
    RivurFehler fehler(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        EXPECT_TRUE(lauf.fertig());
        return fehlerAus([&] { std::rethrow_exception(lauf.stand->fehler); });
    }
};

// Written in capitals on purpose for the checks below: the request bodies must carry the id in
// lower case.
const QUuid objektId = QUuid::fromString(QStringLiteral("{6F1C2A3B-0000-4000-8000-00000000ABCD}"));
const QUuid linkId = QUuid::fromString(QStringLiteral("{7d3c1a52-0b8e-4c1e-9f4a-2b6d8e0c1f3a}"));

}  // namespace

TEST_F(LiveLinks, koerperDerAktionen) {
    const QByteArray einLink = alsAntwort("link", link());
    // A public link never sends the password, even though one is passed in. The label goes out
    // trimmed, and a missing expiry is sent as an explicit null.
    erwarte(linksPfad, R"({"aktion":"erstellen","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","art":"oeffentlich",
                           "bezeichnung":"Aushang","ablaufAm":null})",
            einLink);
    ausfuehren(daten.linkErstellen(objektId, ObjektLink::Art::oeffentlich, QStringLiteral(" Aushang\n"),
                                   QStringLiteral("123456"), std::nullopt, {}));
    // A private link sends its password, trimmed, and an empty label as empty text. 08:00 on 15
    // January is moved to the end of that day, 22:59:59Z.
    erwarte(linksPfad, R"({"aktion":"erstellen","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","art":"privat",
                           "bezeichnung":"","ablaufAm":"2026-01-15T22:59:59.000Z","pin":"123456"})",
            einLink);
    ausfuehren(daten.linkErstellen(objektId, ObjektLink::Art::privat, QString(), QStringLiteral("  123456 "),
                                   QDateTime(QDate(2026, 1, 15), QTime(8, 0)), {}));
    // Fields that were not given are missing from the body, so the server can tell "unchanged"
    // from "removed".
    erwarte(linksPfad, R"({"aktion":"aendern","linkId":"7d3c1a52-0b8e-4c1e-9f4a-2b6d8e0c1f3a","aktiv":false})",
            einLink);
    ausfuehren(daten.linkAendern(linkId, LinkAenderung({}, false, {}, {}), {}));
    // The removed expiry travels as null. The one-character password is sent as it is after
    // trimming: unlike the demo, the live side does not check its length here.
    erwarte(
        linksPfad,
        R"({"aktion":"aendern","linkId":"7d3c1a52-0b8e-4c1e-9f4a-2b6d8e0c1f3a","ablaufAm":null,"bezeichnung":"B","pin":"x"})",
        einLink);
    ausfuehren(daten.linkAendern(
        linkId, LinkAenderung(QStringLiteral(" B "), {}, std::optional<QDateTime>{}, QStringLiteral(" x")), {}));
    // This function spells the key listing_id, the links function listingId. An address of spaces
    // only is left out of the body, and an empty section list is sent, whereas the demo refuses
    // it.
    erwarte(berichtPfad,
            R"({"aktion":"erstellen","listing_id":"6f1c2a3b-0000-4000-8000-00000000abcd","abschnitte":[]})",
            R"({"url":"u","versandt":false,"gueltigTage":30})");
    EXPECT_EQ(ausfuehren(daten.einblickErstellen(objektId, {}, QStringLiteral("   "), {})),
              (EinblickLink{"u", false, 30}));
    erwarte(berichtPfad, R"({"aktion":"sperren","listing_id":"6f1c2a3b-0000-4000-8000-00000000abcd"})",
            R"({"ok":true})");
    ausfuehren(daten.einblickSperren(objektId, {}));
    erwarte(linksPfad, R"({"aktion":"liste","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd"})",
            "{\"links\":[" + link().json().alsJSON() + "]}");
    EXPECT_EQ(ausfuehren(daten.linksLaden(objektId, {})), QList<ObjektLink>{link()});
}

TEST_F(LiveLinks, unlesbareAntwortenUndAblehnungen) {
    // Answers with status 200 but unreadable content have to surface as a RivurFehler of kind
    // unbekannt, not as the Dekodierfehler of the reader.
    antworte(R"({"ok":"ja"})");
    EXPECT_EQ(fehler(daten.linkLoeschen(linkId, {})).art(), RivurFehler::Art::unbekannt);
    antworte(R"({})");
    EXPECT_EQ(fehler(daten.pinZeigen(linkId, {})).art(), RivurFehler::Art::unbekannt);
    // One unreadable entry fails the whole list; it is not skipped.
    antworte(R"({"links":[{"id":"x"}]})");
    EXPECT_EQ(fehler(daten.linksLaden(objektId, {})).art(), RivurFehler::Art::unbekannt);
    antworte(R"({"url":"u"})");
    EXPECT_EQ(fehler(daten.einblickErstellen(objektId, {QStringLiteral("a")}, std::nullopt, {})).art(),
              RivurFehler::Art::unbekannt);
}

// ---- demo ----

TEST(DemoObjektLinks, beispieleEinmalUndDieAblehnungen) {
    DemoSeite s;
    const QUuid objekt = QUuid::createUuid();
    // The first load of an object creates its two samples, and later loads return the same ones.
    // Once they are deleted, the list stays empty: the samples do not come back.
    const QList<ObjektLink> erst = s.ausfuehren(s.daten.linksLaden(objekt, {}));
    ASSERT_EQ(erst.size(), 2);
    EXPECT_EQ(erst[0].art, ObjektLink::Art::privat);
    EXPECT_EQ(erst[1].art, ObjektLink::Art::oeffentlich);
    EXPECT_EQ(s.ausfuehren(s.daten.linksLaden(objekt, {})), erst);
    EXPECT_EQ(s.ausfuehren(s.daten.pinZeigen(erst[0].id, {})), DemoObjektLinks::demoPin);
    EXPECT_EQ(s.ausfuehren(s.daten.pinZeigen(erst[1].id, {})), DemoObjektLinks::demoPin);
    for (const ObjektLink& k : erst) s.ausfuehren(s.daten.linkLoeschen(k.id, {}));
    EXPECT_TRUE(s.ausfuehren(s.daten.linksLaden(objekt, {})).isEmpty());

    const QUuid anderes = QUuid::createUuid();
    // Created before the object was ever loaded. The two samples are still added, giving three
    // links, with the new one in front.
    const ObjektLink neu = s.ausfuehren(s.daten.linkErstellen(anderes, ObjektLink::Art::oeffentlich,
                                                              QStringLiteral(" x "), std::nullopt, std::nullopt, {}));
    // The demo keeps the spaces around the label, while the live request trims them.
    EXPECT_EQ(neu.bezeichnung, " x ");
    EXPECT_EQ(neu.ablaufAm, std::nullopt);
    EXPECT_EQ(neu.url.size(), DemoObjektLinks::webBasis.size() + 3 + 43);
    const QList<ObjektLink> drei = s.ausfuehren(s.daten.linksLaden(anderes, {}));
    ASSERT_EQ(drei.size(), 3);
    EXPECT_EQ(drei.first(), neu);

    // The task is moved in and run inside fehlerAus, so the checks below can compare the error as
    // a value.
    const auto abgelehnt = [&](auto aufgabe) { return fehlerAus([&] { s.ausfuehren(std::move(aufgabe)); }); };
    // A private link without a password is handled like one with an empty password, so it is too
    // short.
    EXPECT_EQ(abgelehnt(s.daten.linkErstellen(anderes, ObjektLink::Art::privat, QStringLiteral("p"), std::nullopt,
                                              std::nullopt, {})),
              RivurFehler::server(QStringLiteral("PIN"), QStringLiteral("Das Passwort braucht mindestens 6 Zeichen.")));
    EXPECT_EQ(abgelehnt(s.daten.linkAendern(QUuid::createUuid(), LinkAenderung(QStringLiteral("b"), {}, {}, {}), {})),
              RivurFehler::server(QStringLiteral("404"), QStringLiteral("Link nicht gefunden.")));
    // Both things are wrong here, an unknown link and a password that is too short. The answer is
    // PIN and not 404, so the password is checked before the link is looked up.
    EXPECT_EQ(
        abgelehnt(s.daten.linkAendern(QUuid::createUuid(), LinkAenderung({}, {}, {}, QStringLiteral("1")), {})).code(),
        "PIN");
    EXPECT_EQ(abgelehnt(s.daten.einblickErstellen(anderes, {}, std::nullopt, {})).code(), "400");
    EXPECT_EQ(abgelehnt(s.daten.einblickErstellen(anderes, {QStringLiteral("a")}, QStringLiteral("eigner"), {})).code(),
              "EMPFAENGER_UNGUELTIG");
    // An address of spaces only counts as none: the report is created but not sent, instead of
    // being refused like "eigner".
    EXPECT_FALSE(
        s.ausfuehren(s.daten.einblickErstellen(anderes, {QStringLiteral("a")}, QStringLiteral("  "), {})).versandt);

    // a change without an expiry keeps it, an empty one removes it
    const ObjektLink mitAblauf =
        s.ausfuehren(s.daten.linkErstellen(anderes, ObjektLink::Art::privat, QStringLiteral("y"),
                                           QStringLiteral("135790"), QDateTime(QDate(2026, 3, 31), QTime(3, 0)), {}));
    EXPECT_EQ(mitAblauf.ablaufAm, "2026-03-31T21:59:59.000Z");
    // The password given at creation comes back, not the demoPin of the samples.
    EXPECT_EQ(s.ausfuehren(s.daten.pinZeigen(mitAblauf.id, {})), "135790");
    EXPECT_EQ(
        s.ausfuehren(s.daten.linkAendern(mitAblauf.id, LinkAenderung(QStringLiteral("z"), {}, {}, {}), {})).ablaufAm,
        mitAblauf.ablaufAm);
    EXPECT_EQ(s.ausfuehren(s.daten.linkAendern(mitAblauf.id, LinkAenderung({}, {}, std::optional<QDateTime>{}, {}), {}))
                  .ablaufAm,
              std::nullopt);
}
