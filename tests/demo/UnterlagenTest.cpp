/*
 * Checks how a listing's form data becomes its document overview, and which example documents and
 * bytes the demo environment provides. The first tests build form JSON by hand and call
 * DemoUnterlagen::aufbereiten directly; later ones load listings through a DemoUmgebung and read
 * the finished overview from them. File bytes live in a store reached through the static
 * DemoBestand::dateiAblage(), which outlasts a single environment, so a test that changes it has
 * to put the content back. The last test pins the generated PDF and WAV bytes.
 */
#include "DemoHilfe.h"

#include "demo/DemoUnterlagen.h"

#include <QtEndian>

namespace {

// Leaves the `dokumentArt` key out altogether when no kind is given, so a test can tell a missing
// kind from an unknown one.
JSONWert datei(const char16_t* name, const char16_t* pfad, std::optional<QString> art = std::nullopt) {
    JSONWert::Objekt o{{QStringLiteral("name"), JSONWert(name)},
                       {QStringLiteral("storagePath"), JSONWert(pfad)},
                       {QStringLiteral("size"), JSONWert(1)}};
    if (art) o.setzen(QStringLiteral("dokumentArt"), JSONWert(*art));
    return JSONWert(o);
}

Objekt mitFormular(JSONWert::Objekt formular, std::optional<BildUebersicht> bilder = std::nullopt) {
    Objekt o = Objekt::leer(QUuid::createUuid());
    o.formular = formular;
    o.bildUebersicht = bilder;
    return o;
}

// Dereferences speicherPfad() without a check, so it may only be given documents that have a
// storage path.
QStringList pfade(const QList<Unterlage>& l) {
    QStringList p;
    for (const Unterlage& u : l) p << *u.speicherPfad();
    return p;
}

}  // namespace

TEST(DemoUnterlagen, LeeresFormularGibtLeereUebersicht) {
    // With no `documentDrafts` key the text blocks are absent as a whole, unlike the next test,
    // where the key exists with a malformed value.
    const ObjektUnterlagen u = DemoUnterlagen::aufbereiten(mitFormular({}));
    EXPECT_TRUE(u.gruppen.isEmpty());
    EXPECT_EQ(u.anzahl, 0);
    EXPECT_EQ(u.anzahlEigen, 0);
    EXPECT_TRUE(u.dateien.isEmpty());
    EXPECT_TRUE(u.papierkorb.isEmpty());
    EXPECT_FALSE(u.textbausteine);
}

