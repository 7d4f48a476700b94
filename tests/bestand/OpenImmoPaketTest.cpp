/*
 * Builds ZIP archives in memory, opens them as OpenImmoPaket from bytes or from a file, and checks
 * what the package finds, reads and refuses. Opening locates and decodes the OpenImmo XML; daten()
 * then inflates single entries on demand, and zuordnen() links attachment paths from the XML to
 * entries. The reads of one package share its budgets for size and time, so the order of reads
 * matters in the limit tests, and gelesen() shows how many bytes were really inflated. Refusals
 * are compared by their Fall through fallBeim.
 */
#include "support/Test.h"

#include "ZipBauer.h"
#include "bestand/OpenImmoPaket.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <sys/stat.h>

#include <chrono>

#include <thread>

namespace {

using Fall = OpenImmoPaket::Fehler::Fall;
using Art = ZipEintrag::Art;

// Two properties with two attachments each. The paths differ on purpose from the archive's layout:
// only the first has a folder, and fehlt.jpg is in no archive.
const QByteArray openImmoXml = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<openimmo><anbieter>"
    "<immobilie><anhaenge><anhang><daten><pfad>Bilder/Foto1.jpg</pfad></daten></anhang>"
    "<anhang><daten><pfad>grundriss.png</pfad></daten></anhang></anhaenge></immobilie>"
    "<immobilie><anhaenge><anhang><daten><pfad>Expose.pdf</pfad></daten></anhang>"
    "<anhang><daten><pfad>fehlt.jpg</pfad></daten></anhang></anhaenge></immobilie>"
    "</anbieter></openimmo>\n");

// The fixed seed gives the same bytes on every run, and a longer buffer starts with the bytes of a
// shorter one. Random bytes hardly compress, so entries made of them stay clear of the ratio
// check.
QByteArray zufall(qsizetype n) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator g(7);
    for (auto& c : b) c = char(g.bounded(256));
    return b;
}

// Returns the refusal's case, or nullopt when f runs through, so a comparison with a Fall also
// fails if nothing was thrown. Exceptions of other types pass through to the test framework.
std::optional<Fall> fallBeim(const std::function<void()>& f) {
    try {
        f();
    } catch (const OpenImmoPaket::Fehler& e) {
        return e.fall();
    }
    return std::nullopt;
}

// Takes the way through a real file, as opposed to ausBytes; both ways have to give the same
// results.
std::shared_ptr<OpenImmoPaket> alsDatei(const QByteArray& zip, OpenImmoPaket::Grenzen g = {}) {
    return OpenImmoPaket::oeffnen(zipDateiSchreiben(zip, QStringLiteral("paket.zip")), g);
}

