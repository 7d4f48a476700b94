/*
 * Exercises the inbox through real folders below the test folder: deliveries are written by
 * Eingang::ablegen or by hand, then taken with abholen or annehmen, and the tests look at both the
 * result and what is left on disk. A delivery is a folder with files and a sendung.json that lists
 * them. Taking one removes its folder, incomplete ones are cleared by age, and links or special
 * files must neither be read nor lead a removal outside. The last test puts the same hostile files
 * through ImportDateien.
 */
#include "support/FeindlicheDateien.h"
#include "support/Test.h"

#include "kern/json/Dekodierfehler.h"
#include "kiimport/Eingang.h"
#include "kiimport/ImportDateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each inbox its own path, so leftovers of one test cannot show up in another.
int laufendeNummer = 0;

// A fresh inbox folder below the test's temporary folder.
QString neuerEingang() {
    // Only the path is built; the folder appears when a delivery is written. The parent levels
    // give a test room for files beside the inbox that still belong to it alone.
    const QString pfad = testOrdner() + QStringLiteral("/eingang-%1/Gruppe/Eingang").arg(++laufendeNummer);
    return pfad;
}

// A failed ASSERT leaves just this helper, not the test that called it. The QFile closes at the
// end of the function, which flushes the data before anyone reads the file.
void schreiben(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
    f.write(daten);
}

// Hidden and System are included so that dot files, pipes or broken links left behind are counted
// too.
QStringList eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The moment the folder counts its age from.
QDateTime seit(const QString& ordner) {
    // Not every file system records a creation time, so the modification time stands in, in the
    // same order as in Eingang::alter.
    const QFileInfo i(ordner);
    return i.birthTime().isValid() ? i.birthTime() : i.lastModified();
}

// A delivery folder with a hand-written manifest and files.
QString handSendung(const QString& eingang, const QByteArray& manifest,
                    const QList<std::pair<QString, QByteArray>>& dateien = {}) {
    const QString ordner = eingang + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    EXPECT_TRUE(QDir().mkpath(ordner));
    for (const auto& [name, daten] : dateien) schreiben(ordner + u'/' + name, daten);
    // A null manifest writes no sendung.json and leaves the folder incomplete, while an empty but
    // non-null one would create an empty file.
    if (!manifest.isNull()) schreiben(ordner + QStringLiteral("/sendung.json"), manifest);
    return ordner;
}

// dateien holds the entries without their brackets, and weiteres has to bring its own leading
// comma. The id is drawn separately from the folder name, so the two differ. One arg call fills
// the three places at once, so a percent sign in an entry is not replaced again.
QByteArray manifest(const QString& dateien, const QString& weiteres = {}) {
    return QStringLiteral(R"({"id":"%1","erstellt":10,"dateien":[%2]%3})")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), dateien, weiteres)
        .toUtf8();
}

}  // namespace

TEST(Eingang, NamesAreCleanedAndMadeUnique) {
    // Slash and colon become hyphens, outer white space goes, and a name that is empty or starts
    // with a dot gets Datei in front, so the result is never a hidden file.
    const std::pair<const char*, const char*> bereinigt[] = {{"a/b:c.pdf", "a-b-c.pdf"},
                                                             {" Plan.pdf \n", "Plan.pdf"},
                                                             {".DS_Store", "Datei.DS_Store"},
                                                             {"", "Datei"},
                                                             {"   ", "Datei"}};
    for (const auto& [roh, sauber] : bereinigt)
        EXPECT_EQ(Eingang::bereinigt(QString::fromUtf8(roh)), QString::fromUtf8(sauber)) << roh;

    // Names are compared without regard to case but keep their spelling: after Foto.jpg and Foto
    // 2.jpg, foto.JPG becomes foto 3.JPG. sendung.json gets a number even as the first name,
    // because the manifest uses it. The number goes before the last dot.
    const std::pair<QStringList, QStringList> eindeutig[] = {
        {{"Foto.jpg", "Foto.jpg", "foto.JPG"}, {"Foto.jpg", "Foto 2.jpg", "foto 3.JPG"}},
        {{"sendung.json"}, {"sendung 2.json"}},
        {{"Sendung.JSON"}, {"Sendung 2.JSON"}},
        {{"Notiz", "Notiz"}, {"Notiz", "Notiz 2"}},
        {{"Exposé.final.pdf", "Exposé.final.pdf"}, {"Exposé.final.pdf", "Exposé.final 2.pdf"}},
    };
    for (const auto& [namen, erwartet] : eindeutig) {
        // Carries the names already given from call to call, so it must be new for each row and
        // shared within it.
        QSet<QString> benutzt;
        QStringList ist;
        for (const QString& n : namen) ist << Eingang::eindeutigerName(n, benutzt);
        EXPECT_EQ(ist, erwartet);
    }
}

