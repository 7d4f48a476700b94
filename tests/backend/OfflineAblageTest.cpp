/*
 * Exercises the on-disk store for offline answers: one folder per account, one file per key, with
 * the time taken from a test clock. Every write carries the generation in which its request began;
 * emptying the store raises the generation, so late answers are dropped. Plain entries are stored
 * and read back whole, while window entries merge rows and remember which time ranges or subjects
 * are covered, so that a known empty answer differs from a miss. Several tests go past the store
 * and plant or inspect files directly, which ties them to its folder layout and file format.
 */
#include "support/Test.h"

#include "backend/offline/OfflineAblage.h"
#include "support/TestUhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <functional>

#include <sys/stat.h>

namespace {

const QUuid kontoA = QUuid(QStringLiteral("{6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b}"));
const QUuid kontoB = QUuid(QStringLiteral("{1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d}"));

QDateTime tag(int monat, int t) { return QDateTime(QDate(2026, monat, t), QTime(0, 0), QTimeZone::utc()); }
// Takes plain epoch seconds so that window bounds can be compared with row times at a glance:
// 00:02:00 on 1 January 1970 is second 120.
QDateTime sek(qint64 s) { return QDateTime::fromSecsSinceEpoch(s, QTimeZone::utc()); }

// Every instance gets its own random root, so tests do not see each other's files. The root is not
// created here, and the link test relies on that when it plants a link at this very path. `ablage`
// is built from `wurzel` and `uhr` and must stay declared after them.
struct Umgebung {
    QString wurzel = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TestUhr uhr{tag(3, 10)};
    OfflineAblage ablage{wurzel, uhr};
    // Rebuilds the path the store uses, so that tests can plant or inspect the file itself. It has
    // to follow any change to the folder layout.
    QString datei(const QString& schluessel, const QUuid& konto = kontoA) const {
        return wurzel + u'/' + konto.toString(QUuid::WithoutBraces) + u'/' + OfflineAblage::dateiName(schluessel);
    }
};

// Builds the JSON answer of a window request, for example
// [{"id":"a","start_at":"1970-01-01T00:02:00Z"}]. The values go in unescaped, so they must not
// contain quotes or backslashes.
QByteArray zeilen(std::initializer_list<std::pair<const char*, const char*>> idUndStart) {
    QByteArray b = "[";
    for (const auto& [id, start] : idUndStart) {
        if (b.size() > 1) b += ',';
        b += QByteArray(R"({"id":")") + id + R"(","start_at":")" + start + R"("})";
    }
    return b + "]";
}

// A folder outside the store with one file in it, both readable by everyone.
struct Fremd {
    QString ordner = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString datei = ordner + QStringLiteral("/geheim.txt");
    Fremd() {
        QDir().mkpath(ordner);
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write("geheim");
        f.close();
        // Qt keeps permissions as hex digits for owner, user, group and other, so 0x7755 here is
        // mode 0755 and 0x6644 below is 0644. Setting them explicitly makes the later comparison
        // independent of the umask.
        QFile::setPermissions(ordner, QFileDevice::Permissions(0x7755));
        QFile::setPermissions(datei, QFileDevice::Permissions(0x6644));
    }
    // `stat` follows links, so for a link this gives the mode of its target. If the call fails,
    // the zeroed struct yields 0, which matches none of the expected modes.
    static int modus(const QString& pfad) {
        struct stat st {};
        ::stat(QFile::encodeName(pfad).constData(), &st);
        return st.st_mode & 07777;
    }
    void unberuehrt() const {
        // Hidden entries are listed too, so a temporary file left in the link's target would also
        // be noticed.
        EXPECT_EQ(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("geheim.txt")});
        EXPECT_EQ(modus(ordner), 0755);
        EXPECT_EQ(modus(datei), 0644);
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "geheim");
    }
};

// A miss and a covered but empty window both give an empty list here; tests that must tell them
// apart look at the entry itself. Each row has to carry an id.
QStringList ids(const std::optional<OfflineAblage::Eintrag>& e) {
    QStringList l;
    if (!e) return l;
    for (const JSONWert& z : JSONWert::lesen(e->daten).alsListe())
        l << z.wert(QStringLiteral("id"))->textWert().value_or(QString());
    return l;
}

}  // namespace

