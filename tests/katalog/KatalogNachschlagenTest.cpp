/*
 * Checks the lookups on a catalog that is already in memory: texts by key, by dotted path and by
 * step number, and what comes back when a key or a whole section is missing. Most tests copy the
 * shipped catalog or build a single section by hand and overwrite just the fields the lookup
 * reads, so the expected result can be followed within the test. Small JSON literals serve as
 * trees for the path and step lookups. The fallback differs from method to method: the key itself,
 * an empty text, a substitute given by the caller, or no value. A change to one of them has to be
 * checked against its own test.
 */
#include "KatalogTestHilfe.h"

namespace {
using Eingabe = Katalog::ObjektAbschnitt::Eingabe;

JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text)); }

// The shipped catalog with its `texte` tree replaced.
Katalog mitTexte(const char* texte) {
    // Takes a copy, because the catalog returned here is one shared constant object that other
    // tests read too.
    Katalog k = Katalog::standard();
    k.texte = json(texte);
    return k;
}
}  // namespace

TEST(KatalogNachschlagen, AuswahlText) {
    Katalog k = Katalog::standard();
    k.auswahl = {{u"farbe"_qs, {{u"rot"_qs, u"Rot"_qs}, {u"blau"_qs, std::nullopt}, {u"rot"_qs, u"Zweites Rot"_qs}}}};
    // A missing value and an empty one both yield no text, unlike an unknown value, which is shown
    // as it is.
    EXPECT_EQ(k.auswahlText(u"farbe"_qs, std::nullopt), std::nullopt);
    EXPECT_EQ(k.auswahlText(u"farbe"_qs, u""_qs), std::nullopt);
    EXPECT_EQ(k.auswahlText(u"farbe"_qs, u"rot"_qs), u"Rot"_qs);  // the first entry wins
    // The entry exists but has no title, so its key is shown.
    EXPECT_EQ(k.auswahlText(u"farbe"_qs, u"blau"_qs), u"blau"_qs);
    EXPECT_EQ(k.auswahlText(u"farbe"_qs, u"Rot"_qs), u"Rot"_qs);  // not in the list: the value
    EXPECT_EQ(k.auswahlText(u"gibtEsNicht"_qs, u"rot"_qs), u"rot"_qs);
    // The comparison is exact: a key in another case, with blanks or a label is not a key.
    k.auswahl = {{u"stufe"_qs, {{u"a"_qs, u"Erstes"_qs}, {u"b"_qs, u"Zweites"_qs}}}};
    // None of these is a key, and a miss returns the input unchanged, blanks included: " a " stays
    // " a ".
    for (const QString& roh : {u"A"_qs, u" a "_qs, u"erstes"_qs, u"Erstes"_qs, u"ZWEITES"_qs})
        EXPECT_EQ(k.auswahlText(u"stufe"_qs, roh), roh) << roh.toStdString();
    EXPECT_EQ(k.auswahlText(u"stufe"_qs, u"b"_qs), u"Zweites"_qs);
    // Where outside labels come in, they are read as keys.
    EXPECT_EQ(k.auswahlWert(u"stufe"_qs, u" A "_qs), u"a"_qs);
    // This lookup runs from label to key and ignores case: "zweites" meets the title "Zweites" and
    // yields b.
    EXPECT_EQ(k.auswahlWert(u"stufe"_qs, u"zweites"_qs), u"b"_qs);
}

TEST(KatalogNachschlagen, Platzhalter) {
    const PlatzhalterWerte werte = {{u"n"_qs, u"3"_qs}, {u"leer"_qs, u"x"_qs}};
    // Every occurrence of a known placeholder is replaced, and one without a value stays in the
    // text, braces included. Names are case-sensitive, so {N} is not filled from n.
    EXPECT_EQ(Platzhalter::ersetzen(u"{n} von {n}, {m}"_qs, werte), u"3 von 3, {m}"_qs);
    EXPECT_EQ(Platzhalter::ersetzen(u"{N}"_qs, werte), u"{N}"_qs);
    // A key missing from a map is the text, with its placeholders filled too.
    KatalogChat chat;
    // The map of a default chat section has no such key, so the key serves as the text and {n}
    // becomes 3.
    EXPECT_EQ(chat.text(u"fehlt {n}"_qs, werte), u"fehlt 3"_qs);
    KatalogKonto konto;
    konto.sicherheit = {{u"passwordDesc"_qs, u"Mindestens {min} Zeichen."_qs}};
    EXPECT_EQ(konto.sicherheitText(u"passwordDesc"_qs, {{u"min"_qs, u"8"_qs}}), u"Mindestens 8 Zeichen."_qs);
}

