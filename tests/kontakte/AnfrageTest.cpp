/*
 * Checks how rows about enquiries, agents and mail results are read, and how a reply mail is
 * drafted, checked and cut to its limits. An Anfrage is the starting point: Nachricht::aus derives
 * the first message from it and MailEntwurf::antwort a draft. Reading takes the current time as a
 * parameter, so results do not depend on the clock. Expected values come from fixture files or
 * from the small builder below.
 */
#include "support/Test.h"

#include "Fixtur.h"
#include "model/Anfrage.h"

#include <QTimeZone>

namespace {
// Stands in for the creation time when a row has no readable one; being fixed, it can be compared
// exactly.
const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// Builds a row with just the two required ids. The extra text goes in before the closing brace and
// must therefore start with a comma, as in ,"status":"closed".
Anfrage anfrage(const char* zusatz = "") {
    QByteArray text =
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60","listing_id":"c0ffee00-1234-4abc-9def-0123456789ab")";
    text += zusatz;
    text += '}';
    return Anfrage::lesen(JSONWert::lesen(text), jetzt);
}
}  // namespace

TEST(Anfrage, liestDenFixturMitErsterNachricht) {
    const Anfrage a = Anfrage::lesen(fixtur(QStringLiteral("anfrage.json")), jetzt);
    EXPECT_EQ(a.id, uuid("3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60"));
    EXPECT_EQ(a.objektID, uuid("c0ffee00-1234-4abc-9def-0123456789ab"));
    EXPECT_EQ(a.name, u"Jonas Beispiel");
    EXPECT_FALSE(a.telefon);
    EXPECT_EQ(a.stand, Anfrage::Stand::kontaktiert);
    EXPECT_FALSE(a.ungelesen());
    EXPECT_EQ(a.gelesen, QDateTime(QDate(2026, 2, 14), QTime(10, 3, 27), QTimeZone::utc()));
    EXPECT_EQ(a.zustaendig, uuid("0b7e3c2a-91d4-4f6e-8a5b-3c9d2e1f0a77"));
    EXPECT_FALSE(a.uebernommen());
    // The milliseconds (412) must survive reading.
    EXPECT_EQ(a.erstellt, QDateTime(QDate(2026, 2, 14), QTime(8, 47, 5, 412), QTimeZone::utc()));

    const auto n = Nachricht::aus(a);
    // Stops the test here, because n is dereferenced below. A message also implies that
    // a.nachricht is set.
    ASSERT_TRUE(n);
    // The message id is the prefix "eingehend:" plus the enquiry's UUID in uppercase and without
    // braces.
    const Nachricht erwartet{u"eingehend:3E2A9B71-4C5D-4F60-8E1A-9B2C3D4E5F60"_qs,
                             Nachricht::Richtung::eingehend,
                             u"jonas.beispiel@example.org"_qs,
                             std::nullopt,
                             *a.nachricht,
                             a.erstellt};
    EXPECT_EQ(*n, erwartet);
}

