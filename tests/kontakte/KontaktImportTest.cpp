/*
 * Feeds import responses through GeleseneKontaktListe and checks both directions: what is read
 * from the JSON and which bytes the column mapping and the contacts write back. The mapping is
 * edited through the member pointers in KontaktSpalten::felder(), so the order of that list
 * matters here. The Schlagworte tests cover the tag lists: splitting typed text, adding tags and
 * removing them, each with its own rule for blanks, case and duplicates.
 */
#include "support/Test.h"

#include "Fixtur.h"
#include "model/KontaktImport.h"

TEST(KontaktImport, liestDieAntwortUndSchreibtZuordnungUndKontakteZurueck) {
    const GeleseneKontaktListe a = GeleseneKontaktListe::lesen(fixtur(QStringLiteral("kontakte_import.json")));
    EXPECT_EQ(a.format, u"csv");
    EXPECT_TRUE(a.istTabelle());
    EXPECT_EQ(a.headers.size(), 6);
    EXPECT_EQ(a.zeilen, 3);
    ASSERT_TRUE(a.mapping);
    EXPECT_TRUE(a.mapping->hatNamen());
    EXPECT_EQ(a.mapping->middle, u"Zweiter Vorname");
    // A column without an assignment is read as an empty optional, not as an empty string.
    EXPECT_FALSE(a.mapping->company);
    ASSERT_EQ(a.kontakte.size(), 3);
    EXPECT_TRUE(a.kontakte[0].dublette);
    EXPECT_FALSE(a.kontakte[1].email);
    EXPECT_EQ(a.kontakte[2].tags, (QStringList{u"Käufer"_qs, u"Pankow"_qs}));

    // The sheet re-assigns the company column; middle is sent back unchanged.
    KontaktSpalten neu = *a.mapping;
    // Index 5 is the company entry in the order name, first, last, email, phone, company, notes,
    // tags. The member pointer writes straight into the copied mapping, and a.mapping stays as it
    // was read.
    neu.*(KontaktSpalten::felder()[5].feld) = QStringLiteral("Mobil");
    EXPECT_EQ(neu.company, u"Mobil");
    // Bytes are compared, so the key order counts too. Unassigned columns are written as null, and
    // one column may serve two fields: "Mobil" stands under both phone and company.
    EXPECT_EQ(
        neu.json().bytes(),
        QByteArray(R"({"name":null,"first":"Vorname","middle":"Zweiter Vorname","last":"Nachname",)"
                   R"("email":"E-Mail-Adresse","phone":"Mobil","company":"Mobil","notes":null,"tags":"Gruppen"})"));

    EXPECT_EQ(a.kontakte[0].json().bytes(),
              QByteArray(R"({"name":"Erika Mustermann","email":"erika.mustermann@example.de",)"
                         R"("phone":"+49 30 1234567","tags":["VIP"],"dublette":true})"));
    // Unlike the mapping, a contact leaves out a missing email altogether instead of writing null.
    EXPECT_EQ(a.kontakte[1].json().bytes(),
              QByteArray(R"({"name":"Jonas Beispiel","phone":"0171 9876543","tags":[],"dublette":false})"));
    EXPECT_EQ(GelesenerKontakt::lesen(a.kontakte[2].json().wert()), a.kontakte[2]);
}

TEST(KontaktImport, zuordnungFehltOderIstTeilweise) {
    const auto ohne =
        GeleseneKontaktListe::lesen(json(R"({"format":"vcard","headers":[],"mapping":null,"zeilen":0,"kontakte":[]})"));
    EXPECT_FALSE(ohne.mapping);
    EXPECT_FALSE(ohne.istTabelle());

    const auto teil = GeleseneKontaktListe::lesen(
        json(R"({"format":"csv","headers":["Mail"],"mapping":{"email":"Mail"},"zeilen":1,"kontakte":[]})"));
    ASSERT_TRUE(teil.mapping);
    // An email column alone does not count as a name column.
    EXPECT_FALSE(teil.mapping->hatNamen());
    EXPECT_EQ(teil.mapping->json().bytes(),
              QByteArray(R"({"name":null,"first":null,"middle":null,"last":null,"email":"Mail","phone":null,)"
                         R"("company":null,"notes":null,"tags":null})"));
    EXPECT_EQ(KontaktSpalten().json().wert(), KontaktSpalten::lesen(json("{}")).json().wert());
}

TEST(KontaktImport, unlesbareAntworten) {
    // Each case spoils one thing: a required key is missing or null, the row count is a fraction,
    // a contact lacks its name, tags or duplicate flag, or a mapped column is a number. All of
    // them must throw instead of falling back to a default.
    const char* faelle[] = {
        R"({"headers":[],"zeilen":0,"kontakte":[]})",
        R"({"format":null,"headers":[],"zeilen":0,"kontakte":[]})",
        R"({"format":"csv","headers":null,"zeilen":0,"kontakte":[]})",
        R"({"format":"csv","headers":[],"kontakte":[]})",
        R"({"format":"csv","headers":[],"zeilen":0})",
        R"({"format":"csv","headers":[],"zeilen":1.5,"kontakte":[]})",
        R"({"format":"csv","headers":[],"zeilen":1,"kontakte":[{"tags":[],"dublette":false}]})",
        R"({"format":"csv","headers":[],"zeilen":1,"kontakte":[{"name":"A","dublette":false}]})",
        R"({"format":"csv","headers":[],"zeilen":1,"kontakte":[{"name":"A","tags":[]}]})",
        R"({"format":"csv","headers":[],"mapping":{"email":3},"zeilen":0,"kontakte":[]})",
    };
    for (const char* fall : faelle) EXPECT_THROW(GeleseneKontaktListe::lesen(json(fall)), Dekodierfehler) << fall;
}

