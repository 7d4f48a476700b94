/*
 * Checks what a listing derives from its raw members: state and title, verification, visibility,
 * marketing status, merged fields, picture paths, description and address. Most cases are rows of
 * a table whose JSON fragment goes through objekt() and Objekt::lesen, so parsing and derivation
 * are tested together. The later tests cover the import check entries, which must survive a round
 * trip through JSON, and the catalogue texts with their fallbacks.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "model/Objekt.h"
#include "model/ObjektKatalogTexte.h"

namespace {

// Wraps a fragment of members into an object with a fixed id: 'visibility':'public' becomes a
// second member after the id. Every single quote turns into a double quote, so the values
// themselves cannot contain an apostrophe. An empty fragment adds no comma and leaves a listing
// with just the id.
Objekt objekt(const QString& mitglieder = {}) {
    QString text = QStringLiteral("{\"id\":\"5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d\"");
    if (!mitglieder.isEmpty()) text += u',' + QString(mitglieder).replace(u'\'', u'"');
    return Objekt::lesen(JSONWert::lesen((text + u'}').toUtf8()));
}

}  // namespace

TEST(ObjektStand, StandTitelUndVerifizierung) {
    struct Fall {
        const char* mitglieder;
        Objekt::Stand stand;
        const char* titel;
        bool verifiziert;
    };
    // A blocking date beats the visibility, and a bare date is enough. An inactive public listing
    // is a draft. The visibility is matched exactly, so PUBLIC falls to draft as well. Without a
    // verification status, online and blocked listings count as verified and the others do not; a
    // given status decides instead, so public with pending is unverified and archived with
    // VERIFIED is verified. That status ignores case but not blanks: the one with a trailing blank
    // does not count.
    const Fall faelle[] = {
        {"'visibility':'public'", Objekt::Stand::online, "Online", true},
        {"'visibility':'public','ist_aktiv':false", Objekt::Stand::entwurf, "Entwurf", false},
        {"'visibility':'public','gesperrt_seit':'2025-01-01T00:00:00Z'", Objekt::Stand::gesperrt, "Offline", true},
        {"'visibility':'archived','gesperrt_seit':'2025-01-01'", Objekt::Stand::gesperrt, "Offline", true},
        {"'visibility':'off_market'", Objekt::Stand::offMarket, "Off-Market", false},
        {"'visibility':'archived'", Objekt::Stand::archiviert, "Archiviert", false},
        {"'visibility':'private'", Objekt::Stand::entwurf, "Entwurf", false},
        {"'visibility':'PUBLIC'", Objekt::Stand::entwurf, "Entwurf", false},
        {"'visibility':'public','verification_status':'Verified'", Objekt::Stand::online, "Online", true},
        {"'visibility':'public','verification_status':'pending'", Objekt::Stand::online, "Online", false},
        {"'visibility':'archived','verification_status':'VERIFIED'", Objekt::Stand::archiviert, "Archiviert", true},
        {"'visibility':'public','verification_status':'verified '", Objekt::Stand::online, "Online", false},
    };
    for (const Fall& f : faelle) {
        // Adds the row's JSON to failure messages, as the expectations below are the same for each
        // row.
        SCOPED_TRACE(f.mitglieder);
        const Objekt o = objekt(QString::fromUtf8(f.mitglieder));
        EXPECT_EQ(o.stand(), f.stand);
        EXPECT_EQ(titel(o.stand()), QString::fromUtf8(f.titel));
        EXPECT_EQ(o.istVerifiziert(), f.verifiziert);
    }
}

TEST(ObjektStand, Sichtbarkeit) {
    // A missing visibility is private, the most closed reading; ausArchiv() below treats a missing
    // value the other way round.
    EXPECT_EQ(Sichtbarkeit(std::nullopt), Sichtbarkeit::privat());
    EXPECT_EQ(Sichtbarkeit(QStringLiteral("off_market")), Sichtbarkeit::offMarket());
    // Known values are matched with their exact case. Other text is kept unchanged in andere(),
    // takes part in the comparison and comes back from rohWert(), so an unknown value is not lost.
    EXPECT_EQ(Sichtbarkeit(QStringLiteral("Public")), Sichtbarkeit::andere(QStringLiteral("Public")));
    EXPECT_NE(Sichtbarkeit::andere(QStringLiteral("a")), Sichtbarkeit::andere(QStringLiteral("b")));
    EXPECT_EQ(Sichtbarkeit::andere(QStringLiteral("entwurf")).rohWert(), QStringLiteral("entwurf"));
    EXPECT_EQ(Sichtbarkeit::archiviert().rohWert(), QStringLiteral("archived"));

    struct Fall {
        std::optional<QString> roh;
        Sichtbarkeit erwartet;
    };
    // Only the exact texts private and off_market bring back their own visibility. Everything else
    // here leads to public: a missing value, Private with a capital, and archived itself, which
    // would otherwise leave the listing in the archive.
    const Fall archiv[] = {
        {QStringLiteral("private"), Sichtbarkeit::privat()},
        {QStringLiteral("off_market"), Sichtbarkeit::offMarket()},
        {QStringLiteral("archived"), Sichtbarkeit::oeffentlich()},
        {QStringLiteral("public"), Sichtbarkeit::oeffentlich()},
        {std::nullopt, Sichtbarkeit::oeffentlich()},
        {QStringLiteral("Private"), Sichtbarkeit::oeffentlich()},
    };
    // The rows hold optionals, so the message shows a dash for the missing one.
    for (const Fall& f : archiv)
        EXPECT_EQ(Sichtbarkeit::ausArchiv(f.roh), f.erwartet) << f.roh.value_or(QStringLiteral("-")).toStdString();
    // The same rule reached through the listing's own member instead of the static function.
    EXPECT_EQ(objekt(QStringLiteral("'visibility_before_archive':'off_market'")).sichtbarkeitVorArchivWert(),
              Sichtbarkeit::offMarket());
}

TEST(ObjektStand, Vermarktungsstand) {
    struct Fall {
        const char* mitglieder;
        std::optional<Vermarktungsstand> erwartet;
    };
    // The formular decides as soon as it has the key, even with an unusable value: the number 4
    // gives no status and does not fall back to reserviert. A formular without the key leaves the
    // decision to listing_data. There only the top level counts, so a status inside formFields is
    // not found. Case matters, and listing_data that is a plain text gives no status.
    const Fall faelle[] = {
        {"'listing_data':{'lifecycleStatus':'verkauft'}", Vermarktungsstand::verkauft},
        {"'listing_data':{'lifecycleStatus':'reserviert'},'formular':{'lifecycleStatus':'akquise'}",
         Vermarktungsstand::akquise},
        {"'listing_data':{'lifecycleStatus':'reserviert'},'formular':{'lifecycleStatus':4}", std::nullopt},
        {"'listing_data':{'lifecycleStatus':'reserviert'},'formular':{'rooms':2}", Vermarktungsstand::reserviert},
        {"'listing_data':{'formFields':{'lifecycleStatus':'verkauft'}}", std::nullopt},
        {"'listing_data':{'lifecycleStatus':'Verkauft'}", std::nullopt},
        {"'listing_data':'frei'", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.mitglieder);
        EXPECT_EQ(objekt(QString::fromUtf8(f.mitglieder)).vermarktungsstand(), f.erwartet);
    }
    EXPECT_EQ(vermarktungsstandAus(QStringLiteral("in_vermarktung")), Vermarktungsstand::inVermarktung);
    EXPECT_EQ(rohText(Vermarktungsstand::inVermarktung), QStringLiteral("in_vermarktung"));
    // Pins the size of the list; adding a status means changing this number too.
    EXPECT_EQ(alleVermarktungsstaende().size(), 4);
    EXPECT_EQ(objektRolleAus(QStringLiteral("Projekt")), std::nullopt);
    EXPECT_EQ(rohText(ObjektRolle::einheit), QStringLiteral("einheit"));
}

TEST(ObjektStand, ZusammengefuehrteDatenUndFelder) {
    // The same key with three values shows the precedence: rooms is 3 at the top, 4 in aiExtracted
    // and 5 in formFields, and the 5 from formFields wins. The area of 50 exists only in
    // aiExtracted and is lifted to the top level. The two containers themselves must not appear in
    // the result.
    const Objekt o = objekt(
        QStringLiteral("'listing_data':{'rooms':3,'aiExtracted':{'rooms':4,'area':50},'formFields':{'rooms':5}}"));
    const auto daten = o.datenFelder();
    EXPECT_EQ(daten.wert(QStringLiteral("rooms")), JSONWert(5));
    EXPECT_EQ(daten.wert(QStringLiteral("area")), JSONWert(50));
    EXPECT_FALSE(daten.enthaelt(QStringLiteral("aiExtracted")));
    EXPECT_FALSE(daten.enthaelt(QStringLiteral("formFields")));
    // Overlays that are no objects are dropped, and so are their keys.
    EXPECT_EQ(
        JSONWert(objekt(QStringLiteral("'listing_data':{'a':1,'aiExtracted':[1],'formFields':null}")).datenFelder()),
        json("{'a':1}"));

    // An empty formular still stands for the whole map, but not for a single key.
    const Objekt leer = objekt(QStringLiteral("'listing_data':{'rooms':3},'formular':{}"));
    EXPECT_TRUE(leer.felder().empty());
    EXPECT_EQ(leer.feldWert(QStringLiteral("rooms")), JSONWert(3));
    // feldWert() decides key by key: rooms is 2 from the formular, while floor is missing there
    // and comes from listing_data as 1. felder() above instead took the empty formular as the
    // whole answer.
    const Objekt voll = objekt(QStringLiteral("'listing_data':{'rooms':3,'floor':1},'formular':{'rooms':2}"));
    EXPECT_EQ(voll.feldWert(QStringLiteral("rooms")), JSONWert(2));
    EXPECT_EQ(voll.feldWert(QStringLiteral("floor")), JSONWert(1));
}

TEST(ObjektStand, BildpfadeBeschreibungAdresse) {
    // imagePaths is the fallback for an images list that yields no path. One usable entry in
    // images is enough to ignore imagePaths, and entries are trimmed before they count.
    EXPECT_EQ(objekt(QStringLiteral("'listing_data':{'images':[],'imagePaths':['a','b']}")).bildPfade(),
              (QStringList{"a", "b"}));
    EXPECT_EQ(objekt(QStringLiteral("'listing_data':{'images':[' x '],'imagePaths':['a']}")).bildPfade(),
              (QStringList{"x"}));
    EXPECT_EQ(objekt(QStringLiteral("'listing_data':{'images':['']}")).bildPfade(), QStringList());

    struct Beschreibung {
        const char* mitglieder;
        std::optional<QString> erwartet;
    };
    // The formular comes first, then the keys of listing_data, including those merged in from
    // formFields. A value that is no text (3) or is blank is passed over and the next source is
    // tried. The doubled backslash reaches the JSON parser as an escape, so that row really tests
    // a line break as blank text. Results are trimmed, and no usable source gives nothing rather
    // than an empty text.
    const Beschreibung texte[] = {
        {"'formular':{'descriptionText':' Formular '},'listing_data':{'descriptionText':'Daten'}",
         QStringLiteral("Formular")},
        {"'formular':{'descriptionText':3},'listing_data':{'description':'Alt'}", QStringLiteral("Alt")},
        {"'listing_data':{'descriptionText':'\\n','objectDescription':'Objekt'}", QStringLiteral("Objekt")},
        {"'listing_data':{'formFields':{'descriptionText':'Aus dem Formular'}}", QStringLiteral("Aus dem Formular")},
        {"'listing_data':{}", std::nullopt},
    };
    for (const auto& f : texte)
        EXPECT_EQ(objekt(QString::fromUtf8(f.mitglieder)).beschreibung(), f.erwartet) << f.mitglieder;

    struct Adresse {
        const char* mitglieder;
        std::optional<QString> erwartet;
    };
    // Street and town are joined by a comma, postal code and city by a blank. Missing parts leave
    // no stray separator, so a city alone is just Berlin. The country does not appear, and a
    // street of blanks counts as missing.
    const Adresse adressen[] = {
        {"'address_street':'Hauptstr. 1'", QStringLiteral("Hauptstr. 1")},
        {"'address_postal_code':'10115','address_city':'Berlin'", QStringLiteral("10115 Berlin")},
        {"'address_city':'Berlin'", QStringLiteral("Berlin")},
        {"'address_street':'Hauptstr. 1','address_postal_code':'10115','address_city':'Berlin','address_country':'DE'",
         QStringLiteral("Hauptstr. 1, 10115 Berlin")},
        {"'address_street':'  '", std::nullopt},
    };
    for (const auto& f : adressen)
        EXPECT_EQ(objekt(QString::fromUtf8(f.mitglieder)).adresse(), f.erwartet) << f.mitglieder;
}

TEST(ObjektStand, PruefpunkteUndVerborgenes) {
    using E = Objekt::ImportPruefEintrag;
    // The key is the field, a hash sign and the fact id. Without a fact id the hash sign stays,
    // giving rooms# and not rooms.
    EXPECT_EQ(E::neu(QStringLiteral("rooms"), std::nullopt, QStringLiteral("offen"), QStringLiteral("?"), std::nullopt)
                  .schluessel,
              QStringLiteral("rooms#"));
    EXPECT_EQ(E::neu(QStringLiteral("rooms"), QStringLiteral("f1"), QStringLiteral("offen"), QStringLiteral("?"),
                     std::nullopt)
                  .schluessel,
              QStringLiteral("rooms#f1"));

    const E ohne = E::lesen(json("{'feld':'a','stand':'s','frage':'f','schluessel':'a#'}"));
    EXPECT_FALSE(ohne.lesarten);
    // An empty list of readings is not the same as a missing one: the optional is set, and the two
    // entries compare unequal.
    const E leer = E::lesen(json("{'feld':'a','stand':'s','frage':'f','schluessel':'a#','lesarten':[]}"));
    ASSERT_TRUE(leer.lesarten);
    EXPECT_TRUE(leer.lesarten->isEmpty());
    EXPECT_NE(ohne, leer);
    // A reading needs both wert and text, and one incomplete reading fails the whole entry. A wert
    // of null is allowed, as the round trip below shows; leaving the key out is not.
    EXPECT_THROW(E::lesen(json("{'feld':'a','stand':'s','frage':'f','schluessel':'a#','lesarten':[{'text':'x'}]}")),
                 Dekodierfehler);
    EXPECT_THROW(E::lesen(json("{'feld':'a','stand':'s','frage':'f','schluessel':'a#','lesarten':[{'wert':1}]}")),
                 Dekodierfehler);

    // Written back with the same keys: factId and lesarten only when present.
    const JSONWert voll = json(
        "{'feld':'a','factId':'x','stand':'s','frage':'f','schluessel':'a#x','lesarten':[{'wert':null,'text':'t'}]}");
    EXPECT_EQ(E::lesen(voll).json(), voll);
    EXPECT_EQ(ohne.json(), json("{'feld':'a','stand':'s','frage':'f','schluessel':'a#'}"));
    const JSONWert verborgen = json("{'art':'strasse','texte':['descriptionText'],'satz':'S'}");
    EXPECT_EQ(Objekt::VerborgenImText::lesen(verborgen).json(), verborgen);
}

TEST(ObjektStand, VermarktungsstandTitelAusDemKatalog) {
    EXPECT_EQ(titel(Vermarktungsstand::inVermarktung), QStringLiteral("In Vermarktung"));
    EXPECT_EQ(titel(Vermarktungsstand::akquise), QStringLiteral("Akquise"));
    // An entry without a text shows its key, and of two entries with the same key the first one
    // counts, so b gives Bee. A key that is not in the list comes back unchanged, even where the
    // status of that name has a title elsewhere.
    const QList<KatalogEintrag> liste{{QStringLiteral("a"), std::nullopt},
                                      {QStringLiteral("b"), QStringLiteral("Bee")},
                                      {QStringLiteral("b"), QStringLiteral("Zweites")}};
    EXPECT_EQ(ObjektKatalogTexte::eintragText(liste, QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(ObjektKatalogTexte::eintragText(liste, QStringLiteral("b")), QStringLiteral("Bee"));
    EXPECT_EQ(ObjektKatalogTexte::eintragText(liste, QStringLiteral("in_vermarktung")),
              QStringLiteral("in_vermarktung"));
}
