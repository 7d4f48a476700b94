// The shared links sheet and its cards: the view models on the demo share links with a test
// clock (first load, created links, reports by id, overlapping changes, the password row), and
// the sheet offscreen with its share menu.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/objektlinks/LinkKarte.h"
#include "bereiche/objektlinks/LinkKarteModell.h"
#include "bereiche/objektlinks/ObjektLinksBlatt.h"
#include "bereiche/objektlinks/ObjektLinksModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

// The demo's share links with changes recorded and, when asked, each change held back for a
// given time on the test clock.
class SkriptLinks final : public ObjektLinkDaten {
public:
    SkriptLinks(ObjektLinkDaten& demo, Uhr& uhr) : m_demo(demo), m_uhr(uhr) {}
    QList<LinkAenderung> aenderungen;
    QList<std::chrono::milliseconds> verzoegerungen;
    int pinAbrufe = 0;

    QCoro::Task<QList<ObjektLink>> linksLaden(QUuid o, Abbruch ab) override { return m_demo.linksLaden(o, ab); }
    QCoro::Task<ObjektLink> linkErstellen(QUuid o, ObjektLink::Art a, QString b, std::optional<QString> p,
                                          std::optional<QDateTime> e, Abbruch ab) override {
        return m_demo.linkErstellen(o, a, b, p, e, ab);
    }
    QCoro::Task<ObjektLink> linkAendern(QUuid l, LinkAenderung a, Abbruch ab) override {
        aenderungen.append(a);
        if (!verzoegerungen.isEmpty()) co_await m_uhr.warten(verzoegerungen.takeFirst(), ab);
        co_return co_await m_demo.linkAendern(l, a, ab);
    }
    QCoro::Task<QString> pinZeigen(QUuid l, Abbruch ab) override {
        ++pinAbrufe;
        return m_demo.pinZeigen(l, ab);
    }
    QCoro::Task<void> linkLoeschen(QUuid l, Abbruch ab) override { return m_demo.linkLoeschen(l, ab); }
    QCoro::Task<EinblickLink> einblickErstellen(QUuid o, QStringList a, std::optional<QString> e, Abbruch ab) override {
        return m_demo.einblickErstellen(o, a, e, ab);
    }
    QCoro::Task<void> einblickSperren(QUuid o, Abbruch ab) override { return m_demo.einblickSperren(o, ab); }

private:
    ObjektLinkDaten& m_demo;
    Uhr& m_uhr;
};

struct Aufbau {
    TestUhr uhr;
    // A delay, so that each call stays open until the clock moves.
    DemoBestand bestand{uhr, std::chrono::milliseconds(10), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    SkriptLinks daten{dienste.dienste().objektLinks, uhr};
    AufgabenBereich aktionen;
    Objekt objekt = [] {
        Objekt o = Objekt::leer(QUuid::createUuid());
        o.titel = QStringLiteral("Villa am See");
        return o;
    }();
    std::unique_ptr<ObjektLinksModell> m = std::make_unique<ObjektLinksModell>(
        ObjektLinksModell::Teile{daten, uhr, aktionen, QUrl(QStringLiteral("https://rivur.example"))}, objekt);

    void vor(std::chrono::milliseconds dauer = 10ms) {
        uhr.vorstellen(dauer);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void geladen() {
        m->laden();
        vor();
        ASSERT_EQ(m->ansicht(), ObjektLinksModell::Ansicht::liste);
    }
    ObjektLink zeile(int i) const { return m->zeilen().eintrag(i); }
    ObjektLink neuer(const QString& name) {
        ObjektLink l;
        l.id = QUuid::createUuid();
        l.bezeichnung = name;
        l.url = QStringLiteral("https://rivur.example/o/neu");
        l.erstelltAm = QStringLiteral("2026-03-02T09:00:00.000Z");
        return l;
    }
};

}  // namespace

TEST(ObjektLinksModell, ErsteLadungUndTitel) {
    Aufbau a;
    EXPECT_EQ(a.m->ansicht(), ObjektLinksModell::Ansicht::laedt);
    a.geladen();
    ASSERT_EQ(a.m->zeilen().anzahl(), 2);
    EXPECT_EQ(a.zeile(0).art, ObjektLink::Art::privat);
    EXPECT_EQ(a.zeile(1).bezeichnung, QStringLiteral("Aushang Bäckerei"));
    EXPECT_EQ(a.zeile(1).art, ObjektLink::Art::oeffentlich);
    EXPECT_EQ(a.m->titel(), QStringLiteral("Villa am See"));

    Objekt ohne = Objekt::leer(QUuid::createUuid());
    ohne.titel = QStringLiteral("  ");
    ObjektLinksModell m({a.daten, a.uhr, a.aktionen, {}}, ohne);
    EXPECT_EQ(m.titel(), QStringLiteral("Objekt ohne Titel"));
}

TEST(ObjektLinksModell, NeuerLinkZuerstAuchWaehrendDerErstenLadung) {
    Aufbau a;
    a.m->laden();
    a.m->erstellt(a.neuer(QStringLiteral("Neu")));
    EXPECT_EQ(a.m->ansicht(), ObjektLinksModell::Ansicht::liste);
    EXPECT_EQ(a.m->zeilen().anzahl(), 1);
    a.vor();  // the load's answer replaces the list
    EXPECT_EQ(a.m->zeilen().anzahl(), 2);
    const ObjektLink n = a.neuer(QStringLiteral("Danach"));
    a.m->erstellt(n);
    ASSERT_EQ(a.m->zeilen().anzahl(), 3);
    EXPECT_EQ(a.zeile(0).id, n.id);
}

TEST(ObjektLinksModell, FehlschlagUndErneutLaden) {
    Aufbau a;
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("linksLaden"));
    a.m->laden();
    a.vor();
    EXPECT_EQ(a.m->ansicht(), ObjektLinksModell::Ansicht::fehler);
    EXPECT_EQ(a.m->ladeFehler(), RivurFehler::keinNetz().meldung());
    a.m->erneutLaden();
    EXPECT_EQ(a.m->ansicht(), ObjektLinksModell::Ansicht::laedt);
    a.vor();
    EXPECT_EQ(a.m->ansicht(), ObjektLinksModell::Ansicht::liste);
}

