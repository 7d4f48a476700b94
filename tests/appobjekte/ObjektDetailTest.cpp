/*
 * Checks the state behind a listing's detail page: the page and its header, the checklist and
 * history cards, and the phrase search, against demo data. A call runs from a model, in some tests
 * through a delaying wrapper, into a recording layer and on to the demo store, so a test can count
 * calls, refuse them through the hook `vorAufruf` or hold them back. Delays run on a clock the
 * test moves by hand. A delayed call therefore needs a fixed order: wait until the clock has a
 * waiter, advance it, then wait for the result.
 */
#include "support/MitschnittObjekte.h"
#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/objekte/ObjektChecklisteModell.h"
#include "teile/ObjektListeModell.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "teile/VerlaufKarteModell.h"
#include "daten/VerlaufDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoExpose.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "demo/DemoVerlauf.h"
#include "kern/Aufgaben.h"
#include "kern/Format.h"
#include "kern/RivurFehler.h"
#include "zustand/ObjekteModell.h"

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

#include <deque>

namespace {

// Processes events until the condition holds or `ms` pass. QTRY_* would return quietly from a
// GoogleTest body on a time-out, so the waits assert on this instead.
using Seite = ObjektDetailModell::Seite;

// Answers each load of one listing after the next delay of a queue, with the call number in
// the title, so that answers can be made to arrive in another order than their requests.
class VerzoegerteObjekte final : public ObjekteDaten {
public:
    // Both arguments are kept as references, so the target and the clock must outlive this object.
    VerzoegerteObjekte(ObjekteDaten& ziel, TestUhr& uhr) : m_ziel(ziel), m_uhr(uhr) {}
    // Milliseconds on the test clock, one value used up per load in request order. Once the queue
    // is empty, loads are passed on without a delay.
    std::deque<int> verzoegerungen;
    int aendernMs = 0;  // each save waits this long first
    // Off for tests that need the real titles back or that only use the delayed saves.
    bool titelMarken = true;

    QCoro::Task<ObjektSeite> objektSeite(int s, int a, Abbruch ab) override {
        co_return co_await m_ziel.objektSeite(s, a, ab);
    }
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch ab) override {
        // Number and delay are both taken before the first co_await, so they follow the order of
        // the requests and not that of the answers.
        const int nummer = ++m_aufrufe;
        int ms = 0;
        if (!verzoegerungen.empty()) {
            ms = verzoegerungen.front();
            verzoegerungen.pop_front();
        }
        Objekt o = co_await m_ziel.objektLaden(id, ab);
        // The listing is fetched first and held back afterwards, so a late answer carries the data
        // as it was at the request. With a delay of 0 the clock is left alone and no waiter
        // appears in `wartende()`.
        if (ms > 0) co_await m_uhr.warten(std::chrono::milliseconds(ms), ab);
        if (titelMarken) o.titel = QStringLiteral("Antwort %1").arg(nummer);
        co_return o;
    }
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch p, QString s, Abbruch ab) override {
        // The wait comes before the call is forwarded, so a recording target logs the save only
        // after the test has advanced the clock.
        if (aendernMs > 0) co_await m_uhr.warten(std::chrono::milliseconds(aendernMs), ab);
        co_return co_await m_ziel.formularAendern(id, p, s, ab);
    }
    QCoro::Task<bool> objektLoeschen(QUuid id, bool p, bool e, Abbruch ab) override {
        co_return co_await m_ziel.objektLoeschen(id, p, e, ab);
    }
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch ab) override {
        co_await m_ziel.objektWiederherstellen(id, ab);
    }
    QCoro::Task<Objekt> objektAnlegen(DatenPatch f, Abbruch ab) override {
        co_return co_await m_ziel.objektAnlegen(f, ab);
    }
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit s, bool p, Abbruch ab) override {
        co_await m_ziel.sichtbarkeitAendern(id, s, p, ab);
    }
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion a, Abbruch ab) override {
        co_return co_await m_ziel.bilderAendern(id, a, ab);
    }
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> p, Abbruch ab) override {
        co_return co_await m_ziel.einheitenPlattformen(p, ab);
    }

private:
    ObjekteDaten& m_ziel;
    TestUhr& m_uhr;
    int m_aufrufe = 0;
};

