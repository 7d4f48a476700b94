/*
 * Drives the demo's listing operations and checks both what they return and what the store holds
 * afterwards. Every test builds its own DemoUmgebung, so none sees the changes of another. Changes
 * are guarded by a stamp: a call hands in the standRoh of the listing it was based on, and the
 * returned listing carries the next one, so successive changes must be chained. The clock moves
 * only when a test moves it, which is why stamps and history times can be compared exactly.
 */
#include "DemoHilfe.h"
#include "kern/RivurDatum.h"

namespace {

// Sends the stamp of the listing passed in, so pass the result of the last change to go on, or an
// older copy to provoke the refusal. The listing must have a stamp, as it is dereferenced
// unchecked.
Objekt aendern(DemoUmgebung& u, const Objekt& o, const DatenPatch& patch) {
    return warteAuf(u.objekte.formularAendern(o.id(), patch, *o.standRoh, {}));
}

QList<VerlaufEintrag> verlaufVon(DemoUmgebung& u, const QUuid& id) {
    return warteAuf(u.verlauf.verlaufLaden(VerlaufZiel::objekt(id), 50, {}));
}

}  // namespace

TEST(DemoObjekte, Seiten) {
    DemoUmgebung u;
    struct Fall {
        int seite, anzahl;
        int erwartet;
    };
    // Pages count from zero over eight listings. With three per page, page 1 holds positions 3 to
    // 5 and page 2 only 6 and 7, hence two. Page -1 answers like page 0, and a size of zero or
    // less gives an empty page, while the total stays at eight in every case.
    const Fall faelle[] = {{0, 100, 8}, {1, 100, 0}, {-1, 100, 8}, {1, 3, 3}, {2, 3, 2}, {0, 0, 0}, {0, -4, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.seite << "/" << f.anzahl);
        const ObjektSeite s = warteAuf(u.objekte.objektSeite(f.seite, f.anzahl, {}));
        EXPECT_EQ(s.objekte.size(), f.erwartet);
        EXPECT_EQ(s.gesamt, 8);
    }
    // Page 2 of size 3 starts at position 2 * 3 = 6.
    EXPECT_EQ(warteAuf(u.objekte.objektSeite(2, 3, {})).objekte.first().id(), DemoUmgebung::kennung(6));
}

TEST(DemoObjekte, UnbekannteKennung) {
    DemoUmgebung u;
    const QUuid fremd = QUuid::createUuid();
    // Two texts for the same code: loading, changing the form and changing images answer in
    // German, deleting and changing the visibility in English.
    const RivurFehler nicht = RivurFehler::server(QStringLiteral("404"), QStringLiteral("Objekt nicht gefunden."));
    const RivurFehler listing = RivurFehler::server(QStringLiteral("404"), QStringLiteral("Listing not found"));
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.objekte.objektLaden(fremd, {})); }), nicht);
    // The stamp "x" fits no listing, yet the answer is "not found" and not "stale": the id is
    // looked up first.
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.objekte.formularAendern(fremd, {}, QStringLiteral("x"), {})); }), nicht);
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.objekte.bilderAendern(fremd, BildAktion::Papierkorb{{"a.jpg"}}, {})); }),
              nicht);
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.objekte.objektLoeschen(fremd, false, false, {})); }), listing);
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.objekte.sichtbarkeitAendern(fremd, Sichtbarkeit::privat(), false, {})); }),
              listing);
    // Restoring is the exception: an unknown id is accepted silently, and the count below shows
    // that no listing appears through it.
    EXPECT_NO_THROW(warteAuf(u.objekte.objektWiederherstellen(fremd, {})));
    EXPECT_EQ(u.bestand.objekteListe().size(), 8);
}