// A card's answer after another link left the list replaces its own row, by id; a report for
// an id no longer listed is dropped; the last delete leaves the empty state.
TEST(ObjektLinksModell, MeldungenNachIdUndLeererZustand) {
    Aufbau a;
    a.geladen();
    const QUuid erster = a.zeile(0).id, zweiter = a.zeile(1).id;
    LinkKarteModell k1(*a.m, erster), k2(*a.m, zweiter);
    a.daten.verzoegerungen = {100ms};
    k2.aktivSetzen(false);  // held back
    k1.loeschen();
    a.vor();
    ASSERT_EQ(a.m->zeilen().anzahl(), 1);
    EXPECT_EQ(a.zeile(0).id, zweiter);
    EXPECT_TRUE(a.zeile(0).aktiv);
    a.vor(100ms);
    ASSERT_EQ(a.m->zeilen().anzahl(), 1);
    EXPECT_EQ(a.zeile(0).id, zweiter);
    EXPECT_FALSE(a.zeile(0).aktiv);
    a.m->geaendert(erster, a.zeile(0));  // a stale report
    EXPECT_EQ(a.m->zeilen().anzahl(), 1);
    k2.loeschen();
    a.vor();
    EXPECT_EQ(a.m->ansicht(), ObjektLinksModell::Ansicht::leer);
}

TEST(LinkKarteModell, UeberlappendeAenderungenNeuesteZaehlt) {
    Aufbau a;
    a.geladen();
    LinkKarteModell k(*a.m, a.zeile(1).id);
    a.daten.verzoegerungen = {200ms, 50ms};
    k.aktivSetzen(false);
    k.aktivSetzen(true);
    EXPECT_TRUE(k.arbeitet());
    a.vor(60ms);
    EXPECT_TRUE(k.link().aktiv);
    EXPECT_TRUE(k.arbeitet());  // the first still runs
    a.vor(200ms);
    EXPECT_TRUE(k.link().aktiv);  // the older answer is not applied
    EXPECT_FALSE(k.arbeitet());
}

TEST(LinkKarteModell, StandDeckkraftSperreUndAblauf) {
    Aufbau a;
    a.geladen();
    const QDateTime jetzt = a.uhr.jetzt();
    LinkKarteModell k(*a.m, a.zeile(1).id);
    EXPECT_FALSE(k.standText(jetzt));
    EXPECT_EQ(k.deckkraft(jetzt), 1.0);
    EXPECT_EQ(k.teilenName(jetzt), QStringLiteral("Teilen"));
    // Expiry at exactly now counts as expired.
    ObjektLink l = a.zeile(1);
    l.ablaufAm = ObjektLinkRegeln::zeitText(jetzt);
    l.gesperrtBis = ObjektLinkRegeln::zeitText(jetzt.addSecs(-60));
    a.m->geaendert(l.id, l);
    EXPECT_EQ(k.standText(jetzt), QStringLiteral("Abgelaufen"));
    EXPECT_EQ(k.deckkraft(jetzt), 0.78);
    EXPECT_EQ(k.teilenName(jetzt), QStringLiteral("Teilen (der Link ist gerade aus)"));
    EXPECT_FALSE(k.sperrHinweis(jetzt));
    l.aktiv = false;
    l.gesperrtBis = ObjektLinkRegeln::zeitText(jetzt.addSecs(600));
    a.m->geaendert(l.id, l);
    EXPECT_EQ(k.standText(jetzt), QStringLiteral("Aus"));
    ASSERT_TRUE(k.sperrHinweis(jetzt));
    EXPECT_TRUE(k.sperrHinweis(jetzt)->startsWith(QStringLiteral("Nach zu vielen falschen Passwörtern bis ")));

    // The switch sends the day 30 ahead, or the removal.
    k.ablaufSchalten(true);
    a.vor();
    ASSERT_EQ(a.daten.aenderungen.size(), 1);
    ASSERT_TRUE(a.daten.aenderungen[0].ablauf && *a.daten.aenderungen[0].ablauf);
    EXPECT_EQ((*a.daten.aenderungen[0].ablauf)->toLocalTime().date(), jetzt.toLocalTime().date().addDays(30));
    ASSERT_TRUE(k.link().ablaufDatum());
    k.ablaufSchalten(false);
    a.vor();
    ASSERT_EQ(a.daten.aenderungen.size(), 2);
    EXPECT_TRUE(a.daten.aenderungen[1].ablauf && !*a.daten.aenderungen[1].ablauf);
    EXPECT_FALSE(k.link().ablaufDatum());
}

