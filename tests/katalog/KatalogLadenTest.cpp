/*
 * Checks how a catalog is loaded from bytes, from a file or from the shipped resource, and which
 * error comes out when loading fails. Most tests take the shipped catalog as JSON, change one
 * place in it, turn it back into bytes and compare the key path of the decoding error with an
 * expected one. They therefore rely on the shipped catalog having the entries they change, such as
 * a second field in the first object section. Tests that need a path write their bytes to the test
 * folder first, and tests that end the process run the call in a child. The last test compares two
 * ways of finding a bundled resource.
 */
#include "KatalogTestHilfe.h"

#include "kern/Rahmenbuendel.h"

#include <QTemporaryDir>
#include <QtConcurrent>

namespace {

QString dateiMit(const QByteArray& bytes) {
    // Counts up for the life of the process, so a second call writes katalog2.json and leaves the
    // file of the first call untouched.
    static int n = 0;
    const QString pfad = testOrdner() + QStringLiteral("/katalog%1.json").arg(++n);
    QFile f(pfad);
    // EXPECT and not ASSERT, because the fatal macros return without a value and so do not compile
    // in a function that returns a QString.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The write is buffered. The destructor of the local QFile closes it on return, so the bytes
    // are on disk before the caller opens the path.
    f.write(bytes);
    return pfad;
}

// The key path of the decoding error, or a note that there was none.
QString fehlerPfad(const QByteArray& bytes) {
    try {
        Katalog::ausBytes(bytes);
    } catch (const Dekodierfehler& f) {
        // Other exception types are not turned into a path; they leave this function and fail the
        // calling test.
        return f.pfad();
    }
    // The angle brackets keep this marker distinct from the key paths expected in these tests, so
    // one string comparison covers both outcomes.
    return QStringLiteral("<geladen>");
}

}  // namespace

TEST(KatalogLaden, AusgelieferterKatalogLaedt) {
    const Katalog& k = Katalog::standard();
    EXPECT_EQ(k.format, 1);
    // Compares addresses, not contents: repeated calls must hand out the same object.
    EXPECT_EQ(&k, &Katalog::standard());
    EXPECT_EQ(k, Katalog::laden(Katalog::ressource));
    // Every section is shipped.
    EXPECT_TRUE(k.verlauf && k.exposeVarianten && k.bildKi && k.portale && k.objektPortale && k.importPruefung &&
                k.offMarket && k.unterlagen && k.checkliste && k.bewertung && k.veroeffentlichen && k.team &&
                k.profil && k.widerruf && k.rechtstexte && k.fotoStudio && k.objektLinks && k.objektChat && k.konto &&
                k.glocke && k.assistent && k.eigentuemerEinblick && k.wasserzeichen && k.exposeEinstellungen);
}

