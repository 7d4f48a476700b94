/*
 * Holds the demo and the live source of inquiries to one contract, then tests what is particular
 * to each. The typed tests run once per environment and use just what both offer: the data source
 * and the id of an existing inquiry. The live tests replace the test server's standard answer for
 * single paths, pass everything else to the environment's own answers, and then read the recorded
 * requests. The demo test looks at the stock of contacts directly.
 */
#include "LeuteUmgebungen.h"

// What every inquiries data source does.
template <class U>
class AnfragenVertrag : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test works on an environment object
    // of its own. As the base class depends on a type parameter, the tests have to write this->u.
    U u;
};

using AnfragenQuellen = testing::Types<DemoAnfragenUmgebung, LiveAnfragenUmgebung>;
// A further source joins the contract by adding its environment to the type list above.
TYPED_TEST_SUITE(AnfragenVertrag, AnfragenQuellen);

TYPED_TEST(AnfragenVertrag, NeuesteZuerstUndGelesenMarkiert) {
    const QList<Anfrage> alle = warteAuf(this->u.daten.anfragenLaden({}));
    ASSERT_FALSE(alle.isEmpty());
    // Equal times are allowed, so the test asks for "not older" and not for strictly newer.
    for (qsizetype i = 1; i < alle.size(); ++i) EXPECT_GE(alle[i - 1].erstellt, alle[i].erstellt);
    warteAuf(this->u.daten.gelesenMarkieren(this->u.anfrage(), {}));
    // Loads the list again, because the change has to show in what the source returns next and not
    // in the copy fetched before.
    for (const Anfrage& a : warteAuf(this->u.daten.anfragenLaden({}))) {
        if (a.id == this->u.anfrage()) {
            EXPECT_FALSE(a.ungelesen());
        }
    }
}

TYPED_TEST(AnfragenVertrag, UnbekannteAnfrageFehlt) {
    auto& d = this->u.daten;
    // A freshly made id that no inquiry has.
    const QUuid weg = QUuid::createUuid();
    // The calls are wrapped and not run here, since abgelehnt has to make each call itself to
    // catch its error.
    const std::function<void()> aufrufe[] = {
        [&] { warteAuf(d.gelesenMarkieren(weg, {})); },
        [&] { warteAuf(d.standSetzen(weg, Anfrage::Stand::erledigt, {})); },
        [&] { warteAuf(d.zuweisen(weg, std::nullopt, {})); },
        [&] { warteAuf(d.loeschen(weg, {})); },
    };
    for (const auto& aufruf : aufrufe) EXPECT_EQ(abgelehnt(aufruf), RivurFehler::anfrageFehlt());
}

TYPED_TEST(AnfragenVertrag, UngueltigerEntwurfWirdNichtGesendet) {
    const MailZiel ziel = MailZiel::anfrage(this->u.anfrage());
    struct Fall {
        MailEntwurf entwurf;
        QString text;
    };
    // Blank means white space alone: two blanks as a subject, line breaks and a blank as a
    // message. Each case leaves the other field filled, so the message shows which check took
    // effect.
    const Fall faelle[] = {
        {{QStringLiteral("  "), QStringLiteral("Hallo")},
         QStringLiteral("Ohne Betreff wird die Mail nicht zugestellt.")},
        {{QStringLiteral("Betreff"), QStringLiteral("\n \n")}, QStringLiteral("Die Nachricht ist leer.")}};
    const QList<Nachricht> vorher = warteAuf(this->u.daten.mailsLaden(ziel, {}));
    for (const Fall& f : faelle) {
        const RivurFehler e = abgelehnt([&] { warteAuf(this->u.daten.mailSenden(ziel, f.entwurf, {})); });
        EXPECT_EQ(e.code(), QStringLiteral("400"));
        EXPECT_EQ(e.nachricht(), f.text);
    }
    // Equal lists before and after show that neither rejected draft left a mail in the history.
    EXPECT_EQ(warteAuf(this->u.daten.mailsLaden(ziel, {})), vorher);
}