TEST(KontaktImport, formatUndNamensspalten) {
    // The format is compared exactly: "vcard" is the one value here that is no table, while
    // "VCARD" and the unlisted "xlsx" count as tables.
    for (auto [format, tabelle] : {std::pair{u"vcard", false}, {u"csv", true}, {u"VCARD", true}, {u"xlsx", true}}) {
        GeleseneKontaktListe a;
        a.format = QString::fromUtf16(format);
        EXPECT_EQ(a.istTabelle(), tabelle);
    }
    KontaktSpalten s;
    // A middle name column is not enough to make up a name, but a last name column alone is, as
    // the second mapping shows.
    s.middle = s.email = s.company = QStringLiteral("x");
    EXPECT_FALSE(s.hatNamen());
    KontaktSpalten nurNachname;
    nurNachname.last = QStringLiteral("Nachname");
    EXPECT_TRUE(nurNachname.hatNamen());
}

TEST(KontaktImport, angeboteneFelder) {
    QStringList labels;
    for (const auto& a : KontaktSpalten::felder()) {
        // The middle name is not offered for assignment, which is why it has to survive an edit
        // unchanged.
        EXPECT_NE(a.feld, &KontaktSpalten::middle);
        labels.append(a.label);
    }
    EXPECT_EQ(labels, (QStringList{u"Name"_qs, u"Vorname"_qs, u"Nachname"_qs, u"E-Mail"_qs, u"Telefon"_qs, u"Firma"_qs,
                                   u"Notiz"_qs, u"Schlagworte"_qs}));
}

TEST(Schlagworte, lesen) {
    // Entries are trimmed and blank ones dropped, but a repeated tag stays: the five parts give
    // VIP, Käufer, VIP.
    EXPECT_EQ(Schlagworte::lesen(QStringLiteral("VIP, Käufer,,  ,VIP")),
              (QStringList{u"VIP"_qs, u"Käufer"_qs, u"VIP"_qs}));
    EXPECT_EQ(Schlagworte::lesen(QString()), QStringList());
    // Trimming takes spaces and tabs but leaves line breaks, so "B\n" keeps its end.
    EXPECT_EQ(Schlagworte::lesen(QStringLiteral("\tA\t,B\n")), (QStringList{u"A"_qs, u"B\n"_qs}));
}

TEST(Schlagworte, hinzufuegen) {
    using L = QStringList;
    struct Fall {
        L neue, zu, ergebnis;
    };
    // New tags are trimmed, blank ones are skipped, and the comparison respects case, so "vip"
    // joins "VIP". Existing tags are not trimmed: " A" stays and does not match a new "A".
    // Duplicates collapse even when nothing is added, as {A, A} becomes {A}.
    const Fall faelle[] = {
        {{u" Neu "_qs, u""_qs}, {u"VIP"_qs, u"Neu"_qs}, {u"VIP"_qs, u"Neu"_qs}},
        {{u"vip"_qs}, {u"VIP"_qs}, {u"VIP"_qs, u"vip"_qs}},
        {{}, {u"A"_qs, u"A"_qs}, {u"A"_qs}},
        {{u"B"_qs, u"A"_qs, u"B"_qs}, {u" A"_qs}, {u" A"_qs, u"B"_qs, u"A"_qs}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Schlagworte::hinzufuegen(f.neue, f.zu), f.ergebnis);
}

TEST(Schlagworte, entfernen) {
    using L = QStringList;
    struct Fall {
        L weg, aus, ergebnis;
    };
    // Removal is looser than adding: both sides are compared trimmed and without regard to case,
    // beyond ASCII as well. " vip  " removes "VIP" and "Vip". Whole tags must match, so "käufer"
    // leaves "Käuferin", and blank entries remove nothing. Tags that stay keep their spaces.
    const Fall faelle[] = {
        {{u" vip  "_qs}, {u"VIP"_qs, u"Käufer"_qs, u"Vip"_qs}, {u"Käufer"_qs}},
        {{u""_qs, u"  "_qs}, {u" A"_qs, u"A"_qs}, {u" A"_qs, u"A"_qs}},
        {{u"käufer"_qs}, {u" KÄUFER "_qs, u"Käuferin"_qs}, {u"Käuferin"_qs}},
        {{u"ΣΟΦΙΑ"_qs}, {u"σοφια"_qs, u"B"_qs}, {u"B"_qs}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Schlagworte::entfernen(f.weg, f.aus), f.ergebnis);
}
