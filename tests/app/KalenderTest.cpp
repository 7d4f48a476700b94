#include "support/Test.h"
#include "support/TestUhr.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "kern/Text.h"
#include "services/AufzeichnenderKalender.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/KalenderTermin.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

const QUuid ICH = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-00000000abcd"));
const QUuid ANDERE = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-00000000ef01"));

// A demo state on a test clock with a recording calendar, signed in through the demo flag
// unless told otherwise.
struct Aufbau {
    explicit Aufbau(const QString& name, bool demoAngemeldet = true)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(uhr, 0ms, uhr.jetzt(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)) {
        einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), demoAngemeldet);
        zustand.kalenderSpiegel().setzeDienst(kalender);
        zustand.sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{ICH, QStringLiteral("anna@example.org")}));
    }
    TestUhr uhr;
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    AufzeichnenderKalender kalender;
};

}  // namespace

TEST(Kalender, FuerMich) {
    {
        Aufbau u(QStringLiteral("kalender-demo"), false);
        u.einstellungen.setzen(KalenderSpiegel::schluessel, Kennung::gross(ICH));
        EXPECT_FALSE(u.zustand.kalenderSpiegel().fuerMich());
    }
    Aufbau u(QStringLiteral("kalender-fuer"));
    EXPECT_FALSE(u.zustand.kalenderSpiegel().fuerMich());
    u.einstellungen.setzen(KalenderSpiegel::schluessel, Kennung::gross(ANDERE));
    EXPECT_FALSE(u.zustand.kalenderSpiegel().fuerMich());
    // The refresh for another user's mirror does nothing.
    warteAuf(u.zustand.kalenderSpiegel().abgleichen());
    EXPECT_TRUE(u.kalender.aufrufe.isEmpty());
    u.einstellungen.setzen(KalenderSpiegel::schluessel, Kennung::gross(ICH));
    EXPECT_TRUE(u.zustand.kalenderSpiegel().fuerMich());
    u.zustand.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), std::nullopt));
    EXPECT_FALSE(u.zustand.kalenderSpiegel().fuerMich());
}

// Switching on asks for access; granted, the owner is stored and the window of 30 days back
// and 365 ahead is mirrored with the appointments the data source reads.
TEST(Kalender, EinschaltenUndAbgleichen) {
    Aufbau u(QStringLiteral("kalender-an"));
    u.kalender.zugriff = false;
    EXPECT_FALSE(warteAuf(u.zustand.kalenderSpiegel().setzen(true)));
    EXPECT_FALSE(u.einstellungen.enthaelt(KalenderSpiegel::schluessel));
    EXPECT_EQ(u.kalender.aufrufe, QStringList{QStringLiteral("zugriff")});

    u.kalender.zugriff = true;
    u.kalender.aufrufe.clear();
    EXPECT_TRUE(warteAuf(u.zustand.kalenderSpiegel().setzen(true)));
    EXPECT_EQ(u.einstellungen.text(KalenderSpiegel::schluessel), Kennung::gross(ICH));
    const QDateTime jetzt = u.uhr.jetzt();
    const QList<Termin> termine =
        warteAuf(u.dienste.dienste().termine.termine(jetzt.addDays(-30), jetzt.addDays(365), {}));
    ASSERT_FALSE(termine.isEmpty());
    // Cancelled appointments are left out; the appointment's own notes never leave.
    QList<Termin> gespiegelt;
    for (const Termin& t : termine)
        if (t.stand != Termin::Stand::abgesagt) gespiegelt.append(t);
    ASSERT_LT(gespiegelt.size(), termine.size());
    ASSERT_EQ(u.kalender.aufrufe.size(), 2);
    EXPECT_EQ(u.kalender.aufrufe.at(1),
              QStringLiteral("abgleichen %1 2026-01-31T09:00:00Z 2027-03-02T09:00:00Z").arg(gespiegelt.size()));
    const KalenderAbgleich::Eintrag& erster = u.kalender.eintraege.first();
    EXPECT_EQ(erster.id, gespiegelt.first().id);
    const auto mitNotiz = std::find_if(termine.begin(), termine.end(), [](const Termin& t) { return t.notizen; });
    ASSERT_NE(mitNotiz, termine.end());
    for (const KalenderAbgleich::Eintrag& e : u.kalender.eintraege) EXPECT_FALSE(e.notiz.contains(*mitNotiz->notizen));

    // Off: the key goes and the mirrored events with it, also without anybody signed in.
    u.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    u.kalender.aufrufe.clear();
    EXPECT_TRUE(warteAuf(u.zustand.kalenderSpiegel().setzen(true)));
    EXPECT_FALSE(u.einstellungen.enthaelt(KalenderSpiegel::schluessel));
    EXPECT_EQ(u.kalender.aufrufe, QStringList{QStringLiteral("entfernen 2026-03-02T09:00:00Z")});
    EXPECT_TRUE(u.kalender.eintraege.isEmpty());
}

// A failed first run switches the mirror off again and reaches the caller.
TEST(Kalender, FehlerBeimEinschalten) {
    for (bool lesen : {true, false}) {
        Aufbau u(QStringLiteral("kalender-fehler"));
        if (lesen)
            u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("termine"));
        else
            u.kalender.scheitern = true;
        EXPECT_THROW(warteAuf(u.zustand.kalenderSpiegel().setzen(true)), RivurFehler);
        EXPECT_FALSE(u.einstellungen.enthaelt(KalenderSpiegel::schluessel));
    }
}

