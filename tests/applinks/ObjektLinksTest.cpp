// The shared links sheet and its cards: the view models on the demo share links with a test
// clock (first load, created links, reports by id, overlapping changes, the password row), and
// the sheet offscreen with its share menu.

#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "teile/QRBild.h"
#include "bereiche/objektlinks/AdressFeld.h"
#include "bereiche/objektlinks/EinblickKarte.h"
#include "bereiche/objektlinks/EinblickKarteModell.h"
#include "bereiche/objektlinks/LinkKarte.h"
#include "bereiche/objektlinks/LinkKarteModell.h"
#include "bereiche/objektlinks/ObjektLinksBlatt.h"
#include "bereiche/objektlinks/NeuerLinkModell.h"
#include "bereiche/objektlinks/ObjektLinksModell.h"
#include "demo/DemoBestand.h"
#include "design/BedarfsListe.h"
#include "design/Farbe.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

// The demo's share links with changes recorded and, when asked, each change held back for a
// given time on the test clock.
class SkriptLinks final : public ObjektLinkDaten {
public:
    SkriptLinks(ObjektLinkDaten& demo, Uhr& uhr) : m_demo(demo), m_uhr(uhr) {}
    QList<LinkAenderung> aenderungen;
    struct Erstellt {
        ObjektLink::Art art;
        QString bezeichnung;
        std::optional<QString> pin;
        std::optional<QDateTime> ablauf;
    };
    QList<Erstellt> erstellt;
    QList<std::pair<QStringList, std::optional<QString>>> berichte;
    // When set, the owner report answers this instead of the demo.
    std::optional<EinblickLink> einblickAntwort;
    QList<std::chrono::milliseconds> verzoegerungen;
    int pinAbrufe = 0;

    // When set, the list loaded instead of the demo's.
    QList<ObjektLink> viele;

