/*
 * Checks the request bodies for appointments, both from the full form (TerminEingabe) and from
 * moving or resizing (TerminVerschiebung), which sends little more than start and end. Local times
 * go in and UTC text comes out, so the days of the clock change get special attention, and the
 * expected strings need a system zone on German time. Both paths also decide, by comparing with
 * the stored appointment, whether the reminder is armed again by sending reminder_sent_at as null.
 */
#include "support/Test.h"

#include "Fixtur.h"
#include "model/TerminEingabe.h"

#include <QTimeZone>

namespace {
QDateTime ortszeit(int j, int m, int t, int h, int min) {
    return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone::systemTimeZone());
}

// Takes the first appointment of the fixture and replaces just start, end and reminder; the
// remaining fields keep the fixture's values.
Termin gespeichert(QDateTime beginn, std::optional<QDateTime> ende, std::optional<qint64> minuten) {
    Termin t = Termin::lesen(fixtur(QStringLiteral("termine.json")).listenWert()->at(0));
    t.beginn = std::move(beginn);
    t.ende = std::move(ende);
    t.erinnerungMinuten = minuten;
    return t;
}

TerminEingabe neu(QString titel, QDateTime beginn, std::optional<QDateTime> ende = std::nullopt) {
    return TerminEingabe{std::move(titel), std::move(beginn), std::move(ende),      {},           {},   false,
                         std::nullopt,     std::nullopt,      Termin::Stand::offen, std::nullopt, false};
}

// The key must be in the body, since the lookup is dereferenced directly. A value that holds no
// text gives an empty string.
QString datumIm(const JSONSchreiber& j, const char* schluessel) {
    return j.wert().wert(QString::fromLatin1(schluessel))->textWert().value_or(QString());
}
}  // namespace

TEST(TerminEingabe, pruefung) {
    const QDateTime b = ortszeit(2026, 5, 4, 10, 0);
    // The title is checked before the times, so this input with two errors reports the title.
    EXPECT_EQ(neu(QStringLiteral("   "), b, b.addSecs(-60)).fehler(), u"Bitte einen Titel eintragen.");
    EXPECT_EQ(neu(QStringLiteral("Besichtigung"), b, b.addSecs(-60)).fehler(), u"Das Ende liegt vor dem Beginn.");
    // An end equal to the start is refused too, with the same message; one minute later is enough.
    EXPECT_EQ(neu(QStringLiteral("Besichtigung"), b, b).fehler(), u"Das Ende liegt vor dem Beginn.");
    EXPECT_FALSE(neu(QStringLiteral("Besichtigung"), b, b.addSecs(60)).fehler());
    EXPECT_FALSE(neu(QStringLiteral("Besichtigung"), b).fehler());
}

TEST(TerminEingabe, koerperEinerAenderungAusDemGespeichertenTermin) {
    const Termin t = Termin::lesen(fixtur(QStringLiteral("termine.json")).listenWert()->at(0));
    const TerminEingabe e = TerminEingabe::aus(t);
    // Missing notes become an empty string for the form and go back out as null.
    EXPECT_EQ(e.notizen, u"");
    EXPECT_EQ(e.json().bytes(),
              QByteArray(R"({"title":"Besichtigung","start_at":"2026-03-28T09:00:00Z","end_at":"2026-03-28T10:30:00Z",)"
                         R"("location":"Florastraße 12, 13187 Berlin","notes":null,"shared_with_team":true,)"
                         R"("listing_id":"c0ffee00-1234-4abc-9def-0123456789ab",)"
                         R"("contact_id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","status":"confirmed",)"
                         R"("remind_minutes_before":30,"reminder_email":true})"));

    // Moving the start by the form re-arms the reminder.
    TerminEingabe spaeter = e;
    spaeter.beginn = t.beginn.addSecs(3600);
    // Just the end of the body is compared: the reset is appended as the last key. The unchanged
    // input below does not set the flag.
    EXPECT_TRUE(spaeter.alsAenderung(t).json().bytes().endsWith(R"("reminder_email":true,"reminder_sent_at":null})"));
    EXPECT_FALSE(e.alsAenderung(t).erinnerungNeuScharf);
}

