/*
 * These tests cover reading typed fields from JSON objects, writing objects in a fixed order, and
 * reading long lists on several threads. JSONLeser sets the reference behaviour, and JSONFelder
 * must match it call for call. In the same way the distributed list readers must match the single
 * pass, down to which error is reported. JSONTeilung cuts a list out of raw bytes so that its
 * elements can be parsed on their own. Two of the tests change the global thread pool and have to
 * restore it before they end.
 */
#include "support/Test.h"

#include "kern/json/JSONKit.h"
#include "kern/json/JSONTeilung.h"
#include "kern/json/Lesehilfe.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <QTimeZone>

namespace {
JSONLeser leser(const char* text) { return JSONLeser::ausBytes(QByteArray(text)); }

// Turns a failure into its message so that tests can compare the whole text, key path included.
// The fixed answer "kein Fehler" makes a call that wrongly succeeds show up as a plain mismatch.
// Other exception types pass through to the test framework.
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
    const JSONLeser l =
        leser(R"({"t":"x","z":2,"w":true,"n":null,"s":"5","id":"A1B2C3D4-0000-4000-8000-00000000000F"})");
    EXPECT_EQ(l.text(QStringLiteral("t")), QStringLiteral("x"));
    EXPECT_EQ(l.ganz(QStringLiteral("z")), 2);
    EXPECT_TRUE(l.wahr(QStringLiteral("w")));
    // Ids are read whatever their case, and Kennung::klein gives the lower-case form.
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
    const JSONLeser l =
        leser(R"({"halb":2.5,"gross":1e300,"kurz":"a1b2c3d4","klammer":"{a1b2c3d4-0000-4000-8000-00000000000f}"})");
    // 2.5 has a fraction and 1e300 lies far beyond 64 bits, so neither may be rounded or clamped
    // into an integer. The lenient reader answers the same 2.5 with absence.
    EXPECT_THROW(l.ganz(QStringLiteral("halb")), Dekodierfehler);
    EXPECT_THROW(l.ganz(QStringLiteral("gross")), Dekodierfehler);
    EXPECT_FALSE(l.lockerGanz(QStringLiteral("halb")).has_value());
    EXPECT_THROW(l.kennung(QStringLiteral("kurz")), Dekodierfehler);
    // QUuid itself would take the form in braces, so this strictness has to come from the reader.
    EXPECT_THROW(l.kennung(QStringLiteral("klammer")), Dekodierfehler);
    EXPECT_FALSE(l.lockerKennung(QStringLiteral("kurz")).has_value());
}

TEST(JSONLeser, FehlerNenntDenSchluesselpfad) {
    const JSONLeser l = leser(R"({"a":{"b":[{"c":1},{"c":"x"}]}})");
    // The path grows step by step: objektLeser contributes "a", listeAus adds "b[1]" with an index
    // counted from zero, and zahl appends "c". The callback has to hand its pfad to the new
    // JSONLeser, otherwise the message would lose everything before "c".
    EXPECT_EQ(fehlerText([&] {
                  l.objektLeser(QStringLiteral("a"))
                      .listeAus<double>(QStringLiteral("b"), [](const JSONWert& e, const QString& pfad) {
                          return JSONLeser(e, pfad).zahl(QStringLiteral("c"));
                      });
              }),
              "a.b[1].c: Zahl erwartet, Text gefunden");
    EXPECT_EQ(fehlerText([&] { l.objektLeser(QStringLiteral("a")).text(QStringLiteral("z")); }),
              "a.z: Schlüssel fehlt");
    // A value that is not an object fails in the constructor already. No path was given, so the
    // message has no prefix.
    EXPECT_EQ(fehlerText([] { JSONLeser(JSONWert(1.0)); }), "Objekt erwartet, Zahl gefunden");
}

TEST(JSONLeser, DatumUnlesbarIstAbwesendFalscherTypScheitert) {
    const JSONLeser l = leser(R"({"d":"2024-05-01T12:30:00Z","x":"gestern","n":5})");
    // Unreadable text and a missing key are both absent, but a number under a date key is a wrong
    // type and throws.
    EXPECT_EQ(l.optDatum(QStringLiteral("d")), QDateTime(QDate(2024, 5, 1), QTime(12, 30), QTimeZone::utc()));
    EXPECT_FALSE(l.optDatum(QStringLiteral("x")).has_value());
    EXPECT_THROW(l.optDatum(QStringLiteral("n")), Dekodierfehler);
    EXPECT_FALSE(l.optDatum(QStringLiteral("fehlt")).has_value());
}