    QCoro::Task<QList<ObjektLink>> linksLaden(QUuid o, Abbruch ab) override {
        QList<ObjektLink> demo = co_await m_demo.linksLaden(o, ab);
        co_return viele.isEmpty() ? demo : viele;
    }
    QCoro::Task<ObjektLink> linkErstellen(QUuid o, ObjektLink::Art a, QString b, std::optional<QString> p,
                                          std::optional<QDateTime> e, Abbruch ab) override {
        erstellt.append({a, b, p, e});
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
        berichte.append({a, e});
        if (einblickAntwort) {
            co_await m_uhr.warten(std::chrono::milliseconds(10), ab);
            co_return *einblickAntwort;
        }
        co_return co_await m_demo.einblickErstellen(o, a, e, ab);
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

TEST(NeuerLinkModell, OeffentlichOhneAllesUndKeinPinNachWechsel) {
    Aufbau a;
    a.geladen();
    {
        NeuerLinkModell n(*a.m);
        EXPECT_TRUE(n.kannErstellen());
        n.erstellen();
        EXPECT_EQ(n.knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird erstellt")));
        a.vor();
        ASSERT_EQ(a.daten.erstellt.size(), 1);
        EXPECT_EQ(a.daten.erstellt[0].art, ObjektLink::Art::oeffentlich);
        EXPECT_TRUE(a.daten.erstellt[0].bezeichnung.isEmpty());
        EXPECT_FALSE(a.daten.erstellt[0].pin);
        EXPECT_FALSE(a.daten.erstellt[0].ablauf);
        ASSERT_TRUE(n.fertig());
        EXPECT_FALSE(n.fertig()->pin);
        EXPECT_EQ(a.zeile(0).id, n.fertig()->link.id);  // listed first
        EXPECT_EQ(n.kopierText(), QStringLiteral("Villa am See\n") + n.fertig()->link.url);
    }
    {
        NeuerLinkModell n(*a.m);
        n.setzeArt(ObjektLink::Art::privat);
        n.setzePin(QStringLiteral("geheim-genug"));
        n.setzeMitAblauf(true);
        n.setzeArt(ObjektLink::Art::oeffentlich);
        n.erstellen();
        a.vor();
        ASSERT_EQ(a.daten.erstellt.size(), 2);
        EXPECT_FALSE(a.daten.erstellt[1].pin);
        ASSERT_TRUE(a.daten.erstellt[1].ablauf);
        EXPECT_EQ(a.daten.erstellt[1].ablauf->date(), a.uhr.jetzt().toLocalTime().date().addDays(30));
    }
}

TEST(NeuerLinkModell, PasswortFussnotenVorschlagUndKopie) {
    Aufbau a;
    a.geladen();
    NeuerLinkModell n(*a.m);
    n.setzeArt(ObjektLink::Art::privat);
    EXPECT_EQ(n.pinFussnote(), QStringLiteral("Mindestens 6 Zeichen. Du kannst es später jederzeit nachsehen."));
    EXPECT_FALSE(n.pinFehler());
    EXPECT_FALSE(n.kannErstellen());
    n.setzePin(QStringLiteral("12345"));
    EXPECT_EQ(n.pinFussnote(), QStringLiteral("Das Passwort braucht mindestens 6 Zeichen."));
    EXPECT_FALSE(n.kannErstellen());
    n.setzePin(QString(65, u'x'));
    EXPECT_EQ(n.pinFussnote(), QStringLiteral("Das Passwort darf höchstens 64 Zeichen haben."));
    EXPECT_FALSE(n.kannErstellen());
    for (int i = 0; i < 20; ++i) {
        n.vorschlag();
        bool ok = false;
        const int zahl = n.pin().toInt(&ok);
        ASSERT_TRUE(ok && n.pin().size() == 6) << n.pin().toStdString();
        EXPECT_GE(zahl, 100000);
        EXPECT_LE(zahl, 999999);
    }
    EXPECT_TRUE(n.pinSichtbar());

    // A pasted label keeps its first 120 user-perceived characters; a toned emoji is one.
    const QString daumen = QStringLiteral("\U0001F44D\U0001F3FD");
    const QString gespeichert = n.setzeBezeichnung(daumen + QString(199, u'a'));
    EXPECT_EQ(gespeichert, daumen + QString(119, u'a'));

    n.setzePin(QStringLiteral("  sechs6  "));
    ASSERT_TRUE(n.kannErstellen());
    n.erstellen();
    a.vor();
    EXPECT_EQ(a.daten.erstellt.last().pin, QStringLiteral("  sechs6  "));
    ASSERT_TRUE(n.fertig());
    EXPECT_EQ(n.fertig()->pin, QStringLiteral("sechs6"));
    const QStringList zeilen = n.kopierText().split(u'\n');
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[2], QStringLiteral("Passwort: sechs6"));
    EXPECT_FALSE(n.teilenText().contains(QStringLiteral("sechs6")));

    // A listing without title and address.
    ObjektLinksModell ohne({a.daten, a.uhr, a.aktionen, {}}, Objekt::leer(QUuid::createUuid()));
    NeuerLinkModell m(ohne);
    m.erstellen();
    a.vor();
    ASSERT_TRUE(m.fertig());
    EXPECT_TRUE(m.kopierText().startsWith(QStringLiteral("Objekt ohne Titel\n")));
}

TEST(NeuerLinkModell, SchliessenWaehrendDesErstellens) {
    Aufbau a;
    a.geladen();
    auto n = std::make_unique<NeuerLinkModell>(*a.m);
    n->erstellen();
    n.reset();
    a.vor();
    EXPECT_EQ(a.m->zeilen().anzahl(), 3);  // the links sheet still got it
    auto k = std::make_unique<NeuerLinkModell>(*a.m);
    k->erstellen();
    a.m.reset();
    a.vor();  // neither the sheet nor anything else is touched
    ASSERT_TRUE(k->fertig());
}

// The QR view scans back to its text (zbarimg), keeps its outer size for a longer text with more
// modules, and names its text for assistive technologies.
TEST(QRBild, ScanUndGroesse) {
    QTemporaryDir ordner;
    const QStringList texte{QStringLiteral("https://rivur.example/o/k7Qm2xR9vLp4Tn8sWc3Hd6Yf1Bz5Gj0a"),
                            QStringLiteral("Grüße aus Österreich: Schöne Aussicht, Straße 3")};
    for (const QString& text : texte) {
        QRBild bild(text);
        bild.resize(240, 240);
        EXPECT_EQ(bild.accessibleName(), QStringLiteral("QR-Code für ") + text);
        const QString datei = ordner.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(bild.grab().save(datei));
        // -Sbinary: the 8-bit data as it is (zbar would guess Shift-JIS for bytes without an ECI).
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), datei});
        ASSERT_TRUE(zbar.waitForFinished(20000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), text);
    }
    const QImage kurz = QRBild::module(texte[0]);
    const QImage lang = QRBild::module(texte[0] + QString(300, u'x'));
    EXPECT_GT(lang.width(), kurz.width());
    QRBild a(texte[0]), b(texte[0] + QString(300, u'x'));
    a.resize(220, 220);
    b.resize(220, 220);
    EXPECT_EQ(a.grab().size(), b.grab().size());
}