TEST(KatalogNachschlagen, TextAmPfad) {
    const JSONWert baum = json(R"({"a": {"b": "Text {x}", "z": 3, "l": [], "o": {}}})");
    EXPECT_EQ(baum.text(u"a.b", {{u"x"_qs, u"1"_qs}}), u"Text 1"_qs);
    // Empty parts between dots are skipped, so ".a..b." leads to the same place as "a.b".
    EXPECT_EQ(baum.text(u".a..b."), u"Text {x}"_qs);
    // Only a text at the end of the path counts. A number, a list, an object, a step below a text
    // and an unknown key all give an empty text, not an error.
    for (const char16_t* p : {u"a.z", u"a.l", u"a.o", u"a", u"a.b.c", u"x"})
        EXPECT_EQ(baum.text(p), u""_qs) << QString::fromUtf16(p).toStdString();
    EXPECT_EQ(json(R"("nur")").text(u""), u"nur"_qs);
    // A path of nothing but dots has no parts left and therefore means the root, like the empty
    // path.
    EXPECT_EQ(json(R"("nur")").text(u".."), u"nur"_qs);
    // Unlike text(), this lookup returns values of other kinds as well; it comes back empty only
    // when the path leads nowhere.
    EXPECT_EQ(baum.wertAmPfad(u"a.z"), JSONWert(3));
    EXPECT_EQ(baum.wertAmPfad(u""), baum);
    EXPECT_FALSE(baum.wertAmPfad(u"a.b.c"));
}

TEST(KatalogNachschlagen, FeldTitelNachSchrittnummer) {
    // Steps are searched by number, not in text order, which would put step10 before step2. What
    // follows "step" must be a whole number and may carry a sign, so step-1 and step+3 take part,
    // while stepX, step, step2a and "andere" are ignored.
    const Katalog k = mitTexte(R"({
        "step10": {"a": "zehn", "b": "zehn"},
        "step2": {"a": "zwei", "b": 5},
        "stepX": {"c": "nie"}, "step": {"c": "nie"}, "step2a": {"c": "nie"},
        "step-1": {"d": "minus eins"}, "step+3": {"e": "plus drei"},
        "andere": {"a": "nie"}})");
    EXPECT_EQ(k.feldTitel(u"a"_qs), u"zwei"_qs);
    EXPECT_EQ(k.feldTitel(u"b"_qs), u"zehn"_qs);  // a number in an earlier step is passed over
    EXPECT_EQ(k.feldTitel(u"c"_qs), std::nullopt);
    EXPECT_EQ(k.feldTitel(u"d"_qs), u"minus eins"_qs);
    EXPECT_EQ(k.feldTitel(u"e"_qs), u"plus drei"_qs);
    // A root that is no object has no steps, which yields no title instead of an error.
    EXPECT_EQ(mitTexte("[1]").feldTitel(u"a"_qs), std::nullopt);
}