TEST(JSONSchreiber, ReihenfolgeUndDreiZustaende) {
    JSONSchreiber innen;
    innen.setzen(u"x", 1);
    JSONSchreiber s;
    // Members must come out in the order of the calls, so "zeta" stays ahead of "alpha". An empty
    // optional() leaves the member out, oderNull() writes null for it, and feld() can express
    // missing, null or a value. That is why "weg" and "f1" do not appear in the expected bytes
    // while "leer" and "f2" do.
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
              QByteArray(
                  R"({"zeta":"ü\"\n","alpha":2.5,"ganz":1700000000,"an":false,"da":"d","leer":null,"f2":null,"f3":"v",)"
                  R"("tags":["a","b"],"id":"a1b2c3d4-0000-4000-8000-00000000000f","innen":{"x":1}})"));
    EXPECT_NO_THROW(s.wert());
    EXPECT_EQ(JSONSchreiber().bytes(), QByteArray("{}"));
    // The parts are taken as finished JSON and joined as they are: "{}" stays an object and is not
    // quoted as text.
    EXPECT_EQ(jsonListe({"1", "{}"}), QByteArray("[1,{}]"));
}

// The one-pass reader answers every reader exactly as JSONLeser does: value, absence or the same
// failure with the same key path.
TEST(JSONFelder, WieJSONLeserFuerJedesMitglied) {
    const JSONWert wert = JSONWert::lesen(
        R"({"t":" x ","z":2,"h":2.5,"w":true,"n":null,"l":["a"],"o":{"k":"v"},"id":"a1b2c3d4-0000-4000-8000-00000000000f",)"
        R"("d":"2024-05-01T12:30:00Z","schlecht":"kein-id","fremd":1})");
    // JSONFelder addresses members by their position in this list, so the order here decides what
    // each index means. "fehlt" is listed but has no member in the object, and "fremd" is a member
    // that is not listed.
    const JSONSchluessel tafel{QLatin1StringView("t"),        QLatin1StringView("z"),    QLatin1StringView("h"),
                               QLatin1StringView("w"),        QLatin1StringView("n"),    QLatin1StringView("l"),
                               QLatin1StringView("o"),        QLatin1StringView("id"),   QLatin1StringView("d"),
                               QLatin1StringView("schlecht"), QLatin1StringView("fehlt")};
    const JSONFelder f(wert, tafel, QStringLiteral("wurzel"));
    const JSONLeser l(wert, QStringLiteral("wurzel"));
    // Reduces a call on either reader to one string, so that value, absence and failure can be
    // compared alike. Values are written as quoted JSON text, so a value that happens to read
    // "abwesend" cannot be mistaken for absence.
    auto ergebnis = [](const auto& lesen) -> std::string {
        try {
            const auto w = lesen();
            // Tells optional results from plain ones at compile time, so one lambda serves both
            // the required and the optional readers.
            if constexpr (requires { w.has_value(); }) {
                if (!w.has_value()) return "abwesend";
                return JSONWert(QVariant::fromValue(*w).toString()).alsJSON().toStdString();
            } else {
                return JSONWert(QVariant::fromValue(w).toString()).alsJSON().toStdString();
            }
        } catch (const Dekodierfehler& e) {
            return "Fehler " + e.text().toStdString();
        }
    };
    // Each position goes through the readers whether or not its type fits, so the failures and
    // their paths are compared as well as the values.
    for (int p = 0; p < tafel.size(); ++p) {
        const QString s = tafel.name(p);
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(ergebnis([&] { return f.text(p); }), ergebnis([&] { return l.text(s); }));
        EXPECT_EQ(ergebnis([&] { return f.ganz(p); }), ergebnis([&] { return l.ganz(s); }));
        EXPECT_EQ(ergebnis([&] { return f.kennung(p); }), ergebnis([&] { return l.kennung(s); }));
        EXPECT_EQ(ergebnis([&] { return f.optText(p); }), ergebnis([&] { return l.optText(s); }));
        EXPECT_EQ(ergebnis([&] { return f.optWahr(p); }), ergebnis([&] { return l.optWahr(s); }));
        EXPECT_EQ(ergebnis([&] { return f.optKennung(p); }), ergebnis([&] { return l.optKennung(s); }));
        EXPECT_EQ(ergebnis([&] { return f.optDatum(p); }), ergebnis([&] { return l.optDatum(s); }));
        EXPECT_EQ(ergebnis([&] { return f.lockerText(p); }), ergebnis([&] { return l.lockerText(s); }));
        EXPECT_EQ(ergebnis([&] { return f.lockerKennung(p); }), ergebnis([&] { return l.lockerKennung(s); }));
        EXPECT_EQ(ergebnis([&] { return f.wert(p).alsJSON(); }), ergebnis([&] { return l.wert(s).alsJSON(); }));
        EXPECT_EQ(ergebnis([&] { return f.liste(p).size(); }), ergebnis([&] { return l.liste(s).size(); }));
        // The comparison above makes its text through QVariant, so lists are reduced to their size
        // and, below, object readers to their path.
        const auto groesse = [](const std::optional<JSONWert::Liste>& x) {
            return x ? std::optional(x->size()) : std::nullopt;
        };
        EXPECT_EQ(ergebnis([&] { return groesse(f.optListe(p)); }), ergebnis([&] { return groesse(l.optListe(s)); }));
        const auto pfad = [](const std::optional<JSONLeser>& x) { return x ? std::optional(x->pfad()) : std::nullopt; };
        EXPECT_EQ(ergebnis([&] { return pfad(f.optObjekt(p)); }), ergebnis([&] { return pfad(l.optObjekt(s)); }));
        EXPECT_EQ(f.enthaelt(p), l.enthaelt(s));
        EXPECT_EQ(f.hat(p), l.hat(s));
        // The two readers return different types here, a pointer and an optional, so only presence
        // is compared.
        EXPECT_EQ(f.optWert(p) != nullptr, l.optWert(s).has_value());
    }
    // The member "fremd", outside the list, was passed over; the failure of a missing key names its path.
    EXPECT_EQ(fehlerText([&] { f.text(10); }), "wurzel.fehlt: Schlüssel fehlt");
}

