/*
 * Checks how a calendar entry is read from JSON and what is derived from it. Most tests build a
 * small row with zeile, which termin parses and hands to Termin::lesen, while the full comparison
 * and the hash test start from the termine.json fixture. The cases draw a line between fields that
 * fall back quietly, such as a blank title, and fields whose wrong type makes the row fail with
 * Dekodierfehler. The remaining tests pin the effective end, the column list, the states and the
 * reminder choices.
 */
#include "support/Test.h"

#include "Fixtur.h"
#include "model/Termin.h"

#include <QTimeZone>

namespace {
QDateTime utc(int j, int m, int t, int h, int min) {
    return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone::utc());
}

// The extra text lands just before the closing brace, so it must be empty or begin with a comma. A
// key the base row already has, such as id or start_at, then stands twice in the object.
QByteArray zeile(const char* zusatz) {
    return QByteArray(R"({"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","start_at":"2026-03-28T09:00:00Z")") + zusatz +
           '}';
}
Termin termin(const char* zusatz = "") { return Termin::lesen(JSONWert::lesen(zeile(zusatz))); }
}  // namespace

TEST(Termin, liestDieFixturenMitObjektTitelUndKontaktName) {
    const auto liste = *fixtur(QStringLiteral("termine.json")).listenWert();
    const Termin a = Termin::lesen(liste.at(0));
    // The values are matched by position, so their order must follow the member order of Termin.
    const Termin erwartet{uuid("a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"),
                          u"Besichtigung"_qs,
                          utc(2026, 3, 28, 9, 0),
                          utc(2026, 3, 28, 10, 30),
                          u"Florastraße 12, 13187 Berlin"_qs,
                          std::nullopt,
                          uuid("c0ffee00-1234-4abc-9def-0123456789ab"),
                          u"3-Zimmer-Altbau mit Balkon"_qs,
                          uuid("8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31"),
                          u"Erika Mustermann"_qs,
                          Termin::Stand::bestaetigt,
                          true,
                          30,
                          true,
                          uuid("0b7e3c2a-91d4-4f6e-8a5b-3c9d2e1f0a77")};
    EXPECT_EQ(a, erwartet);

    const Termin b = Termin::lesen(liste.at(1));
    EXPECT_EQ(b.titel, u"Termin");
    EXPECT_EQ(b.beginn, utc(2026, 4, 2, 14, 0));
    EXPECT_FALSE(b.ende);
    // Without an end the entry counts as 30 minutes long: 14:00 gives 14:30, while ende itself
    // stays empty.
    EXPECT_EQ(b.wirksamesEnde(), utc(2026, 4, 2, 14, 30));
    EXPECT_EQ(b.stand, Termin::Stand::offen);
    EXPECT_TRUE(b.objektID);
    EXPECT_FALSE(b.objektTitel);
    EXPECT_FALSE(b.kontaktName);
    // An optional inside the || chain tests presence, not value, so a reminder of 0 minutes would
    // fail here as well.
    EXPECT_FALSE(b.fuerTeam || b.erinnerungMail || b.erinnerungMinuten || b.erstellerID);
}

TEST(Termin, nachsichtigeFelder) {
    EXPECT_EQ(termin(R"(,"title":"   ")").titel, u"Termin");
    // States match by exact letter case. Inside a row an unknown one becomes offen and the entry
    // still loads.
    EXPECT_EQ(termin(R"(,"status":"Confirmed")").stand, Termin::Stand::offen);
    EXPECT_EQ(termin(R"(,"status":"completed")").stand, Termin::Stand::wahrgenommen);
    // A start without a time of day is taken as midnight UTC.
    EXPECT_EQ(Termin::lesen(json(R"({"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","start_at":"2025-03-01"})")).beginn,
              utc(2025, 3, 1, 0, 0));
    // An unreadable end is dropped, whereas an unreadable start makes the row fail, as
    // fehlenderBeginn shows.
    EXPECT_FALSE(termin(R"(,"end_at":"bald")").ende);
    EXPECT_FALSE(termin(R"(,"listing_id":"c0ffee00-1234-4abc-9def-0123456789ab","listing":null)").objektTitel);
    EXPECT_FALSE(termin(R"(,"listing":{})").objektTitel);
    EXPECT_EQ(termin(R"(,"contact":{"name":" Anna Berg ","id":1})").kontaktName, u"Anna Berg");
    EXPECT_EQ(termin(R"(,"remind_minutes_before":30)").erinnerungMinuten, 30);
}

