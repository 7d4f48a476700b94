/*
 * Checks that the app state builds the widget snapshot from demo data and passes it to a recording
 * widget service only when it changes. Aufbau wires clock, settings, demo data and services into
 * one AppZustand. The test takes that state through second factor, signed in and signed out,
 * comparing the current snapshot with the recorder's last entry. Both loads are awaited after
 * sign-in, because the expectations read the loaded lists.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "model/WidgetDienst.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

const QUuid ICH = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-00000000abcd"));

struct Aufbau {
    Aufbau()
        : einstellungen(testOrdner() + QStringLiteral("/schnappschuss.json")),
          bestand(uhr, 0ms, uhr.jetzt(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)) {
        zustand.widget().setzeDienst(widget);
    }
    // Members are built in this order, and later ones take earlier ones: bestand needs uhr,
    // dienste needs bestand, zustand needs dienste, einstellungen and uhr. widget comes after
    // zustand, so only the constructor body can hand it over.
    TestUhr uhr;
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    AufzeichnenderWidget widget;
};

}  // namespace

// Signed in, the snapshot is built from the loaded demo appointments, inquiries and listing
// titles and told to the widget host once per change; any other state gives the empty one.
TEST(SchnappschussZustand, DemoDaten) {
    Aufbau u;
    EXPECT_EQ(u.zustand.widget().schnappschuss(), Schnappschuss::leer());

    u.zustand.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), std::nullopt));
    EXPECT_EQ(u.zustand.widget().schnappschuss(), Schnappschuss::leer());
    // The count runs from the moment the service was set, so the empty snapshot must have been
    // told exactly once by now.
    ASSERT_EQ(u.widget.gezeigt.size(), 1);
    EXPECT_EQ(u.widget.gezeigt.last(), Schnappschuss::leer());

    u.zustand.sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{ICH, QStringLiteral("anna@example.org")}));
    warteAuf(u.zustand.objekte().ladenAusfuehren({}));
    warteAuf(u.zustand.anfragen().ladenAusfuehren(u.dienste.dienste().anfragen, {}));
    const QList<Termin>& termine = u.zustand.objekte().termine();
    const QList<Anfrage>& anfragen = u.zustand.anfragen().liste();
    ASSERT_FALSE(termine.isEmpty());
    ASSERT_FALSE(anfragen.isEmpty());

    const Schnappschuss s = u.zustand.widget().schnappschuss();
    EXPECT_TRUE(s.angemeldet);
    // Builds the expected value straight from the loaded lists, so this compares the state's
    // wiring; the checks below look at the contents themselves.
    EXPECT_EQ(s,
              Schnappschuss(termine, anfragen, [&u](const QUuid& id) { return u.zustand.widget().objektTitel(id); }));
    // The demo's two unread inquiries; the newest is about a loaded listing.
    EXPECT_EQ(s.ungeleseneAnfragen, 2);
    ASSERT_TRUE(s.anfrage);
    EXPECT_EQ(s.anfrage->name, QStringLiteral("Jana Pfister"));
    const auto neueste =
        std::find_if(anfragen.begin(), anfragen.end(), [&s](const Anfrage& a) { return a.id == s.anfrage->id; });
    ASSERT_NE(neueste, anfragen.end());
    const auto objekt = u.zustand.objekte().objekt(neueste->objektID);
    ASSERT_TRUE(objekt);
    EXPECT_EQ(s.anfrage->objekt, objekt->titel);
    const auto abgesagt = std::count_if(termine.begin(), termine.end(),
                                        [](const Termin& t) { return t.stand == Termin::Stand::abgesagt; });
    // Cancelled appointments are left out: five with one cancelled would give four.
    EXPECT_EQ(s.termine.size(), termine.size() - abgesagt);
    ASSERT_FALSE(u.widget.gezeigt.isEmpty());
    EXPECT_EQ(u.widget.gezeigt.last(), s);
    // Only neighbours must differ, since a snapshot may return later, as the empty one does on
    // signing out.
    for (qsizetype i = 1; i < u.widget.gezeigt.size(); ++i)
        EXPECT_NE(u.widget.gezeigt.at(i), u.widget.gezeigt.at(i - 1));

    // Loading the same again tells nothing new; signing out tells the empty snapshot.
    const qsizetype vorher = u.widget.gezeigt.size();
    warteAuf(u.zustand.anfragen().ladenAusfuehren(u.dienste.dienste().anfragen, {}));
    EXPECT_EQ(u.widget.gezeigt.size(), vorher);
    u.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    EXPECT_EQ(u.widget.gezeigt.last(), Schnappschuss::leer());
    EXPECT_EQ(u.widget.gezeigt.size(), vorher + 1);
}