TEST(Lesehilfe, VerteiltGleichtDemEinzelnenDurchlauf) {
    // A pool of four threads whatever the machine has, and a list long enough for many pieces.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int vorher = pool->maxThreadCount();
    pool->setMaxThreadCount(4);
    // The pool belongs to the whole process, so its old limit has to come back even when an ASSERT
    // leaves the test early.
    const auto zurueck = qScopeGuard([&] { pool->setMaxThreadCount(vorher); });

    using Paar = std::pair<qint64, QString>;
    JSONWert::Liste liste;
    // Both members depend on the index, so an element put in the wrong place would be noticed.
    for (int i = 0; i < 500; ++i)
        liste.append(JSONWert::Objekt{{QStringLiteral("n"), JSONWert(i)},
                                      {QStringLiteral("t"), JSONWert(QString::number(i * 7))}});
    const auto element = [](const JSONWert& w) {
        const JSONLeser l(w);
        return std::pair(l.ganz(QStringLiteral("n")), l.text(QStringLiteral("t")));
    };
    const auto einzeln = Lesehilfe::elemente<Paar>(liste, element);
    const auto verteilt = Lesehilfe::elementeVerteilt<Paar>(liste, element, 16);
    ASSERT_EQ(verteilt.size(), 500);
    EXPECT_EQ(verteilt, einzeln);

    // Failures in two pieces: the lower index is reported, as by the single pass.
    liste.ersetzen(420, JSONWert::Objekt{{QStringLiteral("n"), JSONWert(QStringLiteral("x"))}});
    // Element 130 has one bad member only, "t". C++ leaves open which argument of std::pair is
    // evaluated first, and with a single fault the message is the same either way. Element 420 has
    // two faults, but it is not the one reported.
    liste.ersetzen(130, JSONWert::Objekt{{QStringLiteral("t"), JSONWert(1.0)}, {QStringLiteral("n"), JSONWert(1.0)}});
    const std::string erwartet = fehlerText([&] { Lesehilfe::elemente<Paar>(liste, element); });
    EXPECT_EQ(erwartet, "[130].t: Text erwartet, Zahl gefunden");
    EXPECT_EQ(fehlerText([&] { Lesehilfe::elementeVerteilt<Paar>(liste, element, 16); }), erwartet);
    // Short lists take the single pass.
    const JSONWert::Liste kurz{
        JSONWert::Objekt{{QStringLiteral("n"), JSONWert(3.0)}, {QStringLiteral("t"), JSONWert(QStringLiteral("d"))}}};
    const QList<Paar> erwartetKurz{{3, QStringLiteral("d")}};
    EXPECT_EQ(Lesehilfe::elementeVerteilt<Paar>(kurz, element, 16), erwartetKurz);
}

