/*
 * Pins down the sample listings of the demo in two forms: as the raw builder returns them and as
 * the store holds them after preparing them with form values, a stamp and an image set. Times are
 * given as distances from the fixed seeding moment, so the results do not depend on the day of the
 * run. The position in the list identifies a listing throughout. The last test opens the pictures
 * the samples name.
 */
#include "DemoHilfe.h"

#include "demo/DemoBeispielObjekte.h"

#include <QFile>
#include <QSet>

// The seeded store: the eight sample listings in order, prepared, with their times relative
// to the seeding moment and the states the listing model derives.
TEST(DemoBeispielObjekte, AchtObjekteWieGesaet) {
    DemoUmgebung u;
    const QList<Objekt> liste = u.bestand.objekteListe();
    ASSERT_EQ(liste.size(), 8);
    struct Erwartet {
        const char16_t* titel;
        double preis;
        Objekt::Stand stand;
        qint64 geaendertVor;  // seconds
        std::optional<qint64> veroeffentlichtVor;
        std::optional<QString> lebenszyklus;
    };
    using S = Objekt::Stand;
    // A day in seconds. The plain numbers in the table are parts of days, for example 8640 = 0.1
    // day = 2 h 24 min.
    const qint64 d = 86400;
    const Erwartet erwartet[] = {
        {u"Lichtdurchflutete Dachgeschosswohnung mit Bergblick", 489000, S::online, 8640, 18 * d,
         QStringLiteral("in_vermarktung")},
        {u"Einfamilienhaus am Ortsrand mit großem Garten", 845000, S::online, 103680, 35 * d,
         QStringLiteral("reserviert")},
        {u"Ferienwohnung in Oberstdorf", 395000, S::entwurf, 25920, std::nullopt, QStringLiteral("akquise")},
        {u"Bürofläche im Gewerbepark", 2150, S::online, 3 * d, 55 * d, QStringLiteral("in_vermarktung")},
        {u"Baugrundstück mit Altbestand", 310000, S::offMarket, 5 * d, std::nullopt, std::nullopt},
        {u"Stadthaus am Lech", 1120000, S::online, 69120, 7 * d, QStringLiteral("in_vermarktung")},
        {u"Dreizimmerwohnung zur Miete", 1180, S::archiviert, 30 * d, std::nullopt, QStringLiteral("verkauft")},
        {u"Wohnung am See", 720000, S::online, 2 * d, 3 * d, QStringLiteral("in_vermarktung")},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Objekt& o = liste[i];
        const Erwartet& e = erwartet[i];
        EXPECT_EQ(o.id(), DemoUmgebung::kennung(i));
        EXPECT_EQ(o.titel, QString::fromUtf16(e.titel));
        EXPECT_EQ(o.preis, e.preis);
        EXPECT_EQ(o.stand(), e.stand);
        EXPECT_EQ(o.geaendertAm, seeding().addSecs(-e.geaendertVor));
        // Listings that were never published must have no date at all, not one equal to the
        // seeding moment.
        EXPECT_EQ(o.veroeffentlichtAm,
                  e.veroeffentlichtVor ? std::optional(seeding().addSecs(-*e.veroeffentlichtVor)) : std::nullopt);
        // A missing state becomes a null value, whose text is nullopt; this is how position 4
        // matches its table row.
        EXPECT_EQ(o.datenFelder().wert(QStringLiteral("lifecycleStatus")).value_or(JSONWert()).textWert(),
                  e.lebenszyklus);
        EXPECT_EQ(o.waehrung, QStringLiteral("EUR"));
        // Prepared for the store: stamp of the change time, form values, image set.
        EXPECT_EQ(o.standRoh, DemoBestand::stempel(o.geaendertAm));
        EXPECT_TRUE(o.kenntPapierkorb);
        ASSERT_TRUE(o.formular);
        EXPECT_EQ(o.formular->wert(QStringLiteral("objectTitle")), JSONWert(o.titel));
        EXPECT_EQ(o.formular->wert(QStringLiteral("country")), JSONWert(u"DE"));
        ASSERT_TRUE(o.bildUebersicht);
        // The image set of the store must keep the order of the listing's own pictures.
        EXPECT_EQ(o.bildUebersicht->reihenfolge, o.bildPfade());
    }
    EXPECT_EQ(liste[0].erstelltAm, seeding().addSecs(-21 * d));
    EXPECT_EQ(liste[6].erstelltAm, seeding().addSecs(-120 * d));
    EXPECT_EQ(liste[0].bildUebersicht->reihenfolge,
              (QStringList{"demo-1.jpg", "demo-2.jpg", "demo-3.jpg", "demo-4.jpg"}));
    // The seeding moment is 10:00 UTC, and 2 h 24 min earlier is 07:36. The stamp is in UTC with
    // milliseconds.
    EXPECT_EQ(liste[0].standRoh, QStringLiteral("2026-12-20T07:36:00.000Z"));
}

