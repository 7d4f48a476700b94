/*
 * Checks the checklist of a property, its template and the patches for its documents. Reading a
 * whole list is lenient and skips unusable entries, while reading a single entry is strict. The
 * template supplies texts, and fehlendeTexte finds those a list still lacks. The document tests
 * expect a patch only if an operation changes something, and no value otherwise.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "model/Checkliste.h"
#include "model/Objekt.h"
#include "model/ObjektUnterlagen.h"

TEST(Checkliste, LesenUndSchreiben) {
    // Anything but an array gives an empty list instead of an error.
    for (const char* kein : {"{}", "'text'", "null", "3"}) EXPECT_TRUE(Checkliste::lesen(json(kein)).isEmpty()) << kein;

    // Five of seven entries remain. The one with an empty text and the bare string drop out; a
    // text of blanks is not empty and stays.
    const auto liste = Checkliste::lesen(
        json("[{'id':'a','text':'Fotos','done':true},{'text':'   '},{'id':'','text':''},"
             "{'id':7,'text':'Exposé','done':'true'},{'text':'Notar','done':1},'frei',{'id':'','text':'Schlüssel'}]"));
    ASSERT_EQ(liste.size(), 5);
    EXPECT_EQ(liste[0], (CheckEintrag{"a", "Fotos", true}));
    EXPECT_EQ(liste[1].text, QStringLiteral("   "));
    EXPECT_EQ(liste[2].text, QStringLiteral("Exposé"));
    EXPECT_FALSE(liste[2].done);               // the text "true" is no flag
    EXPECT_TRUE(Kennung::lesen(liste[2].id));  // a number is no id
    EXPECT_EQ(liste[2].id, liste[2].id.toLower());
    EXPECT_FALSE(liste[3].done);  // nor is the number 1
    // An empty id is still a string and is kept; a new one is generated only if the id is missing
    // or no string.
    EXPECT_EQ(liste[4], (CheckEintrag{"", "Schlüssel", false}));
    // Generated identifiers are new on every reading.
    EXPECT_NE(Checkliste::lesen(json("[{'text':'x'}]"))[0].id, Checkliste::lesen(json("[{'text':'x'}]"))[0].id);

    const JSONWert geschrieben = Checkliste::json(liste);
    // Holds because the generated ids were written as strings, so the second reading keeps them.
    EXPECT_EQ(Checkliste::lesen(geschrieben), liste);
    EXPECT_EQ(Checkliste::json({}), json("[]"));
    EXPECT_EQ(liste[0].json(), json("{'id':'a','text':'Fotos','done':true}"));
    EXPECT_EQ(CheckEintrag::lesen(liste[0].json()), liste[0]);
    // Read alone, an entry without done is an error; within a list the same gap means false.
    EXPECT_THROW(CheckEintrag::lesen(json("{'id':'a','text':'x'}")), Dekodierfehler);
    const CheckEintrag neu = CheckEintrag::neu(QStringLiteral("Besichtigung"));
    EXPECT_FALSE(neu.done);
    EXPECT_TRUE(Kennung::lesen(neu.id));
}

TEST(Checkliste, VorlageUndFehlendes) {
    EXPECT_TRUE(Checkliste::vorlage(json("{}").alsObjekt()).isEmpty());
    EXPECT_TRUE(Checkliste::vorlage(json("{'checklist_template':{'text':'a'}}").alsObjekt()).isEmpty());
    // Only objects with a string as text count. The empty text is still kept here and is removed
    // in the next step.
    const QStringList vorlage = Checkliste::vorlage(
        json("{'checklist_template':[{'text':''},{'text':'Fotos','x':1},'lose',{'text':3},{'text':'Notar'}]}")
            .alsObjekt());
    EXPECT_EQ(vorlage, (QStringList{"", "Fotos", "Notar"}));
    const QStringList standard{"Standard"};
    EXPECT_EQ(Checkliste::vorlageOderStandard(vorlage, standard), (QStringList{"Fotos", "Notar"}));
    // Nothing usable is left after the empty text goes, so the standard applies. The standard
    // itself is handed back unfiltered, as the next check shows.
    EXPECT_EQ(Checkliste::vorlageOderStandard(QStringList{""}, standard), standard);
    EXPECT_EQ(Checkliste::vorlageOderStandard(std::nullopt, {"", "x"}), (QStringList{"", "x"}));

    // Texts are compared trimmed and without regard to case, so " fotos\n" covers Fotos. Of NOTAR
    // and "notar " the first spelling is kept, and the empty text is skipped.
    EXPECT_EQ(Checkliste::fehlendeTexte({" fotos\n", "Exposé"}, {"Fotos", "NOTAR", "notar ", "", "Exposé", "Übergabe"}),
              (QStringList{"NOTAR", "Übergabe"}));
    // Blanks are not skipped like the empty text. Trimmed they are equal, so the first one stands
    // for both, and an existing empty text covers them.
    EXPECT_EQ(Checkliste::fehlendeTexte({"a"}, {"  ", " "}), QStringList{"  "});
    EXPECT_TRUE(Checkliste::fehlendeTexte({""}, {"  "}).isEmpty());
    EXPECT_EQ(Checkliste::fehlendeTexte({}, {"ÄRGER", "ärger"}), QStringList{"ÄRGER"});
}

TEST(ObjektUnterlagen, Patches) {
    const ObjektUnterlagen u =
        ObjektUnterlagen::lesen(json("{'gruppen':[],'anzahl':3,'anzahlEigen':3,'dateien':[{'storagePath':'a','name':'A'"
                                     "},{'storagePath':'b'},{'name':'ohne Pfad'}],"
                                     "'papierkorb':[{'storagePath':'t'}]}"));
    EXPECT_FALSE(u.dateienPatch({}));
    // The path b is already in the list; adding does not look for duplicates, and the trash is not
    // part of this patch.
    const auto dazu = u.dateienPatch({Unterlage::neu("B2", "application/pdf", 10, "b")});
    ASSERT_TRUE(dazu);
    EXPECT_EQ(dazu->keys(), QStringList{"sourceFiles"});
    EXPECT_EQ(dazu->value("sourceFiles").alsListe().size(), 4);  // the same path may stand twice

    EXPECT_FALSE(u.inPapierkorbPatch({}));
    EXPECT_FALSE(u.inPapierkorbPatch({"t"}));  // only in the trash
    // Unknown paths are ignored. The moved entries go behind t with their other fields intact.
    const auto weg = u.inPapierkorbPatch({"a", "b", "nix"});
    ASSERT_TRUE(weg);
    EXPECT_EQ(weg->value("sourceFiles"), json("[{'name':'ohne Pfad'}]"));
    EXPECT_EQ(weg->value("sourceFilesTrash"),
              json("[{'storagePath':'t'},{'storagePath':'a','name':'A'},{'storagePath':'b'}]"));
    // An empty path matches the entry that has none, so it joins t in the trash.
    const auto ohnePfad = u.inPapierkorbPatch({""});
    ASSERT_TRUE(ohnePfad);
    EXPECT_EQ(ohnePfad->value("sourceFilesTrash").alsListe().size(), 2);

    EXPECT_FALSE(u.ausPapierkorbPatch({"a"}));
    const auto zurueck = u.ausPapierkorbPatch({"t"});
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->value("sourceFiles").alsListe().size(), 4);
    EXPECT_EQ(zurueck->value("sourceFiles").alsListe().at(3), json("{'storagePath':'t'}"));
    // The emptied trash is written as an empty list; leaving the key out would not clear the
    // stored one.
    EXPECT_EQ(zurueck->value("sourceFilesTrash"), json("[]"));

    // The patch is built from the summary: an entry the summary omits drops out on save.
    const Objekt o = Objekt::lesen(fixture(QStringLiteral("mietwohnung.json")));
    ASSERT_TRUE(o.unterlagen);
    const auto roh = o.datenFelder().wert(QStringLiteral("sourceFiles"));
    ASSERT_TRUE(roh);
    // A summary without files, although the record it comes from has some; the patch below
    // therefore holds the new file alone.
    const ObjektUnterlagen kurz{o.unterlagen->gruppen, 0, 0, {}, {}, std::nullopt};
    const auto patch = kurz.dateienPatch({Unterlage::neu("neu.pdf", "application/pdf", 1, "p/neu.pdf")});
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->value("sourceFiles"),
              JSONWert(JSONWert::Liste{Unterlage::neu("neu.pdf", "application/pdf", 1, "p/neu.pdf").roh}));
    // Confirms that the raw data does contain a file which the patch no longer lists.
    EXPECT_EQ(speicherPfad(roh->alsListe().at(0)), QStringLiteral("property-documents/3f2b/energieausweis.pdf"));
}
