/*
 * Checks reading text snippets from JSON and the text rules around them. Rows go through
 * Textbaustein::lesen, which refuses missing or mistyped fields. The other tests call static
 * functions on plain strings: the one-line preview, inserting a snippet into a field, and the
 * question whether a field holds text at all. Most are tables of input and expected result, so a
 * new rule usually means a new row.
 */
#include "support/Test.h"

#include "Fixtur.h"
#include "model/Textbaustein.h"

TEST(Textbaustein, liestZeilen) {
    // The organization_id key has no counterpart in the expected value and does not disturb
    // reading. The creation time is compared as the text it came in, not as a date.
    const Textbaustein b = Textbaustein::lesen(json(R"({"id":"6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e","field":"lage",
        "title":"Pankow","body":"**Lage**\n\n- ruhig\n- grün","sort_order":2,"created_at":"2026-01-05T10:00:00+00:00",
        "organization_id":"2c6a1f0e-5b7d-4e89-9a3c-7d1e0f4b6a52"})"));
    EXPECT_EQ(b, (Textbaustein{uuid("6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e"), u"lage"_qs, u"Pankow"_qs,
                               u"**Lage**\n\n- ruhig\n- grün"_qs, 2, u"2026-01-05T10:00:00+00:00"_qs}));
    EXPECT_FALSE(Textbaustein::lesen(json(R"({"id":"6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e","field":"f","title":"t",
        "body":"b","sort_order":0,"created_at":null})"))
                     .erstellt);
    // In order: sort_order missing, a fraction and text, then a shortened id, a null title and a
    // missing field.
    const char* faelle[] = {
        R"({"id":"6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e","field":"f","title":"t","body":"b"})",
        R"({"id":"6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e","field":"f","title":"t","body":"b","sort_order":1.5})",
        R"({"id":"6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e","field":"f","title":"t","body":"b","sort_order":"1"})",
        R"({"id":"6b1e2c3d","field":"f","title":"t","body":"b","sort_order":1})",
        R"({"id":"6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e","field":"f","title":null,"body":"b","sort_order":1})",
        R"({"id":"6b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e","title":"t","body":"b","sort_order":1})",
    };
    for (const char* fall : faelle) EXPECT_THROW(Textbaustein::lesen(json(fall)), Dekodierfehler) << fall;
}

TEST(Textbaustein, vorschau) {
    const QString sechzig = QString(60, u'a');
    struct Fall {
        QString text;
        QString vorschau;
    };
    // The preview takes the first line with text, drops its list mark and bold marks, and trims
    // it. The limit of 60 includes the ellipsis: 61 letters become 59 plus "…". With 58 letters,
    // two spaces and "xyz", the cut after 59 leaves a trailing space, which goes too, so 58
    // letters plus "…" remain.
    const Fall faelle[] = {
        {u"- ruhig\n- hell"_qs, u"ruhig"_qs},
        {u"1. Keller\n2. Garten"_qs, u"Keller"_qs},
        {u"\n   \n\t\n  **Lage** top  \nzweite"_qs, u"Lage top"_qs},
        {sechzig, sechzig},
        {sechzig + u'b', QString(59, u'a') + u"…"_qs},
        {QString(58, u'a') + u"  xyz"_qs, QString(58, u'a') + u"…"_qs},
        {u""_qs, u""_qs},
        {u" \n\t \n"_qs, u""_qs},
        {u"1.5. ist Übergabe"_qs, u"1.5. ist Übergabe"_qs},
        // A character that would be cut in two (a pair of surrogates, an emoji sequence, a flag)
        // is left out whole.
        {QString(58, u'a') + u"\U0001F3E0\U0001F3E0"_qs, QString(58, u'a') + u"…"_qs},
        {QString(55, u'a') + u"\U0001F468\u200D\U0001F469\u200D\U0001F467 b"_qs, QString(55, u'a') + u"…"_qs},
        {QString(58, u'a') + u"\U0001F1E9\U0001F1EA"_qs, QString(58, u'a') + u"…"_qs},
    };
    for (const Fall& f : faelle) {
        const QString v = Textbaustein::vorschau(f.text);
        EXPECT_EQ(v, f.vorschau) << f.text.toStdString();
        // size() counts UTF-16 units, so an emoji takes two or more of the 60.
        EXPECT_LE(v.size(), 60);
    }
}

TEST(Textbaustein, vorschauMitEinzelnemSurrogatVerliertDenListenpunkt) {
    // Text pasted from elsewhere may carry a lone surrogate unit; the bullet still goes.
    QString text = u"- Garten x"_qs;
    // Index 9 is the final x, which leaves the bullet in front intact and the text invalid only at
    // its end.
    text[9] = QChar(0xD800);
    EXPECT_EQ(Textbaustein::vorschau(text), u"Garten "_qs + QChar(0xD800));
}

TEST(Textbaustein, einsetzen) {
    struct Fall {
        QString baustein;
        std::optional<QString> feld;
        bool ersetzen;
        QString ergebnis;
    };
    // Replacing discards the old text. Otherwise the snippet is trimmed and follows the field
    // after one blank line; the field loses its trailing white space but keeps its indentation. A
    // blank side adds no separator, so a blank snippet leaves "Alter Text" and a blank field
    // leaves just the snippet.
    const Fall faelle[] = {
        {u"  Block \n"_qs, u"Alter Text"_qs, true, u"Block"_qs},
        {u"Block"_qs, u"  Alter Text \n\n  "_qs, false, u"  Alter Text\n\nBlock"_qs},
        {u" \n "_qs, u"Alter Text  \n"_qs, false, u"Alter Text"_qs},
        {u"- **Block**"_qs, std::nullopt, false, u"- **Block**"_qs},
        {u"Block"_qs, u" \n"_qs, false, u"Block"_qs},
        {u" "_qs, std::nullopt, false, u""_qs},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Textbaustein::einsetzen(f.baustein, f.feld, f.ersetzen), f.ergebnis);
}

TEST(Textbaustein, feldHatText) {
    EXPECT_FALSE(Textbaustein::feldHatText(std::nullopt));
    EXPECT_FALSE(Textbaustein::feldHatText(u""_qs));
    EXPECT_FALSE(Textbaustein::feldHatText(u"\n\r\n\u2028"_qs));
    // U+FEFF is no space to QChar::isSpace, so QString::trimmed alone would leave it standing and
    // the field would seem filled.
    EXPECT_FALSE(Textbaustein::feldHatText(u"\uFEFF \u00A0"_qs));
    EXPECT_TRUE(Textbaustein::feldHatText(u" x "_qs));
}
