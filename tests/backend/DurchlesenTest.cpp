/*
 * Checks how the backend reads through its local store: a fresh server answer is stored and
 * returned, while a stored copy steps in when the server is slow or the device is offline. Each
 * test builds its own BackendUmgebung, runs objekteMitAblage or termineMitAblage, and then looks
 * at the result and, where it matters, the store, the requests and the status. Time is the test
 * clock, so waits of 10 or 30 s pass at once. status.stand() gives the time of the copy shown and
 * is empty after a fresh answer.
 */
#include "BackendUmgebung.h"

#include "backend/client/ClientFehler.h"
#include "backend/client/FunktionenClient.h"
#include "model/Objekt.h"
#include "kern/RivurDatum.h"
#include "model/Termin.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

const QString seitenSchluessel = QStringLiteral("objekte-ohne-50-1");

// The list stays empty and only the total differs, which makes the total a marker: in the
// slow-server test a result of 5 can only be the stored copy.
QByteArray seite(int gesamt) { return R"({"listings":[],"total":)" + QByteArray::number(gesamt) + "}"; }

FunktionsAnfrage seitenAnfrage() {
    FunktionsAnfrage a;
    a.methode = "GET";
    a.query = {{QStringLiteral("page"), QStringLiteral("1")}};
    return a;
}

TestErwartung listings(TestAntwort antwort) {
    TestErwartung e;
    e.methode = "GET";
    e.pfad = QStringLiteral("/functions/v1/listings-crud");
    e.antwort = std::move(antwort);
    return e;
}

// Waits until the request has reached the server, then moves the clock.
void nachAnfrageVorstellen(BackendUmgebung& u, int anfragen, std::chrono::milliseconds dauer) {
    // The request has to be out before the clock moves, otherwise the time could pass before the
    // wait under test has begun. A failed ASSERT leaves just this helper; the calling test carries
    // on.
    ASSERT_TRUE(u.server.warteAufAnfragen(anfragen));
    abarbeiten();
    u.uhr.vorstellen(dauer);
}

// The tasks throw the raw error; Backend::fehler maps it to a RivurFehler, which can be compared
// by value.
RivurFehler gemappt(const std::exception_ptr& e) { return Backend::fehler(e); }

}  // namespace

