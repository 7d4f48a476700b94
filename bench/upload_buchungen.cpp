// 1,000 small photos queued at once and booked against a scripted storage on 127.0.0.1: the
// bytes written to the job file during the run, against the job file's size at intake: the
// bookings are written in batches, not the whole file once per booking. Goal: at most 20 times
// the file's size at intake.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 4.8, 6.5 and 6.3): 1.00, 1.00 and 1.00.

#include "vergleich.h"

#include "backend/Backend.h"
#include "backend/BackendObjekte.h"
#include "backend/BackendUploads.h"
#include "backend/client/SitzungsSpeicher.h"
#include "backend/offline/BildAblage.h"
#include "backend/offline/OfflineStatus.h"
#include "daten/UploadWarteschlange.h"
#include "kern/Aufgaben.h"
#include "support/TestServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int fotos = 1000;
const QString authSchluessel = QStringLiteral("de.rivur.bench.auth");
const QByteArray nutzer = "5b1f3c2e-8a4d-4e6f-9c1b-2d3e4f5a6b7c";

QByteArray foto(int i) {
    // Sizes run from 48 to 64 by 36 to 46 pixels, and the remainders together repeat only after
    // 28,050 steps, so no two of the 1,000 photos share both size and colour. Photo 20 is 51 by 45
    // in the colour (20, 90, 180).
    QImage b(48 + i % 17, 36 + i % 11, QImage::Format_RGB32);
    b.fill(QColor(i % 255, 90, 200 - i % 150));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "JPG");
    return bytes;
}

// Storage objects answered with their key (a second upload of a path with the duplicate
// refusal), registrations with the listing.
TestAntwort antworten(const TestAnfrage& a, QSet<QString>& objekte) {
    static const QString praefix = QStringLiteral("/storage/v1/object/expose-uploads/");
    if (a.pfad.startsWith(praefix) && a.methode == "POST") {
        const QString pfad = a.pfad.mid(praefix.size());
        // The refusal carries 409 in its body under HTTP status 400. A refused path does not grow
        // the set, so its size counts distinct objects, which lauf() checks at the end.
        if (objekte.contains(pfad))
            return TestAntwort::json(400, R"({"statusCode":"409","error":"Duplicate","message":"exists"})");
        objekte.insert(pfad);
        return TestAntwort::json(200, R"({"Key":"expose-uploads/)" + pfad.toUtf8() + "\"}");
    }
    // The id is echoed from the request's own header, so the answer names the listing that was
    // asked for.
    if (a.pfad == u"/functions/v1/listings-crud")
        return TestAntwort::json(200, R"({"id":")" + a.kopfWert("x-listing-id") + R"(","objekt_rolle":"einzel"})");
    return TestAntwort::json(404, R"({"message":"unbekannt"})");
}

struct Ergebnis {
    qint64 aufnahme = 0;     // the job file's size right after intake
    qint64 geschrieben = 0;  // bytes of every job file written during the run, intake included
    int schreibvorgaenge = 0;
    bool vollstaendig = false;
};

