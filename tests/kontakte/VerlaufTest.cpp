/*
 * Checks how audit rows become readable history. VerlaufEintrag::lesen turns a JSON row, a map of
 * actor names and a fallback time into an entry; VerlaufText::aus combines a catalog, a kind of
 * target and agents' names into the object that writes titles, actor lines and before/after
 * values. Most tests use the small catalog built here, whose wording differs on purpose from the
 * built-in words, and the last two use the shipped one. A value is written differently depending
 * on whether the catalog knows its field, so alsFeld and klar test the two ways apart.
 */
#include "support/Test.h"

#include "Fixtur.h"
#include "kern/Text.h"
#include "model/Verlauf.h"

#include <QTimeZone>

namespace {

using Feld = Katalog::Verlauf::Feld;
using Format = Katalog::Verlauf::Feld::Format;

// A fixed present keeps the tests independent of the clock. It is handed to VerlaufEintrag::lesen
// and is the time expected for the third fixture row.
const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
// The same id appears in change values in upper and lower case, and both must lead to the name.
const QUuid lindner = uuid("5a1d9c3e-7b2f-4e6a-8c0d-1f2e3a4b5c6d");

// Without a format the field has just a label, which is still different from a field the catalog
// does not know.
Feld feld(QString label, std::optional<Format> opts = std::nullopt) { return Feld{std::move(label), std::move(opts)}; }

Katalog::Verlauf katalog() {
    Katalog::Verlauf v;
    v.texte.von = QStringLiteral("von {name}");
    v.texte.system = QStringLiteral("System");
    v.texte.unbekannt = QStringLiteral("Unbekannt");
    v.texte.textGeaendert = QStringLiteral("Text geändert");
    // These words differ from "Ja" and "Nein", so a test can tell whether the catalog's text or
    // the built-in one was used.
    v.texte.ja = QStringLiteral("vorhanden");
    v.texte.nein = QStringLiteral("nicht vorhanden");
    v.texte.art = {{u"insert"_qs, u"Angelegt"_qs}, {u"update"_qs, u"Geändert"_qs}, {u"delete"_qs, u"Gelöscht"_qs}};
    v.ereignisse = {{u"inquiry.updated"_qs, u"Anfrage bearbeitet"_qs},
                    {u"listing.price_changed"_qs, u"Preis geändert"_qs}};
    // Options map a stored value to its label; a value without an entry shows as it stands.
    Format status;
    status.options = KatalogTexte{{u"new"_qs, u"Neu"_qs}, {u"contacted"_qs, u"Kontaktiert"_qs}};
    v.felder.insert(QStringLiteral("inquiry"),
                    {{u"status"_qs, feld(u"Status"_qs, status)}, {u"assigned_to"_qs, feld(u"Zuständig"_qs)}});
    Format eur;
    eur.format = QStringLiteral("eur");
    eur.suffix = QStringLiteral("€");
    Format datum;
    datum.isDate = true;
    Format ausstattung;
    // Just one option is listed, so the fixture's other values, such as parkett, show what happens
    // to unlisted ones.
    ausstattung.options = KatalogTexte{{u"ebk"_qs, u"Einbauküche"_qs}};
    Format qm;
    qm.suffix = QStringLiteral("m²");
    v.felder.insert(QStringLiteral("listing"), {{u"price"_qs, feld(u"Kaufpreis"_qs, eur)},
                                                {u"balkon"_qs, feld(u"Balkon"_qs)},
                                                {u"verfuegbar_ab"_qs, feld(u"Verfügbar ab"_qs, datum)},
                                                {u"ausstattung"_qs, feld(u"Ausstattung"_qs, ausstattung)},
                                                {u"flaeche"_qs, feld(u"Fläche"_qs, qm)},
                                                {u"beschreibung"_qs, feld(u"Beschreibung"_qs)}});
    return v;
}

QList<VerlaufEintrag> eintraege() {
    // The map goes from actor id to finished display name. An id missing here leaves akteurName
    // empty, as for the third row.
    const QHash<QString, QString> akteure{
        {u"0b7e3c2a-91d4-4f6e-8a5b-3c9d2e1f0a77"_qs,
         VerlaufEintrag::akteurText(u" Sabine Krüger "_qs, u"0b7e3c2a-91d4-4f6e-8a5b-3c9d2e1f0a77"_qs)}};
    QList<VerlaufEintrag> l;
    const JSONWert::Liste zeilen = *fixtur(QStringLiteral("verlauf.json")).listenWert();
    for (const JSONWert& z : zeilen) l.append(VerlaufEintrag::lesen(z, akteure, jetzt));
    return l;
}

// The value texts of one change value in a field of the given format.
QString alsFeld(const JSONWert& wert, std::optional<Format> format, QHash<QUuid, QString> namen = {}) {
    Katalog::Verlauf v = katalog();
    // The catalog above has no "contact" target, so operator[] first creates an empty one. The
    // field's key must equal the change's key below, or the value would take the path for unknown
    // fields.
    v.felder[QStringLiteral("contact")].insert(QStringLiteral("f"), feld(u"F"_qs, std::move(format)));
    const auto text = VerlaufText::aus(v, QStringLiteral("contact"), namen);
    VerlaufEintrag e;
    // The value under test is the "before" side and the "after" side is null, so the callers look
    // at von alone.
    e.aenderungen = {{u"f"_qs, wert, JSONWert()}};
    return text->zeilen(e).at(0).von;
}

// Neither the target nor the key is in the catalog, so the value goes the plain way, without
// format, options or suffix.
QString klar(const JSONWert& wert, QHash<QUuid, QString> namen = {}) {
    const auto text = VerlaufText::aus(katalog(), QStringLiteral("contact"), namen);
    VerlaufEintrag e;
    e.aenderungen = {{u"unbekannt"_qs, wert, JSONWert()}};
    return text->zeilen(e).at(0).von;
}

}  // namespace

