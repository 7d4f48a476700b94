/*
 * These tests fix the behaviour of JSONWert, the variant type for parsed JSON: parsing, typed
 * access, conversion to text and number, equality, hashing and writing. Most of them go from a
 * literal through the helper j() and compare the result. A recurring rule is that an accessor for
 * another variant gives nothing, whereas text that is not valid JSON throws Dekodierfehler with a
 * German message and a position. Writing and reading back must return an equal value, even for
 * text that UTF-8 cannot express.
 */
#include "support/Test.h"

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include <cmath>
#include <limits>

namespace {
JSONWert j(const char* text) { return JSONWert::lesen(QByteArray(text)); }
}  // namespace

TEST(JSONWert, LiestJedeArtUndWahrVorZahl) {
    EXPECT_EQ(j("true").art(), JSONWert::Art::wahr);
    EXPECT_EQ(j("1").art(), JSONWert::Art::zahl);
    EXPECT_EQ(j("1.0").zahlWert(), 1.0);
    EXPECT_EQ(j("null").art(), JSONWert::Art::null);
    // Blanks around the value are skipped, but the one inside the quotes belongs to the text.
    EXPECT_EQ(j(" \"a b \" ").textWert(), QStringLiteral("a b "));
    EXPECT_EQ(j("[1,2]").listenWert()->size(), 2);
    EXPECT_EQ(j("{\"a\":{\"b\":false}}").wert(QStringLiteral("a"))->wert(QStringLiteral("b"))->wahrWert(), false);
    EXPECT_FALSE(j("{\"a\":1}").wert(QStringLiteral("x")).has_value());
    EXPECT_FALSE(j("[1]").wert(QStringLiteral("a")).has_value());
    // Accessors give nothing for the other variants.
    EXPECT_FALSE(j("1").textWert().has_value());
    EXPECT_FALSE(j("\"1\"").zahlWert().has_value());
    EXPECT_FALSE(j("true").zahlWert().has_value());
}

TEST(JSONWert, KaputteBytesSindEinDekodierfehler) {
    for (const char* text : {"", "{", "[1,]", "tru", "{\"a\":}", "1 2", "\"offen"}) {
        EXPECT_THROW(j(text), Dekodierfehler) << text;
    }
}

// Qt's own parse messages are English: ours name what is wrong and where, in German.
TEST(JSONWert, LesefehlerAufDeutschMitStelle) {
    struct Fall {
        const char* json;
        const char* text;
    };
    // Columns count from one and in characters, not bytes. In the row with the umlauts the faulty
    // word starts at column 9, though it is the twelfth byte. An unclosed text is reported just
    // past its end: six characters give column 7.
    const Fall faelle[] = {
        {"", "keine Daten (Zeile 1, Spalte 1)"},
        {"{", "Objekt nicht geschlossen (Zeile 1, Spalte 1)"},
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "Doppelpunkt nach dem Namen fehlt (Zeile 3, Spalte 7)"},
        {"[\"äöü\", tru]", "ungültiger Wert (Zeile 1, Spalte 9)"},
        {"[1 2]", "Komma zwischen zwei Werten fehlt (Zeile 1, Spalte 4)"},
        {"\"offen", "Text nicht geschlossen (Zeile 1, Spalte 7)"},
        {"[\"a\\u12x4\"]", "ungültige Escape-Folge (Zeile 1, Spalte 8)"},
        {"[1e]", "ungültige Zahl (Zeile 1, Spalte 3)"},
        {"{} x", "weitere Zeichen nach dem Ende (Zeile 1, Spalte 4)"},
        {"1,2", "weitere Zeichen nach dem Ende (Zeile 1, Spalte 2)"},
        {"\"a,\\\"b\" , 2", "weitere Zeichen nach dem Ende (Zeile 1, Spalte 9)"},
    };
    for (const Fall& f : faelle) {
        try {
            j(f.json);
            // Without this line, input that is wrongly accepted would pass unnoticed, since the
            // comparison sits in the catch block.
            ADD_FAILURE() << "gelesen: " << f.json;
        } catch (const Dekodierfehler& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Ungültiges JSON: ") + QString::fromUtf8(f.text)) << f.json;
        }
    }
}