// In a process of its own, so that the threads make the very first access.
TEST(KatalogLadenDeathTest, GleichzeitigerErsterZugriffLaedtEinmal) {
    // In this style the child starts the test binary anew instead of only forking, so a catalog
    // already loaded by an earlier test in the parent does not exist there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must end by itself with code 0, which needs eight equal addresses and format 1;
    // any mismatch exits with 1. The empty pattern accepts any output on stderr.
    EXPECT_EXIT(
        {
            QList<QFuture<const Katalog*>> zugriffe;
            for (int i = 0; i < 8; ++i) zugriffe.append(QtConcurrent::run([] { return &Katalog::standard(); }));
            bool gleich = true;
            for (auto& z : zugriffe) gleich = gleich && z.result() == zugriffe.first().result();
            std::exit(gleich && zugriffe.first().result()->format == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Sections are read partly side by side; with several faulty ones the first in the catalog's
// order is reported, whichever side reads it.
TEST(KatalogLaden, MehrereFehlerMeldenDenErstenInDerReihenfolge) {
    // Each of these sections is first broken alone, to learn its own error path. The combinations
    // further down use only names from this list.
    const QStringList reihe{QStringLiteral("kontaktarten"), QStringLiteral("verlauf"),
                            QStringLiteral("objektAbschnitte"), QStringLiteral("basis"),
                            QStringLiteral("exposeEinstellungen")};
    // Starts from a fresh copy of the shipped object on each call, so faults do not pile up
    // between cases. The number 7 stands where a section is expected and makes its decoding fail.
    auto kaputt = [](const QStringList& abschnitte) {
        QJsonObject o = ausgeliefertesObjekt();
        for (const QString& a : abschnitte) o.insert(a, 7);
        return fehlerPfad(bytesAus(o));
    };
    QHash<QString, QString> allein;
    for (const QString& a : reihe) {
        allein.insert(a, kaputt({a}));
        // Without this check a section that accepted the 7 would record the marker for a
        // successful load, and the comparison below could pass without any error having occurred.
        EXPECT_NE(allein[a], QStringLiteral("<geladen>")) << qPrintable(a);
    }
    // Within a case the sections must stand in catalog order, because the check takes the first
    // name as the one to be reported. For verlauf with basis, the path recorded for verlauf alone
    // is expected.
    const QList<QStringList> faelle{
        {QStringLiteral("kontaktarten"), QStringLiteral("verlauf"), QStringLiteral("basis")},
        {QStringLiteral("verlauf"), QStringLiteral("basis")},
        {QStringLiteral("objektAbschnitte"), QStringLiteral("exposeEinstellungen")},
        {QStringLiteral("basis"), QStringLiteral("exposeEinstellungen")},
        {QStringLiteral("verlauf"), QStringLiteral("objektAbschnitte")},
    };
    for (const QStringList& f : faelle) EXPECT_EQ(kaputt(f), allein[f.first()]) << qPrintable(f.join(u','));
}

TEST(KatalogLaden, FalscheFormatnummerWirdAbgelehnt) {
    QJsonObject o = ausgeliefertesObjekt();
    // The 2 is a proper whole number, so this is no type error: the refusal is a KatalogFehler
    // that carries the number. A text or a fraction in the same place is a Dekodierfehler at the
    // path "format".
    o.insert(QStringLiteral("format"), 2);
    try {
        Katalog::laden(dateiMit(bytesAus(o)));
        // Reached only if nothing was thrown; without it a catalog that loads would let the test
        // pass.
        FAIL() << "geladen";
    } catch (const KatalogFehler& f) {
        EXPECT_EQ(f, KatalogFehler::format(2));
    }
}

TEST(KatalogLaden, FehlendeAdresseOderDatei) {
    // Two checks in one: the inner catch compares the error value, and its rethrow lets the macro
    // see the type. If the catch swallowed the exception, the macro would report that nothing was
    // thrown.
    EXPECT_THROW(
        {
            try {
                Katalog::laden(std::nullopt);
            } catch (const KatalogFehler& f) {
                EXPECT_EQ(f, KatalogFehler::fehlt());
                throw;
            }
        },
        KatalogFehler);
    // No address at all is a KatalogFehler, while an address that cannot be read is a
    // KatalogLesefehler.
    EXPECT_THROW(Katalog::laden(testOrdner() + QStringLiteral("/gibtEsNicht.json")), KatalogLesefehler);
    EXPECT_THROW(Katalog::laden(testOrdner()), KatalogLesefehler);  // a folder cannot be read as a file
}

// A catalog that is no JSON names the place in German.
TEST(KatalogLaden, KaputtesJSONNenntDieStelle) {
    try {
        Katalog::laden(dateiMit("{\n  \"format\": 1,\n  kein json"));
        FAIL() << "geladen";
    } catch (const Dekodierfehler& f) {
        EXPECT_EQ(f.text(), QStringLiteral("Ungültiges JSON: Objekt nicht geschlossen (Zeile 3, Spalte 3)"));
    }
}

// Broken catalogs: each change to the shipped file is refused with the key path that failed.
TEST(KatalogLaden, SchemafehlerNennenDenPfad) {
    struct Fall {
        // Texts are object keys and numbers are array indexes; in the expected string the indexes
        // appear in square brackets and the keys are joined by dots.
        QList<PfadStueck> pfad;
        // A default QJsonValue is something else: it keeps the key and sets it to null, as the
        // case for "schritte" does.
        std::optional<QJsonValue> neu;  // nullopt: remove the key
        QString erwartet;
    };
    // A removed key is reported at its own path, not at that of its parent: taking out "kauf"
    // gives basis.preisFelder.kauf. Sections that may be absent are covered too, since they must
    // still decode once they are present; "glocke" as a text is refused.
    const QList<Fall> faelle = {
        {{u"basis"_qs}, std::nullopt, u"basis"_qs},
        {{u"format"_qs}, QJsonValue(u"1"_qs), u"format"_qs},
        {{u"format"_qs}, QJsonValue(1.5), u"format"_qs},
        {{u"schritte"_qs}, QJsonValue(), u"schritte"_qs},
        {{u"objektAbschnitte"_qs, 0, u"felder"_qs, 1, u"titel"_qs},
         QJsonValue(5),
         u"objektAbschnitte[0].felder[1].titel"_qs},
        {{u"objektAbschnitte"_qs, 0, u"felder"_qs, 0, u"optionen"_qs},
         QJsonValue(u"x"_qs),
         u"objektAbschnitte[0].felder[0].optionen"_qs},
        {{u"auswahl"_qs, u"condition"_qs, 0, u"text"_qs}, QJsonValue(true), u"auswahl.condition[0].text"_qs},
        {{u"relevanz"_qs, u"nurKauf"_qs, 0}, QJsonValue(3), u"relevanz.nurKauf[0]"_qs},
        {{u"objektAnsicht"_qs, u"schalter"_qs, u"addressPublic"_qs},
         QJsonValue(u"true"_qs),
         u"objektAnsicht.schalter.addressPublic"_qs},
        {{u"basis"_qs, u"preisFelder"_qs, u"kauf"_qs}, std::nullopt, u"basis.preisFelder.kauf"_qs},
        {{u"projekt"_qs, u"geerbteFelder"_qs}, std::nullopt, u"projekt.geerbteFelder"_qs},
        {{u"projekt"_qs, u"anlage"_qs, u"kaltmiete"_qs}, std::nullopt, u"projekt.anlage.kaltmiete"_qs},
        {{u"verlauf"_qs, u"felder"_qs}, std::nullopt, u"verlauf.felder"_qs},
        {{u"verlauf"_qs, u"felder"_qs, u"listing"_qs, u"availableFrom"_qs, u"opts"_qs, u"isDate"_qs},
         QJsonValue(u"ja"_qs),
         u"verlauf.felder.listing.availableFrom.opts.isDate"_qs},
        {{u"bildKi"_qs, u"druckKante"_qs}, QJsonValue(1800.5), u"bildKi.druckKante"_qs},
        {{u"bildKi"_qs, u"grundrissZustand"_qs, u"gelbAb"_qs}, std::nullopt, u"bildKi.grundrissZustand.gelbAb"_qs},
        {{u"portale"_qs, u"is24"_qs, u"karte"_qs, u"voraussetzungen"_qs, 0, u"text"_qs},
         std::nullopt,
         u"portale.is24.karte.voraussetzungen[0].text"_qs},
        {{u"objektPortale"_qs, u"meldungen"_qs, u"eingereiht"_qs},
         QJsonValue(1),
         u"objektPortale.meldungen.eingereiht"_qs},
        {{u"unterlagen"_qs, u"maxBytes"_qs}, QJsonValue(u"20 MB"_qs), u"unterlagen.maxBytes"_qs},
        {{u"bewertung"_qs, u"leer"_qs}, QJsonValue(QJsonArray()), u"bewertung.leer"_qs},
        {{u"team"_qs, u"untertitel"_qs}, std::nullopt, u"team.untertitel"_qs},
        {{u"konto"_qs, u"mitteilungen"_qs, u"zeilen"_qs, 0, u"standard"_qs},
         QJsonValue(u"ja"_qs),
         u"konto.mitteilungen.zeilen[0].standard"_qs},
        {{u"rechtstexte"_qs, 0, u"absaetze"_qs, 0, u"art"_qs}, std::nullopt, u"rechtstexte[0].absaetze[0].art"_qs},
        {{u"fotoStudio"_qs, u"ton"_qs, 0, u"max"_qs}, std::nullopt, u"fotoStudio.ton[0].max"_qs},
        {{u"assistent"_qs, u"verlauf"_qs}, QJsonValue(QJsonArray()), u"assistent.verlauf"_qs},
        {{u"exposeEinstellungen"_qs, u"abschnitte"_qs, 0, u"pflicht"_qs},
         QJsonValue(u"true"_qs),
         u"exposeEinstellungen.abschnitte[0].pflicht"_qs},
        {{u"exposeEinstellungen"_qs, u"schriften"_qs, 0, u"text"_qs},
         std::nullopt,
         u"exposeEinstellungen.schriften[0].text"_qs},
        {{u"schreibhilfe"_qs, u"fehler"_qs}, std::nullopt, u"schreibhilfe.fehler"_qs},
        {{u"schreibhilfe"_qs, u"portale"_qs, 0, u"grenze"_qs},
         QJsonValue(u"6000"_qs),
         u"schreibhilfe.portale[0].grenze"_qs},
        {{u"textbausteine"_qs, u"geloescht"_qs}, std::nullopt, u"textbausteine.geloescht"_qs},
        {{u"exposeVarianten"_qs, u"liste"_qs, 0, u"variante"_qs},
         std::nullopt,
         u"exposeVarianten.liste[0].variante"_qs},
        {{u"glocke"_qs}, QJsonValue(u"Glocke"_qs), u"glocke"_qs},
    };
    const QJsonValue wurzel = ausgeliefertesObjekt();
    // Every case changes the same constant root, so each one tests a single fault.
    for (const Fall& f : faelle)
        EXPECT_EQ(fehlerPfad(bytesAus(geaendert(wurzel, f.pfad, f.neu))), f.erwartet) << pfadAus(f.pfad).toStdString();
}

// What the schema tolerates: optional sections missing or null, unknown keys, lenient input kinds.
TEST(KatalogLaden, ErlaubteAbweichungen) {
    const QJsonValue wurzel = ausgeliefertesObjekt();
    struct Fall {
        QList<PfadStueck> pfad;
        std::optional<QJsonValue> neu;
    };
    // Tolerance is narrow: "gruppen" inside assistent.verlauf may be a text, whereas an array for
    // "verlauf" itself is refused in the test above.
    QList<Fall> faelle = {
        {{u"unbekannt"_qs}, QJsonValue(u"egal"_qs)},
        {{u"texte"_qs}, QJsonValue()},
        {{u"objektAbschnitte"_qs, 0, u"felder"_qs, 0, u"eingabe"_qs}, QJsonValue(u"schieber"_qs)},
        {{u"objektAbschnitte"_qs, 0, u"felder"_qs, 0, u"eingabe"_qs}, QJsonValue(7)},
        {{u"objektAbschnitte"_qs, 0, u"felder"_qs, 0, u"eingabe"_qs}, std::nullopt},
        {{u"bildKi"_qs, u"grundrissZustand"_qs}, QJsonValue()},
        {{u"rechtstexte"_qs, 0, u"archivHinweis"_qs}, QJsonValue()},
        {{u"fotoStudio"_qs, u"formate"_qs, 1, u"verhaeltnis"_qs}, QJsonValue()},
        {{u"schreibhilfe"_qs, u"portale"_qs, 0, u"grenze"_qs}, QJsonValue()},
        {{u"assistent"_qs, u"verlauf"_qs, u"gruppen"_qs}, QJsonValue(u"Heute"_qs)},
        {{u"bewertung"_qs, u"texte"_qs}, QJsonValue()},
        {{u"bewertung"_qs, u"pdfLabels"_qs}, QJsonValue()},
    };
    // Adds two cases for each optional section, one with the key missing and one with it set to
    // null; both have to load.
    for (const QString& s : optionaleAbschnitte()) {
        faelle.append({{s}, std::nullopt});
        faelle.append({{s}, QJsonValue()});
    }
    for (const Fall& f : faelle)
        EXPECT_EQ(fehlerPfad(bytesAus(geaendert(wurzel, f.pfad, f.neu))), u"<geladen>"_qs)
            << pfadAus(f.pfad).toStdString();

    // Loading without an error says nothing about the result, so this also pins what an unknown
    // input kind becomes: "schieber" is read as text.
    const Katalog k = Katalog::ausBytes(bytesAus(
        geaendert(wurzel, {u"objektAbschnitte"_qs, 0, u"felder"_qs, 0, u"eingabe"_qs}, QJsonValue(u"schieber"_qs))));
    EXPECT_EQ(k.objektAbschnitte[0].felder[0].eingabe, Katalog::ObjektAbschnitt::Eingabe::text);
    EXPECT_FALSE(Katalog::ausBytes(bytesAus(geaendert(wurzel, {u"verlauf"_qs}, QJsonValue()))).verlauf);
}

TEST(KatalogLadenDeathTest, UnlesbarerKatalogBeendetMitPfadAufStderr) {
    // The child runs this test body from its start until it reaches its own death check, so the
    // steps before the check must be repeatable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString kaputt =
        dateiMit(bytesAus(geaendert(ausgeliefertesObjekt(), {u"basis"_qs, u"titel"_qs}, QJsonValue(3))));
    // The pattern is a regular expression searched for in stderr, hence the escaped dot. The
    // process must also end with a failure, not with exit code 0.
    EXPECT_DEATH(Katalog::ladenOderBeenden(kaputt), "basis\\.titel: Text erwartet");
    QJsonObject zwei = ausgeliefertesObjekt();
    zwei.insert(QStringLiteral("format"), 2);
    EXPECT_DEATH(Katalog::ladenOderBeenden(dateiMit(bytesAus(zwei))), "Format 2");
}

// The shortcut for a mark in the root finds what the shared handle finds, for the catalog and for
// resources that are no mark or lie deeper.
TEST(Rahmenbuendel, GeteilterPfadWieDasGeteilte) {
    const QList<std::pair<QString, QString>> faelle{
        {QStringLiteral("katalog"), QStringLiteral("json")},
        {QStringLiteral("DMSerifDisplay-Regular"), QStringLiteral("ttf")},
        {QStringLiteral("katalog"), QStringLiteral("txt")},
        {QStringLiteral("gibtsnicht"), QStringLiteral("json")},
    };
    for (const auto& [name, typ] : faelle)
        EXPECT_EQ(Rahmenbuendel::geteilterPfad(name, typ), Rahmenbuendel::geteilt().pfad(name, typ))
            << qPrintable(name + QLatin1Char('.') + typ);
    // The comparison above would also hold if both lookups found nothing, so the result for the
    // catalog is pinned as well.
    EXPECT_EQ(Rahmenbuendel::geteilterPfad(QStringLiteral("katalog"), QStringLiteral("json")),
              QStringLiteral(":/katalog.json"));
}
