/*
 * Follows a contact from the server's JSON through Kontakt into the editable KontaktEingabe and
 * back out as a request body. Reading takes the current time as a parameter, which stands in for
 * missing dates, so the tests pass a fixed one. Values are kept mostly as delivered when read and
 * are trimmed when written. A follow-up goes out as the start of its local day, and abgeglichen
 * compares it with the stored contact to decide whether its notification mark is reset. Expected
 * UTC times need a system time zone on German time.
 */
#include "support/Test.h"

#include "Fixtur.h"
#include "kern/Text.h"
#include "model/Kontakt.h"

#include <QTimeZone>

namespace {

// The fixed "now" given to Kontakt::lesen, so that fallback dates can be compared exactly.
const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// Builds a time in the system zone. The expected UTC strings below hold when that zone is one hour
// ahead of UTC in winter and two in summer.
QDateTime ortszeit(int j, int m, int t, int h, int min) {
    return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone::systemTimeZone());
}

// A form input of kind "buyer" with the other fields empty; wiedervorlageNeuMelden keeps its
// default.
KontaktEingabe eingabe(QString name, QString email = {}) {
    KontaktEingabe e{std::move(name), QStringLiteral("buyer"), std::move(email), {}, {}, {}, std::nullopt, {}};
    return e;
}

}  // namespace

TEST(Kontakt, liestDenFixturUndSchreibtIhnAlsEingabeZurueck) {
    const Kontakt k = Kontakt::lesen(fixtur(QStringLiteral("kontakt.json")), jetzt);
    EXPECT_EQ(k.id, uuid("8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31"));
    EXPECT_EQ(k.name, u"Erika Mustermann");
    EXPECT_EQ(k.art, u"buyer");
    EXPECT_EQ(k.email, u"erika.mustermann@example.de");
    EXPECT_EQ(k.telefon, u"+49 30 1234567");
    EXPECT_EQ(k.notizen, u"Sucht 3-Zimmer-Wohnung in Pankow,\nBudget bis 450.000 €.");
    // Tags stay as delivered, blank included.
    EXPECT_EQ(k.schlagworte, (QStringList{u"VIP"_qs, u" Käufer"_qs, u"Pankow"_qs}));
    EXPECT_EQ(k.quelle, u"manual");
    EXPECT_EQ(k.wiedervorlage, QDateTime(QDate(2026, 3, 29), QTime(7, 30), QTimeZone::utc()));
    EXPECT_EQ(k.wiedervorlageNotiz, u"Finanzierungsbestätigung nachfragen");
    EXPECT_EQ(k.erstellt, QDateTime(QDate(2026, 1, 12), QTime(9, 15, 42, 123), QTimeZone::utc()));
    EXPECT_EQ(k.geaendert, QDateTime(QDate(2026, 2, 3), QTime(16, 2, 11, 500), QTimeZone::utc()));

    // 29 March is the day the clocks go forward: its start is 23:00 UTC of the day before.
    EXPECT_EQ(
        KontaktEingabe::aus(k).json().bytes(),
        QByteArray(R"({"name":"Erika Mustermann","contact_type":"buyer","email":"erika.mustermann@example.de",)"
                   R"("phone":"+49 30 1234567","notes":"Sucht 3-Zimmer-Wohnung in Pankow,\nBudget bis 450.000 €.",)"
                   R"("tags":["VIP","Käufer","Pankow"],"follow_up_at":"2026-03-28T23:00:00Z",)"
                   R"("follow_up_note":"Finanzierungsbestätigung nachfragen"})"));
}

TEST(Kontakt, eineZeileNurMitIdNimmtDieVorgaben) {
    // The id is the one required key, and upper case digits are accepted.
    const Kontakt k = Kontakt::lesen(json(R"({"id":"8F14E45F-CEEA-467F-A0E6-1D5C2E7B9A31"})"), jetzt);
    EXPECT_EQ(k.name, u"Ohne Namen");
    EXPECT_EQ(k.art, u"other");
    EXPECT_FALSE(k.email || k.telefon || k.notizen || k.quelle || k.wiedervorlage || k.wiedervorlageNotiz);
    EXPECT_TRUE(k.schlagworte.isEmpty());
    EXPECT_EQ(k.erstellt, jetzt);
    EXPECT_EQ(k.geaendert, jetzt);
}

