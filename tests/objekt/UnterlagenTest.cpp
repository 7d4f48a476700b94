/*
 * Feeds short JSON texts through the readers of Unterlage, ObjektUnterlagen and PlattformZeile and
 * compares the derived values. Unterlage reads leniently, so the mistyped fields tried here end as
 * an empty, zero or absent value, while the other two types answer malformed documents with
 * Dekodierfehler. Tables of cases stream their JSON input into the failure message, so a failing
 * row names itself. The tests share no state and can run in any order.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "model/ObjektUnterlagen.h"
#include "model/PlattformZeile.h"

namespace {
Unterlage u(const char* text) { return Unterlage::lesen(json(text)); }
}  // namespace

TEST(Unterlage, NameGroesseTranskript) {
    struct Name {
        const char* roh;
        const char* name;
    };
    // A name given as text wins even when empty. Otherwise the last non-empty path segment counts,
    // so 'a/b/' gives "b", and '///', which has no segment, comes back whole. A numeric name is
    // passed over like a missing one.
    const Name namen[] = {
        {"{'storagePath':'property-documents/abc.pdf'}", "abc.pdf"},
        {"{'name':'','storagePath':'property-documents/abc.pdf'}", ""},
        {"{'storagePath':'a/b/'}", "b"},
        {"{'storagePath':'///'}", "///"},
        {"{'name':3,'storagePath':'x/y.doc'}", "y.doc"},
        {"'text'", ""},
        {"null", ""},
    };
    for (const auto& n : namen) EXPECT_EQ(u(n.roh).name(), QString::fromUtf8(n.name)) << n.roh;

    struct Groesse {
        const char* size;
        qint64 erwartet;
    };
    // Fractions are cut, not rounded: 1234.9 gives 1234. Text may use a decimal comma or an
    // exponent, but a leading space or a unit makes it 0. 1e300 does not fit into qint64 and gives
    // 0 too.
    const Groesse groessen[] = {{"2048", 2048}, {"1234.9", 1234}, {"'1,5'", 1}, {"' 12'", 0},
                                {"'12 KB'", 0}, {"true", 0},      {"-0.5", 0},  {"'2e3'", 2000},
                                {"1e300", 0},   {"'nan'", 0},     {"''", 0}};
    for (const auto& g : groessen) {
        // The value goes in unquoted, so each table entry decides by its own quotes whether it is
        // a JSON number or a string.
        const QString t = QStringLiteral("{'size':%1}").arg(QString::fromUtf8(g.size));
        EXPECT_EQ(u(t.toUtf8().constData()).groesse(), g.erwartet) << g.size;
    }
    EXPECT_EQ(u("{}").groesse(), 0);
    EXPECT_EQ(u("{'transkript':'  Wort \\n'}").transkript(), QStringLiteral("Wort"));
    // Only white space counts as no transcript, not as an empty one.
    EXPECT_FALSE(u("{'transkript':'   '}").transkript());
    EXPECT_FALSE(u("{'storagePath':1}").id());
    EXPECT_EQ(speicherPfad(json("[1]")), QString());

    const Unterlage neu = Unterlage::neu(QStringLiteral("Plan.pdf"), QStringLiteral("application/pdf"), 1800000,
                                         QStringLiteral("p/plan.pdf"));
    EXPECT_EQ(neu.json(),
              json("{'name':'Plan.pdf','type':'application/pdf','size':1800000,'storagePath':'p/plan.pdf'}"));
    // Stricter than the comparison above: it pins the sorted keys, the absence of white space and
    // the size written as 1800000 without an exponent.
    EXPECT_EQ(
        neu.roh.alsJSON(),
        QByteArray(
            "{\"name\":\"Plan.pdf\",\"size\":1800000,\"storagePath\":\"p/plan.pdf\",\"type\":\"application/pdf\"}"));
}

TEST(ObjektUnterlagen, Zusammenfassung) {
    const auto z = ObjektUnterlagen::lesen(
        json("{'gruppen':[{'gruppe':'ton','eintraege':[{'datei':null,'art':'audio','uebernommenAls':[]}]}],"
             "'anzahl':1,'anzahlEigen':1,'dateien':[{'storagePath':'a'}],'papierkorb':[],'textbausteine':null}"));
    EXPECT_FALSE(z.textbausteine);
    EXPECT_EQ(z.gruppen.first().eintraege.first().id(), QString());
    EXPECT_THROW(ObjektUnterlagen::lesen(json("{'gruppen':[],'anzahl':0,'anzahlEigen':0,'dateien':[]}")),
                 Dekodierfehler);
    // Counts must be whole numbers; 0.5 is refused instead of being cut to 0.
    EXPECT_THROW(
        ObjektUnterlagen::lesen(json("{'gruppen':[],'anzahl':0.5,'anzahlEigen':0,'dateien':[],'papierkorb':[]}")),
        Dekodierfehler);
    // A fault inside a nested group fails the whole document; the entry is not dropped silently.
    EXPECT_THROW(ObjektUnterlagen::lesen(
                     json("{'gruppen':[{'gruppe':'x','eintraege':[{'art':'pdf','uebernommenAls':[]}]}],'anzahl':0,"
                          "'anzahlEigen':0,'dateien':[],'papierkorb':[]}")),
                 Dekodierfehler);

    // The second text is present but empty and still counts, so presence decides and not content.
    // The list of entries keeps its three places even when two are unset.
    const ObjektUnterlagen::Textbausteine nurKontakt{std::nullopt, QString(), std::nullopt, std::nullopt};
    EXPECT_EQ(nurKontakt.anzahl(), 1);
    EXPECT_EQ(nurKontakt.eintraege().size(), 3);
    EXPECT_EQ(nurKontakt.eintraege().at(1).first, QStringLiteral("contactBlock"));
    EXPECT_EQ(
        (ObjektUnterlagen::Textbausteine{std::nullopt, std::nullopt, std::nullopt, QStringLiteral("2025")}).anzahl(),
        0);
}

TEST(PlattformZeile, AktivePortale) {
    auto zeilen = [](const char* text) { return PlattformZeile::listeAus(json(text)); };
    EXPECT_TRUE(PlattformZeile::aktivePortale({}).isEmpty());
    struct Fall {
        const char* zeilen;
        QStringList erwartet;
    };
    // ImmoScout24 needs a non-empty external id and a status other than exactly 'removed'. The
    // Immowelt rows go by a non-empty sync time alone, which need not be a real date. Duplicates
    // collapse into one name, and the result has its own order: Immowelt comes first in the input
    // but second in the answer. An unknown portal shows its raw id.
    const Fall faelle[] = {
        {"[{'portal_id':'immoscout24','status':'removed','external_listing_id':'123'}]", {}},
        {"[{'portal_id':'immoscout24','status':'published','external_listing_id':''}]", {}},
        {"[{'portal_id':'immoscout24','external_listing_id':'123'}]", {"ImmoScout24"}},
        {"[{'portal_id':'immoscout24','status':'Removed','external_listing_id':'1'}]", {"ImmoScout24"}},
        {"[{'portal_id':'immowelt','status':'removed','last_synced_at':'2025-01-01T00:00:00Z'}]", {"Immowelt"}},
        {"[{'portal_id':'immowelt','last_synced_at':''},{'portal_id':'immowelt','status':'published'}]", {}},
        {"[{'portal_id':'immowelt','last_synced_at':'x'},{'portal_id':'immoscout24','external_listing_id':'1'},"
         "{'portal_id':'immowelt','last_synced_at':'y','listing_id':'other'}]",
         {"ImmoScout24", "Immowelt"}},
        {"[{'portal_id':'immobilienscout_at','last_synced_at':'x'},{'portal_id':'ebay_kleinanzeigen','last_synced_at':'"
         "x'},"
         "{'portal_id':'neuportal','last_synced_at':'x'}]",
         {"Kleinanzeigen", "ImmobilienScout24 AT", "neuportal"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(PlattformZeile::aktivePortale(zeilen(f.zeilen)), f.erwartet) << f.zeilen;

    // A null in an optional field must read the same as a missing key.
    EXPECT_EQ(zeilen("[{'portal_id':'a','status':null,'external_listing_id':null,'last_synced_at':null}]"),
              zeilen("[{'portal_id':'a'}]"));
    for (const char* falsch : {"[{'status':'x'}]", "[{'portal_id':3}]", "[{'portal_id':'a','status':1}]",
                               "[{'portal_id':'a','last_synced_at':[]}]"})
        EXPECT_THROW(zeilen(falsch), Dekodierfehler) << falsch;
}
