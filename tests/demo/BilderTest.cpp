#include "DemoHilfe.h"

namespace {

// A listing whose data hold the photos a, b, c ("images" only, as older listings do).
Objekt mitFotos(JSONWert::Objekt daten = {}) {
    if (!daten.enthaelt(QStringLiteral("images")))
        daten.setzen(QStringLiteral("images"), texteListe({u"a.jpg", u"b.jpg", u"c.jpg"}));
    Objekt o = Objekt::leer(QUuid::createUuid());
    o.daten = JSONWert(daten);
    return o;
}

Objekt nach(const Objekt& o, std::initializer_list<BildAktion> aktionen) {
    Objekt x = o;
    for (const BildAktion& a : aktionen) x = DemoObjekte::bildAktionAnwenden(x, a);
    return x;
}

QStringList feld(const Objekt& o, const char16_t* k) {
    return o.daten.wert(QString::fromUtf16(k)).value_or(JSONWert()).texte();
}

}  // namespace

TEST(DemoBilder, Reihenfolge) {
    const Objekt o = mitFotos();
    // A path not in the order is dropped; paths not named keep their order at the end.
    Objekt x = nach(o, {BildAktion::Sortieren{{"c.jpg", "x.jpg", "a.jpg"}}});
    EXPECT_EQ(x.bildUebersicht->reihenfolge, (QStringList{"c.jpg", "a.jpg", "b.jpg"}));
    // The first action writes "imagesOrder" from "images"; "imagePaths" is never written.
    EXPECT_EQ(feld(x, u"imagesOrder"), (QStringList{"c.jpg", "a.jpg", "b.jpg"}));
    EXPECT_FALSE(x.daten.wert(QStringLiteral("imagePaths")));
    EXPECT_EQ(x.bildUebersicht->titelbild, QStringLiteral("c.jpg"));
}

