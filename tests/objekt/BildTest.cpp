/*
 * Checks the image set of a property and the operations on it, with short JSON texts as input and
 * expected result. The first three tests read sets through bilder and look at decoding, tile
 * identities, reordering and the start values for studio edits. The next two fix the JSON sent for
 * an operation and how a studio result is normalised and named. The last two apply operations with
 * angewandt, which returns a new set, and compare the outcome. Paths act as keys: when a version
 * replaces a path in a list, the maps for identities and captions have to follow.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "model/BildAktion.h"
#include "model/BildUebersicht.h"
#include "model/Objekt.h"

namespace {

using Kachel = BildUebersicht::Kachel;

// Parses and decodes in one step, so a malformed set makes this call itself throw Dekodierfehler;
// the rejected texts in the first test depend on that.
BildUebersicht bilder(const char* text) { return BildUebersicht::lesen(json(text)); }

}  // namespace

TEST(BildUebersicht, LesenUndSchreiben) {
    // Only reihenfolge is required. The missing stempel and studio read as empty, whereas cover,
    // watermark switch and captions read as absent.
    const BildUebersicht leer = bilder("{'reihenfolge':[]}");
    EXPECT_TRUE(leer.reihenfolge.isEmpty() && leer.stempel.isEmpty() && leer.studio.isEmpty());
    EXPECT_FALSE(leer.titelbild || leer.wasserzeichenAn || leer.unterschriften);
    const auto geschrieben = leer.json().objektWert();
    ASSERT_TRUE(geschrieben);
    // Sorted because only the set of names matters here. An absent cover, switch or captions map
    // is left out of the JSON, while empty lists and maps are written.
    auto schluessel = geschrieben->schluessel();
    std::sort(schluessel.begin(), schluessel.end());
    EXPECT_EQ(schluessel, (QStringList{"grundrisse", "kennungen", "papierkorb", "reihenfolge", "stempel", "studio",
                                       "versteckt", "verwaist"}));

    // A captions map that is present but empty is a state of its own and must not turn into an
    // absent one, neither on reading nor on writing.
    const BildUebersicht mitLeererKarte = bilder("{'reihenfolge':['a'],'unterschriften':{}}");
    EXPECT_TRUE(mitLeererKarte.kenntUnterschriften());
    EXPECT_TRUE(mitLeererKarte.json().wert(QStringLiteral("unterschriften")));

    // Each text breaks one rule: the order missing, null or holding a number, a stamp or cover
    // that is no string, a studio entry with nothing but its quelle, a switch given as text, an
    // array instead of an object. Wrong types are rejected, not replaced by defaults.
    for (const char* falsch :
         {"{}", "{'reihenfolge':null}", "{'reihenfolge':[1]}", "{'reihenfolge':[],'stempel':{'a':1}}",
          "{'reihenfolge':[],'titelbild':3}", "{'reihenfolge':[],'studio':{'a':{'quelle':'q'}}}",
          "{'reihenfolge':[],'wasserzeichenAn':'ja'}", "[]"})
        EXPECT_THROW(bilder(falsch), Dekodierfehler) << falsch;

    // Every field survives a round trip, the recipes of studio entries included.
    const Objekt o = Objekt::lesen(fixture(QStringLiteral("einheit.json")));
    const BildUebersicht aus = *o.bildUebersicht;
    EXPECT_EQ(BildUebersicht::lesen(aus.json()), aus);
    const BildUebersicht miete = *Objekt::lesen(fixture(QStringLiteral("mietwohnung.json"))).bildUebersicht;
    EXPECT_EQ(BildUebersicht::lesen(miete.json()), miete);
    // Values that compare equal must hash equal, or a reread set would not be found under its own
    // key in a QHash.
    EXPECT_EQ(qHash(BildUebersicht::lesen(miete.json())), qHash(miete));
}

TEST(BildUebersicht, KachelnUndUmsortieren) {
    const BildUebersicht b = bilder(
        "{'reihenfolge':['c','v','x','y','z'],'stempel':{'c':'u'},"
        "'kennungen':{'v':'u2','y':'x'},'grundrisse':['g2','g1','g3'],'verwaist':['z']}");
    // A Kachel pairs an identity with a path. The identity comes from the stamp for c (u), from
    // kennungen for v (u2) and is the path itself for x. The entry of y names x, but that identity
    // is already taken by the tile x, so y falls back to its own path and identities stay unique
    // within the list.
    EXPECT_EQ(b.fotoKacheln(), (QList<Kachel>{{"u", "c"}, {"u2", "v"}, {"x", "x"}, {"y", "y"}, {"z", "z"}}));
    // The version v of the watermarked photo keeps the identity of its first version.
    const BildUebersicht fassung = bilder("{'reihenfolge':['c','v'],'stempel':{'c':'u'},'kennungen':{'v':'u'}}");
    // Both paths lead to u. c comes first and claims it, so v is shown under its own path.
    EXPECT_EQ(fassung.fotoKacheln(), (QList<Kachel>{{"u", "c"}, {"v", "v"}}));
    // Floor plans follow the same rule: a already stands for itself, so b cannot take that
    // identity.
    EXPECT_EQ(bilder("{'reihenfolge':[],'grundrisse':['a','b'],'kennungen':{'b':'a'}}").grundrissKacheln(),
              (QList<Kachel>{{"a", "a"}, {"b", "b"}}));

    EXPECT_EQ(b.fotosUmsortiert({}).reihenfolge, b.reihenfolge);
    // The wish names identities, not paths, so u moves c. nix matches no tile and the second z is
    // ignored; v, x and y were not named and follow in their old order.
    EXPECT_EQ(b.fotosUmsortiert({"z", "u", "nix", "z"}).reihenfolge, (QStringList{"z", "c", "v", "x", "y"}));
    // Reordering touches the order only, so the stamp of c has to stay.
    EXPECT_EQ(b.fotosUmsortiert({"y", "u2"}).stempel, b.stempel);
    EXPECT_EQ(b.grundrisseUmsortiert({"g3"}).grundrisse, (QStringList{"g3", "g2", "g1"}));
    // c has a stamp and z is listed in verwaist; both are left out.
    EXPECT_EQ(b.ungestempelteFotos(), (QStringList{"v", "x", "y"}));
}

TEST(BildUebersicht, StudioStartUndUnterschriften) {
    const BildUebersicht b = bilder(
        "{'reihenfolge':['c','s'],'stempel':{'c':'u','s':'q'},'kennungen':{'c':'k','s':'k2'},"
        "'studio':{'s':{'quelle':'orig','original':'erst','rezept':{'v':1,'autoTone':true}}},"
        "'unterschriften':{'c':'Küche','s':''}}");
    // c has no studio entry, so the start is derived: the edit begins at the unstamped u, the
    // original is k from kennungen, and the recipe is neutral.
    const StudioStart neu = b.studioStart(QStringLiteral("c"));
    EXPECT_EQ(neu, (StudioStart{"u", "k", FotoRezept::neutral()}));
    // A studio entry wins over the derived values, which would be q and k2 here. The edit resumes
    // from the stored source with the stored recipe.
    const StudioStart alt = b.studioStart(QStringLiteral("s"));
    EXPECT_EQ(alt.quelle, QStringLiteral("orig"));
    EXPECT_EQ(alt.original, QStringLiteral("erst"));
    EXPECT_TRUE(alt.rezept.autoTone);
    // A path the set does not know is its own source and its own original.
    EXPECT_EQ(b.studioStart(QStringLiteral("frei")), (StudioStart{"frei", "frei", FotoRezept::neutral()}));
    // An unusable recipe becomes the neutral one; the entry still reads.
    EXPECT_EQ(StudioStart::lesen(json("{'quelle':'a','original':'b','rezept':'kaputt'}")).rezept,
              FotoRezept::neutral());

    EXPECT_EQ(b.unterschrift(QStringLiteral("c")), QStringLiteral("Küche"));
    // A caption stored as an empty text reads as none, just like the missing one for x.
    EXPECT_FALSE(b.unterschrift(QStringLiteral("s")));
    EXPECT_FALSE(b.unterschrift(QStringLiteral("x")));
    // c has entries under its own path; u is only the value its stamp points to and so does not
    // count as a version.
    EXPECT_TRUE(b.istFassung(QStringLiteral("c")));
    EXPECT_FALSE(b.istFassung(QStringLiteral("u")));
}

TEST(BildAktion, JSONForm) {
    using B = BildAktion;
    const FotoRezept rezept = FotoRezept::neutral();
    // The first argument is the original, which serves as the identity, the second the source path
    // that is replaced. newPath is not passed in but derived from path and recipe.
    const StudioErgebnis studio =
        StudioErgebnis::aus(QStringLiteral("listings/abc/foto.jpg"), QStringLiteral("listings/abc/foto.jpg"), rezept);
    // Written out in full so that a change in how path or recipe turn into a name shows up here.
    // The copy stays in the folder of its source.
    EXPECT_EQ(studio.newPath, QStringLiteral("listings/abc/f45cdd1b4478427c__ed_6adecd37.jpg"));
    struct Fall {
        BildAktion aktion;
        const char* erwartet;
    };
    // Parts that say nothing are left out: no stempel for an empty map, no grundriss for false, no
    // an for nullopt. An an of false does say something and is written. Empty lists and texts are
    // written too; an empty text is how Unterschrift clears a caption. platz goes out as -2
    // unchanged, because its range is only applied when the operation is.
    const Fall faelle[] = {
        {B::Sortieren{{"a", "b"}}, "{'art':'sortieren','reihenfolge':['a','b']}"},
        {B::Ausblenden{{{"a", true}, {"b", false}}}, "{'art':'ausblenden','wunsch':{'a':true,'b':false}}"},
        {B::Papierkorb{{"a"}}, "{'art':'papierkorb','pfade':['a']}"},
        {B::Zurueckholen{{"a"}}, "{'art':'zurueckholen','pfade':['a']}"},
        {B::Endgueltig{{}}, "{'art':'endgueltig','pfade':[]}"},
        {B::AlsGrundriss{{"a"}}, "{'art':'alsGrundriss','pfade':['a']}"},
        {B::AlsFoto{"g"}, "{'art':'alsFoto','pfad':'g'}"},
        {B::Hinzufuegen{{"n"}, {}}, "{'art':'hinzufuegen','pfade':['n']}"},
        {B::Hinzufuegen{{"n"}, {{"w", "n"}}}, "{'art':'hinzufuegen','pfade':['n'],'stempel':{'w':'n'}}"},
        {B::Stempeln{{{"a", "aw", "a0"}}, std::nullopt},
         "{'art':'stempeln','ergebnisse':[{'sourcePath':'a','outputPath':'aw','usedSourcePath':'a0'}]}"},
        {B::Stempeln{{}, false}, "{'art':'stempeln','ergebnisse':[],'an':false}"},
        {B::StempelEntfernen{{"aw"}, true}, "{'art':'stempelEntfernen','pfade':['aw'],'an':true}"},
        {B::Fassung{"k", "p", false}, "{'art':'fassung','kennung':'k','pfad':'p'}"},
        {B::Fassung{"k", "p", true}, "{'art':'fassung','kennung':'k','pfad':'p','grundriss':true}"},
        {B::GrundrisseSortieren{{"g2", "g1"}}, "{'art':'grundrisseSortieren','reihenfolge':['g2','g1']}"},
        {B::GrundrissEntfernen{"g"}, "{'art':'grundrissEntfernen','pfad':'g'}"},
        {B::GrundrissEinsetzen{"g", -2}, "{'art':'grundrissEinsetzen','pfad':'g','platz':-2}"},
        {B::GrundrissDazu{"g", "g3d", "3D"}, "{'art':'grundrissDazu','ausgang':'g','pfad':'g3d','text':'3D'}"},
        {B::Unterschrift{"a", ""}, "{'art':'unterschrift','pfad':'a','text':''}"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(f.aktion.json(), json(f.erwartet)) << f.erwartet;
        // Looks at the raw text, since parsed values cannot show white space: art has to be the
        // first key, directly after the brace.
        EXPECT_TRUE(f.aktion.jsonText().startsWith("{\"art\":")) << f.erwartet;
    }
    // Studio stands outside the table because its path is computed; the JSON is checked part by
    // part and the recipe after reading it back.
    const JSONWert s = B(B::Studio{{studio}, true}).json();
    EXPECT_EQ(s.wert(QStringLiteral("grundriss")), JSONWert(true));
    const auto liste = s.wert(QStringLiteral("liste"))->listenWert();
    // An ASSERT, because at(0) below needs exactly this one element to exist.
    ASSERT_TRUE(liste && liste->size() == 1);
    EXPECT_EQ(liste->at(0).wert(QStringLiteral("newPath")), JSONWert(studio.newPath));
    EXPECT_EQ(FotoRezept::lesen(liste->at(0).wert(QStringLiteral("recipe"))), rezept);
    // As with Fassung, false leaves the key out instead of writing it.
    EXPECT_FALSE(B(B::Studio{{studio}, false}).json().wert(QStringLiteral("grundriss")));

    // The request body carries the operation under "bild_aktion".
    EXPECT_EQ(JSONWert::lesen(B(B::AlsFoto{"g"}).koerper()), json("{'bild_aktion':{'art':'alsFoto','pfad':'g'}}"));

    EXPECT_EQ(StempelErgebnis::lesen(json("{'sourcePath':'a','outputPath':'b','usedSourcePath':'c'}")),
              (StempelErgebnis{"a", "b", "c"}));
    // usedSourcePath is required and is not filled in from sourcePath.
    EXPECT_THROW(StempelErgebnis::lesen(json("{'sourcePath':'a','outputPath':'b'}")), Dekodierfehler);
    EXPECT_EQ(B(B::Fassung{"k", "p", false}), B(B::Fassung{"k", "p", false}));
    // Both operations hold the same list, so the kind of operation has to count in the comparison.
    EXPECT_NE(B(B::Papierkorb{{"a"}}), B(B::Zurueckholen{{"a"}}));
    // An unset switch and one set to false are different requests, in line with their JSON, where
    // only the second writes an.
    EXPECT_NE(B(B::Stempeln{{}, std::nullopt}), B(B::Stempeln{{}, false}));
    EXPECT_EQ(qHash(B(B::Papierkorb{{"a"}})), qHash(B(B::Papierkorb{{"a"}})));
}

TEST(BildAktion, StudioErgebnisNormalisiertDasRezept) {
    // The values go straight into the tone map, so nothing has normalised r before aus sees it:
    // 250 is above the range and glow is not a known tone.
    FotoRezept r = FotoRezept::neutral();
    r.tone[QStringLiteral("exposure")] = 250;
    r.tone[QStringLiteral("glow")] = 5;
    const StudioErgebnis e = StudioErgebnis::aus(QStringLiteral("o.jpg"), QStringLiteral("d/s.jpg"), r);
    // The value is limited to 100 and the unknown tone is removed, not kept at some default.
    EXPECT_EQ(e.recipe.tonWert(QStringLiteral("exposure")), 100);
    EXPECT_FALSE(e.recipe.tone.contains(QStringLiteral("glow")));
    EXPECT_EQ(e.newPath, e.recipe.bearbeiteterPfad(QStringLiteral("d/s.jpg")));
    // r itself still holds 250 and glow, yet yields the same path as the normalised recipe.
    // Recipes that differ only in such values therefore share one name.
    EXPECT_EQ(e.newPath, r.bearbeiteterPfad(QStringLiteral("d/s.jpg")));
}

// Every operation applied locally, against the expected image set.
TEST(BildAktion, LokalAngewandt) {
    using B = BildAktion;
    // Each entry serves a case below: c1 is hidden, stamped from u1 and captioned, g2 is a later
    // version with the identity g0, and the captions of g1 and g2 carry endings that GrundrissDazu
    // treats differently.
    const char* basis =
        "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g2'],"
        "'titelbild':'f1','stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
        "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D'}}";
    // Matches g2 by its path. The next result matches no plan at all, neither by path nor by
    // identity.
    const StudioErgebnis plan = StudioErgebnis::aus(QStringLiteral("g0"), QStringLiteral("g2"), FotoRezept::neutral());
    const StudioErgebnis unbekannt =
        StudioErgebnis::aus(QStringLiteral("nix"), QStringLiteral("auch-nix"), FotoRezept::neutral());
    // weg is not a plan in the set, so only the identity g0 can lead to one.
    const StudioErgebnis ueberKennung =
        StudioErgebnis::aus(QStringLiteral("g0"), QStringLiteral("weg"), FotoRezept::neutral());
    struct Fall {
        const char* name;
        BildAktion aktion;
        const char* erwartet;  // nullptr: unchanged
    };
    const QString neuerPlan = plan.newPath;
    // The first ten cases concern photos and leave the local set as it was. A stamped photo made a
    // plan enters as its unstamped u1, takes its caption along and loses its hidden mark; a plan
    // made a photo goes to the end. Fassung finds the plan by identity, swaps the path in place
    // and moves caption and identity entry; back at g0 that entry goes, because path and identity
    // agree. Sorting drops the unknown x, keeps g2 twice and appends the rest. Insert positions
    // are limited: -3 becomes 0, 99 the end.
    const Fall faelle[] = {
        {"sortieren", B::Sortieren{{"f2", "f1"}}, nullptr},
        {"ausblenden", B::Ausblenden{{{"f1", true}}}, nullptr},
        {"papierkorb", B::Papierkorb{{"f1"}}, nullptr},
        {"zurueckholen", B::Zurueckholen{{"t1"}}, nullptr},
        {"endgueltig", B::Endgueltig{{"t1"}}, nullptr},
        {"hinzufuegen", B::Hinzufuegen{{"n1"}, {}}, nullptr},
        {"stempeln", B::Stempeln{{{"f1", "w1", "f1"}}, true}, nullptr},
        {"stempelEntfernen", B::StempelEntfernen{{"c1"}, false}, nullptr},
        {"fassung Foto", B::Fassung{"f1", "f1v", false}, nullptr},
        {"studio Fotos", B::Studio{{plan}, false}, nullptr},
        {"alsGrundriss gestempelt", B::AlsGrundriss{{"c1", "nix"}},
         "{'reihenfolge':['f1','f2'],'versteckt':[],'papierkorb':['t1'],'grundrisse':['g1','g2','u1'],'titelbild':'f1',"
         "'stempel':{},"
         "'verwaist':['f2'],'kennungen':{'g2':'g0'},'unterschriften':{'u1':'Wohnen','g1':'Erdgeschoss · "
         "KI-bearbeitet','g2':'OG · 3D'}}"},
        {"alsGrundriss kein Foto", B::AlsGrundriss{{"g1"}}, nullptr},
        {"alsFoto", B::AlsFoto{"g1"},
         "{'reihenfolge':['f1','c1','f2','g1'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g2'],'titelbild':'"
         "f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D'}}"},
        {"alsFoto kein Grundriss", B::AlsFoto{"f1"}, nullptr},
        {"fassung Grundriss", B::Fassung{"g0", "g2b", true},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g2b'],'titelbild':"
         "'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2b':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2b':'OG · 3D'}}"},
        {"fassung zurueck zur ersten", B::Fassung{"g0", "g0", true},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g0'],'titelbild':'"
         "f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g0':'OG · 3D'}}"},
        {"fassung unbekannt", B::Fassung{"zz", "g9", true}, nullptr},
        {"fassung gleich", B::Fassung{"g0", "g2", true}, nullptr},
        {"studio Grundrisse unbekannt", B::Studio{{unbekannt}, true}, nullptr},
        {"grundrisseSortieren", B::GrundrisseSortieren{{"g2", "x", "g2"}},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g2','g2','g1'],'"
         "titelbild':'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D'}}"},
        {"grundrissEntfernen", B::GrundrissEntfernen{"g2"},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1'],'titelbild':'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D'}}"},
        {"grundrissEinsetzen negativ", B::GrundrissEinsetzen{"n", -3},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['n','g1','g2'],'"
         "titelbild':'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D'}}"},
        {"grundrissEinsetzen hinten", B::GrundrissEinsetzen{"n", 99},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g2','n'],'"
         "titelbild':'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D'}}"},
        {"grundrissEinsetzen schon Foto", B::GrundrissEinsetzen{"f1", 0}, nullptr},
        {"grundrissDazu KI", B::GrundrissDazu{"g1", "g1d", "Ersatz"},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g1d','g2'],'"
         "titelbild':'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D','g1d':'Erdgeschoss · "
         "3D'}}"},
        {"grundrissDazu schon 3D", B::GrundrissDazu{"g2", "g2d", "Ersatz"},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g2','g2d'],'"
         "titelbild':'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D','g2d':'OG · 3D'}}"},
        {"grundrissDazu ohne Ausgang", B::GrundrissDazu{"weg", "neu", "  Schnitt \n"},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g2','neu'],'"
         "titelbild':'f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D','neu':'Schnitt'}}"},
        {"grundrissDazu schon da", B::GrundrissDazu{"g1", "g2", "x"}, nullptr},
        {"unterschrift setzen", B::Unterschrift{"f1", "  Garten "},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g2'],'titelbild':'"
         "f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'c1':'Wohnen','g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D','f1':'Garten'}}"},
        {"unterschrift leeren", B::Unterschrift{"c1", " \n"},
         "{'reihenfolge':['f1','c1','f2'],'versteckt':['c1'],'papierkorb':['t1'],'grundrisse':['g1','g2'],'titelbild':'"
         "f1',"
         "'stempel':{'c1':'u1'},'verwaist':['f2'],'kennungen':{'g2':'g0'},"
         "'unterschriften':{'g1':'Erdgeschoss · KI-bearbeitet','g2':'OG · 3D'}}"},
    };
    // Shared by all cases and never changed, so no case depends on the one before it.
    const BildUebersicht vorher = bilder(basis);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // GrundrissDazu puts the new plan right behind its source and swaps the ending of the
        // caption: "Erdgeschoss · KI-bearbeitet" gives "Erdgeschoss · 3D", while "OG · 3D" stays
        // as it is. Without a source the plan goes to the end with the given text, trimmed.
        // Unterschrift trims as well and removes the entry when nothing is left.
        // GrundrissEntfernen leaves caption and identity of g2 in the maps.
        const BildUebersicht nachher = vorher.angewandt(f.aktion);
        EXPECT_EQ(nachher, f.erwartet ? bilder(f.erwartet) : vorher);
    }

    // Studio copies of floor plans: by source path, else by identity; the recipe is kept.
    const BildUebersicht nachStudio = vorher.angewandt(B::Studio{{plan, unbekannt}, true});
    // The copy takes the place of g2 in the list; the result that matches nothing is skipped
    // without stopping the other.
    EXPECT_EQ(nachStudio.grundrisse, (QStringList{"g1", neuerPlan}));
    EXPECT_EQ(nachStudio.kennungen, (QMap<QString, QString>{{neuerPlan, "g0"}}));
    EXPECT_EQ(nachStudio.unterschrift(neuerPlan), QStringLiteral("OG · 3D"));
    // The entry under the new path remembers g2 as source and g0 as original, so a later
    // studioStart can resume from there.
    EXPECT_EQ(nachStudio.studio,
              (QMap<QString, StudioStart>{{neuerPlan, StudioStart{"g2", "g0", FotoRezept::neutral()}}}));
    // A second result whose source is gone finds the plan by its identity g0 and replaces it again.
    const BildUebersicht zweimal = nachStudio.angewandt(B::Studio{{ueberKennung}, true});
    EXPECT_EQ(zweimal.grundrisse, (QStringList{"g1", ueberKennung.newPath}));
    EXPECT_EQ(zweimal.kennungen, (QMap<QString, QString>{{ueberKennung.newPath, "g0"}}));
    EXPECT_EQ(zweimal.unterschrift(ueberKennung.newPath), QStringLiteral("OG · 3D"));
    // The entry of the replaced first copy stays beside the new one.
    EXPECT_EQ(zweimal.studio.size(), 2);
}

TEST(BildAktion, UnterschriftenOhneKarte) {
    using B = BildAktion;
    const BildUebersicht ohne = bilder("{'reihenfolge':['f'],'grundrisse':['g']}");
    // A blank text has nothing to remove here, but it still turns the absent captions map into an
    // empty one.
    const BildUebersicht leer = ohne.angewandt(B::Unterschrift{"f", " "});
    ASSERT_TRUE(leer.unterschriften);
    EXPECT_TRUE(leer.unterschriften->isEmpty());
    // No caption at the source and a blank text: the captions stay absent.
    const BildUebersicht dazu = ohne.angewandt(B::GrundrissDazu{"g", "g3", "  "});
    EXPECT_EQ(dazu.grundrisse, (QStringList{"g", "g3"}));
    EXPECT_FALSE(dazu.unterschriften);
    // Moving a caption when there is no captions map changes nothing else.
    EXPECT_FALSE(ohne.angewandt(B::AlsGrundriss{{"f"}}).unterschriften);
    // The ending is recognised despite the trailing blank and replaced by 3D. The given text x is
    // not used, since the source has a caption.
    EXPECT_EQ(bilder("{'reihenfolge':[],'grundrisse':['g'],'unterschriften':{'g':'Keller · Virtuell eingerichtet '}}")
                  .angewandt(B::GrundrissDazu{"g", "g3", "x"})
                  .unterschrift(QStringLiteral("g3")),
              QStringLiteral("Keller · 3D"));
}