TEST(OpenImmoPaket, liestEinVollstaendigesPaketMitAnhaengen) {
    const QByteArray foto = zufall(40000), plan = zufall(3000), pdf = QByteArrayLiteral("%PDF-1.4 kurz");
    const QByteArray zip = zipBauen({
        {QStringLiteral("Export/"), {}, Art::ordner},
        {QStringLiteral("__MACOSX/._openimmo.xml"), QByteArrayLiteral("kein xml")},
        {QStringLiteral("Export/openimmo.xml"), openImmoXml},
        {QStringLiteral("Export/Bilder/Foto1.jpg"), foto, Art::datei, true},
        {QStringLiteral("Export/Bilder/grundriss.png"), plan},
        {QStringLiteral("Export/Dokumente/Expose.pdf"), pdf},
        {QStringLiteral(".DS_Store"), QByteArrayLiteral("x")},
        {QStringLiteral("Export/._bild.jpg"), QByteArrayLiteral("x")},
        {QStringLiteral("Export/__MACOSX/x.jpg"), QByteArrayLiteral("x")},
        {QStringLiteral("Export/link.jpg"), QByteArrayLiteral("/etc/passwd"), Art::verweis},
    });
    const auto p = alsDatei(zip);

    EXPECT_EQ(p->xmlName(), QStringLiteral("Export/openimmo.xml"));
    EXPECT_EQ(p->xml(), QString::fromUtf8(openImmoXml));
    // The list keeps the archive's order and leaves out folders, links and names that begin with a
    // dot. __MACOSX is skipped only at the top level, so Export/__MACOSX/x.jpg stays.
    EXPECT_EQ(p->eintraege(),
              QStringList({"Export/openimmo.xml", "Export/Bilder/Foto1.jpg", "Export/Bilder/grundriss.png",
                           "Export/Dokumente/Expose.pdf", "Export/__MACOSX/x.jpg"}));
    EXPECT_EQ(p->daten(QStringLiteral("Export/Bilder/Foto1.jpg")), foto);
    EXPECT_EQ(p->daten(QStringLiteral("Export/Dokumente/Expose.pdf")), pdf);
    // A link is not followed and its target text is not handed out as data; its name is treated
    // like one that does not exist.
    EXPECT_EQ(fallBeim([&] { p->daten(QStringLiteral("Export/link.jpg")); }), Fall::nichtLesbar);
    // daten() wants the exact entry name. Only zuordnen() is lenient about case, which is why
    // callers should read with the eintrag it returns.
    EXPECT_EQ(fallBeim([&] { p->daten(QStringLiteral("export/bilder/foto1.jpg")); }), Fall::nichtLesbar);

    const auto z = p->zuordnen({{"Bilder/Foto1.jpg", "bild"},
                                {"grundriss.png", "grundriss"},
                                {"Expose.pdf", "dokument"},
                                {"fehlt.jpg", "bild"}});
    // Results follow the order of the request. grundriss.png has no folder in the XML and is found
    // by its file name alone.
    EXPECT_EQ(z.gefunden,
              (QList<OpenImmoPaket::Zuordnung>{{"Bilder/Foto1.jpg", "Export/Bilder/Foto1.jpg", "bild"},
                                               {"grundriss.png", "Export/Bilder/grundriss.png", "grundriss"},
                                               {"Expose.pdf", "Export/Dokumente/Expose.pdf", "dokument"}}));
    EXPECT_EQ(z.fehlend, QStringList{"fehlt.jpg"});
}

// One archive and what opening it should give; name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct Suche {
    const char* name;
    QList<ZipEintrag> eintraege;
    std::variant<QString, Fall> erwartet;  // the XML's entry or the refusal
};

class XmlSuche : public testing::TestWithParam<Suche> {};

TEST_P(XmlSuche, findetDieOpenImmoXmlOderLehntAb) {
    const Suche& s = GetParam();
    const QByteArray zip = zipBauen(s.eintraege);
    // Both ways of opening are checked for success and for refusal, since bytes and file must
    // agree.
    if (const QString* name = std::get_if<QString>(&s.erwartet)) {
        const auto p = OpenImmoPaket::ausBytes(zip);
        EXPECT_EQ(p->xmlName(), *name);
        EXPECT_EQ(p->xml(), QString::fromUtf8(p->daten(*name)));
        EXPECT_EQ(alsDatei(zip)->xmlName(), *name);
    } else {
        EXPECT_EQ(fallBeim([&] { OpenImmoPaket::ausBytes(zip); }), std::get<Fall>(s.erwartet));
        EXPECT_EQ(fallBeim([&] { alsDatei(zip); }), std::get<Fall>(s.erwartet));
    }
}

// Well-formed XML without an openimmo element, for files that must not be taken for the real one.
const QByteArray fremd = QByteArrayLiteral("<?xml version=\"1.0\"?><katalog><eintrag/></katalog>");

