#include "support/Test.h"
#include "support/TestUhr.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "model/WidgetDienst.h"
#include "zustand/AppZustand.h"

using namespace std::chrono_literals;

namespace {

const QUuid ICH = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-00000000abcd"));

struct Umgebung {
    Umgebung()
        : einstellungen(testOrdner() + QStringLiteral("/schnappschuss.json")),
          bestand(uhr, 0ms, uhr.jetzt(), {}),
          dienste(bestand),
          zustand(std::nullopt, einstellungen, dienste.dienste(), dienste.dienste().anmeldung, true, nullptr, nullptr, uhr) {
        zustand.setzeWidget(widget);
    }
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
    Umgebung u;
    EXPECT_EQ(u.zustand.schnappschuss(), Schnappschuss::leer());

    u.zustand.setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), std::nullopt));
    EXPECT_EQ(u.zustand.schnappschuss(), Schnappschuss::leer());
    ASSERT_EQ(u.widget.gezeigt.size(), 1);
    EXPECT_EQ(u.widget.gezeigt.last(), Schnappschuss::leer());

    u.zustand.setzeStand(Sitzungsstand::angemeldet(Nutzer{ICH, QStringLiteral("anna@example.org")}));
    warteAuf(u.zustand.objekte().ladenAusfuehren({}));
    warteAuf(u.zustand.anfragen().ladenAusfuehren(u.dienste.dienste().anfragen, {}));
    const QList<Termin>& termine = u.zustand.objekte().termine();
    const QList<Anfrage>& anfragen = u.zustand.anfragen().liste();
    ASSERT_FALSE(termine.isEmpty());
    ASSERT_FALSE(anfragen.isEmpty());

    const Schnappschuss s = u.zustand.schnappschuss();
    EXPECT_TRUE(s.angemeldet);
    EXPECT_EQ(s, Schnappschuss(termine, anfragen, [&u](const QUuid& id) { return u.zustand.objektTitel(id); }));
    qsizetype ungelesen = std::count_if(anfragen.begin(), anfragen.end(), [](const Anfrage& a) { return a.ungelesen(); });
    EXPECT_EQ(s.ungeleseneAnfragen, ungelesen);
    if (s.anfrage) {
        // The demo inquiries are about demo listings, so the title is known.
        const auto& a = *std::find_if(anfragen.begin(), anfragen.end(), [&s](const Anfrage& x) { return x.id == s.anfrage->id; });
        EXPECT_EQ(s.anfrage->objekt, u.zustand.objekte().objekt(a.objektID)->titel);
    }
    ASSERT_FALSE(u.widget.gezeigt.isEmpty());
    EXPECT_EQ(u.widget.gezeigt.last(), s);
    for (qsizetype i = 1; i < u.widget.gezeigt.size(); ++i) EXPECT_NE(u.widget.gezeigt.at(i), u.widget.gezeigt.at(i - 1));

    // Loading the same again tells nothing new; signing out tells the empty snapshot.
    const qsizetype vorher = u.widget.gezeigt.size();
    warteAuf(u.zustand.anfragen().ladenAusfuehren(u.dienste.dienste().anfragen, {}));
    EXPECT_EQ(u.widget.gezeigt.size(), vorher);
    u.zustand.setzeStand(Sitzungsstand::abgemeldet());
    EXPECT_EQ(u.widget.gezeigt.last(), Schnappschuss::leer());
    EXPECT_EQ(u.widget.gezeigt.size(), vorher + 1);
}
