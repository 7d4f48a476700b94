// The import driver: the demo job to its review, a link import, the failure paths on a scripted
// data source, the title and image rules, remembered jobs and sign-out.

#include "Aufbau.h"

#include "kern/Text.h"

#include <QBuffer>
#include <QImage>
#include <QTimeZone>

namespace {

using Phase = EtappenStand::Phase;

// Encodes an image of the given size as PNG bytes in memory. The content has to be a real picture,
// because the import decodes images to shrink them. QImage leaves its pixels uninitialised, so the
// image is filled before it is saved.
QByteArray png(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

// Waits on the real event loop until the condition holds (the image shrinking runs in a thread).
bool bisDahin(ImportAufbau& a, const std::function<bool()>& bedingung) {
    // The predicate runs a.vor() first and looks second, so whatever the image thread has finished
    // is carried on before the condition is read. qWaitFor gives up after its default of five real
    // seconds and returns false, which is why the callers wrap this in ASSERT_TRUE.
    return QTest::qWaitFor([&] {
        a.vor();
        return bedingung();
    });
}

TEST(ImportModell, DemoJobBisZurPruefung) {
    // The tests that pass true here leave a.skript alone and run against the demo; the scripted
    // tests leave the argument out.
    ImportAufbau a(QStringLiteral("demo"), true);
    // The image shrinking may be done before the run awaits it, so the run can pass the later
    // stages before `starten` returns: the first stand is taken as it is announced.
    std::optional<EtappenStand> erster;
    // The signal fires again on later changes, so the first stand is copied once and then left as
    // it is. A pointer into the model would show the later stages instead.
    QObject::connect(&a.modell, &ImportModell::standGeaendert, &a.modell, [&] {
        if (!erster && a.modell.stand()) erster = *a.modell.stand();
    });
    a.modell.starten({pdf(), ImportDatei(QStringLiteral("Balkon.png"), QStringLiteral("image/png"), png(40, 30))});
    EXPECT_EQ(a.modell.titel(), QStringLiteral("2 Dateien"));
    ASSERT_TRUE(erster);
    EXPECT_EQ(erster->phase, Phase::anmelden);
    EXPECT_EQ(erster->prozent(), 2);
    EXPECT_TRUE(a.modell.laeuftGerade());
    // The shrinking takes real time, so this stage is awaited on the event loop; from here on the
    // test clock alone decides what happens.
    ASSERT_TRUE(bisDahin(a, [&] { return a.modell.stand() && a.modell.stand()->phase == Phase::warten; }));
    EXPECT_EQ(a.modell.stand()->hochgeladen, 2);
    EXPECT_EQ(a.modell.stand()->jobStatus, QStringLiteral("bereit"));
    // The job is remembered while it is being watched and forgotten once the result is there, as
    // the end of this test checks.
    EXPECT_TRUE(a.gemerkt());
    // The demo reads the documents from the second second on.
    a.vor(3s);
    EXPECT_EQ(a.modell.stand()->jobStatus, QStringLiteral("arbeitet"));
    EXPECT_EQ(a.modell.stand()->text(), QStringLiteral("Unterlagen werden gelesen … (1 von 2)"));
    // Six seconds of watching in all: still "arbeitet" after the first three, finished after the
    // next three.
    a.vor(3s);
    ASSERT_TRUE(a.modell.ergebnis());
    // A result is either a review (pruefen) or a created listing (angelegt). The demo job ends in
    // a review, so its fields can be read from the job it carries.
    ASSERT_TRUE(a.modell.ergebnis()->pruefen());
    EXPECT_EQ(a.modell.stand()->phase, Phase::fertig);
    EXPECT_FALSE(a.modell.laeuftGerade());
    EXPECT_FALSE(a.modell.aufgabe());
    EXPECT_FALSE(a.gemerkt());
    EXPECT_EQ(a.modell.ergebnis()->pruefen()->job.felder().wert(QStringLiteral("city"))->textWert(),
              QStringLiteral("Kempten"));
}

TEST(ImportModell, LinkImportBisZurPruefungOhneMerken) {
    ImportAufbau a(QStringLiteral("link"), true);
    a.modell.linkStarten(QStringLiteral("expose.example.de/123"));
    EXPECT_TRUE(a.modell.istLink());
    EXPECT_EQ(a.modell.titel(), QStringLiteral("Link"));  // no scheme: the text has no host
    // A link has nothing to register or upload, so the stand is at warten as soon as linkStarten
    // returns.
    EXPECT_EQ(a.modell.stand()->phase, Phase::warten);
    a.vor(2s);
    a.vor();
    ASSERT_TRUE(a.modell.ergebnis() && a.modell.ergebnis()->pruefen());
    EXPECT_FALSE(a.gemerkt());
    // The title takes the host in its ASCII form, so "bücher" appears as "xn--bcher-kva".
    EXPECT_EQ(ImportModell::linkTitel(QStringLiteral("https://www.bücher.de/x")),
              QStringLiteral("www.xn--bcher-kva.de"));
}

TEST(ImportModell, ScheiternUndAusnahmen) {
    // One failure path: the script prepares the data source, and the remaining members say how the
    // run must have ended. The member gemerkt tells whether the job may still be resumed
    // afterwards, and abgebrochen lists the jobs the model must have cancelled at the source.
    struct Fall {
        const char* name;
        std::function<void(SkriptImport&)> skript;
        std::chrono::milliseconds dauer;  // time until the end
        Phase phase;
        QString meldung;
        bool gemerkt;
        QStringList abgebrochen;
    };
    // A job that has ended with the given status and error details. The scripts below capture this
    // lambda by reference and are called in the loop further down, so it has to stay in the same
    // scope as the list.
    const auto fertig = [](const QString& status, JSONWert details) {
        ImportJob j = job(status);
        j.fehlerDetails = details;
        return j;
    };
    // The first case scripts no registration and is refused. No job id exists then, so nothing is
    // remembered and nothing is cancelled.
    const QList<Fall> faelle{
        {"Anmeldung abgelehnt",
         [](SkriptImport&) {},
         0ms,
         Phase::fehler,
         QStringLiteral("Zu viele Dateien."),
         false,
         {}},
        {"dritter Upload scheitert",
         [](SkriptImport& s) {
             s.anmeldung = alleAngenommen;
             // Three failures use up all attempts: the first at once, the second after 1.5 s, the
             // third after 3 s more, which gives the 4500 ms below. The job is registered by then,
             // so it is cancelled, and the message names the file.
             s.hochladenScheitert = 3;
         },
         4500ms,
         Phase::fehler,
         ImportModell::hochladenGescheitert(QStringLiteral("Exposé.pdf")),
         false,
         {QStringLiteral("job-1")}},
        {"Meldung scheitert dreimal",
         [](SkriptImport& s) {
             s.anmeldung = alleAngenommen;
             // Reporting an uploaded file follows the same pattern of three attempts in 4.5 s, but
             // its message names no file.
             s.meldenScheitert = 3;
         },
         4500ms,
         Phase::fehler,
         ImportModell::meldenGescheitert,
         false,
         {QStringLiteral("job-1")}},
        {"failed mit message",
         [&](SkriptImport& s) {
             s.anmeldung = alleAngenommen;
             // With both texts present, message wins over note. The job has already ended by
             // itself, so it is forgotten but not cancelled.
             s.jobs = {fertig(QStringLiteral("failed"),
                              JSONWert(JSONWert::Objekt{{QStringLiteral("message"), QStringLiteral("Kaputt.")},
                                                        {QStringLiteral("note"), QStringLiteral("Notiz.")}}))};
         },
         0ms,
         Phase::fehler,
         QStringLiteral("Kaputt."),
         false,
         {}},
        {"failed nur mit note",
         [&](SkriptImport& s) {
             s.anmeldung = alleAngenommen;
             // Without a message the note is shown.
             s.jobs = {fertig(QStringLiteral("failed"),
                              JSONWert(JSONWert::Objekt{{QStringLiteral("note"), QStringLiteral("Notiz.")}}))};
         },
         0ms,
         Phase::fehler,
         QStringLiteral("Notiz."),
         false,
         {}},
        {"failed ohne beides",
         [&](SkriptImport& s) {
             s.anmeldung = alleAngenommen;
             // Empty details lead to the model's own general sentence, so the user never faces an
             // empty error.
             s.jobs = {fertig(QStringLiteral("failed"), JSONWert(JSONWert::Objekt{}))};
         },
         0ms,
         Phase::fehler,
         QStringLiteral("Der Import ist gescheitert."),
         false,
         {}},
        {"kein Ende in 2400 s",
         [](SkriptImport& s) {
             s.anmeldung = alleAngenommen;
             // A single entry serves every read, so the job stays at "arbeitet" for the whole
             // time. Giving up after 2400 s ends the watching, not the job: it is not cancelled
             // and stays remembered, so it can be picked up again later.
             s.jobs = {job(QStringLiteral("arbeitet"))};
         },
         2400s,
         Phase::fehler,
         ImportModell::langeNachricht,
         true,
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh setup per case, named after it, keeps remembered jobs and cancelled ids of one
        // case out of the next.
        ImportAufbau a(QString::fromLatin1(f.name));
        f.skript(a.skript);
        a.modell.starten({pdf(), pdf(QStringLiteral("Grundriss.pdf"))});
        // Registration comes after the shrinking, which runs on real time. The durations are
        // counted on the test clock, so they may start only once the registration has been called.
        ASSERT_TRUE(bisDahin(a, [&] { return !a.skript.angemeldet.isEmpty(); }));
        // The clock moves in half seconds so that retries and reads come due one after another.
        // The loop stops as soon as the run ends; the 3 s on top are leeway, for example up to 7.5
        // s for the upload case.
        for (auto t = 0ms; t < f.dauer + 3s && a.modell.laeuftGerade(); t += 500ms) a.vor(500ms);
        ASSERT_TRUE(a.modell.stand());
        EXPECT_EQ(a.modell.stand()->phase, f.phase);
        EXPECT_EQ(a.modell.stand()->meldung, f.meldung);
        EXPECT_EQ(a.gemerkt().has_value(), f.gemerkt);
        EXPECT_EQ(a.skript.abgebrochen, f.abgebrochen);
        // A failure keeps the stand, which carries the message, but leaves neither a task nor a
        // result behind.
        EXPECT_FALSE(a.modell.aufgabe());
        EXPECT_FALSE(a.modell.ergebnis());
        EXPECT_FALSE(a.modell.laeuftGerade());
    }
}

TEST(ImportModell, UploadWartetAnderthalbUndDreiSekunden) {
    ImportAufbau a(QStringLiteral("wiederholen"));
    a.skript.anmeldung = alleAngenommen;
    // Two failures, so the third and last attempt succeeds.
    a.skript.hochladenScheitert = 2;
    a.skript.jobs = {job(QStringLiteral("completed"))};
    a.modell.starten({pdf()});
    // The list hochgeladen counts attempts, failed ones included: size 1 means the first has just
    // failed and the first wait has begun.
    ASSERT_TRUE(bisDahin(a, [&] { return a.skript.hochgeladen.size() == 1; }));
    // The second attempt is due exactly 1500 ms after the first, the third 3000 ms after the
    // second, so both sides of each limit are checked: 1499 + 1 and 2999 + 1.
    a.vor(1499ms);
    EXPECT_EQ(a.skript.hochgeladen.size(), 1);
    a.vor(1ms);
    EXPECT_EQ(a.skript.hochgeladen.size(), 2);
    a.vor(2999ms);
    EXPECT_EQ(a.skript.hochgeladen.size(), 2);
    a.vor(1ms);
    EXPECT_EQ(a.skript.hochgeladen.size(), 3);
    a.vor();
    // "completed" without a listing: the review.
    ASSERT_TRUE(a.modell.ergebnis() && a.modell.ergebnis()->pruefen());
    EXPECT_EQ(a.skript.gemeldet.first(), QList<qint64>{0});
    // Comparing with the whole list also shows that the job was started once, despite the repeated
    // uploads.
    EXPECT_EQ(a.skript.angestossen, QStringList{QStringLiteral("job-1")});
}

TEST(ImportModell, AbgelehnteUndUnpaarigeDateien) {
    ImportAufbau a(QStringLiteral("abgelehnt"));
    a.skript.anmeldung = [](const QList<ImportDatei>&) {
        ImportAnmeldung an;
        an.jobId = QStringLiteral("job-2");
        // The indices 4 and 7 differ from the positions in the list, so a model that reported
        // positions would be noticed. "Exposé.pdf" matches a local file by name, while "Fremd.pdf"
        // matches none and has nothing to upload.
        an.dateien = {{4, QStringLiteral("Exposé.pdf"), {}, QStringLiteral("import/4"), {}},
                      {7, QStringLiteral("Fremd.pdf"), {}, QStringLiteral("import/7"), {}}};
        an.abgelehnt = QList<ImportAnmeldung::Abgelehnt>{{QStringLiteral("Film.mov"), QStringLiteral("zu groß")}};
        return an;
    };
    ImportJob fertig = job(QStringLiteral("review_needed"));
    const QUuid objekt = QUuid::createUuid();
    // A job that already names a listing leads to angelegt instead of the review, although the
    // status is "review_needed".
    fertig.ergebnisObjekt = objekt;
    a.skript.jobs = {fertig};
    a.modell.starten({pdf(), ImportDatei(QStringLiteral("Film.mov"), QStringLiteral("video/quicktime"), "x")});
    ASSERT_TRUE(bisDahin(a, [&] { return a.modell.ergebnis().has_value(); }));
    EXPECT_EQ(a.skript.hochgeladen, QStringList{QStringLiteral("import/4")});
    // The stand stays at 1 of 2, as the second file never goes up; the run still has to reach its
    // end.
    EXPECT_EQ(a.modell.stand()->hochgeladen, 1);
    EXPECT_EQ(a.modell.stand()->hochzuladen, 2);
    EXPECT_EQ(a.modell.stand()->abgelehnt.size(), 1);
    // The report of all files names the file without a local partner too.
    EXPECT_EQ(a.skript.gemeldet.last(), (QList<qint64>{4, 7}));
    // "review_needed" with a listing: created.
    ASSERT_TRUE(a.modell.ergebnis()->angelegt());
    EXPECT_EQ(a.modell.ergebnis()->angelegt()->id, objekt);
}

TEST(ImportModell, TitelUndBilder) {
    EXPECT_EQ(ImportModell::titelFuer({pdf()}), QStringLiteral("Exposé.pdf"));
    EXPECT_EQ(ImportModell::titelFuer({pdf(), pdf(), pdf()}), QStringLiteral("3 Dateien"));
    // The count form also covers the empty list; a file name is used for exactly one file.
    EXPECT_EQ(ImportModell::titelFuer({}), QStringLiteral("0 Dateien"));
    EXPECT_EQ(ImportModell::linkTitel(QStringLiteral("wohnung")), QStringLiteral("Link"));
    EXPECT_EQ(ImportModell::linkTitel(QStringLiteral("https://expose.example.de/123")),
              QStringLiteral("expose.example.de"));

    // The result must keep number and order of the input. The picture of 3200 pixels comes out
    // 1600 wide as JPEG, and just the last suffix of its name changes. Bytes that cannot be
    // decoded pass through with name, type and content untouched, and so does the PDF.
    const QList<ImportDatei> aus = ImportModell::bilderVerkleinern({
        ImportDatei(QStringLiteral("Garten.groß.png"), QStringLiteral("image/png"), png(3200, 1600)),
        ImportDatei(QStringLiteral("Kaputt.heic"), QStringLiteral("image/heic"), QByteArrayLiteral("keinBild")),
        pdf(),
    });
    ASSERT_EQ(aus.size(), 3);
    EXPECT_EQ(aus[0].name, QStringLiteral("Garten.groß.jpg"));
    EXPECT_EQ(aus[0].typ, QStringLiteral("image/jpeg"));
    EXPECT_EQ(QImage::fromData(aus[0].daten).width(), 1600);
    EXPECT_EQ(aus[1].name, QStringLiteral("Kaputt.heic"));
    EXPECT_EQ(aus[1].typ, QStringLiteral("image/heic"));
    EXPECT_EQ(aus[1].daten, QByteArrayLiteral("keinBild"));
    EXPECT_EQ(aus[2].name, QStringLiteral("Exposé.pdf"));
}

TEST(ImportModell, GemerkteJobs) {
    ImportAufbau a(QStringLiteral("gemerkt"));
    // The key contains the user's id, so each user has an entry of their own.
    const QString schluessel = ImportModell::schluessel(*a.nutzer);
    EXPECT_TRUE(schluessel.startsWith(QStringLiteral("rivur.etappenImport.6a1f4b0e-")));
    struct Fall {
        const char* name;
        // A negative age places the entry in the future, as after a clock that was set back.
        qint64 alter;  // seconds before now
        bool fortgesetzt;
        bool bleibt;
    };
    for (const Fall& f : {Fall{"genau ein Tag", 86400, true, true}, Fall{"eine Sekunde mehr", 86401, false, false},
                          Fall{"in der Zukunft", -3600, true, true}}) {
        SCOPED_TRACE(f.name);
        // merken stamps the entry with the current time, so the clock is first moved to the wanted
        // age and then back to nine o'clock. For an age of -3600 the entry is stamped 10:00 and
        // read at 9:00.
        a.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()).addSecs(-f.alter));
        a.modell.merken(a.nutzer, QStringLiteral("job-9"));
        a.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));
        EXPECT_EQ(a.gemerkt().has_value(), f.fortgesetzt);
        // Reading an expired entry removes it, so this check has to come after the call of
        // gemerkt() above.
        EXPECT_EQ(a.einstellungen.enthaelt(schluessel), f.bleibt);
    }
    // Seconds since 2001 as a plain number, whatever the locale.
    const auto gemerkt = ImportModell::Gemerkt::lesen(*a.einstellungen.daten(schluessel));
    ASSERT_TRUE(gemerkt);
    EXPECT_EQ(gemerkt->seit, QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()));
    EXPECT_TRUE(a.einstellungen.daten(schluessel)->contains("\"seit\":794138400"));

    // A jobId that is no text makes the entry unreadable. It counts as no job, yet unlike an
    // expired one it stays in the settings.
    a.einstellungen.setzenDaten(schluessel, QByteArrayLiteral("{\"jobId\":3}"));
    EXPECT_FALSE(a.gemerkt());
    EXPECT_TRUE(a.einstellungen.enthaelt(schluessel));
    a.modell.fortsetzen();
    EXPECT_FALSE(a.modell.stand());

    // Another user's entry is neither resumed nor removed.
    a.modell.merken(a.nutzer, QStringLiteral("job-9"));
    const auto erster = a.nutzer;
    a.nutzer = QUuid::createUuid();
    a.modell.fortsetzen();
    EXPECT_FALSE(a.modell.stand());
    EXPECT_EQ(a.modell.gemerkterJob(erster), QStringLiteral("job-9"));
    a.nutzer.reset();
    // Without a signed-in user there is no key to write to, so the earlier user's entry still
    // names job-9.
    a.modell.merken(a.nutzer, QStringLiteral("job-10"));
    EXPECT_EQ(a.modell.gemerkterJob(erster), QStringLiteral("job-9"));
}