// Counts the history loads.
class ZaehlenderVerlauf final : public VerlaufDaten {
public:
    explicit ZaehlenderVerlauf(VerlaufDaten& ziel) : m_ziel(ziel) {}
    int aufrufe = 0;
    bool scheitern = false;
    QCoro::Task<QList<VerlaufEintrag>> verlaufLaden(VerlaufZiel fuer, int grenze, Abbruch ab) override {
        // Counted before the possible throw, so failed loads are part of the number too.
        ++aufrufe;
        if (scheitern) throw RivurFehler::keinNetz();
        co_return co_await m_ziel.verlaufLaden(fuer, grenze, ab);
    }

private:
    VerlaufDaten& m_ziel;
};

// The members are built in the order of declaration and the later ones take references to earlier
// ones: the store needs the clock, the demo sources need the store, the recorder needs the demo
// and the model needs all of these. Reordering them would hand out references to objects not yet
// built.
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoObjekte demo{bestand};
    MitschnittObjekte daten{demo};
    DemoTermine termine{bestand};
    DemoExposeEinstellungen einstellungen{bestand};
    ObjekteModell modell{daten, termine, uhr};

    void modellLaden() {
        warteAuf(modell.ladenAusfuehren({}));
        // The model's own loading is recorded as well. Emptying the log here lets the tests count
        // from zero.
        daten.aufrufe.clear();
    }
    Objekt erstes() const { return bestand.objekteListe().first(); }
    // Compares whole log entries, which suits "laden". Entries that carry arguments after the name
    // have to be matched with `filter` or `startsWith` instead.
    int anzahl(const QString& aufruf) const { return int(daten.aufrufe.count(aufruf)); }
};

// The refusal for a save based on an outdated version. Its code is what sets it apart from a
// network failure in the tests below.
RivurFehler veraltet() { return RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("Geändert.")); }
}  // namespace

// Waiting, failed, list copy, complete: what the page shows as the model and the load go.
TEST(ObjektDetail, VierSeitenZustaende) {
    // The model stays unloaded for the first block, so the page has no list copy to fall back on.
    Umgebung u;
    const QUuid id = u.erstes().id();
    {
        // Nothing known and the load fails: the error card with the failure's sentence.
        ObjektDetailModell m(id, u.daten, u.modell);
        EXPECT_EQ(m.seite(), Seite::warten);
        EXPECT_EQ(m.titel(), QStringLiteral("Objekt"));
        // The hook runs ahead of every recorded call and fails it by throwing. Checking the name
        // lets other calls through.
        u.daten.vorAufruf = [](const QString& a) {
            if (a == QStringLiteral("laden")) throw RivurFehler::keinNetz();
        };
        m.laden();
        ASSERT_TRUE(bis([&] { return m.seite() == Seite::fehler; }));
        EXPECT_EQ(m.fehler()->meldung(), RivurFehler::keinNetz().meldung());
        // The retry loads again and the complete listing replaces the card.
        u.daten.vorAufruf = {};
        m.laden();
        ASSERT_TRUE(bis([&] { return m.seite() == Seite::vollstaendig; }));
        EXPECT_FALSE(m.fehler());
    }
    u.modellLaden();
    {
        // The model holds the listing: its copy at once; a failing load shows no error.
        ObjektDetailModell m(id, u.daten, u.modell);
        EXPECT_EQ(m.seite(), Seite::listenKopie);
        EXPECT_EQ(m.titel(), u.modell.objekt(id)->titel);
        u.daten.vorAufruf = [](const QString& a) {
            if (a == QStringLiteral("laden")) throw RivurFehler::keinNetz();
        };
        m.laden();
        // Page state and missing error are the same before and after the failed load, so they
        // can't serve as the signal to wait for. The test waits for the recorded call and then
        // gives the failure 20 ms to reach the page.
        ASSERT_TRUE(bis([&] { return u.anzahl(QStringLiteral("laden")) == 1; }));
        QTest::qWait(20);
        EXPECT_EQ(m.seite(), Seite::listenKopie);
        EXPECT_FALSE(m.fehler());
    }
}

// Two loads whose answers come back in the opposite order: the older answer never replaces
// the newer one.
TEST(ObjektDetail, AeltereAntwortErsetztNieDieNeuere) {
    Umgebung u;
    VerzoegerteObjekte daten(u.demo, u.uhr);
    // The first load waits 200 ms and the second 50 ms. Advancing by 100 releases only the second.
    // The next 200 bring the clock to 300 and release the first, which is by then the outdated
    // one.
    daten.verzoegerungen = {200, 50};
    ObjektDetailModell m(u.erstes().id(), daten, u.modell);
    m.laden();
    m.laden();
    // Both loads must be waiting before the clock moves, because a wait that starts later would
    // count from the later time.
    ASSERT_TRUE(bis([&] { return u.uhr.wartende() == 2; }));
    u.uhr.vorstellen(std::chrono::milliseconds(100));
    ASSERT_TRUE(bis([&] { return bool(m.geladen().has_value()); }));
    EXPECT_EQ(m.geladen()->titel, QStringLiteral("Antwort 2"));
    u.uhr.vorstellen(std::chrono::milliseconds(200));
    ASSERT_TRUE(bis([&] { return u.uhr.wartende() == 0; }));
    // An empty clock only means that the older answer was released. The short real wait lets it
    // run through to the page, where it must be dropped.
    QTest::qWait(20);
    EXPECT_EQ(m.geladen()->titel, QStringLiteral("Antwort 2"));
}

