/*
 * Checks what a snapshot says at a given moment, how it is written as JSON, and how its store
 * keeps it on disk. The moment and the zone are passed in, so the sentences and refresh plans do
 * not depend on the machine's clock. The store test works on a real folder, and its steps build on
 * each other: each starts from the file the one before left behind.
 */
#include "support/Test.h"

#include "kern/json/Dekodierfehler.h"
#include "model/Schnappschuss.h"
#include "model/SchnappschussSpeicher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimeZone>

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime am(int tag, int stunde, int minute = 0, int sekunde = 0) {
    return QDateTime(QDate(2026, 3, tag), QTime(stunde, minute, sekunde), berlin);
}

// The letter in the first group matters: FileForm expects ids written in upper case and reads one
// in lower case, and digits alone would not show the difference.
QUuid kennung(int n) {
    return QUuid::fromString(QStringLiteral("0000000a-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

Schnappschuss::TerminKurz termin(int n, const QString& titel, QDateTime beginn, std::optional<QDateTime> ende) {
    return {kennung(n), titel, std::move(beginn), std::move(ende), std::nullopt};
}

Schnappschuss mit(QList<Schnappschuss::TerminKurz> termine, int ungelesen = 0,
                  std::optional<Schnappschuss::AnfrageKurz> anfrage = std::nullopt) {
    return Schnappschuss(true, std::move(termine), ungelesen, std::move(anfrage));
}

}  // namespace

TEST(SchnappschussRegeln, TheSampleSummarisedThroughItsDay) {
    const auto [fuer, beispiel] = Schnappschuss::beispiel(am(2, 7), berlin);
    EXPECT_EQ(fuer, am(2, 9));
    // The sample holds appointments at 10:30 and 14:00. By 12:00 the first is over and drops out
    // of the count. At 14:30 the second is running: it still counts, but is announced as running
    // instead of as the next. At 15:00 it is over too, and with no later day planned the short
    // sentence remains.
    const std::pair<QDateTime, const char*> tabelle[] = {
        {am(2, 9),
         "Heute stehen noch 2 Termine an. Als Nächstes um 10:30 Uhr: Besichtigung Lindenstraße. 2 Anfragen sind "
         "ungelesen."},
        {am(2, 12),
         "Heute steht noch ein Termin an. Als Nächstes um 14:00 Uhr: Notartermin. 2 Anfragen sind ungelesen."},
        {am(2, 14, 30), "Heute steht noch ein Termin an. Gerade läuft: Notartermin. 2 Anfragen sind ungelesen."},
        {am(2, 15), "Es ist kein Termin geplant. 2 Anfragen sind ungelesen."},
    };
    for (const auto& [jetzt, satz] : tabelle)
        EXPECT_EQ(beispiel.zusammenfassung(jetzt, berlin), QString::fromUtf8(satz)) << jetzt.toString().toStdString();
    // Fresh ids each time.
    EXPECT_NE(Schnappschuss::beispiel(am(2, 7), berlin).second, beispiel);
}

TEST(SchnappschussRegeln, WhenAnAppointmentIsOverAndTheSentences) {
    const QDateTime jetzt = am(2, 10);
    struct Fall {
        const char* name;
        Schnappschuss schnappschuss;
        QDateTime jetzt;
        const char* satz;
    };
    // An appointment counts as running from its very start. Without an end it lasts 1800 s: still
    // running at 1799, over at 1800. An end before the start makes it over at once. When today has
    // nothing left but tomorrow has, the sentence names that day; 2 March is a Monday, so it says
    // Dienstag.
    const Fall faelle[] = {
        {"starts now", mit({termin(1, QStringLiteral("Besichtigung"), jetzt, jetzt.addSecs(3600))}), jetzt,
         "Heute steht noch ein Termin an. Gerade läuft: Besichtigung."},
        {"no end, 1799 s on", mit({termin(1, QStringLiteral("Anruf"), jetzt, std::nullopt)}), jetzt.addSecs(1799),
         "Heute steht noch ein Termin an. Gerade läuft: Anruf."},
        {"no end, 1800 s on", mit({termin(1, QStringLiteral("Anruf"), jetzt, std::nullopt)}), jetzt.addSecs(1800),
         "Es ist kein Termin geplant."},
        {"end before start", mit({termin(1, QStringLiteral("Falsch"), jetzt, jetzt.addSecs(-60))}), jetzt,
         "Es ist kein Termin geplant."},
        {"nothing left today, one tomorrow",
         mit({termin(1, QStringLiteral("Vorbei"), am(2, 8), am(2, 9)),
              termin(2, QStringLiteral("Besichtigung"), am(3, 9), am(3, 10))}),
         jetzt,
         "Heute ist nichts mehr geplant. Der nächste Termin ist am Dienstag, 3. März um 09:00 Uhr: Besichtigung."},
        {"running since yesterday", mit({termin(1, QStringLiteral("Messe"), am(1, 9), am(3, 18))}), jetzt,
         "Heute ist nichts mehr geplant. Der nächste Termin ist am Sonntag, 1. März um 09:00 Uhr: Messe."},
        {"one unread with a name",
         mit({}, 1, Schnappschuss::AnfrageKurz{kennung(9), QStringLiteral("Interessent"), {}}), jetzt,
         "Es ist kein Termin geplant. Eine Anfrage ist ungelesen, von Interessent."},
        {"one unread without the inquiry", mit({}, 1), jetzt,
         "Es ist kein Termin geplant. Eine Anfrage ist ungelesen."},
        {"nobody signed in", Schnappschuss::leer(), jetzt, "Es ist kein Termin geplant."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.schnappschuss.zusammenfassung(f.jetzt, berlin), QString::fromUtf8(f.satz)) << f.name;
}

TEST(SchnappschussRegeln, RefreshMoments) {
    const QDateTime jetzt = am(2, 10);
    const Schnappschuss s = mit({termin(1, QStringLiteral("Vorbei"), am(2, 8), am(2, 9)),
                                 termin(2, QStringLiteral("Bis Mitternacht"), am(2, 22), am(3, 0)),
                                 termin(3, QStringLiteral("Ohne Ende"), am(2, 11), std::nullopt)});
    // The limit counts the moments after now: 0 still returns now itself, and 2 below returns
    // three entries.
    EXPECT_EQ(s.zeitplan(jetzt, berlin, 0), QList<QDateTime>{jetzt});
    // 11:30 is the start at 11:00 plus the 1800 s of an appointment without an end. The end at
    // 09:00 has passed and is left out.
    const QList<QDateTime> plan = s.zeitplan(jetzt, berlin, 100);
    // jetzt, 11:30, then midnights 3 to 9 March (the 2nd's has passed), the end at midnight once.
    QList<QDateTime> erwartet{jetzt, am(2, 11, 30)};
    for (int tag = 3; tag <= 9; ++tag) erwartet << am(tag, 0);
    EXPECT_EQ(plan, erwartet);
    EXPECT_EQ(s.zeitplan(jetzt, berlin, 2), erwartet.mid(0, 3));
}

TEST(SchnappschussRegeln, FileForm) {
    const QDateTime bezug(QDate(2001, 1, 2), QTime(0, 0), QTimeZone::utc());
    const Schnappschuss s(true, {{kennung(1), QStringLiteral("Notartermin"), bezug, std::nullopt, std::nullopt}}, 1,
                          Schnappschuss::AnfrageKurz{kennung(2), QStringLiteral("Marie"), std::nullopt});
    const JSONWert j = s.json();
    const JSONWert termin = j.wert(QStringLiteral("termine"))->alsListe().at(0);
    // Times are seconds since the start of 2001 in UTC, so one day later is 86400.
    EXPECT_EQ(termin.wert(QStringLiteral("beginn"))->zahlWert(), 86400.0);
    EXPECT_EQ(termin.wert(QStringLiteral("id"))->textWert(), kennung(1).toString(QUuid::WithoutBraces).toUpper());
    // An absent value leaves its key out; it is not written as null, although null is accepted
    // when reading.
    EXPECT_FALSE(termin.wert(QStringLiteral("ende")).has_value());
    EXPECT_FALSE(j.wert(QStringLiteral("anfrage"))->wert(QStringLiteral("objekt")).has_value());
    EXPECT_EQ(Schnappschuss::lesen(j), s);
    const JSONWert leer = Schnappschuss::leer().json();
    EXPECT_EQ(leer.wert(QStringLiteral("angemeldet"))->wahrWert(), false);
    EXPECT_EQ(leer.wert(QStringLiteral("ungeleseneAnfragen"))->zahlWert(), 0.0);
    EXPECT_FALSE(leer.wert(QStringLiteral("anfrage")).has_value());
    // The empty list is still written, and has to be: reading refuses an object without termine,
    // as the third broken text below shows.
    EXPECT_EQ(leer.wert(QStringLiteral("termine"))->alsListe().size(), 0);

    // Lower-case ids, null as absent, unknown keys ignored, fractions kept.
    const QByteArray locker = R"({"angemeldet":true,"neu":1,"ungeleseneAnfragen":0,"anfrage":null,
        "termine":[{"id":"0000000a-0000-4000-8000-000000000001","titel":"T","beginn":-0.5,"ende":null,"ort":null}]})";
    const Schnappschuss gelesen = Schnappschuss::lesen(JSONWert::lesen(locker));
    ASSERT_EQ(gelesen.termine.size(), 1);
    EXPECT_EQ(gelesen.termine.first().id, kennung(1));
    // Half a second before the reference moment, so negative values and fractions must both
    // survive.
    EXPECT_EQ(gelesen.termine.first().beginn, QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59, 500), QTimeZone::utc()));
    EXPECT_FALSE(gelesen.termine.first().ende);
    EXPECT_FALSE(gelesen.anfrage);

    // One fault per text: an id that is no UUID, a count given as text, the list missing, a title
    // missing. Two faults in one would hide which check threw.
    const char* kaputt[] = {
        R"({"angemeldet":true,"termine":[{"id":"kein","titel":"T","beginn":0}],"ungeleseneAnfragen":0})",
        R"({"angemeldet":true,"termine":[],"ungeleseneAnfragen":"1"})",
        R"({"angemeldet":true,"ungeleseneAnfragen":0})",
        R"({"angemeldet":true,"termine":[{"id":"0000000a-0000-4000-8000-000000000001","beginn":0}],"ungeleseneAnfragen":0})",
    };
    for (const char* k : kaputt) EXPECT_THROW(Schnappschuss::lesen(JSONWert::lesen(k)), Dekodierfehler) << k;
}