TEST(ImportModell, FortsetzenBeobachtetDenGemerktenJob) {
    ImportAufbau a(QStringLiteral("fortsetzen"));
    a.modell.merken(a.nutzer, QStringLiteral("job-5"));
    // Successive reads take the entries in order: the first sees "arbeitet", the next one, 3 s
    // later, the end.
    a.skript.jobs = {job(QStringLiteral("arbeitet")), job(QStringLiteral("completed"))};
    a.modell.fortsetzen();
    ASSERT_TRUE(a.modell.stand());
    EXPECT_EQ(a.modell.stand()->jobID, QStringLiteral("job-5"));
    // The file names are not known after resuming, so the general title stands in for them.
    EXPECT_EQ(a.modell.titel(), QStringLiteral("Import"));
    a.modell.fortsetzen();  // a task is present: nothing
    a.vor();
    // One read, not two: the second fortsetzen() has started no watch of its own.
    EXPECT_EQ(a.skript.gelesen, 1);
    a.vor(3s);
    ASSERT_TRUE(a.modell.ergebnis() && a.modell.ergebnis()->pruefen());
    EXPECT_FALSE(a.gemerkt());
}

TEST(ImportModell, AbmeldenMittenImImport) {
    ImportAufbau a(QStringLiteral("abmelden"));
    a.skript.anmeldung = alleAngenommen;
    a.skript.jobs = {job(QStringLiteral("arbeitet"))};
    const auto starter = a.nutzer;
    a.modell.starten({pdf()});
    ASSERT_TRUE(bisDahin(a, [&] { return a.modell.stand() && a.modell.stand()->phase == Phase::warten; }));
    // The next user signs in before the job ends.
    a.nutzer = QUuid::createUuid();
    a.modell.abmelden();
    EXPECT_FALSE(a.modell.stand());
    EXPECT_FALSE(a.modell.ergebnis());
    EXPECT_FALSE(a.modell.aufgabe());
    EXPECT_EQ(a.modell.titel(), QStringLiteral("Import"));
    const int gelesen = a.skript.gelesen;
    // A watch still running would now read a finished job and set a result, so the two rounds that
    // follow would expose it.
    a.skript.jobs = {job(QStringLiteral("completed"))};
    a.vor(3s);
    a.vor(3s);
    EXPECT_EQ(a.skript.gelesen, gelesen);  // the watch ended
    EXPECT_FALSE(a.modell.ergebnis());
    // Signing out keeps the entry, so the starter can resume the job after signing in again.
    EXPECT_EQ(a.modell.gemerkterJob(starter), QStringLiteral("job-1"));
    EXPECT_FALSE(a.modell.gemerkterJob(a.nutzer));
}

