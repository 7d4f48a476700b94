// The writing help: line reader, title shortening, request JSON, the stream against demo and
// live (chunked, cut off, refused, cancelled) and the demo's canned texts.

#include "BackendUmgebung.h"
#include "StromLesen.h"

#include "backend/BackendSchreiben.h"
#include "demo/DemoBestand.h"
#include "demo/DemoSchreiben.h"
#include "katalog/Katalog.h"

using namespace std::chrono_literals;
using Ereignis = SchreibStrom::Ereignis;

// The reader takes one line at a time and answers with a piece, the end or nothing. Malformed
// input counts as nothing and is no error, so a bad line cannot break off a running text.
TEST(SchreibStrom, zeilen) {
    struct Fall {
        QString zeile;
        Ereignis erwartet;
    };
    // The prefix includes one space: "data:[DONE]" is ignored, while extra blanks around [DONE]
    // after "data: " do no harm. Blanks inside a piece must survive, because the pieces are joined
    // without a separator. Of several choices just the first is read, so the "zwei" in the second
    // one gives nothing.
    const QList<Fall> faelle{
        {"data: [DONE]", Ereignis::ende()},
        {"data:    [DONE]  \t", Ereignis::ende()},
        {"data:[DONE]", Ereignis::nichts()},
        {": kommentar", Ereignis::nichts()},
        {"", Ereignis::nichts()},
        {"event: data", Ereignis::nichts()},
        {QString::fromUtf8(stueck("Helle")), Ereignis::stueck("Helle")},
        {QString::fromUtf8(stueck("Helle")) + u'\r', Ereignis::stueck("Helle")},
        {QString::fromUtf8(stueck(" Wohnung\\n")), Ereignis::stueck(" Wohnung\n")},
        {R"(data: {"x":1})", Ereignis::nichts()},
        {R"(data: {"choices":[]})", Ereignis::nichts()},
        {R"(data: {"choices":[{}]})", Ereignis::nichts()},
        {R"(data: {"choices":[{"delta":{"content":null}}]})", Ereignis::nichts()},
        {R"(data: {"choices":[{"delta":{"content":""}}]})", Ereignis::nichts()},
        {R"(data: {"choices":[{"delta":{}},{"delta":{"content":"zwei"}}]})", Ereignis::nichts()},
        {R"(data: {"choices":[{"delta":{"content":5}}]})", Ereignis::nichts()},
        {"data: kein json", Ereignis::nichts()},
    };
    // Here stueck() is used as a complete data line without its line end. It puts its argument
    // into the JSON as it stands: the backslash-n in " Wohnung\\n" comes back as a real line
    // break.
    for (const Fall& f : faelle) EXPECT_EQ(SchreibStrom::lesen(f.zeile), f.erwartet) << f.zeile.toStdString();
}