TYPED_TEST(AnfragenVertrag, OhneMailsLeer) {
    // A contact without mails, even an unknown one, gives an empty list and not an error.
    EXPECT_TRUE(warteAuf(this->u.daten.mailsLaden(MailZiel::kontakt(QUuid::createUuid()), {})).isEmpty());
    EXPECT_FALSE(warteAuf(this->u.daten.maklerLaden({})).isEmpty());
}

// An inquiry deleted meanwhile: every change, and deleting it again, fails with the not-found
// error; clearing the agent leaves the inquiry without one.
TYPED_TEST(AnfragenVertrag, GeloeschtUndOhneMakler) {
    auto& d = this->u.daten;
    const QUuid id = this->u.anfrage();
    const QUuid makler = warteAuf(d.maklerLaden({})).first().id;
    // An agent is assigned first, so that clearing has something to remove; without this step the
    // check below could pass on an inquiry that had no agent from the start.
    warteAuf(d.zuweisen(id, makler, {}));
    warteAuf(d.zuweisen(id, std::nullopt, {}));
    for (const Anfrage& a : warteAuf(d.anfragenLaden({})))
        if (a.id == id) {
            EXPECT_FALSE(a.zustaendig);
        }

    warteAuf(d.loeschen(id, {}));
    for (const Anfrage& a : warteAuf(d.anfragenLaden({}))) EXPECT_NE(a.id, id);
    const std::function<void()> aufrufe[] = {
        [&] { warteAuf(d.gelesenMarkieren(id, {})); },
        [&] { warteAuf(d.standSetzen(id, Anfrage::Stand::erledigt, {})); },
        [&] { warteAuf(d.zuweisen(id, makler, {})); },
        [&] { warteAuf(d.loeschen(id, {})); },
    };
    // Code and wording are checked here, as this is the text a user reads after someone else has
    // deleted the inquiry.
    for (const auto& aufruf : aufrufe) {
        const RivurFehler e = abgelehnt(aufruf);
        EXPECT_EQ(e.code(), QStringLiteral("404"));
        EXPECT_EQ(e.nachricht(),
                  QStringLiteral("Diese Anfrage gibt es nicht mehr. Vielleicht wurde sie schon gelöscht."));
    }
}

namespace {

// The last body the live source sent to a server function.
JSONWert::Objekt funktionsKoerper(const LiveAnfragenUmgebung& u, const QString& funktion) {
    // Goes backwards from the newest request, so earlier calls to the same function do not get in
    // the way.
    for (qsizetype i = u.umgebung.server.anfragen().size() - 1; i >= 0; --i) {
        const TestAnfrage& a = u.umgebung.server.anfragen()[i];
        if (a.pfad == QStringLiteral("/functions/v1/") + funktion) return a.json().alsObjekt();
    }
    // The ASSERT macros return without a value and cannot be used in a function with a result. The
    // failure is recorded here, and the empty object lets the test go on.
    ADD_FAILURE() << "nichts an " << funktion.toStdString();
    return {};
}

// A missing key and a value that is not text both give an empty string, so comparing with "" would
// not tell them apart.
QString textWert(const JSONWert::Objekt& o, const char* schluessel) {
    return o.wert(QString::fromLatin1(schluessel)).value_or(JSONWert()).textWert().value_or(QString());
}

}  // namespace

