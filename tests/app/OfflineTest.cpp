/*
 * Checks the offline banner and the preload that fetches listings and previews for later use
 * without a network. Most tests run on a TestUhr: they move the time by hand and then call
 * weiterlaufen, so that waiting coroutines can go on. For the preload, Skript stands behind every
 * source, serving prepared data and recording the calls, and laufen carries one run past its
 * opening pause. The last test joins watcher, status, application state and frame, so that a
 * change has to travel the whole way to the banner.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/offline/Netzwaechter.h"
#include "backend/offline/OfflineStatus.h"
#include "start/NetzLagen.h"
#include "start/live/LiveNetzLage.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "fenster/FensterFabrik.h"
#include "fenster/AppRahmen.h"
#include "fenster/OfflineHinweis.h"
#include "fenster/OfflineHinweisModell.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/OfflineVorladen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// A fixed zone for the banner times. In December it is one hour ahead of UTC, so 08:05 UTC is
// 09:05 here.
const QTimeZone berlin("Europe/Berlin");

// Pads the number to the twelve digits of the last group, so nr(7) ends in 000000000007. Different
// numbers give different ids, and nr(0) is not the null id.
QUuid nr(int i) { return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'))); }

// A coroutine resumed in one pass may queue work for the next, so a single pass might stop
// halfway.
void weiterlaufen() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

TEST(OfflineHinweis, Texte) {
    const QDateTime jetzt(QDate(2026, 12, 3), QTime(17, 30), berlin);
    struct Fall {
        std::optional<QDateTime> stand;
        QString text;
    };
    // On the day of jetzt the time alone is shown, on another day the date as well. The last case
    // has the same day and month but lies a year back: it must still show its date, though without
    // the year.
    const QList<Fall> faelle{
        {std::nullopt, QStringLiteral("Keine Verbindung")},
        {QDateTime(QDate(2026, 12, 3), QTime(9, 5), berlin), QStringLiteral("Offline, Stand 09:05")},
        // The same instant given in UTC counts by local time.
        {QDateTime(QDate(2026, 12, 3), QTime(8, 5), QTimeZone::utc()), QStringLiteral("Offline, Stand 09:05")},
        {QDateTime(QDate(2026, 12, 2), QTime(23, 59), berlin), QStringLiteral("Offline, Stand 2. Dez., 23:59")},
        {QDateTime(QDate(2025, 12, 3), QTime(9, 5), berlin), QStringLiteral("Offline, Stand 3. Dez., 09:05")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(OfflineHinweisModell::hinweisText(f.stand, jetzt), f.text);
}

// The banner follows the status alone; pressing it starts one reload, and the button stays
// disabled until that reload has ended.
TEST(OfflineHinweis, ZeigtSichUndLaedtEinmalNeu) {
    TestUhr uhr(QDateTime(QDate(2026, 12, 3), QTime(12, 0), berlin));
    Netzwaechter waechter;
    OfflineStatus status;
    LiveNetzLage netz(waechter, status);
    int laeufe = 0;
    // The reload lasts one second of test time, so it stays running until the test moves the
    // clock.
    OfflineHinweisModell modell(
        netz,
        [&](Abbruch ab) -> QCoro::Task<void> {
            ++laeufe;
            co_await uhr.warten(1s, ab);
        },
        uhr);
    // Declared after the model, so the window and the banner inside it are destroyed before the
    // model the banner refers to.
    QWidget fenster;
    auto* hinweis = new OfflineHinweis(modell, uhr, &fenster);
    auto* layout = new QVBoxLayout(&fenster);
    layout->addWidget(hinweis);
    layout->addStretch();
    fenster.resize(600, 300);
    fenster.show();
    auto* knopf = fenster.findChild<QAbstractButton*>(QStringLiteral("offlineHinweis"));
    ASSERT_TRUE(knopf);
    EXPECT_FALSE(hinweis->isVisible());

    status.setzeOffline(true);
    EXPECT_TRUE(hinweis->isVisible());
    // The banner is visible at once, but its fade-in starts from zero and advances only with the
    // test clock.
    EXPECT_DOUBLE_EQ(hinweis->einblendung(), 0.0);
    uhr.vorstellen(2s);
    // The height limit is lifted once the animation has ended, so the layout can then give the
    // banner its full height.
    QTRY_COMPARE(hinweis->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_DOUBLE_EQ(hinweis->einblendung(), 1.0);
    QTRY_VERIFY(hinweis->height() >= 44);
    EXPECT_EQ(knopf->text(), QStringLiteral("Keine Verbindung"));
    // The new time changes the text directly, without a reload. It is the day of the test clock,
    // so no date appears.
    status.gesehen(QDateTime(QDate(2026, 12, 3), QTime(9, 5), berlin));
    EXPECT_EQ(knopf->text(), QStringLiteral("Offline, Stand 09:05"));
    EXPECT_EQ(knopf->accessibleDescription(), QStringLiteral("Lädt neu, sobald eine Verbindung da ist"));

    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_FALSE(knopf->isEnabled());
    // The disabled button swallows this click, and the direct call then tests the model's own
    // guard. One run in total shows that neither started another.
    QTest::mouseClick(knopf, Qt::LeftButton);
    modell.nachfragen();
    weiterlaufen();
    EXPECT_EQ(laeufe, 1);
    uhr.vorstellen(1s);
    weiterlaufen();
    EXPECT_TRUE(knopf->isEnabled());
    // The reload itself hides nothing: only the status does.
    EXPECT_TRUE(hinweis->isVisible());
    // It leaves with its animation and then takes no room.
    status.verbunden();
    EXPECT_TRUE(hinweis->isVisible());
    // Leaving starts from the full value, so right after the status change the banner still looks
    // unchanged.
    EXPECT_DOUBLE_EQ(hinweis->einblendung(), 1.0);
    // 100 ms falls inside the animation, where the value must lie strictly between the two ends.
    uhr.vorstellen(100ms);
    EXPECT_GT(hinweis->einblendung(), 0.0);
    EXPECT_LT(hinweis->einblendung(), 1.0);
    uhr.vorstellen(2s);
    QTRY_VERIFY(!hinweis->isVisible());
    // The limit is back at its maximum after hiding, so it does not squeeze the banner when it
    // next appears.
    EXPECT_EQ(hinweis->maximumHeight(), QWIDGETSIZE_MAX);
}

// A reload that fails still frees the button.
TEST(OfflineHinweis, FehlgeschlagenesNeuLadenGibtDenKnopfFrei) {
    DemoNetzLage netz;
    netz.setzeOffline(true);
    OfflineHinweisModell modell(
        netz,
        [](Abbruch) -> QCoro::Task<void> {
            throw RivurFehler::keinNetz();
            // Never reached, but it makes the lambda a coroutine. The exception is therefore kept
            // in the task and appears when that is awaited, not when the lambda is called.
            co_return;
        },
        Uhr::system());
    modell.nachfragen();
    weiterlaufen();
    EXPECT_FALSE(modell.fragt());
}

namespace {

// A scripted session for the preload: every source records what it was asked.
struct Skript {
    TestUhr uhr{QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc())};
    // Read once, when quellen() is called. The other switches are read at each call of their
    // source.
    bool live = true;
    bool angemeldet = true;
    bool offline = false;
    bool sparsam = false;
    bool termineFehler = false;
    QList<Termin> termine;
    QList<QUuid> liste;
    // Time of the last known change per listing; a listing without an entry is unknown to the
    // model. gespeichert holds the time of the stored copy in the same way.
    QHash<QUuid, QDateTime> bekannt;
    QHash<QUuid, QDateTime> gespeichert;
    // Number of pictures per listing; a listing without an entry has none.
    QHash<QUuid, int> bilderJe;
    QSet<QUuid> ladeFehler;
    QSet<QString> ohneAdresse;
    // When set, a listing takes this long on the test clock to load; when empty, it loads without
    // waiting.
    std::optional<std::chrono::milliseconds> ladeDauer;
    // Runs after the id is recorded and before the load waits, so a test can change the state in
    // mid-load.
    std::function<void(QUuid)> beimLaden;

    // From here on the fields are records of the calls, in the order in which they came.
    QList<std::pair<QDateTime, QDateTime>> terminAbfragen;
    int kontakte = 0, stempel = 0;
    QList<QUuid> geladen;
    QStringList vorgeladen;

    // The sources capture this Skript by pointer, so it must stay in place and outlive the preload
    // that uses them. In return, a test can change its fields between two runs of the same
    // preload.
    OfflineVorladen::Quellen quellen() {
        OfflineVorladen::Quellen q;
        // Without this source the preload has no stored copies to ask about, which is how it
        // recognises demo mode.
        if (live)
            q.gespeichertAm = [this](QUuid id, Abbruch) -> QCoro::Task<std::optional<QDateTime>> {
                if (gespeichert.contains(id)) co_return gespeichert.value(id);
                co_return std::nullopt;
            };
        q.angemeldet = [this] { return angemeldet; };
        q.offline = [this] { return offline; };
        q.sparsam = [this] { return sparsam; };
        q.termine = [this](QDateTime von, QDateTime bis, Abbruch) -> QCoro::Task<QList<Termin>> {
            // Recorded before the failure is thrown, so a failed query counts too.
            terminAbfragen.append({von, bis});
            if (termineFehler) throw RivurFehler::keinNetz();
            co_return termine;
        };
        q.kontakteLaden = [this](Abbruch) -> QCoro::Task<void> {
            ++kontakte;
            // Contacts fail in every run, so each test also shows that this failure does not stop
            // the listings from loading.
            throw RivurFehler::keinNetz();
            co_return;
        };
        q.stempelLaden = [this](Abbruch) -> QCoro::Task<void> {
            ++stempel;
            co_return;
        };
        q.listenIDs = [this] { return liste; };
        q.bekannt = [this](QUuid id) -> std::optional<QDateTime> {
            if (bekannt.contains(id)) return bekannt.value(id);
            return std::nullopt;
        };
        q.objektLaden = [this](QUuid id, Abbruch ab) -> QCoro::Task<Objekt> {
            geladen.append(id);
            if (beimLaden) beimLaden(id);
            if (ladeDauer) co_await uhr.warten(*ladeDauer, ab);
            if (ladeFehler.contains(id)) throw RivurFehler::server(QStringLiteral("NICHT_GEFUNDEN"), QString());
            // Builds a listing whose images are numbered paths. With three pictures they run from
            // <id>/0.jpg to <id>/2.jpg, so an expected address follows from id and index.
            Objekt o = Objekt::leer(id);
            QJsonArray pfade;
            for (int i = 0; i < bilderJe.value(id); ++i)
                pfade.append(QStringLiteral("%1/%2.jpg").arg(id.toString(QUuid::WithoutBraces)).arg(i));
            o.daten = JSONWert::lesen(QJsonDocument(QJsonObject{{QStringLiteral("images"), pfade}}).toJson());
            co_return o;
        };
        q.bildAdresse = [this](QString pfad, Abbruch) -> QCoro::Task<std::optional<BildAdressen>> {
            // A path without an address yields nothing rather than an error, so only this one
            // picture drops out.
            if (ohneAdresse.contains(pfad)) co_return std::nullopt;
            co_return BildAdressen{QUrl(QStringLiteral("https://bilder.test/") + pfad),
                                   QUrl(QStringLiteral("https://bilder.test/klein/") + pfad)};
        };
        q.bildVorladen = [this](QUrl adresse, Abbruch) -> QCoro::Task<void> {
            vorgeladen.append(adresse.toString());
            co_return;
        };
        return q;
    }
};

// Runs the preload past its four-second pause and lets it finish.
void laufen(OfflineVorladen& vorladen, Skript& s, AufgabenBereich& bereich) {
    bereich.starten([&vorladen](Abbruch ab) { return vorladen.ausfuehren(ab); });
    // The clock moves with no event pass in between. This relies on the run having reached its
    // pause already, since the four seconds count from there.
    s.uhr.vorstellen(4s);
    weiterlaufen();
}

// Each call makes a new appointment id, so two appointments of one listing differ in everything
// but the listing.
Termin termin(int objekt, const QDateTime& beginn) {
    Termin t;
    t.id = QUuid::createUuid();
    t.beginn = beginn;
    t.objektID = nr(objekt);
    return t;
}

}  // namespace

TEST(OfflineVorladen, Kandidaten) {
    const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    // Exactly a day ago and exactly seven days ahead do not count; a moment inside does.
    const QList<Termin> grenzen{termin(1, jetzt.addSecs(-86400)), termin(2, jetzt.addSecs(604800)),
                                termin(3, jetzt.addSecs(-86399)), termin(4, jetzt.addSecs(604799))};
    EXPECT_EQ(OfflineVorladen::kandidaten(grenzen, {}, jetzt), (QList<QUuid>{nr(3), nr(4)}));

    // 25 appointment listings and 20 first listings, 5 of them shared: all 25, then 5 new ones.
    QList<Termin> termine;
    // The beginnings lie 1 to 25 hours ahead, well inside the seven days, so the time limit
    // removes none of them.
    for (int i = 1; i <= 25; ++i) termine.append(termin(i, jetzt.addSecs(3600 * i)));
    // Listing 3 must keep its first place and not appear twice.
    termine.append(termin(3, jetzt.addSecs(7200)));  // a second appointment of the same listing
    // Its time is inside the range, so it is the missing listing alone that drops it. Placed
    // first, it would shift the whole result if it counted.
    Termin ohneObjekt = termin(0, jetzt);
    ohneObjekt.objektID.reset();
    termine.prepend(ohneObjekt);
    QList<QUuid> liste;
    for (int i = 21; i <= 45; ++i) liste.append(nr(i));  // 21…25 shared; only the first 20 count
    QList<QUuid> erwartet;
    // The first 20 of the list are 21 to 40. Without the shared 21 to 25, 15 new ones remain, but
    // the total ends at 30, so only 26 to 30 follow the 25 from the appointments.
    for (int i = 1; i <= 30; ++i) erwartet.append(nr(i));
    EXPECT_EQ(OfflineVorladen::kandidaten(termine, liste, jetzt), erwartet);
}

// Demo mode and offline return at once without setting the gate; a run passes the gate for six
// hours and waits four seconds before its first read.
TEST(OfflineVorladen, TorUndPause) {
    Skript s;
    s.liste = {nr(1)};
    QObject besitzer;
    AufgabenBereich bereich(&besitzer);

    // Has to be set before quellen() is called, which is why the live case below builds a second
    // preload.
    s.live = false;
    OfflineVorladen demo(s.quellen(), s.uhr);
    laufen(demo, s, bereich);
    EXPECT_FALSE(demo.letztesVorladen());
    EXPECT_TRUE(s.terminAbfragen.isEmpty());

    s.live = true;
    s.offline = true;
    OfflineVorladen vorladen(s.quellen(), s.uhr);
    laufen(vorladen, s, bereich);
    EXPECT_FALSE(vorladen.letztesVorladen());
    EXPECT_TRUE(s.geladen.isEmpty());

    // The same preload can go on: it asks for the network state anew in each run, and the offline
    // attempt left the gate open.
    s.offline = false;
    const QDateTime start = s.uhr.jetzt();
    bereich.starten([&vorladen](Abbruch ab) { return vorladen.ausfuehren(ab); });
    weiterlaufen();
    // The gate takes the time at the start of the run, before the pause. That is what turns the
    // second call away.
    EXPECT_EQ(vorladen.letztesVorladen(), start);
    // A second call while the first pauses returns at once.
    bereich.starten([&vorladen](Abbruch ab) { return vorladen.ausfuehren(ab); });
    // One millisecond short of the pause: nothing may have been read yet.
    s.uhr.vorstellen(3999ms);
    weiterlaufen();
    EXPECT_TRUE(s.terminAbfragen.isEmpty());
    s.uhr.vorstellen(1ms);
    weiterlaufen();
    ASSERT_EQ(s.terminAbfragen.size(), 1);
    const QDateTime jetzt = start.addSecs(4);
    // The range is measured from the end of the pause, not from the start: 1209600 seconds are 14
    // days back, 5184000 are 60 days ahead.
    EXPECT_EQ(s.terminAbfragen.first(), std::make_pair(jetzt.addSecs(-1209600), jetzt.addSecs(5184000)));
    EXPECT_EQ(s.geladen, QList<QUuid>{nr(1)});
    EXPECT_EQ(s.kontakte, 1);
    EXPECT_EQ(s.stempel, 1);

    // Five hours after the start the gate still holds, so the number of queries stays at one.
    s.uhr.setzen(start.addSecs(5 * 3600));
    laufen(vorladen, s, bereich);
    EXPECT_EQ(s.terminAbfragen.size(), 1);
    s.uhr.setzen(start.addSecs(6 * 3600 + 1));
    laufen(vorladen, s, bereich);
    EXPECT_EQ(s.terminAbfragen.size(), 2);
}

// Which listings are fetched, what their failures do, and how many previews each gets.
TEST(OfflineVorladen, ObjekteUndBilder) {
    Skript s;
    const QDateTime t0(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
    s.termineFehler = true;  // counts as no appointments
    s.liste = {nr(1), nr(2), nr(3), nr(4), nr(5), nr(6)};
    s.gespeichert[nr(1)] = t0;          // not in the model, stored: skipped
    s.bekannt[nr(2)] = t0.addSecs(60);  // known change newer than the copy: fetched
    s.gespeichert[nr(2)] = t0;
    s.bekannt[nr(3)] = t0;  // copy newer than the known change: skipped
    s.gespeichert[nr(3)] = t0.addSecs(1);
    s.ladeFehler = {nr(4)};  // fails: next
    s.bilderJe[nr(5)] = 12;  // first 8 previews
    s.bilderJe[nr(6)] = 3;
    s.ohneAdresse = {nr(6).toString(QUuid::WithoutBraces) + QStringLiteral("/1.jpg")};
    // Gives t0 to the listings without a known change and keeps the later time of listing 2.
    // Listings 4 to 6 are then known but have no stored copy, so they are fetched.
    for (QUuid id : s.liste) s.bekannt.insert(id, s.bekannt.value(id, t0));
    // The loop gave listing 1 a time as well; it is taken out again because its case needs a
    // listing the model does not know.
    s.bekannt.remove(nr(1));

    QObject besitzer;
    AufgabenBereich bereich(&besitzer);
    OfflineVorladen vorladen(s.quellen(), s.uhr);
    laufen(vorladen, s, bereich);
    EXPECT_EQ(s.geladen, (QList<QUuid>{nr(2), nr(4), nr(5), nr(6)}));
    QStringList erwartet;
    for (int i = 0; i < 8; ++i)
        erwartet.append(
            QStringLiteral("https://bilder.test/klein/%1/%2.jpg").arg(nr(5).toString(QUuid::WithoutBraces)).arg(i));
    // Picture 1 has no address and is left out, and picture 2 still follows.
    for (int i : {0, 2})
        erwartet.append(
            QStringLiteral("https://bilder.test/klein/%1/%2.jpg").arg(nr(6).toString(QUuid::WithoutBraces)).arg(i));
    EXPECT_EQ(s.vorgeladen, erwartet);
}

TEST(OfflineVorladen, SparsamOhneBilder) {
    Skript s;
    s.sparsam = true;
    s.liste = {nr(1)};
    // With pictures at hand, an empty record can only come from the saving mode. The listing
    // itself is still fetched.
    s.bilderJe[nr(1)] = 12;
    QObject besitzer;
    AufgabenBereich bereich(&besitzer);
    OfflineVorladen vorladen(s.quellen(), s.uhr);
    laufen(vorladen, s, bereich);
    EXPECT_EQ(s.geladen, QList<QUuid>{nr(1)});
    EXPECT_TRUE(s.vorgeladen.isEmpty());
}

// Sign-out or network loss while a listing loads: that listing and its previews finish, the next
// candidate is not asked for.
TEST(OfflineVorladen, AbmeldenBeendetVorDemNaechsten) {
    for (bool netzWeg : {false, true}) {
        Skript s;
        s.liste = {nr(1), nr(2)};
        s.bilderJe[nr(1)] = 2;
        // The load has to take time, so that the sign-out or network loss falls in the middle of
        // it.
        s.ladeDauer = 1s;
        s.beimLaden = [&s, netzWeg](QUuid) {
            if (netzWeg)
                s.offline = true;
            else
                s.angemeldet = false;
        };
        QObject besitzer;
        AufgabenBereich bereich(&besitzer);
        OfflineVorladen vorladen(s.quellen(), s.uhr);
        laufen(vorladen, s, bereich);
        // laufen only passed the four-second pause. The load began after that and needs its own
        // second to finish.
        s.uhr.vorstellen(1s);
        weiterlaufen();
        EXPECT_EQ(s.geladen, QList<QUuid>{nr(1)});
        // Both previews come although the state changed during the load: the state is checked
        // again before the next listing, not between pictures.
        EXPECT_EQ(s.vorgeladen.size(), 2);
    }
}

// The whole way: the network watcher reports offline, the root view's network task copies it
// into the shared status, and the area's banner shows; back online it goes again.
TEST(OfflineHinweis, ImRahmenWennDerWaechterOfflineMeldet) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/offline-rahmen.json"));
    DemoBestand bestand(Uhr::system(), 0ms, QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    Netzwaechter waechter;
    OfflineStatus status;
    Umgebung umgebung = Umgebungen::demo(dienste.dienste(), einstellungen);
    // Replaces the demo network state before the environment is moved into the application state,
    // so the test holds the watcher and status that the frame depends on.
    umgebung.netz = std::make_shared<LiveNetzLage>(waechter, status);
    AppZustand zustand(std::move(umgebung));
    zustand.sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{nr(1), QStringLiteral("anna@example.org")}));
    zustand.navigation().setzeBereich(Navigation::Bereich::objekte);
    QObject besitzer;
    AufgabenBereich bereich(&besitzer);
    // Nothing else here carries the watcher's report into the status, so this task has to keep
    // running for the rest of the test.
    bereich.starten([&](Abbruch ab) { return zustand.netzBeobachten(ab); });
    FensterFabrik rahmenFabrik(zustand);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1200, 800);
    rahmen.show();
    auto* leiste = rahmen.findChild<OfflineHinweis*>();
    ASSERT_TRUE(leiste);
    EXPECT_FALSE(leiste->isVisible());

    waechter.pfadAktualisieren({Netzwaechter::Pfad::Status::unerfuellt});
    // The report passes through the running task, so the banner may appear only some event passes
    // later.
    QTRY_VERIFY(leiste->isVisible());
    EXPECT_EQ(rahmen.findChild<QAbstractButton*>(QStringLiteral("offlineHinweis"))->text(),
              QStringLiteral("Keine Verbindung"));

    waechter.pfadAktualisieren({Netzwaechter::Pfad::Status::erfuellt});
    QTRY_VERIFY(!status.offline());
    // The status clears first and the banner follows with its leaving animation, for which it gets
    // up to three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!leiste->isVisible(), 3000);
}