TEST(Eingang, WrittenDeliveriesAreTakenOneByOneOldestFirst) {
    const QString eingang = neuerEingang();
    EXPECT_TRUE(Eingang::abholen(eingang, 1, QDateTime::currentDateTimeUtc()).isEmpty());  // no folder at all
    const QDateTime t0(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    const ImportDatei expose(QStringLiteral("Exposé.pdf"), QStringLiteral("application/pdf"), "%PDF-1.4");
    const ImportDatei leer(QStringLiteral("a/b:c.pdf"), QStringLiteral("application/pdf"), "");
    // The later delivery is written first, so taking them in the order of writing would fail the
    // test.
    const Eingang::Sendung spaeter = Eingang::ablegen({expose}, std::nullopt, eingang, t0.addSecs(60));
    const Eingang::Sendung frueher =
        Eingang::ablegen({expose, leer, expose}, QStringLiteral("https://example.org/a"), eingang, t0);
    EXPECT_EQ(frueher.dateien,
              (QList<Eingang::Sendung::Datei>{{QStringLiteral("Exposé.pdf"), QStringLiteral("application/pdf")},
                                              {QStringLiteral("a-b-c.pdf"), QStringLiteral("application/pdf")},
                                              {QStringLiteral("Exposé 2.pdf"), QStringLiteral("application/pdf")}}));
    // The folder is named after the delivery's id in capitals, without braces.
    const QString frueherOrdner = eingang + u'/' + frueher.id.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_EQ(eintraege(frueherOrdner), (QStringList{"Exposé 2.pdf", "Exposé.pdf", "a-b-c.pdf", "sendung.json"}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(frueherOrdner).constData(), &st), 0);
    // The mask leaves the permission bits: the owner may do everything, group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    // Asking for zero deliveries takes none, and complete ones stay where they are.
    EXPECT_TRUE(Eingang::abholen(eingang, 0, jetzt).isEmpty());
    EXPECT_EQ(eintraege(eingang).size(), 2);

    auto erste = Eingang::abholen(eingang, 1, jetzt);
    ASSERT_EQ(erste.size(), 1);
    // This one was read back from disk, yet it must equal what ablegen returned.
    EXPECT_EQ(erste.first().first, frueher);
    const QList<ImportDatei>& dateien = erste.first().second;
    ASSERT_EQ(dateien.size(), 3);
    EXPECT_EQ(dateien[0].name, QStringLiteral("Exposé.pdf"));
    EXPECT_EQ(dateien[0].daten, QByteArray("%PDF-1.4"));
    EXPECT_NE(dateien[0].id, expose.id);  // fresh ids
    // Both come from the same ImportDatei, which was handed over twice, and still get different
    // ids.
    EXPECT_NE(dateien[0].id, dateien[2].id);
    // An empty file is delivered as an empty file and not dropped.
    EXPECT_TRUE(dateien[1].daten.isEmpty());
    EXPECT_EQ(eintraege(eingang).size(), 1);

    auto zweite = Eingang::abholen(eingang, 1, jetzt);
    ASSERT_EQ(zweite.size(), 1);
    EXPECT_EQ(zweite.first().first, spaeter);
    EXPECT_TRUE(eintraege(eingang).isEmpty());
    EXPECT_TRUE(Eingang::abholen(eingang, 1, jetzt).isEmpty());
}

TEST(Eingang, ManifestsAndWhatTheyList) {
    const QString eingang = neuerEingang();
    // Three listed, one missing; a link-only delivery; "link": null; no "dateien".
    handSendung(eingang,
                manifest(R"({"name":"a.pdf","typ":"application/pdf"},{"name":"fehlt.pdf","typ":"application/pdf"},)"
                         R"({"name":"b.jpg","typ":"image/jpeg"})"),
                {{QStringLiteral("a.pdf"), "A"}, {QStringLiteral("b.jpg"), "B"}});
    // Keeps the path, as the folder of a delivery that has a link but no files must go too once it
    // is taken.
    const QString nurLink = handSendung(eingang, manifest({}, QStringLiteral(R"(,"link":"https://example.org/x")")));
    // A null link counts as no link, and the unknown key neu does not make the manifest
    // unreadable.
    handSendung(eingang, manifest({}, QStringLiteral(R"(,"link":null,"neu":true)")));
    const QString ohneDateien = handSendung(
        eingang, QStringLiteral(R"({"id":"%1","erstellt":10})").arg(QUuid::createUuid().toString()).toUtf8());
    schreiben(eingang + QStringLiteral("/lose.txt"), "bleibt");

    const auto alle = Eingang::abholen(eingang, 10, QDateTime::currentDateTimeUtc());
    ASSERT_EQ(alle.size(), 3);
    int mitDateien = 0, mitLink = 0, ohneAlles = 0;
    // The manifests give the same erstellt value, so the deliveries are told apart by content and
    // not by position.
    for (const auto& [sendung, dateien] : alle) {
        if (!dateien.isEmpty()) {
            ++mitDateien;
            // Three were listed: the absent fehlt.pdf is left out without costing the other two,
            // which keep their order.
            ASSERT_EQ(dateien.size(), 2);
            EXPECT_EQ(dateien[0].name, QStringLiteral("a.pdf"));
            EXPECT_EQ(dateien[1].typ, QStringLiteral("image/jpeg"));
        } else if (sendung.link) {
            ++mitLink;
            EXPECT_EQ(*sendung.link, QStringLiteral("https://example.org/x"));
        } else {
            ++ohneAlles;
        }
    }
    EXPECT_EQ(std::tuple(mitDateien, mitLink, ohneAlles), std::tuple(1, 1, 1));
    EXPECT_FALSE(QFileInfo::exists(nurLink));
    // The undecodable one is young and stays; the loose file is never touched.
    EXPECT_TRUE(QFileInfo::exists(ohneDateien));
    EXPECT_TRUE(QFileInfo::exists(eingang + QStringLiteral("/lose.txt")));
    // The text kein is no identifier, so decoding throws instead of making up an id.
    EXPECT_THROW(Eingang::Sendung::lesen(JSONWert::lesen(R"({"id":"kein","erstellt":1,"dateien":[]})")),
                 Dekodierfehler);
}

TEST(Eingang, IncompleteFoldersGoAfterAnHour) {
    // The limit itself still stays: 3600 seconds are kept, 3660 are cleared.
    const std::pair<qint64, bool> tabelle[] = {{59 * 60, true}, {3600, true}, {61 * 60, false}};
    for (const auto& [sekunden, bleibt] : tabelle) {
        const QString eingang = neuerEingang();
        // One folder without a manifest and one whose manifest cannot be parsed; both count as
        // incomplete.
        const QString halb = handSendung(eingang, QByteArray(), {{QStringLiteral("a.pdf"), "A"}});
        const QString kaputt = handSendung(eingang, "{nicht json");
        // The current time is passed in, so an age of an hour is made by adding seconds to the
        // folder's own time instead of waiting.
        const QDateTime jetzt = seit(halb).addSecs(sekunden);
        // n = 0 takes nothing and still clears.
        EXPECT_TRUE(Eingang::abholen(eingang, 0, std::max(jetzt, seit(kaputt).addSecs(sekunden))).isEmpty());
        EXPECT_EQ(QFileInfo::exists(halb), bleibt) << sekunden;
        EXPECT_EQ(QFileInfo::exists(kaputt), bleibt) << sekunden;
    }
    // The age comes from the creation time, else the modification time, else it is 0.
    const QDateTime jetzt(QDate(2026, 3, 2), QTime(12, 0), QTimeZone::utc());
    // The creation time wins: 10 seconds, although the modification time would give 7200.
    EXPECT_EQ(Eingang::alter(jetzt.addSecs(-10), jetzt.addSecs(-7200), jetzt), 10);
    EXPECT_EQ(Eingang::alter({}, jetzt.addSecs(-7200), jetzt), 7200);
    // Without any time the age is 0, which is below the limit, so a folder of unknown age is kept.
    EXPECT_EQ(Eingang::alter({}, {}, jetzt), 0);
}

TEST(Eingang, HostileDeliveriesReadAndRemoveNothingOutside) {
    const QString eingang = neuerEingang();
    const QString draussen = QFileInfo(eingang).absolutePath() + QStringLiteral("/draussen");
    ASSERT_TRUE(QDir().mkpath(draussen));
    schreiben(draussen + QStringLiteral("/geheim.txt"), "geheim");
    schreiben(QFileInfo(eingang).absolutePath() + QStringLiteral("/x"), "neben dem Eingang");

    // Names that climb out or are absolute, and a listed link to a file outside.
    const QString feindlich = handSendung(
        eingang,
        manifest(QStringLiteral(R"({"name":"../x","typ":"text/plain"},{"name":"%1/geheim.txt","typ":"text/plain"},)"
                                R"({"name":"verweis","typ":"text/plain"},{"name":"ok.txt","typ":"text/plain"},)"
                                R"({"name":"innen","typ":"text/plain"})")
                     .arg(draussen)),
        {{QStringLiteral("ok.txt"), "ok"}});
    ASSERT_EQ(::symlink(QFile::encodeName(draussen + QStringLiteral("/geheim.txt")).constData(),
                        QFile::encodeName(feindlich + QStringLiteral("/verweis")).constData()),
              0);
    // A link to a folder outside, inside the delivery: the removal must not follow it.
    ASSERT_EQ(::symlink(QFile::encodeName(draussen).constData(),
                        QFile::encodeName(feindlich + QStringLiteral("/innen")).constData()),
              0);
    // A delivery folder that is itself a link to a folder with a complete delivery in it.
    const QString ziel = QFileInfo(eingang).absolutePath() + QStringLiteral("/ziel");
    // The target is a complete delivery, so following the link would show up as a second result
    // holding w.txt.
    const QString zielSendung =
        handSendung(ziel, manifest(R"({"name":"w.txt","typ":"text/plain"})"), {{QStringLiteral("w.txt"), "wächter"}});
    // The name has the form of a real delivery folder, so it is the link that must keep it out,
    // not its name.
    const QString verweisOrdner = eingang + QStringLiteral("/0000000A-0000-4000-8000-000000000001");
    ASSERT_EQ(::symlink(QFile::encodeName(zielSendung).constData(), QFile::encodeName(verweisOrdner).constData()), 0);

    const auto alle = Eingang::abholen(eingang, 10, QDateTime::currentDateTimeUtc());
    ASSERT_EQ(alle.size(), 1);
    // Five names are listed, but just ok.txt is a regular file inside the delivery.
    ASSERT_EQ(alle.first().second.size(), 1);
    EXPECT_EQ(alle.first().second.first().name, QStringLiteral("ok.txt"));
    EXPECT_FALSE(QFileInfo::exists(feindlich));
    // exists() follows links and would miss one whose target is gone, so the link itself is asked
    // for as well. The link has to go while its target stays.
    EXPECT_FALSE(QFileInfo(verweisOrdner).isSymLink() || QFileInfo::exists(verweisOrdner));
    // Everything outside the inbox is as it was.
    EXPECT_TRUE(QFileInfo::exists(draussen + QStringLiteral("/geheim.txt")));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(eingang).absolutePath() + QStringLiteral("/x")));
    EXPECT_TRUE(QFileInfo::exists(zielSendung + QStringLiteral("/w.txt")));
    EXPECT_TRUE(QFileInfo::exists(zielSendung + QStringLiteral("/sendung.json")));
}

// A delivery with hostile files in it: each is refused once with its reason, the sound file is
// taken, and the delivery leaves the inbox all the same, so the next look finds nothing.
TEST(Eingang, FeindlicheDateienVerlassenDenEingang) {
    const QString eingang = neuerEingang();
    // Written without a manifest at first, since the names of the hostile files are known only
    // after the next line has put them into the folder.
    const QString ordner = handSendung(eingang, {}, {{QStringLiteral("gut.pdf"), "%PDF-1.4"}});
    const auto faelle = feindlicheDateien(ordner, QStringLiteral(".pdf"));
    QString liste = QStringLiteral(R"({"name":"gut.pdf","typ":"application/pdf"})");
    for (const FeindlicheDatei& f : faelle)
        liste += QStringLiteral(R"(,{"name":"%1","typ":"application/pdf"})").arg(QFileInfo(f.pfad).fileName());
    schreiben(ordner + QStringLiteral("/sendung.json"), manifest(liste));

    // Unlike the pairs from abholen, the results of annehmen also carry the refused files with
    // their reasons.
    const auto alle = Eingang::annehmen(eingang, 1, QDateTime::currentDateTimeUtc());
    ASSERT_EQ(alle.size(), 1);
    ASSERT_EQ(alle.first().dateien.size(), 1);
    EXPECT_EQ(alle.first().dateien.first().daten, QByteArray("%PDF-1.4"));
    QStringList gruende;
    for (const auto& a : alle.first().abgelehnt) gruende << a.name + u' ' + a.grund;
    // The refusals come in the order of the manifest, which follows the order of
    // feindlicheDateien.
    EXPECT_EQ(gruende, (QStringList{QStringLiteral("rohr.pdf keine Datei"), QStringLiteral("null.pdf keine Datei"),
                                    QStringLiteral("riesig.pdf zu groß (mehr als 100 MB)"),
                                    QStringLiteral("ordner.pdf keine Datei")}));
    EXPECT_FALSE(QFileInfo::exists(ordner));
    EXPECT_TRUE(Eingang::annehmen(eingang, 1, QDateTime::currentDateTimeUtc()).isEmpty());
}

// Picks, drops and hand-overs: every hostile file refused with its reason and name, the sound
// files (one with a line break in its name) read in their order; a link the user chose is
// followed to its file.
TEST(ImportDateien, FeindlicheDateienUndKontrolle) {
    const QString ordner = testOrdner() + QStringLiteral("/import-feindlich");
    const auto faelle = feindlicheDateien(ordner, QStringLiteral(".pdf"));
    const QString gut = guteDatei(ordner, QStringLiteral("Expose\nneu.pdf"), "%PDF-1.4");
    const QString verweis = ordner + QStringLiteral("/verweis.pdf");
    ::symlink(QFile::encodeName(gut).constData(), QFile::encodeName(verweis).constData());
    // The sound file stands first and the link last, so the hostile ones lie between them and must
    // not stop the reading.
    QStringList pfade{gut};
    for (const FeindlicheDatei& f : faelle) pfade << f.pfad;
    pfade << verweis;
    const ImportDateien::Gelesen g = ImportDateien::alleLesen(pfade);
    ASSERT_EQ(g.dateien.size(), 2);
    EXPECT_EQ(g.dateien[0].name, QStringLiteral("Expose\nneu.pdf"));
    // The link keeps its own name, while its data are those of the file it points to.
    EXPECT_EQ(g.dateien[1].name, QStringLiteral("verweis.pdf"));
    EXPECT_EQ(g.dateien[1].daten, QByteArray("%PDF-1.4"));
    // ASSERT, as the next line reads the third refusal by index; the refusals follow the order of
    // the paths.
    ASSERT_EQ(g.abgelehnt.size(), faelle.size());
    EXPECT_EQ(g.abgelehnt[2].grund, QStringLiteral("zu groß (mehr als 100 MB)"));

    const ImportDateien::Gelesen fotos = ImportDateien::fotosLesen(pfade);
    EXPECT_TRUE(fotos.dateien.isEmpty());  // no picture among them
    // The two PDFs that alleLesen accepted are refused here too, so each path given ends up in
    // abgelehnt.
    EXPECT_EQ(fotos.abgelehnt.size(), pfade.size());
}
