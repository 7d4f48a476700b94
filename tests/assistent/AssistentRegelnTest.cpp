// The guide's records and pure rules: rows and summaries from server JSON, the page context,
// answer markers against a whitelist (hostile addresses included), cards, dates, history
// groups, search and the save rule, and the address gate for links.

#include "support/Test.h"

#include "assistent/AssistentRegeln.h"
#include "katalog/Katalog.h"

#include <QTextBlock>
#include <QTextDocument>

#include <chrono>

using Rolle = GuideNachricht::Rolle;
using A = AssistentAktion;

namespace {

const QTimeZone berlin("Europe/Berlin");
const QString id1 = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString id2 = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");

KatalogAssistent::Gueltig gueltig() {
    KatalogAssistent::Gueltig g;
    g.routen = {"/objekte", "/konto/team", "javascript:alert(1)", "//boese.example", "rivur://objekte"};
    g.touren = {"erstesObjekt"};
    g.anker = {"portale"};
    g.abschnitte = {"bilder", "lage"};
    g.bearbeiten = {{"objekt", "Objekt bearbeiten"}};
    return g;
}

AssistentRegeln::Gelesen lesen(const QString& text) { return AssistentRegeln::lesen(text, gueltig(), berlin); }

}  // namespace

TEST(AssistentDatensaetze, gespraechAusZeilen) {
    const Gespraech nurId = Gespraech::lesen(JSONWert::lesen(R"({"id":")" + id1.toUtf8() + R"("})"));
    EXPECT_EQ(nurId, (Gespraech{QUuid(id1), std::nullopt, std::nullopt, {}, false, 0, std::nullopt, QString()}));
    const Gespraech voll = Gespraech::lesen(JSONWert::lesen(
        R"({"id":")" + id1.toUtf8() +
        R"(","title":"T","category":"recht","tags":["a","b"],"status":"archived","message_count":4,"last_message_at":"2026-02-01T08:05:03.123Z","created_at":"2026-01-01T00:00:00Z","extra":1})"));
    EXPECT_EQ(
        voll,
        (Gespraech{QUuid(id1), "T", "recht", {"a", "b"}, true, 4, "2026-02-01T08:05:03.123Z", "2026-01-01T00:00:00Z"}));

    for (const char* status : {R"("active")", "null", R"("Archived")"})
        EXPECT_FALSE(
            Gespraech::lesen(JSONWert::lesen(R"({"id":")" + id1.toUtf8() + R"(","status":)" + status + "}")).archiviert)
            << status;
    EXPECT_TRUE(Gespraech::lesen(JSONWert::lesen(R"({"id":")" + id1.toUtf8() + R"(","tags":null})")).tags.isEmpty());
    for (const char* falsch : {R"({"title":"x"})", R"({"id":"nein"})",
                               R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","message_count":"3"})"})
        EXPECT_THROW(Gespraech::lesen(JSONWert::lesen(falsch)), Dekodierfehler) << falsch;

    EXPECT_THROW(GespraechZusammenfassung::lesen(JSONWert::lesen(R"({"category":"x"})")), Dekodierfehler);
    EXPECT_EQ(GespraechZusammenfassung::lesen(JSONWert::lesen(R"({"title":"T","category":null})")),
              (GespraechZusammenfassung{"T", std::nullopt, std::nullopt}));

    Gespraech umbenannt = voll;
    umbenannt.titel = QStringLiteral("Anders");
    EXPECT_NE(umbenannt, voll);
    EXPECT_EQ(umbenannt.id, voll.id);
}