TEST(Verlauf, liestAuditZeilen) {
    const auto l = eintraege();
    ASSERT_EQ(l.size(), 3);
    const VerlaufEintrag& a = l[0];
    EXPECT_EQ(a.id, u"9d4c1e2f-3a5b-4c6d-8e7f-0a1b2c3d4e5f");
    EXPECT_EQ(a.ereignis, u"inquiry.updated");
    EXPECT_EQ(a.art, u"update");
    EXPECT_EQ(a.akteurName, u"Sabine Krüger");
    EXPECT_EQ(a.zeitstempel, QDateTime(QDate(2026, 3, 29), QTime(8, 5, 0, 123), QTimeZone::utc()));
    // Elements that are no object or have no text key are skipped.
    ASSERT_EQ(a.aenderungen.size(), 2);
    // Reading keeps the value exactly as written, upper case included; turning an id into a name
    // is left to VerlaufText.
    EXPECT_EQ(a.aenderungen[1], (VerlaufEintrag::Aenderung{u"assigned_to"_qs, JSONWert(),
                                                           JSONWert(u"5A1D9C3E-7B2F-4E6A-8C0D-1F2E3A4B5C6D")}));

    const VerlaufEintrag& b = l[1];
    EXPECT_EQ(b.akteur, u"system");
    EXPECT_FALSE(b.art);  // "INSERT" is no kind
    EXPECT_TRUE(b.aenderungen.isEmpty());
    EXPECT_EQ(b.zeitstempel, QDateTime(QDate(2026, 2, 14), QTime(8, 47, 5), QTimeZone::utc()));

    const VerlaufEintrag& c = l[2];
    EXPECT_EQ(c.akteur, u"unbekannt-42");
    EXPECT_FALSE(c.akteurName);
    EXPECT_EQ(c.zeitstempel, jetzt);
    // The side without a value is a null JSONWert, which is later shown as a dash.
    EXPECT_EQ(c.aenderungen.last().von, JSONWert());

    // The id, the event type and the time are required. The id must also be text, so the number 1
    // is refused.
    for (const char* fall :
         {R"({"event_type":"x","occurred_at":"2026-01-01"})", R"({"id":"1","occurred_at":"2026-01-01"})",
          R"({"id":"1","event_type":"x"})", R"({"id":1,"event_type":"x","occurred_at":"2026-01-01"})",
          R"({"id":"1","event_type":"x","occurred_at":null})"})
        EXPECT_THROW(VerlaufEintrag::lesen(json(fall)), Dekodierfehler) << fall;
    const auto seltsam =
        VerlaufEintrag::lesen(json(R"({"id":"1","event_type":"x","occurred_at":"2026-01-01","metadata":[1]})"));
    // Metadata of the wrong shape, here a list, costs the entry its kind and changes but does not
    // make the row fail.
    EXPECT_FALSE(seltsam.art);
    EXPECT_TRUE(seltsam.aenderungen.isEmpty());
}