TEST(OfflineAblage, DateiNamen) {
    // Letters are lowercased and the space, the "Ä" and the slash each become "_", which makes
    // three in a row.
    EXPECT_EQ(OfflineAblage::dateiName(QStringLiteral("Objekte Ä/1")), QStringLiteral("objekte___1.json"));
    EXPECT_EQ(OfflineAblage::dateiName(QString()), QStringLiteral(".json"));
    // A combining mark belongs to its letter: one perceived character, one "_".
    EXPECT_EQ(OfflineAblage::dateiName(QStringLiteral("a\u0308b")), QStringLiteral("_b.json"));
    // A dot in the key becomes "_" as well, so the only dot in the name is the one before "json";
    // hyphens and underscores stay.
    EXPECT_EQ(OfflineAblage::dateiName(QStringLiteral("objekt-ABC:1.x_y")), QStringLiteral("objekt-abc_1_x_y.json"));
    // Nothing in a key can leave the account folder.
    EXPECT_EQ(OfflineAblage::dateiName(QStringLiteral("../../etc")), QStringLiteral("______etc.json"));
}

TEST(OfflineAblage, ZuLangeSchluesselUnterIhremHash) {
    Umgebung u;
    // The key is 8 + 300 = 308 characters long. The second key differs only in a letter added at
    // the very end, so the readable beginning cannot tell the two apart and the hash has to.
    const QString lang = QStringLiteral("objekte-") + QString(300, u'a');
    const QString name = OfflineAblage::dateiName(lang);
    EXPECT_LE(name.size(), OfflineAblage::hoechsteNamensLaenge);
    EXPECT_TRUE(name.startsWith(QStringLiteral("objekte-aaa")));
    EXPECT_NE(name, OfflineAblage::dateiName(lang + u'b'));
    EXPECT_EQ(name, OfflineAblage::dateiName(lang.toUpper()));  // as short names, case does not count
    // The longest name kept as it is.
    const QString knapp(OfflineAblage::hoechsteNamensLaenge - 5, u'k');
    // The five characters of ".json" bring this name to exactly the limit, which still counts as
    // short enough.
    EXPECT_EQ(OfflineAblage::dateiName(knapp), knapp + QStringLiteral(".json"));

    u.ablage.ablegen("[1]", lang, kontoA, 0);
    u.ablage.ablegen("[2]", lang + u'b', kontoA, 0);
    ASSERT_TRUE(u.ablage.lesen(lang, kontoA));
    // Both long keys keep their own content, so the second write did not land in the first one's
    // file.
    EXPECT_EQ(u.ablage.lesen(lang, kontoA)->daten, "[1]");
    EXPECT_EQ(u.ablage.lesen(lang + u'b', kontoA)->daten, "[2]");
    EXPECT_EQ(u.ablage.dateiZeit(lang, kontoA), u.uhr.jetzt());
}

