// The listings model against the demo data source.

#include "support/Test.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Format.h"
#include "kern/Uhr.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QSignalSpy>

#include <algorithm>

namespace {

const QUuid A = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001"));
const QUuid B = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000002"));

// A demo state without a window: its own demo store with no delay, settings in a test file.
struct DemoUmgebung {
    explicit DemoUmgebung(const QString& name)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand) {}
    AppZustand& zustand() {
        if (!m_zustand) m_zustand = std::make_unique<AppZustand>(Umgebungen::demo(dienste.dienste(), einstellungen));
        return *m_zustand;
    }
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    std::unique_ptr<AppZustand> m_zustand;
};

}  // namespace

// The listings model against the demo data source: sorting and splitting, replacing,
// removing, restoring and a failed reload that keeps the old lists.
TEST(ObjekteModell, GegenDieDemo) {
    DemoUmgebung u(QStringLiteral("objekte"));
    ObjekteModell& m = u.zustand().objekte();
    EXPECT_EQ(m.laden().art(), Ladestand::Art::nochNicht);
    warteAuf(m.ladenAusfuehren({}));
    ASSERT_EQ(m.laden().art(), Ladestand::Art::fertig);
    ASSERT_GE(m.liste().size(), 2);
    EXPECT_EQ(m.rowCount(), m.liste().size());
    for (int i = 1; i < m.liste().size(); ++i) EXPECT_GE(m.liste().at(i - 1).geaendertAm, m.liste().at(i).geaendertAm);
    for (const Objekt& o : m.liste()) {
        EXPECT_FALSE(o.imPapierkorbSeit);
        EXPECT_NE(o.rolle, ObjektRolle::einheit);
    }
    for (const Objekt& o : m.wohnungen()) EXPECT_EQ(o.rolle, ObjektRolle::einheit);

    // Replacing moves the listing to the top by rows.
    Objekt letzter = m.liste().last();
    letzter.titel = QStringLiteral("Neu betitelt");
    QSignalSpy entfernt(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy eingefuegt(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy zurueck(&m, &QAbstractItemModel::modelReset);
    const auto anzahl = m.liste().size();
    m.ersetzen(letzter);
    EXPECT_EQ(m.liste().size(), anzahl);
    EXPECT_EQ(m.liste().first().titel, QStringLiteral("Neu betitelt"));
    EXPECT_EQ(m.data(m.index(0), Qt::DisplayRole).toString(), QStringLiteral("Neu betitelt"));
    EXPECT_EQ(entfernt.count(), 1);
    EXPECT_EQ(eingefuegt.count(), 1);
    EXPECT_EQ(zurueck.count(), 0);

    // To the trash and back: archived, first in its list.
    const Objekt erster = m.liste().first();
    EXPECT_FALSE(warteAuf(m.loeschen(erster, false, false, {})));
    EXPECT_FALSE(m.objekt(erster.id()));
    ASSERT_FALSE(m.papierkorb().isEmpty());
    EXPECT_EQ(m.papierkorb().first().id(), erster.id());
    EXPECT_EQ(m.papierkorb().first().sichtbarkeit, Sichtbarkeit::archiviert());
    warteAuf(m.wiederherstellen(m.papierkorb().first(), {}));
    EXPECT_EQ(m.liste().first().id(), erster.id());
    EXPECT_FALSE(m.liste().first().imPapierkorbSeit);
    EXPECT_EQ(m.liste().first().sichtbarkeit, Sichtbarkeit::archiviert());

    // Search: trimmed, any case; blanks only find nothing.
    EXPECT_TRUE(m.suchen(QStringLiteral("   ")).isEmpty());
    const Objekt& mitOrt =
        *std::find_if(m.liste().begin(), m.liste().end(), [](const Objekt& o) { return o.ort.has_value(); });
    EXPECT_TRUE(m.suchen(QStringLiteral("  ") + mitOrt.ort->toUpper()).contains(mitOrt));

    // A failed reload keeps the lists and shows the failure; loading once does nothing now.
    const auto vorher = m.liste();
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    warteAuf(m.ladenAusfuehren({}));
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinNetz()));
    EXPECT_FALSE(m.laden().meldung().isEmpty());
    EXPECT_EQ(m.liste(), vorher);
    warteAuf(m.ladenWennNoetig({}));
    EXPECT_EQ(m.laden().art(), Ladestand::Art::fehler);
}

TEST(ObjekteModell, ErsterLadefehlerUndPreiszeile) {
    DemoUmgebung u(QStringLiteral("objekte2"));
    ObjekteModell& m = u.zustand().objekte();
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    QSignalSpy laden(&m, &ObjekteModell::ladenGeaendert);
    warteAuf(m.ladenAusfuehren({}));
    EXPECT_TRUE(m.liste().isEmpty());
    EXPECT_EQ(m.laden().art(), Ladestand::Art::fehler);
    EXPECT_EQ(laden.count(), 2);  // laedt, then fehler

    Objekt einzel = Objekt::leer(A);
    EXPECT_EQ(m.preisZeile(einzel), Format::preis(std::nullopt, einzel.waehrung, einzel.vermarktungsart));
    Objekt einheit = Objekt::leer(B);
    einheit.rolle = ObjektRolle::einheit;
    einheit.projektID = A;
    // The project is not loaded: no answer before a load ended, false after.
    EXPECT_EQ(m.projektGesamtverkauf(einheit), std::optional<bool>(false));
}
