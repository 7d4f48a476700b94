/*
 * Runs one set of notification tests against two data sources: the demo source working on its
 * in-memory stock, and the live client talking to a scripted HTTP server. Both environments offer
 * the same two things, daten and jetzt(), and the typed fixture relies on nothing else. In the
 * live case a call in a test becomes a request, antworten picks the rows through passt, changes
 * zeilen and replies, and the next load reads the result back. gtest builds a new fixture for each
 * test, so writes in one test don't reach another.
 */
#include "../backend/BackendUmgebung.h"

#include "backend/BackendMitteilungen.h"
#include "demo/DemoBestand.h"
#include "demo/DemoMitteilungen.h"
#include "kern/Aufgaben.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "support/Test.h"

#include <QTimeZone>

#include <algorithm>

namespace {

// The scripted session is valid for a day from the test clock's start.
const QDateTime start = TestUhr().jetzt();

struct DemoMitteilungenUmgebung {
    // Members are built in the order they are declared: bestand needs uhr and daten needs bestand,
    // so this order must stay.
    TestUhr uhr{start};
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoMitteilungen daten{bestand};
    QDateTime jetzt() const { return uhr.jetzt(); }
};

// The live notifications on the scripted server, which keeps the signed-in user's rows of
// "notifications" in memory (seeded with the demo samples) and applies the filters the
// client sends: "id", "recipient_id" and "read" by equality, "dismissed_at" by "is.null".
struct LiveMitteilungenUmgebung {
    BackendUmgebung umgebung;
    BackendMitteilungen daten{*umgebung.backend};
    QList<Mitteilung> zeilen = DemoMitteilungen::beispiel(start);

    LiveMitteilungenUmgebung() {
        // The handler captures this and works on zeilen, so a copied environment would still
        // answer from the rows of the one it was copied from.
        umgebung.server.setzeStandard([this](const TestAnfrage& a) { return antworten(a); });
    }
    QDateTime jetzt() const { return umgebung.uhr.jetzt(); }

    static QByteArray json(const Mitteilung& m) {
        JSONSchreiber s;
        s.setzen(u"id", Kennung::klein(m.id))
            .setzen(u"type", m.typ)
            .setzen(u"title", m.titel)
            .setzen(u"message", m.text);
        s.setzen(u"priority", m.dringlichkeit).optional(u"entity_type", m.bezug);
        if (m.bezugID) s.setzen(u"entity_id", Kennung::klein(*m.bezugID));
        s.setzen(u"read", m.gelesen);
        if (m.erledigt)
            s.setzen(u"dismissed_at", RivurDatum::iso(*m.erledigt));
        else
            s.null(u"dismissed_at");
        s.setzen(u"created_at", RivurDatum::iso(m.erstellt));
        return s.bytes();
    }

    // A filter missing from the query lets every row through, and one that is present must match
    // its exact text. For a read row, "eq.false" differs from "eq.true" and the row drops out; an
    // operator such as "neq.true" would match no row at all.
    bool passt(const TestAnfrage& a, const Mitteilung& m) const {
        if (const auto id = a.queryWert(QStringLiteral("id"));
            id && *id != QStringLiteral("eq.") + Kennung::klein(m.id))
            return false;
        // Rows carry no recipient of their own. The filter is compared with the signed-in user, so
        // another user's id matches nothing.
        if (const auto e = a.queryWert(QStringLiteral("recipient_id"));
            e && *e != QStringLiteral("eq.") + Kennung::klein(umgebung.nutzer()))
            return false;
        if (const auto r = a.queryWert(QStringLiteral("read")); r && *r != (m.gelesen ? u"eq.true" : u"eq.false"))
            return false;
        if (const auto d = a.queryWert(QStringLiteral("dismissed_at")); d && (*d != u"is.null" || m.erledigt))
            return false;
        return true;
    }

    TestAntwort antworten(const TestAnfrage& a) {
        if (a.pfad != u"/rest/v1/notifications") return TestAntwort::json(404, R"({"message":"unbekannt"})");
        if (a.methode == "GET") {
            QList<Mitteilung> sortiert = zeilen;
            // A stable sort on a copy: rows with the same created_at keep their order from zeilen,
            // and zeilen itself is not reordered.
            std::stable_sort(sortiert.begin(), sortiert.end(),
                             [](const Mitteilung& x, const Mitteilung& y) { return x.erstellt > y.erstellt; });
            // The text starts as a lone bracket, so a size above 1 means a row is already in and a
            // comma is due.
            QByteArray liste = "[";
            // first(n) requires n to be within the list, hence the minimum: five rows give 5, not
            // 100.
            for (const Mitteilung& m : std::as_const(sortiert).first(std::min<qsizetype>(sortiert.size(), 100)))
                if (passt(a, m)) liste += (liste.size() > 1 ? "," : "") + json(m);
            return TestAntwort::json(200, liste + "]");
        }
        if (a.methode == "PATCH") {
            const JSONWert k = a.json();
            // No matching row still ends in 204, so a write to an unknown id succeeds without
            // effect, as MarkierenUndLoeschen expects.
            for (Mitteilung& m : zeilen) {
                if (!passt(a, m)) continue;
                // A body without "read", or with a value that is no boolean, leaves the flag as it
                // was.
                if (const auto r = k.wert(QStringLiteral("read"))) m.gelesen = r->wahrWert().value_or(m.gelesen);
                // An absent key keeps the time, while a key whose value is no text, such as null,
                // clears it. That is how a handled row becomes active again.
                if (const auto d = k.wert(QStringLiteral("dismissed_at")))
                    m.erledigt = d->textWert() ? RivurDatum::lesen(*d->textWert()) : std::nullopt;
            }
            return TestAntwort::json(204, "");
        }
        if (a.methode == "DELETE") {
            // A DELETE without filters matches every row and empties the list.
            zeilen.removeIf([&](const Mitteilung& m) { return passt(a, m); });
            return TestAntwort::json(204, "");
        }
        return TestAntwort::json(405, "{}");
    }
};

QUuid nummer(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::mitteilung, n); }