TEST(Anfrage, standUndDaten) {
    // An unknown text, here just a different case, counts as new and does not throw; so do a
    // missing status and null.
    EXPECT_EQ(anfrage(R"(,"status":"Contacted")").stand, Anfrage::Stand::neu);
    EXPECT_EQ(anfrage().stand, Anfrage::Stand::neu);
    EXPECT_EQ(anfrage(R"(,"status":null)").stand, Anfrage::Stand::neu);
    EXPECT_EQ(anfrage(R"(,"status":"closed")").stand, Anfrage::Stand::erledigt);
    EXPECT_TRUE(anfrage(R"(,"read_at":null)").ungelesen());
    // A time that cannot be parsed is treated as not set, so the enquiry stays unread.
    EXPECT_TRUE(anfrage(R"(,"read_at":"vorhin")").ungelesen());
    // A date without a time means midnight in UTC.
    EXPECT_EQ(anfrage(R"(,"created_at":"2026-02-14")").erstellt,
              QDateTime(QDate(2026, 2, 14), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(anfrage().erstellt, jetzt);
    EXPECT_EQ(anfrage(R"(,"created_at":"bald")").erstellt, jetzt);
    EXPECT_TRUE(anfrage(R"(,"converted_contact_id":"8F14E45F-CEEA-467F-A0E6-1D5C2E7B9A31")").uebernommen());
    // An empty name stays an empty text and does not become an absent one.
    EXPECT_EQ(anfrage(R"(,"name":"")").name, u"");
}

TEST(Anfrage, unlesbareZeilen) {
    // Both ids must be present and valid. Other columns may be missing, but a number where text
    // belongs throws. assigned_to is stricter than read_at: the text "x" is no UUID and throws,
    // while an unreadable time is accepted.
    const char* faelle[] = {
        R"({"listing_id":"c0ffee00-1234-4abc-9def-0123456789ab"})",
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60"})",
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60","listing_id":"42"})",
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60","listing_id":null})",
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60","listing_id":"c0ffee00-1234-4abc-9def-0123456789ab","name":5})",
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60","listing_id":"c0ffee00-1234-4abc-9def-0123456789ab","status":1})",
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60","listing_id":"c0ffee00-1234-4abc-9def-0123456789ab","read_at":5})",
        R"({"id":"3e2a9b71-4c5d-4f60-8e1a-9b2c3d4e5f60","listing_id":"c0ffee00-1234-4abc-9def-0123456789ab","assigned_to":"x"})",
    };
    for (const char* fall : faelle) EXPECT_THROW(Anfrage::lesen(json(fall), jetzt), Dekodierfehler) << fall;
}

TEST(Anfrage, gleichheitUeberAlleFelder) {
    const Anfrage a = Anfrage::lesen(fixtur(QStringLiteral("anfrage.json")), jetzt);
    Anfrage b = a;
    EXPECT_EQ(qHash(a), qHash(b));
    // Clearing a single field must change both results. Hashes may collide in general, so the
    // unequal hashes show for this value that gelesen goes into the hash.
    b.gelesen.reset();
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
}

TEST(Anfrage, spaltenUndStaende) {
    // The size counts characters, so a changed column list needs a new number here. Spaces are
    // ruled out.
    EXPECT_EQ(Anfrage::spalten.size(), 97);
    EXPECT_FALSE(Anfrage::spalten.contains(u' '));
    QStringList titel, roh;
    // Each raw value must lead back to its state. The joined lists also fix the order of
    // alleStaende.
    for (auto s : Anfrage::alleStaende()) {
        titel.append(Anfrage::standTitel(s));
        roh.append(Anfrage::rohwert(s));
        EXPECT_EQ(Anfrage::standAus(Anfrage::rohwert(s)), s);
    }
    EXPECT_EQ(titel, (QStringList{u"Neu"_qs, u"Kontaktiert"_qs, u"Geschlossen"_qs}));
    EXPECT_EQ(roh, (QStringList{u"new"_qs, u"contacted"_qs, u"closed"_qs}));
    // standAus itself reports an unknown text as empty; the fallback to new happens when a row is
    // read.
    EXPECT_FALSE(Anfrage::standAus(u"New"));
}

TEST(Nachricht, ersteNachrichtFehltOhneText) {
    // Without a message text there is no Nachricht, even if an address is known. An empty text is
    // enough for one, and a missing address just leaves gegenueber unset.
    EXPECT_FALSE(Nachricht::aus(anfrage(R"(,"email":"a@b.de")")));
    const auto ohneMail = Nachricht::aus(anfrage(R"(,"message":"")"));
    ASSERT_TRUE(ohneMail);
    EXPECT_FALSE(ohneMail->gegenueber);
    EXPECT_EQ(ohneMail->text, u"");
}

TEST(Makler, liestZeilen) {
    const auto liste = *fixtur(QStringLiteral("makler.json")).listenWert();
    const Makler m = Makler::lesen(liste.at(0));
    EXPECT_EQ(m, (Makler{uuid("0b7e3c2a-91d4-4f6e-8a5b-3c9d2e1f0a77"), u"Sabine Krüger"_qs}));
    // Both id and legal_name are required, and a null name is refused like a missing one.
    EXPECT_THROW(Makler::lesen(json(R"({"id":"0b7e3c2a-91d4-4f6e-8a5b-3c9d2e1f0a77"})")), Dekodierfehler);
    EXPECT_THROW(Makler::lesen(json(R"({"id":"0b7e3c2a-91d4-4f6e-8a5b-3c9d2e1f0a77","legal_name":null})")),
                 Dekodierfehler);
    EXPECT_THROW(Makler::lesen(json(R"({"legal_name":"A"})")), Dekodierfehler);
}

TEST(MailErgebnis, warnung) {
    EXPECT_EQ(MailErgebnis::lesen(fixtur(QStringLiteral("mail_ergebnis.json"))).warnung,
              u"Die Adresse hat zuletzt Mails abgewiesen.");
    // A missing key and null both mean that there is no warning.
    EXPECT_FALSE(MailErgebnis::lesen(json("{}")).warnung);
    EXPECT_FALSE(MailErgebnis::lesen(json(R"({"warnung":null})")).warnung);
}

TEST(MailEntwurf, pruefung) {
    const QString betreff = QStringLiteral("Ohne Betreff wird die Mail nicht zugestellt.");
    const QString leer = QStringLiteral("Die Nachricht ist leer.");
    // The subject is checked first, so a draft with both parts blank reports the subject. White
    // space alone counts as blank in either part, and an empty result means the draft can be sent.
    EXPECT_EQ((MailEntwurf{u"   "_qs, u""_qs}.fehler()), betreff);
    EXPECT_EQ((MailEntwurf{u"\n"_qs, u"Hallo"_qs}.fehler()), betreff);
    EXPECT_EQ((MailEntwurf{u"Termin"_qs, u""_qs}.fehler()), leer);
    EXPECT_EQ((MailEntwurf{u"Termin"_qs, u" \n\t "_qs}.fehler()), leer);
    EXPECT_FALSE((MailEntwurf{u"Termin"_qs, u"Hallo"_qs}.fehler()));
}

TEST(MailEntwurf, antwortAufEineAnfrage) {
    const Anfrage a = Anfrage::lesen(fixtur(QStringLiteral("anfrage.json")), jetzt);
    const MailEntwurf e = MailEntwurf::antwort(a, QStringLiteral("3-Zimmer-Altbau"));
    EXPECT_EQ(e.betreff, u"Ihre Anfrage: 3-Zimmer-Altbau");
    EXPECT_EQ(e.text,
              u"Guten Tag Jonas Beispiel,\n\nvielen Dank für Ihre Anfrage zu \u201E3-Zimmer-Altbau\u201C.\n\n\n");
    // Without a name the greeting closes directly with the comma. A name made of blanks is treated
    // the same way, and " Jonas " is trimmed, so no stray space appears before the comma.
    EXPECT_TRUE(MailEntwurf::antwort(anfrage(), QStringLiteral("X")).text.startsWith(u"Guten Tag,\n\nvielen"));
    EXPECT_TRUE(
        MailEntwurf::antwort(anfrage(R"(,"name":"  ")"), QStringLiteral("X")).text.startsWith(u"Guten Tag,\n\n"));
    EXPECT_TRUE(MailEntwurf::antwort(anfrage(R"(,"name":" Jonas ")"), QStringLiteral("X"))
                    .text.startsWith(u"Guten Tag Jonas,\n\n"));
}

TEST(MailEntwurf, grenzenZaehlenSichtbareZeichen) {
    // "e" with a combining accent: two UTF-16 units, one character a person sees.
    const QString zeichen = QStringLiteral("e\u0301");
    const QString daumen = QStringLiteral("\U0001F44D\U0001F3FD");  // thumb with skin tone: 4 units
    // The subject is one visible character too long and has blanks around it, the text one "x" too
    // long. Counting UTF-16 units would cut far too early and could split an accent or a skin tone
    // from its base.
    const MailEntwurf e{QStringLiteral("  ") + zeichen.repeated(MailEntwurf::betreffGrenze + 1) + QStringLiteral("\n"),
                        daumen.repeated(MailEntwurf::textGrenze) + QStringLiteral("x")};
    const MailEntwurf v = e.versandfertig();
    // The full limit remains, so trimming comes before cutting. Cut first, the two leading blanks
    // would use up two places and leave two characters fewer.
    EXPECT_EQ(v.betreff, zeichen.repeated(MailEntwurf::betreffGrenze));
    EXPECT_EQ(v.text, daumen.repeated(MailEntwurf::textGrenze));
    // A text below the limit comes back unchanged.
    EXPECT_EQ(MailEntwurf::begrenzt(QStringLiteral("kurz"), 200), u"kurz");
}