// The search has two stages. An entry named openimmo.xml in any case wins at once, the first one
// in archive order, without a look at its content. Only if there is none are the other XML files
// searched for the openimmo tag. The refusal tells the cases apart: keineXml when no usable XML
// entry exists, fremdeXml when none has the tag, nichtLesbar when the chosen one is empty or
// cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Faelle, XmlSuche,
    testing::Values(
        Suche{"NameInGrossbuchstaben",
              {{"Export/bild.jpg", "x"}, {"Export/OpenImmo.XML", fremd}},
              QStringLiteral("Export/OpenImmo.XML")},
        Suche{"ErsterNameGewinntOhneInhaltspruefung",
              {{"a/openimmo.xml", fremd}, {"b/openimmo.xml", openImmoXml}},
              QStringLiteral("a/openimmo.xml")},
        Suche{"InhaltMitTagInGrossbuchstaben",
              {{"liste.xml", fremd}, {"daten.xml", "<?xml version=\"1.0\"?>\n<OPENIMMO><immobilie/></OPENIMMO>"}},
              QStringLiteral("daten.xml")},
        Suche{"TagOhneWortgrenzeZaehltNicht", {{"daten.xml", "<openimmo_anid>1</openimmo_anid>"}}, Fall::fremdeXml},
        Suche{"NurFremdeXml", {{"liste.xml", fremd}, {"bild.jpg", "x"}}, Fall::fremdeXml},
        Suche{"OrdnerUndFotosOhneXml", {{"Export/", {}, Art::ordner}, {"Export/a.jpg", "x"}}, Fall::keineXml},
        Suche{"XmlNurAlsPunktdateiUndImMacOrdner",
              {{"__MACOSX/openimmo.xml", openImmoXml}, {"Export/._openimmo.xml", openImmoXml}},
              Fall::keineXml},
        Suche{"UnlesbareOpenImmoXml", {{"openimmo.xml", QByteArray("\xFF\xFE\x00\x01\xFF\r\n", 7)}}, Fall::nichtLesbar},
        Suche{"LeereOpenImmoXml", {{"openimmo.xml", {}}}, Fall::nichtLesbar}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenImmoPaket, lehntKeinArchivUndAbgeschnitteneArchiveAb) {
    // A ZIP is read from the directory at its end, and the closing record alone takes at least 22
    // bytes. Losing the last 10 bytes is therefore enough to make the archive unreadable, although
    // all entry data is still there.
    const QByteArray zip = zipBauen({{"openimmo.xml", openImmoXml}, {"foto.jpg", zufall(5000)}});
    for (const QByteArray& bytes :
         {QByteArrayLiteral("Das ist nur Text."), zip.left(zip.size() / 2), zip.left(zip.size() - 10), QByteArray()}) {
        EXPECT_EQ(fallBeim([&] { alsDatei(bytes); }), Fall::nichtLesbar);
        EXPECT_EQ(fallBeim([&] { OpenImmoPaket::ausBytes(bytes); }), Fall::nichtLesbar);
    }
    EXPECT_EQ(fallBeim([&] { OpenImmoPaket::oeffnen(QDir(testOrdner()).filePath("gibtsnicht.zip")); }),
              Fall::nichtLesbar);
}

TEST(OpenImmoPaket, nimmtEineBlosseXmlDatei) {
    // The ending decides in any case, so .XML is taken as a bare XML file. The byte order mark is
    // dropped from the text.
    const auto p = OpenImmoPaket::oeffnen(zipDateiSchreiben(QByteArrayLiteral("\xEF\xBB\xBF<x/>"), "bestand.XML"));
    EXPECT_TRUE(p->xmlName().endsWith(QStringLiteral("-bestand.XML")));
    EXPECT_EQ(p->xml(), QStringLiteral("<x/>"));
    // A bare XML has no entries, so each attachment it names is reported as missing and daten()
    // refuses any name.
    EXPECT_TRUE(p->eintraege().isEmpty());
    const auto z = p->zuordnen({{"a.jpg", "bild"}, {"b.pdf", "dokument"}});
    EXPECT_TRUE(z.gefunden.isEmpty());
    EXPECT_EQ(z.fehlend, QStringList({"a.jpg", "b.pdf"}));
    EXPECT_EQ(fallBeim([&] { p->daten(QStringLiteral("a.jpg")); }), Fall::nichtLesbar);

    // An empty file is refused here just like an empty XML entry inside an archive.
    EXPECT_EQ(fallBeim([] { OpenImmoPaket::oeffnen(zipDateiSchreiben({}, "leer.xml")); }), Fall::nichtLesbar);
    EXPECT_EQ(fallBeim([] { OpenImmoPaket::oeffnen(QDir(testOrdner()).filePath("fehlt.xml")); }), Fall::nichtLesbar);
}