TEST(KatalogNachschlagen, TexteAbschnitt) {
    // This tree has no titles for the two fixed fields, so the built-in ones, "Titel" and
    // "Beschreibung", are expected below.
    const Katalog ohne = mitTexte(R"({"step1": {"x": "y"}})");
    const auto a = ohne.texteAbschnitt();
    EXPECT_EQ(a.id, u"texte"_qs);
    EXPECT_EQ(a.titel, u"Titel und Texte"_qs);
    // Fatal on purpose, since the next lines index the first two fields.
    ASSERT_GE(a.felder.size(), 2);
    EXPECT_EQ(a.felder[0].titel, u"Titel"_qs);
    EXPECT_EQ(a.felder[0].eingabe, Eingabe::text);
    EXPECT_EQ(a.felder[1].schluessel, u"descriptionText"_qs);
    EXPECT_EQ(a.felder[1].titel, u"Beschreibung"_qs);
    EXPECT_EQ(a.felder[1].eingabe, Eingabe::langtext);
    // Two fixed fields come first, then one for each entry of beschreibungen in the object view.
    EXPECT_EQ(a.felder.size(), 2 + ohne.objektAnsicht.beschreibungen.size());

    // The description title comes from "description", not from the field key.
    const Katalog mit =
        mitTexte(R"({"step1": {"objectTitle": "Überschrift", "descriptionText": "falsch", "description": "Text"}})");
    EXPECT_EQ(mit.texteAbschnitt().felder[0].titel, u"Überschrift"_qs);
    EXPECT_EQ(mit.texteAbschnitt().felder[1].titel, u"Text"_qs);

    // Yields how many fields the import variant adds to the plain section. The literal must be a
    // JSON object, because the result of objektWert() is dereferenced.
    const auto mitRest = [&](const char* wert) {
        return ohne.texteAbschnittMitImport(*json(wert).objektWert()).felder.size() - a.felder.size();
    };
    // The kind of the value decides, not its content: an empty text adds the field, a number or
    // null does not.
    EXPECT_EQ(mitRest(R"({"importRestText": ""})"), 1);
    EXPECT_EQ(mitRest(R"({"importRestText": 3})"), 0);
    EXPECT_EQ(mitRest(R"({"importRestText": null})"), 0);
    EXPECT_EQ(ohne.texteAbschnittMitImport(*json(R"({"importRestText": "x"})").objektWert()).felder.last().titel,
              u"Sonstiges aus dem Import (nur intern)"_qs);
}

TEST(KatalogNachschlagen, Objekttyp) {
    Katalog k = Katalog::standard();
    // Listed first and with "haus" as its category, so a single pass that accepted either match
    // would return this entry. Expecting the other one shows that all keys are tried before any
    // category.
    KatalogObjekttyp kat;
    kat.schluessel = u"a"_qs;
    kat.hauptkategorie = u"haus"_qs;
    KatalogObjekttyp haus;
    haus.schluessel = u"haus"_qs;
    haus.hauptkategorie = u"b"_qs;
    k.objekttypen = {kat, haus};
    EXPECT_EQ(k.objekttyp(u"haus"_qs)->schluessel, u"haus"_qs);  // the key wins over the category
    // No entry has the key b, so the category decides.
    EXPECT_EQ(k.objekttyp(u"b"_qs)->schluessel, u"haus"_qs);
    EXPECT_FALSE(k.objekttyp(std::nullopt));
    EXPECT_FALSE(k.objekttyp(u"c"_qs));
}