TEST(DemoBeispielObjekte, BesonderheitenEinzelnerObjekte) {
    // Taken straight from the builder without a store, so the raw data is examined here and not
    // the prepared form.
    const QList<Objekt> liste = DemoBeispiel::objekte(seeding());
    // Position 4 has no street, area, rooms or sale state; position 3 no rooms.
    EXPECT_FALSE(liste[4].strasse);
    EXPECT_FALSE(liste[4].wohnflaeche);
    EXPECT_FALSE(liste[4].zimmer);
    EXPECT_FALSE(liste[4].daten.wert(QStringLiteral("lifecycleStatus")));
    EXPECT_FALSE(liste[3].zimmer);
    EXPECT_EQ(liste[0].zimmer, 3.5);

    // Only position 2 has open import questions; the second one has no readings.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(liste[i].importOffen.has_value(), i == 2) << i;
    const auto& fragen = *liste[2].importOffen;
    ASSERT_EQ(fragen.size(), 3);
    EXPECT_EQ(fragen[0].schluessel, QStringLiteral("yearBuilt#"));
    EXPECT_FALSE(fragen[1].lesarten);
    // The value of a reading can be a list, not just a single text.
    EXPECT_EQ(fragen[2].lesarten->at(1).wert, texteListe({u"outdoor"}));
    // The year is kept as text, so a comparison with the number 1974 would fail.
    EXPECT_EQ(liste[2].daten.wert(QStringLiteral("yearBuilt")), JSONWert(u"1974"));
    EXPECT_EQ(liste[2].daten.wertAmPfad(u"importPruefung.jobId"), JSONWert(u"demo-import"));

    // Position 0: the marked-up description, the checklist and a caption of one of its photos.
    const QString beschreibung = *liste[0].daten.wert(QStringLiteral("description"))->textWert();
    // Counted in UTF-8 bytes and not in characters: the umlauts in "Fünf" and "März" take two
    // bytes each.
    EXPECT_EQ(beschreibung.toUtf8().size(), 168);
    EXPECT_TRUE(beschreibung.endsWith(
        QStringLiteral("\n\n1. Ruhige Lage\n2. Fünf Gehminuten zur Altstadt\n3. Bezugsfrei ab März")));
    const JSONWert::Liste check = liste[0].daten.wert(QStringLiteral("checklist"))->alsListe();
    ASSERT_EQ(check.size(), 5);
    // The whole entry is compared, so an additional or missing key would fail as well.
    EXPECT_EQ(check.at(3), JSONWert(JSONWert::Objekt{{QStringLiteral("id"), JSONWert(u"demo-c4")},
                                                     {QStringLiteral("text"), JSONWert(u"Grundriss vorhanden")},
                                                     {QStringLiteral("done"), JSONWert(false)}}));
    EXPECT_EQ(liste[0].daten.wertAmPfad(u"imageCaptions"),
              JSONWert(JSONWert::Objekt{{QStringLiteral("demo-plan-dg.jpg"), JSONWert(u"Dachgeschoss")},
                                        {QStringLiteral("demo-plan-galerie.jpg"), JSONWert(u"Galerie")},
                                        {QStringLiteral("demo-1.jpg"), JSONWert(u"Wohnbereich")}}));
    // Position 5: its hidden street shows in two texts.
    ASSERT_TRUE(liste[5].verborgenImText);
    EXPECT_EQ(liste[5].verborgenImText->first().texte, (QStringList{"Beschreibung", "Lage"}));
}