TEST(OpenImmoPaket, dekodiertNachDerErklaertenKodierung) {
    // Hides the alias Fall from above inside this test, so refusal cases cannot be named by it
    // here.
    struct Fall {
        QByteArray bytes;
        QString text;
    };
    // The declared encoding decides: byte 0x80 becomes U+0080 in ISO-8859-1 but the euro sign in
    // windows-1252, and 0x81, which windows-1252 leaves undefined, becomes U+0081. Without a
    // declaration UTF-8 applies and invalid bytes turn into U+FFFD. Some literals are split
    // because a hex escape swallows all hex digits after it: \xDF followed directly by e would be
    // read as one number.
    const QList<Fall> faelle{
        {"\xEF\xBB\xBF<a>\xC3\xA4</a>", QStringLiteral("<a>ä</a>")},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>M\xFC"
         "nchen \x80</a>",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>München \u0080</a>")},
        {"<?xml version='1.0' encoding = 'windows-1252' ?><a>\x84Stra\xDF"
         "e\x93 \x80 \x81</a>",
         QStringLiteral("<?xml version='1.0' encoding = 'windows-1252' ?><a>„Straße“ € \u0081</a>")},
        // Latin-1 bytes without a declaration are not guessed.
        {"<a>M\xFCnchen</a>", QStringLiteral("<a>M\uFFFDnchen</a>")},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xBC</a>",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ü</a>")},
        // A declaration after the start is none.
        {" <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\xFC",
         QStringLiteral(" <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\uFFFD")},
    };
    for (const auto& f : faelle) EXPECT_EQ(OpenImmoPaket::textAus(f.bytes), f.text) << f.bytes.toStdString();

    // The same decoding has to apply to an entry found by its content, here with the encoding's
    // name in lower case.
    const QByteArray latin = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><openimmo><ort>K\xF6ln</ort></openimmo>";
    const auto p = OpenImmoPaket::ausBytes(zipBauen({{"export/daten.xml", latin}}));
    EXPECT_TRUE(p->xml().contains(QStringLiteral("<ort>Köln</ort>")));
}

TEST(OpenImmoPaket, ordnetAnhaengeNachPfadOrdnerUndNamenZu) {
    const QByteArray xml = "<openimmo/>";
    const auto eins =
        OpenImmoPaket::ausBytes(zipBauen({{"Export/openimmo.xml", xml}, {"Export/Bilder/Foto1.jpg", "1"}}));
    const auto zwei = OpenImmoPaket::ausBytes(
        zipBauen({{"Export/openimmo.xml", xml}, {"Export/Bilder/Foto1.jpg", "1"}, {"Alt/foto1.jpg", "2"}}));

    // Four spellings of one file: backslash and other case, a leading "./" with the full path,
    // surrounding blanks, and the bare name. The first two carry a folder and match by path; the
    // last two can match by name only.
    const QList<BestandVorschau::Anhang> anhaenge{{"bilder\\foto1.JPG", "bild"},
                                                  {"./Export/Bilder/foto1.jpg", "bild"},
                                                  {" foto1.jpg\t", "grundriss"},
                                                  {"foto1.jpg", "bild"}};
    const auto z = eins->zuordnen(anhaenge);
    ASSERT_EQ(z.gefunden.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        // pfadImXml keeps the spelling of the XML, so that the caller can find its reference
        // again, while eintrag has the archive's spelling for daten().
        EXPECT_EQ(z.gefunden[i].pfadImXml, anhaenge[i].pfad);
        EXPECT_EQ(z.gefunden[i].eintrag, QStringLiteral("Export/Bilder/Foto1.jpg"));
        EXPECT_EQ(z.gefunden[i].ziel, anhaenge[i].ziel);
    }
    EXPECT_TRUE(z.fehlend.isEmpty());

    // A second entry of that name makes the name ambiguous; the paths still match.
    const auto z2 = zwei->zuordnen(anhaenge);
    EXPECT_EQ(z2.gefunden.size(), 2);
    // An ambiguous name is reported as missing instead of picking one of the two photos, and it is
    // listed untrimmed, as it was given.
    EXPECT_EQ(z2.fehlend, QStringList({" foto1.jpg\t", "foto1.jpg"}));
    // Paths are not percent-decoded.
    EXPECT_EQ(eins->zuordnen({{"Bilder/Foto%31.jpg", "bild"}}).fehlend, QStringList{"Bilder/Foto%31.jpg"});
}