TEST(KatalogNachschlagen, BasisPreisfeldUndFrage) {
    KatalogBasis b = Katalog::standard().basis;
    // The input is put into lower case before it is compared, but the list is not. "RENT" becomes
    // "rent" and matches, while "MIETE" becomes "miete" and misses the entry in capitals.
    b.mietArten = {u"rent"_qs, u"MIETE"_qs};
    b.preisFelder = {u"coldRent"_qs, u"purchasePrice"_qs};
    EXPECT_EQ(b.preisFeld(u"RENT"_qs), u"coldRent"_qs);
    EXPECT_EQ(b.preisFeld(u"MIETE"_qs), u"purchasePrice"_qs);  // listed in capitals: never matches
    // No marketing type at all is treated like a purchase.
    EXPECT_EQ(b.preisFeld(std::nullopt), u"purchasePrice"_qs);

    // A question arises only if the change leads to another price field and the old field holds
    // something; it names the new type and the old field.
    const auto frage = [&](std::optional<QString> alt, QString neu, const char* werte) {
        return b.preisFrage(alt, neu, *json(werte).objektWert());
    };
    // Both spellings lead to coldRent, so nothing is asked although 900 is entered.
    EXPECT_FALSE(frage(u"rent"_qs, u"Rent"_qs, R"({"coldRent": 900})"));
    // An empty text, an empty list, null and a missing key count as no price.
    for (const char* leer : {R"({"coldRent": ""})", R"({"coldRent": []})", R"({"coldRent": null})", "{}"})
        EXPECT_FALSE(frage(u"rent"_qs, u"buy"_qs, leer)) << leer;
    // Zero, a blank, false and an empty object count as filled: only the forms in the loop above
    // are taken as empty.
    for (const char* voll :
         {R"({"coldRent": 0})", R"({"coldRent": " "})", R"({"coldRent": false})", R"({"coldRent": {}})"})
        EXPECT_EQ(frage(u"rent"_qs, u"buy"_qs, voll), (KatalogBasis::PreisFrage{u"buy"_qs, u"coldRent"_qs})) << voll;
    // The argument is the price field being left: leaving purchasePrice means changing to rent,
    // leaving coldRent means changing away from it.
    EXPECT_EQ(b.wechselText(u"purchasePrice"_qs), b.preisWechsel.zuMiete);
    EXPECT_EQ(b.wechselText(u"coldRent"_qs), b.preisWechsel.wegVonMiete);

    // Two entries share the key x. The lookup of types takes the first, while the options of the
    // section below keep both.
    KatalogBasis::Objektart eins{u"x"_qs, u"Eins"_qs, {{u"1"_qs, u"Erster"_qs}}};
    KatalogBasis::Objektart zwei{u"x"_qs, u"Zwei"_qs, {{u"2"_qs, u"Zweiter"_qs}}};
    b.objektarten = {eins, zwei};
    EXPECT_EQ(b.objekttypen(u"x"_qs), eins.typen);
    EXPECT_TRUE(b.objekttypen(std::nullopt).isEmpty());

    const auto a = b.abschnitt();
    ASSERT_EQ(a.felder.size(), 5);
    EXPECT_EQ(a.id, u"basis"_qs);
    EXPECT_EQ(a.felder[1].optionen,
              (QList<KatalogObjektAbschnitt::Option>{{u"x"_qs, u"Eins"_qs}, {u"x"_qs, u"Zwei"_qs}}));
    EXPECT_EQ(a.felder[2].schluessel, u"objectType"_qs);
    EXPECT_FALSE(a.felder[2].optionen);
    EXPECT_EQ(a.felder[4].eingabe, Eingabe::text);
}

// Lookups of the sections and their fallbacks when a section is absent.
TEST(KatalogNachschlagen, OhneOptionaleAbschnitte) {
    // The lookups below take the optional section as an argument, so callers need not check
    // whether it is there.
    const Katalog k = ohneOptionaleAbschnitte();
    EXPECT_FALSE(k.portale || k.team || k.konto || k.bildKi || k.unterlagen || k.objektLinks || k.widerruf);
    // The base address ends in a slash, and the result must not contain a second one before
    // "portale".
    EXPECT_EQ(KatalogPortale::is24StartAdresse(k.portale, u"https://web.example/"_qs),
              u"https://web.example/portale/immoscout-verbinden?app=1"_qs);
    EXPECT_EQ(KatalogObjektPortale::meldung(k.objektPortale, u"eingereiht"_qs, u"Zur Veröffentlichung eingereiht"_qs),
              u"Zur Veröffentlichung eingereiht"_qs);
    EXPECT_EQ(KatalogObjektPortale::planText(k.objektPortale, u"planNeu"_qs, {{u"namen"_qs, u"X"_qs}}), u""_qs);
    EXPECT_EQ(KatalogTeam::rollenTitel(k.team, u"admin"_qs), u"admin"_qs);
    EXPECT_EQ(KatalogProfil::werdegangTitel(k.profil, u"job"_qs), u"job"_qs);
    EXPECT_EQ(KatalogProfil::standardSichtbarkeit().size(), 11);
    EXPECT_EQ(KatalogProfil::standardStamm().land, u"Länderprofil"_qs);
    EXPECT_EQ(KatalogBildKi::GrundrissSchwellen{}, (KatalogBildKi::GrundrissSchwellen{128, 0.15, 10, 215}));
    // 20 MiB: 20 * 1024 * 1024 = 20971520.
    EXPECT_EQ(KatalogUnterlagen::standardMaxBytes, 20971520);
    EXPECT_EQ(KatalogKonto::standardPasswortMindestens, 8);
    EXPECT_EQ(KatalogObjektLinks{}.pinMin, 6);
    EXPECT_EQ(KatalogWiderruf{}.nameMax, 120);
    EXPECT_EQ(KatalogFotoStudio{}.maxVerpixelt, 40);
    EXPECT_FALSE(k.bewertung.has_value());
}