TEST(TitelKuerzen, beispiele) {
    // Short titles just get their blanks collapsed and the final full stop removed; "..." stays,
    // as nothing else would be left. Longer ones are cut at the first sentence, else at a comma or
    // dash, else between words, and inside a word as the last resort. "Str.", "Nr." and "OG." end
    // no sentence, and "Ein Traum!" with its 10 characters is not taken as the title. The "OG."
    // example stops after "Balkon" at 76 characters, because " nach" would make 81; the "Ein
    // Traum!" example fills exactly 80.
    const QList<std::pair<QString, QString>> faelle{
        {"  Helle Wohnung \n mit   Balkon.  ", "Helle Wohnung mit Balkon"},
        {"...", "..."},
        {"Charmante Altbauwohnung mit Stuck. Die Wohnung liegt ruhig im Hinterhaus und bietet viel Platz für die ganze "
         "Familie.",
         "Charmante Altbauwohnung mit Stuck"},
        {"Traumhafte Villa am See mit Bootssteg! Die Villa bietet auf drei Etagen viel Platz und einen großen Garten.",
         "Traumhafte Villa am See mit Bootssteg!"},
        {"Altbau in der Berliner Str. Nähe Park, frisch saniert. Mit Balkon, Keller und Stellplatz in der Tiefgarage "
         "des Hauses.",
         "Altbau in der Berliner Str. Nähe Park, frisch saniert"},
        {"Wohnung Nr. 5 im OG. Ruhige Lage mit Blick ins Grüne und einem großen Balkon nach Süden hin zum Park.",
         "Wohnung Nr. 5 im OG. Ruhige Lage mit Blick ins Grüne und einem großen Balkon"},
        {"Großzügige Maisonette mit Dachterrasse, zwei Bädern und Kamin über den Dächern der Altstadt mit Blick auf "
         "den Dom",
         "Großzügige Maisonette mit Dachterrasse"},
        {"Penthouse – Dachterrasse – Kamin – Blick über die Altstadt und den Fluss bis zu den Bergen im Süden der "
         "Stadt",
         "Penthouse – Dachterrasse – Kamin"},
        {"Ein Traum! Großzügige Maisonette mit Dachterrasse und zwei Bädern und Kamin über den Dächern der Altstadt",
         "Ein Traum! Großzügige Maisonette mit Dachterrasse und zwei Bädern und Kamin über"},
        {QString(100, u'x'), QString(80, u'x')},
    };
    for (const auto& [ein, aus] : faelle) {
        const QString k = TitelKuerzen::kuerzen(ein, 80);
        EXPECT_EQ(k, aus) << ein.toStdString();
        // size() counts UTF-16 units, so an umlaut or a dash in these examples counts as one. The
        // limit itself is allowed: the last two examples come out at exactly 80.
        EXPECT_LE(k.size(), 80);
    }
    // ersterSatz() gives nullopt when no sentence end is found, which lets the caller tell "no
    // sentence" from a text. An abbreviation is skipped, not taken as a stop to the search: after
    // "Ca." it goes on to "Zimmer.". The full stop is still part of the result here.
    EXPECT_EQ(TitelKuerzen::ersterSatz(QStringLiteral("ohne Ende")), std::nullopt);
    EXPECT_EQ(TitelKuerzen::ersterSatz(QStringLiteral("Wohnung im OG. Ruhig")), std::nullopt);
    EXPECT_EQ(TitelKuerzen::ersterSatz(QStringLiteral("Ca. drei Zimmer. Mehr")), "Ca. drei Zimmer.");
}

TEST(SchreibAuftrag, jsonUndTitel) {
    // The third argument is the current text, the fourth the tone. They treat QString()
    // differently: the empty current text is left out of the JSON, the empty tone is sent as "".
    const SchreibAuftrag leer(QStringLiteral("rewrite"), QStringLiteral("title"), QString(), QString());
    EXPECT_EQ(leer.json(), JSONWert::lesen(R"({"action":"rewrite","field":"title","tone":""})"));
    EXPECT_TRUE(leer.titelKuerzen());
    // With nullopt the tone key disappears altogether, unlike the empty string above.
    const SchreibAuftrag voll(QStringLiteral("portal"), QStringLiteral("description"), QStringLiteral("Alt"),
                              std::nullopt, QStringLiteral("is24"),
                              JSONWert::Objekt{{QStringLiteral("rooms"), JSONWert(3)}});
    EXPECT_EQ(
        voll.json(),
        JSONWert::lesen(
            R"({"action":"portal","field":"description","currentText":"Alt","portal":"is24","formular":{"rooms":3}})"));
    // Shortening depends on both action and field: an explanation about the title is not itself a
    // title. The field name is compared with case, so "Title" does not count.
    EXPECT_FALSE(SchreibAuftrag(QStringLiteral("explain"), QStringLiteral("title")).titelKuerzen());
    EXPECT_FALSE(SchreibAuftrag(QStringLiteral("rewrite"), QStringLiteral("Title")).titelKuerzen());
}

// ---- the stream on both sides ----

namespace {

// One of two interchangeable sides for the typed tests below, which rely on the same names in
// both: daten, antwort(), auftrag() and lauf(). The member order matters, since bestand is built
// from uhr and daten from bestand.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoSchreiben daten{bestand};