// A newer version put into the model by another screen loads the listing once; a version
// taken over by the page itself, or the copy disappearing, loads nothing.
TEST(ObjektDetail, FolgtDemModellNurBeiFremdemStand) {
    Umgebung u;
    u.modellLaden();
    const QUuid id = u.erstes().id();
    ObjektDetailModell m(id, u.daten, u.modell);
    m.laden();
    ASSERT_TRUE(bis([&] { return bool(m.geladen().has_value()); }));
    u.daten.aufrufe.clear();

    // Only the version stamp differs from the model's copy, so the stamp alone has to trigger the
    // load.
    Objekt fremd = *u.modell.objekt(id);
    fremd.standRoh = QStringLiteral("2026-03-02T10:00:00.000001+00:00");
    u.modell.ersetzen(fremd);
    ASSERT_TRUE(bis([&] { return u.anzahl(QStringLiteral("laden")) == 1; }));

    // Lets the triggered load finish, so that its answer can't replace what the page takes over
    // next.
    QTest::qWait(20);
    Objekt eigen = *m.geladen();
    eigen.standRoh = QStringLiteral("2026-03-02T11:00:00.000001+00:00");
    // Taking over a listing also writes it into the shared model. The page then sees a new stamp
    // there, but it is the one it just set itself, so the count stays at 1.
    m.uebernehmen(eigen);
    EXPECT_EQ(u.modell.objekt(id)->standRoh, eigen.standRoh);
    QTest::qWait(20);
    EXPECT_EQ(u.anzahl(QStringLiteral("laden")), 1);
}

// The marketing menu: the current state sends nothing; another state shows the spinner while
// it saves and ends in the model; a stale refusal offers "Neu laden".
TEST(ObjektDetail, VermarktungsMenue) {
    Umgebung u;
    u.modellLaden();
    const QUuid id = u.erstes().id();
    // Wraps the recorder and not the demo source, so that the delayed saves still show up in the
    // log.
    VerzoegerteObjekte daten(u.daten, u.uhr);
    daten.titelMarken = false;
    daten.aendernMs = 100;
    ObjektDetailModell m(id, daten, u.modell);
    // The list copy is not enough for the menu, which needs the complete listing.
    EXPECT_FALSE(m.standMenue());
    m.laden();
    ASSERT_TRUE(bis([&] { return bool(m.geladen().has_value()); }));
    ASSERT_TRUE(m.standMenue());
    u.daten.aufrufe.clear();

    const auto jetzt = m.geladen()->vermarktungsstand();
    ASSERT_TRUE(jetzt);
    m.vermarktungSetzen(*jetzt);
    EXPECT_FALSE(m.standArbeitet());
    EXPECT_TRUE(u.daten.aufrufe.isEmpty());

    // Picks a target that differs from whatever state the demo listing has. It is never `akquise`,
    // so the later choices of `akquise` are real changes and not the case that sends nothing.
    const Vermarktungsstand neu =
        *jetzt == Vermarktungsstand::reserviert ? Vermarktungsstand::verkauft : Vermarktungsstand::reserviert;
    m.vermarktungSetzen(neu);
    // The save is still held by the clock here, so the flag must have been set before
    // `vermarktungSetzen` returned.
    EXPECT_TRUE(m.standArbeitet());
    m.vermarktungSetzen(Vermarktungsstand::akquise);  // a second choice while saving does nothing
    u.uhr.vorstellen(std::chrono::milliseconds(100));
    ASSERT_TRUE(bis([&] { return bool(!m.standArbeitet()); }));
    // One entry shows that the second choice was dropped and not queued to run after the first.
    EXPECT_EQ(u.daten.aufrufe.filter(QStringLiteral("aendern")).size(), 1);
    EXPECT_EQ(m.geladen()->vermarktungsstand(), neu);
    EXPECT_EQ(u.modell.objekt(id)->vermarktungsstand(), neu);
    EXPECT_FALSE(m.standFehler());

    u.daten.vorAufruf = [](const QString& a) {
        if (a.startsWith(QStringLiteral("aendern"))) throw veraltet();
    };
    // Without a delay the refusal arrives by itself and the clock need not be advanced.
    daten.aendernMs = 0;
    m.vermarktungSetzen(Vermarktungsstand::akquise);
    ASSERT_TRUE(bis([&] { return bool(!m.standArbeitet()); }));
    ASSERT_TRUE(m.standFehler());
    EXPECT_EQ(m.standFehlerTitel(), QStringLiteral("Vermarktung nicht geändert"));
    EXPECT_TRUE(m.standFehlerNeuLaden());
    // The refused choice leaves the last saved state in place.
    EXPECT_EQ(m.geladen()->vermarktungsstand(), neu);
    m.standFehlerSchliessen();
    // The same save failing for lack of a network is the counterpart: reloading would not help, so
    // it is not offered.
    u.daten.vorAufruf = [](const QString& a) {
        if (a.startsWith(QStringLiteral("aendern"))) throw RivurFehler::keinNetz();
    };
    m.vermarktungSetzen(Vermarktungsstand::akquise);
    ASSERT_TRUE(bis([&] { return bool(!m.standArbeitet()); }));
    EXPECT_FALSE(m.standFehlerNeuLaden());
}