template <class U>
class MitteilungenVertrag : public testing::Test {
protected:
    U u;
    QList<Mitteilung> alle() { return warteAuf(u.daten.mitteilungenLaden({})); }
    // Returns a reference into liste. With a temporary such as this->alle() it may be used only
    // within the same full expression; binding it to a name would leave it dangling.
    const Mitteilung& eine(const QList<Mitteilung>& liste, int n) {
        for (const Mitteilung& m : liste)
            if (m.id == nummer(n)) return m;
        throw std::runtime_error("fehlt");
    }
    static QList<QUuid> ids(const QList<Mitteilung>& liste) {
        QList<QUuid> r;
        for (const Mitteilung& m : liste) r.append(m.id);
        return r;
    }
};

using MitteilungsQuellen = testing::Types<DemoMitteilungenUmgebung, LiveMitteilungenUmgebung>;
TYPED_TEST_SUITE(MitteilungenVertrag, MitteilungsQuellen);

TYPED_TEST(MitteilungenVertrag, NeuesteZuerst) {
    const QList<Mitteilung> liste = this->alle();
    EXPECT_EQ(this->ids(liste), (QList<QUuid>{nummer(1), nummer(2), nummer(3), nummer(4), nummer(5)}));
    // Four of the five samples are open and three of those unread, so exactly one is open but
    // already read.
    EXPECT_EQ(std::count_if(liste.begin(), liste.end(), [](const Mitteilung& m) { return !m.erledigt; }), 4);
    EXPECT_EQ(std::count_if(liste.begin(), liste.end(), [](const Mitteilung& m) { return !m.erledigt && !m.gelesen; }),
              3);
    EXPECT_EQ(std::count_if(liste.begin(), liste.end(), [](const Mitteilung& m) { return m.istDringend(); }), 1);
    EXPECT_EQ(liste.at(1).ziel(),
              MitteilungsZiel::objekt(DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101), true));
    // 1440 seconds are 24 minutes before the clock's start.
    EXPECT_EQ(liste.first().erstellt, start.addSecs(-1440));
}

TYPED_TEST(MitteilungenVertrag, MarkierenUndLoeschen) {
    const QList<Mitteilung> vorher = this->alle();
    const QUuid fremd = QUuid(QStringLiteral("99999999-0000-4000-8000-000000000000"));
    warteAuf(this->u.daten.alsGelesenMarkieren(fremd, {}));
    warteAuf(this->u.daten.erledigtSetzen(fremd, true, {}));
    warteAuf(this->u.daten.mitteilungLoeschen(fremd, {}));
    // Compares whole rows, so a change to any compared field of any row by the three calls above
    // would show.
    EXPECT_EQ(this->alle(), vorher);

    warteAuf(this->u.daten.alsGelesenMarkieren(nummer(1), {}));
    EXPECT_TRUE(this->eine(this->alle(), 1).gelesen);

    // Handled again: the time becomes now; active again: no time, still read.
    warteAuf(this->u.daten.erledigtSetzen(nummer(5), true, {}));
    // Exact equality: the clock must still read the moment of the call, and in the live case the
    // time must also survive being written as text and read back.
    EXPECT_EQ(this->eine(this->alle(), 5).erledigt, this->u.jetzt());
    warteAuf(this->u.daten.erledigtSetzen(nummer(5), false, {}));
    EXPECT_FALSE(this->eine(this->alle(), 5).erledigt);
    EXPECT_TRUE(this->eine(this->alle(), 5).gelesen);

    warteAuf(this->u.daten.mitteilungLoeschen(nummer(3), {}));
    EXPECT_EQ(this->ids(this->alle()), (QList<QUuid>{nummer(1), nummer(2), nummer(4), nummer(5)}));
}

TYPED_TEST(MitteilungenVertrag, AlleAufEinmal) {
    warteAuf(this->u.daten.alleErledigen({}));
    const QList<Mitteilung> liste = this->alle();
    // 144000 seconds are 40 hours before the start. A source that stamped all rows alike would
    // show the current time here.
    EXPECT_EQ(this->eine(liste, 5).erledigt, start.addSecs(-144000));  // handled before: kept
    for (int n : {1, 2, 3, 4}) EXPECT_EQ(this->eine(liste, n).erledigt, this->u.jetzt()) << n;

    warteAuf(this->u.daten.alleAlsGelesenMarkieren({}));
    warteAuf(this->u.daten.alleAlsGelesenMarkieren({}));  // nothing left to mark: still fine
    for (const Mitteilung& m : this->alle()) EXPECT_TRUE(m.gelesen);
}

}  // namespace