TEST(KatalogNachschlagen, Abschnittstexte) {
    const Katalog& k = Katalog::standard();
    // Fatal, because the rest of the test dereferences these sections.
    ASSERT_TRUE(k.portale && k.objektPortale && k.konto && k.bildKi && k.unterlagen && k.fotoStudio && k.assistent);

    KatalogObjektPortale op = *k.objektPortale;
    // An entry that exists but is empty counts as missing, so the substitute is returned.
    op.meldungen[u"eingereiht"_qs] = QString();
    op.texte[u"planNeu"_qs] = u"{namen} und {namen}"_qs;
    EXPECT_EQ(KatalogObjektPortale::meldung(op, u"eingereiht"_qs, u"Ersatz"_qs), u"Ersatz"_qs);
    EXPECT_EQ(KatalogObjektPortale::planText(op, u"planNeu"_qs, {{u"namen"_qs, u"IS24"_qs}}), u"IS24 und IS24"_qs);
    EXPECT_EQ(KatalogObjektPortale::planText(op, u"gibtEsNicht"_qs), u""_qs);
    // The substitute is returned with its placeholder still open, since no values are passed.
    EXPECT_EQ(k.portale->text(u"gibtEsNicht"_qs, u"Ersatz {n}"_qs), u"Ersatz {n}"_qs);

    KatalogPortale::Is24::Feld nurHinweis{u"Access Token"_qs, u"Hinweis"_qs, std::nullopt, std::nullopt};
    // With the last two members unset, "accessToken" gets no hint for either flag, although the
    // general one is set; "tokenSecret" does get it.
    EXPECT_FALSE(nurHinweis.hinweisFuer(u"accessToken"_qs, true));
    EXPECT_FALSE(nurHinweis.hinweisFuer(u"accessToken"_qs, false));
    EXPECT_EQ(nurHinweis.hinweisFuer(u"tokenSecret"_qs, true), u"Hinweis"_qs);

    KatalogKonto::Loeschen loeschen;
    loeschen.service = u"hilfe@example.de"_qs;
    loeschen.texte = {{u"adresse"_qs, u"Schreib an {service}."_qs}};
    EXPECT_EQ(loeschen.text(u"adresse"_qs), u"Schreib an hilfe@example.de."_qs);
    // The section fills {service} from its own member, but a value passed by the caller under the
    // same name wins.
    EXPECT_EQ(loeschen.text(u"adresse"_qs, {{u"service"_qs, u"mir"_qs}}), u"Schreib an mir."_qs);

    EXPECT_EQ(k.bildKi->text(u"gibtEsNicht"_qs), u"gibtEsNicht"_qs);
    EXPECT_EQ(k.unterlagen->text(u"gibtEsNicht"_qs), u"gibtEsNicht"_qs);
    EXPECT_EQ(k.unterlagen->gruppenTitel(u"neu"_qs), u"neu"_qs);
    EXPECT_EQ(k.assistent->verlaufText(u"gibtEsNicht"_qs), u"gibtEsNicht"_qs);

    KatalogFotoStudio f;
    f.regler = {{u"clarity"_qs, u"Klarheit"_qs}};
    // "clarity" is in both maps to show the order: regler first, then texte, then the key itself,
    // as for "vignette".
    f.texte = {{u"sharpen"_qs, u"Schärfe"_qs}, {u"clarity"_qs, u"nie"_qs}};
    f.looks = {{u"a"_qs, u"Erster"_qs}, {u"a"_qs, u"Zweiter"_qs}};
    EXPECT_EQ(f.reglerText(u"clarity"_qs), u"Klarheit"_qs);
    EXPECT_EQ(f.reglerText(u"sharpen"_qs), u"Schärfe"_qs);
    EXPECT_EQ(f.reglerText(u"vignette"_qs), u"vignette"_qs);
    EXPECT_EQ(f.lookTitel(u"a"_qs), u"Erster"_qs);
    EXPECT_EQ(f.werkzeugText(u"crop"_qs), u"crop"_qs);
    // -0.0 and 0.0 compare equal, so they need the same hash; otherwise a QHash or QSet could hold
    // equal values twice.
    EXPECT_EQ(qHash(KatalogFotoStudio::Regler{u"r"_qs, -0.0, 1}), qHash(KatalogFotoStudio::Regler{u"r"_qs, 0.0, 1}));

    const auto orig = std::find_if(k.fotoStudio->formate.begin(), k.fotoStudio->formate.end(),
                                   [](const auto& x) { return x.id == u"orig"_qs; });
    // Must stop the test here, because the end iterator may not be dereferenced on the next line.
    ASSERT_NE(orig, k.fotoStudio->formate.end());
    EXPECT_FALSE(orig->verhaeltnis);
}