namespace {

struct Einblick {
    Aufbau a;
    std::optional<KatalogEinblick> katalog = Katalog::standard().eigentuemerEinblick;
    QList<Objekt> gespeichert;
    Objekt objekt = a.bestand.objekteListe().first();
    std::unique_ptr<EinblickKarteModell> m;
    explicit Einblick(std::optional<JSONWert> bericht = std::nullopt) {
        if (bericht) {
            JSONWert::Objekt d = objekt.daten.objektWert().value_or(JSONWert::Objekt{});
            d.setzen(QStringLiteral("eigentuemerBericht"), *bericht);
            objekt.daten = JSONWert(d);
        }
        m = std::make_unique<EinblickKarteModell>(
            EinblickKarteModell::Teile{a.daten, a.dienste.dienste().objekte, katalog, a.uhr, a.aktionen,
                                       [this](const Objekt& o) { gespeichert.append(o); }},
            objekt);
    }
};

JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text)); }

}  // namespace

TEST(EinblickKarteModell, AuswahlAusDemLetztenBericht) {
    {
        Einblick e(json(R"({"abschnitte":["a",3,"b"]})"));
        e.m->auswahlLaden();
        EXPECT_EQ(e.m->gewaehlt(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
        e.m->abschnittUmschalten(QStringLiteral("a"));
        e.m->auswahlLaden();  // a choice that is not empty stays
        EXPECT_EQ(e.m->gewaehlt(), QSet<QString>{QStringLiteral("b")});
    }
    for (const char* leer : {R"({"abschnitte":[]})", R"({"abschnitte":[1,2]})", R"("x")"}) {
        Einblick e(json(leer));
        e.m->auswahlLaden();
        const QStringList standard = e.katalog->standard;
        EXPECT_EQ(e.m->gewaehlt(), QSet<QString>(standard.begin(), standard.end())) << leer;
    }
}

TEST(EinblickKarteModell, SendenInKatalogfolgeUndErgebnis) {
    Einblick e;
    const auto& abschnitte = e.katalog->abschnitte;
    ASSERT_GE(abschnitte.size(), 3);
    e.m->abschnittUmschalten(abschnitte[2].schluessel);
    e.m->abschnittUmschalten(abschnitte[0].schluessel);
    e.m->setzeEmpfaenger(QStringLiteral("   "));
    EXPECT_FALSE(e.m->mitEmpfaenger());
    e.m->senden(false);
    EXPECT_EQ(e.m->knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird erstellt")));
    EXPECT_TRUE(e.m->beschaeftigt());
    e.a.vor();
    ASSERT_EQ(e.a.daten.berichte.size(), 1);
    EXPECT_EQ(e.a.daten.berichte[0].first, (QStringList{abschnitte[0].schluessel, abschnitte[2].schluessel}));
    EXPECT_FALSE(e.a.daten.berichte[0].second);  // create only
    ASSERT_TRUE(e.m->link());
    EXPECT_EQ(e.m->meldung()->farbe, RivurFarbe::erfolg);
    EXPECT_EQ(e.m->knopf(), Knopfzustand::fertig(e.m->text(QStringLiteral("erstellt"))));
    e.a.vor();
    ASSERT_EQ(e.gespeichert.size(), 1);  // the reloaded listing, with the sections stored
    EXPECT_TRUE(e.gespeichert[0].daten.objektWert()->wert(QStringLiteral("eigentuemerBericht")));
    e.a.vor(2000ms);
    EXPECT_EQ(e.m->knopf(), Knopfzustand::bereit());

    // Not mailed after "erstellenUndSenden": the line says "erstellt", the button "verschickt";
    // the number of days is joined to its word by a no-break space.
    e.a.daten.einblickAntwort = EinblickLink{QStringLiteral("https://rivur.example/bericht?t=1"), false, 14};
    e.m->setzeEmpfaenger(QStringLiteral(" eigentuemer@example.org "));
    e.m->senden(true);
    e.a.vor();
    EXPECT_EQ(e.a.daten.berichte.last().second, QStringLiteral("eigentuemer@example.org"));
    EXPECT_EQ(e.m->sendenKnopf(), Knopfzustand::fertig(e.m->text(QStringLiteral("verschickt"))));
    ASSERT_TRUE(e.m->meldung());
    EXPECT_EQ(e.m->meldung()->text, e.m->text(QStringLiteral("erstellt")) + QStringLiteral(" · ") +
                                        QStringLiteral("Gültig für 14\u00A0Tage"));
}

TEST(EinblickKarteModell, AblehnungenKopierenUndSperren) {
    Einblick e;
    e.m->auswahlLaden();
    e.m->setzeEmpfaenger(QStringLiteral("kein-at"));
    e.m->senden(true);
    e.a.vor();
    ASSERT_TRUE(e.m->meldung());
    EXPECT_EQ(e.m->meldung()->text, e.m->text(QStringLiteral("nichtVerschickt")) +
                                        QStringLiteral(": Bitte gib genau eine gültige E-Mail-Adresse ein."));
    EXPECT_EQ(e.m->sendenKnopf(), Knopfzustand::fehler(e.m->text(QStringLiteral("nichtVerschickt"))));
    EXPECT_EQ(e.m->fehlerZaehler(), 1);
    EXPECT_FALSE(e.m->link());
    e.a.vor(2000ms);

    // Keys the catalog does not list are not sent: the demo refuses the empty list.
    Einblick f(json(R"({"abschnitte":["gibt-es-nicht"]})"));
    f.m->auswahlLaden();
    f.m->senden(false);
    f.a.vor();
    EXPECT_TRUE(f.a.daten.berichte.last().first.isEmpty());
    EXPECT_EQ(f.m->meldung()->text, f.m->text(QStringLiteral("nichtErstellt")) +
                                        QStringLiteral(": Bitte mindestens einen Abschnitt wählen."));

    // Copying: "kopiert" for two seconds after the first click.
    e.m->setzeEmpfaenger(QString());
    e.m->senden(false);
    e.a.vor();
    ASSERT_TRUE(e.m->link());
    e.m->kopiertMerken();
    e.a.vor(1000ms);
    e.m->kopiertMerken();
    EXPECT_TRUE(e.m->kopiert());
    e.a.vor(1000ms);
    EXPECT_FALSE(e.m->kopiert());

    // Locking removes the link; locking with no link shown still asks the data source.
    e.m->sperren();
    EXPECT_TRUE(e.m->beschaeftigt());
    e.a.vor();
    EXPECT_FALSE(e.m->link());
    EXPECT_EQ(e.m->meldung()->text,
              e.m->text(QStringLiteral("gesperrt")) + QStringLiteral(". ") + e.m->text(QStringLiteral("gesperrtText")));
    e.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("einblickSperren"));
    e.m->sperren();
    e.a.vor();
    EXPECT_EQ(e.m->meldung()->text,
              e.m->text(QStringLiteral("nichtGesperrt")) + QStringLiteral(": ") + RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(e.m->sperrt());
}

// Three thousand links open at once: only the cards in view are built, scrolling to the end builds
// the last ones and lets the first go, and a card made again keeps what was typed in it (its
// model lives with the sheet).
// The report's address comes from the backend: only an https address with a host is offered
// to the browser; anything else is shown and copied, never opened.
TEST(EinblickKarte, NurWebadressenInDenBrowser) {
    const struct {
        const char* adresse;
        bool browser;
    } faelle[] = {
        {"https://rivur.example/bericht?t=1", true},
        {"file:///etc/passwd", false},
        {"file:///home/a/.local/share/applications/x.desktop", false},
        {"smb://rechner/freigabe/x", false},
        {"javascript:alert(1)", false},
        {"/etc/passwd", false},
        {"http://rivur.example/bericht", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.adresse);
        Einblick e;
        e.a.daten.einblickAntwort = EinblickLink{QString::fromUtf8(f.adresse), false, 14};
        e.m->auswahlLaden();
        e.m->senden(false);
        e.a.vor();
        ASSERT_TRUE(e.m->link());
        QList<QUrl> geoeffnet;
        EinblickKarte karte(*e.m, e.a.uhr, [&](const QUrl& u) {
            geoeffnet << u;
            return true;
        });
        karte.resize(700, 500);
        karte.show();
        auto* teilen = karte.findChild<QAbstractButton*>(QStringLiteral("einblickTeilen"));
        ASSERT_TRUE(teilen);
        EXPECT_EQ(teilen->isVisible(), f.browser);
        EXPECT_TRUE(karte.findChild<QAbstractButton*>(QStringLiteral("einblickKopieren"))->isVisible());
        // Clicked even where hidden: every entry of the menu run, only a mail of our own goes out.
        teilen->click();
        auto* menue = karte.findChild<QMenu*>(QStringLiteral("einblickTeilenMenue"));
        ASSERT_TRUE(menue);
        EXPECT_EQ(menue->findChild<QAction*>(QStringLiteral("einblickBrowser")) != nullptr, f.browser);
        for (QAction* a : menue->actions()) a->trigger();
        QList<QUrl> web;
        for (const QUrl& u : std::as_const(geoeffnet)) {
            if (u.scheme() != u"mailto") web << u;
        }
        EXPECT_EQ(web, f.browser ? QList<QUrl>{QUrl(QString::fromUtf8(f.adresse))} : QList<QUrl>{});
        menue->close();
    }
}

// A link deleted or changed touches its own card alone: the other cards' models hear nothing.
// A load or a new link still reaches every card.
TEST(ObjektLinksModell, NurDieEigeneKarte) {
    Aufbau a;
    for (int i = 0; i < 200; ++i) a.daten.viele.append(a.neuer(QStringLiteral("Link %1").arg(i)));
    a.geladen();
    ASSERT_EQ(a.m->zeilen().anzahl(), 200);
    std::vector<std::unique_ptr<LinkKarteModell>> karten;
    QHash<QUuid, int> beruehrt;
    for (int i = 0; i < 200; ++i) {
        const QUuid id = a.m->zeilen().schluessel(i);
        karten.push_back(std::make_unique<LinkKarteModell>(*a.m, id));
        QObject::connect(karten.back().get(), &LinkKarteModell::geaendert, [&beruehrt, id] { ++beruehrt[id]; });
    }
    const auto summe = [&] {
        int n = 0;
        for (const int k : std::as_const(beruehrt)) n += k;
        return n;
    };
    const QUuid weg = a.m->zeilen().schluessel(7), anders = a.m->zeilen().schluessel(150);
    a.m->geaendert(weg, std::nullopt);
    EXPECT_EQ(a.m->zeilen().anzahl(), 199);
    EXPECT_EQ(summe(), beruehrt.value(weg));  // at most the gone link's own card
    beruehrt.clear();
    ObjektLink l = *a.m->link(anders);
    l.bezeichnung = QStringLiteral("Neu benannt");
    a.m->geaendert(anders, l);
    EXPECT_EQ(summe(), 1);
    EXPECT_EQ(beruehrt.value(anders), 1);
    EXPECT_EQ(karten[150]->link().bezeichnung, QStringLiteral("Neu benannt"));
    // Control: a new link reaches every card.
    beruehrt.clear();
    a.m->erstellt(a.neuer(QStringLiteral("Ganz neu")));
    EXPECT_EQ(summe(), 200);
}

TEST(ObjektLinksBlatt, DreitausendLinks) {
    Aufbau a;
    for (int i = 0; i < 3000; ++i) {
        ObjektLink l;
        l.id = QUuid::createUuid();
        l.art = i % 2 ? ObjektLink::Art::privat : ObjektLink::Art::oeffentlich;
        l.bezeichnung = QStringLiteral("Link %1").arg(i);
        l.url = QStringLiteral("https://rivur.example/l/%1").arg(i);
        l.erstelltAm = QStringLiteral("2025-03-01T10:00:00Z");
        a.daten.viele.append(l);
    }
    ObjektLinksBlatt blatt(*a.m, a.uhr, [](const QUrl&) { return true; });
    blatt.resize(640, 640);
    blatt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blatt));
    a.vor();
    ASSERT_EQ(a.m->zeilen().anzahl(), 3000);
    ASSERT_TRUE(bis([&] { return blatt.liste().gebaut() > 0; }));
    (void)blatt.grab();
    EXPECT_LE(blatt.liste().gebaut(), 8);
    const QUuid erste = a.m->zeilen().schluessel(0), letzte = a.m->zeilen().schluessel(2999);
    ASSERT_TRUE(blatt.karte(erste));
    EXPECT_FALSE(blatt.karte(letzte));
    // Something typed into the first card's new password stays with its link.
    LinkKarte* karte = blatt.karte(a.m->zeilen().schluessel(1));
    ASSERT_TRUE(karte);
    karte->modell().aendernBeginnen();
    karte->modell().setzeNeuePin(QStringLiteral("geheim-42"));

    QScrollBar* leiste = blatt.liste().verticalScrollBar();
    for (int runde = 0; runde < 20 && leiste->value() < leiste->maximum(); ++runde) {
        leiste->setValue(leiste->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(leiste->value(), leiste->maximum());
    ASSERT_TRUE(blatt.karte(letzte));
    EXPECT_TRUE(blatt.karte(letzte)->isVisible());
    EXPECT_FALSE(blatt.karte(erste));
    EXPECT_LE(blatt.liste().gebaut(), 20);
    EXPECT_LE(blatt.liste().gemessen(), 40);

    blatt.liste().zeigen(a.m->zeilen().schluessel(1));
    QCoreApplication::processEvents();
    LinkKarte* wieder = blatt.karte(a.m->zeilen().schluessel(1));
    ASSERT_TRUE(wieder);
    EXPECT_EQ(wieder->findChild<QLineEdit*>(QStringLiteral("linkNeuePin"))->text(), QStringLiteral("geheim-42"));
}

// An address is shown whole where it fits and shortened in the middle where it does not (its
// start and end kept, the whole address its tooltip); a copy of the shortened text takes the
// whole address. A card in a sheet of ordinary width shows its address whole, also the card of a
// link made after the sheet was laid out.
TEST(AdressFeld, GanzOderInDerMitteGekuerzt) {
    const QString url = QStringLiteral("https://rivur.example/o/k7Qm2xR9vLp4Tn8sWc3Hd6Yf1Bz5Gj0a76447E");
    QWidget fenster;
    auto* reihe = new QHBoxLayout(&fenster);
    auto* feld = new AdressFeld(url, QMargins(12, 0, 12, 0), &fenster);
    reihe->addWidget(feld);
    fenster.resize(900, 60);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_EQ(feld->text(), url);
    EXPECT_TRUE(feld->toolTip().isEmpty());

    fenster.resize(220, 60);
    ASSERT_TRUE(bis([&] { return feld->gekuerzt(); }));
    EXPECT_TRUE(feld->text().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(feld->text().endsWith(QStringLiteral("447E")));
    EXPECT_TRUE(feld->text().contains(QChar(0x2026)));
    EXPECT_LE(feld->fontMetrics().horizontalAdvance(feld->text()), feld->contentsRect().width());
    EXPECT_EQ(feld->toolTip(), url);
    feld->setSelection(0, int(feld->text().size()));
    feld->setFocus();
    QTest::keySequence(feld, QKeySequence::Copy);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), url);

    fenster.resize(900, 60);
    ASSERT_TRUE(bis([&] { return !feld->gekuerzt(); }));
    EXPECT_EQ(feld->text(), url);

    Aufbau a;
    ObjektLinksBlatt blatt(*a.m, a.uhr, [](const QUrl&) { return true; });
    blatt.resize(640, 640);
    blatt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blatt));
    a.vor();
    a.m->erstellt(a.neuer(QStringLiteral("Familie Huber")));
    for (const QUuid id : {a.zeile(0).id, a.zeile(1).id}) {
        ASSERT_TRUE(bis([&] { return blatt.karte(id) && blatt.karte(id)->isVisible(); }));
        const auto* adresse = blatt.karte(id)->findChild<AdressFeld*>(QStringLiteral("linkAdresse"));
        ASSERT_TRUE(adresse);
        EXPECT_TRUE(bis([&] { return adresse->text() == adresse->adresse(); })) << adresse->text().toStdString();
    }
}