TEST(JSONWert, FlachTextUndAlsText) {
    struct Fall {
        const char* json;
        std::optional<QString> flach;
        std::optional<QString> skalar;
    };
    // The flat form follows JavaScript's conversion to a string for lists and objects: nested
    // lists merge with commas, null inside a list is empty, and an object becomes "[object
    // Object]". The scalar form gives nothing for lists and objects, and a bare null has neither
    // form. Whole numbers are written out up to 999999999999999, while 1e15 already uses an
    // exponent, and minus zero loses its sign.
    const Fall faelle[] = {
        {"true", QStringLiteral("true"), QStringLiteral("true")},
        {"false", QStringLiteral("false"), QStringLiteral("false")},
        {"1", QStringLiteral("1"), QStringLiteral("1")},
        {"1.0", QStringLiteral("1"), QStringLiteral("1")},
        {"-0.0", QStringLiteral("0"), QStringLiteral("0")},
        {"2.5", QStringLiteral("2.5"), QStringLiteral("2.5")},
        {"999999999999999", QStringLiteral("999999999999999"), QStringLiteral("999999999999999")},
        {"1e15", QStringLiteral("1e+15"), QStringLiteral("1e+15")},
        {"0.1", QStringLiteral("0.1"), QStringLiteral("0.1")},
        {"\" x \"", QStringLiteral(" x "), QStringLiteral(" x ")},
        {"[1,null,\"x\"]", QStringLiteral("1,,x"), std::nullopt},
        {"[[1,2],true]", QStringLiteral("1,2,true"), std::nullopt},
        {"{\"a\":1}", QStringLiteral("[object Object]"), std::nullopt},
        {"{}", QStringLiteral("[object Object]"), std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(j(f.json).flachText(), f.flach) << f.json;
        EXPECT_EQ(j(f.json).alsText(), f.skalar) << f.json;
    }
}

TEST(JSONWert, AlsZahl) {
    // A decimal comma is accepted in text, so "3,75" gives 3.75.
    EXPECT_EQ(JSONWert(QStringLiteral("3,75")).alsZahl(), 3.75);
    EXPECT_EQ(JSONWert(QStringLiteral("1,5")).alsZahl(), 1.5);
    EXPECT_EQ(JSONWert(QStringLiteral("-2e3")).alsZahl(), -2000.0);
    EXPECT_EQ(JSONWert(42.5).alsZahl(), 42.5);
    // The whole text must be a number: surrounding blanks, units and a point combined with a comma
    // are refused, not trimmed or guessed at.
    for (const QString& t : {QStringLiteral(" 3"), QStringLiteral("3 "), QStringLiteral("1.234,5"), QString(),
                             QStringLiteral("3m"), QStringLiteral("abc")}) {
        EXPECT_FALSE(JSONWert(t).alsZahl().has_value()) << t.toStdString();
    }
    EXPECT_FALSE(JSONWert(true).alsZahl().has_value());
    EXPECT_FALSE(JSONWert().alsZahl().has_value());
}

TEST(JSONWert, Texte) {
    // Texts are trimmed, then empty ones are dropped and other types skipped, so five entries
    // leave two.
    EXPECT_EQ(j("[\" a \", \"\", 5, \"b\", \"  \\n\"]").texte(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(j("\"a\"").texte().isEmpty());
    EXPECT_TRUE(j("{\"a\":\"b\"}").texte().isEmpty());
}

TEST(JSONWert, GleichheitUndHash) {
    const JSONWert a = j("{\"x\":1,\"y\":[true,\"t\",null]}");
    const JSONWert b = j("{\"y\":[true,\"t\",null],\"x\":1.0}");
    EXPECT_EQ(a, b);
    // Equal values need equal hashes or lookups in a QHash would miss them. Here the members come
    // in a different order and 1 stands against 1.0, so neither may influence the hash.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(JSONWert(0.0), JSONWert(-0.0));
    EXPECT_EQ(qHash(JSONWert(0.0)), qHash(JSONWert(-0.0)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN keeps its usual rule of not being equal to itself, even inside the variant.
    EXPECT_NE(JSONWert(nan), JSONWert(nan));
    // Same payload, other variant.
    EXPECT_NE(JSONWert(1.0), JSONWert(true));
    EXPECT_NE(JSONWert(QStringLiteral("1")), JSONWert(1.0));
    EXPECT_NE(JSONWert(), JSONWert(false));
    EXPECT_NE(j("[1,2]"), j("[2,1]"));
    // A member holding null is not the same as a missing member.
    EXPECT_NE(j("{\"a\":1}"), j("{\"a\":1,\"b\":null}"));
    EXPECT_EQ(JSONWert(), JSONWert(nullptr));
}

TEST(JSONWert, SchreibenUndZuruecklesenGibtGleichenWert) {
    for (const char* text : {"null", "true", "0", "-12.5", "1e300", "\"ä\\\"\\n\\u0001/\"", "[]", "{}",
                             "[1,[2,[3,{\"a\":\"b\"}]],null]", "{\"k\":{\"l\":[false,1.25e-7]}}"}) {
        const JSONWert w = j(text);
        // Compares values and not bytes, because the writer may choose another spelling for the
        // same number or escape.
        EXPECT_EQ(JSONWert::lesen(w.alsJSON()), w) << text;
    }
    EXPECT_EQ(JSONWert(3.0).alsJSON(), QByteArray("3"));
    EXPECT_EQ(JSONWert(QStringLiteral("a/b")).alsJSON(), QByteArray("\"a/b\""));
    // JSON has no notation for NaN, so it is written as null and does not come back as a number.
    EXPECT_EQ(JSONWert(std::nan("")).alsJSON(), QByteArray("null"));
}

TEST(JSONWert, EinzelneSurrogateBleibenBeimSchreibenErhalten) {
    // A lone surrogate has no UTF-8 form; it must still read back as the same text.
    for (const char* text :
         {"\"a\\uDDDDb\"", "\"\\uD83D\"", "[\"\\uDC00\\uD800x\"]", "{\"\\uD800\":\"\\uD83D\\uDE00\"}"}) {
        // The cases put a lone surrogate inside a text, at its end, in a list and in a key.
        const JSONWert w = j(text);
        const QByteArray geschrieben = w.alsJSON();
        EXPECT_EQ(JSONWert::lesen(geschrieben), w) << text << " -> " << geschrieben.constData();
    }
    // A proper pair is written as UTF-8, not escaped.
    EXPECT_EQ(j("\"\\uD83D\\uDE00\"").alsJSON(), QByteArray("\"\xF0\x9F\x98\x80\""));
    // The escape is written with lower-case hex digits, whatever the input used.
    EXPECT_EQ(j("\"x\\uDDDD\"").alsJSON(), QByteArray("\"x\\udddd\""));
}

TEST(JSONWert, BauenUndVeraendern) {
    JSONWert::Objekt o{{QStringLiteral("a"), 1}, {QStringLiteral("b"), JSONWert::Liste{true, QStringLiteral("x")}}};
    // Setting a null value keeps the member in the object; only entfernen() takes it out.
    o.setzen(QStringLiteral("c"), JSONWert());
    EXPECT_EQ(JSONWert(o), j("{\"a\":1,\"b\":[true,\"x\"],\"c\":null}"));
    o.entfernen(QStringLiteral("c"));
    EXPECT_FALSE(o.enthaelt(QStringLiteral("c")));
    QStringList schluessel;
    for (const auto& [k, w] : o) schluessel << k;
    EXPECT_EQ(schluessel, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}
