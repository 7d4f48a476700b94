/*
 * Checks the path from objects and contacts to the desktop's search index. suchEintrag turns one
 * record into an entry with a line, keywords and an address that Sprung can read back.
 * DesktopSuchePflege takes the lists that are loaded and passes them through DesktopSuche to an
 * index that only records its calls, so the tests compare those calls as text. A test clock drives
 * the waiting time, and the last test goes through the sign-out of the whole application state.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "services/AufzeichnenderSuchIndex.h"
#include "sprung/Sprung.h"
#include "zustand/DesktopSuchePflege.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

using namespace std::chrono_literals;

namespace {

const QUuid O = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-0000000000a1"));
const QUuid K = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-0000000000b1"));

// The blanks around the title are deliberate: the title goes into the entry unchanged, while the
// parts of the address are trimmed.
Objekt objekt(std::optional<QString> strasse, std::optional<QString> plz, std::optional<QString> ort) {
    Objekt o = Objekt::leer(O);
    o.titel = QStringLiteral(" Altbau ");
    o.strasse = std::move(strasse);
    o.plz = std::move(plz);
    o.ort = std::move(ort);
    return o;
}

Kontakt kontakt(QString art, std::optional<QString> telefon) {
    Kontakt k;
    k.id = K;
    k.name = QStringLiteral("Erika Muster");
    k.art = std::move(art);
    k.telefon = std::move(telefon);
    k.email = QStringLiteral(" erika@example.org ");
    return k;
}

}  // namespace

TEST(DesktopSuche, ZeileUndWorteEinesObjekts) {
    struct Fall {
        std::optional<QString> strasse, plz, ort;
        std::optional<QString> zeile;
        QStringList worte;
    };
    const QString o = QStringLiteral("Objekt"), i = QStringLiteral("Immobilie");
    // Missing, empty and blank parts count the same and leave no stray comma or space. Street and
    // place are joined as "Ring 2, 50667 Köln". The postcode appears in the line but not among the
    // keywords, where the place comes before the street.
    const QList<Fall> faelle{
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {o, i}},
        {QStringLiteral("  "),
         QString(),
         QStringLiteral(" Köln "),
         QStringLiteral("Köln"),
         {o, i, QStringLiteral("Köln")}},
        {QStringLiteral("Ring 2"),
         QStringLiteral("50667"),
         QStringLiteral("Köln"),
         QStringLiteral("Ring 2, 50667 Köln"),
         {o, i, QStringLiteral("Köln"), QStringLiteral("Ring 2")}},
        {QStringLiteral("Ring 2"),
         QStringLiteral("50667"),
         std::nullopt,
         QStringLiteral("Ring 2, 50667"),
         {o, i, QStringLiteral("Ring 2")}},
    };
    for (const auto& f : faelle) {
        auto e = suchEintrag(objekt(f.strasse, f.plz, f.ort));
        EXPECT_EQ(e.zeile, f.zeile);
        EXPECT_EQ(e.worte, f.worte);
        EXPECT_EQ(e.titel, QStringLiteral(" Altbau "));
        EXPECT_FALSE(e.telefon);
        // The address has to lead back to the same object; otherwise a hit in the search would
        // open something else.
        auto sprung = Sprung::lesen(e.adresse);
        ASSERT_TRUE(sprung);
        EXPECT_EQ(*sprung, Sprung::ziel(MitteilungsZiel::objekt(O)));
    }
}

TEST(DesktopSuche, EintragEinesKontakts) {
    // The label is passed in and becomes both the line and a keyword; the raw kind "buyer" appears
    // in neither. A phone number of blanks counts as none, so the element cannot be called.
    auto e = suchEintrag(kontakt(QStringLiteral("buyer"), QStringLiteral("   ")), QStringLiteral("Käufer"));
    EXPECT_EQ(e.zeile, QStringLiteral("Käufer"));
    EXPECT_EQ(e.worte, (QStringList{QStringLiteral("Kontakt"), QStringLiteral("Käufer")}));
    EXPECT_FALSE(e.telefon);
    EXPECT_EQ(e.email, QStringLiteral("erika@example.org"));
    EXPECT_FALSE(DesktopSuche::element(e, DesktopSuche::Gruppe::kontakte).anrufbar);
    EXPECT_EQ(*Sprung::lesen(e.adresse), Sprung::ziel(MitteilungsZiel::kontakt(K)));
}

namespace {
// The order of the members matters: they are built from top to bottom, and dienst needs index
// while pflege needs all the others. The lambdas hold this, so an Aufbau has to stay where it was
// created.
struct Aufbau {
    explicit Aufbau(const QString& name, bool demo = false)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          dienst(&index),
          pflege(
              dienst, einstellungen, demo, [this] { return objekte; }, [this] { return kontakte; }, uhr) {}
    AufzeichnenderSuchIndex index;
    Einstellungen einstellungen;
    TestUhr uhr;
    DesktopSuche dienst;
    // Without a value the list is not loaded yet, which is different from a loaded, empty list.
    std::optional<QList<Objekt>> objekte;
    std::optional<QList<Kontakt>> kontakte;
    DesktopSuchePflege pflege;
};
}  // namespace

// Only loaded lists are written; a kind missing from the catalog shows as its raw text.
TEST(DesktopSuche, AktualisierenSchreibtNurGeladeneListen) {
    Aufbau u(QStringLiteral("desktopsuche-geladen"));
    // With nothing loaded there is not even a delete, so entries from an earlier run would stay
    // until a list arrives.
    QCoro::waitFor(u.pflege.aktualisieren());
    EXPECT_TRUE(u.index.aufrufe.isEmpty());

    u.kontakte = QList<Kontakt>{kontakt(QStringLiteral("nachbar-xy"), QStringLiteral("0301"))};
    QCoro::waitFor(u.pflege.aktualisieren());
    // The group is deleted first and then filled, so records that have left the list do not linger
    // in the index.
    EXPECT_EQ(u.index.aufrufe, (QStringList{QStringLiteral("löschen kontakte"), QStringLiteral("hinzufügen 1")}));
    auto k = u.index.elemente.first();
    EXPECT_EQ(k.beschreibung, QStringLiteral("nachbar-xy"));
    EXPECT_TRUE(k.anrufbar);

    u.objekte = QList<Objekt>{objekt(QStringLiteral("Ring 2"), std::nullopt, std::nullopt)};
    u.index.aufrufe.clear();
    QCoro::waitFor(u.pflege.aktualisieren());
    // The contacts are still loaded but unchanged, and they are not written a second time; only
    // the new objects cause calls.
    EXPECT_EQ(u.index.aufrufe, (QStringList{QStringLiteral("löschen objekte"), QStringLiteral("hinzufügen 1")}));
}

TEST(DesktopSuche, DemoNurMitDemoAnmeldung) {
    // In demo mode a loaded list is not enough: nothing is written until the setting for the demo
    // sign-in is true.
    Aufbau u(QStringLiteral("desktopsuche-demo"), true);
    u.objekte = QList<Objekt>{objekt(std::nullopt, std::nullopt, std::nullopt)};
    QCoro::waitFor(u.pflege.aktualisieren());
    EXPECT_TRUE(u.index.aufrufe.isEmpty());
    u.einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    QCoro::waitFor(u.pflege.aktualisieren());
    // The delete of the group and the adding of its entry.
    EXPECT_EQ(u.index.aufrufe.size(), 2);
}

// The run waits two quiet seconds; a cancellation during the wait writes nothing.
TEST(DesktopSuche, PflegenWartetZweiSekunden) {
    Aufbau u(QStringLiteral("desktopsuche-pflegen"));
    u.objekte = QList<Objekt>{objekt(std::nullopt, std::nullopt, QStringLiteral("Köln"))};
    QObject besitzer;
    AufgabenBereich bereich(&besitzer);
    AbbruchQuelle erste;
    bereich.starten(erste.abbruch(), [&u](Abbruch a) { return u.pflege.pflegen(a); });
    // Short of the two seconds, so the first run is still waiting when it is cancelled.
    u.uhr.vorstellen(1500ms);
    erste.abbrechen();
    AbbruchQuelle zweite;
    bereich.starten(zweite.abbruch(), [&u](Abbruch a) { return u.pflege.pflegen(a); });
    // The clock is now at 3499 ms. The first run would have been due at 2000 ms, so an empty
    // record shows that the cancellation worked; the second began at 1500 ms and is due at 3500
    // ms.
    u.uhr.vorstellen(1999ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(u.index.aufrufe.isEmpty());
    u.uhr.vorstellen(1ms);
    QCoreApplication::processEvents();
    // Exactly one delete and one add: the second run wrote, the cancelled one did not.
    EXPECT_EQ(u.index.aufrufe, (QStringList{QStringLiteral("löschen objekte"), QStringLiteral("hinzufügen 1")}));
}

// Sign-out empties the desktop search, and the next user's lists are written afresh.
TEST(DesktopSuche, AbmeldenLeertDenIndex) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/desktopsuche-abmelden.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    AufzeichnenderSuchIndex index;
    // Set before the first entry, so that the recorder sees everything this test writes.
    zustand.desktopSuche().setzeIndex(index);
    const QList<SuchEintrag> liste{suchEintrag(objekt(std::nullopt, std::nullopt, std::nullopt))};
    QCoro::waitFor(zustand.desktopSuche().dienst().eintragen(liste, DesktopSuche::Gruppe::objekte));
    QCoro::waitFor(zustand.desktopSuche().dienst().eintragen(liste, DesktopSuche::Gruppe::kontakte));
    // Makes sure there is something to delete; otherwise the empty index after sign-out would say
    // nothing.
    ASSERT_EQ(index.elemente.size(), 1);

    QCoro::waitFor(zustand.abmelden());
    EXPECT_TRUE(index.elemente.isEmpty());
    EXPECT_TRUE(index.aufrufe.contains(QStringLiteral("alles löschen")));
    // Clears the record, so that the count below covers only the writing after sign-out.
    index.aufrufe.clear();
    QCoro::waitFor(zustand.desktopSuche().dienst().eintragen(liste, DesktopSuche::Gruppe::objekte));
    // The list is the same as before, yet it is deleted and added again: what was written for the
    // previous user must not make it count as unchanged.
    EXPECT_EQ(index.aufrufe.size(), 2);
}