TEST(JSONTeilung, NurDieSchlichteFormWirdZerlegt) {
    struct Fall {
        const char* bytes;
        const char* rest;  // null: not taken apart
        QList<QByteArray> elemente;
    };
    // Valid JSON whose only element nests 300 arrays, which the splitter is expected to refuse for
    // its depth. The string needs a name because the table keeps just a pointer to its characters.
    const std::string tief = "{\"l\":[{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}]}";
    // The rest must equal the input byte for byte, blanks included, with only the content of the
    // list removed. Brackets inside texts do not count, and "l" is matched only as a key of the
    // outermost object. Elements that are not objects, a repeated or escaped key, and broken
    // syntax all give no split.
    const Fall faelle[] = {
        {R"({"l":[{"a":1},{"b":[2,{"c":"]}"}]}],"n":3})",
         R"({"l":[],"n":3})",
         {R"({"a":1})", R"({"b":[2,{"c":"]}"}]})"}},
        {" \n{ \"n\" : {\"l\":[1]} , \"l\" : [ {\"a\":\"x\\\"}\"} ,\t{} ] } ",
         " \n{ \"n\" : {\"l\":[1]} , \"l\" : [] } ",
         {R"({"a":"x\"}"})", "{}"}},
        // An even run of backslashes before a quote ends the text.
        {R"({"l":[{"a":"x\\"},{"b":"\\\"]"}]})", R"({"l":[]})", {R"({"a":"x\\"})", R"({"b":"\\\"]"})"}},
        {R"({"x":"l","l":[]})", R"({"x":"l","l":[]})", {}},
        {R"({"l":[1,2]})", nullptr, {}},
        {R"({"l":null})", nullptr, {}},
        {R"({"l":[{}],"l":[{}]})", nullptr, {}},
        {R"({"\u006c":[{}]})", nullptr, {}},
        {R"({"x":{"l":[{}]}})", nullptr, {}},
        {R"({"x":"l","y":["l",{"l":[{}]}]})", nullptr, {}},
        {R"([{"l":[{}]}])", nullptr, {}},
        {R"({"l":[{},]})", nullptr, {}},
        {R"({"l":[{} {}]})", nullptr, {}},
        {R"({"l":[{"a":"}]})", nullptr, {}},
        {R"({"l":[{})", nullptr, {}},
        {tief.c_str(), nullptr, {}},
        {"", nullptr, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bytes);
        const QByteArray bytes(f.bytes);
        const auto teilung = jsonListeTeilen(bytes, QLatin1StringView("l"));
        if (!f.rest) {
            EXPECT_FALSE(teilung);
            continue;
        }
        ASSERT_TRUE(teilung);
        EXPECT_EQ(teilung->rest, QByteArray(f.rest));
        QList<QByteArray> elemente;
        for (QByteArrayView e : teilung->elemente) elemente.append(e.toByteArray());
        EXPECT_EQ(elemente, f.elemente);
        // Put back together, the pieces give what the whole parses to.
        JSONWert::Objekt zusammen = *JSONWert::lesen(teilung->rest).objektWert();
        JSONWert::Liste liste;
        for (const QByteArray& e : elemente) liste.append(JSONWert::lesen(e));
        // Replaces the emptied list in the rest with the separately parsed elements, so the result
        // must equal a parse of the whole input.
        zusammen.setzen(QStringLiteral("l"), liste);
        EXPECT_EQ(JSONWert(zusammen), JSONWert::lesen(bytes));
    }
}

TEST(Lesehilfe, AusBytesVerteiltMeldetDenParseVorDemLesefehler) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int vorher = pool->maxThreadCount();
    pool->setMaxThreadCount(4);
    const auto zurueck = qScopeGuard([&] { pool->setMaxThreadCount(vorher); });

    QList<QByteArray> texte;
    for (int i = 0; i < 200; ++i) texte.append(QByteArray("{\"n\":") + QByteArray::number(i) + '}');
    const auto lesen = [&] {
        // The views are built anew on each call, because the assignments to texts further down
        // replace buffers that older views would point to.
        const QList<QByteArrayView> elemente(texte.cbegin(), texte.cend());
        return Lesehilfe::elementeAusBytesVerteilt<qint64>(
            elemente, [](const JSONWert& w) { return JSONLeser(w).ganz(QStringLiteral("n")); }, 16);
    };
    const auto gelesen = lesen();
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(gelesen->size(), 200);
    EXPECT_EQ(gelesen->at(0), 0);
    EXPECT_EQ(gelesen->at(199), 199);

    // Two failing elements: the lower index is reported.
    texte[150] = "{\"n\":\"x\"}";
    texte[40] = "{\"n\":1.5}";
    // Elements 40 and 150 both parse but hold no whole number, so this is a reading failure and it
    // is thrown.
    EXPECT_EQ(fehlerText([&] { lesen(); }), "[40].n: ganze Zahl erwartet");
    // An element that does not parse, even after the failing ones in its piece, sends the caller
    // to the whole bytes.
    texte[45] = "{\"n\":01}";
    // Starts with a value, so the check below passes only if lesen() really returned nothing. 01
    // is not valid JSON because of its leading zero, and that outranks the failure at element 40,
    // which would otherwise throw.
    std::optional<QList<qint64>> nichts{QList<qint64>{}};
    EXPECT_NO_THROW(nichts = lesen());
    EXPECT_FALSE(nichts);
}