TEST(DemoObjekte, AendernMitStandUndVerlauf) {
    DemoUmgebung u;
    // Kept unchanged to the end, because its stamp serves as the outdated one further down.
    const Objekt o = u.laden(1);
    // Moves the clock so that the new stamp differs from the seeded one: seeding is 10:00 UTC, the
    // change is stamped 11:00.
    u.uhr.vorstellen(1h);
    // Two keys really change; "country" already holds "DE"; null for an absent key is no change.
    const DatenPatch patch{{QStringLiteral("city"), JSONWert(u"Sonthofen")},
                           {QStringLiteral("country"), JSONWert(u"DE")},
                           {QStringLiteral("garden"), JSONWert(false)},
                           {QStringLiteral("notThere"), JSONWert()}};
    const Objekt neu = aendern(u, o, patch);
    EXPECT_EQ(neu.ort, QStringLiteral("Sonthofen"));
    EXPECT_EQ(neu.geaendertAm, seeding().addSecs(3600));
    EXPECT_EQ(neu.standRoh, QStringLiteral("2026-12-20T11:00:00.000Z"));
    EXPECT_EQ(u.laden(1), neu);

    const QList<VerlaufEintrag> verlauf = verlaufVon(u, o.id());
    // One call makes one history entry, however many fields it changes.
    ASSERT_EQ(verlauf.size(), 1);
    EXPECT_EQ(verlauf[0].ereignis, QStringLiteral("listing.updated"));
    EXPECT_EQ(verlauf[0].art, QStringLiteral("update"));
    EXPECT_EQ(verlauf[0].akteur, Kennung::klein(DemoBestand::demoNutzerID()));
    EXPECT_EQ(verlauf[0].akteurName, DemoBestand::demoMakler().first().name);
    EXPECT_EQ(verlauf[0].zeitstempel, seeding().addSecs(3600));
    // Only the two real changes appear, each with its path below "listing_data", the old value and
    // the new one.
    EXPECT_EQ(verlauf[0].aenderungen,
              (QList<VerlaufEintrag::Aenderung>{
                  {QStringLiteral("listing_data.city"), JSONWert(u"Immenstadt"), JSONWert(u"Sonthofen")},
                  {QStringLiteral("listing_data.garden"), JSONWert(true), JSONWert(false)}}));

    // The old stamp is stale now: refused, nothing changed, nothing recorded.
    const RivurFehler f = fehlerVon([&] { aendern(u, o, {{QStringLiteral("city"), JSONWert(u"Ulm")}}); });
    EXPECT_TRUE(f.istStandVeraltet());
    EXPECT_EQ(f.nachricht(), QStringLiteral("Das Objekt wurde inzwischen geändert, von einem Kollegen oder in einem "
                                            "anderen Fenster. Bitte neu laden."));
    EXPECT_EQ(u.laden(1).ort, QStringLiteral("Sonthofen"));

    // The same change again with the new stamp records nothing.
    aendern(u, neu, patch);
    // All four values already match the stored listing, so the count stays at one although the
    // call itself succeeds.
    EXPECT_EQ(verlaufVon(u, o.id()).size(), 1);

    // A listing without a stamp cannot be changed at all.
    u.bestand.objekte.mit([](QList<Objekt>& l) { l[1].standRoh.reset(); });
    // Called directly, because the helper would dereference the stamp that was just removed. Even
    // an empty stamp and an empty patch are refused: no stamp does not count as equal to an empty
    // one.
    EXPECT_TRUE(fehlerVon([&] { warteAuf(u.objekte.formularAendern(o.id(), {}, QString(), {})); }).istStandVeraltet());
}

TEST(DemoObjekte, TypisierteFelderAusDemFormular) {
    DemoUmgebung u;
    // Removing "street" clears the street; a typed price text is cleaned.
    Objekt o = aendern(u, u.laden(0),
                       {{QStringLiteral("street"), JSONWert()},
                        {QStringLiteral("purchasePrice"), JSONWert(u"499.000 €")},
                        {QStringLiteral("livingArea"), JSONWert(u"98,5 m²")},
                        {QStringLiteral("objectTitle"), JSONWert(u"  ")}});
    EXPECT_FALSE(o.strasse);
    EXPECT_FALSE(o.formular->enthaelt(QStringLiteral("street")));
    // The dot is read as a thousands separator and the currency sign dropped, so "499.000 €"
    // becomes 499000. In the living area the comma is the decimal sign: "98,5 m²" gives 98.5.
    EXPECT_EQ(o.preis, 499000);
    EXPECT_EQ(o.wohnflaeche, 98.5);
    EXPECT_EQ(o.titel, QStringLiteral(
                           "Lichtdurchflutete Dachgeschosswohnung mit Bergblick"));  // a blank title keeps the old one

    // Rent without a cold rent takes the warm rent.
    o = aendern(
        u, o, {{QStringLiteral("marketingType"), JSONWert(u"rent")}, {QStringLiteral("warmRent"), JSONWert(u"1420")}});
    EXPECT_EQ(o.vermarktungsart, QStringLiteral("rent"));
    EXPECT_EQ(o.preis, 1420);
    o = aendern(u, o, {{QStringLiteral("coldRent"), JSONWert(1100)}});
    // The warm rent of 1420 is still in the form; the cold rent wins once it is there.
    EXPECT_EQ(o.preis, 1100);
    // A number that is not a number leaves the price empty.
    o = aendern(u, o, {{QStringLiteral("coldRent"), JSONWert(true)}, {QStringLiteral("warmRent"), JSONWert()}});
    EXPECT_FALSE(o.preis);
}