TEST(AssistentDatensaetze, seitenkontext) {
    KatalogAssistent k;
    k.seiten = {{"/objekte", "objekte", "Objekte", "Alle Objekte", {}, {"Frage"}},
                {"/objekte", "zweite", "Z", "z", {"x"}, {}}};
    const GuideKontext ohne = GuideKontext::aus(&k, QStringLiteral("/termine"), std::nullopt, std::nullopt);
    EXPECT_EQ(ohne.json(), JSONWert::lesen(R"({"route":"/termine","pathname":"/termine"})"));
    const GuideKontext mit = GuideKontext::aus(&k, QStringLiteral("/objekte"), QStringLiteral("/objekte/1"),
                                               QMap<QString, QString>{{"id", "1"}});
    EXPECT_EQ(mit.json(), JSONWert::lesen(R"({"route":"/objekte","pathname":"/objekte/1","state":{"id":"1"},
        "registry":{"pageId":"objekte","title":"Objekte","purpose":"Alle Objekte","keyActions":[]}})"));
    EXPECT_FALSE(GuideKontext::aus(&k, QStringLiteral("/Objekte"), std::nullopt, std::nullopt).registry);
}

TEST(AssistentDatensaetze, leerOderFehler) {
    const QString warnung = QStringLiteral("\u26A0\uFE0F Keine Verbindung.");
    for (const auto& [rolle, inhalt, erwartet] :
         QList<std::tuple<Rolle, QString, bool>>{{Rolle::assistent, " \n\t ", true},
                                                 {Rolle::assistent, "", true},
                                                 {Rolle::assistent, "\n\n" + warnung, true},
                                                 {Rolle::assistent, "Gern.", false},
                                                 {Rolle::nutzer, "", false},
                                                 {Rolle::nutzer, warnung, false}})
        EXPECT_EQ((GuideNachricht{QUuid::createUuid(), rolle, inhalt}.leerOderFehler()), erwartet)
            << inhalt.toStdString();
}