// The live mail goes out trimmed and cut to 200 and 20,000 characters a person sees: a cut never
// splits an emoji with its modifier or a letter from its combining mark. A blank subject sends
// nothing.
TEST(AnfragenLive, MailWirdBegrenzt) {
    LiveAnfragenUmgebung u;
    // Answers the mail function itself and leaves all other paths to the environment, which the
    // data source may need on the way.
    u.umgebung.server.setzeStandard([&u](const TestAnfrage& a) {
        if (a.pfad == u"/functions/v1/kontakt-mail") return TestAntwort::json(200, R"({"warnung":null})");
        return u.antworten(a);
    });
    const QString emoji = QStringLiteral("\U0001F44D\U0001F3FD");  // thumbs up, medium skin tone
    // 199 letters and one emoji are exactly 200 visible characters, though the emoji takes four
    // UTF-16 units; the 50 letters behind it have to go.
    const QString betreff = QString(199, u'x') + emoji + QString(50, u'y');
    const QString zeichen = QStringLiteral("e\u0301");
    // Here 19,999 letters and the accented one make 20,000, and the last of them consists of two
    // code points.
    const QString text = QString(19999, u'a') + zeichen + QString(5000, u'b');
    // The two blanks in front must be removed before counting; otherwise they would use up two of
    // the 200 places and the emoji would be cut off.
    const MailEntwurf entwurf{QStringLiteral("  ") + betreff, text + QStringLiteral("\n")};
    warteAuf(u.daten.mailSenden(MailZiel::anfrage(u.anfrage()), entwurf, {}));
    const JSONWert::Objekt k = funktionsKoerper(u, QStringLiteral("kontakt-mail"));
    EXPECT_EQ(textWert(k, "betreff"), QString(199, u'x') + emoji);
    EXPECT_EQ(textWert(k, "text"), QString(19999, u'a') + zeichen);
    EXPECT_EQ(textWert(k, "ziel_typ"), QStringLiteral("inquiry"));
    // The id is expected in the form Kennung::klein gives, so a different spelling of the same id
    // would fail.
    EXPECT_EQ(textWert(k, "ziel_id"), Kennung::klein(u.anfrage()));

    const qsizetype vorher = u.umgebung.server.anfragen().size();
    const MailEntwurf leer{QStringLiteral(" \n "), QStringLiteral("Hallo")};
    const RivurFehler e = abgelehnt([&] { warteAuf(u.daten.mailSenden(MailZiel::anfrage(u.anfrage()), leer, {})); });
    EXPECT_EQ(e.code(), QStringLiteral("400"));
    // The number of requests is unchanged, so the draft was turned down before anything went to
    // the server.
    EXPECT_EQ(u.umgebung.server.anfragen().size(), vorher);
}

// The live history of sent mails: the 200 oldest, oldest first, an unreadable time dated now and
// a row without metadata as an empty text.
TEST(AnfragenLive, MailVerlauf) {
    LiveAnfragenUmgebung u;
    // The three rows differ in one respect each: the first is complete, the second has an
    // unreadable time and null as metadata, the third lacks the metadata key altogether.
    u.umgebung.server.setzeStandard([&u](const TestAnfrage& a) {
        if (a.pfad == u"/rest/v1/audit_events")
            return TestAntwort::json(
                200,
                R"([{"id":"e1","occurred_at":"2026-12-01T08:00:00Z","metadata":{"an":"ida@beispielpost.de",)"
                R"("betreff":"Ihre Anfrage","text":"Guten Tag"}},)"
                R"({"id":"e2","occurred_at":"kein Datum","metadata":null},{"id":"e3","occurred_at":"2026-12-02T08:00:00Z"}])");
        return u.antworten(a);
    });
    const QList<Nachricht> mails = warteAuf(u.daten.mailsLaden(MailZiel::kontakt(u.anfrage()), {}));
    ASSERT_EQ(mails.size(), 3);
    EXPECT_EQ(mails[0].gegenueber, QStringLiteral("ida@beispielpost.de"));
    EXPECT_EQ(mails[0].betreff, QStringLiteral("Ihre Anfrage"));
    EXPECT_EQ(mails[0].richtung, Nachricht::Richtung::ausgehend);
    // The time comes from the environment's clock and not from the system, which makes "now"
    // comparable.
    EXPECT_EQ(mails[1].zeitstempel, u.umgebung.uhr.jetzt());
    // Recipient and subject are absent, not empty, while the text is an empty string.
    for (const Nachricht& n : mails.mid(1)) {
        EXPECT_FALSE(n.gegenueber);
        EXPECT_FALSE(n.betreff);
        EXPECT_TRUE(n.text.isEmpty());
    }
    // Relies on the read of the history being the last request; a later one added to mailsLaden
    // would be examined in its place.
    const TestAnfrage& a = u.umgebung.server.anfragen().last();
    EXPECT_EQ(a.queryWert(QStringLiteral("limit")), QStringLiteral("200"));
    EXPECT_EQ(a.queryWert(QStringLiteral("order")), QStringLiteral("occurred_at.asc"));
    EXPECT_EQ(a.queryWert(QStringLiteral("entity_type")), QStringLiteral("eq.contact"));
    EXPECT_EQ(a.queryWert(QStringLiteral("entity_id")), QStringLiteral("eq.") + Kennung::klein(u.anfrage()));
}