TEST(Kontakt, leereUndUnlesbareWerte) {
    const Kontakt k = Kontakt::lesen(json(R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","name":"  \n ",
        "contact_type":"","email":"   ","source":"","follow_up_at":"bald","created_at":"gestern",
        "tags":null,"notes":null})"),
                                     jetzt);
    // A name of nothing but white space is treated like a missing one. The kind is different: a
    // missing contact_type gives "other", but an empty one stays empty, and so does an empty
    // source.
    EXPECT_EQ(k.name, u"Ohne Namen");
    EXPECT_EQ(k.art, u"");
    EXPECT_EQ(k.quelle, u"");
    EXPECT_FALSE(k.email);
    // A date given as text that cannot be parsed counts as missing and does not make the row
    // unreadable.
    EXPECT_FALSE(k.wiedervorlage);
    EXPECT_EQ(k.erstellt, jetzt);
    EXPECT_EQ(k.geaendert, jetzt);

    const Kontakt zwei = Kontakt::lesen(json(R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31",
        "created_at":"2026-01-12T09:15:42Z","updated_at":"kaputt"})"),
                                        jetzt);
    // The change date falls back to the creation date first. It becomes the passed time in the
    // case above because created_at was unreadable there too.
    EXPECT_EQ(zwei.geaendert, zwei.erstellt);
    EXPECT_NE(zwei.erstellt, jetzt);
}

TEST(Kontakt, unlesbareZeilen) {
    // A wrong JSON type throws, where unreadable text would fall back: created_at as a number
    // fails, while "gestern" is accepted above. The id must have the full form with hyphens and
    // without braces, and one tag that is no text spoils the whole row.
    const char* faelle[] = {
        R"({})",
        R"({"id":null})",
        R"({"id":"8f14e45f"})",
        R"({"id":"{8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31}"})",
        R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","name":5})",
        R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","tags":["VIP",3]})",
        R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","tags":"VIP"})",
        R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","contact_type":false})",
        R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","created_at":1700000000})",
    };
    for (const char* fall : faelle) EXPECT_THROW(Kontakt::lesen(json(fall), jetzt), Dekodierfehler) << fall;
}

TEST(Kontakt, gleichheitUndHashUeberAlleFelder) {
    const Kontakt a = Kontakt::lesen(fixtur(QStringLiteral("kontakt.json")), jetzt);
    Kontakt b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // One second in a single field must be enough to change both equality and hash, so a contact
    // that differs just in its change date is not taken for the same.
    b.geaendert = b.geaendert.addSecs(1);
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
}