// The refresh waits two quiet seconds, a cancellation before writes nothing, and its failures
// are dropped.
TEST(Kalender, Pflegen) {
    Aufbau u(QStringLiteral("kalender-pflegen"));
    u.einstellungen.setzen(KalenderSpiegel::schluessel, Kennung::gross(ICH));
    QObject besitzer;
    AufgabenBereich bereich(&besitzer);
    AbbruchQuelle erste;
    bereich.starten(erste.abbruch(), [&u](Abbruch a) { return u.zustand.kalenderSpiegel().pflegen(a); });
    u.uhr.vorstellen(1500ms);
    erste.abbrechen();
    u.kalender.scheitern = true;
    bereich.starten([&u](Abbruch a) { return u.zustand.kalenderSpiegel().pflegen(a); });
    u.uhr.vorstellen(1999ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(u.kalender.aufrufe.isEmpty());
    u.uhr.vorstellen(1ms);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(u.kalender.aufrufe.size(), 1);
    EXPECT_TRUE(u.kalender.aufrufe.first().startsWith(QStringLiteral("abgleichen")));
}

// Sign-out removes the mirrored events but keeps the owner for the next sign-in.
TEST(Kalender, AbmeldenEntferntDieEintraege) {
    Aufbau u(QStringLiteral("kalender-abmelden"));
    ASSERT_TRUE(warteAuf(u.zustand.kalenderSpiegel().setzen(true)));
    u.kalender.aufrufe.clear();
    warteAuf(u.zustand.abmelden());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(u.kalender.aufrufe, QStringList{QStringLiteral("entfernen 2026-03-02T09:00:00Z")});
    EXPECT_EQ(u.einstellungen.text(KalenderSpiegel::schluessel), Kennung::gross(ICH));
}

// The event an appointment wants: none when cancelled, no length without a later end, the
// listing and contact lines only (never its own notes), the place trimmed.
TEST(Kalender, EintragEinesTermins) {
    Termin t;
    t.id = ANDERE;
    t.titel = QStringLiteral("Besichtigung\r\nAltbau");
    t.beginn = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    t.ort = QStringLiteral("  Köln ");
    t.notizen = QStringLiteral("Schlüssel beim Hausmeister");
    t.objektTitel = QStringLiteral("  Altbau Ehrenfeld ");
    t.kontaktName = QStringLiteral("   ");
    const auto e = KalenderAbgleich::eintrag(t);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ende, t.beginn);
    EXPECT_EQ(e->ort, QStringLiteral("Köln"));
    EXPECT_EQ(e->titel, QStringLiteral("Besichtigung\nAltbau"));
    EXPECT_EQ(e->notiz, QStringLiteral("Objekt: Altbau Ehrenfeld"));
    t.ende = t.beginn.addSecs(-60);
    EXPECT_EQ(KalenderAbgleich::eintrag(t)->ende, t.beginn);
    t.ende = t.beginn.addSecs(3600);
    EXPECT_EQ(KalenderAbgleich::eintrag(t)->ende, *t.ende);
    t.objektTitel.reset();
    t.kontaktName = QStringLiteral("Anna Berg");
    EXPECT_EQ(KalenderAbgleich::eintrag(t)->notiz, QStringLiteral("Kontakt: Anna Berg"));
    t.stand = Termin::Stand::abgesagt;
    EXPECT_FALSE(KalenderAbgleich::eintrag(t));
}

// The mirror into the calendar file end to end: switching on writes the window's appointments
// (the cancelled one left out, no appointment notes); switching off removes them and the file.
TEST(Kalender, DateiEndeZuEnde) {
    TestUhr uhr;
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/kalender-datei.json"));
    einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    DemoBestand bestand(uhr, 0ms, uhr.jetzt(), {});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr));
    zustand.sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{ICH, QStringLiteral("anna@example.org")}));
    QFile::remove(zustand.kalenderSpiegel().datei());
    ASSERT_TRUE(warteAuf(zustand.kalenderSpiegel().setzen(true)));
    QFile f(zustand.kalenderSpiegel().datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    f.close();
    const QList<Termin> termine =
        warteAuf(dienste.dienste().termine.termine(uhr.jetzt().addDays(-30), uhr.jetzt().addDays(365), {}));
    int erwartet = 0;
    for (const Termin& t : termine) {
        const bool drin = inhalt.contains(t.id.toString(QUuid::WithoutBraces).toLower().toUtf8());
        EXPECT_EQ(drin, t.stand != Termin::Stand::abgesagt) << t.titel.toStdString();
        if (t.notizen) {
            EXPECT_FALSE(inhalt.contains(t.notizen->toUtf8()));
        }
        erwartet += t.stand != Termin::Stand::abgesagt;
    }
    EXPECT_EQ(inhalt.count("BEGIN:VEVENT"), erwartet);
    EXPECT_EQ(einstellungen.text(KalenderSpiegel::kennung), zustand.kalenderSpiegel().datei());
    ASSERT_TRUE(warteAuf(zustand.kalenderSpiegel().setzen(false)));
    EXPECT_FALSE(QFile::exists(zustand.kalenderSpiegel().datei()));
    EXPECT_FALSE(einstellungen.enthaelt(KalenderSpiegel::kennung));
}
