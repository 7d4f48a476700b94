/*
 * Checks the calendar arithmetic for Berlin, from periods and titles to dragging and the columns
 * of a day. The tests build their input with ort and termin and read results back either as
 * instants or, through wand, as clock time. Both forms are needed: the clocks change on 29 March
 * and 25 October 2026, and there a result can be right on the clock while the elapsed hours
 * differ.
 */
#include "support/Test.h"

#include "model/Kalenderrechnung.h"

namespace {

const QTimeZone berlin("Europe/Berlin");
const Kalenderrechnung rechnung(berlin);

QDateTime ort(int j, int m, int t, int h = 0, int min = 0) { return QDateTime(QDate(j, m, t), QTime(h, min), berlin); }

// The wall clock in Berlin, "2026-03-29 10:00".
QString wand(const QDateTime& d) { return d.toTimeZone(berlin).toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

// Appointments made with the same n have the same id, which lets a test find a result again by
// building another one with that number. Different appointments in one list need different
// numbers.
Termin termin(const QDateTime& beginn, std::optional<QDateTime> ende, int n = 1) {
    Termin t;
    t.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    t.beginn = beginn;
    t.ende = std::move(ende);
    return t;
}

}  // namespace

TEST(Kalenderrechnung, ZeitraeumeUndTitel) {
    // The ISO week of 1 January 2025 begins in December.
    auto [von, bis] = rechnung.zeitraum(KalenderAnsicht::woche, ort(2025, 1, 1, 12));
    EXPECT_EQ(von, ort(2024, 12, 30));
    // The end is exclusive: 6 January is the first midnight after the week, while the title names
    // 5 January as its last day.
    EXPECT_EQ(bis, ort(2025, 1, 6));
    EXPECT_EQ(rechnung.titel(KalenderAnsicht::woche, ort(2025, 1, 1, 12)), QStringLiteral("KW 1 · 30. Dez. – 5. Jan."));
    EXPECT_EQ(rechnung.titel(KalenderAnsicht::woche, ort(2026, 3, 4)), QStringLiteral("KW 10 · 2.–8. März"));
    EXPECT_EQ(rechnung.titel(KalenderAnsicht::tag, ort(2026, 3, 4)), QStringLiteral("Mittwoch, 4. März"));
    EXPECT_EQ(rechnung.titel(KalenderAnsicht::monat, ort(2026, 3, 4)), QStringLiteral("März 2026"));
    // The day view loads nothing of its own: its period is the day, also at 23:59.
    std::tie(von, bis) = rechnung.zeitraum(KalenderAnsicht::tag, ort(2026, 3, 4, 23, 59));
    EXPECT_EQ(von, ort(2026, 3, 4));
    EXPECT_EQ(bis, ort(2026, 3, 5));
    // June 2026 begins on a Monday; the grid still has six weeks.
    std::tie(von, bis) = rechnung.zeitraum(KalenderAnsicht::monat, ort(2026, 6, 17));
    EXPECT_EQ(von, ort(2026, 6, 1));
    EXPECT_EQ(rechnung.tage(von, bis).size(), 42);
    // A month across the change of the clocks: every day starts at midnight.
    std::tie(von, bis) = rechnung.zeitraum(KalenderAnsicht::monat, ort(2026, 3, 10));
    // 1 March 2026 is a Sunday, so the grid starts on 23 February and includes 29 March, a day of
    // 23 hours. Steps of 86400 seconds would put the days after it at 01:00.
    const QList<QDateTime> tage = rechnung.tage(von, bis);
    ASSERT_EQ(tage.size(), 42);
    for (const QDateTime& t : tage) EXPECT_EQ(t.toTimeZone(berlin).time(), QTime(0, 0)) << wand(t).toStdString();
    EXPECT_EQ(rechnung.tage(bis, von), QList<QDateTime>());
}

TEST(Kalenderrechnung, Blaettern) {
    // A day the target month lacks becomes its last day, both forwards from 31 January and
    // backwards from 31 March. The clock time stays.
    EXPECT_EQ(rechnung.blaettern(KalenderAnsicht::monat, ort(2026, 1, 31, 9, 30), 1), ort(2026, 2, 28, 9, 30));
    EXPECT_EQ(rechnung.blaettern(KalenderAnsicht::monat, ort(2026, 3, 31, 9, 30), -1), ort(2026, 2, 28, 9, 30));
    // A week step across the change keeps the clock time.
    EXPECT_EQ(wand(rechnung.blaettern(KalenderAnsicht::woche, ort(2026, 3, 25, 10), 1)),
              QStringLiteral("2026-04-01 10:00"));
    // 25 hours pass between these two. Adding 24 would show 09:00.
    EXPECT_EQ(wand(rechnung.blaettern(KalenderAnsicht::tag, ort(2026, 10, 24, 10), 1)),
              QStringLiteral("2026-10-25 10:00"));
}

TEST(Kalenderrechnung, GerasterteMinuten) {
    // Rounds to the nearest quarter of an hour, a half upwards, and holds the result between 0 and
    // 1425, which is 23:45. 7.5 is half a step and gives 15; 1432.4 is 95.49 steps and gives 95 *
    // 15 = 1425.
    const std::pair<double, int> faelle[] = {{7.5, 15}, {7.4, 0}, {-20, 0}, {1432.4, 1425}, {2000, 1425}, {-7.5, 0}};
    for (auto [ein, aus] : faelle) EXPECT_EQ(Kalenderrechnung::gerasterteMinuten(ein), aus) << ein;
}

// Moves and edge drags on an ordinary day and on both days the clocks change: the clock time
// that was aimed at is the clock time stored.
TEST(Kalenderrechnung, VerschiebenUndKanten) {
    struct Fall {
        QDateTime beginn;
        QDate ziel;
        double versatz;
        QString erwartet;
    };
    // The offset is added to the start's minute of the day, then the sum is snapped and clamped.
    // 10:07 is 607, which snaps to 600; 607 - 700 gives midnight; 607 + 2000 gives 1425. On 29
    // March, 600 elapsed minutes from midnight would end at 11:00, so the result must be set as a
    // clock time.
    const Fall verschieben[] = {
        {ort(2026, 3, 4, 10, 7), {2026, 3, 5}, 0, QStringLiteral("2026-03-05 10:00")},
        {ort(2026, 3, 4, 10, 7), {2026, 3, 5}, -700, QStringLiteral("2026-03-05 00:00")},
        {ort(2026, 3, 4, 10, 7), {2026, 3, 5}, 2000, QStringLiteral("2026-03-05 23:45")},
        {ort(2026, 3, 27, 10), {2026, 3, 29}, 0, QStringLiteral("2026-03-29 10:00")},
        {ort(2026, 10, 23, 10), {2026, 10, 25}, 0, QStringLiteral("2026-10-25 10:00")},
        // 02:30 does not exist on 29 March: forward by the gap.
        {ort(2026, 3, 27, 2, 30), {2026, 3, 29}, 0, QStringLiteral("2026-03-29 03:30")},
    };
    for (const Fall& f : verschieben)
        EXPECT_EQ(
            wand(rechnung.verschobenerBeginn(termin(f.beginn, std::nullopt), f.ziel.startOfDay(berlin), f.versatz)),
            f.erwartet)
            << wand(f.beginn).toStdString() << " " << f.versatz;

    // 02:30 on 25 October happens twice: the first, still in summer time.
    const QDateTime doppelt = rechnung.verschobenerBeginn(termin(ort(2026, 10, 23, 2, 30), std::nullopt),
                                                          QDate(2026, 10, 25).startOfDay(berlin), 0);
    // Compared as an instant, because wand shows 02:30 for both. The first is 00:30 UTC, the
    // second would be 01:30 UTC.
    EXPECT_EQ(doppelt, QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc()));
    EXPECT_EQ(wand(rechnung.amTag(termin(ort(2026, 3, 20, 10), std::nullopt), ort(2026, 3, 29))),
              QStringLiteral("2026-03-29 10:00"));