// These are static functions and need no data source. A section name maps to the anchor of the
// part that shows it, and an unknown name gives no anchor.
TEST(ObjektDetail, AnkerPositionUndEckdaten) {
    EXPECT_EQ(ObjektDetailModell::abschnittAnker(QStringLiteral("daten")), QStringLiteral("angaben"));
    EXPECT_EQ(ObjektDetailModell::abschnittAnker(QStringLiteral("besichtigungen")), QStringLiteral("termine"));
    EXPECT_FALSE(ObjektDetailModell::abschnittAnker(QStringLiteral("grundrisse")));
    // The expected values fit 24 divided by the height with an upper limit of 0.4: 24/800 is 0.03
    // and 24/600 is 0.04, while 24/50 would be 0.48 and is cut to 0.4.
    EXPECT_DOUBLE_EQ(ObjektDetailModell::ankerY(800), 0.03);
    EXPECT_DOUBLE_EQ(ObjektDetailModell::ankerY(600), 0.04);
    EXPECT_DOUBLE_EQ(ObjektDetailModell::ankerY(50), 0.4);
    EXPECT_DOUBLE_EQ(ObjektDetailModell::ankerY(1), 0.4);

    // The whole text must be a number, with an optional sign. Trailing letters, a lone sign, an
    // empty text and a value beyond 64 bits give no position, while the smallest 64-bit number is
    // still accepted.
    const QList<std::pair<QString, std::optional<qint64>>> schluessel{
        {QStringLiteral("3"), 3},
        {QStringLiteral("+3"), 3},
        {QStringLiteral("-2"), -2},
        {QStringLiteral("3a"), {}},
        {QString(), {}},
        {QStringLiteral("99999999999999999999"), {}},
        {QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("+"), {}},
    };
    for (const auto& [text, erwartet] : schluessel)
        EXPECT_EQ(ObjektDetailModell::bildPositionAus(text), erwartet) << text.toStdString();

    // Only the rooms are filled in. A single listing keeps its four places and shows a dash for a
    // missing value, whereas a project is reduced to one.
    Objekt einzel = Objekt::leer(QUuid::createUuid());
    einzel.zimmer = 3;
    const auto fakten = ObjektDetailModell::eckdaten(einzel, Katalog::standard());
    ASSERT_EQ(fakten.size(), 4);
    EXPECT_EQ(fakten[0].wert, QStringLiteral("\u2013"));
    EXPECT_EQ(fakten[1].wert, QStringLiteral("3"));
    Objekt projekt = einzel;
    projekt.rolle = ObjektRolle::projekt;
    ASSERT_EQ(ObjektDetailModell::eckdaten(projekt, Katalog::standard()).size(), 1);
}