TEST(KatalogNachschlagen, AssistentVerlaufUndKategorie) {
    QJsonObject o = ausgeliefertesObjekt();
    const QJsonValue verlauf =
        QJsonDocument::fromJson(
            R"({"leer": "Nichts", "zahl": 3, "liste": ["a"], "gruppen": {"today": "Heute", "flag": true}})")
            .object();
    const Katalog k = Katalog::ausBytes(bytesAus(geaendert(o, {u"assistent"_qs, u"verlauf"_qs}, verlauf)));
    // Only texts are kept: the number, the list and the flag are dropped without an error. The
    // groups go into a member of their own and do not appear here.
    EXPECT_EQ(k.assistent->verlauf.texte, (KatalogTexte{{u"leer"_qs, u"Nichts"_qs}}));
    EXPECT_EQ(k.assistent->verlauf.gruppen, (KatalogTexte{{u"today"_qs, u"Heute"_qs}}));

    KatalogAssistent a;
    a.kategorien = {{u"objekte"_qs, u"Objekte"_qs}, {u"sonstiges"_qs, u"Sonstiges"_qs}};
    EXPECT_EQ(a.kategorie(u"objekte"_qs)->titel, u"Objekte"_qs);
    EXPECT_EQ(a.kategorie(u"neu"_qs)->titel, u"Sonstiges"_qs);
    EXPECT_EQ(a.kategorie(std::nullopt)->titel, u"Sonstiges"_qs);
    // The fallback is the entry with the key "sonstiges", not simply the last one: with only
    // "objekte" left, an unknown key finds nothing.
    a.kategorien.removeLast();
    EXPECT_FALSE(a.kategorie(u"neu"_qs));
}

TEST(KatalogNachschlagen, SchreibhilfeTextbausteineFormat) {
    const Katalog& k = Katalog::standard();
    KatalogSchreibhilfe s;
    // Both entries have the key k, and the first is returned. The comparison is exact, so a
    // capital K finds nothing.
    s.felder = {{u"a"_qs, u"k"_qs, u"Eins"_qs}, {u"b"_qs, u"k"_qs, u"Zwei"_qs}};
    EXPECT_EQ(s.feld(u"k"_qs)->feld, u"a"_qs);
    EXPECT_FALSE(s.feld(u"K"_qs));

    KatalogTextbausteine t;
    t.toepfe = {{u"lage"_qs, u"Lage"_qs}, {u"ohne"_qs, std::nullopt}};
    EXPECT_EQ(t.topfText(u"lage"_qs), u"Lage"_qs);
    // A pot without a title and an unknown pot both show their key.
    EXPECT_EQ(t.topfText(u"ohne"_qs), u"ohne"_qs);
    EXPECT_EQ(t.topfText(u"neu"_qs), u"neu"_qs);
    // Both {titel} are replaced, while {Titel} stays because the name is case-sensitive.
    t.verwaltung.loeschenText = u"„{titel}“ und {titel}, nicht {Titel}"_qs;
    EXPECT_EQ(t.verwaltung.loeschenFrage(u"A"_qs), u"„A“ und A, nicht {Titel}"_qs);

    EXPECT_EQ(k.textFormat.knopfText(u"rivur"), k.textFormat.texte.rivur);
    EXPECT_EQ(k.textFormat.knopfText(u"fett"), k.textFormat.texte.fett);
    // An unknown button yields no value here, not its own name as with topfText().
    EXPECT_FALSE(k.textFormat.knopfText(u"unterstrichen"));
}
