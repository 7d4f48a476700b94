/*
 * Checks the data client by sending its queries to a scripted local server and comparing what
 * arrives there with what was asked for. A table of cases covers the request shapes; further tests
 * cover quoting of awkward values, error answers, row counts and the renewal of an expired token.
 * A test sets up a ClientUmgebung, tells its server what to expect or answer, runs the query
 * through warteAuf, and then reads the recorded requests or the result. The answer has to be
 * scripted before the query runs. The helpers further down replace the one-by-one script with a
 * standing rule, because repeated and parallel calls need an answer that depends on the request.
 */
#include "ClientHilfe.h"

#include "backend/Backend.h"

#include <QSignalSpy>

#include <functional>

namespace {

using Query = QList<std::pair<QString, QString>>;

// One row of the table in AnfrageFormen: a query to build and the request it must turn into.
struct DatenFall {
    const char* name;
    // Builds the query but does not run it. The client comes in as a parameter because each case
    // gets an environment of its own, which does not exist yet when the table is written.
    std::function<DatenAbfrage(DatenClient&)> bauen;
    QByteArray methode;
    QString pfad;
    Query query;
    // Only the headers special to the case; the loop in AnfrageFormen adds the key, token and app
    // headers that the cases have in common.
    QMap<QByteArray, QByteArray> kopf;
    // The expected body. Empty means that the request must carry no body, which the loop checks
    // separately.
    std::optional<QByteArray> json;
};

// Reads the literal as UTF-8, so that names with umlauts such as the "Müller" pattern reach the
// client intact.
QString t(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(DatenClient, AnfrageFormen) {
    const JSONWert zeile = JSONWert::lesen(R"({"title":"Altbau","price":420000})");
    // The two rows have different keys on purpose: the expected "columns" parameter is the union
    // of both, "a","b","c", although neither row holds the three together.
    const JSONWert stapel = JSONWert::lesen(R"([{"a":1,"b":2},{"b":3,"c":null}])");
    const QList<DatenFall> faelle = {
        {"Auswahl mit Einbettung, Filtern, Ordnung und Bereich",
         [](DatenClient& d) {
             // Three translations are checked here besides the filters. Blanks in the column list
             // are dropped, the three ordnen calls join into a single "order" parameter in call
             // order, and the range includes both ends: 20 to 39 becomes offset 20 and limit 39 -
             // 20 + 1 = 20.
             return d.auswaehlen(t("appointments"), t("id, title, listing:listings(title)"))
                 .gleich(t("organization_id"), t("ABC"))
                 .ungleich(t("status"), t("cancelled"))
                 .groesser(t("a"), t("1"))
                 .groesserGleich(t("starts_at"), t("2026-03-02T00:00:00Z"))
                 .kleiner(t("b"), t("2"))
                 .kleinerGleich(t("ends_at"), t("2026-03-09T00:00:00Z"))
                 .ist(t("deleted_at"), IstWert::null)
                 .in(t("kind"), {t("viewing"), t("call")})
                 .ordnen(t("starts_at"))
                 .ordnen(t("title"), false, true)
                 .ordnen(t("id"), true, false)
                 .bereich(20, 39);
         },
         "GET",
         t("/rest/v1/appointments"),
         {{t("select"), t("id,title,listing:listings(title)")},
          {t("organization_id"), t("eq.ABC")},
          {t("status"), t("neq.cancelled")},
          {t("a"), t("gt.1")},
          {t("starts_at"), t("gte.2026-03-02T00:00:00Z")},
          {t("b"), t("lt.2")},
          {t("ends_at"), t("lte.2026-03-09T00:00:00Z")},
          {t("deleted_at"), t("is.null")},
          {t("kind"), t("in.(viewing,call)")},
          {t("order"), t("starts_at.asc,title.desc.nullsfirst,id.asc.nullslast")},
          {t("offset"), t("20")},
          {t("limit"), t("20")}},
         {},
         std::nullopt},
        {"Einzelnes Objekt mit Grenze",
         [](DatenClient& d) { return d.auswaehlen(t("listings")).gleich(t("id"), t("X")).grenze(1).einzeln(); },
         "GET",
         t("/rest/v1/listings"),
         {{t("select"), t("*")}, {t("id"), t("eq.X")}, {t("limit"), t("1")}},
         {{"accept", "application/vnd.pgrst.object+json"}},
         std::nullopt},
        {"Einfügen mit Darstellung",
         [&](DatenClient& d) {
             // Asking for the row back takes two headers: "prefer" requests the representation,
             // and einzeln() adds the "accept" type for a single object instead of a list.
             return d.einfuegen(t("listings"), zeile, Rueckgabe::darstellung).auswahl(t("id")).einzeln();
         },
         "POST",
         t("/rest/v1/listings"),
         {{t("select"), t("id")}},
         {{"prefer", "return=representation"},
          {"content-type", "application/json"},
          {"accept", "application/vnd.pgrst.object+json"}},
         zeile.alsJSON()},
        {"Stapel einfügen, minimal",
         [&](DatenClient& d) { return d.einfuegen(t("tags"), stapel); },
         "POST",
         t("/rest/v1/tags"),
         {{t("columns"), t("\"a\",\"b\",\"c\"")}},
         {{"prefer", "return=minimal"}},
         stapel.alsJSON()},
        {"Ändern mit Filter",
         [&](DatenClient& d) {
             // No Rueckgabe is given, so the change goes out with return=minimal and without a
             // "select" parameter.
             return d.aktualisieren(t("notifications"), JSONWert::lesen(R"({"read":true})")).gleich(t("id"), t("N1"));
         },
         "PATCH",
         t("/rest/v1/notifications"),
         {{t("id"), t("eq.N1")}},
         {{"prefer", "return=minimal"}},
         QByteArray(R"({"read":true})")},
        {"Löschen mit Darstellung",
         [](DatenClient& d) {
             // The column choice may follow the filter in the chain; it still becomes the "select"
             // parameter, which limits the columns of the deleted rows that come back.
             return d.loeschen(t("appointments"), Rueckgabe::darstellung).gleich(t("id"), t("A1")).auswahl(t("id"));
         },
         "DELETE",
         t("/rest/v1/appointments"),
         {{t("select"), t("id")}, {t("id"), t("eq.A1")}},
         {{"prefer", "return=representation"}},
         std::nullopt},
        {"Upsert mit Konfliktspalten",
         [&](DatenClient& d) { return d.upsert(t("user_settings"), zeile, t("user_id,key")); },
         "POST",
         t("/rest/v1/user_settings"),
         {{t("on_conflict"), t("user_id,key")}},
         {{"prefer", "resolution=merge-duplicates,return=minimal"}},
         zeile.alsJSON()},
        {"Upsert, der vorhandene Zeilen lässt",
         [&](DatenClient& d) { return d.upsert(t("tags"), zeile, t("name"), Rueckgabe::minimal, true); },
         "POST",
         t("/rest/v1/tags"),
         {{t("on_conflict"), t("name")}},
         {{"prefer", "resolution=ignore-duplicates,return=minimal"}},
         zeile.alsJSON()},
        {"Muster, Verneinung, Enthalten, Oder",
         [](DatenClient& d) {
             // The two enthaelt calls write different literals after "cs.": a string list becomes
             // an array in braces, where "a,{b}" needs quotes because its comma and braces would
             // otherwise be syntax, while a JSON value goes out as JSON. In the oder group "St.
             // Gallen" is quoted for a similar reason, whereas "aktiv" and the *villa* pattern
             // stay bare.
             return d.auswaehlen(t("listings"), t("id"))
                 .muster(t("name"), t("%Müller%"))
                 .musterOhneFall(t("email"), t("%@example.de"))
                 .nicht(t("kind"), "eq", t("miete"))
                 .nichtIst(t("deleted_at"), IstWert::null)
                 .enthaelt(t("tags"), QStringList{t("garten"), t("see"), t("a,{b}")})
                 .enthaelt(t("meta"), JSONWert::lesen(R"({"etage":2})"))
                 .oder({{t("status"), t("eq"), t("aktiv")},
                        {t("title"), t("ilike"), t("*villa*")},
                        {t("ort"), t("eq"), t("St. Gallen")}});
         },
         "GET",
         t("/rest/v1/listings"),
         {{t("select"), t("id")},
          {t("name"), t("like.%Müller%")},
          {t("email"), t("ilike.%@example.de")},
          {t("kind"), t("not.eq.miete")},
          {t("deleted_at"), t("not.is.null")},
          {t("tags"), t(R"(cs.{garten,see,"a,{b}"})")},
          {t("meta"), t(R"(cs.{"etage":2})")},
          {t("or"), t(R"((status.eq.aktiv,title.ilike.*villa*,ort.eq."St. Gallen"))")}},
         {},
         std::nullopt},
        {"Zählen und höchstens ein Objekt",
         [](DatenClient& d) {
             // When reading, hoechstensEinzeln adds no expectation of a single-object "accept"
             // header here. AnzahlUndHoechstensEinObjekt shows the other half: the client receives
             // a list and reduces it itself.
             return d.auswaehlen(t("contacts"), t("id"))
                 .gleich(t("archived"), t("false"))
                 .zaehlen()
                 .hoechstensEinzeln();
         },
         "GET",
         t("/rest/v1/contacts"),
         {{t("select"), t("id")}, {t("archived"), t("eq.false")}},
         {{"prefer", "count=exact"}},
         std::nullopt},
        {"Höchstens ein Objekt beim Ändern",
         [](DatenClient& d) {
             // When writing, the same call does ask the server for a single object through
             // "accept". No columns were chosen, so the representation is requested with select=*.
             return d.aktualisieren(t("notes"), JSONWert::lesen(R"({"a":1})"), Rueckgabe::darstellung)
                 .hoechstensEinzeln();
         },
         "PATCH",
         t("/rest/v1/notes"),
         {{t("select"), t("*")}},
         {{"prefer", "return=representation"}, {"accept", "application/vnd.pgrst.object+json"}},
         QByteArray(R"({"a":1})")},
    };
    // Server, client and store are new for each case, so no session or recorded request carries
    // over from the one before.
    for (const DatenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ClientUmgebung u;
        TestErwartung e;
        e.methode = f.methode;
        e.pfad = f.pfad;
        e.query = f.query;
        e.kopf = f.kopf;
        e.kopf.insert("apikey", ClientUmgebung::schluessel);
        // No session has been stored, so the client sends its key as the bearer token too.
        // EntfernteProzedurUndAntwort covers the case with a session.
        e.kopf.insert("authorization", QByteArray("Bearer ") + ClientUmgebung::schluessel);
        e.kopf.insert("x-app-version", "1.4.0");
        e.kopf.insert("x-client-platform", "macos");
        // The expectation holds the parsed value rather than the raw bytes of the body.
        if (f.json) e.json = JSONWert::lesen(*f.json);
        e.antwort = TestAntwort::json(200, "[]");
        u.server.erwarte(e);
        warteAuf(f.bauen(u.client->daten()).ausfuehren());
        u.keineAbweichungen();
        if (!f.json) {
            EXPECT_TRUE(u.server.anfragen().value(0).koerper.isEmpty());
        }
    }
}

TEST(DatenClient, WerteKoennenDieAbfrageNichtVeraendern) {
    ClientUmgebung u;
    // Mixes characters that mean something at different levels: & = # + % and the blank in a URL,
    // and quote, comma, parentheses and backslash in an "in" list. Embedded in it is an attempt to
    // add a second "select" and an "id" filter.
    const QString boese = QStringLiteral("a&select=*&id=eq.1#x+y %2C\"),(\\");
    u.server.erwarte({.antwort = TestAntwort::json(200, "[]")});
    warteAuf(u.client->daten()
                 .auswaehlen(QStringLiteral("contacts"), QStringLiteral("id"))
                 .gleich(QStringLiteral("email"), boese)
                 .in(QStringLiteral("tag"), {boese, QStringLiteral("schlicht"), QString()})
                 .ausfuehren());
    // Stops the test here if nothing arrived, since taking element 0 of an empty list is not
    // allowed.
    ASSERT_EQ(u.server.anfragen().size(), 1);
    const TestAnfrage& a = u.server.anfragen()[0];
    // select, email and tag. A fourth parameter would mean that an & inside the value had split
    // the query.
    EXPECT_EQ(a.query.size(), 3);
    EXPECT_EQ(a.queryWert(QStringLiteral("select")), QStringLiteral("id"));
    // A plain filter takes the value as it is after "eq."; only the URL encoding protects it, and
    // the server has undone that by now.
    EXPECT_EQ(a.queryWert(QStringLiteral("email")), QStringLiteral("eq.") + boese);
    // Inside the list the value is wrapped in quotes, with a backslash put before its own quote
    // and its own backslash. The harmless word stays bare, and the null string is written as "" so
    // that the list still has three elements.
    EXPECT_EQ(a.queryWert(QStringLiteral("tag")),
              QStringLiteral(R"(in.("a&select=*&id=eq.1#x+y %2C\"),(\\",schlicht,""))"));
}

TEST(DatenClient, FeindlicheWerteKommenUnveraendertAn) {
    // Each value alone, in a plain filter, in an "in" list and as the conflict column: the
    // server decodes exactly the value, and the wire carries no "+" (a blank for the server).
    const QStringList werte = {QStringLiteral("a,b"),         QStringLiteral("(x)"),    QStringLiteral("\"q\""),
                               QStringLiteral("back\\slash"), QStringLiteral("x&y=z"),  QStringLiteral("#frag"),
                               QStringLiteral("1+1"),         QStringLiteral("100%25"), QStringLiteral(" rand "),
                               QStringLiteral("Größe €"),     QStringLiteral("😀"),      QStringLiteral("a.b:c"),
                               QStringLiteral("?;/"),         QStringLiteral("\\"),     QString()};
    for (const QString& w : werte) {
        SCOPED_TRACE(w.toStdString());
        ClientUmgebung u;
        u.server.erwarte({.antwort = TestAntwort::json(200, "[]")});
        warteAuf(u.client->daten()
                     .auswaehlen(QStringLiteral("contacts"), QStringLiteral("id"))
                     .gleich(QStringLiteral("email"), w)
                     .in(QStringLiteral("tag"), {w, QStringLiteral("z")})
                     .ausfuehren());
        ASSERT_EQ(u.server.anfragen().size(), 1);
        const TestAnfrage& a = u.server.anfragen()[0];
        EXPECT_EQ(a.query.size(), 3);
        EXPECT_EQ(a.queryWert(QStringLiteral("email")), QStringLiteral("eq.") + w);
        // Falls back to an empty string when the parameter is missing, so the check that follows
        // fails with a message.
        const QString inListe = a.queryWert(QStringLiteral("tag")).value_or(QString());
        // The list holds exactly two elements once quotes and escapes are read back.
        ASSERT_TRUE(inListe.startsWith(u"in.(") && inListe.endsWith(u')')) << inListe.toStdString();
        QStringList elemente;
        QString aktuell;
        bool inQuote = false;
        // Cuts off the four characters "in.(" and the closing parenthesis, five in total. From
        // in.("a,b",z) with 12 characters, the 7 characters "a,b",z remain.
        const QString innen = inListe.mid(4, inListe.size() - 5);
        for (qsizetype i = 0; i < innen.size(); ++i) {
            const QChar c = innen[i];
            // Has to come before the test for a quote: in \" the backslash consumes the quote as
            // plain text, which would otherwise end the quoted part too early.
            if (inQuote && c == u'\\' && i + 1 < innen.size()) {
                aktuell += innen[++i];
            } else if (c == u'"') {
                inQuote = !inQuote;
            } else if (c == u',' && !inQuote) {
                // Only a comma outside quotes separates elements, so "a,b",z gives a,b and z.
                elemente << aktuell;
                aktuell.clear();
            } else {
                // Outside quotes a parenthesis or blank could be taken for list syntax, so a value
                // containing one must have been quoted.
                EXPECT_TRUE(inQuote || (c != u'(' && c != u')' && !c.isSpace())) << inListe.toStdString();
                aktuell += c;
            }
        }
        // The last element has no comma after it and is added here. For the empty value the text
        // is "",z, which gives an empty string and z.
        elemente << aktuell;
        EXPECT_EQ(elemente, QStringList({w, QStringLiteral("z")}));
        EXPECT_FALSE(a.ziel.contains('+')) << a.ziel.constData();
        // A bare # would begin the fragment of the URL, so the rest of the query would be lost.
        EXPECT_FALSE(a.ziel.contains('#')) << a.ziel.constData();

        if (w.isEmpty()) continue;  // no conflict columns: none sent
        u.server.erwarte({.antwort = TestAntwort::json(200, "[]")});
        warteAuf(u.client->daten().upsert(QStringLiteral("t"), JSONWert::lesen(R"({"a":1})"), w).ausfuehren());
        // Index 1 is the upsert, as the query above was request 0. The conflict column arrives
        // without added quotes, even for a value such as a,b.
        EXPECT_EQ(u.server.anfragen().value(1).queryWert(QStringLiteral("on_conflict")), w);
    }
}

TEST(DatenClient, EntfernteProzedurUndAntwort) {
    ClientUmgebung u;
    // Valid for another hour on the test clock, so the call goes out at once with this access
    // token as bearer instead of the key.
    u.sitzungHinterlegen(QStringLiteral("zugang"), 3600);
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/rest/v1/rpc/geraet_melden");
    e.kopf = {{"authorization", "Bearer zugang"}, {"content-type", "application/json"}};
    e.json = JSONWert::lesen(R"({"_token":"t","_plattform":"linux"})");
    e.antwort = TestAntwort::json(200, R"({"ok":true})");
    u.server.erwarte(e);
    // rpc returns the running call itself; unlike the table queries it has no ausfuehren step.
    const DatenAntwort antwort = warteAuf(u.client->daten().rpc(
        QStringLiteral("geraet_melden"), JSONWert::lesen(R"({"_token":"t","_plattform":"linux"})")));
    u.keineAbweichungen();
    EXPECT_EQ(antwort.status, 200);
    EXPECT_EQ(antwort.json(), JSONWert::lesen(R"({"ok":true})"));
}

TEST(DatenClient, FehlerAntworten) {
    ClientUmgebung u;
    u.server.erwarte(
        {.antwort = TestAntwort::json(
             403,
             R"({"code":"42501","message":"permission denied for table listings","details":null,"hint":"Rechte prüfen"})")});
    const auto p = fehlerVon([&] { warteAuf(u.client->daten().auswaehlen(QStringLiteral("listings")).ausfuehren()); });
    const auto f = fehlerArt<DatenFehler>(p);
    EXPECT_EQ(f.code, QStringLiteral("42501"));
    EXPECT_EQ(f.nachricht, QStringLiteral("permission denied for table listings"));
    // The JSON null for "details" reads as an empty string, not as the text "null".
    EXPECT_EQ(f.details, QString());
    EXPECT_EQ(f.hinweis, QStringLiteral("Rechte prüfen"));
    EXPECT_EQ(f.status, 403);
    // Takes the same exception through the translation used by the layer above: a refused
    // permission must come out as keinZugriff.
    EXPECT_EQ(Backend::fehler(p), RivurFehler::keinZugriff());

    u.server.erwarte({.antwort = TestAntwort::text(503, "<html><body>Service Unavailable</body></html>", "text/html")});
    const auto g = fehlerArt<DatenFehler>(fehlerVon([&] { warteAuf(u.client->daten().rpc(QStringLiteral("x"), {})); }));
    EXPECT_EQ(g.code, std::nullopt);
    EXPECT_EQ(g.status, 503);
    // The body is HTML and holds no error fields, so the message is built from the status alone
    // and the code stays empty.
    EXPECT_EQ(g.nachricht, QStringLiteral("Der Server hat abgelehnt (503)."));
}

TEST(DatenClient, AnzahlUndHoechstensEinObjekt) {
    ClientUmgebung u;
    const auto abfrage = [&] {
        return u.client->daten().auswaehlen(QStringLiteral("contacts"), QStringLiteral("id")).zaehlen();
    };
    struct Fall {
        QByteArray bereich;
        std::optional<qint64> anzahl;
    };
    // The total is what follows the slash: 573 in the first case and a real 0 in the second. An
    // unknown total "*", a missing header and a total that is no number all give no count, which
    // must stay distinguishable from 0.
    for (const Fall& f : {Fall{"0-24/573", 573}, Fall{"*/0", 0}, Fall{"0-9/*", std::nullopt}, Fall{"", std::nullopt},
                          Fall{"0-1/x", std::nullopt}}) {
        TestAntwort a = TestAntwort::json(200, "[]");
        // The empty case leaves the header out altogether rather than sending it without a value.
        if (!f.bereich.isEmpty()) a.kopf.append({"Content-Range", f.bereich});
        u.server.erwarte({.antwort = a});
        EXPECT_EQ(warteAuf(abfrage().ausfuehren()).anzahl(), f.anzahl) << f.bereich.constData();
    }

    // Reading at most one row: none is null, one is the object, two are the error PGRST116.
    const auto einzeln = [&] {
        return u.client->daten()
            .auswaehlen(QStringLiteral("listings"))
            .gleich(QStringLiteral("id"), QStringLiteral("X"))
            .hoechstensEinzeln();
    };
    u.server.erwarte({.antwort = TestAntwort::json(200, "[]")});
    EXPECT_TRUE(warteAuf(einzeln().ausfuehren()).json().istNull());
    u.server.erwarte({.antwort = TestAntwort::json(200, R"([{"id":"X"}])")});
    EXPECT_EQ(warteAuf(einzeln().ausfuehren()).json(), JSONWert::lesen(R"({"id":"X"})"));
    u.server.erwarte({.antwort = TestAntwort::json(200, R"([{"id":"X"},{"id":"Y"}])")});
    // The server answered 200, so this error is raised by the client on finding two rows.
    const auto f = fehlerArt<DatenFehler>(fehlerVon([&] { warteAuf(einzeln().ausfuehren()); }));
    EXPECT_EQ(f.code, QStringLiteral("PGRST116"));
    // Writing: the server judges; no row is no error.
    u.server.erwarte(
        {.antwort = TestAntwort::json(
             406,
             R"({"code":"PGRST116","details":"The result contains 0 rows","message":"JSON object requested, multiple (or no) rows returned"})")});
    // The code is the same PGRST116 that was an error for two rows above, but here it reports 0
    // rows and must become a null result instead of an exception.
    EXPECT_TRUE(warteAuf(u.client->daten()
                             .loeschen(QStringLiteral("notes"), Rueckgabe::darstellung)
                             .hoechstensEinzeln()
                             .ausfuehren())
                    .json()
                    .istNull());
    u.keineAbweichungen();
}

TEST(DatenClient, OderBedingungMitFeindlichemWertBleibtEineBedingung) {
    ClientUmgebung u;
    u.server.erwarte({.antwort = TestAntwort::json(200, "[]")});
    // Unquoted, this value would close the group after "x" and add conditions of its own. It ends
    // in a backslash and a quote, so the escaping is tested as well.
    const QString boese = QStringLiteral("x),id.neq.0,(a.eq.\\\"");
    warteAuf(u.client->daten()
                 .auswaehlen(QStringLiteral("contacts"))
                 .oder({{QStringLiteral("name"), QStringLiteral("eq"), boese},
                        {QStringLiteral("ort"), QStringLiteral("eq"), QStringLiteral("Bern")}})
                 .ausfuehren());
    const QString oder = u.server.anfragen().value(0).queryWert(QStringLiteral("or")).value_or(QString());
    QString gelesen;
    // Skips to the first quote, which opens the value because the column name and operator have
    // none, then reads up to the closing quote. A backslash is dropped and the character after it
    // taken literally, so \" does not end the value.
    for (qsizetype i = 0; i < oder.size(); ++i) {  // the quoted value read back
        if (oder[i] == u'"') {
            for (++i; i < oder.size() && oder[i] != u'"'; ++i) gelesen += oder[i] == u'\\' ? oder[++i] : oder[i];
            break;
        }
    }
    EXPECT_EQ(gelesen, boese);
    EXPECT_TRUE(oder.startsWith(u"(name.eq.\"")) << oder.toStdString();
    // The second condition must still follow the closing quote as a condition of its own, with one
    // parenthesis ending the group.
    EXPECT_TRUE(oder.endsWith(u"\",ort.eq.Bern)")) << oder.toStdString();
}

namespace {

// A server that refuses the token "alt" as expired and takes "neu"; refresh answers from `erneuern`.
void ablehnenderServer(ClientUmgebung& u, const QByteArray& ablehnung, std::function<TestAntwort()> erneuern) {
    // The server keeps this rule after the function has returned, so the refusal and the callback
    // are captured by value.
    u.server.setzeStandard([ablehnung, erneuern](const TestAnfrage& a) {
        // Asked first, so that a refresh is answered by the callback whatever authorization it
        // carries.
        if (a.pfad == u"/auth/v1/token") return erneuern();
        if (a.kopfWert("authorization") == "Bearer alt") return TestAntwort::json(401, ablehnung);
        return TestAntwort::json(200, R"([{"id":1}])");
    });
}

// Counts by the start of the path, so "/rest/v1/" takes in tables and procedures together. Refused
// and repeated requests count too.
int anzahl(const ClientUmgebung& u, const QString& pfadAnfang) {
    int n = 0;
    for (const TestAnfrage& a : u.server.anfragen())
        if (a.pfad.startsWith(pfadAnfang)) ++n;
    return n;
}

}  // namespace

// A call refused because its token has expired is refreshed once, shared by every waiting
// caller, and repeated once; other refusals and a second refusal are errors as before.
TEST(DatenClient, AbgelaufenesTokenWirdErneuertUndDerAufrufEinmalWiederholt) {
    struct Fall {
        const char* ablehnung;
        bool erneuert;
    };
    // The status is 401 in all four cases; what decides is the code in the body. A permission
    // error or an empty body must not cause a refresh.
    const Fall faelle[] = {
        {R"({"code":"PGRST303","message":"JWT expired","details":null,"hint":null})", true},
        {R"({"code":"PGRST301","message":"JWT expired"})", true},
        {R"({"code":"42501","message":"permission denied for table listings"})", false},
        {"", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ablehnung);
        ClientUmgebung u;
        // By the test clock the token has ten minutes left, so the client sees no reason of its
        // own to refresh; only the server's refusal can start it.
        u.sitzungHinterlegen(QStringLiteral("alt"), 600);
        ablehnenderServer(u, f.ablehnung, [&u] {
            return TestAntwort::json(
                200, sitzungsJSON(QStringLiteral("neu"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)));
        });
        // QCoro tasks run as soon as they are created, so both calls are under way before the
        // first co_await. The closure is a named variable because the coroutine uses its captures
        // after being suspended, and they live in the closure.
        auto beide = [&]() -> QCoro::Task<void> {
            auto a = u.client->daten().auswaehlen(QStringLiteral("listings"), QStringLiteral("id")).ausfuehren();
            auto b = u.client->daten().rpc(QStringLiteral("zaehlen"), {});
            co_await a;
            co_await b;
        };
        if (f.erneuert) {
            warteAuf(beide());
            EXPECT_EQ(anzahl(u, QStringLiteral("/auth/v1/token")), 1);
            // Two calls refused with "alt" plus the same two repeated with "neu" make four, with a
            // single refresh between them.
            EXPECT_EQ(anzahl(u, QStringLiteral("/rest/v1/")), 4);
            EXPECT_EQ(u.client->auth().aktuelleSitzung()->zugangsToken, QStringLiteral("neu"));
        } else {
            // The exception of the first call leaves the coroutine at its co_await, so that is the
            // one examined.
            const auto p = fehlerVon([&] { warteAuf(beide()); });
            EXPECT_EQ(fehlerArt<DatenFehler>(p).status, 401);
            EXPECT_EQ(anzahl(u, QStringLiteral("/auth/v1/token")), 0);
        }
    }

    // Refused again after the refresh: no second refresh, the refusal is the error.
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), 600);
    // The refresh succeeds but hands out "alt" again, so the repeated call is refused just like
    // the first.
    ablehnenderServer(u, R"({"code":"PGRST303","message":"JWT expired"})", [&u] {
        return TestAntwort::json(
            200, sitzungsJSON(QStringLiteral("alt"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)));
    });
    const auto p = fehlerVon([&] { warteAuf(u.client->daten().auswaehlen(QStringLiteral("listings")).ausfuehren()); });
    EXPECT_EQ(fehlerArt<DatenFehler>(p).code, QStringLiteral("PGRST303"));
    EXPECT_EQ(anzahl(u, QStringLiteral("/auth/v1/token")), 1);
    // The first attempt and its one repetition; without that limit this server would keep the
    // client going round forever.
    EXPECT_EQ(anzahl(u, QStringLiteral("/rest/v1/")), 2);
}

TEST(DatenClient, AbgelehnteErneuerungNach401BeendetDieSitzung) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), 600);
    ablehnenderServer(u, R"({"code":"PGRST303","message":"JWT expired"})", [] {
        return TestAntwort::json(400, R"({"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})");
    });
    // Loads the stored session before the spy is attached, so the spy records only what the failed
    // refresh sets off.
    warteAuf(u.client->auth().gespeicherteSitzung());
    QSignalSpy ereignisse(&u.client->auth(), &AuthClient::ereignis);
    const auto p = fehlerVon([&] { warteAuf(u.client->daten().auswaehlen(QStringLiteral("listings")).ausfuehren()); });
    // The caller sees why the refresh failed, not the 401 of the data call that led to it.
    EXPECT_EQ(fehlerArt<AuthAntwortFehler>(p).fehlerCode, QStringLiteral("refresh_token_not_found"));
    EXPECT_FALSE(u.client->auth().aktuelleSitzung());
    // The session must be gone from the store as well as from memory, or it would be found again
    // at the next load.
    EXPECT_TRUE(u.speicher->inhalt().isEmpty());
    ASSERT_EQ(ereignisse.size(), 1);
    EXPECT_EQ(ereignisse.at(0).at(0).value<AuthEreignis>(), AuthEreignis::abgemeldet);
    // Without a new token there is nothing to repeat the call with, so only the refused attempt
    // reached the server.
    EXPECT_EQ(anzahl(u, QStringLiteral("/rest/v1/")), 1);
}