TEST(DemoBeispielObjekte, VorbereitungUebernimmtFelderUndZusatzangaben) {
    DemoUmgebung u;
    const QList<Objekt> liste = u.bestand.objekteListe();
    const JSONWert::Objekt f0 = *liste[0].formular;
    // The form leaves out the pictures and carries the description under another key,
    // descriptionText.
    EXPECT_FALSE(f0.enthaelt(QStringLiteral("images")));
    EXPECT_FALSE(f0.enthaelt(QStringLiteral("description")));
    EXPECT_EQ(f0.wert(QStringLiteral("descriptionText")), liste[0].daten.wert(QStringLiteral("description")));
    // The price of a sale listing becomes the purchase price, while position 3 below shows the
    // rent case.
    EXPECT_EQ(f0.wert(QStringLiteral("purchasePrice")), JSONWert(489000));
    EXPECT_EQ(f0.wert(QStringLiteral("rooms")), JSONWert(3.5));
    EXPECT_EQ(f0.wert(QStringLiteral("heatingTypes")), texteListe({u"underfloor", u"district"}));
    EXPECT_EQ(f0.wert(QStringLiteral("bedrooms")), JSONWert(2));
    // A rent listing carries its price as cold rent; the extra details of "104" come along.
    const JSONWert::Objekt f3 = *liste[3].formular;
    EXPECT_EQ(f3.wert(QStringLiteral("coldRent")), JSONWert(2150));
    EXPECT_FALSE(f3.enthaelt(QStringLiteral("purchasePrice")));
    // Unlike the cold rent, which comes from the numeric price, this value is text.
    EXPECT_EQ(f3.wert(QStringLiteral("warmRent")), JSONWert(u"2650"));
    // Key "103": the import rest text; "106" and "108" have no extra details.
    EXPECT_TRUE(liste[2]
                    .formular->wert(QStringLiteral("importRestText"))
                    ->textWert()
                    ->startsWith(QStringLiteral("Die Wohnung liegt im zweiten Bauabschnitt der Anlage.")));
    // A field the listing lacks is left out of the form instead of being entered as empty.
    EXPECT_FALSE(liste[4].formular->enthaelt(QStringLiteral("street")));
    // The keys follow the position: 101 is position 0, 104 is position 3.
    EXPECT_EQ(DemoObjekte::zusatzAngaben().value(QStringLiteral("101")).size(), 29);
    EXPECT_EQ(DemoObjekte::zusatzAngaben().value(QStringLiteral("102")).size(), 17);
    EXPECT_FALSE(DemoObjekte::zusatzAngaben().contains(QStringLiteral("106")));
}

// Every picture the samples name ships with the demo layer as a small JPEG.
TEST(DemoBeispielObjekte, BilderLiegenBei) {
    // A set, because listings may share pictures: each name is counted and opened once.
    QSet<QString> namen;
    for (const Objekt& o : DemoBeispiel::objekte(seeding()))
        for (const QString& p : o.bildPfade()) namen.insert(p);
    EXPECT_EQ(namen.size(), 6);
    // as_const keeps the loop from detaching the implicitly shared Qt container.
    for (const QString& name : std::as_const(namen)) {
        SCOPED_TRACE(name.toStdString());
        // The prefix ":/" reads from the Qt resources built into the program, so no file on disk
        // is needed.
        QFile datei(QStringLiteral(":/demo/") + name);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray bytes = datei.readAll();
        // The limit is 153600 bytes for each picture.
        EXPECT_LT(bytes.size(), 150 * 1024);
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));  // JPEG
    }
}