TEST(DemoObjekte, ErledigteImportfragenFallenWeg) {
    DemoUmgebung u;
    Objekt o = u.laden(2);
    // Asserted, not just expected, because the checks below read the first remaining question.
    ASSERT_EQ(o.importOffen->size(), 3);
    // Answering a field drops its question.
    o = aendern(u, o, {{QStringLiteral("yearBuilt"), JSONWert(1974)}});
    ASSERT_EQ(o.importOffen->size(), 2);
    EXPECT_EQ(o.importOffen->first().feld, QStringLiteral("heatingTypes"));
    // A question marked done in the review object goes too.
    JSONWert::Objekt pruefung = o.formular->wert(QStringLiteral("importPruefung"))->alsObjekt();
    // The entry is matched without its surrounding blanks, and the empty one closes nothing: of
    // the two open questions only the one for parking goes.
    pruefung.setzen(QStringLiteral("erledigt"), texteListe({u" parkingTypes# ", u""}));
    o = aendern(u, o, {{QStringLiteral("importPruefung"), JSONWert(pruefung)}});
    ASSERT_EQ(o.importOffen->size(), 1);
    EXPECT_EQ(o.importOffen->first().schluessel, QStringLiteral("heatingTypes#"));
}

TEST(DemoObjekte, PapierkorbUndEndgueltig) {
    DemoUmgebung u;
    const Objekt vorher = u.laden(3);
    u.uhr.vorstellen(2h);
    // The result says whether the listing is gone for good: false here, where it goes to the trash
    // and can still be loaded, and true for the final delete below.
    EXPECT_FALSE(warteAuf(u.objekte.objektLoeschen(vorher.id(), true, false, {})));
    Objekt o = u.laden(3);
    EXPECT_EQ(o.stand(), Objekt::Stand::archiviert);
    EXPECT_EQ(o.imPapierkorbSeit, seeding().addSecs(7200));
    EXPECT_EQ(o.geaendertAm, seeding().addSecs(7200));
    warteAuf(u.objekte.objektWiederherstellen(o.id(), {}));
    o = u.laden(3);
    EXPECT_FALSE(o.imPapierkorbSeit);
    // Restoring takes the listing out of the trash but leaves it archived; it does not go online
    // by itself.
    EXPECT_EQ(o.sichtbarkeit, Sichtbarkeit::archiviert());
    EXPECT_EQ(u.bestand.objekteListe().size(), 8);

    EXPECT_TRUE(warteAuf(u.objekte.objektLoeschen(o.id(), false, true, {})));
    EXPECT_EQ(u.bestand.objekteListe().size(), 7);
    EXPECT_EQ(fehlerVon([&] { u.laden(3); }).code(), QStringLiteral("404"));
    // Asking for the history of a deleted listing gives an empty list, not the 404 that loading it
    // gives.
    EXPECT_TRUE(verlaufVon(u, o.id()).isEmpty());
}