TEST(Verlauf, textFuerJedeArtVonEreignis) {
    const auto l = eintraege();
    const auto anfrage = VerlaufText::aus(katalog(), QStringLiteral("inquiry"), {{lindner, u"Tobias Lindner"_qs}});
    ASSERT_TRUE(anfrage);
    // The names are keyed by the id in lower case without braces, so a value from a change has to
    // be brought to that form before the lookup.
    EXPECT_EQ(anfrage->namen.value(QStringLiteral("5a1d9c3e-7b2f-4e6a-8c0d-1f2e3a4b5c6d")), u"Tobias Lindner");

    // Update with a catalog title, a known actor, catalog fields with options and a known id.
    EXPECT_EQ(anfrage->ereignisTitel(l[0]), u"Anfrage bearbeitet");
    EXPECT_EQ(anfrage->akteurZeile(l[0]), u"von Sabine Krüger");
    // Times are shown in German local time. 08:05 UTC on 29 March 2026, the day summer time
    // begins, becomes 10:05, while 08:47 UTC in February below becomes 09:47.
    EXPECT_EQ(VerlaufEintrag::zeitText(l[0].zeitstempel), u"29.03.26 \u00B7 10:05");
    EXPECT_EQ(anfrage->zeilen(l[0]), (QList<VerlaufZeile>{{u"Status"_qs, u"Neu"_qs, u"Kontaktiert"_qs},
                                                          {u"Zuständig"_qs, u"—"_qs, u"Tobias Lindner"_qs}}));

    // Event of the system without kind and without a catalog title.
    EXPECT_EQ(anfrage->ereignisTitel(l[1]), u"inquiry.created");
    EXPECT_EQ(anfrage->akteurZeile(l[1]), u"von System");
    EXPECT_EQ(VerlaufEintrag::zeitText(l[1].zeitstempel), u"14.02.26 \u00B7 09:47");

    // A kind without event title gives the kind's title.
    VerlaufEintrag geloescht = l[1];
    // Starts from an entry whose event has no catalog title, so giving it a kind is the one thing
    // that changes the title.
    geloescht.art = QStringLiteral("delete");
    EXPECT_EQ(anfrage->ereignisTitel(geloescht), u"Gelöscht");

    // Listing change by an actor without a known name, every kind of value.
    const auto objekt = VerlaufText::aus(katalog(), QStringLiteral("listing"));
    EXPECT_EQ(objekt->ereignisTitel(l[2]), u"Preis geändert");
    // An actor who is neither the system nor known by name gets the catalog's word for unknown,
    // not the raw id.
    EXPECT_EQ(objekt->akteurZeile(l[2]), u"von Unbekannt");
    const auto zeilen = objekt->zeilen(l[2]);
    // The area row shows an object being written part by part: each key begins with a capital
    // letter, each value gets the field's suffix, and the parts are joined by " · ". The last row
    // has no catalog field, so its raw key serves as the title.
    const QList<VerlaufZeile> erwartet{
        {u"Kaufpreis"_qs, u"450.000\u00A0€"_qs, u"439.000\u00A0€"_qs},
        {u"Balkon"_qs, u"nicht vorhanden"_qs, u"vorhanden"_qs},
        {u"Verfügbar ab"_qs, u"01.04.2026, 02:00"_qs, u"25.10.2026, 13:00"_qs},
        {u"Ausstattung"_qs, u"parkett"_qs, u"parkett, Einbauküche, 3"_qs},
        {u"Fläche"_qs, u"Geprueft true\u00A0m² · Nutzflaeche 12\u00A0m² · Wohnflaeche 84.5\u00A0m²"_qs,
         u"86 m² Wohnfläche"_qs},
        {u"Beschreibung"_qs, u"—"_qs, u"Text geändert"_qs},
        {u"vermarktung_notiz"_qs, u"—"_qs, u"Besichtigungen nur samstags"_qs},
    };
    // Stops on a different number of rows, since the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(zeilen.size(), erwartet.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        EXPECT_EQ(zeilen[i], erwartet[i]) << zeilen[i].titel.toStdString() << ": " << zeilen[i].von.toStdString()
                                          << " / " << zeilen[i].zu.toStdString();
}