TEST(DemoUnterlagen, PapierkorbDublettenUndUebernahme) {
    BildUebersicht bilder;
    // plan.png is in the order, hidden and a floor plan at once; foto.jpg is only in the order.
    // This leads to `ausgeblendet` plus `grundriss` without `galerie` for the first, and to
    // `galerie` alone for the second.
    bilder.reihenfolge = {"p/plan.png", "p/foto.jpg"};
    bilder.versteckt = {"p/plan.png"};
    bilder.grundrisse = {"p/plan.png"};
    // Nine source entries shrink to five: weg.pdf is in the trash, zweimal.pdf repeats the path
    // p/a.pdf, one path is empty and one entry is a plain string. Paket.ZIP and scan.tiff have
    // storage paths without an ending, so their kind can only come from the name.
    const JSONWert::Objekt formular{
        {QStringLiteral("sourceFiles"),
         JSONWert(JSONWert::Liste{
             datei(u"a.pdf", u"p/a.pdf", QStringLiteral("flurkarte")), datei(u"weg.pdf", u"p/weg.pdf"),
             datei(u"zweimal.pdf", u"p/a.pdf"), datei(u"Paket.ZIP", u"p/paket"), datei(u"scan.tiff", u"p/scan"),
             datei(u"plan.png", u"p/plan.png"), datei(u"foto.jpg", u"p/foto.jpg", QStringLiteral("unbekannt")),
             datei(u"leer", u""), JSONWert(u"kein Objekt")})},
        {QStringLiteral("sourceFilesTrash"), JSONWert(JSONWert::Liste{datei(u"weg.pdf", u"p/weg.pdf"), JSONWert(3)})},
        {QStringLiteral("documentDrafts"), JSONWert(u"kein Objekt")},
    };
    const ObjektUnterlagen u = DemoUnterlagen::aufbereiten(mitFormular(formular, bilder));
    // In both lists: only in the trash; twice: the first wins; malformed entries are left out.
    EXPECT_EQ(pfade(u.dateien), (QStringList{"p/a.pdf", "p/paket", "p/scan", "p/plan.png", "p/foto.jpg"}));
    EXPECT_EQ(pfade(u.papierkorb), QStringList{"p/weg.pdf"});
    EXPECT_EQ(u.anzahl, 5);
    // Own documents are the five less the two pictures used by the listing, plan.png and foto.jpg.
    EXPECT_EQ(u.anzahlEigen, 3);
    QStringList gruppen;
    for (const auto& g : u.gruppen) gruppen << g.gruppe;
    EXPECT_EQ(gruppen, (QStringList{"dokumente", "tabellen", "sonstiges", "uebernommen"}));
    EXPECT_EQ(u.gruppen[0].eintraege[0].dokumentArtText, QStringLiteral("Flurkarte"));
    EXPECT_EQ(u.gruppen[1].eintraege[0].art, QStringLiteral("xml"));    // capital ZIP
    EXPECT_EQ(u.gruppen[2].eintraege[0].art, QStringLiteral("other"));  // tiff
    const auto& uebernommen = u.gruppen[3].eintraege;
    ASSERT_EQ(uebernommen.size(), 2);
    EXPECT_EQ(uebernommen[0].uebernommenAls, (QStringList{"ausgeblendet", "grundriss"}));
    EXPECT_EQ(uebernommen[1].uebernommenAls, QStringList{"galerie"});
    // An unknown kind is kept as it was stored, but gets no display text.
    EXPECT_EQ(uebernommen[1].dokumentArt, QStringLiteral("unbekannt"));
    EXPECT_FALSE(uebernommen[1].dokumentArtText);
    // Drafts that are no object still give text blocks, all absent.
    ASSERT_TRUE(u.textbausteine);
    EXPECT_EQ(*u.textbausteine, ObjektUnterlagen::Textbausteine{});
}

TEST(DemoUnterlagen, BeispielunterlagenDesErstenObjekts) {
    DemoUmgebung u;
    const ObjektUnterlagen un = *u.laden(0).unterlagen;
    ASSERT_EQ(un.gruppen.size(), 4);
    EXPECT_EQ(un.gruppen[0].gruppe, QStringLiteral("dokumente"));
    EXPECT_EQ(un.gruppen[0].eintraege[0].dokumentArtText, QStringLiteral("Energieausweis"));
    EXPECT_EQ(un.gruppen[0].eintraege[1].dokumentArtText, QStringLiteral("Grundbuchauszug"));
    EXPECT_EQ(un.gruppen[1].gruppe, QStringLiteral("ton"));
    EXPECT_EQ(un.gruppen[2].gruppe, QStringLiteral("bilder"));
    // Both pictures are documents, but only Wohnzimmer.jpg is also in the gallery. It therefore
    // moves to the last group and is not counted as own, which gives 5 - 1 = 4.
    EXPECT_EQ(un.gruppen[2].eintraege[0].datei.name(), QStringLiteral("Garten.jpg"));
    EXPECT_EQ(un.gruppen[3].gruppe, QStringLiteral("uebernommen"));
    EXPECT_EQ(un.gruppen[3].eintraege[0].datei.name(), QStringLiteral("Wohnzimmer.jpg"));
    EXPECT_EQ(un.gruppen[3].eintraege[0].uebernommenAls, QStringList{"galerie"});
    EXPECT_EQ(un.anzahl, 5);
    EXPECT_EQ(un.anzahlEigen, 4);
    EXPECT_EQ(un.papierkorb.size(), 1);
    ASSERT_TRUE(un.textbausteine);
    EXPECT_TRUE(un.textbausteine->highlightsText);
    EXPECT_TRUE(un.textbausteine->descriptionLong);
    EXPECT_FALSE(un.textbausteine->contactBlock);
    EXPECT_EQ(un.textbausteine->generatedAt, QStringLiteral("2026-12-17T10:00:00Z"));
    // Only the first listing has documents.
    EXPECT_EQ(u.laden(1).unterlagen->anzahl, 0);

    // The bytes are in the file store.
    const QHash<QString, QByteArray> ablage = DemoBestand::dateiAblage().kopie();
    EXPECT_EQ(ablage.value(QStringLiteral("property-documents/demo-grundbuch.pdf")), DemoUnterlagen::grundbuchPDF());
    const QByteArray notiz = ablage.value(QStringLiteral("property-documents/demo-notiz.m4a"));
    EXPECT_EQ(notiz, DemoUnterlagen::besichtigungsNotiz());
    // In an MPEG-4 file the first four bytes give the size of the first box and the next four its
    // type, which is `ftyp`.
    EXPECT_EQ(notiz.mid(4, 4), QByteArray("ftyp"));
}