// Without an office the lists are empty and nothing is asked; a server without the table has
// no inquiries; the agent is cleared with null.
TEST(AnfragenLive, OhneBueroOhneTabelleUndNull) {
    {
        LiveAnfragenUmgebung u;
        // Clearing the office alone is not enough: the source may look it up again, so the member
        // list is answered with no rows as well.
        u.umgebung.backend->organisationSetzen(std::nullopt);
        u.umgebung.server.setzeStandard([&u](const TestAnfrage& a) {
            if (a.pfad == u"/rest/v1/org_members") return TestAntwort::json(200, "[]");
            return u.antworten(a);
        });
        EXPECT_TRUE(warteAuf(u.daten.anfragenLaden({})).isEmpty());
        EXPECT_TRUE(warteAuf(u.daten.maklerLaden({})).isEmpty());
        // The office lookup reads the user's own profile; the agents' read would select their names.
        for (const TestAnfrage& a : u.umgebung.server.anfragen())
            EXPECT_TRUE(a.pfad != u"/rest/v1/listing_inquiries" &&
                        a.queryWert(QStringLiteral("select")) != QStringLiteral("id,legal_name"))
                << a.pfad.toStdString();
    }
    // Both codes stand for the missing table and need the same treatment; each gets a new
    // environment, so no earlier answer plays a part.
    for (const char* code : {"42P01", "PGRST205"}) {
        LiveAnfragenUmgebung u;
        u.umgebung.server.setzeStandard([&u, code](const TestAnfrage& a) {
            if (a.pfad == u"/rest/v1/listing_inquiries")
                return TestAntwort::json(404, QByteArray(R"({"code":")") + code + R"(","message":"missing"})");
            return u.antworten(a);
        });
        EXPECT_TRUE(warteAuf(u.daten.anfragenLaden({})).isEmpty()) << code;
    }
    LiveAnfragenUmgebung u;
    warteAuf(u.daten.zuweisen(u.anfrage(), std::nullopt, {}));
    const TestAnfrage& a = u.umgebung.server.anfragen().last();
    const std::optional<JSONWert> wert = a.json().alsObjekt().wert(QStringLiteral("assigned_to"));
    // The key has to be there with null as its value. Leaving it out would tell the server nothing
    // about the agent, so presence and value are checked separately.
    ASSERT_TRUE(wert);
    EXPECT_TRUE(wert->istNull());
}

// The demo's take-over: twice gives the one contact; an inquiry without a name becomes
// "Interessent".
TEST(AnfragenDemo, UebernahmeEinmalUndOhneName) {
    DemoAnfragenUmgebung u;
    // Counted before the first call, so that the difference of one below covers both calls.
    const qsizetype vorher = u.bestand.kontakte.kopie().size();
    const Kontakt erster = warteAuf(u.daten.alsKontaktUebernehmen(u.anfrage(), {}));
    const Kontakt zweiter = warteAuf(u.daten.alsKontaktUebernehmen(u.anfrage(), {}));
    // The second call returns the contact made by the first, equal in its content, and adds none.
    EXPECT_EQ(erster, zweiter);
    EXPECT_EQ(u.bestand.kontakte.kopie().size(), vorher + 1);
    EXPECT_EQ(erster.art, QStringLiteral("buyer"));
    EXPECT_EQ(erster.quelle, QStringLiteral("inquiry"));

    // This entry of the demo data has no name, which makes the substitute visible.
    const QUuid ohneName = DemoAnfragen::kennung(4);
    const Kontakt k = warteAuf(u.daten.alsKontaktUebernehmen(ohneName, {}));
    EXPECT_EQ(k.name, QStringLiteral("Interessent"));
}