// A save that meets a colleague's newer version reloads once and applies the agent's edit to
// the fresh list: both tasks stay. A second stale refusal restores the stored list.
TEST(ObjektDetail, ChecklisteVeraltetEinmalNeuVersucht) {
    Umgebung u;
    const QUuid id = u.erstes().id();
    // Loaded past the recorder, so it doesn't count as a call of the card.
    const Objekt start = warteAuf(u.demo.objektLaden(id, {}));
    const int vorher = int(ObjektChecklisteModell::gespeicherteListe(start).size());
    ASSERT_GT(vorher, 0);

    // A colleague adds a task after the page loaded.
    {
        QList<CheckEintrag> liste = ObjektChecklisteModell::gespeicherteListe(start);
        liste.append(CheckEintrag::neu(QStringLiteral("Kollegin: Exposé drucken")));
        // This save goes straight to the demo source and moves the stored version on. The card is
        // built from `start` afterwards, so its first save must be refused as stale.
        warteAuf(u.demo.formularAendern(id, DatenPatch{{QStringLiteral("checklist"), Checkliste::json(liste)}},
                                        *start.standRoh, {}));
    }
    VerzoegerteObjekte daten(u.daten, u.uhr);
    daten.titelMarken = false;
    daten.aendernMs = 10;
    ObjektChecklisteModell karte(start, daten, u.einstellungen, Katalog::standard());
    QList<Objekt> gespeichert;
    QObject::connect(&karte, &ObjektChecklisteModell::gespeichert, [&](const Objekt& o) { gespeichert.append(o); });
    // The text is trimmed and the task is in the list at once, while the save is still running.
    EXPECT_TRUE(karte.hinzufuegen(QStringLiteral(" \tSchlüssel abholen\t ")));
    EXPECT_EQ(karte.aufgaben().last().text, QStringLiteral("Schlüssel abholen"));
    EXPECT_TRUE(karte.laeuft());
    // Two saves each wait 10 ms: the refused one and the repeat after the reload. The second wait
    // begins only once the reload is done, so the clock has to be advanced in two separate steps.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bis([&] { return u.uhr.wartende() == 1; }));
        u.uhr.vorstellen(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(bis([&] { return bool(!karte.laeuft()); }));
    EXPECT_EQ(u.daten.aufrufe.filter(QStringLiteral("aendern")).size(), 2);
    EXPECT_EQ(u.anzahl(QStringLiteral("laden")), 1);
    // The signal is sent for the save that went through, not for the refused attempt.
    ASSERT_EQ(gespeichert.size(), 1);
    QStringList texte;
    for (const CheckEintrag& e : karte.aufgaben()) texte << e.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("Kollegin: Exposé drucken")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Schlüssel abholen")));
    // The stored tasks plus the colleague's and the agent's: with 5 at the start there are now 7.
    EXPECT_EQ(texte.size(), vorher + 2);
    EXPECT_FALSE(karte.meldung());
    EXPECT_FALSE(karte.hinzufuegen(QStringLiteral("  \t ")));

    // Stale twice: the edit goes, the stale error's sentence shows.
    u.daten.aufrufe.clear();
    u.daten.vorAufruf = [](const QString& a) {
        if (a.startsWith(QStringLiteral("aendern"))) throw veraltet();
    };
    karte.setzeObjekt(gespeichert.last());
    karte.entfernen(karte.aufgaben().first().id);
    // The removal shows at once, taking the list from `vorher + 2` to `vorher + 1`. After the
    // second refusal it is back at `vorher + 2`.
    EXPECT_EQ(karte.aufgaben().size(), vorher + 1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bis([&] { return u.uhr.wartende() == 1; }));
        u.uhr.vorstellen(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(bis([&] { return bool(!karte.laeuft()); }));
    EXPECT_EQ(u.daten.aufrufe.filter(QStringLiteral("aendern")).size(), 2);
    EXPECT_EQ(karte.aufgaben().size(), vorher + 2);
    ASSERT_TRUE(karte.meldung());
    EXPECT_EQ(karte.meldung()->text, QStringLiteral("Nicht gespeichert: ") + veraltet().meldung());

    // Without a version stamp nothing is sent.
    u.daten.aufrufe.clear();
    Objekt ohneStand = gespeichert.last();
    ohneStand.standRoh.reset();
    karte.setzeObjekt(ohneStand);
    karte.umschalten(karte.aufgaben().first().id, karte.aufgaben().first().done);
    ASSERT_TRUE(bis([&] { return bool(!karte.laeuft()); }));
    // Neither a save nor a load goes out, since a save must name the version it is based on.
    EXPECT_TRUE(u.daten.aufrufe.isEmpty());
    EXPECT_EQ(karte.meldung()->text, QStringLiteral("Nicht gespeichert: Der Stand des Objekts fehlt. Lade es neu."));
}

TEST(ObjektDetail, ChecklisteVorlage) {
    const QList<CheckEintrag> liste{{QStringLiteral("a"), QStringLiteral("Fotos"), false}};
    const QList<CheckEintrag> neue{{QStringLiteral("b"), QStringLiteral(" fotos "), false},
                                   {QStringLiteral("c"), QStringLiteral("Energieausweis"), false}};
    // Template tasks are matched by text, ignoring case and surrounding blanks, and not by id. "
    // fotos " counts as the existing "Fotos" and is left out, so only "c" is added.
    const auto ergebnis = ObjektChecklisteModell::mitVorlage(liste, neue);
    ASSERT_EQ(ergebnis.size(), 2);
    EXPECT_EQ(ergebnis[1].id, QStringLiteral("c"));

    Umgebung u;
    std::optional<Objekt> ohneListe;
    for (const Objekt& kandidat : u.bestand.objekteListe()) {
        // Each candidate is loaded in full before its stored checklist is judged.
        Objekt o = warteAuf(u.demo.objektLaden(kandidat.id(), {}));
        if (ObjektChecklisteModell::gespeicherteListe(o).isEmpty()) {
            ohneListe = o;
            break;
        }
    }
    ASSERT_TRUE(ohneListe);
    ObjektChecklisteModell karte(*ohneListe, u.daten, u.einstellungen, Katalog::standard());
    karte.erscheinen();
    QTest::qWait(20);
    // An empty list shows no counter at all instead of "0/0".
    EXPECT_TRUE(karte.zaehlerText().isEmpty());
    karte.vorlageLaden();
    ASSERT_TRUE(bis([&] { return bool(!karte.laeuft()); }));
    ASSERT_TRUE(karte.meldung());
    const auto n = karte.aufgaben().size();
    ASSERT_GT(n, 1);
    EXPECT_EQ(karte.meldung()->text, QStringLiteral("%1 Aufgaben aus der Vorlage übernommen.").arg(n));
    EXPECT_EQ(karte.meldung()->farbe, RivurFarbe::erfolg);
    EXPECT_EQ(karte.zaehlerText(), QStringLiteral("0/%1 erledigt").arg(n));
    u.daten.aufrufe.clear();
    // The message still changes, to the quiet colour instead of the success one.
    karte.vorlageLaden();  // everything is there now: nothing is saved
    EXPECT_FALSE(karte.laeuft());
    EXPECT_TRUE(u.daten.aufrufe.isEmpty());
    EXPECT_EQ(karte.meldung()->farbe, RivurFarbe::textLeise);
}

// The history card asks nothing until it is opened, loads once, keeps its rows when closed
// and forgets them when the listing changes while closed.
TEST(ObjektDetail, VerlaufLaedtBeimOeffnenEinmal) {
    Umgebung u;
    DemoVerlauf demoVerlauf(u.bestand);
    ZaehlenderVerlauf verlauf(demoVerlauf);
    const Objekt o = u.erstes();
    // The card gets the listing's version stamp, which it later compares to tell whether its rows
    // are outdated.
    VerlaufKarteModell karte(VerlaufZiel::objekt(o.id()), {}, o.standRoh, verlauf, Katalog::standard());
    ASSERT_TRUE(karte.text());
    QTest::qWait(10);
    EXPECT_EQ(verlauf.aufrufe, 0);
    karte.umschalten();
    ASSERT_TRUE(bis([&] { return bool(karte.eintraege().has_value()); }));
    EXPECT_EQ(verlauf.aufrufe, 1);
    // Closes and reopens the card. The count stays at 1 because the rows were kept.
    karte.umschalten();
    karte.umschalten();
    QTest::qWait(10);
    EXPECT_EQ(verlauf.aufrufe, 1);
    EXPECT_TRUE(karte.eintraege().has_value());

    karte.umschalten();
    // The new stamp arrives while the card is closed: the rows go, but nothing is loaded until the
    // next opening.
    karte.setzeStand(QStringLiteral("neu"));
    EXPECT_FALSE(karte.eintraege().has_value());
    verlauf.scheitern = true;
    karte.umschalten();
    ASSERT_TRUE(bis([&] { return bool(karte.fehler().has_value()); }));
    EXPECT_EQ(*karte.fehler(), QStringLiteral("Der Verlauf lässt sich gerade nicht laden."));
    EXPECT_EQ(verlauf.aufrufe, 2);
    verlauf.scheitern = false;
    // An explicit load is the retry. It works while the card stays open and clears the error when
    // the rows arrive.
    karte.laden();
    ASSERT_TRUE(bis([&] { return bool(!karte.fehler() && karte.eintraege()); }));
}

// One phrase over title, street, town and postcode: blanks around it do not count, and a
// decomposed umlaut finds the precomposed one; a plain vowel does not.
TEST(ObjektDetail, SucheGetrimmtUndKanonischGleich) {
    Umgebung u;
    u.modellLaden();
    // One listing gets a known town, and the two searches below expect exactly this one back.
    Objekt berlin = u.modell.liste().first();
    berlin.ort = QStringLiteral("Berlin");
    u.modell.ersetzen(berlin);
    const auto ids = [&](const QString& q) {
        QList<QUuid> l;
        for (const Objekt& o : u.modell.suchen(q)) l << o.id();
        return l;
    };
    EXPECT_EQ(ids(QStringLiteral(" Berlin ")), QList<QUuid>{berlin.id()});
    EXPECT_EQ(ids(QStringLiteral("BERLIN")), QList<QUuid>{berlin.id()});
    const QList<QUuid> fuessen = ids(QStringLiteral("Füssen"));
    ASSERT_EQ(fuessen.size(), 1);
    // The letter u followed by the combining mark U+0308 is canonically equal to the single
    // character ü, so both spellings must match. The umlaut is not reduced to its base letter,
    // which is why "fussen" finds nothing.
    EXPECT_EQ(ids(QStringLiteral("fu\u0308ssen")), fuessen);
    EXPECT_TRUE(ids(QStringLiteral("fussen")).isEmpty());
    // A phrase of blanks is empty after trimming and finds nothing, not the whole list.
    EXPECT_TRUE(ids(QStringLiteral(" \n ")).isEmpty());
}

// An archived listing comes back with the visibility it had before (public when none was
// remembered); a failed reactivation leaves everything as it was and reports it.
TEST(ObjektDetail, Reaktivieren) {
    Umgebung u;
    u.modellLaden();
    std::optional<Objekt> archiviert;
    for (const Objekt& o : u.modell.liste())
        if (o.sichtbarkeit.art() == Sichtbarkeit::Art::archiviert) archiviert = o;
    ASSERT_TRUE(archiviert);
    ObjektDetailModell m(archiviert->id(), u.daten, u.modell);
    EXPECT_TRUE(m.kannReaktivieren());
    EXPECT_FALSE(m.kannBearbeiten());  // only the list copy so far

    u.daten.vorAufruf = [](const QString& a) {
        if (a.startsWith(QStringLiteral("sichtbarkeit"))) throw RivurFehler::keinNetz();
    };
    m.reaktivieren();
    ASSERT_TRUE(bis([&] { return !m.archivArbeitet(); }));
    ASSERT_TRUE(m.archivFehler());
    // This is a running count of successes, not a flag: it stays at 0 after the failure and goes
    // to 1 after the next attempt.
    EXPECT_EQ(m.archivErfolg(), 0);
    EXPECT_EQ(u.modell.objekt(archiviert->id())->sichtbarkeit.art(), Sichtbarkeit::Art::archiviert);
    m.archivFehlerSchliessen();

    u.daten.vorAufruf = {};
    u.daten.aufrufe.clear();
    m.reaktivieren();
    // `laden` is not called anywhere in this test. A successful reactivation fetches the complete
    // listing itself, so the wait covers that as well.
    ASSERT_TRUE(bis([&] { return !m.archivArbeitet() && m.geladen().has_value(); }));
    EXPECT_EQ(u.daten.aufrufe.first(), QStringLiteral("sichtbarkeit ") +
                                           archiviert->sichtbarkeitVorArchivWert().rohWert() + QStringLiteral(" 0"));
    EXPECT_EQ(m.archivErfolg(), 1);
    EXPECT_FALSE(m.archivFehler());
    EXPECT_EQ(u.modell.objekt(archiviert->id())->sichtbarkeit, archiviert->sichtbarkeitVorArchivWert());
}

// The header as one value: from the list copy (no state menu yet), then from the complete
// listing (one choice per state, the current one checked; a choice saves); the archive button
// reactivates an archived listing.
TEST(ObjektDetail, KopfAlsEinWert) {
    Umgebung u;
    u.modellLaden();
    const Objekt* einzel = nullptr;
    // The checks below compare a price and dereference the state, so the listing needs both and
    // must not be a project.
    for (const Objekt& o : u.modell.liste())
        if (!o.istProjekt() && o.preis && o.vermarktungsstand() && !einzel) einzel = &o;
    ASSERT_TRUE(einzel);
    const Objekt basis = *einzel;
    ObjektDetailModell m(basis.id(), u.daten, u.modell);
    auto kopf = m.kopf();
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->titel, anzeigeName(basis));
    EXPECT_EQ(kopf->adresse, basis.adresse());
    EXPECT_EQ(kopf->preis, Format::preis(basis.preis, basis.waehrung, basis.vermarktungsart));
    EXPECT_FALSE(kopf->verweis);
    EXPECT_TRUE(kopf->standWahlen.isEmpty());
    EXPECT_EQ(kopf->standText, titel(*basis.vermarktungsstand()));

    m.laden();
    ASSERT_TRUE(bis([&] { return m.geladen().has_value(); }));
    kopf = m.kopf();
    ASSERT_EQ(kopf->standWahlen.size(), alleVermarktungsstaende().size());
    // -1 means none found yet, which lets the loop catch a second checked entry. `andere` ends up
    // as the last unchecked index.
    int gewaehlt = -1, andere = -1;
    for (int i = 0; i < kopf->standWahlen.size(); ++i) {
        if (kopf->standWahlen[i].gewaehlt) {
            EXPECT_EQ(gewaehlt, -1);
            gewaehlt = i;
        } else
            andere = i;
    }
    ASSERT_GE(gewaehlt, 0);
    // The choices are in the order of `alleVermarktungsstaende()`, so one index serves for the
    // menu, the list of states and `standWaehlen`.
    EXPECT_EQ(alleVermarktungsstaende()[gewaehlt], *basis.vermarktungsstand());
    m.standWaehlen(andere);
    ASSERT_TRUE(bis([&] { return !m.standArbeitet(); }));
    EXPECT_EQ(m.geladen()->vermarktungsstand(), alleVermarktungsstaende()[andere]);

    EXPECT_FALSE(m.archivIstReaktivieren());
    Objekt archiviert = *u.modell.objekt(basis.id());
    archiviert.sichtbarkeit = Sichtbarkeit::archiviert();
    // Archived in the model only. The new page below has loaded nothing and must decide from the
    // list copy.
    u.modell.ersetzen(archiviert);
    ObjektDetailModell kopie(basis.id(), u.daten, u.modell);
    EXPECT_TRUE(kopie.archivIstReaktivieren());
    // Every occurrence of the page's own listing is removed from the path, the first and the last
    // here, which leaves one of three.
    EXPECT_EQ(kopie.pfadOhneMich({basis.id(), QUuid::createUuid(), basis.id()}).size(), 1);
}

// A unit of a project sold by its units: the way back names the project and the unit shows
// its sale state and price; the project without a price of its own shows none.
TEST(ObjektDetail, KopfEinerEinheit) {
    Umgebung u;
    u.modellLaden();
    // Project and unit exist only in the model, not in the demo store, so both headers have to
    // come from the list copies without a load.
    Objekt projekt = Objekt::leer(QUuid::createUuid());
    projekt.titel = QStringLiteral("Quartier am See");
    projekt.rolle = ObjektRolle::projekt;
    Objekt einheit = Objekt::leer(QUuid::createUuid());
    einheit.titel = QStringLiteral("Wohnung 3");
    einheit.rolle = ObjektRolle::einheit;
    einheit.projektID = projekt.id();
    einheit.preis = 310000;
    u.modell.ersetzen(projekt);
    u.modell.ersetzen(einheit);
    // The checks on the unit's own sale state rest on this: the project is not sold as a whole.
    ASSERT_EQ(u.modell.projektGesamtverkauf(einheit), false);

    ObjektDetailModell m(einheit.id(), u.daten, u.modell);
    const auto kopf = m.kopf();
    ASSERT_TRUE(kopf && kopf->verweis);
    EXPECT_EQ(kopf->verweis->projekt, projekt.id());
    EXPECT_TRUE(kopf->verweis->text.startsWith(QStringLiteral("‹ Quartier am See › ")));
    // The accessible text names the target in words, without the arrows of the visible one.
    EXPECT_EQ(kopf->verweis->zugaenglich, QStringLiteral("Zum Projekt Quartier am See"));
    EXPECT_TRUE(kopf->standZeigen);
    EXPECT_TRUE(kopf->standText.endsWith(QStringLiteral(": ") + titel(einheit.verkaufsstand())));
    EXPECT_EQ(kopf->preis, Format::preis(einheit.preis, einheit.waehrung, einheit.vermarktungsart));

    ObjektDetailModell p(projekt.id(), u.daten, u.modell);
    EXPECT_FALSE(p.kopf()->preis);
    EXPECT_FALSE(p.kopf()->verweis);
}