TEST(Verlauf, ohneVerlaufImKatalogKeinText) {
    // The explicit type is needed to pass an empty catalog, and the result is then empty too, so
    // callers must check it before use.
    EXPECT_FALSE(VerlaufText::aus(std::optional<Katalog::Verlauf>(), QStringLiteral("listing")));
    // A kind of target the catalog does not describe shows every field plainly.
    const auto termin = VerlaufText::aus(katalog(), QStringLiteral("appointment"));
    ASSERT_TRUE(termin);
    EXPECT_TRUE(termin->felder.isEmpty());
}

TEST(Verlauf, akteurText) {
    EXPECT_EQ(VerlaufEintrag::akteurText(u" Sabine Krüger\n"_qs, u"x"_qs), u"Sabine Krüger");
    // A name that is an e-mail address counts as no name. The id then gives the label: its dashes
    // are dropped, it is put in lower case, and the first six characters stay, so 7F3A-9C2B-4D1E
    // becomes 7f3a9c. A shorter id is used whole, and one without usable characters gives "Makler"
    // with no number sign.
    EXPECT_EQ(VerlaufEintrag::akteurText(u"sabine@example.de"_qs, u"7F3A-9C2B-4D1E"_qs), u"Makler #7f3a9c");
    EXPECT_EQ(VerlaufEintrag::akteurText(u"  "_qs, u"ab"_qs), u"Makler #ab");
    EXPECT_EQ(VerlaufEintrag::akteurText(std::nullopt, u"----"_qs), u"Makler");
    EXPECT_EQ(VerlaufEintrag::akteurText(std::nullopt, u""_qs), u"Makler");
}

TEST(Verlauf, feldwerte) {
    const QString sechzig(60, u'a');
    Format eur;
    eur.format = QStringLiteral("eur");
    // Differs from the "€" expected below, which shows that a formatted amount brings its own sign
    // and the suffix is used just for text that is no amount.
    eur.suffix = QStringLiteral("EUR");
    Format qm;
    qm.suffix = QStringLiteral("m²");
    Format datum;
    datum.isDate = true;
    Format optionen;
    // The option's key is text, yet the JSON number 3 must find it as well.
    optionen.options = KatalogTexte{{u"3"_qs, u"drei"_qs}};
    optionen.suffix = QStringLiteral("x");
    struct Fall {
        JSONWert wert;
        std::optional<Format> format;
        QString text;
    };
    // Sixty characters are kept and sixty-one become the notice of changed text, even in a date
    // field. The decimal comma comes with the eur format; a bare 12.5 keeps its point. An option's
    // label takes the suffix when it stands alone, but not inside a list. "_summary" stands for
    // the whole object when it holds text; with the number 5 it is written like another key. 01:30
    // UTC on 29 March falls just after the change to summer time and so shows as 03:30.
    const Fall faelle[] = {
        // Amounts as the listing's page writes them, a unit kept with its number.
        {JSONWert(1250), eur, u"1.250\u00A0€"_qs},
        {JSONWert(1250.5), eur, u"1.250,5\u00A0€"_qs},
        {JSONWert(12), qm, u"12\u00A0m²"_qs},
        {JSONWert(12.5), std::nullopt, u"12.5"_qs},
        {JSONWert(sechzig), std::nullopt, sechzig},
        {JSONWert(sechzig + u'b'), std::nullopt, u"Text geändert"_qs},
        {JSONWert(sechzig + u'b'), datum, u"Text geändert"_qs},
        {JSONWert(u"bald"), datum, u"bald"_qs},
        {JSONWert(u"2026-03-29T01:30:00Z"), datum, u"29.03.2026, 03:30"_qs},
        {JSONWert(JSONWert::Liste{}), std::nullopt, u"—"_qs},
        {JSONWert(JSONWert::Liste{JSONWert(3), JSONWert(u"x")}), std::nullopt, u"3, x"_qs},
        {JSONWert(JSONWert::Liste{JSONWert(3), JSONWert(true)}), optionen, u"drei, true"_qs},
        {JSONWert(3), optionen, u"drei\u00A0x"_qs},
        {JSONWert(JSONWert::Objekt{{u"a"_qs, JSONWert()}, {u"b"_qs, JSONWert(u"")}}), qm, u"—"_qs},
        {JSONWert(JSONWert::Objekt{{u"_summary"_qs, JSONWert(5)}, {u"zimmer"_qs, JSONWert(3)}}), std::nullopt,
         u"_summary 5 · Zimmer 3"_qs},
        {JSONWert(JSONWert::Objekt{{u"ärger"_qs, JSONWert(false)}}), std::nullopt, u"Ärger false"_qs},
        {JSONWert(u""), eur, u"—"_qs},
        {JSONWert(), eur, u"—"_qs},
        // An amount the editor stored as its digits in text; other text stays as it stands.
        {JSONWert(u"479000"), eur, u"479.000\u00A0€"_qs},
        {JSONWert(u"3.57"), eur, u"3,57\u00A0€"_qs},
        {JSONWert(u"ab 479000"), eur, u"ab 479000\u00A0EUR"_qs},
    };
    for (const Fall& f : faelle) EXPECT_EQ(alsFeld(f.wert, f.format), f.text) << f.text.toStdString();

    // A known agent's id in any letter case shows the name.
    EXPECT_EQ(
        alsFeld(JSONWert(u"5A1D9C3E-7B2F-4E6A-8C0D-1F2E3A4B5C6D"), std::nullopt, {{lindner, u"Tobias Lindner"_qs}}),
        u"Tobias Lindner");
    // An id inside a list is replaced by the name too, not just one that stands alone.
    EXPECT_EQ(alsFeld(JSONWert(JSONWert::Liste{JSONWert(u"5a1d9c3e-7b2f-4e6a-8c0d-1f2e3a4b5c6d")}), std::nullopt,
                      {{lindner, u"Tobias Lindner"_qs}}),
              u"Tobias Lindner");
}