TEST(DemoObjekte, AnlegenVorneImBestand) {
    DemoUmgebung u;
    const Objekt neu = warteAuf(u.objekte.objektAnlegen({{QStringLiteral("city"), JSONWert(u"Kaufbeuren")},
                                                         {QStringLiteral("purchasePrice"), JSONWert(u"250000,5")},
                                                         {QStringLiteral("rooms"), JSONWert(u"drei")}},
                                                        {}));
    EXPECT_EQ(neu.titel, QStringLiteral("Neue Immobilie"));
    EXPECT_EQ(neu.sichtbarkeit, Sichtbarkeit::privat());
    EXPECT_EQ(neu.ort, QStringLiteral("Kaufbeuren"));
    EXPECT_EQ(neu.preis, 250000.5);
    // "drei" is no number, so the field stays empty; the listing is created all the same.
    EXPECT_FALSE(neu.zimmer);
    // Country and title were not passed in. The defaults are written into the form itself and not
    // only into the typed fields.
    EXPECT_EQ(neu.formular->wert(QStringLiteral("country")), JSONWert(u"DE"));
    EXPECT_EQ(neu.formular->wert(QStringLiteral("objectTitle")), JSONWert(u"Neue Immobilie"));
    // The same input can also be read from the raw data, below "formFields".
    EXPECT_EQ(neu.daten.wertAmPfad(u"formFields.city"), JSONWert(u"Kaufbeuren"));
    EXPECT_EQ(u.bestand.objekteListe().first().id(), neu.id());
    // It can be changed at once with the stamp it came with.
    EXPECT_EQ(aendern(u, neu, {{QStringLiteral("objectTitle"), JSONWert(u"Altbau")}}).titel, QStringLiteral("Altbau"));
}

TEST(DemoObjekte, SichtbarkeitMerktDieVorArchiv) {
    DemoUmgebung u;
    const QUuid id = DemoUmgebung::kennung(2);  // private
    u.uhr.vorstellen(1min);
    // Archiving remembers the visibility it replaces. If the second call stored it again, the
    // remembered value would be the archived state and "private" would be lost.
    warteAuf(u.objekte.sichtbarkeitAendern(id, Sichtbarkeit::archiviert(), false, {}));
    warteAuf(
        u.objekte.sichtbarkeitAendern(id, Sichtbarkeit::archiviert(), false, {}));  // archiving again keeps "private"
    Objekt o = u.laden(2);
    EXPECT_EQ(o.sichtbarkeitVorArchiv, QStringLiteral("private"));
    // The second write in the same moment is stamped a millisecond later, so the first one's stamp is stale.
    EXPECT_EQ(o.standRoh, DemoBestand::stempel(seeding().addSecs(60).addMSecs(1)));
    warteAuf(u.objekte.sichtbarkeitAendern(id, Sichtbarkeit::oeffentlich(), false, {}));
    EXPECT_EQ(u.laden(2).stand(), Objekt::Stand::online);
}

TEST(DemoObjekte, PlattformenNurFuerDasErsteOeffentliche) {
    DemoUmgebung u;
    // Listing 5 is named before listing 0 on purpose of the check: what counts is the first public
    // listing in the store, not the first in the request.
    const QList<PlattformZeile> zeilen =
        warteAuf(u.objekte.einheitenPlattformen({DemoUmgebung::kennung(5), DemoUmgebung::kennung(0)}, {}));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], (PlattformZeile{QStringLiteral("immoscout24"), QStringLiteral("active"),
                                         QStringLiteral("158420311"), std::nullopt}));
    // Only connected portals, sent before the seeding moment.
    EXPECT_EQ(zeilen[1].portalID, QStringLiteral("ebay_kleinanzeigen"));
    EXPECT_EQ(zeilen[1].zuletztUebertragen, RivurDatum::iso(seeding().addDays(-2)));
    // Asked for alone, listing 1 gets no rows as long as listing 0 is public.
    EXPECT_TRUE(warteAuf(u.objekte.einheitenPlattformen({DemoUmgebung::kennung(1)}, {})).isEmpty());
    // Once the first listing is private, the next public one is the first.
    warteAuf(u.objekte.sichtbarkeitAendern(DemoUmgebung::kennung(0), Sichtbarkeit::privat(), false, {}));
    EXPECT_EQ(warteAuf(u.objekte.einheitenPlattformen({DemoUmgebung::kennung(1)}, {})).size(), 2);
}