TEST(AssistentMarker, lesenNachDerFreigabe) {
    struct Fall {
        QString text;
        QList<A> aktionen;
    };
    const QList<Fall> faelle{
        {"[[tour:erstesObjekt]] [[tour:fremd]]", {A::tour("erstesObjekt")}},
        {"[[show:portale]][[goto:/konto/team]][[goto:/nirgends]]", {A::show("portale"), A::goto_("/konto/team")}},
        {"[[goto:/objekte]][[goto:/objekte]][[goto: /objekte ]]", {A::goto_("/objekte")}},
        {"[[go:listing:" + id1 + "]]", {A::goDetail(id1, std::nullopt)}},
        {"[[go:listing:" + id1.toUpper() + ":bilder]][[go:listing:" + id1 + ":keller]]",
         {A::goDetail(id1.toUpper(), "bilder")}},
        {"[[go:edit:" + id1 + ":objekt]][[go:edit:" + id1 + ":termin]][[go:listing:nein]]",
         {A::goDetail(id1, "Objekt bearbeiten")}},
        {"[[find:Preis]]", {A::find("", "Preis", std::nullopt)}},
        {"[[find:/objekte | a | b | k]][[find:/objekte|x|]][[find:/fremd|x]][[find:/objekte| ]]",
         {A::find("/objekte", "a|b", "k"), A::find("/objekte", "x", std::nullopt)}},
        {"[[go:/objekte|Preis]][[go:/objekte]]", {A::goFind("/objekte", "Preis", std::nullopt), A::go("/objekte")}},
        {"[[act:appointment|Besichtigung|2026-03-01T10:00|kein Datum|" + id1 + "]]",
         {A::terminAnlegen("Besichtigung", "2026-03-01T10:00", std::nullopt, id1)}},
        {"[[act:appointment|B|morgen]][[act:appointment||2026-03-01T10:00]][[act:appointment|B|2026-03-01T10:00|x|nein]"
         "]",
         {}},
        {"[[act:inquiry|" + id1 + "|contacted|Frau Roth]][[act:inquiry|" + id1 + "|Closed]]",
         {A::anfrageStand(id1, "contacted", "Frau Roth")}},
        {"[[act:appointment-delete|" + id1 + "||kaputt]]", {A::terminLoeschen(id1, std::nullopt, std::nullopt)}},
        {"[[act:appointment-reschedule|" + id1 + "|2026-03-02T10:00Z||Termin]][[act:appointment-reschedule|" + id1 +
             "|nie]]",
         {A::terminVerschieben(id1, "2026-03-02T10:00Z", std::nullopt, "Termin")}},
        {"[[act:appointment-status|" + id2 + "|confirmed]][[act:appointment-status|" + id2 + "|done]][[act:unbekannt|" +
             id2 + "]]",
         {A::terminStand(id2, "confirmed", std::nullopt)}},
        // Addresses are never places of the application, even when the whitelist holds them.
        {"[[goto:javascript:alert(1)]][[go://boese.example]][[goto:rivur://objekte]][[find:javascript:alert(1)|x]]",
         {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(lesen(f.text).aktionen, f.aktionen) << f.text.toStdString();

    const AssistentRegeln::Gelesen mitte = lesen(QStringLiteral("Geh zu [[goto:/objekte]] und sieh nach."));
    EXPECT_EQ(mitte.text, "Geh zu  und sieh nach.");
    EXPECT_EQ(lesen(QStringLiteral("Geh zu [[goto:/fremd]] und sieh nach.")).text, mitte.text);

    QString acht;
    for (int i = 0; i < 8; ++i) acht += QStringLiteral("[[find:/objekte|L%1]]").arg(i);
    const auto sechs = lesen(acht + QStringLiteral(" Ende"));
    ASSERT_EQ(sechs.aktionen.size(), 6);
    EXPECT_EQ(sechs.aktionen.last(), A::find("/objekte", "L5", std::nullopt));
    EXPECT_EQ(sechs.text, "Ende");

    // No marker: capital kind, empty payload; a payload of blanks is a marker yielding nothing.
    EXPECT_EQ(lesen(QStringLiteral("[[GOTO:/objekte]] [[goto:]] [[goto:  ]]x")).text, "[[GOTO:/objekte]] [[goto:]] x");
    EXPECT_EQ(lesen(QStringLiteral("a \t\nb\n\n\n\n c  \n")).text, "a\nb\n\n c");
    // Without a whitelist only a listing without section passes.
    EXPECT_EQ(AssistentRegeln::lesen("[[goto:/objekte]][[go:listing:" + id1 + "]]", std::nullopt, berlin).aktionen,
              (QList<A>{A::goDetail(id1, std::nullopt)}));
}

TEST(AssistentMarker, routenDesMitgeliefertenKatalogs) {
    // The shipped whitelist names the routes as the assistant writes them, with the leading "/".
    for (const char* route : {"/dashboard", "/objekte", "/objekte/neu", "/kontakte", "/termine", "/anfragen",
                              "/konto/expose", "/konto/team"}) {
        const auto g = AssistentRegeln::lesen(QStringLiteral("Hier entlang. [[goto:%1]]").arg(QLatin1String(route)));
        EXPECT_EQ(g.aktionen, QList<AssistentAktion>{A::goto_(QString::fromLatin1(route))}) << route;
    }
    EXPECT_TRUE(AssistentRegeln::lesen(QStringLiteral("[[goto:dashboard]]")).aktionen.isEmpty());
    const auto& seiten = Katalog::standard().assistent->seiten;
    ASSERT_FALSE(seiten.isEmpty());
    for (const auto& s : seiten) EXPECT_TRUE(s.route.startsWith(u'/')) << s.route.toStdString();
}

TEST(AssistentMarker, vorschauWaehrendDesStreams) {
    EXPECT_EQ(AssistentRegeln::vorschau(QStringLiteral("Hier: [[goto:/objekte]] weiter [[act:appoint")),
              "Hier:  weiter");
    EXPECT_EQ(AssistentRegeln::vorschau(QStringLiteral("Gleich [[")), "Gleich");
    EXPECT_EQ(AssistentRegeln::vorschau(QStringLiteral("Liste [1] bleibt")), "Liste [1] bleibt");
}

TEST(AssistentMarker, aktionsEigenschaften) {
    EXPECT_EQ(A::find("", "x", std::nullopt).zielRoute(), std::nullopt);
    EXPECT_EQ(A::goFind("/objekte", "x", std::nullopt).zielRoute(), "/objekte");
    EXPECT_EQ(A::goDetail(id1, std::nullopt).zielRoute(), std::nullopt);
    EXPECT_TRUE(A::goDetail(id1, std::nullopt).navigiert());
    EXPECT_FALSE(A::goto_("/objekte").navigiert());
    EXPECT_TRUE(A::terminStand(id1, "open", std::nullopt).aendertDaten());
    EXPECT_FALSE(A::goDetail(id1, std::nullopt).aendertDaten());
    EXPECT_TRUE(A::terminLoeschen(id1, std::nullopt, std::nullopt).istLoeschen());
    EXPECT_EQ(A::terminLoeschen(id1, "a\"b", std::nullopt).beschreibung(),
              "terminLoeschen(terminID: \"" + id1 + "\", titel: \"a\\\"b\", beginn: nil)");
    EXPECT_NE(qHash(A::go("/a")), qHash(A::goto_("/a")));
}

TEST(AssistentKarten, texteMitUndOhneKatalog) {
    const auto karte = [](const A& a, const KatalogAssistent* k) {
        return AssistentRegeln::bestaetigung(a, k, berlin);
    };
    EXPECT_EQ(karte(A::terminLoeschen(id1, std::nullopt, std::nullopt), nullptr),
              (AssistentRegeln::Karte{"terminLoeschen", "nichtRueckgaengig", "endgueltigLoeschen"}));
    EXPECT_EQ(karte(A::terminLoeschen(id1, std::nullopt, "2026-03-01T10:00"), nullptr).text,
              "01.03.2026, 10:00 · nichtRueckgaengig");
    EXPECT_EQ(karte(A::goto_("/objekte"), nullptr), (AssistentRegeln::Karte{"allgemein", "", "bestaetigen"}));
    EXPECT_EQ(karte(A::anfrageStand(id1, "weird", std::nullopt), nullptr).text, "weird");

    const KatalogAssistent& k = *Katalog::standard().assistent;
    EXPECT_EQ(karte(A::terminAnlegen("Besichtigung", "2026-03-01T10:00", std::nullopt, id1), &k),
              (AssistentRegeln::Karte{k.karte["terminAnlegen"],
                                      "\u201EBesichtigung\u201C \u2014 01.03.2026, 10:00" + k.karte["amObjekt"],
                                      k.karte["bestaetigen"]}));
    EXPECT_EQ(karte(A::terminVerschieben(id1, "2026-03-01T09:00Z", std::nullopt, "Zahnarzt"), &k).titel,
              "„Zahnarzt“ verschieben?");
    EXPECT_EQ(karte(A::terminVerschieben(id1, "2026-03-01T09:00Z", std::nullopt, std::nullopt), &k).text,
              "Neuer Termin: 01.03.2026, 10:00");
    EXPECT_EQ(karte(A::terminStand(id1, "confirmed", "X"), &k).text,
              "\u201EX\u201C \u2192 " + k.terminStatus.value("confirmed", "confirmed"));
}

TEST(AssistentDatum, isoUndAnzeige) {
    const QDateTime utc1005(QDate(2025, 1, 1), QTime(10, 0, 5), QTimeZone::utc());
    struct Fall {
        QString text;
        std::optional<QDateTime> erwartet;
    };
    const QList<Fall> faelle{
        {"2025-02-30T10:00", std::nullopt},
        {"2025-01-01T24:00", std::nullopt},
        {"2025-01-01T10:00:60", std::nullopt},
        {" 2025-01-01T10:00", std::nullopt},
        {"2025-01-01T10:00 ", std::nullopt},
        {"2025-01-01T10:00+19:00", std::nullopt},
        {"2025-01-01T10:00+0100Z", std::nullopt},
        {"2025-01-01", std::nullopt},
        {"2025-01-01T10:00", QDateTime(QDate(2025, 1, 1), QTime(9, 0), QTimeZone::utc())},
        {"2025-01-01T10:00:05.5Z", utc1005.addMSecs(500)},
        {"2025-01-01T11:00:05+01:00", utc1005},
        {"2025-01-01T11:00:05+0100", utc1005},
        {"2025-01-01T08:30:05-01:30", utc1005},
    };
    for (const Fall& f : faelle) {
        const auto d = AssistentRegeln::isoDatum(f.text, berlin);
        ASSERT_EQ(d.has_value(), f.erwartet.has_value()) << f.text.toStdString();
        if (d) {
            EXPECT_EQ(d->toMSecsSinceEpoch(), f.erwartet->toMSecsSinceEpoch()) << f.text.toStdString();
        }
    }
    EXPECT_EQ(AssistentRegeln::anzeigeDatum(QStringLiteral("gestern"), berlin), "gestern");
    EXPECT_EQ(AssistentRegeln::anzeigeDatum(QStringLiteral("2025-07-04T18:07:00Z"), berlin), "04.07.2025, 20:07");
    EXPECT_EQ(AssistentZeit::lokal(QDateTime(QDate(2026, 2, 1), QTime(8, 5, 3, 999), QTimeZone::utc()), berlin),
              "2026-02-01T09:05:03");

    Gespraech g{QUuid(id1), {}, {}, {}, false, 0, QStringLiteral("kaputt"), QStringLiteral("2026-01-01T00:00:00Z")};
    EXPECT_EQ(AssistentRegeln::zuletztDatum(g, berlin).toSecsSinceEpoch(), 0);
    g.zuletzt.reset();
    EXPECT_EQ(AssistentRegeln::zuletztDatum(g, berlin), QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

TEST(AssistentVerlauf, zeitgruppen) {
    const QDateTime jetzt(QDate(2026, 3, 30), QTime(0, 1), berlin);  // the day after the clock change
    const auto gespraech = [](QString zuletzt, QString titel) {
        return Gespraech{QUuid::createUuid(), titel, {}, {}, false, 0, zuletzt, QString()};
    };
    const QList<Gespraech> liste{
        gespraech("2026-03-29T23:59:00+02:00", "gestern spät"), gespraech("2026-03-24T12:00:00+01:00", "sechs Tage"),
        gespraech("2026-03-23T12:00:00+01:00", "sieben Tage"),  gespraech("kaputt", "unlesbar"),
        gespraech("2026-03-31T10:00:00+02:00", "Zukunft"),      gespraech("2026-03-30T00:00:30+02:00", "heute"),
    };
    const QList<AssistentRegeln::Gruppe> g = AssistentRegeln::gruppen(liste, jetzt, berlin, nullptr);
    ASSERT_EQ(g.size(), 4);
    const auto titel = [](const AssistentRegeln::Gruppe& x) {
        QStringList t;
        for (const Gespraech& e : x.gespraeche) t << *e.titel;
        return t;
    };
    EXPECT_EQ(g[0].schluessel, "today");
    EXPECT_EQ(g[0].titel, "today");
    EXPECT_EQ(titel(g[0]), (QStringList{"Zukunft", "heute"}));
    EXPECT_EQ(titel(g[1]), (QStringList{"gestern spät"}));
    EXPECT_EQ(titel(g[2]), (QStringList{"sechs Tage"}));
    EXPECT_EQ(titel(g[3]), (QStringList{"sieben Tage", "unlesbar"}));
    EXPECT_TRUE(AssistentRegeln::gruppen({}, jetzt, berlin, nullptr).isEmpty());
    const auto mitKatalog = AssistentRegeln::gruppen(liste.mid(0, 1), jetzt, berlin, &*Katalog::standard().assistent);
    EXPECT_EQ(mitKatalog.first().titel, Katalog::standard().assistent->verlauf.gruppen.value("yesterday", "yesterday"));
}

TEST(AssistentVerlauf, sucheUndThema) {
    const Gespraech g{QUuid(id1), QStringLiteral("Exposé Logo"), std::nullopt, {"druck", "pdf"}, false, 0, {}, {}};
    struct Fall {
        QString suche;
        std::optional<QString> thema;
        bool erwartet;
    };
    for (const Fall& f : QList<Fall>{{"", std::nullopt, true},
                                     {"  PDF \n", std::nullopt, true},
                                     {"logo druck", std::nullopt, true},
                                     {"expose", std::nullopt, false},
                                     {"", "sonstiges", true},
                                     {"", "recht", false},
                                     {"pdf", "recht", false}})
        EXPECT_EQ(AssistentRegeln::passt(g, f.suche, f.thema), f.erwartet) << f.suche.toStdString();
}

TEST(AssistentVerlauf, wasGespeichertWird) {
    const auto n = [](Rolle r, QString t) { return GuideNachricht{QUuid::createUuid(), r, t}; };
    const QString fehler = QStringLiteral("\u26A0\uFE0F Kein Netz.");
    const QList<GuideNachricht> alt{n(Rolle::nutzer, "a"), n(Rolle::assistent, "A")};
    const QList<GuideNachricht> chat = alt + QList{n(Rolle::nutzer, "b"), n(Rolle::assistent, fehler),
                                                   n(Rolle::nutzer, "c"), n(Rolle::assistent, "C")};
    EXPECT_EQ(AssistentRegeln::zuSpeichern(chat, 2), (QList<GuideNachricht>{chat[2], chat[4], chat[5]}));
    EXPECT_EQ(AssistentRegeln::zuSpeichern(chat, -3)->size(), 5);
    EXPECT_EQ(AssistentRegeln::zuSpeichern(chat, 6), std::nullopt);
    EXPECT_EQ(AssistentRegeln::zuSpeichern(chat.mid(0, 4), 0), std::nullopt);  // the last answer failed
    EXPECT_EQ(AssistentRegeln::zuSpeichern(chat.mid(0, 3), 2), std::nullopt);  // a question without answer
}

TEST(AssistentLinks, nurWebUndMailAdressen) {
    const QStringList erlaubt{"https://rivur.example/hilfe?x=1#a", "HTTPS://Rivur.Example/pfad",
                              "mailto:hilfe@rivur.example", "mailto:hilfe@rivur.example?subject=Frage"};
    for (const QString& a : erlaubt) EXPECT_TRUE(AssistentRegeln::linkZiel(a)) << a.toStdString();
    const QStringList feindlich{
        "javascript:alert(1)",
        // Plain http is refused as the desktop's gate refuses it.
        "http://rivur.example", "HTTP://rivur.example/hilfe", "JavaScript:alert(1)", "java\tscript:alert(1)",
        " javascript:alert(1)", "\njavascript:alert(1)", "\u200Bjavascript:alert(1)", "file:///etc/passwd",
        "data:text/html;base64,PHNjcmlwdD4=", "rivur://objekte/1", "vbscript:msgbox", "/konto/team", "../etc/passwd",
        "//boese.example/x", "rivur.example/hilfe", "https:boese.example", "https:///pfad", " https://rivur.example",
        "https://rivur.example ", "https://rivur.example/\u202Egpj.exe", "https://rivur.\nexample",
        "mailto:", "mailto:keine-adresse", "mailto:/etc@x", "", "#anker",
        // A user name or password before the host: the text reads "bank.example", the browser
        // goes to evil.example.
        "https://bank.example@evil.example/login", "https://konto:geheim@evil.example/"};
    for (const QString& a : feindlich) EXPECT_FALSE(AssistentRegeln::linkZiel(a)) << a.toStdString();
}

// Mail links: one plain address and at most a subject and a body of one line each; attachments,
// copies, headers and line breaks smuggled in never reach the mail program. What the gate gives
// is what the bubble opens.
TEST(AssistentLinks, MailLinksNurAdresseBetreffUndText) {
    const QList<std::pair<QString, std::optional<QString>>> faelle{
        {"mailto:hilfe@rivur.example", "mailto:hilfe@rivur.example"},
        {"mailto:hilfe@rivur.example?subject=Frage%20zum%20Objekt&body=Hallo",
         "mailto:hilfe@rivur.example?subject=Frage%20zum%20Objekt&body=Hallo"},
        {"mailto:hilfe@rivur.example?SUBJECT=Frage", "mailto:hilfe@rivur.example?subject=Frage"},
        {"mailto:hilfe@rivur.example?attach=/home/anna/.ssh/id_rsa", "mailto:hilfe@rivur.example"},
        {"mailto:hilfe@rivur.example?attachment=file:///etc/passwd&subject=Hi",
         "mailto:hilfe@rivur.example?subject=Hi"},
        {"mailto:hilfe@rivur.example?cc=a@boese.example&bcc=b@boese.example", "mailto:hilfe@rivur.example"},
        {"mailto:hilfe@rivur.example?subject=Hi%0D%0ABcc:b@boese.example", "mailto:hilfe@rivur.example"},
        {"mailto:hilfe@rivur.example?body=Zeile%0Azwei&subject=ok", "mailto:hilfe@rivur.example?subject=ok"},
        {"mailto:hilfe@rivur.example?subject=eins&subject=zwei", "mailto:hilfe@rivur.example?subject=eins"},
        {"mailto:hilfe@rivur.example?subject=a%26bcc%3Db@boese.example",
         "mailto:hilfe@rivur.example?subject=a%26bcc%3Db%40boese.example"},
        {"mailto:hilfe@rivur.example%0D%0ABcc:b@boese.example", std::nullopt},
        {"mailto:hilfe@rivur.example%0ABcc:b@boese.example", std::nullopt},
        {"mailto:a@rivur.example,b@boese.example", std::nullopt},
        {"mailto:a@rivur.example;b@boese.example", std::nullopt},
        {"mailto:a@rivur.example%2Cb@boese.example", std::nullopt},
        {"mailto:%20a@rivur.example", std::nullopt},
        {"mailto:?to=a@boese.example", std::nullopt},
        {"mailto:a@@rivur.example", std::nullopt},
    };
    for (const auto& [adresse, ziel] : faelle) {
        SCOPED_TRACE(adresse.toStdString());
        const std::optional<QUrl> ist = AssistentRegeln::linkZiel(adresse);
        ASSERT_EQ(ist.has_value(), ziel.has_value());
        if (ist) {
            EXPECT_EQ(ist->toString(QUrl::FullyEncoded), *ziel);
        }
    }
}

TEST(AssistentLinks, markdownBehaeltNurErlaubteLinks) {
    const QList<std::pair<QString, QString>> faelle{
        {"Siehe [Hilfe](https://rivur.example/hilfe).", "Siehe [Hilfe](https://rivur.example/hilfe)."},
        {"Schreib [uns](mailto:hilfe@rivur.example)", "Schreib [uns](mailto:hilfe@rivur.example)"},
        {"[Klick](javascript:alert(1)) hier", "Klick hier"},
        {"[Datei](file:///etc/passwd)", "Datei"},
        {"[App](rivur://objekte/1)", "App"},
        {"[relativ](/konto/team)", "relativ"},
        {"[Leer]( javascript:alert(1))", "Leer"},
        {"[Titel](https://rivur.example \"t\")", "Titel"},
        {"![Bild](https://rivur.example/a.png)", "Bild"},
        {"[**fett**](data:text/html,x)", "**fett**"},
        {"[[x](javascript:a)](https://rivur.example)", "[x](https://rivur.example)"},
        {"<https://rivur.example> und <javascript:alert(1)>", "<https://rivur.example> und \\<javascript:alert(1)>"},
        {"<a href=\"javascript:alert(1)\">x</a>", "\\<a href=\"javascript:alert(1)\">x\\</a>"},
        {"\\[kein](javascript:x) Link", "\\[kein\\](javascript:x) Link"},
        {"Liste [1] und (2)", "Liste \\[1\\] und (2)"},
        // Brackets of no inline link stay text: no reference can reach a definition.
        {"[x][1]\n\n[1]: javascript:alert(1)", "\\[x\\]\\[1\\]\n\n\\[1\\]: javascript:alert(1)"},
        {"`[x](javascript:a)` bleibt Code", "`[x](javascript:a)` bleibt Code"},
        {"[`]`](javascript:a)", "`]`"},  // the code span binds tighter: a link, refused
        // A bare "www." address would open as plain http: it stays text, as plain http links do.
        {"www.rivur.example und https://rivur.example/a.", "www\\.rivur.example und https://rivur.example/a."},
        {"[Seite](http://rivur.example/a) und http://rivur.example/b", "Seite und http\\://rivur.example/b"},
        {"ftp://boese.example/x", "ftp\\://boese.example/x"},
        {"[bank.example](https://bank.example@evil.example/login)", "bank.example"},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(AssistentRegeln::sichereLinks(ein), aus) << ein.toStdString();
}

namespace {

// Every address the Markdown renderer makes a link of, in both of its dialects.
QStringList anker(const QString& markdown) {
    QStringList ziele;
    for (const auto dialekt : {QTextDocument::MarkdownDialectCommonMark, QTextDocument::MarkdownDialectGitHub}) {
        QTextDocument dokument;
        dokument.setMarkdown(markdown, dialekt);
        for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) ziele << it.fragment().charFormat().anchorHref();
    }
    return ziele;
}

}  // namespace

// Every link form the renderer accepts goes through the one gate.
TEST(AssistentLinks, JedeLinkFormGehtDurchDasTor) {
    const QStringList feindlich{
        "[x](javascript:alert(1))",
        "[x][1]\n\n[1]: javascript:alert(1)",
        "[x][]\n\n[x]: file:///etc/passwd",
        "[x]\n\n[x]: javascript:alert(1)",
        "[x][1]\n\n   [1]: <javascript:alert(1)> \"t\"",
        "[`]`](javascript:a)",
        "[a`b](javascript:a)`c](https://rivur.example)",
        "<javascript:alert(1)> <file:///etc/passwd> <a@b>",
        "<a href=\"javascript:alert(1)\">x</a>",
        "ftp://boese.example/x und FTP://boese.example/y",
        "https://rivur.example/\u202Egpj.exe",
        "www.rivur.example/\u202Egpj.exe",
        "www.rivur.example und http://rivur.example [x](http://rivur.example) <http://rivur.example>",
        "[x](https://rivur.example/`](javascript:alert(1))`)",
        "![b](javascript:alert(1)) ![c][1]\n\n[1]: javascript:x",
        "[x](<javascript:alert(1)>)",
        "[x](&#106;avascript:alert(1))",
        "\\\\[x](javascript:alert(1))",
        "[x](javascript:alert(1) \"t\") [y]( javascript:z )",
        "<https://bank.example@evil.example/login> https://konto:geheim@evil.example/ und "
        "www.bank.example@evil.example",
    };
    for (const QString& text : feindlich) {
        const QString sicher = AssistentRegeln::sichereLinks(text);
        for (const QString& ziel : anker(sicher))
            EXPECT_TRUE(AssistentRegeln::linkZiel(ziel)) << text.toStdString() << " -> " << ziel.toStdString();
    }
    // Allowed links stay links.
    EXPECT_EQ(
        anker(AssistentRegeln::sichereLinks("[Hilfe](https://rivur.example/hilfe) <mailto:a@rivur.example>")).mid(0, 2),
        (QStringList{"https://rivur.example/hilfe", "mailto:a@rivur.example"}));
}

TEST(AssistentLinks, LinearUndOhneRekursion) {
    const auto start = std::chrono::steady_clock::now();
    const QString offen = AssistentRegeln::sichereLinks(QString(100000, u'['));
    EXPECT_EQ(offen.size(), 200000);  // every bracket stays text
    QString verschachtelt;
    for (int i = 0; i < 5000; ++i) verschachtelt += u'[';
    verschachtelt += u'x';
    for (int i = 0; i < 5000; ++i) verschachtelt += QStringLiteral("](javascript:a)");
    EXPECT_EQ(AssistentRegeln::sichereLinks(verschachtelt), QStringLiteral("x"));
    QString gut;
    for (int i = 0; i < 5000; ++i) gut += u'[';
    gut += u'x';
    for (int i = 0; i < 5000; ++i) gut += QStringLiteral("](https://rivur.example)");
    EXPECT_EQ(AssistentRegeln::sichereLinks(gut), gut);
    const QString gemischt = AssistentRegeln::sichereLinks(QString(50000, u'<') + QString(50000, u'`') +
                                                           QStringLiteral("https://a.b/ ").repeated(5000));
    EXPECT_FALSE(gemischt.isEmpty());
    EXPECT_EQ(AssistentRegeln::sichereLinks(QString(100000, u'<') + u'>').size(), 200001);
    // A scan that went back over the text for each bracket would take minutes here; the generous
    // bound leaves room for sanitizer builds on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}