    using K = Kalenderrechnung::Kante;
    struct Kantenfall {
        QDateTime beginn, ende;
        K kante;
        double versatz;
        QString beginnNeu, endeNeu;
    };
    // The dragged edge moves by the offset and the other stays. At least 15 minutes remain: 10:30
    // less 40 would be 09:50 and is held at 10:15. The result is not snapped to the quarter grid,
    // so 10:07 plus 15 is 10:22. The start stops at midnight of its day, but the end may run into
    // the next one.
    const Kantenfall kanten[] = {
        {ort(2026, 3, 4, 10), ort(2026, 3, 4, 10, 30), K::unten, -40, QStringLiteral("2026-03-04 10:00"),
         QStringLiteral("2026-03-04 10:15")},
        {ort(2026, 3, 4, 10), ort(2026, 3, 4, 10, 30), K::oben, 40, QStringLiteral("2026-03-04 10:15"),
         QStringLiteral("2026-03-04 10:30")},
        {ort(2026, 3, 4, 10, 7), ort(2026, 3, 4, 11), K::oben, 15, QStringLiteral("2026-03-04 10:22"),
         QStringLiteral("2026-03-04 11:00")},
        {ort(2026, 3, 4, 23), ort(2026, 3, 4, 23, 30), K::unten, 60, QStringLiteral("2026-03-04 23:00"),
         QStringLiteral("2026-03-05 00:30")},
        {ort(2026, 3, 4, 10), ort(2026, 3, 4, 11), K::oben, -700, QStringLiteral("2026-03-04 00:00"),
         QStringLiteral("2026-03-04 11:00")},
        // Across the change: the end stays where the clock shows it.
        {ort(2026, 3, 29, 1), ort(2026, 3, 29, 4), K::unten, 15, QStringLiteral("2026-03-29 01:00"),
         QStringLiteral("2026-03-29 04:15")},
        {ort(2026, 3, 29, 1), ort(2026, 3, 29, 4), K::oben, 180, QStringLiteral("2026-03-29 03:45"),
         QStringLiteral("2026-03-29 04:00")},
        {ort(2026, 10, 25, 9), ort(2026, 10, 25, 10), K::unten, 60, QStringLiteral("2026-10-25 09:00"),
         QStringLiteral("2026-10-25 11:00")},
    };
    for (const Kantenfall& f : kanten) {
        const auto neu = rechnung.groesseGeaendert(termin(f.beginn, f.ende), f.kante, f.versatz);
        ASSERT_TRUE(neu) << wand(f.beginn).toStdString();
        EXPECT_EQ(wand(neu->first), f.beginnNeu) << wand(f.beginn).toStdString() << " " << f.versatz;
        EXPECT_EQ(wand(neu->second), f.endeNeu) << wand(f.beginn).toStdString() << " " << f.versatz;
    }
    // Without an end, or with one equal to the start, there is no length to change and the result
    // is empty.
    EXPECT_FALSE(rechnung.groesseGeaendert(termin(ort(2026, 3, 4, 10), std::nullopt), K::unten, 15));
    EXPECT_FALSE(rechnung.groesseGeaendert(termin(ort(2026, 3, 4, 10), ort(2026, 3, 4, 10)), K::unten, 15));
}