TEST(OpenImmoPaket, namenTypenUndSpeicherpfade) {
    const QUuid id = QUuid::fromString(QStringLiteral("{6F1C2A3B-0000-4000-8000-00000000ABCD}"));
    struct Fall {
        QString name, mime, endung;
    };
    // The ending is put in lower case, stripped of everything but a-z and 0-9 and cut to 8
    // characters; if nothing remains it is "bin". The MIME type goes by the ending before
    // stripping: "a.j-p_g" is stored as jpg but does not count as image/jpeg. An unlisted type
    // such as svg keeps its ending and gets application/octet-stream.
    const QList<Fall> faelle{
        {"Plan.PDF", "application/pdf", "pdf"},
        {"bild.HEIC", "image/heic", "heic"},
        {"Scan.JPEG", "image/jpeg", "jpeg"},
        {"logo.svg", "application/octet-stream", "svg"},
        {"ohne", "application/octet-stream", "bin"},
        {"bild.äöü", "application/octet-stream", "bin"},
        {"a.abcdefghij", "application/octet-stream", "abcdefgh"},
        {"a.j-p_g", "application/octet-stream", "jpg"},
        {"tabelle.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(OpenImmoPaket::mimeTyp(f.name), f.mime) << f.name.toStdString();
        EXPECT_EQ(OpenImmoPaket::endung(f.name), f.endung) << f.name.toStdString();
    }
    EXPECT_EQ(OpenImmoPaket::speicherPfad("grundriss", "plan.pdf", id),
              "property-images/6f1c2a3b-0000-4000-8000-00000000abcd.pdf");
    EXPECT_EQ(OpenImmoPaket::speicherPfad("dokument", "plan.pdf", id),
              "property-documents/6f1c2a3b-0000-4000-8000-00000000abcd.pdf");
    // Only the exact word "dokument" leads to property-documents; any other ziel, even "Dokument",
    // goes to property-images.
    EXPECT_EQ(OpenImmoPaket::speicherPfad("Dokument", "x", id),
              "property-images/6f1c2a3b-0000-4000-8000-00000000abcd.bin");

    // The name starts after the last slash or backslash and loses blanks at both ends. If no name
    // is left, as in "//", the input comes back unchanged.
    EXPECT_EQ(OpenImmoPaket::dateiname("a/b\\ c.jpg \t"), "c.jpg");
    EXPECT_EQ(OpenImmoPaket::dateiname("//"), "//");
    EXPECT_EQ(OpenImmoPaket::dateiname("C:\\Temp\\..\\x.png"), "x.png");
}

// --- Hostile archives -------------------------------------------------------------------------

TEST(OpenImmoPaket, zipBombeWirdOhneLesenAbgelehnt) {
    const QByteArray nullen(20 * 1024 * 1024, '\0');
    const QByteArray zip = zipBauen({{"openimmo.xml", openImmoXml}, {"bombe.jpg", nullen}});
    ASSERT_LT(zip.size(), 200 * 1024);  // a ratio far above 200
    const auto p = OpenImmoPaket::ausBytes(zip);
    const qint64 vorher = p->gelesen();
    // Opening has inflated the XML and nothing else, so the counter equals its size.
    EXPECT_EQ(vorher, openImmoXml.size());
    EXPECT_EQ(fallBeim([&] { p->daten("bombe.jpg"); }), Fall::nichtLesbar);
    // The unchanged counter shows that the entry was refused by its declared sizes, before a
    // single byte was inflated.
    EXPECT_EQ(p->gelesen(), vorher);

    // As the XML itself it refuses the whole package.
    EXPECT_EQ(fallBeim([&] { OpenImmoPaket::ausBytes(zipBauen({{"openimmo.xml", nullen}})); }), Fall::nichtLesbar);
}

TEST(OpenImmoPaket, liestNieUeberDieErklaerteGroesseHinaus) {
    // 4 MB of zeros whose headers claim 1000 bytes: too small for the ratio check, but the
    // data goes on past what the entry declares.
    QByteArray zip = zipBauen({{"openimmo.xml", openImmoXml}, {"bild.jpg", QByteArray(4 * 1024 * 1024, '\0')}});
    // Entries are counted from 0, so 1 is bild.jpg. Changing the size after packing leaves the
    // compressed data as it was.
    zipFlicken::groesseSetzen(zip, 1, 1000);
    const auto p = OpenImmoPaket::ausBytes(zip);
    const qint64 vorher = p->gelesen();
    EXPECT_EQ(fallBeim([&] { p->daten("bild.jpg"); }), Fall::nichtLesbar);
    // At most one chunk of 16 KB beyond the declared 1000 bytes may be inflated before the reader
    // stops: 17384 bytes out of 4 MB.
    EXPECT_LE(p->gelesen() - vorher, 1000 + 16 * 1024);
}

TEST(OpenImmoPaket, haeltDieGrenzenFuerEintragUndPaket) {
    // The XML and two photos of 60 KB come to a little over 120 KB and fit into 150 KB; a third
    // photo would make more than 180 KB. gross.jpg is one byte over the limit for a single entry.
    OpenImmoPaket::Grenzen g;
    g.eintrag = 64 * 1024;
    g.paket = 150 * 1024;
    const QByteArray gross = zufall(64 * 1024 + 1), passt = zufall(60 * 1024);
    const auto p = OpenImmoPaket::ausBytes(zipBauen({{"openimmo.xml", openImmoXml},
                                                     {"gross.jpg", gross, Art::datei, true},
                                                     {"a.jpg", passt},
                                                     {"b.jpg", passt},
                                                     {"c.jpg", passt}}),
                                           g);
    EXPECT_EQ(fallBeim([&] { p->daten("gross.jpg"); }), Fall::nichtLesbar);
    // The oversized entry was refused unread and takes nothing from the package's budget,
    // otherwise b.jpg would no longer fit.
    EXPECT_EQ(p->gelesen(), openImmoXml.size());
    EXPECT_EQ(p->daten("a.jpg"), passt);
    EXPECT_EQ(p->daten("b.jpg"), passt);
    EXPECT_EQ(fallBeim([&] { p->daten("c.jpg"); }), Fall::nichtLesbar);  // the package's total
    // The refused c.jpg is not counted either.
    EXPECT_EQ(p->gelesen(), openImmoXml.size() + 2 * passt.size());

    // The limit for one entry also holds for an XML file that is opened without an archive.
    const QString xmlDatei = zipDateiSchreiben(QByteArray(64 * 1024 + 1, 'x'), "gross.xml");
    EXPECT_EQ(fallBeim([&] { OpenImmoPaket::oeffnen(xmlDatei, g); }), Fall::nichtLesbar);
}

TEST(OpenImmoPaket, lehntVerschluesselteUndUnbekannteVerfahrenAb) {
    // An encrypted attachment does not stop the package from opening, it fails only when it is
    // read. An encrypted XML refuses the whole package, because opening has to read it.
    const auto p = OpenImmoPaket::ausBytes(
        zipBauen({{"openimmo.xml", openImmoXml}, {"geheim.jpg", "Foto", Art::datei, false, true}}));
    EXPECT_EQ(fallBeim([&] { p->daten("geheim.jpg"); }), Fall::nichtLesbar);
    EXPECT_EQ(fallBeim([] {
                  OpenImmoPaket::ausBytes(zipBauen({{"openimmo.xml", openImmoXml, Art::datei, false, true}}));
              }),
              Fall::nichtLesbar);

    QByteArray implodiert = zipBauen({{"openimmo.xml", openImmoXml}, {"alt.jpg", "Foto"}});
    // Only the method recorded for alt.jpg changes, so the XML still opens and the refusal comes
    // with the read.
    zipFlicken::methodeSetzen(implodiert, 1, 6);
    const auto q = OpenImmoPaket::ausBytes(implodiert);
    EXPECT_EQ(fallBeim([&] { q->daten("alt.jpg"); }), Fall::nichtLesbar);
}

TEST(OpenImmoPaket, beschaedigteDatenMeldetDerArchivleser) {
    QByteArray zip = zipBauen({{"openimmo.xml", openImmoXml}, {"foto.jpg", zufall(2000), Art::datei, true}});
    // XOR with a value other than zero surely changes the byte. The ZIP's structure stays intact,
    // so the package opens and the damage shows only while foto.jpg is being read.
    zip[zipFlicken::datenAnfang(zip, 1) + 100] ^= 0x5A;
    const auto p = OpenImmoPaket::ausBytes(zip);
    EXPECT_THROW(p->daten("foto.jpg"), OpenImmoPaket::ArchivFehler);
}

TEST(OpenImmoPaket, eintragspfadeErgebenNurSichereSpeicherpfade) {
    const QByteArray zip = zipBauen({
        {"../../etc/openimmo.xml", openImmoXml},
        {"/var/tmp/Bild.JPG", "1"},
        {"C:\\Temp\\plan.pdf", "2"},
        {"..\\..\\..\\x.png", "3"},
        {"a/../../b/..", "4"},
        {"bilder/../../../../evil.sh.jpg", "5"},
    });
    const auto p = alsDatei(zip);
    // Entry names are kept exactly as the archive has them, because daten() looks entries up by
    // them.
    EXPECT_EQ(p->xmlName(), "../../etc/openimmo.xml");
    EXPECT_EQ(p->eintraege().size(), 5);  // "a/../../b/.." has the name ".." and is left out
    // A storage path is a fixed folder, the 36 characters of a UUID and an ending of one to eight
    // lower-case letters or digits.
    const QRegularExpression sicher(QStringLiteral("^property-(images|documents)/[0-9a-f-]{36}\\.[a-z0-9]{1,8}$"));
    for (const QString& e : p->eintraege()) {
        for (const char* ziel : {"bild", "dokument", "grundriss"}) {
            // Only the ending comes from the entry: "evil.sh.jpg" contributes "jpg", while the
            // folder follows from ziel and the name from the new UUID. No part of the entry's own
            // path can get in.
            const QString pfad = OpenImmoPaket::speicherPfad(ziel, OpenImmoPaket::dateiname(e), QUuid::createUuid());
            EXPECT_TRUE(sicher.match(pfad).hasMatch()) << pfad.toStdString();
        }
    }
    EXPECT_EQ(p->daten("/var/tmp/Bild.JPG"), "1");
    const auto z = p->zuordnen({{"Bild.JPG", "bild"}, {"plan.pdf", "dokument"}, {"x.png", "bild"}});
    EXPECT_EQ(z.gefunden.size(), 3);
    // Backslashes separate folders in entry names too when matching, but the returned name keeps
    // them.
    EXPECT_EQ(z.gefunden[1].eintrag, "C:\\Temp\\plan.pdf");
    // Reading hands out bytes only; nothing may have been unpacked to disk under an entry's name.
    EXPECT_FALSE(QFile::exists(QDir(testOrdner()).filePath("../../etc/openimmo.xml")));
}

TEST(OpenImmoPaket, gleichzeitigeLeserBekommenJederIhreBytes) {
    QList<ZipEintrag> eintraege{{"openimmo.xml", openImmoXml}};
    QList<QByteArray> inhalte;
    for (int i = 0; i < 8; ++i) {
        // The buffers begin alike because of the fixed seed. Their lengths, 100000 to 100007
        // bytes, are what tells a mixed-up entry from the right one.
        inhalte.append(zufall(100000 + i));
        eintraege.append({QStringLiteral("bild%1.jpg").arg(i), inhalte.last()});
    }
    const auto p = OpenImmoPaket::ausBytes(zipBauen(eintraege));
    // Atomic because four threads count into it at the same time.
    std::atomic<int> richtig = 0;
    std::vector<std::thread> faeden;
    for (int t = 0; t < 4; ++t)
        faeden.emplace_back([&, t] {
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 8; ++k) {
                    // Each thread starts at another entry, for example thread 2 reads 2 to 7 and
                    // then 0 and 1, so that different entries of one package are read at once.
                    const int i = (t + k) % 8;
                    if (p->daten(QStringLiteral("bild%1.jpg").arg(i)) == inhalte[i]) ++richtig;
                }
        });
    for (auto& f : faeden) f.join();
    // Four threads, four rounds and eight entries make 128 correct reads; one wrong read lowers
    // the count.
    EXPECT_EQ(richtig, 4 * 4 * 8);
}

}  // namespace