TEST(KontaktEingabe, pruefung) {
    struct Fall {
        const char16_t* name;
        const char16_t* email;
        std::optional<QString> meldung;
    };
    const QString name = QStringLiteral("Bitte einen Namen eintragen.");
    const QString mail = QStringLiteral("Die E-Mail-Adresse sieht unvollständig aus.");
    // The name is checked first, so a blank name hides a broken address. A blank address is
    // allowed, and spaces around one do not matter. The address check is a rough one: it wants an
    // @ and a dot after it, so "erika@example" fails, while a second @ passes, even at the end.
    const Fall faelle[] = {
        {u"   ", u"kaputt", name},
        {u"\n\t", u"", name},
        {u"Erika", u"", std::nullopt},
        {u"Erika", u" \t ", std::nullopt},
        {u"Erika", u" erika@example.de ", std::nullopt},
        {u"Erika", u"erika.example.de", mail},
        {u"Erika", u"erika@example", mail},
        {u"Erika", u"@", mail},
        {u"Erika", u"erika@", mail},
        {u"Erika", u"a@b@example.de", std::nullopt},
        {u"Erika", u"a@example.de@", std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(eingabe(QString::fromUtf16(f.name), QString::fromUtf16(f.email)).fehler(), f.meldung)
            << QString::fromUtf16(f.email).toStdString();
}

TEST(KontaktEingabe, koerperGetrimmtMitLeerenWertenAlsNull) {
    KontaktEingabe e = eingabe(QStringLiteral("  Anna Berg \n"), QStringLiteral("   "));
    // A null string for the kind is written as "", not as null, unlike the optional fields.
    e.art = QString();
    // Tags are trimmed of spaces and blank ones dropped, but duplicates stay and a leading line
    // break is kept. The name above loses its line break, so the two are trimmed by different
    // rules.
    e.schlagworte = {u" Neu "_qs, u""_qs, u"  "_qs, u"Alt"_qs, u"Alt"_qs, u"\nZeile"_qs};
    e.wiedervorlageNotiz = QStringLiteral(" \n");
    EXPECT_EQ(e.json().bytes(), QByteArray(R"({"name":"Anna Berg","contact_type":"","email":null,"phone":null,)"
                                           R"("notes":null,"tags":["Neu","Alt","Alt","\nZeile"],"follow_up_at":null,)"
                                           R"("follow_up_note":null})"));

    KontaktEingabe leer = eingabe(QString());
    // The flag adds follow_up_notified_at with the value null at the end of the body. Without the
    // flag the key is absent, as in the body above, so the server's value is not addressed.
    leer.wiedervorlageNeuMelden = true;
    // An empty name is written as it is; json() does not run the check in fehler().
    EXPECT_EQ(leer.json().bytes(), QByteArray(R"({"name":"","contact_type":"buyer","email":null,"phone":null,)"
                                              R"("notes":null,"tags":[],"follow_up_at":null,"follow_up_note":null,)"
                                              R"("follow_up_notified_at":null})"));
}

TEST(KontaktEingabe, wiedervorlageAlsTagesbeginnAnDenUmstellungstagen) {
    struct Fall {
        QDateTime wiedervorlage;
        const char* text;
    };
    // The offset must be that of midnight, not of the given time. On 29 March 23:30 is already
    // summer time, but the day began in winter time, at 23:00 UTC. On 25 October 14:00 is winter
    // time, but the day began in summer time, at 22:00 UTC.
    const Fall faelle[] = {
        {ortszeit(2026, 3, 15, 10, 0), "2026-03-14T23:00:00Z"},
        {ortszeit(2026, 3, 29, 23, 30), "2026-03-28T23:00:00Z"},
        {ortszeit(2026, 3, 30, 0, 0), "2026-03-29T22:00:00Z"},
        {ortszeit(2026, 10, 25, 14, 0), "2026-10-24T22:00:00Z"},
        {ortszeit(2026, 10, 26, 8, 0), "2026-10-25T23:00:00Z"},
        // 23:30 UTC is already the next day in Berlin.
        {QDateTime(QDate(2026, 7, 1), QTime(23, 30), QTimeZone::utc()), "2026-07-01T22:00:00Z"},
    };
    for (const Fall& f : faelle) {
        KontaktEingabe e = eingabe(QStringLiteral("Anna"));
        e.wiedervorlage = f.wiedervorlage;
        const auto w = e.json().wert().wert(QStringLiteral("follow_up_at"));
        // Stops before the value is dereferenced in case the key is missing.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->textWert(), QString::fromLatin1(f.text)) << f.text;
    }
}

TEST(KontaktEingabe, abgleichMeldetNurEinenAnderenTag) {
    struct Fall {
        std::optional<QDateTime> gespeichert;
        std::optional<QDateTime> neu;
        bool melden;
    };
    // Days are compared in local time: a new hour on the same day needs no new notification, while
    // setting, clearing or moving the date to another day does.
    const Fall faelle[] = {
        {ortszeit(2026, 5, 4, 9, 0), ortszeit(2026, 5, 4, 17, 0), false},
        {ortszeit(2026, 5, 4, 9, 0), ortszeit(2026, 5, 5, 9, 0), true},
        {std::nullopt, ortszeit(2026, 5, 4, 9, 0), true},
        {ortszeit(2026, 5, 4, 9, 0), std::nullopt, true},
        {std::nullopt, std::nullopt, false},
        // Same day in Berlin although the UTC dates differ.
        {ortszeit(2026, 3, 29, 0, 30), ortszeit(2026, 3, 29, 23, 30), false},
        // Same UTC date, different days in Berlin.
        {QDateTime(QDate(2026, 7, 1), QTime(21, 0), QTimeZone::utc()),
         QDateTime(QDate(2026, 7, 1), QTime(23, 0), QTimeZone::utc()), true},
    };
    Kontakt k = Kontakt::lesen(fixtur(QStringLiteral("kontakt.json")), jetzt);
    for (const Fall& f : faelle) {
        k.wiedervorlage = f.gespeichert;
        KontaktEingabe e = KontaktEingabe::aus(k);
        e.wiedervorlage = f.neu;
        // Starting from the opposite of the expected result makes a flag that is merely left alone
        // fail the test.
        e.wiedervorlageNeuMelden = !f.melden;  // always overwritten
        const KontaktEingabe a = e.abgeglichen(k);
        EXPECT_EQ(a.wiedervorlageNeuMelden, f.melden);
        // The key is in the body just when the flag is set, so the stored notification mark is
        // left out of a save that keeps the day.
        EXPECT_EQ(a.json().wert().objektWert()->enthaelt(QStringLiteral("follow_up_notified_at")), f.melden);
    }
}

TEST(KontaktEingabe, ausEinemKontaktOhneWerte) {
    const Kontakt k = Kontakt::lesen(json(R"({"id":"8f14e45f-ceea-467f-a0e6-1d5c2e7b9a31","tags":["A"]})"), jetzt);
    const KontaktEingabe e = KontaktEingabe::aus(k);
    // The defaults from reading become ordinary input: the substitute name "Ohne Namen" and the
    // kind "other" are carried into the form and would be sent on saving.
    const KontaktEingabe erwartet{u"Ohne Namen"_qs, u"other"_qs, {}, {}, {}, {u"A"_qs}, std::nullopt, {}};
    EXPECT_EQ(e, erwartet);
}

TEST(Kontakt, initialen) {
    struct Fall {
        const char16_t* name;
        const char16_t* initialen;
    };
    // The first two usable words give one initial each. Words ending in a dot, such as "Dr.", and
    // words that start with a digit or bracket are skipped, so "1. FC Beispiel" gives FB. Hyphens
    // and no-break spaces separate words too: "Anna-Lena" already supplies both letters. Without a
    // usable word the result is "?".
    const Fall faelle[] = {
        {u"Erika Mustermann", u"EM"},
        {u"Dr. Anna-Lena Mustermann", u"AL"},
        {u"Familie Mustermann", u"FM"},
        {u"Mustermann", u"M"},
        {u"", u"?"},
        {u"  \n ", u"?"},
        {u"anna maria mustermann", u"AM"},
        {u"Prof. Dr. Max Mustermann", u"MM"},
        {u"1. FC Beispiel", u"FB"},
        {u"Ölmühle Mustermann", u"ÖM"},
        {u"(Notar) 12 Dr.", u"?"},
        {u"Straße\u00A0ärger", u"SÄ"},
        {u"\u00DFler", u"SS"},
        {u"O\u0308zil Ata", u"O\u0308A"},
        {u"Иван Петров", u"ИП"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Kontakt::initialen(QString::fromUtf16(f.name)), QString::fromUtf16(f.initialen))
            << QString::fromUtf16(f.name).toStdString();
}

TEST(Kontakt, wiedervorlageFaellig) {
    Kontakt k = Kontakt::lesen(fixtur(QStringLiteral("kontakt.json")), jetzt);
    const QDateTime w = *k.wiedervorlage;
    // The exact moment already counts as due, one second earlier does not.
    EXPECT_TRUE(k.wiedervorlageFaellig(w));
    EXPECT_TRUE(k.wiedervorlageFaellig(w.addSecs(1)));
    EXPECT_FALSE(k.wiedervorlageFaellig(w.addSecs(-1)));
    k.wiedervorlage.reset();
    EXPECT_FALSE(k.wiedervorlageFaellig(w));
}

TEST(Kontakt, artText) {
    // The first entry with a matching id wins, so the second "buyer" is ignored. An entry without
    // a label, an id in other case and an unknown id all show the id itself.
    const QList<KatalogEintrag> arten{
        {u"buyer"_qs, u"Käufer"_qs}, {u"seller"_qs, std::nullopt}, {u"buyer"_qs, u"Zweiter"_qs}};
    EXPECT_EQ(Kontakt::artText(u"buyer"_qs, arten), u"Käufer");
    EXPECT_EQ(Kontakt::artText(u"seller"_qs, arten), u"seller");
    EXPECT_EQ(Kontakt::artText(u"Buyer"_qs, arten), u"Buyer");
    EXPECT_EQ(Kontakt::artText(u""_qs, arten), u"");
    // The shipped catalog labels the kind of a converted contact.
    Kontakt k = Kontakt::lesen(fixtur(QStringLiteral("kontakt.json")), jetzt);
    EXPECT_NE(k.artText(), u"buyer");
    k.art = QStringLiteral("unbekannte-art");
    EXPECT_EQ(k.artText(), u"unbekannte-art");
}