TEST(SchnappschussRegeln, CanonicallyEquivalentTextsAreEqual) {
    const QString nfc = QStringLiteral("Besichtigung Müller");
    const QString nfd = nfc.normalized(QString::NormalizationForm_D);
    // QString compares code units, and ü is one in the first form but two in the second. If the
    // texts were already equal, the next check would prove nothing.
    ASSERT_NE(nfc, nfd);
    EXPECT_EQ(mit({termin(1, nfc, am(2, 9), std::nullopt)}), mit({termin(1, nfd, am(2, 9), std::nullopt)}));
    EXPECT_NE(mit({termin(1, nfc, am(2, 9), std::nullopt)}), mit({termin(1, nfc, am(2, 9), am(2, 10))}));
}

TEST(SchnappschussRegeln, StoreWritesOnlyWhatChanged) {
    EXPECT_FALSE(SchnappschussSpeicher::fuer(std::nullopt).has_value());
    const QString ordner = testOrdner() + QStringLiteral("/gruppe-schnappschuss");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const auto speicher = SchnappschussSpeicher::fuer(ordner);
    ASSERT_TRUE(speicher.has_value());
    EXPECT_EQ(speicher->datei(), ordner + QStringLiteral("/schnappschuss.json"));
    EXPECT_FALSE(speicher->lesen().has_value());

    const Schnappschuss s = mit({termin(1, QStringLiteral("Notartermin"), am(2, 14), am(2, 15))}, 2);
    EXPECT_TRUE(speicher->schreiben(s));
    EXPECT_EQ(speicher->lesen(), s);
    const QDateTime geaendert = QFileInfo(speicher->datei()).lastModified();
    // Without the pause a second write could get the same time stamp, and the comparison below
    // could pass although the file was rewritten.
    QThread::msleep(20);
    EXPECT_FALSE(speicher->schreiben(s));
    EXPECT_EQ(QFileInfo(speicher->datei()).lastModified(), geaendert);

    // A broken file reads as nothing and is written over.
    {
        // The block ends the life of f, which flushes and closes the file before the store reads
        // it.
        QFile f(speicher->datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{kaputt");
    }
    EXPECT_FALSE(speicher->lesen().has_value());
    // Written although this store last wrote the same snapshot: the comparison is with the file's
    // content, not with what was written before.
    EXPECT_TRUE(speicher->schreiben(s));
    EXPECT_EQ(speicher->lesen(), s);

    // A missing folder fails, and is not made.
    const auto fehlt = SchnappschussSpeicher::fuer(ordner + QStringLiteral("/fehlt"));
    // fuer accepts a folder that does not exist; the failure comes with the write.
    EXPECT_ANY_THROW(fehlt->schreiben(s));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/fehlt")));
}