// Each run starts from an empty folder, server and object set. The backend parts hold plain
// pointers to status and bilder, and the queue is built on the backend objects, so the declaration
// order matters: locals are destroyed in reverse, the queue before what it uses.
Ergebnis lauf() {
    QTemporaryDir ordner;
    TestServer server;
    QSet<QString> objekte;
    server.setzeStandard([&](const TestAnfrage& a) { return antworten(a, objekte); });
    Konfiguration k;
    k.supabaseURL = server.adresse();
    k.veroeffentlichterSchluessel = QStringLiteral("pk-bench");
    k.appVersion = QStringLiteral("1.0 (1)");
    OfflineStatus status;
    BildAblage bilder(ordner.filePath(QStringLiteral("Fotos")));
    BackendTeile t(Uhr::system());
    t.authSchluessel = authSchluessel;
    auto speicher = std::make_unique<SpeicherImArbeitsspeicher>();
    // A day ahead, far beyond the five-minute wait below: a token refresh during the run would
    // only meet the 404 of antworten().
    const qint64 ablauf = QDateTime::currentSecsSinceEpoch() + 86400;
    warteAuf(speicher->schreiben(authSchluessel, R"({"access_token":"zugang","token_type":"bearer","expires_in":3600,)"
                                                 R"("expires_at":)" +
                                                     QByteArray::number(ablauf) +
                                                     R"(,"refresh_token":"erneuerung","user":{"id":")" + nutzer +
                                                     R"(","email":"makler@example.de","factors":[]}})"));
    t.sitzungsSpeicher = std::move(speicher);
    t.ablage = std::make_unique<OfflineAblage>(ordner.filePath(QStringLiteral("Offline")));
    t.offline = [] { return false; };
    t.status = &status;
    t.bildAblage = &bilder;
    Backend backend(k, std::move(t));
    BackendUploads uploads(backend);
    BackendObjekte objekteDaten(backend);

    Ergebnis e;
    // Has to name the file the queue writes inside u.ordner. With another path the size reads as 0
    // and main() reports an incomplete run.
    const QString datei = ordner.filePath(QStringLiteral("Uploads/auftraege.json"));
    UploadUmgebung u(Uhr::system());
    u.ordner = ordner.filePath(QStringLiteral("Uploads"));
    // Adds the file's full size at every save: three saves at 200 kB count as 600 kB. It writes to
    // e and reads datei by reference, so both are declared before the queue.
    u.beobachter = [&](const char* moment) {
        if (qstrcmp(moment, "gespeichert") != 0) return;
        e.geschrieben += QFileInfo(datei).size();
        ++e.schreibvorgaenge;
    };
    UploadWarteschlange q(uploads, objekteDaten, u);
    QList<QByteArray> bilderListe;
    for (int i = 0; i < fotos; ++i) bilderListe.append(foto(i));
    warteAuf(q.einreihen(bilderListe, QUuid(QStringLiteral("33333333-0000-4000-8000-000000000003")), false));
    // Read before the wait loop, during which the list of jobs empties.
    e.aufnahme = QFileInfo(datei).size();
    QElapsedTimer z;
    z.start();
    // An empty list alone is not the end, as the queue may still be working. After 300 seconds the
    // loop gives up, and jobs left over make the run incomplete.
    while (z.elapsed() < 300000 && !(q.auftraege().isEmpty() && !q.arbeitet()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A few more turns of the event loop, so that a save arriving late is still counted.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // All photos go in under one id, hence one finished entry, and each photo must leave two
    // distinct objects in storage: 2,000 for 1,000 photos.
    e.vollstaendig = q.auftraege().isEmpty() && q.erledigt() == 1 && objekte.size() == 2 * fotos;
    return e;
}

// Kept outside the benchmark because main() judges bytes, not the measured time.
Ergebnis letztes;

void buchungen(benchmark::State& state) {
    for (auto _ : state) {
        letztes = lauf();
        if (!letztes.vollstaendig) state.SkipWithError("nicht alle Fotos abgelegt");
    }
    state.counters["aufnahme_bytes"] = static_cast<double>(letztes.aufnahme);
    state.counters["geschrieben_bytes"] = static_cast<double>(letztes.geschrieben);
    state.counters["schreibvorgaenge"] = letztes.schreibvorgaenge;
}

}  // namespace

// One fixed pass: the byte counts are the result, and letztes would keep only the last of several
// runs.
BENCHMARK(buchungen)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmarksAusfuehren(argc, argv);
    // Also guards the division below, and catches a benchmark that never ran, since letztes then
    // still holds its defaults.
    if (letztes.aufnahme <= 0 || !letztes.vollstaendig) {
        std::printf("Auftragsdatei: kein vollständiger Lauf VERFEHLT\n");
        return 1;
    }
    // The intake's own save is part of the numerator. With 200,000 B at intake and 1,000,000 B
    // written the ratio is 5.00; exactly 20 still passes.
    const double verhaeltnis = static_cast<double>(letztes.geschrieben) / static_cast<double>(letztes.aufnahme);
    const double ziel = 20.0;
    const bool gut = verhaeltnis <= ziel;
    std::printf(
        "%d Fotos gebucht, Auftragsdatei %d-mal geschrieben: %lld B / %lld B bei der Aufnahme = %.2f "
        "(Ziel: höchstens %.2f) %s\n",
        fotos, letztes.schreibvorgaenge, static_cast<long long>(letztes.geschrieben),
        static_cast<long long>(letztes.aufnahme), verhaeltnis, ziel, gut ? "erreicht" : "VERFEHLT");
    return gut ? 0 : 1;
}