    // The demo answers by field: these pieces are what it streams for "misc".
    void antwort(const QList<QByteArray>&) {}
    // "misc" keeps title shortening out of the general tests, so the last value is the plain text
    // and no additional value follows it.
    static SchreibAuftrag auftrag() { return SchreibAuftrag(QStringLiteral("rewrite"), QStringLiteral("misc")); }

    // With -1 the stream is read to its end; a positive number stops the reading after that many
    // values. Time passes only through the test clock, so the run does not wait for real pauses.
    Ausgang lauf(Strom<QString> strom, int hoechstens = -1) {
        return mitUhrLesen(uhr, std::move(strom), hoechstens, 7ms, 400);
    }
};

// The counterpart with the real client talking to a local test server. u must stay before daten,
// which is built from its backend.
struct LiveSeite {
    BackendUmgebung u;
    BackendSchreiben daten{*u.backend};

    // Has to be called before lauf(), so that the server knows its answer when the request
    // arrives. Each entry becomes a chunk of its own, and the newline added here is what completes
    // the line for the reader.
    void antwort(const QList<QByteArray>& zeilen) {
        TestErwartung e;
        e.pfad = QStringLiteral("/functions/v1/ai-writing-assist");
        e.antwort.kopf = {{"Content-Type", "text/event-stream"}};
        for (const QByteArray& z : zeilen) e.antwort.stuecke.append({z + "\n", 2});
        u.server.erwarte(e);
    }
    static SchreibAuftrag auftrag() { return SchreibAuftrag(QStringLiteral("rewrite"), QStringLiteral("misc")); }

    // The result is shared with the running coroutine, which fills it while this function waits.
    // The check is an EXPECT because ASSERT macros need a void function; after a timeout the
    // values collected so far are still returned.
    Ausgang lauf(Strom<QString> strom, int hoechstens = -1) {
        auto aus = std::make_shared<Ausgang>();
        auto l = u.laufen(lesen(std::move(strom), aus, hoechstens));
        EXPECT_TRUE(l.fertig());
        return *aus;
    }
};

template <class S>
class SchreibVertrag : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so clock, server and stored data never carry
    // over from one test to the next.
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
// Each TYPED_TEST of this suite runs once per type in Seiten. A difference between demo and live
// therefore shows up as a failure of one side.
TYPED_TEST_SUITE(SchreibVertrag, Seiten);

// Turns a text into the lines a server would send, one piece per word. Every word but the first
// carries its leading space: "Helle Wohnung" becomes "Helle" and " Wohnung", which join to the
// original. As stueck() does not escape, the text must hold no quotes, backslashes or line breaks.
QList<QByteArray> zeilenVon(const QString& text) {
    QList<QByteArray> z{": willkommen"};
    const QStringList woerter = text.split(u' ');
    for (qsizetype i = 0; i < woerter.size(); ++i)
        z << stueck(((i ? QStringLiteral(" ") : QString()) + woerter[i]).toUtf8());
    // The piece after [DONE] proves that reading stops there: if it were read, the last value
    // would no longer match.
    z << "data: [DONE]" << stueck("nie gelesen");
    return z;
}

}  // namespace

TYPED_TEST(SchreibVertrag, jederWertIstDerGanzeTextBisher) {
    // The test class is a template, so the inherited member is found only through this->.
    auto& s = this->s;
    // The live server is fed the very text the demo writes by itself, which lets both sides share
    // one expectation.
    const QString text = DemoSchreiben::beispielText(s.auftrag());
    s.antwort(zeilenVon(text));
    const Ausgang a = s.lauf(s.daten.schreiben(s.auftrag()));
    EXPECT_EQ(a.fehler, std::nullopt);
    // One value per word, hence spaces plus one; the greeting comment must not add one. ASSERT,
    // because last() below needs a non-empty list.
    ASSERT_EQ(a.werte.size(), text.count(u' ') + 1);
    // Values are cumulative, not single pieces: a caller replaces its text with each value and
    // must not append.
    for (qsizetype i = 1; i < a.werte.size(); ++i) EXPECT_TRUE(a.werte[i].startsWith(a.werte[i - 1]));
    EXPECT_EQ(a.werte.last(), text);
}