TEST(Verlauf, klareWerteOhneKatalogfeld) {
    const QString sechzig = QStringLiteral("\U0001F3E0").repeated(60);  // 60 characters, 120 units
    struct Fall {
        JSONWert wert;
        QString text;
    };
    // Without a catalog field, booleans use the built-in words, numbers get no grouping, and long
    // text is cut after 60 characters instead of being replaced by a notice. The "…" comes on top
    // of the 60, unlike in the snippet preview. Lists, and objects without a summary, shrink to
    // "…".
    const Fall faelle[] = {
        {JSONWert(true), u"Ja"_qs},
        {JSONWert(false), u"Nein"_qs},
        {JSONWert(1250), u"1250"_qs},
        {JSONWert(u""), u"—"_qs},
        {JSONWert(sechzig), sechzig},
        {JSONWert(sechzig + u'b'), sechzig + u"…"_qs},
        {JSONWert(JSONWert::Liste{JSONWert(3), JSONWert(u"x")}), u"…"_qs},
        {JSONWert(JSONWert::Objekt{{u"_summary"_qs, JSONWert(u"3 Zimmer")}}), u"3 Zimmer"_qs},
        {JSONWert(JSONWert::Objekt{{u"zimmer"_qs, JSONWert(3)}}), u"…"_qs},
        {JSONWert(), u"—"_qs},
        {JSONWert(u"5A1D9C3E-7B2F-4E6A-8C0D-1F2E3A4B5C6D"), u"Tobias Lindner"_qs},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(klar(f.wert, {{lindner, u"Tobias Lindner"_qs}}), f.text) << f.text.toStdString();
}

// Values from outside of any size show on at most two lines: a long list or object as how many
// it holds, a long summary or value cut at a character's end with "…"; small ones as before.
TEST(Verlauf, grosseWerteBegrenzt) {
    // Builds a list of n equal entries, for sizes too large to write out.
    const auto reihe = [](int n, const JSONWert& w) {
        JSONWert::Liste l;
        for (int i = 0; i < n; ++i) l.append(w);
        return JSONWert(l);
    };
    JSONWert::Objekt vieleSchluessel;
    for (int i = 0; i < 50000; ++i) vieleSchluessel.setzen(QStringLiteral("k%1").arg(i), JSONWert(i));
    // One repeat is five UTF-16 units, a flag made of two surrogate pairs and a space, so 262,144
    // repeats give 1,310,720 units. With flags throughout, a cut at a careless place would split
    // one.
    const QString megabyte = QStringLiteral("\U0001F1E9\U0001F1EA ").repeated(1 << 18);  // flags: 2 units each
    struct Fall {
        const char* name;
        JSONWert wert;
        // Chooses the way the value is written: true goes through alsFeld, false through klar.
        bool katalogfeld;
        QString genau;  // empty: bounded and ending with "…"
    };
    // The limit for writing out a list lies between 10 and 11 entries: ten ones are joined by
    // commas, eleven become "11 Einträge". The counts are grouped the German way, as in "100.000
    // Einträge".
    const Fall faelle[] = {
        {"a list of 100,000 in a field", reihe(100000, JSONWert(u"Eintrag"_qs)), true, u"100.000 Einträge"_qs},
        {"an object of 50,000 in a field", JSONWert(vieleSchluessel), true, u"50.000 Einträge"_qs},
        {"a summary of a megabyte in a field",
         JSONWert(JSONWert::Objekt{{u"_summary"_qs, JSONWert(megabyte)}}),
         true,
         {}},
        {"a summary of a megabyte without field",
         JSONWert(JSONWert::Objekt{{u"_summary"_qs, JSONWert(megabyte)}}),
         false,
         {}},
        {"three long texts in a list", reihe(3, JSONWert(megabyte)), true, {}},
        {"an object with one long text", JSONWert(JSONWert::Objekt{{u"a"_qs, JSONWert(megabyte)}}), true, {}},
        {"a list of 11", reihe(11, JSONWert(1)), true, u"11 Einträge"_qs},
        {"a list of 10", reihe(10, JSONWert(1)), true, u"1, 1, 1, 1, 1, 1, 1, 1, 1, 1"_qs},
        {"a small object", JSONWert(JSONWert::Objekt{{u"zimmer"_qs, JSONWert(3)}}), true, u"Zimmer 3"_qs},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString text = f.katalogfeld ? alsFeld(f.wert, std::nullopt) : klar(f.wert);
        if (!f.genau.isEmpty()) {
            EXPECT_EQ(text, f.genau);
            continue;
        }
        // Counts characters, not units: a flag is one character but four units, so a check on
        // size() would refuse a correct cut.
        EXPECT_LE(Text::zeichenAnzahl(text), 120 + 1);  // two lines of characters and "…"
        EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.left(200).toStdString();
        // Cut between two flags, never inside one.
        const QString ohne = text.chopped(1);
        // Taking as many characters as were counted must return the same text, which ties the
        // count and the cutting together.
        EXPECT_EQ(Text::ersteZeichen(ohne, Text::zeichenAnzahl(ohne)), ohne);
        // Skips a label in front, such as the key of the object case, by starting at the first
        // flag. Up to 40 units, eight repeats, must then match the start of the source.
        EXPECT_TRUE(megabyte.startsWith(ohne.mid(ohne.indexOf(QStringLiteral("\U0001F1E9"))).left(40)));
    }

    // A key from outside of a megabyte is cut as well.
    const auto text = VerlaufText::aus(katalog(), QStringLiteral("contact"));
    VerlaufEintrag e;
    // The key is not in the catalog, so it becomes the title itself and needs a limit of its own.
    e.aenderungen = {{megabyte, JSONWert(1), JSONWert(2)}};
    EXPECT_LE(Text::zeichenAnzahl(text->zeilen(e).at(0).titel), 120 + 1);
}

TEST(Verlauf, zieleUndGleichheit) {
    const QUuid id = uuid("c0ffee00-1234-4abc-9def-0123456789ab");
    // These type names are the same strings that VerlaufText::aus takes to find a target's fields,
    // so they must agree with the catalog's keys.
    EXPECT_EQ(VerlaufZiel::objekt(id).typ, u"listing");
    EXPECT_EQ(VerlaufZiel::anfrage(id).typ, u"inquiry");
    EXPECT_EQ(VerlaufZiel::kontakt(id).typ, u"contact");
    EXPECT_EQ(VerlaufZiel::termin(id), (VerlaufZiel{u"appointment"_qs, id}));
    const auto l = eintraege();
    VerlaufEintrag anders = l[0];
    EXPECT_EQ(qHash(anders), qHash(l[0]));
    // Changes one value deep inside the copied entry; the original stays as it was, and both
    // equality and hash must notice the difference.
    anders.aenderungen[0].zu = JSONWert(u"closed");
    EXPECT_NE(anders, l[0]);
    EXPECT_NE(qHash(anders), qHash(l[0]));
}

TEST(Verlauf, mitDemMitgeliefertenKatalog) {
    const auto l = eintraege();
    const auto text =
        VerlaufText::aus(Katalog::standard(), QStringLiteral("inquiry"), {{lindner, u"Tobias Lindner"_qs}});
    ASSERT_TRUE(text);
    // The shipped catalog words this event differently from the one built above, so a change to
    // its texts shows up here.
    EXPECT_EQ(text->ereignisTitel(l[0]), u"Anfrage geändert");
    EXPECT_EQ(text->akteurZeile(l[1]), u"von System");
    // Indexes rather than a whole list, so further rows would not fail this test.
    EXPECT_EQ(text->zeilen(l[0]).at(0), (VerlaufZeile{u"Status"_qs, u"Neu"_qs, u"Kontaktiert"_qs}));
    EXPECT_EQ(text->zeilen(l[0]).at(1), (VerlaufZeile{u"Zuständig"_qs, u"—"_qs, u"Tobias Lindner"_qs}));
}

TEST(Verlauf, listingAenderungenMitDemMitgeliefertenKatalog) {
    // The changes a saved listing records: detail keys carry the "listing_data." prefix, the
    // record's own columns come bare.
    VerlaufEintrag e;
    e.id = QStringLiteral("1");
    e.ereignis = QStringLiteral("listing.updated");
    e.akteur = QStringLiteral("system");
    e.zeitstempel = jetzt;
    const auto aenderung = [](const char* schluessel, JSONWert von, JSONWert zu) {
        return VerlaufEintrag::Aenderung{QString::fromUtf8(schluessel), std::move(von), std::move(zu)};
    };
    // The price is recorded under two keys, one with the prefix and one bare, and each has a label
    // of its own in the catalog. The last key has no catalog field, so it keeps its full name,
    // prefix included, as the title.
    e.aenderungen = {
        aenderung("listing_data.purchasePrice", JSONWert(495000), JSONWert(489000)),
        aenderung("price_amount", JSONWert(495000), JSONWert(489000)),
        aenderung("visibility", JSONWert(u"private"), JSONWert(u"public")),
        aenderung("listing_data.parkingPrice", JSONWert(), JSONWert(25000)),
        aenderung("listing_data.heatingTypes", JSONWert(JSONWert::Liste{JSONWert(u"underfloor")}),
                  JSONWert(JSONWert::Liste{JSONWert(u"underfloor"), JSONWert(u"district")})),
        aenderung("listing_data.petsAllowed", JSONWert(false), JSONWert(true)),
        aenderung("listing_data.keinFeld", JSONWert(), JSONWert(u"x")),
    };
    const auto text = VerlaufText::aus(Katalog::standard(), QStringLiteral("listing"));
    ASSERT_TRUE(text);
    // As the listing's page writes amounts.
    const QString vorher = u"495.000\u00A0€"_qs;
    const QString nachher = u"489.000\u00A0€"_qs;
    const QList<VerlaufZeile> erwartet{
        {u"Kaufpreis"_qs, vorher, nachher},
        {u"Preis"_qs, vorher, nachher},
        {u"Sichtbarkeit"_qs, u"Privat"_qs, u"Öffentlich"_qs},
        {u"Stellplatzpreis"_qs, u"—"_qs, u"25.000\u00A0€"_qs},
        {u"Heizungsart"_qs, u"Fußbodenheizung"_qs, u"Fußbodenheizung, Fernwärme"_qs},
        {u"Haustiere erlaubt"_qs, u"Nein"_qs, u"Ja"_qs},
        {u"listing_data.keinFeld"_qs, u"—"_qs, u"x"_qs},
    };
    // Compares the whole list, so the rows must also come in the order of the changes.
    EXPECT_EQ(text->zeilen(e), erwartet);
}