TEST(DemoBilder, AusblendenPapierkorbZurueckholen) {
    const Objekt o = mitFotos();
    Objekt x = nach(o, {BildAktion::Ausblenden{{{"b.jpg", true}}}});
    EXPECT_EQ(feld(x, u"imagesHidden"), QStringList{"b.jpg"});
    EXPECT_EQ(feld(x, u"images"), (QStringList{"a.jpg", "c.jpg"}));

    // A hidden photo in the trash leaves the order and the hidden list; back it comes visible, at the end.
    x = nach(x, {BildAktion::Papierkorb{{"b.jpg"}}});
    EXPECT_EQ(x.bildUebersicht->reihenfolge, (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_TRUE(feld(x, u"imagesHidden").isEmpty());
    EXPECT_EQ(feld(x, u"imagesTrash"), QStringList{"b.jpg"});
    // Hiding a photo that is only in the trash hides nothing.
    EXPECT_TRUE(nach(x, {BildAktion::Ausblenden{{{"b.jpg", true}}}}).bildUebersicht->versteckt.isEmpty());
    Objekt zurueck = nach(x, {BildAktion::Zurueckholen{{"b.jpg"}}});
    EXPECT_EQ(zurueck.bildUebersicht->reihenfolge, (QStringList{"a.jpg", "c.jpg", "b.jpg"}));
    EXPECT_TRUE(zurueck.bildUebersicht->papierkorb.isEmpty());
    EXPECT_TRUE(zurueck.bildUebersicht->versteckt.isEmpty());
    // For good: only the trash changes.
    EXPECT_TRUE(nach(x, {BildAktion::Endgueltig{{"b.jpg"}}}).bildUebersicht->papierkorb.isEmpty());

    // Hiding every photo: "images" empty, the order keeps them, no title photo.
    Objekt alle = nach(o, {BildAktion::Ausblenden{{{"a.jpg", true}, {"b.jpg", true}, {"c.jpg", true}}}});
    EXPECT_TRUE(feld(alle, u"images").isEmpty());
    EXPECT_EQ(feld(alle, u"imagesOrder").size(), 3);
    EXPECT_FALSE(alle.bildUebersicht->titelbild);
}

TEST(DemoBilder, UnterschriftEinesFotosImPapierkorbBleibt) {
    JSONWert::Objekt d;
    d.setzen(QStringLiteral("imageCaptions"),
             JSONWert(JSONWert::Objekt{{QStringLiteral("b.jpg"), JSONWert(u"Küche")}}));
    Objekt x = nach(mitFotos(d), {BildAktion::Papierkorb{{"b.jpg"}}, BildAktion::Unterschrift{"a.jpg", " Flur "},
                                  BildAktion::Sortieren{{"c.jpg"}}});
    EXPECT_EQ(x.daten.wert(QStringLiteral("imageCaptions")),
              JSONWert(JSONWert::Objekt{{QStringLiteral("a.jpg"), JSONWert(u"Flur")},
                                        {QStringLiteral("b.jpg"), JSONWert(u"Küche")}}));
    // Back from the trash, its caption is part of the set again.
    EXPECT_EQ(nach(x, {BildAktion::Zurueckholen{{"b.jpg"}}}).bildUebersicht->unterschrift(QStringLiteral("b.jpg")),
              QStringLiteral("Küche"));
}

TEST(DemoBilder, StempelnUndEntfernen) {
    const Objekt o = nach(mitFotos(), {BildAktion::Ausblenden{{{"a.jpg", true}}}});
    Objekt x = nach(o, {BildAktion::Stempeln{{{"a.jpg", "a__wm.jpg", "a.jpg"}, {"fremd.jpg", "f__wm.jpg", "fremd.jpg"}},
                                             std::nullopt}});
    EXPECT_EQ(x.bildUebersicht->reihenfolge, (QStringList{"a__wm.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(x.bildUebersicht->versteckt, QStringList{"a__wm.jpg"});
    EXPECT_EQ(x.bildUebersicht->stempel, (QMap<QString, QString>{{"a__wm.jpg", "a.jpg"}}));
    EXPECT_FALSE(x.daten.wert(QStringLiteral("watermarkEnabled")));  // no switch given: untouched
    EXPECT_EQ(nach(x, {BildAktion::Stempeln{{}, false}}).daten.wert(QStringLiteral("watermarkEnabled")),
              JSONWert(false));

    // A path without a stamp entry changes nothing; a stamped one goes back to its source.
    EXPECT_EQ(nach(x, {BildAktion::StempelEntfernen{{"b.jpg"}, std::nullopt}}).bildUebersicht, x.bildUebersicht);
    Objekt y = nach(x, {BildAktion::StempelEntfernen{{"a__wm.jpg"}, true}});
    EXPECT_EQ(y.bildUebersicht->reihenfolge, (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(y.bildUebersicht->versteckt, QStringList{"a.jpg"});
    EXPECT_TRUE(y.bildUebersicht->stempel.isEmpty());
    EXPECT_EQ(y.bildUebersicht->wasserzeichenAn, true);

    // A stamped photo through the trash, with other actions between, comes back stamped; one
    // deleted for good leaves no entry behind.
    Objekt z = nach(x, {BildAktion::Papierkorb{{"a__wm.jpg"}}, BildAktion::Sortieren{{"c.jpg"}}});
    EXPECT_TRUE(z.bildUebersicht->stempel.isEmpty());
    EXPECT_EQ(nach(z, {BildAktion::Zurueckholen{{"a__wm.jpg"}}}).bildUebersicht->stempel,
              (QMap<QString, QString>{{"a__wm.jpg", "a.jpg"}}));
    EXPECT_EQ(nach(z, {BildAktion::Endgueltig{{"a__wm.jpg"}}, BildAktion::Sortieren{{"b.jpg"}}})
                  .daten.wert(QStringLiteral("watermarkSource")),
              JSONWert(JSONWert::Objekt{}));
}

TEST(DemoBilder, FassungUndStudio) {
    // A version replaces the photo it stands for and remembers its base.
    Objekt x = nach(mitFotos(), {BildAktion::Fassung{"b.jpg", "b_v2.jpg", false}});
    EXPECT_EQ(x.bildUebersicht->reihenfolge, (QStringList{"a.jpg", "b_v2.jpg", "c.jpg"}));
    EXPECT_EQ(x.bildUebersicht->kennungen, (QMap<QString, QString>{{"b_v2.jpg", "b.jpg"}}));
    EXPECT_EQ(x.bildUebersicht->studio.value(QStringLiteral("b_v2.jpg")),
              (StudioStart{"b_v2.jpg", "b.jpg", FotoRezept::neutral()}));

    // Back to the base photo: no version entry and no studio entry remain.
    Objekt basis = nach(x, {BildAktion::Fassung{"b.jpg", "b.jpg", false}});
    EXPECT_EQ(basis.bildUebersicht->reihenfolge, (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(basis.bildUebersicht->kennungen.isEmpty());
    EXPECT_TRUE(basis.bildUebersicht->studio.isEmpty());

    // Studio on a stamped photo: the stamp goes, the edit's source and recipe are remembered.
    FotoRezept rezept;
    rezept.tone[QStringLiteral("exposure")] = 0.4;
    const QString neu = rezept.bearbeiteterPfad(QStringLiteral("a__wm.jpg"));
    Objekt gestempelt = nach(mitFotos(), {BildAktion::Stempeln{{{"a.jpg", "a__wm.jpg", "a.jpg"}}, std::nullopt}});
    Objekt s = nach(gestempelt, {BildAktion::Studio{{StudioErgebnis("a.jpg", "a__wm.jpg", neu, rezept)}, false}});
    EXPECT_EQ(s.bildUebersicht->reihenfolge.first(), neu);
    EXPECT_TRUE(s.bildUebersicht->stempel.isEmpty());
    EXPECT_EQ(s.bildUebersicht->kennungen.value(neu), QStringLiteral("a.jpg"));
    EXPECT_EQ(s.bildUebersicht->studio.value(neu),
              (StudioStart{"a__wm.jpg", "a.jpg", FotoRezept::lesen(rezept.json())}));
    EXPECT_EQ(s.daten.wert(QStringLiteral("editSource")), JSONWert(JSONWert::Objekt{{neu, JSONWert(u"a__wm.jpg")}}));

    // A new path that does not follow from source and recipe: itself as source, neutral recipe.
    Objekt t =
        nach(gestempelt, {BildAktion::Studio{{StudioErgebnis("a.jpg", "a__wm.jpg", "anders.jpg", rezept)}, false}});
    EXPECT_EQ(t.bildUebersicht->studio.value(QStringLiteral("anders.jpg")),
              (StudioStart{"anders.jpg", "a.jpg", FotoRezept::neutral()}));
    // A result whose photo is not in the set is skipped entirely.
    Objekt u = nach(mitFotos(), {BildAktion::Studio{{StudioErgebnis("z.jpg", "z.jpg", "z2.jpg", rezept)}, false}});
    EXPECT_EQ(u.daten.wert(QStringLiteral("imageEdits")), JSONWert(JSONWert::Objekt{}));
    EXPECT_TRUE(u.bildUebersicht->studio.isEmpty());
}

TEST(DemoBilder, GrundrisseWieDieLokaleRegel) {
    const Objekt o = mitFotos();
    const BildAktion aktionen[] = {BildAktion::AlsGrundriss{{"b.jpg"}}, BildAktion::GrundrissEinsetzen{"plan.jpg", 99},
                                   BildAktion::GrundrissDazu{"plan.jpg", "plan3d.jpg", "Plan"}};
    Objekt x = o;
    for (const BildAktion& a : aktionen) x = DemoObjekte::bildAktionAnwenden(x, a);
    EXPECT_EQ(x.bildUebersicht->reihenfolge, (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_EQ(x.bildUebersicht->unterschrift(QStringLiteral("plan3d.jpg")), QStringLiteral("Plan"));
    EXPECT_EQ(feld(x, u"floorplans"), (QStringList{"b.jpg", "plan.jpg", "plan3d.jpg"}));
}

// An image action answers the stored listing: edits of the form values and the sample
// documents survive, only the image set and the stamp are new.
TEST(DemoBilder, AntwortBehaeltFormularaenderungen) {
    DemoUmgebung u;
    const Objekt o = u.laden(0);
    const Objekt geaendert =
        warteAuf(u.objekte.formularAendern(o.id(), {{QStringLiteral("city"), JSONWert(u"Ulm")}}, *o.standRoh, {}));
    u.uhr.vorstellen(5min);
    const Objekt antwort = warteAuf(u.objekte.bilderAendern(o.id(), BildAktion::Papierkorb{{"demo-2.jpg"}}, {}));
    EXPECT_EQ(antwort.ort, QStringLiteral("Ulm"));
    EXPECT_EQ(antwort.formular->wert(QStringLiteral("city")), JSONWert(u"Ulm"));
    EXPECT_TRUE(antwort.formular->enthaelt(QStringLiteral("sourceFiles")));
    EXPECT_EQ(antwort.unterlagen->anzahl, 5);
    EXPECT_EQ(antwort.bildUebersicht->papierkorb, QStringList{"demo-2.jpg"});
    EXPECT_EQ(antwort.standRoh, DemoBestand::stempel(seeding().addSecs(300)));
    EXPECT_NE(antwort.standRoh, geaendert.standRoh);
    EXPECT_EQ(u.laden(0), antwort);
    // The next change goes through with the answer's stamp.
    EXPECT_NO_THROW(
        warteAuf(u.objekte.formularAendern(o.id(), {{QStringLiteral("rooms"), JSONWert(4)}}, *antwort.standRoh, {})));
}