// Links planted where the store keeps its folders and files: the answer never lands in the
// link's target, the target's mode never changes, a read never returns the target's bytes.
TEST(OfflineAblage, GepflanzteLinksWerdenNieVerfolgt) {
    const QString schluessel = QStringLiteral("organisation");
    struct Fall {
        const char* name;
        std::function<void(Umgebung&, const Fremd&)> pflanzen;
    };
    const QString konto = kontoA.toString(QUuid::WithoutBraces);
    const QList<Fall> faelle{
        {"Wurzel", [](Umgebung& u, const Fremd& f) { ASSERT_TRUE(QFile::link(f.ordner, u.wurzel)); }},
        {"Kontoordner",
         [&](Umgebung& u, const Fremd& f) {
             QDir().mkpath(u.wurzel);
             ASSERT_TRUE(QFile::link(f.ordner, u.wurzel + u'/' + konto));
         }},
        {"Schluesseldatei",
         [&](Umgebung& u, const Fremd& f) {
             // The real account folder must exist first, otherwise there would be no place to put
             // the link. The case above likewise creates a real root, so that only the account
             // folder is a link.
             ASSERT_TRUE(u.ablage.kontoOrdner(kontoA));
             ASSERT_TRUE(QFile::link(f.datei, u.datei(schluessel)));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Umgebung u;
        const Fremd fremd;
        fall.pflanzen(u, fremd);
        // Reading comes first, while the planted link is certainly still there; a write may
        // replace it, as the last part of this test shows.
        EXPECT_FALSE(u.ablage.lesen(schluessel, kontoA));
        EXPECT_FALSE(u.ablage.dateiZeit(schluessel, kontoA));
        u.ablage.ablegen("[1]", schluessel, kontoA, 0);
        u.ablage.fensterAblegen("[]", TerminAusschnitt::zeitraum(tag(3, 1)), QStringLiteral("termine"), kontoA, 0);
        // The id is unknown, but removal still has to look through the account's files and so
        // meets the link.
        u.ablage.entfernen(QUuid::createUuid(), kontoA);
        fremd.unberuehrt();
        u.ablage.leeren();
        // Checked again after emptying, because a recursive deletion that followed the link would
        // destroy the foreign folder.
        fremd.unberuehrt();
    }

    // A key file that is a link is replaced by the store's own file.
    Umgebung u;
    const Fremd fremd;
    ASSERT_TRUE(u.ablage.kontoOrdner(kontoA));
    ASSERT_TRUE(QFile::link(fremd.datei, u.datei(schluessel)));
    u.ablage.ablegen("[1]", schluessel, kontoA, 0);
    EXPECT_FALSE(QFileInfo(u.datei(schluessel)).isSymLink());
    EXPECT_EQ(u.ablage.lesen(schluessel, kontoA)->daten, "[1]");
    // The foreign file has 0644, so 0600 shows that this is a new file with the store's own rights
    // and not the old one written through.
    EXPECT_EQ(Fremd::modus(u.datei(schluessel)), 0600);
    fremd.unberuehrt();
}

TEST(OfflineAblage, EinFifoAlsSchluesseldateiBlockiertNicht) {
    Umgebung u;
    ASSERT_TRUE(u.ablage.kontoOrdner(kontoA));
    // Opening a FIFO for reading normally waits until a writer appears. None ever does here, so a
    // store that opened it that way would hang the test instead of failing it. Reading, window
    // reading and removal must all get past it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(u.datei(QStringLiteral("organisation"))).constData(), 0600), 0);
    EXPECT_FALSE(u.ablage.lesen(QStringLiteral("organisation"), kontoA));
    EXPECT_FALSE(u.ablage.fensterLesen(TerminAusschnitt::zeitraum(tag(3, 1)), QStringLiteral("organisation"), kontoA));
    u.ablage.entfernen(QUuid::createUuid(), kontoA);
}

TEST(OfflineAblage, AblegenLesenGenerationUndKontowechsel) {
    Umgebung u;
    u.ablage.ablegen("[1]", QStringLiteral("organisation"), kontoA, 0);
    const auto e = u.ablage.lesen(QStringLiteral("organisation"), kontoA);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->daten, "[1]");
    EXPECT_EQ(e->zeit, u.uhr.jetzt());
    EXPECT_EQ(u.ablage.dateiZeit(QStringLiteral("organisation"), kontoA), u.uhr.jetzt());
    EXPECT_FALSE(u.ablage.dateiZeit(QStringLiteral("fehlt"), kontoA));

    // Nothing of the store is readable by another user.
    EXPECT_EQ(QFile::permissions(u.datei(QStringLiteral("organisation"))) & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    const auto ordnerRechte = QFile::permissions(u.wurzel + u'/' + kontoA.toString(QUuid::WithoutBraces));
    EXPECT_FALSE(ordnerRechte & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    EXPECT_FALSE(QFile::permissions(u.wurzel) &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));

    // An answer whose request began before the store was emptied is never written.
    u.ablage.leeren();
    // The store starts at generation 0, so the write with 0 below counts as outdated and the one
    // with 1 as current.
    EXPECT_EQ(u.ablage.generation(), 1);
    // The root folder itself is gone too; the next accepted write has to create it again.
    EXPECT_FALSE(QDir(u.wurzel).exists());
    u.ablage.ablegen("[2]", QStringLiteral("organisation"), kontoA, 0);
    EXPECT_FALSE(u.ablage.lesen(QStringLiteral("organisation"), kontoA));
    u.ablage.ablegen("[3]", QStringLiteral("organisation"), kontoA, 1);
    EXPECT_TRUE(u.ablage.lesen(QStringLiteral("organisation"), kontoA));

    // The first access for account B removes A's folder and stray files.
    QFile streu(u.wurzel + QStringLiteral("/streu.txt"));
    ASSERT_TRUE(streu.open(QIODevice::WriteOnly));
    streu.close();
    u.ablage.ablegen("[4]", QStringLiteral("organisation"), kontoB, 1);
    EXPECT_EQ(QDir(u.wurzel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{kontoB.toString(QUuid::WithoutBraces)});
    EXPECT_EQ(u.ablage.geprueft(), kontoB);
}

TEST(OfflineAblage, EntfernenFiltertUndBehaeltDasAlter) {
    Umgebung u;
    const QString id = QStringLiteral("0b7c9f2e-1d3a-4c5b-8e6f-7a8b9c0d1e2f");
    const QUuid uuid(id);
    // The id is written in upper case in the content and in the next key, while removal gets it as
    // a QUuid, so matching must ignore case.
    u.ablage.ablegen(R"({"listings":[{"id":")" + id.toUpper().toLatin1() + R"("},{"id":"x"}],"total":2})",
                     QStringLiteral("objekte-ohne-50-1"), kontoA, 0);
    u.ablage.ablegen("{}", QStringLiteral("objekt-") + id.toUpper(), kontoA, 0);
    u.ablage.ablegen("kein json", QStringLiteral("kaputt"), kontoA, 0);
    const QDateTime alt = u.uhr.jetzt();
    // Moves the clock before the removal so that a rewritten file stamped with the current time
    // would look five hours too new. The entry must keep the age of its answer, not that of the
    // rewrite.
    u.uhr.vorstellen(std::chrono::hours(5));
    u.ablage.entfernen(uuid, kontoA);

    EXPECT_FALSE(u.ablage.lesen(QStringLiteral("objekt-") + id, kontoA));  // named after the record: gone
    const auto seite = u.ablage.lesen(QStringLiteral("objekte-ohne-50-1"), kontoA);
    ASSERT_TRUE(seite);
    // Compares parsed values, as the rewrite may change spacing. "total" stays 2 although one
    // listing is left: only the row is taken out.
    EXPECT_EQ(JSONWert::lesen(seite->daten), JSONWert::lesen(R"({"listings":[{"id":"x"}],"total":2})"));
    EXPECT_EQ(seite->zeit, alt);
    // Content that cannot be parsed cannot be searched for the id either, and it is left as it
    // was.
    EXPECT_EQ(u.ablage.lesen(QStringLiteral("kaputt"), kontoA)->daten, "kein json");
}

TEST(OfflineAblage, OhneID) {
    const QString t = QStringLiteral("a1");
    // "A1" matches the lower-case "a1", and the plain number 3 stays because it has no id to
    // compare.
    EXPECT_EQ(OfflineAblage::ohneID(JSONWert::lesen(R"([{"id":"A1"},3,{"id":"b"}])"), t),
              JSONWert::lesen(R"([3,{"id":"b"}])"));
    // No value means that nothing was removed, which differs from an array that has become empty.
    EXPECT_FALSE(OfflineAblage::ohneID(JSONWert::lesen(R"([{"id":"b"}])"), t));
    // Only elements of arrays are taken out; an object that carries the id itself at the top is
    // not a hit.
    EXPECT_FALSE(OfflineAblage::ohneID(JSONWert::lesen(R"({"id":"a1"})"), t));
    // Only the first member holding the id is filtered.
    EXPECT_EQ(OfflineAblage::ohneID(JSONWert::lesen(R"({"a":[{"id":"a1"}],"b":[{"id":"a1"}]})"), t),
              JSONWert::lesen(R"({"a":[],"b":[{"id":"a1"}]})"));
}

TEST(OfflineAblage, BereicheVerschmelzen) {
    using B = QList<std::pair<double, double>>;
    struct Fall {
        B vorher;
        std::pair<double, double> neu;
        B nachher;
    };
    // Ranges that touch become one: 10-20 and 20-30 give 10-30, while the gap from 20 to 21 keeps
    // the second pair apart. In the third case 15-45 overlaps 10-20 and 30-40, so the result runs
    // from the smallest start, 10, to the largest end, 45. It is appended behind the untouched
    // ranges, so the list is not sorted by start.
    const QList<Fall> faelle = {
        {{{10, 20}}, {20, 30}, {{10, 30}}},
        {{{10, 20}}, {21, 30}, {{10, 20}, {21, 30}}},
        {{{0, 5}, {10, 20}, {30, 40}, {50, 60}}, {15, 45}, {{0, 5}, {50, 60}, {10, 45}}},
        {{}, {1, 2}, {{1, 2}}},
    };
    for (const Fall& f : faelle) {
        B b = f.vorher;
        OfflineAblage::bereichEintragen(b, f.neu.first, f.neu.second);
        EXPECT_EQ(b, f.nachher);
    }
}

TEST(OfflineAblage, ZeitfensterOffenesEndeUndAbdeckung) {
    Umgebung u;
    const QString k = QStringLiteral("termine-org");
    u.ablage.fensterAblegen("[]", TerminAusschnitt::zeitraum(tag(3, 1)), k, kontoA, 0);
    // The stored window has no end, so 5 to 9 March lies inside it. The answer is an empty list
    // and not a miss: it is known that there are no appointments.
    const auto innen = u.ablage.fensterLesen(TerminAusschnitt::zeitraum(tag(3, 5), tag(3, 9)), k, kontoA);
    ASSERT_TRUE(innen);
    EXPECT_EQ(innen->daten, "[]");
    // Begins a month before the covered range. Partial cover counts as a miss, since the rows for
    // February were never loaded.
    EXPECT_FALSE(u.ablage.fensterLesen(TerminAusschnitt::zeitraum(tag(2, 1), tag(3, 5)), k, kontoA));

    const QByteArray datei = [&] {
        QFile f(u.datei(k));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const auto bereiche = JSONWert::lesen(datei).wert(QStringLiteral("bereiche"))->alsListe();
    ASSERT_EQ(bereiche.size(), 1);
    // An open end is stored as a fixed, finite number of seconds, so each range remains a pair of
    // numbers. Files already on disk hold this value, so changing it would affect how they compare
    // with new ones.
    EXPECT_EQ(bereiche.at(0).alsListe().at(1).zahlWert(), 64092211200.0);
}

TEST(OfflineAblage, ZeitfensterNeuLadenUndVerschobeneZeilen) {
    Umgebung u;
    const QString k = QStringLiteral("termine-org");
    const auto w1 = TerminAusschnitt::zeitraum(sek(100), sek(200));
    const auto w2 = TerminAusschnitt::zeitraum(sek(300), sek(400));
    // The rows lie at seconds 120 and 150, both inside `w1`.
    u.ablage.fensterAblegen(zeilen({{"a", "1970-01-01T00:02:00Z"}, {"b", "1970-01-01T00:02:30Z"}}), w1, k, kontoA, 0);
    // b moved out of w1: the reload of w1 drops it.
    u.ablage.fensterAblegen(zeilen({{"a", "1970-01-01T00:02:00Z"}}), w1, k, kontoA, 0);
    EXPECT_EQ(ids(u.ablage.fensterLesen(w1, k, kontoA)), QStringList{QStringLiteral("a")});
    // a comes back fresh in w2: its old copy is replaced wherever it lay.
    u.ablage.fensterAblegen(zeilen({{"A", "1970-01-01T00:05:10Z"}}), w2, k, kontoA, 0);
    // `w1` stays covered after losing its last row, so it answers with an empty list and not with
    // a miss.
    EXPECT_EQ(u.ablage.fensterLesen(w1, k, kontoA)->daten, "[]");
    EXPECT_EQ(ids(u.ablage.fensterLesen(w2, k, kontoA)), QStringList{QStringLiteral("A")});
    // A write with an outdated generation is dropped.
    u.ablage.leeren();
    u.ablage.fensterAblegen(zeilen({{"c", "1970-01-01T00:02:00Z"}}), w1, k, kontoA, 0);
    EXPECT_FALSE(u.ablage.fensterLesen(w1, k, kontoA));
}

TEST(OfflineAblage, FaecherUndEinzelneTermine) {
    Umgebung u;
    const QString k = QStringLiteral("termine-org");
    const QUuid objekt = QUuid::createUuid();
    const QUuid termin = QUuid::createUuid();
    u.ablage.fensterAblegen("[]", TerminAusschnitt::objekt(objekt), k, kontoA, 0);
    // Windows by subject have no time range; that this one was loaded is remembered even though it
    // brought no rows.
    EXPECT_EQ(u.ablage.fensterLesen(TerminAusschnitt::objekt(objekt), k, kontoA)->daten, "[]");
    // The same id asked for as a contact is a miss, so the kind of subject counts as well as the
    // id.
    EXPECT_FALSE(u.ablage.fensterLesen(TerminAusschnitt::kontakt(objekt), k, kontoA));
    // A single appointment never counts as a covered window.
    u.ablage.fensterAblegen("[]", TerminAusschnitt::einer(termin), k, kontoA, 0);
    EXPECT_FALSE(u.ablage.fensterLesen(TerminAusschnitt::einer(termin), k, kontoA));
    const QByteArray zeile = R"([{"id":")" + termin.toString(QUuid::WithoutBraces).toUpper().toLatin1() + R"("}])";
    u.ablage.fensterAblegen(zeile, TerminAusschnitt::einer(termin), k, kontoA, 0);
    // With its row stored, the single appointment is found through the row itself, again whatever
    // the case of its id.
    EXPECT_EQ(ids(u.ablage.fensterLesen(TerminAusschnitt::einer(termin), k, kontoA)).size(), 1);
}

TEST(OfflineAblage, KaputteFensterdatei) {
    Umgebung u;
    const QString k = QStringLiteral("termine-org");
    // Writes the window file's raw text through the plain `ablegen`, which works because both
    // kinds of entry use the same file for a key. Each such write replaces the whole file, so the
    // three cases here do not build on each other.
    u.ablage.ablegen(R"({"zeilen":[],"bereiche":[[0,10,99],[20,30]],"faecher":[]})", k, kontoA, 0);
    // An element of three numbers is only skipped.
    EXPECT_EQ(u.ablage.fensterLesen(TerminAusschnitt::zeitraum(sek(22), sek(25)), k, kontoA)->daten, "[]");
    // Seconds 2 to 5 would lie inside the first element if its third number were ignored; the miss
    // shows that the whole element is dropped.
    EXPECT_FALSE(u.ablage.fensterLesen(TerminAusschnitt::zeitraum(sek(2), sek(5)), k, kontoA));
    // One element that is not an array of numbers empties all ranges at the next merge.
    u.ablage.ablegen(R"({"zeilen":[],"bereiche":[[20,30],"x"],"faecher":[]})", k, kontoA, 0);
    u.ablage.fensterAblegen("[]", TerminAusschnitt::zeitraum(sek(100), sek(200)), k, kontoA, 0);
    // 20-30 was a valid range before the merge, but it went together with the broken element. The
    // cost is only a miss, whereas a range wrongly kept would pass off unknown times as covered.
    EXPECT_FALSE(u.ablage.fensterLesen(TerminAusschnitt::zeitraum(sek(22), sek(25)), k, kontoA));
    // Not JSON: a miss, and replaced by the next merge.
    u.ablage.ablegen("kaputt", k, kontoA, 0);
    EXPECT_FALSE(u.ablage.fensterLesen(TerminAusschnitt::zeitraum(sek(100), sek(200)), k, kontoA));
    u.ablage.fensterAblegen("[]", TerminAusschnitt::zeitraum(sek(100), sek(200)), k, kontoA, 0);
    EXPECT_TRUE(u.ablage.fensterLesen(TerminAusschnitt::zeitraum(sek(100), sek(200)), k, kontoA));
}
