#include "support/Test.h"

#include "kern/json/JSONKit.h"

#include <QTimeZone>

namespace {
JSONLeser leser(const char* text) { return JSONLeser::ausBytes(QByteArray(text)); }

std::string fehlerText(const std::function<void()>& f) {
    try {
        f();
    } catch (const Dekodierfehler& e) {
        return e.text().toStdString();
    }
    return "kein Fehler";
}
}  // namespace

TEST(JSONLeser, PflichtOptionalLocker) {
    const JSONLeser l = leser(R"({"t":"x","z":2,"w":true,"n":null,"s":"5","id":"A1B2C3D4-0000-4000-8000-00000000000F"})");
    EXPECT_EQ(l.text(QStringLiteral("t")), QStringLiteral("x"));
    EXPECT_EQ(l.ganz(QStringLiteral("z")), 2);
    EXPECT_TRUE(l.wahr(QStringLiteral("w")));
    EXPECT_EQ(Kennung::klein(l.kennung(QStringLiteral("id"))), QStringLiteral("a1b2c3d4-0000-4000-8000-00000000000f"));

    // Optional: missing and null are absent, a wrong type fails.
    EXPECT_FALSE(l.optText(QStringLiteral("fehlt")).has_value());
    EXPECT_FALSE(l.optText(QStringLiteral("n")).has_value());
    EXPECT_THROW(l.optText(QStringLiteral("z")), Dekodierfehler);
    EXPECT_THROW(l.optZahl(QStringLiteral("s")), Dekodierfehler);

    // Lenient: a wrong type is absent.
    EXPECT_FALSE(l.lockerText(QStringLiteral("z")).has_value());
    EXPECT_FALSE(l.lockerZahl(QStringLiteral("s")).has_value());
    EXPECT_EQ(l.lockerZahl(QStringLiteral("z")), 2.0);

    // Required: missing, null and wrong type fail.
    EXPECT_THROW(l.text(QStringLiteral("fehlt")), Dekodierfehler);
    EXPECT_THROW(l.text(QStringLiteral("n")), Dekodierfehler);
    EXPECT_THROW(l.zahl(QStringLiteral("t")), Dekodierfehler);
    EXPECT_THROW(l.wahr(QStringLiteral("z")), Dekodierfehler);
    // The raw value keeps null apart from missing.
    EXPECT_TRUE(l.wert(QStringLiteral("n")).istNull());
    EXPECT_THROW(l.wert(QStringLiteral("fehlt")), Dekodierfehler);
}

TEST(JSONLeser, GanzeZahlenUndKennungenStreng) {
    const JSONLeser l = leser(R"({"halb":2.5,"gross":1e300,"kurz":"a1b2c3d4","klammer":"{a1b2c3d4-0000-4000-8000-00000000000f}"})");
    EXPECT_THROW(l.ganz(QStringLiteral("halb")), Dekodierfehler);
    EXPECT_THROW(l.ganz(QStringLiteral("gross")), Dekodierfehler);
    EXPECT_FALSE(l.lockerGanz(QStringLiteral("halb")).has_value());
    EXPECT_THROW(l.kennung(QStringLiteral("kurz")), Dekodierfehler);
    EXPECT_THROW(l.kennung(QStringLiteral("klammer")), Dekodierfehler);
    EXPECT_FALSE(l.lockerKennung(QStringLiteral("kurz")).has_value());
}

TEST(JSONLeser, FehlerNenntDenSchluesselpfad) {
    const JSONLeser l = leser(R"({"a":{"b":[{"c":1},{"c":"x"}]}})");
    EXPECT_EQ(fehlerText([&] {
                  l.objektLeser(QStringLiteral("a")).listeAus<double>(QStringLiteral("b"), [](const JSONWert& e, const QString& pfad) {
                      return JSONLeser(e, pfad).zahl(QStringLiteral("c"));
                  });
              }),
              "a.b[1].c: Zahl erwartet, Text gefunden");
    EXPECT_EQ(fehlerText([&] { l.objektLeser(QStringLiteral("a")).text(QStringLiteral("z")); }), "a.z: Schlüssel fehlt");
    EXPECT_EQ(fehlerText([] { JSONLeser(JSONWert(1.0)); }), "Objekt erwartet, Zahl gefunden");
}

TEST(JSONLeser, DatumUnlesbarIstAbwesendFalscherTypScheitert) {
    const JSONLeser l = leser(R"({"d":"2024-05-01T12:30:00Z","x":"gestern","n":5})");
    EXPECT_EQ(l.optDatum(QStringLiteral("d")), QDateTime(QDate(2024, 5, 1), QTime(12, 30), QTimeZone::utc()));
    EXPECT_FALSE(l.optDatum(QStringLiteral("x")).has_value());
    EXPECT_THROW(l.optDatum(QStringLiteral("n")), Dekodierfehler);
    EXPECT_FALSE(l.optDatum(QStringLiteral("fehlt")).has_value());
}

TEST(JSONSchreiber, ReihenfolgeUndDreiZustaende) {
    JSONSchreiber innen;
    innen.setzen(u"x", 1);
    JSONSchreiber s;
    s.setzen(u"zeta", QStringLiteral("ü\"\n"))
        .setzen(u"alpha", 2.5)
        .setzen(u"ganz", qint64(1700000000))
        .setzen(u"an", false)
        .optional(u"weg", std::optional<QString>())
        .optional(u"da", std::optional<QString>(QStringLiteral("d")))
        .oderNull(u"leer", std::optional<double>())
        .feld(u"f1", JSONFeld<QString>::fehlt())
        .feld(u"f2", JSONFeld<QString>::null())
        .feld(u"f3", JSONFeld<QString>(QStringLiteral("v")))
        .setzen(u"tags", QStringList{QStringLiteral("a"), QStringLiteral("b")})
        .setzen(u"id", QUuid(QStringLiteral("A1B2C3D4-0000-4000-8000-00000000000F")))
        .setzen(u"innen", innen);
    EXPECT_EQ(s.bytes(),
              QByteArray(R"({"zeta":"ü\"\n","alpha":2.5,"ganz":1700000000,"an":false,"da":"d","leer":null,"f2":null,"f3":"v",)"
                         R"("tags":["a","b"],"id":"a1b2c3d4-0000-4000-8000-00000000000f","innen":{"x":1}})"));
    EXPECT_NO_THROW(s.wert());
    EXPECT_EQ(JSONSchreiber().bytes(), QByteArray("{}"));
    EXPECT_EQ(jsonListe({"1", "{}"}), QByteArray("[1,{}]"));
}