TEST(TerminEingabe, koerperEinerNeuenEingabe) {
    TerminEingabe e = neu(QStringLiteral(" Übergabe \n"), ortszeit(2026, 3, 29, 10, 0));
    e.ort = QStringLiteral(" Büro ");
    e.notizen = QStringLiteral("  ");
    e.stand = Termin::Stand::abgesagt;
    e.erinnerungMail = true;  // without minutes it is not sent
    // Title and place are trimmed, and blank notes become null. 10:00 on 29 March is already
    // summer time, hence 08:00 UTC.
    EXPECT_EQ(e.json().bytes(),
              QByteArray(R"({"title":"Übergabe","start_at":"2026-03-29T08:00:00Z","end_at":null,"location":"Büro",)"
                         R"("notes":null,"shared_with_team":false,"listing_id":null,"contact_id":null,)"
                         R"("status":"cancelled","remind_minutes_before":null,"reminder_email":false})"));
}

TEST(TerminEingabe, ortszeitAnDenUmstellungstagen) {
    struct Fall {
        QDateTime beginn;
        const char* text;
    };
    // Each time uses the offset valid at that moment. On 29 March 01:30 is still one hour ahead of
    // UTC and 03:00 is two ahead, so the two lie just 30 minutes apart: 00:30 and 01:00 UTC.
    const Fall faelle[] = {
        {ortszeit(2026, 3, 28, 10, 0), "2026-03-28T09:00:00Z"},
        {ortszeit(2026, 3, 29, 1, 30), "2026-03-29T00:30:00Z"},
        {ortszeit(2026, 3, 29, 3, 0), "2026-03-29T01:00:00Z"},
        {ortszeit(2026, 3, 29, 10, 0), "2026-03-29T08:00:00Z"},
        {ortszeit(2026, 10, 24, 10, 0), "2026-10-24T08:00:00Z"},
        {ortszeit(2026, 10, 25, 10, 0), "2026-10-25T09:00:00Z"},
        {ortszeit(2026, 10, 25, 23, 45), "2026-10-25T22:45:00Z"},
        // Fractions of a second are not written.
        {QDateTime(QDate(2026, 5, 4), QTime(9, 30, 0, 750), QTimeZone::utc()), "2026-05-04T09:30:00Z"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(datumIm(neu(QStringLiteral("T"), f.beginn).json(), "start_at"), QString::fromLatin1(f.text))
            << f.text;
}

TEST(TerminEingabe, erinnerungNeuNoetig) {
    const QDateTime zehn = ortszeit(2026, 5, 4, 10, 0);
    const Termin mit = gespeichert(zehn, std::nullopt, 30);
    const Termin ohne = gespeichert(zehn, std::nullopt, std::nullopt);
    struct Fall {
        // A reference, so both appointments must outlive the table of cases.
        const Termin& termin;
        QDateTime beginn;
        std::optional<qint64> minuten;
        bool neu;
    };
    // The reminder is armed again if minutes are set and either they or the start differ from the
    // stored values. Without minutes there is nothing to arm, even if the start moves by an hour.
    const Fall faelle[] = {
        {mit, zehn, 60, true},
        {mit, zehn, 30, false},
        {mit, zehn, std::nullopt, false},
        {mit, zehn.addSecs(3600), 30, true},
        {mit, zehn.addSecs(3600), std::nullopt, false},
        {ohne, zehn, 30, true},
        {ohne, zehn, std::nullopt, false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(TerminEingabe::erinnerungNeuNoetig(f.termin, f.beginn, f.minuten), f.neu);

    // A change of the mail flag alone does not re-arm.
    TerminEingabe e = TerminEingabe::aus(mit);
    e.erinnerungMail = !e.erinnerungMail;
    EXPECT_FALSE(e.alsAenderung(mit).erinnerungNeuScharf);
}

TEST(TerminVerschiebung, verschiebenBehaeltDieDauer) {
    const Termin t = gespeichert(ortszeit(2026, 5, 4, 10, 0), ortszeit(2026, 5, 4, 11, 30), std::nullopt);
    const TerminVerschiebung v(t, ortszeit(2026, 5, 4, 14, 0));
    // Without an explicit end the old length of 90 minutes is added to the new start.
    EXPECT_EQ(v.ende(), ortszeit(2026, 5, 4, 15, 30));
    EXPECT_EQ(v.json().bytes(), QByteArray(R"({"start_at":"2026-05-04T12:00:00Z","end_at":"2026-05-04T13:30:00Z"})"));

    const Termin ohneEnde = gespeichert(ortszeit(2026, 5, 4, 10, 0), std::nullopt, std::nullopt);
    // An open end stays open and is written as null, not left out.
    EXPECT_EQ(TerminVerschiebung(ohneEnde, ortszeit(2026, 5, 4, 14, 0)).json().bytes(),
              QByteArray(R"({"start_at":"2026-05-04T12:00:00Z","end_at":null})"));

    // An end before the start keeps its (negative) length.
    const Termin verkehrt = gespeichert(ortszeit(2026, 5, 4, 10, 0), ortszeit(2026, 5, 4, 9, 0), std::nullopt);
    EXPECT_EQ(TerminVerschiebung(verkehrt, ortszeit(2026, 5, 4, 14, 0)).ende(), ortszeit(2026, 5, 4, 13, 0));
}

TEST(TerminVerschiebung, ueberDieZeitumstellung) {
    // Saturday 10:00-11:30 to Sunday 10:00 when the clocks go forward: 90 minutes, ending 11:30 local.
    const Termin t = gespeichert(ortszeit(2026, 3, 28, 10, 0), ortszeit(2026, 3, 28, 11, 30), 30);
    const TerminVerschiebung v(t, ortszeit(2026, 3, 29, 10, 0));
    EXPECT_EQ(v.ende(), ortszeit(2026, 3, 29, 11, 30));
    // The reminder of 30 minutes and the new start together bring in reminder_sent_at; without a
    // reminder, as in the autumn case below, the key is absent.
    EXPECT_EQ(v.json().bytes(), QByteArray(R"({"start_at":"2026-03-29T08:00:00Z","end_at":"2026-03-29T09:30:00Z",)"
                                           R"("reminder_sent_at":null})"));
    // Across the autumn change: Saturday 24 October to Sunday 25 October.
    const Termin herbst = gespeichert(ortszeit(2026, 10, 24, 10, 0), ortszeit(2026, 10, 24, 11, 0), std::nullopt);
    // The start moves by 25 hours of real time, from 08:00 UTC to 09:00 UTC the next day, yet the
    // length stays one hour.
    EXPECT_EQ(TerminVerschiebung(herbst, ortszeit(2026, 10, 25, 10, 0)).json().bytes(),
              QByteArray(R"({"start_at":"2026-10-25T09:00:00Z","end_at":"2026-10-25T10:00:00Z"})"));
}

TEST(TerminVerschiebung, erinnerungNurBeiNeuemBeginn) {
    const QDateTime zehn = ortszeit(2026, 5, 4, 10, 0);
    const Termin mit = gespeichert(zehn, zehn.addSecs(3600), 30);
    EXPECT_TRUE(TerminVerschiebung(mit, zehn.addSecs(1800)).erinnerungNeuScharf());
    // The third argument sets the end directly instead of keeping the length; the moved start
    // still arms the reminder.
    EXPECT_TRUE(TerminVerschiebung(mit, zehn.addSecs(1800), zehn.addSecs(7200)).erinnerungNeuScharf());
    // Lengthening with the same start.
    const TerminVerschiebung laenger(mit, zehn, zehn.addSecs(7200));
    // A reminder counts back from the start, so a new end alone leaves it untouched and the key
    // out of the body.
    EXPECT_FALSE(laenger.erinnerungNeuScharf());
    EXPECT_EQ(laenger.json().bytes(),
              QByteArray(R"({"start_at":"2026-05-04T08:00:00Z","end_at":"2026-05-04T10:00:00Z"})"));
    const Termin ohne = gespeichert(zehn, zehn.addSecs(3600), std::nullopt);
    // A moved start has no effect when the appointment has no reminder.
    EXPECT_FALSE(TerminVerschiebung(ohne, zehn.addSecs(1800)).erinnerungNeuScharf());
}
