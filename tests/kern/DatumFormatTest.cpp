/*
 * Pins down how server timestamps are read and written and how prices, areas, rooms and dates
 * appear in German. Reading gives an optional instant, so malformed text shows up as no value. The
 * display functions take the current time or the zone as an argument, which keeps the expected
 * texts independent of the clock and settings of the machine. The two helpers build the same kind
 * of QDateTime from UTC or Berlin wall time, so tests can set one against the other around
 * midnight and the clock change.
 */
#include "support/Test.h"

#include "kern/DatumText.h"
#include "kern/Format.h"
#include "kern/RivurDatum.h"

#include <QTimeZone>

namespace {
QDateTime utc(int j, int m, int t, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(j, m, t), QTime(h, min, s, ms), QTimeZone::utc());
}
// The offset follows from the date: +01:00 on 28 March 2026, +02:00 on the afternoon of the 29th.
QDateTime berlin(int j, int m, int t, int h, int min) {
    return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone("Europe/Berlin"));
}
// Stands between number and unit in the expected texts; an ordinary space there would fail the
// comparison. " / Monat" and " Zimmer" do use ordinary spaces.
const QString nbsp = QString(QChar(0x00A0));
}  // namespace

TEST(RivurDatum, LiestDieFormenDesServers) {
    struct Fall {
        const char* text;
        std::optional<QDateTime> erwartet;
    };
    // Without an offset the text counts as UTC. An offset is subtracted: 12:30 at +02:00 is 10:30
    // UTC, and 12:30 at -0130 is 14:00. Fractions are cut to milliseconds, not rounded, so .999999
    // gives 999 and stays in the old year. Tabs, spaces and the no-break space around the text are
    // dropped, but a trailing newline makes it invalid.
    const Fall faelle[] = {
        {"2024-05-01", utc(2024, 5, 1)},
        {"2024-05-01 12:30:00+00", utc(2024, 5, 1, 12, 30)},
        {"2024-05-01T12:30:00.987654+02:00", utc(2024, 5, 1, 10, 30, 0, 987)},
        {"2024-05-01T12:30:00", utc(2024, 5, 1, 12, 30)},
        {"2024-05-01T12:30:00.5Z", utc(2024, 5, 1, 12, 30, 0, 500)},
        {"2024-05-01T12:30:00.Z", utc(2024, 5, 1, 12, 30)},
        {"2024-05-01T12:30:00-0130", utc(2024, 5, 1, 14, 0)},
        {"2024-05-01T12:30:00+0130", utc(2024, 5, 1, 11, 0)},
        {"2024-05-01T12:30:00+24:00", std::nullopt},
        {"2024-05-01T12:30:00z", std::nullopt},
        {"2024-05-01T12:30:00 +01", std::nullopt},
        {"2024-05-01T12:30:00+01:3", std::nullopt},
        {"\t 2024-05-01T12:30:00Z\u00A0", utc(2024, 5, 1, 12, 30)},
        {"2024-12-31 23:59:59.999999+00:00", utc(2024, 12, 31, 23, 59, 59, 999)},
        {"", std::nullopt},
        {"01.05.2024", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-05-01T25:00:00Z", std::nullopt},
        {"2024-05-01\n", std::nullopt},
        {"gestern", std::nullopt},
    };
    // The no-break space in one case takes several bytes in the literal, so the text has to be
    // decoded as UTF-8. QDateTime compares instants, not the zone they are expressed in.
    for (const auto& f : faelle) EXPECT_EQ(RivurDatum::lesen(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST(RivurDatum, SchreibtUtcMitGanzenSekunden) {
    // 03:30 is in the first hour after the change, when 02:00 jumps to 03:00, so two hours come
    // off and not one.
    EXPECT_EQ(RivurDatum::iso(berlin(2026, 3, 29, 3, 30)), QStringLiteral("2026-03-29T01:30:00Z"));
    // Milliseconds are cut: 5.999 seconds stay 05.
    EXPECT_EQ(RivurDatum::iso(utc(2024, 5, 1, 12, 30, 5, 999)), QStringLiteral("2024-05-01T12:30:05Z"));
}

TEST(Format, Preis) {
    EXPECT_EQ(Format::preis(std::nullopt, QStringLiteral("EUR"), QStringLiteral("rent")),
              QStringLiteral("Preis auf Anfrage"));
    // Zero and NaN count as no price, like a missing value.
    EXPECT_EQ(Format::preis(0, QStringLiteral("EUR"), QStringLiteral("rent")), QStringLiteral("Preis auf Anfrage"));
    EXPECT_EQ(Format::preis(std::nan(""), QStringLiteral("EUR"), std::nullopt), QStringLiteral("Preis auf Anfrage"));
    EXPECT_EQ(Format::preis(1250, QStringLiteral("EUR"), QStringLiteral("RENT")),
              QStringLiteral("1.250") + nbsp + QStringLiteral("€ / Monat"));
    EXPECT_TRUE(
        Format::preis(1250, QStringLiteral("EUR"), QStringLiteral("Miete")).endsWith(QStringLiteral(" / Monat")));
    // Rounded to whole units: 349999.6 becomes 350.000. A purchase gets no monthly suffix.
    EXPECT_EQ(Format::preis(349999.6, QStringLiteral("EUR"), QStringLiteral("kauf")),
              QStringLiteral("350.000") + nbsp + QStringLiteral("€"));
    EXPECT_TRUE(Format::preis(900000, QStringLiteral("CHF"), QStringLiteral("buy")).contains(QStringLiteral("CHF")));
    EXPECT_FALSE(Format::istMiete(std::nullopt));
    // "Mietkauf" contains "Miet" but is no rent, so a plain search for that part of the word would
    // be wrong.
    EXPECT_FALSE(Format::istMiete(QStringLiteral("Mietkauf")));
    EXPECT_TRUE(Format::istMiete(QStringLiteral("short_term_rental")));
}

TEST(Format, KurzpreisFlaecheZimmer) {
    // The unit is chosen before rounding: 999999 is below a million, so it is shown in thousands,
    // and 999.999 rounds up to 1.000.
    EXPECT_EQ(Format::preisKurz(999999), QStringLiteral("1.000") + nbsp + QStringLiteral("T€"));
    // Millions keep one decimal, 1.24 becoming 1,2, and drop it when it is zero, as for 2000000.
    EXPECT_EQ(Format::preisKurz(1240000),
              QStringLiteral("1,2") + nbsp + QStringLiteral("Mio.") + nbsp + QStringLiteral("€"));
    EXPECT_EQ(Format::preisKurz(2000000),
              QStringLiteral("2") + nbsp + QStringLiteral("Mio.") + nbsp + QStringLiteral("€"));
    // The short form in thousands starts at exactly 10000; one less is still written out.
    EXPECT_EQ(Format::preisKurz(9999), QStringLiteral("9.999") + nbsp + QStringLiteral("€"));
    EXPECT_EQ(Format::preisKurz(10000), QStringLiteral("10") + nbsp + QStringLiteral("T€"));
    EXPECT_FALSE(Format::preisKurz(0).has_value());
    EXPECT_FALSE(Format::preisKurz(std::nullopt).has_value());

    EXPECT_FALSE(Format::flaeche(0).has_value());
    EXPECT_EQ(Format::flaeche(84), QStringLiteral("84") + nbsp + QStringLiteral("m²"));
    EXPECT_EQ(Format::flaeche(84.36), QStringLiteral("84,4") + nbsp + QStringLiteral("m²"));
    EXPECT_EQ(Format::flaeche(1234.5), QStringLiteral("1.234,5") + nbsp + QStringLiteral("m²"));
    EXPECT_EQ(Format::zimmer(3.5), QStringLiteral("3,5 Zimmer"));
    EXPECT_EQ(Format::zimmer(4), QStringLiteral("4 Zimmer"));
    EXPECT_FALSE(Format::zimmer(-1).has_value());
}

TEST(Format, TageUndUhrzeitenInBerlin) {
    const QDateTime jetzt = berlin(2026, 3, 28, 10, 0);  // Saturday before the clocks change
    // Calendar days in Berlin decide, not spans of 24 hours: 23:45 is still today, while 00:30 the
    // next night, less than 15 hours ahead, is already tomorrow.
    EXPECT_EQ(Format::tagUndDatum(berlin(2026, 3, 28, 23, 45), jetzt), QStringLiteral("Heute, 23:45"));
    EXPECT_EQ(Format::tagUndDatum(berlin(2026, 3, 29, 9, 5), jetzt), QStringLiteral("Morgen, 09:05"));
    // Yesterday has no label here.
    EXPECT_EQ(Format::tagUndDatum(berlin(2026, 3, 27, 9, 5), jetzt), QStringLiteral("Fr., 27. März, 09:05"));
    EXPECT_EQ(Format::tag(berlin(2026, 3, 27, 9, 5), jetzt), QStringLiteral("Gestern"));
    EXPECT_EQ(Format::tag(berlin(2026, 3, 29, 0, 30), jetzt), QStringLiteral("Morgen"));
    EXPECT_EQ(Format::tag(berlin(2026, 3, 31, 8, 0), jetzt), QStringLiteral("Di., 31. März"));
    // 23:30 UTC on the 28th is already the 29th in Berlin (after the change: +02:00 from 02:00 on).
    EXPECT_EQ(Format::tag(utc(2026, 3, 28, 23, 30), jetzt), QStringLiteral("Morgen"));
    EXPECT_EQ(Format::langesDatum(berlin(2025, 5, 5, 12, 0)), QStringLiteral("Montag, 5. Mai"));
}

TEST(Format, Relativ) {
    const QDateTime jetzt = utc(2026, 6, 10, 12, 0);
    EXPECT_EQ(Format::relativ(jetzt, jetzt), QStringLiteral("jetzt"));
    EXPECT_EQ(Format::relativ(jetzt.addSecs(-300), jetzt), QStringLiteral("vor 5 Min."));
    EXPECT_EQ(Format::relativ(jetzt.addSecs(3 * 3600), jetzt), QStringLiteral("in 3 Std."));
    // One day either way has its own word; four days are counted, and longer spans move on to
    // weeks and years.
    EXPECT_EQ(Format::relativ(jetzt.addDays(-1), jetzt), QStringLiteral("gestern"));
    EXPECT_EQ(Format::relativ(jetzt.addDays(1), jetzt), QStringLiteral("morgen"));
    EXPECT_EQ(Format::relativ(jetzt.addDays(-4), jetzt), QStringLiteral("vor 4 Tagen"));
    EXPECT_EQ(Format::relativ(jetzt.addDays(-15), jetzt), QStringLiteral("vor 2 Wo."));
    EXPECT_EQ(Format::relativ(jetzt.addDays(-800), jetzt), QStringLiteral("vor 2 J."));
}

// The abbreviated weekdays carry their period, as dates name them; the narrow ones and whole
// dates stay as the skeletons give them. 28 December 2026 is a Monday.
TEST(DatumText, WochentageMitPunkt) {
    const QTimeZone zone("Europe/Berlin");
    QStringList kurz, schmal;
    // Seven days from that Monday run to Sunday, 3 January 2027, so the loop also crosses the
    // year.
    for (int i = 0; i < 7; ++i) {
        const QDateTime tag = berlin(2026, 12, 28, 10, 0).addDays(i);
        kurz << DatumText::wochentagKurz(tag, zone);
        schmal << DatumText::deutsch(tag, zone, u"EEEEE");
    }
    EXPECT_EQ(kurz, (QStringList{"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."}));
    // Narrow names repeat, M for Monday and Wednesday, so only their position tells the days
    // apart.
    EXPECT_EQ(schmal, (QStringList{"M", "D", "M", "D", "F", "S", "S"}));
    // Late in the evening in Berlin it is already the next day in UTC: the zone's day counts.
    EXPECT_EQ(DatumText::wochentagKurz(berlin(2026, 12, 28, 23, 30), zone), QStringLiteral("Mo."));
    // The skeleton only names the fields; the comma, the period and the order come from the German
    // pattern.
    EXPECT_EQ(DatumText::deutsch(berlin(2026, 12, 28, 10, 0), zone, u"EEEEdMMMM"),
              QStringLiteral("Montag, 28. Dezember"));
}