// A missing key, a null and text that is no date all end in the same error, with the same path and
// description.
TEST(Termin, fehlenderBeginn) {
    for (const char* fall : {R"({"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"})",
                             R"({"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","start_at":null})",
                             R"({"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","start_at":"morgen"})"}) {
        try {
            Termin::lesen(json(fall));
            // Without this line a row that wrongly loads would pass unnoticed, because the checks
            // sit in the catch block.
            ADD_FAILURE() << fall;
        } catch (const Dekodierfehler& f) {
            EXPECT_EQ(f.pfad(), u"start_at");
            EXPECT_EQ(f.beschreibung(), u"start_at fehlt");
        }
    }
}

TEST(Termin, unlesbareZeilen) {
    // Each piece breaks one field by its type or form. Even optional fields fail here: the number
    // in text "30" and the fraction 1.5 are both refused as reminder minutes.
    const char* faelle[] = {
        R"(,"listing_id":"42")",
        R"(,"remind_minutes_before":"30")",
        R"(,"remind_minutes_before":1.5)",
        R"(,"listing":"Altbau")",
        R"(,"shared_with_team":"ja")",
        R"(,"reminder_email":1)",
        R"(,"user_id":"niemand")",
        R"(,"contact":{"name":3})",
        R"(,"title":7)",
        R"(,"start_at":1774688400)",
        R"(,"id":"a1b2")",
    };
    for (const char* fall : faelle) EXPECT_THROW(termin(fall), Dekodierfehler) << fall;
}

TEST(Termin, wirksamesEnde) {
    Termin t = termin();
    const QDateTime b = t.beginn;
    struct Fall {
        std::optional<QDateTime> ende;
        QDateTime wirksam;
    };
    // An end at or before the start does not count and gives the start plus 1800 seconds. One
    // minute after the start is already enough for the stored end to be used.
    const Fall faelle[] = {
        {std::nullopt, b.addSecs(1800)},    {b, b.addSecs(1800)},
        {b.addSecs(-60), b.addSecs(1800)},  {b.addSecs(60), b.addSecs(60)},
        {b.addSecs(7200), b.addSecs(7200)},
    };
    for (const Fall& f : faelle) {
        t.ende = f.ende;
        EXPECT_EQ(t.wirksamesEnde(), f.wirksam);
        // Working out the effective end must leave the stored one as it was, even when it lies
        // before the start.
        EXPECT_EQ(t.ende, f.ende);
    }
}

TEST(Termin, spaltenStaendeUndErinnerungen) {
    // Pins the exact text length, so a column added to or removed from the list has to be
    // reflected here.
    EXPECT_EQ(Termin::spalten.size(), 177);
    EXPECT_TRUE(Termin::spalten.endsWith(u",listing:listings(title),contact:contacts(name)"));
    QStringList titel;
    for (auto s : Termin::alleStaende()) {
        titel.append(Termin::standTitel(s));
        // Each state must survive the way to its raw value and back.
        EXPECT_EQ(Termin::standLesen(JSONWert(Termin::rohwert(s))), s);
    }
    EXPECT_EQ(titel, (QStringList{u"Offen"_qs, u"Bestätigt"_qs, u"Abgesagt"_qs, u"Wahrgenommen"_qs}));
    // Read on its own, the unknown state throws, unlike the same value inside a row, which becomes
    // offen.
    EXPECT_THROW(Termin::standLesen(JSONWert(u"Confirmed")), Dekodierfehler);
    EXPECT_THROW(Termin::standLesen(JSONWert(1)), Dekodierfehler);

    const auto& o = Termin::erinnerungsOptionen();
    // Stops the test on a wrong count, because the fixed indexes below would otherwise reach past
    // the end.
    ASSERT_EQ(o.size(), 6);
    EXPECT_FALSE(o[0].minuten);
    EXPECT_EQ(o[0].label, u"Keine");
    EXPECT_EQ(o[3].minuten, 60);
    EXPECT_EQ(o[3].label, u"1 Stunde vorher");
    EXPECT_EQ(o[5].minuten, 1440);
    EXPECT_EQ(o[5].label, u"1 Tag vorher");
}

TEST(Termin, gleichheitUeberAlleFelder) {
    const Termin a = Termin::lesen(fixtur(QStringLiteral("termine.json")).listenWert()->at(0));
    Termin b = a;
    EXPECT_EQ(qHash(a), qHash(b));
    b.kontaktName = QStringLiteral("Erika M.");
    EXPECT_NE(a, b);
    // Unequal records may share a hash in principle; this shows that the contact's name enters it.
    EXPECT_NE(qHash(a), qHash(b));
}