TEST(DemoUnterlagen, PapierkorbPerFormularaenderung) {
    DemoUmgebung u;
    const Objekt o = u.laden(0);
    // Starts from the example's five documents and one trashed file. The patch moves a document
    // instead of deleting it, so the counts become 4 and 2.
    const auto patch = o.unterlagen->inPapierkorbPatch({QStringLiteral("property-documents/demo-grundbuch.pdf")});
    ASSERT_TRUE(patch);
    const Objekt neu = warteAuf(u.objekte.formularAendern(o.id(), *patch, *o.standRoh, {}));
    EXPECT_EQ(neu.unterlagen->anzahl, 4);
    EXPECT_EQ(neu.unterlagen->papierkorb.size(), 2);
}

TEST(DemoUnterlagen, VorhandeneBytesBleiben) {
    const QString pfad = QStringLiteral("property-documents/demo-alt.pdf");
    // Has to run before the environment is built: its set-up then finds the path taken and must
    // leave these bytes alone.
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) { a.insert(pfad, "eigen"); });
    DemoUmgebung u;
    EXPECT_EQ(DemoBestand::dateiAblage().kopie().value(pfad), QByteArray("eigen"));
    // Later tests in the same process see the same store, so the example's bytes go back in.
    // EXPECT above does not end the test on failure, so this still runs.
    DemoBestand::dateiAblage().mit(
        [&](QHash<QString, QByteArray>& a) { a.insert(pfad, DemoUnterlagen::grundrissPDF()); });
}

TEST(DemoUnterlagen, LeeresPDFUndStilleWAV) {
    const QByteArray pdf = DemoUnterlagen::leeresPDF();
    EXPECT_EQ(pdf.size(), 192);
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(pdf.endsWith("\n%%EOF"));

    const QByteArray wav = DemoUnterlagen::stilleWAV(4);
    // Four seconds of 8000 samples at 2 bytes are 64000 bytes of data, plus a 44-byte header.
    // ASSERT stops here on a wrong size, before the fixed offsets below are read.
    ASSERT_EQ(wav.size(), 64044);
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    EXPECT_EQ(wav.left(4), "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 64044 - 8 = 64036.
    EXPECT_EQ(u32(4), 64036u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    // Format 1 is uncompressed PCM, followed by one channel. The byte rate is 8000 * 1 * 2 = 16000
    // and a sample frame takes 2 bytes.
    EXPECT_EQ(u16(20), 1);
    EXPECT_EQ(u16(22), 1);
    EXPECT_EQ(u32(24), 8000u);
    EXPECT_EQ(u32(28), 16000u);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(u32(40), 64000u);
    EXPECT_EQ(wav.mid(44).count('\0'), 64000);
    // Zero seconds still give a complete header, with no samples after it.
    EXPECT_EQ(DemoUnterlagen::stilleWAV(0).size(), 44);
}
