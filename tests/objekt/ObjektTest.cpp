/*
 * Checks how server JSON becomes an Objekt and how pages of listings are read. Three fixtures are
 * read in full and a damaged one shows which parts are dropped; small texts built with mit() then
 * test defaults, null values, wrong types and number formats one key at a time. The page tests
 * reuse the fixtures as raw bytes and compare ObjektSeite::ausBytes, which works on the bytes,
 * with parsing the page as one JSON value. Both ways must agree on the result and on the error
 * text.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "kern/json/JSONKit.h"
#include "model/Objekt.h"

#include <QScopeGuard>
#include <QThreadPool>

namespace {

// Holds the id member itself, without braces, so that it can be placed into larger JSON texts by
// mit() and by the long page test.
const QString ohneId = QStringLiteral("\"id\":\"3f2b8c1e-5d4a-4b6f-9e21-7a0c4d8e9f10\"");

// A listing object with the id and the given further members.
Objekt mit(const QString& weitere) {
    // The comma is added only with further members, since JSON allows none before the closing
    // brace. Unlike json(), this takes real double quotes.
    const QString text =
        QStringLiteral("{") + ohneId + (weitere.isEmpty() ? QString() : QStringLiteral(",") + weitere) + u'}';
    return Objekt::lesen(JSONWert::lesen(text.toUtf8()));
}

// Expected times are built in UTC and to the millisecond, which is the finest step a QDateTime
// holds.
QDateTime utc(int j, int m, int t, int h, int min, int s = 0, int ms = 0) {
    return QDateTime(QDate(j, m, t), QTime(h, min, s, ms), Qt::UTC);
}

}  // namespace

TEST(ObjektLesen, MietwohnungAusDemServer) {
    const Objekt o = Objekt::lesen(fixture(QStringLiteral("mietwohnung.json")));
    EXPECT_EQ(o.id(), QUuid(QStringLiteral("3f2b8c1e-5d4a-4b6f-9e21-7a0c4d8e9f10")));
    EXPECT_EQ(o.titel, QStringLiteral("Helle 3-Zimmer-Wohnung mit Balkon in Altona"));
    EXPECT_EQ(o.strasse, QStringLiteral("Große Bergstraße 148"));
    EXPECT_EQ(o.preis, 1480.0);
    EXPECT_EQ(o.wohnflaeche, 78.5);
    EXPECT_EQ(o.zimmer, 3.0);
    EXPECT_EQ(o.vermarktungsart, QStringLiteral("miete"));
    EXPECT_EQ(o.sichtbarkeit, Sichtbarkeit::oeffentlich());
    EXPECT_EQ(o.erstelltAm, utc(2025, 2, 11, 9, 14, 27, 518));
    // The version keeps the server's text with all six decimals, while the time below is cut to
    // milliseconds: .204917 becomes 204. The text cannot be rebuilt from the time, so it has to be
    // stored on its own.
    EXPECT_EQ(o.standRoh, QStringLiteral("2025-03-04T16:02:11.204917+00:00"));
    EXPECT_EQ(o.geaendertAm, utc(2025, 3, 4, 16, 2, 11, 204));
    EXPECT_EQ(o.veroeffentlichtAm, utc(2025, 2, 12, 7, 0));
    EXPECT_EQ(o.organisationID, QUuid(QStringLiteral("0b6e1f2a-9c3d-4e5f-8a7b-6c5d4e3f2a1b")));
    EXPECT_EQ(o.rolle, ObjektRolle::einzel);
    EXPECT_FALSE(o.projektID);
    // Flag and date are separate: here the flag is set without a date. A listing read from just an
    // id has neither.
    EXPECT_TRUE(o.kenntPapierkorb);
    EXPECT_FALSE(o.imPapierkorbSeit);
    EXPECT_EQ(o.land, QStringLiteral("DE"));
    EXPECT_EQ(o.sichtbarkeitRoh, QStringLiteral("public"));

    // ASSERT rather than EXPECT before each dereference, so that a missing block ends the test
    // instead of reading an empty optional.
    ASSERT_TRUE(o.formular);
    // The formular keeps what was typed, a text with a decimal comma, whereas wohnflaeche above is
    // the number 78.5.
    EXPECT_EQ(o.formular->wert(QStringLiteral("livingArea")), JSONWert(u"78,5"));
    ASSERT_TRUE(o.einreichen);
    EXPECT_EQ(*o.einreichen,
              (QList<PortalLuecke>{{QStringLiteral("energyCreated"), QStringLiteral("Erstellungsdatum")}}));
    ASSERT_TRUE(o.portalLueckenServer);
    EXPECT_EQ(o.portalLueckenServer->value(QStringLiteral("immowelt")).size(), 1);
    EXPECT_TRUE(o.portalLueckenServer->contains(QStringLiteral("immoscout24")));
    ASSERT_TRUE(o.verborgenImText);
    EXPECT_EQ(o.verborgenImText->first().art, QStringLiteral("strasse"));
    ASSERT_TRUE(o.importOffen);
    const auto& punkt = o.importOffen->first();
    // Field and fact id joined by a hash sign, the same form that ImportPruefEintrag::neu builds.
    EXPECT_EQ(punkt.schluessel, QStringLiteral("heatingType#f-20931"));
    ASSERT_TRUE(punkt.lesarten);
    EXPECT_EQ(punkt.lesarten->at(1).wert, JSONWert());
    EXPECT_FALSE(o.bewertung);
    ASSERT_TRUE(o.unterlagen);
    EXPECT_EQ(o.unterlagen->anzahl, 1);
    EXPECT_EQ(o.unterlagen->dateien.first().name(), QStringLiteral("Energieausweis.pdf"));
    ASSERT_TRUE(o.unterlagen->textbausteine);
    EXPECT_EQ(o.unterlagen->textbausteine->anzahl(), 1);
    ASSERT_TRUE(o.bildUebersicht);
    EXPECT_EQ(o.bildUebersicht->wasserzeichenAn, true);
    EXPECT_EQ(o.bildUebersicht->fotoKacheln().first().id,
              QStringLiteral("listings/3f2b8c1e-5d4a-4b6f-9e21-7a0c4d8e9f10/a1.jpg"));

    // Derived readings.
    EXPECT_EQ(o.stand(), Objekt::Stand::online);
    EXPECT_TRUE(o.istVerifiziert());
    EXPECT_EQ(o.vermarktungsstand(), Vermarktungsstand::inVermarktung);
    EXPECT_EQ(o.adresse(), QStringLiteral("Große Bergstraße 148, 22767 Hamburg"));
    // The formular's description is blank, so the details' text is taken.
    EXPECT_EQ(o.beschreibung(), QStringLiteral("Die Wohnung liegt im zweiten Obergeschoss eines gepflegten Altbaus."));
    EXPECT_EQ(o.bildPfade().size(), 2);
    // This listing has a formular, so felder() answers from it; datenFelder() below answers from
    // the listing data with its overlays merged in.
    EXPECT_EQ(o.felder().wert(QStringLiteral("coldRent")), JSONWert(1480));
    const auto daten = o.datenFelder();
    EXPECT_EQ(daten.wert(QStringLiteral("heatingType")), JSONWert(u"fernwaerme"));
    EXPECT_EQ(daten.wert(QStringLiteral("balcony")), JSONWert(true));
    EXPECT_FALSE(daten.enthaelt(QStringLiteral("aiExtracted")));
}

TEST(ObjektLesen, HausZumKaufAlsEinheitEinesProjekts) {
    const Objekt o = Objekt::lesen(fixture(QStringLiteral("haus_kauf.json")));
    EXPECT_EQ(o.preis, 689000.0);
    EXPECT_EQ(o.waehrung, QStringLiteral("EUR"));
    EXPECT_EQ(o.wohnflaeche, 142.5);
    EXPECT_EQ(o.zimmer, 5.5);
    EXPECT_TRUE(o.istAktiv);
    EXPECT_EQ(o.rolle, ObjektRolle::einheit);
    EXPECT_TRUE(o.istEinheit());
    EXPECT_EQ(o.projektID, QUuid(QStringLiteral("c0ffee00-1234-4abc-8def-0123456789ab")));
    EXPECT_FALSE(o.land);
    // The flag is false here, in contrast to the rental flat above.
    EXPECT_FALSE(o.kenntPapierkorb);
    EXPECT_FALSE(o.einreichen);
    // Present but empty, which differs from the missing block that a damaged list leaves behind.
    ASSERT_TRUE(o.verborgenImText);
    EXPECT_TRUE(o.verborgenImText->isEmpty());
    EXPECT_EQ(o.stand(), Objekt::Stand::offMarket);
    EXPECT_FALSE(o.istVerifiziert());
    EXPECT_EQ(o.vermarktungsstand(), Vermarktungsstand::reserviert);
    EXPECT_EQ(o.beschreibung(), QStringLiteral("Moderne Doppelhaushälfte in ruhiger Lage."));
    // "images" holds only blank texts, so the trimmed "imagePaths" count.
    EXPECT_EQ(o.bildPfade(),
              (QStringList{QStringLiteral("listings/8e7d/front.jpg"), QStringLiteral("listings/8e7d/garten.jpg")}));

    ASSERT_TRUE(o.bewertung);
    const auto& b = *o.bewertung;
    EXPECT_EQ(b.eingabe.rooms, 5.5);
    // A missing number inside the valuation stays missing and does not become 0.
    EXPECT_FALSE(b.eingabe.renovationPercent);
    EXPECT_EQ(b.eingabe.parkingCount, 2.0);
    EXPECT_EQ(b.art, QStringLiteral("schnell"));
    // The first test must come first: pille is itself optional and may be dereferenced only when
    // set.
    ASSERT_TRUE(b.pille && b.pille->abweichung);
    EXPECT_TRUE(b.pille->abweichung->istUeber());
    EXPECT_EQ(b.pille->abweichung->prozent, 3);

    ASSERT_TRUE(o.bildUebersicht);
    EXPECT_FALSE(o.bildUebersicht->kenntUnterschriften());
    // The identifier of a picture can differ from the path it is asked for: front.jpg leads to
    // front_alt.jpg.
    EXPECT_EQ(o.bildUebersicht->kennung(QStringLiteral("listings/8e7d/front.jpg")),
              QStringLiteral("listings/8e7d/front_alt.jpg"));
}

TEST(ObjektLesen, EinheitMitFormularUndStudioKopie) {
    const Objekt o = Objekt::lesen(fixture(QStringLiteral("einheit.json")));
    EXPECT_EQ(o.stand(), Objekt::Stand::gesperrt);
    EXPECT_EQ(titel(o.stand()), QStringLiteral("Offline"));
    EXPECT_TRUE(o.istVerifiziert());  // no verification status, blocked counts as verified
    EXPECT_EQ(o.gesperrtGrund, QStringLiteral("Prüfung der Angaben"));
    EXPECT_EQ(o.erstelltAm, utc(2025, 1, 7, 9, 0));
    EXPECT_EQ(o.geaendertAm, utc(2025, 3, 1, 12, 0, 0, 500));
    // A number under "lifecycleStatus" in the formular hides every other value.
    EXPECT_FALSE(o.vermarktungsstand());
    // Both views must give the same status here, the one with the formular and the one of the
    // merged data.
    EXPECT_EQ(o.felder().wert(QStringLiteral("saleStatus")), JSONWert(u"reserved"));
    EXPECT_EQ(o.datenFelder().wert(QStringLiteral("saleStatus")), JSONWert(u"reserved"));
    EXPECT_EQ(o.datenFelder().wert(QStringLiteral("loggia")), JSONWert(true));

    ASSERT_TRUE(o.bildUebersicht);
    // A reference into the optional of o, valid because o is const and lives until the end of the
    // test.
    const auto& bilder = *o.bildUebersicht;
    // Asks for the editing start of one path and checks the recipe that comes with it: the preset,
    // a crop and the kind of the first mask. The crop is compared exactly, so its numbers must
    // come through the JSON unrounded.
    const auto start = bilder.studioStart(QStringLiteral("listings/5a4b/wohnen__ed_0a1b2c3d.jpg"));
    EXPECT_EQ(start.rezept.presetId, QStringLiteral("interior_bright"));
    EXPECT_EQ(start.rezept.geometry.crop, (FotoRezept::Zuschnitt{0.05, 0, 0.9, 1}));
    EXPECT_EQ(start.rezept.redactions.first().kind, FotoRezept::Maske::Art::blur);
    EXPECT_TRUE(bilder.istFassung(QStringLiteral("listings/5a4b/grundriss_v2.jpg")));
    EXPECT_TRUE(bilder.kenntUnterschriften());
}

// Reading must not throw for this fixture. Each value or block that cannot be used falls back to
// its default or to nothing, and its neighbours are still read.
TEST(ObjektLesen, BeschaedigteBloeckeFallenEinzelnWeg) {
    const Objekt o = Objekt::lesen(fixture(QStringLiteral("beschaedigt.json")));
    EXPECT_FALSE(o.preis);   // true is no number
    EXPECT_FALSE(o.zimmer);  // a list is no number
    EXPECT_EQ(o.waehrung, QStringLiteral("EUR"));
    EXPECT_FALSE(o.objektart);  // blank
    EXPECT_FALSE(o.strasse);
    // The leading blank is not trimmed. The text therefore does not match public and is kept with
    // its blank in andere().
    EXPECT_EQ(o.sichtbarkeit, Sichtbarkeit::andere(QStringLiteral(" public")));
    EXPECT_EQ(o.sichtbarkeitRoh, QStringLiteral(" public"));
    // These times are not optional, so an unreadable one becomes a fixed time in the far past
    // instead of nothing.
    EXPECT_EQ(o.erstelltAm, Objekt::ferneVergangenheit());
    // The raw version is kept even though it is no time; only geaendertAm falls back.
    EXPECT_EQ(o.standRoh, QStringLiteral("gestern"));
    EXPECT_EQ(o.geaendertAm, Objekt::ferneVergangenheit());
    EXPECT_FALSE(o.veroeffentlichtAm);  // 30 February
    EXPECT_EQ(o.rolle, ObjektRolle::einzel);
    EXPECT_FALSE(o.projektID);
    // Data that is no object is stored as it came, but offers no fields.
    EXPECT_EQ(o.daten, json("[1,2,3]"));
    EXPECT_TRUE(o.datenFelder().empty());
    EXPECT_TRUE(o.formular && o.formular->empty());
    EXPECT_FALSE(o.einreichen);
    EXPECT_FALSE(o.portalLueckenServer);
    // Lists and blocks are dropped whole: one bad element or one missing key inside costs the
    // entire block, not just that element.
    EXPECT_FALSE(o.verborgenImText);  // one element lacks "satz"
    EXPECT_FALSE(o.importOffen);      // "frage" is a number
    EXPECT_FALSE(o.bewertung);        // "prozent" 12.5
    EXPECT_FALSE(o.unterlagen);       // no "papierkorb"
    EXPECT_FALSE(o.bildUebersicht);   // no "reihenfolge"
    EXPECT_TRUE(o.kenntPapierkorb);
    EXPECT_TRUE(o.imPapierkorbSeit);
    EXPECT_FALSE(o.sichtbarkeitVorArchiv);
    EXPECT_EQ(o.verifizierung, QStringLiteral("VERIFIED "));
    EXPECT_FALSE(o.istVerifiziert());  // the trailing blank counts
    EXPECT_FALSE(o.land);
    // The blocking outweighs the unknown visibility, which alone would not decide the state here.
    EXPECT_EQ(o.stand(), Objekt::Stand::gesperrt);
}

// Fixes the defaults of a listing that has nothing but its id. The null test below compares
// against the same listing, so a changed default affects both.
TEST(ObjektLesen, NurIdGibtDieVorgaben) {
    const Objekt o = mit({});
    EXPECT_EQ(o.titel, QString());
    EXPECT_EQ(o.waehrung, QStringLiteral("EUR"));
    EXPECT_EQ(o.sichtbarkeit, Sichtbarkeit::privat());
    EXPECT_TRUE(o.istAktiv);
    EXPECT_EQ(o.rolle, ObjektRolle::einzel);
    // Missing data becomes an empty object, not null.
    EXPECT_EQ(o.daten, JSONWert(JSONWert::Objekt{}));
    EXPECT_EQ(o.erstelltAm, Objekt::ferneVergangenheit());
    EXPECT_EQ(o.geaendertAm, Objekt::ferneVergangenheit());
    EXPECT_FALSE(o.kenntPapierkorb);
    // The optionals are tested for presence, not for their value: a price read as 0 instead of
    // missing would fail here too.
    EXPECT_FALSE(o.strasse || o.plz || o.ort || o.preis || o.wohnflaeche || o.zimmer || o.objektart ||
                 o.vermarktungsart);
    EXPECT_FALSE(o.gesperrtSeit || o.gesperrtGrund || o.veroeffentlichtAm || o.organisationID || o.projektID ||
                 o.standRoh);
    EXPECT_FALSE(o.formular || o.einreichen || o.portalLueckenServer || o.verborgenImText || o.bewertung ||
                 o.unterlagen);
    EXPECT_FALSE(o.importOffen || o.imPapierkorbSeit || o.bildUebersicht || o.sichtbarkeitVorArchiv ||
                 o.verifizierung || o.land);
    EXPECT_FALSE(o.sichtbarkeitRoh);
    // Follows from the defaults: an active listing with private visibility is a draft.
    EXPECT_EQ(o.stand(), Objekt::Stand::entwurf);
    EXPECT_FALSE(o.adresse());
    // The named empty listing is the same listing.
    EXPECT_EQ(Objekt::leer(o.id()), o);
}

// Every key that may hold null reads null like a missing key.
TEST(ObjektLesen, NullWieFehlend) {
    // The id is not in the list because it is required. im_papierkorb_seit is not in it either;
    // its flag kenntPapierkorb is checked in the fixture tests.
    const QStringList schluessel{"title",
                                 "address_street",
                                 "address_postal_code",
                                 "address_city",
                                 "price_amount",
                                 "price_currency",
                                 "living_area",
                                 "rooms",
                                 "property_type",
                                 "transaction_type",
                                 "visibility",
                                 "ist_aktiv",
                                 "gesperrt_seit",
                                 "gesperrt_grund",
                                 "created_at",
                                 "updated_at",
                                 "published_at",
                                 "organization_id",
                                 "objekt_rolle",
                                 "projekt_id",
                                 "listing_data",
                                 "formular",
                                 "einreichen",
                                 "portalLuecken",
                                 "verborgenImText",
                                 "importOffen",
                                 "bewertung",
                                 "unterlagen",
                                 "bilder",
                                 "visibility_before_archive",
                                 "verification_status",
                                 "address_country"};
    const Objekt leer = mit({});
    // Comparing whole listings catches a null that changes another member as well. For
    // price_currency, for example, null must give EUR again.
    for (const QString& s : schluessel) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(mit(QStringLiteral("\"%1\":null").arg(s)), leer);
    }
}

TEST(ObjektLesen, FalscheArtLaesstNurBestimmteSchluesselScheitern) {
    struct Fall {
        const char* mitglied;
        bool scheitert;
    };
    // Two groups of keys. Wrong types under title, city, currency, visibility, the active flag,
    // the dates, organization_id and formular fail the listing; the rows marked false fall back to
    // a default or to nothing. Neighbours can differ: a malformed organization_id throws but a
    // malformed projekt_id does not, and a number as title throws but one as gesperrt_grund does
    // not. For gesperrt_seit the type decides: the number 5 throws, while a text that is no date
    // is accepted.
    const Fall faelle[] = {
        {"\"title\":3", true},
        {"\"address_city\":[]", true},
        {"\"price_currency\":1", true},
        {"\"visibility\":true", true},
        {"\"ist_aktiv\":\"ja\"", true},
        {"\"gesperrt_seit\":5", true},
        {"\"created_at\":{}", true},
        {"\"updated_at\":0", true},
        {"\"im_papierkorb_seit\":1", true},
        {"\"organization_id\":\"0b6e1f2a\"", true},
        {"\"organization_id\":7", true},
        {"\"formular\":\"x\"", true},
        {"\"formular\":[]", true},
        {"\"price_amount\":{}", false},
        {"\"listing_data\":\"frei\"", false},
        {"\"objekt_rolle\":3", false},
        {"\"projekt_id\":\"x\"", false},
        {"\"gesperrt_grund\":1", false},
        {"\"bilder\":\"x\"", false},
        {"\"visibility_before_archive\":[]", false},
        {"\"verification_status\":1", false},
        {"\"address_country\":{}", false},
        {"\"gesperrt_seit\":\"kein Datum\"", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.mitglied);
        if (f.scheitert)
            EXPECT_THROW(mit(QString::fromUtf8(f.mitglied)), Dekodierfehler);
        else
            EXPECT_NO_THROW(mit(QString::fromUtf8(f.mitglied)));
    }
    // The id has no default: without it nothing is read.
    EXPECT_THROW(Objekt::lesen(json("{'title':'x'}")), Dekodierfehler);
    // The last group has 11 digits instead of 12. A malformed id fails like a missing one.
    EXPECT_THROW(Objekt::lesen(json("{'id':'3F2B8C1E-5D4A-4B6F-9E21-7A0C4D8E9F1'}")), Dekodierfehler);
    EXPECT_THROW(Objekt::lesen(json("[]")), Dekodierfehler);
    // Checks which key the error names. That this input throws at all is covered by the first row
    // of the table.
    try {
        mit(QStringLiteral("\"title\":3"));
    } catch (const Dekodierfehler& f) {
        EXPECT_EQ(f.pfad(), QStringLiteral("title"));
    }
}

TEST(ObjektLesen, Zahlenregel) {
    struct Fall {
        const char* wert;
        std::optional<double> erwartet;
    };
    // A number may come as a JSON number or as text, with a point or a comma for the decimals:
    // 1250,5 gives 1250.5. A text with both separators is refused and not guessed at, so 1.250,00
    // gives nothing. Blanks are not trimmed, and booleans, lists and empty texts give nothing
    // instead of 0 or 1.
    const Fall faelle[] = {
        {"1250", 1250},         {"\"1250,5\"", 1250.5},    {"\"1.250,00\"", std::nullopt},
        {"true", std::nullopt}, {"\" 12\"", std::nullopt}, {"\"\"", std::nullopt},
        {"\"3.75\"", 3.75},     {"[1]", std::nullopt},     {"-0.5", -0.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        // One arg() call replaces every %1, so the same raw value lands in all three members and
        // the three must follow one rule. Text rows bring their own quotes.
        const Objekt o =
            mit(QStringLiteral("\"price_amount\":%1,\"living_area\":%1,\"rooms\":%1").arg(QString::fromUtf8(f.wert)));
        EXPECT_EQ(o.preis, f.erwartet);
        EXPECT_EQ(o.wohnflaeche, f.erwartet);
        EXPECT_EQ(o.zimmer, f.erwartet);
    }
}

TEST(ObjektLesen, GleichheitUndStreuwert) {
    // Read twice from the file, so equality has to come from the values and not from shared
    // storage. Equal listings must also hash alike, or lookups in hash containers would miss them.
    const Objekt a = Objekt::lesen(fixture(QStringLiteral("mietwohnung.json")));
    const Objekt b = Objekt::lesen(fixture(QStringLiteral("mietwohnung.json")));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    Objekt c = a;
    // One microsecond later than the fixture. The time in milliseconds would be the same, so just
    // the raw text can show the difference.
    c.standRoh = QStringLiteral("2025-03-04T16:02:11.204918+00:00");
    EXPECT_NE(a, c);
    EXPECT_EQ(c.id(), a.id());
    Objekt d = a;
    // Changes a nested map in a copy. The two differ only if the copy has its own data and the
    // comparison reaches down to the captions. The fixture must contain both the picture overview
    // and its captions, since both are dereferenced unchecked.
    d.bildUebersicht->unterschriften->insert(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_NE(a, d);
}

TEST(ObjektSeite, LesenUndGesamtzahl) {
    // The fixtures are joined as raw bytes, so each file must hold exactly one complete JSON
    // object.
    const QByteArray drei = "{\"listings\":[" + fixtureBytes(QStringLiteral("mietwohnung.json")) + "," +
                            fixtureBytes(QStringLiteral("haus_kauf.json")) + "," +
                            fixtureBytes(QStringLiteral("einheit.json")) + "]}";
    const ObjektSeite seite = ObjektSeite::ausBytes(drei);
    EXPECT_EQ(seite.objekte.size(), 3);
    // Without a total, the number of listings on the page is used. A given total stands on its
    // own: 40 below, although the list is null.
    EXPECT_EQ(seite.gesamt, 3);
    EXPECT_EQ(ObjektSeite::lesen(json("{'listings':null,'total':40}")).gesamt, 40);
    EXPECT_TRUE(ObjektSeite::lesen(json("{}")).objekte.isEmpty());
    // The second listing has no id. The page fails as a whole; a listing that cannot be read is
    // not skipped.
    EXPECT_THROW(ObjektSeite::lesen(json("{'listings':[{'id':'3f2b8c1e-5d4a-4b6f-9e21-7a0c4d8e9f10'},{}]}")),
                 Dekodierfehler);
    // The total must be a whole number; a fraction fails the page and is not rounded.
    EXPECT_THROW(ObjektSeite::lesen(json("{'listings':[],'total':2.5}")), Dekodierfehler);
    // The key path of a failure names the listing and the key.
    try {
        // The index in the path counts from 0, so the second listing is listings[1].
        ObjektSeite::lesen(
            json("{'listings':[{'id':'3f2b8c1e-5d4a-4b6f-9e21-7a0c4d8e9f10'},{'id':'3f2b8c1e-5d4a-4b6f-9e21-"
                 "7a0c4d8e9f10','formular':1}]}"));
        ADD_FAILURE() << "kein Fehler";
    } catch (const Dekodierfehler& f) {
        EXPECT_EQ(f.pfad(), QStringLiteral("listings[1].formular"));
    }
}

TEST(ObjektSeite, LangeSeiteLiestWieDasGanzeUndScheitertWieDasGanze) {
    // Four threads whatever the machine has: a long page is then parsed in pieces.
    QThreadPool* pool = QThreadPool::globalInstance();
    // The pool belongs to the whole process, so its limit has to be put back for the tests that
    // follow.
    const int vorher = pool->maxThreadCount();
    pool->setMaxThreadCount(4);
    // A guard and not a call at the end, because ASSERT_EQ below can leave the test early.
    const auto zurueck = qScopeGuard([&] { pool->setMaxThreadCount(vorher); });

    const QByteArray arten[] = {fixtureBytes(QStringLiteral("mietwohnung.json")),
                                fixtureBytes(QStringLiteral("haus_kauf.json")),
                                fixtureBytes(QStringLiteral("einheit.json"))};
    QList<QByteArray> listings;
    // The three kinds take turns: index 47 is 47 % 3 = 2, the unit, and index 52 is 52 % 3 = 1,
    // the house.
    for (int i = 0; i < 60; ++i) listings.append(arten[i % 3]);
    // Reads listings by reference when called, so replacing an entry further down changes the next
    // page it builds. danach is inserted between the end of the list and the closing brace.
    const auto seite = [&](const QByteArray& danach) {
        return "{\"listings\":[\n" + listings.join(",\n") + "]" + danach + "}";
    };
    // The yardstick: the whole page is parsed as one value and then read.
    const auto ganz = [](const QByteArray& bytes) { return ObjektSeite::lesen(JSONWert::lesen(bytes)); };
    // Turns the outcome into a text so that two ways of reading can be compared by message. Only
    // Dekodierfehler is caught; another exception would end the test.
    const auto fehler = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const Dekodierfehler& e) {
            return e.text();
        }
        return QStringLiteral("kein Fehler");
    };

    // Without a total the page counts its 60 listings; with one, the given 75 is taken although
    // just 60 are present.
    for (const QByteArray& danach : {QByteArray(), QByteArray(",\"total\":75")}) {
        const QByteArray bytes = seite(danach);
        const ObjektSeite gelesen = ObjektSeite::ausBytes(bytes);
        ASSERT_EQ(gelesen.objekte.size(), 60);
        EXPECT_EQ(gelesen.objekte, ganz(bytes).objekte);
        EXPECT_EQ(gelesen.gesamt, danach.isEmpty() ? 60 : 75);
    }
    // All listings are good here, so the fractional total is what fails.
    const QByteArray falscheGesamtzahl = seite(",\"total\":2.5");
    EXPECT_EQ(fehler([&] { ObjektSeite::ausBytes(falscheGesamtzahl); }), fehler([&] { ganz(falscheGesamtzahl); }));

    // A listing that does not read fails the page with its index, before the total is read.
    listings[47] = "{" + ohneId.toUtf8() + ",\"formular\":1}";
    // Two errors at once, listing 47 and the total. Both ways must report the listing, and the
    // check of the beginning below makes sure that it is really this error they agree on.
    const QByteArray lesefehler = seite(",\"total\":2.5");
    EXPECT_EQ(fehler([&] { ObjektSeite::ausBytes(lesefehler); }), fehler([&] { ganz(lesefehler); }));
    EXPECT_TRUE(fehler([&] { ObjektSeite::ausBytes(lesefehler); }).startsWith(QStringLiteral("listings[47].formular")));
    // Bytes that do not parse, after that listing or in the rest, fail as the whole's parse.
    listings[52] = "{" + ohneId.toUtf8() + ",\"rooms\":01}";
    const QByteArray parsefehler = seite({});
    // Listing 47 is still unreadable, yet the expected error is that of the plain parse: the
    // number 01 in listing 52 is no valid JSON, and a syntax error anywhere outranks a listing
    // that parses but does not read.
    EXPECT_EQ(fehler([&] { ObjektSeite::ausBytes(parsefehler); }), fehler([&] { JSONWert::lesen(parsefehler); }));
    // Makes the list valid JSON again, so that the syntax error now lies behind it: total is
    // followed by the closing brace and has no value. Listing 47 stays as it is and must again not
    // be the one reported.
    listings[52] = arten[0];
    const QByteArray restfehler = seite(",\"total\":");
    EXPECT_EQ(fehler([&] { ObjektSeite::ausBytes(restfehler); }), fehler([&] { JSONWert::lesen(restfehler); }));
}