TEST(ImportModell, RegistrierungNachAbmeldenMerktNurFuerDenStarter) {
    ImportAufbau a(QStringLiteral("starter"));
    a.skript.anmeldung = alleAngenommen;
    a.skript.jobs = {job(QStringLiteral("arbeitet"))};
    const auto starter = a.nutzer;
    a.modell.starten({pdf()});
    // Another user is signed in by the time the registration answers: remembered for the starter.
    a.nutzer = QUuid::createUuid();
    ASSERT_TRUE(bisDahin(a, [&] { return a.modell.stand() && a.modell.stand()->phase == Phase::warten; }));
    // The run takes its user from the moment of starten(), not from the moment the job id arrives;
    // otherwise the job would turn up with the next user.
    EXPECT_EQ(a.modell.gemerkterJob(starter), QStringLiteral("job-1"));
    EXPECT_FALSE(a.modell.gemerkterJob(a.nutzer));
}

TEST(ImportModell, GeleerterStandBleibtLeer) {
    ImportAufbau a(QStringLiteral("geleert"));
    a.skript.anmeldung = alleAngenommen;
    a.skript.jobs = {job(QStringLiteral("arbeitet")), job(QStringLiteral("completed"))};
    a.modell.starten({pdf()});
    a.modell.starten({pdf(), pdf()});  // runs already: nothing
    // The ignored second call must not touch the title either, which would otherwise read "2
    // Dateien".
    EXPECT_EQ(a.modell.titel(), QStringLiteral("Exposé.pdf"));
    ASSERT_TRUE(bisDahin(a, [&] { return a.skript.gelesen == 1; }));
    // leeren() clears what is shown but, unlike abmelden(), lets the watch go on: the second read
    // still brings the result, and the stand does not come back with it.
    a.modell.leeren();
    a.vor(3s);
    EXPECT_FALSE(a.modell.stand());
    EXPECT_TRUE(a.modell.ergebnis() && a.modell.ergebnis()->pruefen());
    EXPECT_FALSE(a.modell.aufgabe());
}

}  // namespace