TEST(Kalenderrechnung, NaechsteVolleStunde) {
    // The result is strictly later than the input: 14:00 gives 15:00, not itself. On 29 March the
    // hour after 01:00 is 03:00, as 02:00 is skipped.
    const std::pair<QDateTime, QString> faelle[] = {
        {QDateTime(QDate(2026, 3, 4), QTime(14, 20, 5), berlin), QStringLiteral("2026-03-04 15:00")},
        {ort(2026, 3, 4, 14), QStringLiteral("2026-03-04 15:00")},
        {ort(2026, 3, 4, 23, 40), QStringLiteral("2026-03-05 00:00")},
        {ort(2026, 3, 29, 1, 20), QStringLiteral("2026-03-29 03:00")},
        {ort(2026, 10, 25, 1, 20), QStringLiteral("2026-10-25 02:00")},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(wand(naechsteVolleStunde(ein)), aus) << wand(ein).toStdString();
    // The second 02:20 of 25 October: its hour's start plus one hour is 03:00.
    const QDateTime zweite = QDateTime(QDate(2026, 10, 25), QTime(1, 20), QTimeZone::utc());
    EXPECT_EQ(wand(naechsteVolleStunde(zweite)), QStringLiteral("2026-10-25 03:00"));
}

TEST(Tagesraster, Plaetze) {
    const QDateTime t = ort(2026, 3, 4);
    auto h = [&](int stunde, int minute = 0) { return t.addSecs(stunde * 3600 + minute * 60); };
    const Termin a = termin(h(9), h(10), 1), b = termin(h(9, 30), h(10, 30), 2), c = termin(h(10), h(11), 3);
    // a overlaps b and b overlaps c, so the three form one group. c starts when a ends and takes
    // over its column, which leaves two columns of half the width. The order of the list does not
    // matter.
    auto p = Tagesraster::plaetze({c, a, b});
    EXPECT_EQ(p.value(a.id), (Rasterplatz{0, 0.5}));
    EXPECT_EQ(p.value(b.id), (Rasterplatz{0.5, 0.5}));
    EXPECT_EQ(p.value(c.id), (Rasterplatz{0, 0.5}));
    // Touching appointments are two groups; no end occupies 30 minutes.
    p = Tagesraster::plaetze({a, c, termin(h(11), std::nullopt, 4), termin(h(11, 15), h(12), 5)});
    EXPECT_EQ(p.value(a.id), Rasterplatz::voll());
    EXPECT_EQ(p.value(c.id), Rasterplatz::voll());
    // Number 4 has no end and counts until 11:30, so it overlaps number 5 from 11:15 and the two
    // share the width.
    EXPECT_EQ(p.value(termin(t, {}, 4).id), (Rasterplatz{0, 0.5}));
    EXPECT_EQ(p.value(termin(t, {}, 5).id), (Rasterplatz{0.5, 0.5}));
    EXPECT_TRUE(Tagesraster::plaetze({}).isEmpty());
    EXPECT_EQ(Tagesraster::plaetze({a}).value(a.id), Rasterplatz::voll());
}

TEST(KalenderAnsicht, GespeicherterText) {
    EXPECT_EQ(KalenderAnsichten::aus(QStringLiteral("woche")), KalenderAnsicht::woche);
    EXPECT_EQ(KalenderAnsichten::aus(QStringLiteral("Woche")), std::nullopt);
}