// A link whose day has passed shows that day in its date field, not today (which the field's
// lower bound would otherwise put there), and showing it sends nothing.
TEST(ObjektLinksBlatt, VergangenerTagBleibtImDatumsfeld) {
    Aufbau a;
    ObjektLinksBlatt blatt(*a.m, a.uhr, [](const QUrl&) { return true; });
    blatt.resize(640, 640);
    blatt.show();
    a.vor();
    ObjektLink l = a.zeile(1);
    const QDate gestern = a.uhr.jetzt().toLocalTime().date().addDays(-1);
    l.ablaufAm = ObjektLinkRegeln::zeitText(QDateTime(gestern, QTime(23, 59, 59)));
    a.m->geaendert(l.id, l);
    ASSERT_TRUE(bis([&] { return blatt.karte(l.id) != nullptr; }));
    auto* tag = blatt.karte(l.id)->findChild<QDateTimeEdit*>(QStringLiteral("linkTag"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->date(), gestern);
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.daten.aenderungen.isEmpty());
}

// The sheet's head: "Neuer Link" as the primary action before the confirmation "Fertig", both at
// the trailing edge (the leading one is cancel's), "Fertig" semibold and "Neuer Link" regular.
TEST(ObjektLinksBlatt, NeuerLinkVorFertigAmEnde) {
    Aufbau a;
    ObjektLinksBlatt blatt(*a.m, a.uhr, [](const QUrl&) { return true; });
    blatt.resize(640, 600);
    blatt.show();
    a.vor();
    auto* neu = blatt.findChild<QWidget*>(QStringLiteral("linksNeu"));
    auto* fertig = blatt.findChild<QWidget*>(QStringLiteral("linksFertig"));
    ASSERT_TRUE(neu && fertig);
    const int neuLinks = neu->mapTo(&blatt, QPoint(0, 0)).x();
    const int fertigLinks = fertig->mapTo(&blatt, QPoint(0, 0)).x();
    EXPECT_GT(neuLinks, blatt.width() / 2);
    EXPECT_GT(fertigLinks, neuLinks + neu->width() - 1);
    EXPECT_GT(fertig->font().weight(), neu->font().weight());
}

// The owner report's link box: the raised fill inside rounded corners, the card showing at
// its corner.
TEST(EinblickKarte, LinkKastenMitRundenEcken) {
    Einblick e;
    e.a.daten.einblickAntwort = EinblickLink{QStringLiteral("https://rivur.example/bericht?t=1"), false, 14};
    e.m->auswahlLaden();
    e.m->senden(false);
    e.a.vor();
    ASSERT_TRUE(e.m->link());
    EinblickKarte karte(*e.m, e.a.uhr, [](const QUrl&) { return true; });
    karte.resize(700, 700);
    karte.show();
    auto* kasten = karte.findChild<QWidget*>(QStringLiteral("einblickLink"));
    ASSERT_TRUE(kasten && kasten->isVisible());
    QImage bild(kasten->size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    kasten->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(bild.pixel(bild.width() - 1, bild.height() - 1)), 0);
    EXPECT_EQ(QColor(bild.pixel(bild.width() / 2, 4)).rgb(), RivurFarbe::flaeche.jetzt().rgb());
}