namespace {

// A clock that moves one second each time it is read.
class SchrittUhr final : public Uhr {
public:
    // The first reading gives second 1, the next second 2. Time therefore counts how often the
    // code asks and the test does not depend on the machine's speed.
    QDateTime jetzt() const override { return m_jetzt = m_jetzt.addSecs(1); }
    QCoro::Task<void> warten(std::chrono::milliseconds, Abbruch) override { co_return; }

private:
    // Mutable because jetzt() is const in the interface and still has to move the time on.
    mutable QDateTime m_jetzt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
};

}  // namespace

// FIFOs and devices as the chosen package or XML: refused at once instead of waiting for ever.
TEST(OpenImmoPaket, nurRegulaereDateienOhneWarten) {
    // A folder of its own for each run, because mkfifo fails when the path already exists.
    const QString ordner = QDir(testOrdner()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString fifoZip = ordner + QStringLiteral("/paket.zip"), fifoXml = ordner + QStringLiteral("/bestand.xml");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoZip).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoXml).constData(), 0600), 0);
    const QString geraetXml = ordner + QStringLiteral("/geraet.xml");
    // The link has the ending .xml and would be read as a bare XML file, but the device behind it
    // never reaches an end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), geraetXml));
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, which nobody
    // does here. So the kind of file has to be known before any blocking open or read. The folder
    // is in the list because it is no regular file either.
    for (const QString& datei : {fifoZip, fifoXml, geraetXml, QStringLiteral("/dev/zero"), ordner}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(fallBeim([&] { OpenImmoPaket::oeffnen(datei); }), Fall::nichtLesbar) << datei.toStdString();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    // A link to a regular package is the agent's choice and is read.
    const QString verweis = ordner + QStringLiteral("/verweis.zip");
    // What counts is the kind of the file the link leads to, not that it is a link.
    ASSERT_TRUE(QFile::link(zipDateiSchreiben(zipBauen({{"openimmo.xml", openImmoXml}}), "echt.zip"), verweis));
    EXPECT_EQ(OpenImmoPaket::oeffnen(verweis)->xmlName(), QStringLiteral("openimmo.xml"));
}

