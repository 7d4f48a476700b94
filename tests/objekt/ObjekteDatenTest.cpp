/*
 * Checks the operations built on ObjekteDaten: saving a patch against a version, setting the sale
 * state, inserting floor plans, reading the list page by page and decoding a page in the
 * background. A test hands its Daten to the operation, whose calls pass through the recorder into
 * the demo store. The recorded texts then show which calls were made, in which order and with
 * which version. Changes by another writer go to the store beside the recorder and leave no trace
 * in that record. They have to be made before the operation starts, since warteAuf returns with
 * its result.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "daten/ObjekteAblauf.h"
#include "kern/Aufgaben.h"
#include "support/MitschnittObjekte.h"
#include "support/TestUhr.h"

namespace {

// The demo listings without delay, every call recorded.
struct Daten {
    // With menge 0 the store holds the eight samples; a number such as 250 gives that many
    // listings.
    explicit Daten(int menge = 0) : bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {false, menge}) {}
    // The members build on one another: bestand takes uhr, demo takes bestand, mitschnitt takes
    // demo, and aufrufe refers into mitschnitt. C++ initialises them in the order of declaration,
    // so that order must stay.
    TestUhr uhr;
    DemoBestand bestand;
    DemoObjekte demo{bestand};
    MitschnittObjekte mitschnitt{demo};
    QStringList& aufrufe = mitschnitt.aufrufe;

    // Yields the recorder and not demo, or aufrufe would stay empty.
    operator ObjekteDaten&() { return mitschnitt; }

    // Stores the listing as it is, replacing one with the same id.
    void ablegen(const Objekt& o) {
        // Writes to the list itself and not through demo, so the version in o is stored as it is.
        // The old entry goes first, otherwise two listings would share the id.
        bestand.objekte.mit([&](QList<Objekt>& l) {
            l.removeIf([&](const Objekt& x) { return x.id() == o.id(); });
            l.prepend(o);
        });
    }
    Objekt objekt(const QUuid& id) {
        for (const Objekt& o : bestand.objekteListe())
            if (o.id() == id) return o;
        // This marks the test as failed but does not end the function, so the first listing is
        // returned to have some value.
        ADD_FAILURE() << "kein Objekt";
        return bestand.objekteListe().first();
    }
    // Another writer changes the stored listing and moves its version on.
    void fremdAendern(const QUuid& id, const DatenPatch& patch) {
        // The version is read right before the write, so this change is not stale itself. Going to
        // demo directly keeps it out of aufrufe.
        warteAuf(demo.formularAendern(id, patch, *objekt(id).standRoh, {}));
    }
    // The next calls of an operation fail in turn.
    void scheitert(const char* operation, const RivurFehler& f) {
        // The name is the one the demo store uses, such as formularAendern or objektLaden; the
        // record writes aendern and laden for the same calls.
        bestand.naechsterAufrufScheitert(f, QString::fromLatin1(operation));
    }
};

JSONWert texte(const QStringList& l) {
    JSONWert::Liste liste;
    for (const QString& t : l) liste.append(JSONWert(t));
    return JSONWert(liste);
}

// The unit fixture stored under the version "v1", its image set in its data; the caller's copy is the same.
Objekt einheit(Daten& daten) {
    Objekt o = Objekt::lesen(fixture(QStringLiteral("einheit.json")));
    o.standRoh = QStringLiteral("v1");
    // d is a copy: the two keys reach the listing when it is assigned back to o.daten.
    JSONWert::Objekt d = o.daten.alsObjekt();
    d.setzen(QStringLiteral("imagesOrder"), texte(o.bildUebersicht->reihenfolge));
    d.setzen(QStringLiteral("floorplans"), texte(o.bildUebersicht->grundrisse));
    o.daten = JSONWert(d);
    daten.ablegen(o);
    return o;
}

// Turns an expected failure into a value, so that its kind, code and text can be compared. An
// exception of an unrelated type is not caught here.
RivurFehler fehlerVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    // Reached when f returns normally. The test has failed by then; the returned value lets the
    // comparisons after it run.
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
}

}  // namespace

TEST(PatchSpeichern, OhneKonfliktEinmal) {
    Daten daten;
    const Objekt o = einheit(daten);
    const Objekt neu = warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {}));
    EXPECT_EQ(neu.felder().wert(QStringLiteral("floor")), JSONWert(4));
    EXPECT_EQ(daten.aufrufe, QStringList{"aendern v1"});
}

// The save with v1 is refused because the stored version has moved on. After the reload the fields
// of the patch are compared between the caller's copy and the fresh listing. floor and rooms are
// unchanged there, so the save runs again with the fresh version.
TEST(PatchSpeichern, VeralteterStandMitUnveraendertenFeldernWirdEinmalWiederholt) {
    Daten daten;
    const Objekt o = einheit(daten);
    daten.fremdAendern(o.id(), {{"unitNumber", JSONWert(u"3.02a")}});  // somebody else changed another field
    // Taken before the save, which moves the version on once more.
    const QString fremd = *daten.objekt(o.id()).standRoh;
    const Objekt neu = warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}, {"rooms", JSONWert(3)}}, o, {}));
    EXPECT_EQ(daten.aufrufe, (QStringList{"aendern v1", "laden", "aendern " + fremd}));
    EXPECT_EQ(neu.felder().wert(QStringLiteral("floor")), JSONWert(4));
    // The other writer's value survives the retry, because the patch carries floor and rooms and
    // not the whole listing.
    EXPECT_EQ(neu.felder().wert(QStringLiteral("unitNumber")), JSONWert(u"3.02a"));
}

// The patch was decided on a floor that is no longer stored, and a retry would overwrite the 5
// unseen. So the calls end with the reload and the refusal reaches the caller.
TEST(PatchSpeichern, FremdGeaendertesFeldGibtDenKonflikt) {
    Daten daten;
    const Objekt o = einheit(daten);
    daten.fremdAendern(o.id(), {{"floor", JSONWert(5)}});
    const RivurFehler f = fehlerVon([&] { warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {})); });
    EXPECT_EQ(f.art(), RivurFehler::Art::server);
    EXPECT_EQ(f.code(), QStringLiteral("STAND_VERALTET"));
    EXPECT_EQ(daten.aufrufe, (QStringList{"aendern v1", "laden"}));
    EXPECT_EQ(daten.objekt(o.id()).felder().wert(QStringLiteral("floor")), JSONWert(5));
}

// The comparison is between the caller's copy and the fresh one, not with the value in the patch:
// a key missing from both is unchanged, even though the patch sets it to false.
TEST(PatchSpeichern, KeyOhneWertZaehltAlsAbwesend) {
    Daten daten;
    const Objekt o = einheit(daten);
    // The formular lacks "einzelverkauf" on both sides: equal, so the save is retried.
    daten.fremdAendern(o.id(), {{"rooms", JSONWert(2)}});
    warteAuf(patchSpeichern(daten, {{"einzelverkauf", JSONWert(false)}}, o, {}));
    EXPECT_EQ(daten.aufrufe.size(), 3);
    // An empty change with a conflict is always retried.
    Daten leer;
    const Objekt p = einheit(leer);
    leer.fremdAendern(p.id(), {{"floor", JSONWert(9)}});
    warteAuf(patchSpeichern(leer, {}, p, {}));
    EXPECT_EQ(leer.aufrufe.size(), 3);
}

// The reload is tied to the code STAND_VERALTET. Another code, the same word as mere message text,
// and a lost network are passed on after the first save.
TEST(PatchSpeichern, AndereFehlerOhneNeuladen) {
    struct Fall {
        const char* name;
        QString operation;
        RivurFehler fehler;
        QStringList aufrufe;
    };
    const Fall faelle[] = {
        {"anderer Code",
         QStringLiteral("aendern"),
         RivurFehler::server(QStringLiteral("500"), QStringLiteral("Fehler")),
         {"aendern v1"}},
        {"ohne Code",
         QStringLiteral("aendern"),
         RivurFehler::server(std::nullopt, QStringLiteral("STAND_VERALTET")),
         {"aendern v1"}},
        {"kein Netz", QStringLiteral("aendern"), RivurFehler::keinNetz(), {"aendern v1"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Daten daten;
        const Objekt o = einheit(daten);
        daten.scheitert("formularAendern", fall.fehler);
        const RivurFehler f = fehlerVon([&] { warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {})); });
        EXPECT_EQ(f, fall.fehler);
        EXPECT_EQ(daten.aufrufe, fall.aufrufe);
    }

    // The reload fails: that failure reaches the caller.
    Daten daten;
    const Objekt o = einheit(daten);
    daten.fremdAendern(o.id(), {{"rooms", JSONWert(2)}});
    // The change above makes the first save stale, so the operation gets as far as the reload,
    // where this failure waits.
    daten.scheitert("objektLaden", RivurFehler::keinZugriff());
    EXPECT_EQ(fehlerVon([&] {
                  warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {}));
              }),
              RivurFehler::keinZugriff());

    // The second save fails: no third attempt.
    Daten zweimal;
    const Objekt p = einheit(zweimal);
    // This write must come before scheitert: it is a formularAendern too and would use up the
    // first prepared failure.
    zweimal.fremdAendern(p.id(), {{"rooms", JSONWert(2)}});
    zweimal.scheitert("formularAendern", RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("alt")));
    zweimal.scheitert("formularAendern", RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("wieder")));
    const RivurFehler f = fehlerVon([&] { warteAuf(patchSpeichern(zweimal, {{"floor", JSONWert(4)}}, p, {})); });
    // The text tells the refusals apart: "alt" belongs to the first save, "wieder" to the second.
    // The three calls are save, load, save.
    EXPECT_EQ(f.nachricht(), QStringLiteral("wieder"));
    EXPECT_EQ(zweimal.aufrufe.size(), 3);
}

TEST(VerkaufsstandSetzen, Versionspruefung) {
    {
        // No version on the caller's copy: loaded first.
        Daten daten;
        Objekt o = einheit(daten);
        // o is the caller's own copy, so the stored listing keeps v1 and the load brings that
        // version back for the save.
        o.standRoh.reset();
        const Objekt neu = warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::verkauft, o, {}));
        EXPECT_EQ(daten.aufrufe, (QStringList{"laden", "aendern v1"}));
        EXPECT_EQ(neu.verkaufsstand(), Verkaufsstand::verkauft);
    }
    {
        // The caller read "reserved" and so did the fresh listing: retried once.
        Daten daten;
        const Objekt o = einheit(daten);
        daten.fremdAendern(o.id(), {{"floor", JSONWert(7)}});
        const Objekt neu = warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::verkauft, o, {}));
        EXPECT_EQ(daten.aufrufe.size(), 3);
        EXPECT_EQ(neu.verkaufsstand(), Verkaufsstand::verkauft);
    }
    {
        // "open" and no value both read frei: no change of the sale state, retried.
        Daten daten;
        Objekt o = einheit(daten);
        // The state can come from formular or from daten, so both have to lose it.
        o.formular->entfernen(QStringLiteral("saleStatus"));
        o.daten = JSONWert(JSONWert::Objekt{});
        daten.ablegen(o);
        ASSERT_EQ(o.verkaufsstand(), Verkaufsstand::frei);
        daten.fremdAendern(o.id(), {{"saleStatus", JSONWert(u"open")}});
        // Compared as raw text, a missing value and "open" would differ and end in a conflict.
        warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::reserviert, o, {}));
        EXPECT_EQ(daten.aufrufe.size(), 3);
    }
    {
        // Somebody else sold the unit meanwhile: the conflict reaches the caller.
        Daten daten;
        const Objekt o = einheit(daten);
        daten.fremdAendern(o.id(), {{"saleStatus", JSONWert(u"sold")}});
        // The caller still sees "reserved" and wants to free the unit. A retry would undo the
        // sale.
        const RivurFehler f = fehlerVon([&] { warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::frei, o, {})); });
        EXPECT_EQ(f.code(), QStringLiteral("STAND_VERALTET"));
        EXPECT_EQ(daten.aufrufe, (QStringList{"aendern v1", "laden"}));
    }
}

// One call per path, in the given order, behind the two floor plans the unit already has.
// wohnen.jpg costs a call as well, which makes three, but does not join the floor plans.
TEST(GrundrisseEinsetzen, NacheinanderAnsEnde) {
    Daten daten;
    const Objekt o = einheit(daten);
    const Objekt neu = warteAuf(grundrisseEinsetzen(
        daten, o, {"listings/5a4b/og.jpg", "listings/5a4b/wohnen.jpg", "listings/5a4b/dg.jpg"}, {}));
    EXPECT_EQ(daten.aufrufe.size(), 3);
    EXPECT_TRUE(daten.aufrufe.first().contains("\"platz\":10000"));
    // A path that is already a photo stays where it is.
    EXPECT_EQ(neu.bildUebersicht->grundrisse,
              (QStringList{"listings/5a4b/grundriss_v2.jpg", "listings/5a4b/grundriss_3d.jpg", "listings/5a4b/og.jpg",
                           "listings/5a4b/dg.jpg"}));

    Daten leer;
    const Objekt p = einheit(leer);
    // Without paths there is nothing to insert, but the caller still gets a listing: it is loaded
    // once and keeps its version.
    EXPECT_EQ(warteAuf(grundrisseEinsetzen(leer, p, {}, {})).standRoh, QStringLiteral("v1"));
    EXPECT_EQ(leer.aufrufe, QStringList{"laden"});

    // The second call fails: the operation ends with its failure, the first floor plan stays inserted.
    Daten halb;
    const Objekt q = einheit(halb);
    // The call is in aufrufe before this hook runs, so size 2 means the second call, the one for
    // b.jpg. It throws before the store is changed.
    halb.mitschnitt.vorAufruf = [&halb](const QString&) {
        if (halb.aufrufe.size() == 2) throw RivurFehler::keinNetz();
    };
    // Filled while the operation runs, because an exception leaves no return value to carry the
    // partial result.
    GrundrissEinsatz stand;
    EXPECT_EQ(fehlerVon([&] {
                  warteAuf(grundrisseEinsetzen(halb, q, {"a.jpg", "b.jpg", "c.jpg"}, {}, &stand));
              }),
              RivurFehler::keinNetz());
    EXPECT_EQ(halb.aufrufe.size(), 2);
    EXPECT_TRUE(halb.objekt(q.id()).bildUebersicht->grundrisse.contains(QStringLiteral("a.jpg")));
    EXPECT_FALSE(halb.objekt(q.id()).bildUebersicht->grundrisse.contains(QStringLiteral("b.jpg")));
    // The caller learns what went in: one path, and the listing that answered it.
    EXPECT_EQ(stand.eingesetzt, 1);
    ASSERT_TRUE(stand.objekt.has_value());
    EXPECT_TRUE(stand.objekt->bildUebersicht->grundrisse.contains(QStringLiteral("a.jpg")));
    EXPECT_FALSE(stand.objekt->bildUebersicht->grundrisse.contains(QStringLiteral("b.jpg")));
}

TEST(AlleObjekte, SeitenBisZumEnde) {
    struct Fall {
        int menge;
        QStringList aufrufe;
        int anzahl;
    };
    // Pages of 100 are read until the reported total is reached: 100 listings need one page, 250
    // need three, the last with 50. Reading stops after ten pages, so 2000 listings give 1000.
    const Fall faelle[] = {
        {0, {"seite 0 100"}, 8},  // the eight samples
        {100, {"seite 0 100"}, 100},
        {250, {"seite 0 100", "seite 1 100", "seite 2 100"}, 250},
        {2000,
         {"seite 0 100", "seite 1 100", "seite 2 100", "seite 3 100", "seite 4 100", "seite 5 100", "seite 6 100",
          "seite 7 100", "seite 8 100", "seite 9 100"},
         1000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.menge);
        Daten daten(f.menge);
        const QList<Objekt> alle = warteAuf(alleObjekte(daten, {}));
        EXPECT_EQ(daten.aufrufe, f.aufrufe);
        ASSERT_EQ(alle.size(), f.anzahl);
        EXPECT_EQ(alle.first().id(), daten.bestand.objekteListe().first().id());
        // For 2000 listings this is the thousandth in the store, not its last.
        EXPECT_EQ(alle.last().id(), daten.bestand.objekteListe().at(f.anzahl - 1).id());
    }
}

TEST(AlleObjekte, ZuGrosseGesamtzahlEndetAnDerLeerenSeite) {
    Daten daten(100);
    // After page 0 the reader still expects 180 - 100 = 80 listings. The empty page 1 has to end
    // the loop, or it would ask on in vain.
    daten.mitschnitt.seiteAnpassen = [](ObjektSeite& s) { s.gesamt = 180; };
    EXPECT_EQ(warteAuf(alleObjekte(daten, {})).size(), 100);
    EXPECT_EQ(daten.aufrufe, (QStringList{"seite 0 100", "seite 1 100"}));
}

// The 100 listings of page 0 are given up and page 2 is not requested, as a partial list would
// look complete to the caller.
TEST(AlleObjekte, EineFehlerhafteSeiteLaesstAllesScheitern) {
    Daten daten(250);
    daten.mitschnitt.vorAufruf = [](const QString& aufruf) {
        if (aufruf == QStringLiteral("seite 1 100")) throw RivurFehler::keinNetz();
    };
    EXPECT_EQ(fehlerVon([&] { warteAuf(alleObjekte(daten, {})); }), RivurFehler::keinNetz());
    EXPECT_EQ(daten.aufrufe.size(), 2);
}

// The code alone decides: the same word in the message, under another code or none, does not
// count.
TEST(RivurFehler, StandVeraltetUndGeteilteAbsagen) {
    EXPECT_TRUE(RivurFehler::server(QStringLiteral("STAND_VERALTET"), QStringLiteral("x")).istStandVeraltet());
    EXPECT_FALSE(RivurFehler::server(QStringLiteral("409"), QStringLiteral("STAND_VERALTET")).istStandVeraltet());
    EXPECT_FALSE(RivurFehler::server(std::nullopt, QStringLiteral("STAND_VERALTET")).istStandVeraltet());
    EXPECT_FALSE(RivurFehler::keinNetz().istStandVeraltet());
    EXPECT_EQ(
        RivurFehler::terminFehlt(),
        RivurFehler::server(QStringLiteral("404"),
                            QStringLiteral("Diesen Termin gibt es nicht mehr. Vielleicht wurde er schon gelöscht.")));
    EXPECT_NE(RivurFehler::terminFehlt(), RivurFehler::anfrageFehlt());
    EXPECT_EQ(RivurFehler::nurErsteller().code(), QStringLiteral("nur-ersteller"));
    EXPECT_EQ(RivurFehler::verknuepfungFehlt().nachricht(), QStringLiteral("Die Verknüpfung war schon entfernt."));
}

TEST(ObjektSeiteImHintergrund, LiestWieImVordergrundUndGibtFehlerWeiter) {
    // The total of 7 exceeds the two listings in the page, which shows that gesamt is read from
    // the field and not counted.
    const QByteArray seite = "{\"listings\":[" + fixtureBytes(QStringLiteral("einheit.json")) + "," +
                             fixtureBytes(QStringLiteral("haus_kauf.json")) + "],\"total\":7}";
    const ObjektSeite gelesen = warteAuf(objektSeiteImHintergrund(seite, {}));
    const ObjektSeite erwartet = ObjektSeite::ausBytes(seite);
    EXPECT_EQ(gelesen.objekte, erwartet.objekte);
    EXPECT_EQ(gelesen.gesamt, 7);

    // A number as id cannot be decoded. The exception arises in the background work and has to
    // reach whoever waits for the result.
    EXPECT_THROW(warteAuf(objektSeiteImHintergrund("{\"listings\":[{\"id\":3}]}", {})), Dekodierfehler);
    AbbruchQuelle quelle;
    // Cancelled before the start, so the outcome does not depend on how fast the page is read.
    quelle.abbrechen();
    EXPECT_THROW(warteAuf(objektSeiteImHintergrund(seite, quelle.abbruch())), Abgebrochen);
}