TYPED_TEST(SchreibVertrag, einTitelEndetGekuerzt) {
    auto& s = this->s;
    const SchreibAuftrag titel(QStringLiteral("rewrite"), QStringLiteral("title"));
    // The full stop gives the live side something to shorten: its pieces add up to "... Lage.",
    // and a final value without the stop has to follow. The demo ignores antwort() and streams its
    // own title.
    const QString text = DemoSchreiben::beispielText(titel) + QStringLiteral(".");
    s.antwort(zeilenVon(text));
    const Ausgang a = s.lauf(s.daten.schreiben(titel));
    ASSERT_FALSE(a.werte.isEmpty());
    EXPECT_EQ(a.werte.last(), "Helles Einfamilienhaus mit Garten und Garage in ruhiger Lage");
}

TYPED_TEST(SchreibVertrag, angehaltenEndetOhneFehler) {
    auto& s = this->s;
    s.antwort(zeilenVon(DemoSchreiben::beispielText(s.auftrag())));
    // Stopping after two values is the reader's own choice, so it must be reported neither as an
    // error nor as a cancellation.
    const Ausgang a = s.lauf(s.daten.schreiben(s.auftrag()), 2);
    EXPECT_EQ(a.werte.size(), 2);
    EXPECT_EQ(a.fehler, std::nullopt);
    EXPECT_FALSE(a.abgebrochen);
}

// ---- live ----

namespace {
// Inheriting from the live side makes u, daten and lauf() directly usable in the tests, while
// testing::Test is what TEST_F requires.
struct LiveSchreiben : LiveSeite, testing::Test {};
}  // namespace

TEST_F(LiveSchreiben, anfrageUndTitelNurWennAnders) {
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/functions/v1/ai-writing-assist");
    e.json = JSONWert::lesen(R"({"action":"rewrite","field":"title","currentText":"Alt"})");
    e.kopf = {{"apikey", "pk-test"}, {"x-app-version", "1.4.0 (7)"}, {"authorization", "Bearer zugang-1"}};
    // Covers both line ends and several lines in one chunk, with a comment and an empty line
    // between. "data:[DONE]" lacks the space and is not recognised as the end, so here the stream
    // finishes with the response itself.
    e.antwort.stuecke = {{stueck("Hel") + "\r\n", 1}, {stueck("lo") + "\n:ping\n\ndata:[DONE]\n", 1}};
    u.server.erwarte(e);
    const Ausgang a = lauf(
        daten.schreiben(SchreibAuftrag(QStringLiteral("rewrite"), QStringLiteral("title"), QStringLiteral("Alt"))));
    // The shortened title equals "Hello", so no third value is sent. The demo differs here and
    // repeats its last value.
    EXPECT_EQ(a.werte, (QStringList{"Hel", "Hello"}));
    EXPECT_EQ(a.fehler, std::nullopt);
    u.keineAbweichungen();
}

// The line and the start of the next come in one chunk; the connection is cut once the line is in.
TEST_F(LiveSchreiben, abgeschnittenGibtWasKamUndDenFehler) {
    const Ausgang a = abgeschnittenLesen(
        u,
        [this] {
            TestErwartung e;
            // " Woh" is a whole data line that lacks just its newline. It must not become a value,
            // since without the line end the reader cannot know that the line is complete.
            e.antwort.stuecke = {{stueck("Helle") + "\n" + stueck(" Woh"), 1}, {stueck("nie") + "\n", testFrist}};
            u.server.erwarte(e);
        },
        [this] { return daten.schreiben(auftrag()); }, QStringLiteral("Helle"));
    EXPECT_EQ(a.werte, QStringList{"Helle"});
    ASSERT_TRUE(a.fehler);
    // A cut connection must stay distinguishable from a refusal by the server; which other kind it
    // is remains open here.
    EXPECT_NE(a.fehler->art(), RivurFehler::Art::server);
}