TEST(Durchlesen, FrischeAntwortWirdAbgelegtUndGemeldet) {
    BackendUmgebung u;
    // Gives the status a day-old time first, so that the empty stand() expected below is the work
    // of the fresh answer.
    u.status.gesehen(u.uhr.jetzt().addDays(-1));
    u.server.erwarte(listings(TestAntwort::json(200, seite(3))));
    auto lauf = u.laufen(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(lauf.fertig());
    ASSERT_FALSE(lauf.stand->fehler);
    EXPECT_EQ(lauf.stand->wert->gesamt, 3);
    EXPECT_EQ(u.ablage().lesen(seitenSchluessel, u.nutzer())->daten, seite(3));  // stored as received
    EXPECT_FALSE(u.status.stand());
    u.keineAbweichungen();
    // No stored file holds a token.
    QDirIterator it(u.ordner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        EXPECT_FALSE(inhalt.contains("zugang-1") || inhalt.contains("erneuerung-1")) << f.fileName().toStdString();
    }
}

TEST(Durchlesen, LangsamerServerLaesstDieKopieGewinnen) {
    BackendUmgebung u;
    u.ablage().ablegen(seite(5), seitenSchluessel, u.nutzer(), 0);
    // Taken before the clock moves on by an hour: the status must later report when the copy was
    // stored, not when it was read.
    const QDateTime kopieZeit = u.uhr.jetzt();
    u.uhr.vorstellen(1h);
    u.server.erwarte(listings(TestAntwort::ohneAntwort()));
    Lauf<ObjektSeite> lauf(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    // Stops 1 ms short of the 10 s limit, so the two checks pin the switch to the copy from both
    // sides.
    nachAnfrageVorstellen(u, 1, 9999ms);
    abarbeiten();
    EXPECT_FALSE(lauf.fertig());
    u.uhr.vorstellen(1ms);  // 10 s with a stored copy
    abarbeiten();
    ASSERT_TRUE(lauf.fertig());
    ASSERT_FALSE(lauf.stand->fehler);
    EXPECT_EQ(lauf.stand->wert->gesamt, 5);
    EXPECT_EQ(u.status.stand(), kopieZeit);
}

TEST(Durchlesen, OhneKopieWartetDreissigSekunden) {
    BackendUmgebung u;
    u.server.erwarte(listings(TestAntwort::ohneAntwort()));
    Lauf<ObjektSeite> lauf(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    // Without a copy there is nothing to fall back on, so the wait is longer: still open at 29 s,
    // ended with an error at 29 + 1 = 30 s.
    nachAnfrageVorstellen(u, 1, 29s);
    abarbeiten();
    EXPECT_FALSE(lauf.fertig());
    u.uhr.vorstellen(1s);
    abarbeiten();
    ASSERT_TRUE(lauf.fertig());
    ASSERT_TRUE(lauf.wirft<RivurFehler>());
    EXPECT_EQ(gemappt(lauf.stand->fehler), RivurFehler::keinNetz());
}

TEST(Durchlesen, OfflineMitKopieFragtDenServerNicht) {
    BackendUmgebung u;
    u.ablage().ablegen(seite(2), seitenSchluessel, u.nutzer(), 0);
    const QDateTime kopieZeit = u.uhr.jetzt();
    *u.offline = true;
    auto lauf = u.laufen(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(lauf.fertig());
    EXPECT_EQ(lauf.stand->wert->gesamt, 2);
    EXPECT_EQ(u.status.stand(), kopieZeit);
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST(Durchlesen, OhneKopieUndOhneNetzKommtDerNetzfehler) {
    BackendUmgebung u;
    *u.offline = true;
    // The server is tried anyway; the connection drops (Qt tries a GET twice).
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::abbruch(); });
    auto lauf = u.laufen(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(lauf.fertig());
    EXPECT_TRUE(lauf.wirft<TransportFehler>());  // the error itself, not its mapped form
    EXPECT_EQ(gemappt(lauf.stand->fehler), RivurFehler::keinNetz());
    // Asks only for at least one request, because Qt may repeat the GET and the exact number is
    // not the point.
    EXPECT_FALSE(u.server.anfragen().isEmpty());
}

// A refusal and an unreadable body are both answers from the server, so the copy must not hide
// them the way it hides a missing connection.
TEST(Durchlesen, AblehnungUndKaputteAntwortTrotzKopie) {
    BackendUmgebung u;
    u.ablage().ablegen(seite(4), seitenSchluessel, u.nutzer(), 0);
    u.server.erwarte(listings(TestAntwort::json(403, R"({"code":"gesperrt","error":"Nein"})")));
    auto abgelehnt = u.laufen(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(abgelehnt.fertig());
    EXPECT_EQ(gemappt(abgelehnt.stand->fehler),
              RivurFehler::server(QStringLiteral("gesperrt"), QStringLiteral("Nein")));

    // Valid JSON, but a string where the list belongs. Decoding has to fail before anything is
    // stored, or the copy with total 4 would be overwritten.
    u.server.erwarte(listings(TestAntwort::json(200, R"({"listings":"kaputt"})")));
    auto kaputt = u.laufen(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(kaputt.fertig());
    EXPECT_TRUE(kaputt.wirft<Dekodierfehler>());
    EXPECT_EQ(u.ablage().lesen(seitenSchluessel, u.nutzer())->daten, seite(4));  // unchanged
    EXPECT_FALSE(u.status.stand());
}

TEST(Durchlesen, OhneNutzerOhneAblage) {
    BackendUmgebung u(false);
    u.server.erwarte(listings(TestAntwort::json(200, seite(1))));
    auto lauf = u.laufen(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(lauf.fertig());
    EXPECT_EQ(lauf.stand->wert->gesamt, 1);
    // With nobody signed in, not even the root folder of the store may come into being, although
    // the answer itself is delivered.
    EXPECT_FALSE(QDir(u.ablage().wurzel()).exists());
    auto aufraeumen = u.laufen(u.backend->ablageAufraeumen(QUuid::createUuid(), Abbruch()));
    EXPECT_TRUE(aufraeumen.fertig());
    auto alter = u.laufen(u.backend->gespeichertesObjekt(QUuid::createUuid(), Abbruch()));
    // Two layers of optional: the outer one says that the task returned a value, the inner empty
    // one that no stored date exists.
    EXPECT_EQ(alter.stand->wert, std::optional<std::optional<QDateTime>>(std::optional<QDateTime>()));
}

TEST(Durchlesen, AbmeldenWaehrendDesWartensSchreibtNichts) {
    BackendUmgebung u;
    u.server.erwarte(listings(TestAntwort::json(200, seite(1))));
    u.server.erwarte(listings(TestAntwort{200, {{"Content-Type", "application/json"}}, seite(9), 300}));
    // The first read runs to its end and uses up the first scripted answer, so the second read is
    // the one still waiting when the store is emptied.
    auto erst = u.laufen(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(erst.fertig());
    Lauf<ObjektSeite> lauf(u.backend->objekteMitAblage(seitenSchluessel, seitenAnfrage(), Abbruch()));
    ASSERT_TRUE(u.server.warteAufAnfragen(2));
    u.ablage().leeren();
    // The answer arrives in real time, not by the test clock, so the loop needs a real limit of 5
    // s to avoid hanging.
    QElapsedTimer z;
    z.start();
    while (!lauf.fertig() && z.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(lauf.fertig());
    EXPECT_EQ(lauf.stand->wert->gesamt, 9);                        // returned to its caller ...
    EXPECT_FALSE(u.ablage().lesen(seitenSchluessel, u.nutzer()));  // ... but never written
}

TEST(Durchlesen, TermineOffenesFensterBisZurLetztenZeile) {
    BackendUmgebung u;
    const QDateTime t(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc());
    QByteArray zeilen = "[";
    // Row i starts at t plus 7 - i days: the first row is t + 7 days, the last one t itself.
    for (int i = 0; i < 8; ++i) {
        if (i) zeilen += ',';
        zeilen += R"({"id":")" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + R"(","start_at":")" +
                  RivurDatum::iso(t.addDays(7 - i)).toLatin1() + "\"}";  // newest first: the server's order
    }
    zeilen += "]";
    const QString k = QStringLiteral("termine-org");
    // The rows are captured by value, so every call of this loader returns the same eight.
    Backend::Lader laden = [zeilen](Abbruch) -> QCoro::Task<QByteArray> { co_return zeilen; };
    auto frisch = u.laufen(u.backend->termineMitAblage(k, TerminAusschnitt::zeitraum(t), 8, false, laden, Abbruch()));
    ASSERT_TRUE(frisch.fertig());
    ASSERT_FALSE(frisch.stand->fehler);
    ASSERT_EQ(frisch.stand->wert->size(), 8);
    EXPECT_EQ(frisch.stand->wert->first().beginn, t.addDays(7));  // fresh: the server's order

    *u.offline = true;
    // The covered range ends at the last row received (t): after it nothing is known.
    auto spaeter =
        u.laufen(u.backend->termineMitAblage(k, TerminAusschnitt::zeitraum(t.addDays(10)), 8, false, laden, Abbruch()));
    ASSERT_TRUE(spaeter.fertig());
    EXPECT_EQ(spaeter.stand->wert->size(), 8);  // a miss goes to the loader (which still answers)
    // The loader gives the same eight rows on a miss, so the size alone proves nothing; asking the
    // store directly shows that this window is not covered.
    const auto fenster = u.ablage().fensterLesen(TerminAusschnitt::zeitraum(t.addDays(10)), k, u.nutzer());
    EXPECT_FALSE(fenster);

    // This loader can only fail, so any value returned here must come from the store.
    auto gespeichert = u.laufen(u.backend->termineMitAblage(
        k, TerminAusschnitt::zeitraum(t, t.addDays(30)), 8, false,
        [](Abbruch) -> QCoro::Task<QByteArray> { throw RivurFehler::keinNetz(); }, Abbruch()));
    ASSERT_TRUE(gespeichert.fertig());
    ASSERT_FALSE(gespeichert.stand->fehler);
    EXPECT_EQ(gespeichert.stand->wert->first().beginn, t);  // stored: earliest first
}

TEST(Durchlesen, TermineOhneGrenzeBehaltenDasFenster) {
    BackendUmgebung u;
    const QDateTime t(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc());
    const QString k = QStringLiteral("termine-org");
    Backend::Lader leer = [](Abbruch) -> QCoro::Task<QByteArray> { co_return QByteArray("[]"); };
    auto lauf = u.laufen(u.backend->termineMitAblage(k, TerminAusschnitt::zeitraum(t), 0, true, leer, Abbruch()));
    ASSERT_TRUE(lauf.fertig());
    // Five years later still counts as covered. The stored "[]" means known to be empty, which is
    // different from no window at all.
    EXPECT_EQ(u.ablage().fensterLesen(TerminAusschnitt::zeitraum(t.addYears(5)), k, u.nutzer())->daten, "[]");
}