TEST(LinkKarteModell, Passwortzeile) {
    Aufbau a;
    a.geladen();
    LinkKarteModell k(*a.m, a.zeile(0).id);
    // "Ansehen" fetches, "Verbergen" does not.
    k.pinUmschalten();
    a.vor();
    EXPECT_EQ(a.daten.pinAbrufe, 1);
    ASSERT_TRUE(k.pin());
    k.pinUmschalten();
    EXPECT_FALSE(k.pin());
    EXPECT_EQ(a.daten.pinAbrufe, 1);

    k.aendernBeginnen();
    k.setzeNeuePin(QStringLiteral("  12345  "));
    k.speichern();
    EXPECT_EQ(k.meldung(), ObjektLinkRegeln::passwortFehler(QStringLiteral("  12345  ")));
    EXPECT_TRUE(a.daten.aenderungen.isEmpty());
    EXPECT_TRUE(k.neuePin());

    // A failed save keeps the field open with its text.
    k.setzeNeuePin(QStringLiteral("  neues-geheim  "));
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("linkAendern"));
    k.speichern();
    a.vor();
    EXPECT_EQ(k.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(k.neuePin(), QStringLiteral("  neues-geheim  "));

    k.speichern();
    a.vor();
    ASSERT_EQ(a.daten.aenderungen.size(), 2);
    EXPECT_EQ(a.daten.aenderungen[1].pin, QStringLiteral("  neues-geheim  "));  // sent as typed
    EXPECT_FALSE(k.neuePin());
    EXPECT_EQ(k.pin(), QStringLiteral("neues-geheim"));
    EXPECT_FALSE(k.meldung());
}

// The sheet offscreen: one card per link in order, the toggle through the data source, the
// share menu's copy and mail, the delete question.
TEST(ObjektLinksBlatt, KartenTeilenUndLoeschen) {
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau a;
    QList<QUrl> geoeffnet;
    ObjektLinksBlatt blatt(*a.m, a.uhr, [&](const QUrl& u) {
        geoeffnet.append(u);
        return true;
    });
    blatt.show();
    EXPECT_EQ(blatt.findChild<QStackedWidget*>()->currentWidget()->objectName(), QStringLiteral("linksLaedt"));
    a.vor();
    const QUuid privat = a.zeile(0).id, oeffentlich = a.zeile(1).id;
    LinkKarte* k = blatt.karte(oeffentlich);
    ASSERT_TRUE(k && blatt.karte(privat));
    EXPECT_TRUE(blatt.karte(privat)->findChild<QWidget*>(QStringLiteral("linkPin"))->isVisibleTo(blatt.karte(privat)));
    EXPECT_FALSE(k->findChild<QWidget*>(QStringLiteral("linkPin"))->isVisibleTo(k));

    auto* an = k->findChild<QAbstractButton*>(QStringLiteral("linkAn"));
    an->click();
    EXPECT_TRUE(an->isChecked());  // the link's value until the changed link arrives
    a.vor();
    EXPECT_FALSE(an->isChecked());
    EXPECT_EQ(k->property("deckkraft").toDouble(), 0.78);
    EXPECT_EQ(k->findChild<QWidget*>(QStringLiteral("linkKarteTeilen"))->accessibleName(),
              QStringLiteral("Teilen (der Link ist gerade aus)"));

    QMenu* menue = k->teilenMenue();
    menue->findChild<QAction*>(QStringLiteral("linkKopieren"))->trigger();
    const QMimeData* kopie = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(kopie->text(), a.zeile(1).url);
    menue->findChild<QAction*>(QStringLiteral("linkMailen"))->trigger();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].scheme(), QStringLiteral("mailto"));
    const QUrlQuery mail(geoeffnet[0]);
    EXPECT_EQ(mail.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Villa am See"));
    EXPECT_EQ(mail.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Villa am See\n") + a.zeile(1).url);
    ASSERT_TRUE(menue->findChild<QAction*>(QStringLiteral("linkBrowser")));

    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    k->findChild<QAbstractButton*>(QStringLiteral("linkLoeschen"))->click();
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
    EXPECT_TRUE(Dialoge::Vorgabe::letzteFrage()->text.contains(QStringLiteral("„Aushang Bäckerei“")));
    a.vor();
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(blatt.karte(oeffentlich));
    EXPECT_EQ(a.m->zeilen().anzahl(), 1);
    Dialoge::Vorgabe::zuruecksetzen();
}