// Thousands of entries each just under the ratio check: the package's own budget refuses them
// long before they are all inflated.
TEST(OpenImmoPaket, budgetDesGanzenPaketsBeiVielenKleinenBomben) {
    OpenImmoPaket::Grenzen g;
    // From this size on the ratio check applies. The entries have 65535 bytes, one less, so none
    // of them is caught by it alone.
    g.verhaeltnisAb = 64 * 1024;
    const QByteArray nullen(g.verhaeltnisAb - 1, '\0');
    QList<ZipEintrag> eintraege;
    // No entry is called openimmo.xml, so the search has to inflate one candidate after another;
    // all 2000 together would be about 131 MB.
    for (int i = 0; i < 2000; ++i) eintraege.append({QStringLiteral("teil%1.xml").arg(i), nullen});
    const QByteArray zip = zipBauen(eintraege);
    // Searched as XML candidates, they are refused after a few.
    EXPECT_EQ(fallBeim([&] { OpenImmoPaket::ausBytes(zip, g); }), Fall::nichtLesbar);

    // Read one by one as attachments, likewise.
    eintraege.prepend({"openimmo.xml", openImmoXml});
    for (auto& e : eintraege) e.name.replace(QStringLiteral(".xml"), QStringLiteral(".jpg"));
    // The loop renamed this entry as well. Without its old name the package would have no XML and
    // could not be opened.
    eintraege.first().name = QStringLiteral("openimmo.xml");
    const auto p = OpenImmoPaket::ausBytes(zipBauen(eintraege), g);
    int gelesen = 0;
    for (int i = 0; i < 2000; ++i) {
        // An empty optional means the read succeeded; the first refusal ends the loop.
        if (fallBeim([&] { p->daten(QStringLiteral("teil%1.jpg").arg(i)); })) break;
        ++gelesen;
    }
    EXPECT_LT(gelesen, 10);
    // The upper bound is 1310720 bytes, about a hundredth of what the entries would inflate to.
    EXPECT_LT(p->gelesen(), 20 * g.verhaeltnisAb);

    // Incompressible attachments are never held to it.
    const QByteArray foto = zufall(200 * 1024);
    const auto fotos = OpenImmoPaket::ausBytes(
        zipBauen({{"openimmo.xml", openImmoXml}, {"a.jpg", foto}, {"b.jpg", foto}, {"c.jpg", foto}}), g);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) EXPECT_EQ(fotos->daten(name), foto);
}

TEST(OpenImmoPaket, zeitbudgetFuerDasEntpacken) {
    SchrittUhr uhr;
    OpenImmoPaket::Grenzen g;
    // The limits hold only a pointer, so the clock is declared before the package and outlives it.
    g.uhr = &uhr;
    g.zeit = std::chrono::seconds(30);
    const QByteArray foto = zufall(64 * 1024);  // four chunks, one second each
    QList<ZipEintrag> eintraege{{"openimmo.xml", openImmoXml}};
    for (int i = 0; i < 20; ++i) eintraege.append({QStringLiteral("f%1.jpg").arg(i), foto});
    const auto p = OpenImmoPaket::ausBytes(zipBauen(eintraege), g);
    int gelesen = 0;
    // One photo costs about four of the 30 seconds and would never exceed them alone. The refusal
    // comes only because the time adds up over all reads of the package.
    for (int i = 0; i < 20; ++i) {
        if (fallBeim([&] { p->daten(QStringLiteral("f%1.jpg").arg(i)); })) break;
        ++gelesen;
    }
    // 30 seconds at four per photo give about seven photos. The wide bounds leave room for further
    // readings of the clock per entry.
    EXPECT_GE(gelesen, 2);
    EXPECT_LT(gelesen, 10);
}