TEST_F(LiveSchreiben, ablehnungenMitDenTextenDerKi) {
    const auto& texte = Katalog::standard().schreibhilfe.fehler;
    struct Fall {
        int status;
        QByteArray koerper;
        RivurFehler erwartet;
    };
    // The status becomes the error code, and the text depends on the case: 429 and 401 use the
    // catalogue, 500 shows the "error" from the body, and 503, whose body is not JSON, falls back
    // to a sentence with the status number.
    for (const Fall& f : QList<Fall>{
             {429, "{}",
              RivurFehler::server(QStringLiteral("429"), texte.zuViele + QStringLiteral(". ") + texte.zuVieleText)},
             {401, "{}", RivurFehler::server(QStringLiteral("401"), texte.anmelden)},
             {500, R"({"error":"Modell überlastet"})",
              RivurFehler::server(QStringLiteral("500"), QStringLiteral("Modell überlastet"))},
             {503, "<html>weg</html>",
              RivurFehler::server(QStringLiteral("503"),
                                  QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (503)."))}}) {
        TestErwartung e;
        e.antwort = TestAntwort::text(f.status, f.koerper);
        u.server.erwarte(e);
        const Ausgang a = lauf(daten.schreiben(auftrag()));
        EXPECT_TRUE(a.werte.isEmpty());
        EXPECT_EQ(a.fehler, f.erwartet) << f.status;
    }
}

TEST_F(LiveSchreiben, ohneStueckKeinWert) {
    TestErwartung e;
    e.antwort.stuecke = {{"data: [DONE]\n", 1}};
    u.server.erwarte(e);
    // A title is requested on purpose: the shortening at the end must not turn "nothing received"
    // into an empty value, which would overwrite the user's title with nothing.
    const Ausgang a = lauf(daten.schreiben(SchreibAuftrag(QStringLiteral("rewrite"), QStringLiteral("title"))));
    EXPECT_TRUE(a.werte.isEmpty());
    EXPECT_EQ(a.fehler, std::nullopt);
}

// ---- demo ----

TEST(DemoSchreiben, texteNachAktionUndFeld) {
    const auto text = [](QString aktion, QString feld, std::optional<QString> t = {}, std::optional<QString> ton = {}) {
        return DemoSchreiben::beispielText(SchreibAuftrag(aktion, feld, t, ton));
    };
    EXPECT_TRUE(text("explain", "title").startsWith("In dieses Feld gehört"));
    // Three sentences shrink to two, with the blanks between them tidied. A text without a
    // sentence end gets a full stop, and one made only of blanks counts as missing, so the canned
    // title is used.
    EXPECT_EQ(text("shorten", "misc", " Eins. Zwei.  Drei. "), "Eins. Zwei.");
    EXPECT_EQ(text("shorten", "misc", "Ohne Punkt"), "Ohne Punkt.");
    EXPECT_EQ(text("shorten", "title", "   "), "Helles Einfamilienhaus mit Garten und Garage in ruhiger Lage");
    EXPECT_TRUE(text("rewrite", "description", {}, "premium")
                    .startsWith("**Hochwertig ausgestattet und mit viel Licht: Ihr neues Zuhause mit Garten.**\n\n"));
    EXPECT_TRUE(text("rewrite", "description", {}, "sachlich")
                    .startsWith("**Hell und gepflegt: Ihr neues Zuhause mit Garten.**"));
    EXPECT_EQ(text("rewrite", "features").count(u'\n'), 3);
}

// With the listing's form values the demo writes about that listing: a flat is no house with a
// garden; without a category the canned texts stay.
TEST(DemoSchreiben, schreibtVomGefragtenObjekt) {
    const JSONWert::Objekt wohnung = JSONWert::lesen(R"({"mainCategory":"apartment","rooms":3.5,"livingArea":96,
        "city":"Kempten","yearBuilt":2004,"hasBasement":true,"balconyTerrace":9.5,"parkingTypes":["underground"]})")
                                         .alsObjekt();
    const auto text = [](const char* feld, const JSONWert::Objekt& werte) {
        return DemoSchreiben::beispielText(SchreibAuftrag(QStringLiteral("rewrite"), QLatin1String(feld), std::nullopt,
                                                          std::nullopt, std::nullopt, werte));
    };
    for (const char* feld : {"description", "title", "location", "features"}) {
        const QString t = text(feld, wohnung);
        SCOPED_TRACE(feld);
        // contains() respects case, so "Zuhause" in the expected texts does not trip the check for
        // "Haus".
        EXPECT_FALSE(t.contains(QStringLiteral("Einfamilienhaus")) || t.contains(QStringLiteral("Garten")) ||
                     t.contains(QStringLiteral("Haus")))
            << t.toStdString();
    }
    // Numbers are written the German way, 3.5 as "3,5", but the year stays "2004" without a
    // thousands separator. Form values such as hasBasement and parkingTypes turn into list
    // entries.
    const QString beschreibung = text("description", wohnung);
    EXPECT_TRUE(beschreibung.startsWith(QStringLiteral("**Hell und gepflegt: Ihr neues Zuhause in Kempten.**\n\n")));
    EXPECT_TRUE(
        beschreibung.contains(QStringLiteral("Die Wohnung bietet 3,5 Zimmer auf 96 m² in einem Gebäude von 2004.")))
        << beschreibung.toStdString();
    EXPECT_TRUE(
        beschreibung.contains(QStringLiteral("- Balkon oder Terrasse mit 9,5 m²\n- Keller\n- Tiefgaragenstellplatz")));
    EXPECT_EQ(text("title", wohnung), QStringLiteral("Helle 3,5-Zimmer-Wohnung mit Balkon in Kempten"));
    EXPECT_TRUE(text("location", wohnung)
                    .startsWith(QStringLiteral("Die Wohnung liegt in einer ruhigen Wohnstraße in Kempten.")));

    // Without rooms, area and year the sentence falls back to "viel Platz" instead of leaving
    // gaps, and the garden may now be mentioned.
    const JSONWert::Objekt haus = JSONWert::lesen(R"({"mainCategory":"house","garden":true})").alsObjekt();
    EXPECT_TRUE(text("description", haus).contains(QStringLiteral("Das Haus bietet viel Platz.\n\n- Garten")));
    // No category (or no form values): the canned answers.
    EXPECT_EQ(text("title", JSONWert::lesen(R"({"rooms":2})").alsObjekt()),
              QStringLiteral("Helles Einfamilienhaus mit Garten und Garage in ruhiger Lage"));
}

TEST(DemoSchreiben, wortFuerWortMitPause) {
    DemoSeite s;
    auto aus = std::make_shared<Ausgang>();
    // l is declared after s and so is destroyed first; the stream still refers to the demo data
    // and its clock.
    Lauf<void> l(lesen(s.daten.schreiben(SchreibAuftrag(QStringLiteral("rewrite"), QStringLiteral("title"))), aus, -1));
    abarbeiten();
    EXPECT_TRUE(aus->werte.isEmpty());
    // Nothing arrives until the clock moves: one step of 28ms releases one word, and abarbeiten()
    // then lets the waiting coroutine run.
    s.uhr.vorstellen(28ms);
    abarbeiten();
    EXPECT_EQ(aus->werte, QStringList{"Helles"});
    // The bound of 20 steps makes a stream that never ends fail at the ASSERT below instead of
    // looping forever.
    for (int i = 0; i < 20 && !l.fertig(); ++i) {
        s.uhr.vorstellen(28ms);
        abarbeiten();
    }
    ASSERT_TRUE(l.fertig());
    // The title has nine words, and the shortened title follows as a tenth value. Having no final
    // full stop, it equals the ninth.
    EXPECT_EQ(aus->werte.size(), 10);
    EXPECT_EQ(aus->werte[8], aus->werte[9]);
}

TEST(DemoSchreiben, seltenerFallEndetEinmalOhneText) {
    DemoSeite s;
    // Must be set before the call it is meant for. The special case is an empty stream that ends
    // normally, so callers have to cope with no value and no error.
    s.bestand.naechsterAufrufBesonders(QStringLiteral("schreiben"));
    const Ausgang leer = s.lauf(s.daten.schreiben(DemoSeite::auftrag()));
    EXPECT_TRUE(leer.werte.isEmpty());
    EXPECT_FALSE(leer.fehler);
    // Only that one call: the next one writes again.
    EXPECT_FALSE(s.lauf(s.daten.schreiben(DemoSeite::auftrag())).werte.isEmpty());
}
