/*
 * Runs HintergrundUpload against a scripted TestServer and checks what its message stream reports
 * for each transfer. A test writes a file with dateiMit, builds the request with anfrage, starts
 * the transfer under a description and reads its outcome through naechste. The description is what
 * ties a message, an entry in laufende and a cancellation to one transfer. Scripted answers are
 * used up in order, so transfers that need a particular answer are started one after the other.
 */
#include "support/Test.h"
#include "support/TestServer.h"

#include "backend/HintergrundUpload.h"
#include "hochladen/UploadMeldung.h"
#include "kern/Aufgaben.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Meldung = HintergrundUpload::Meldung;

// Opening with WriteOnly truncates, so a name used again replaces the earlier content. The QFile
// is destroyed on return, which flushes and closes it: the caller gets the path of a completely
// written file.
QString dateiMit(const QString& name, const QByteArray& inhalt) {
    const QString pfad = QDir(testOrdner()).filePath(name);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}

// The leading slash makes resolved() replace the path of the server's address while keeping its
// scheme, host and port.
QNetworkRequest anfrage(const TestServer& server, const QString& objekt) {
    QNetworkRequest a(server.adresse().resolved(QUrl(QStringLiteral("/storage/v1/object/expose-uploads/") + objekt)));
    a.setRawHeader("Content-Type", "image/jpeg");
    a.setRawHeader("x-upsert", "false");
    return a;
}

// The next `n` part messages, in order.
QList<Meldung> naechste(HintergrundUpload& sitzung, int n) {
    // Session and count are parameters, not captures, so they live in the coroutine's own frame
    // and do not depend on the lambda object while it is suspended.
    return warteAuf([](HintergrundUpload& s, int n) -> QCoro::Task<QList<Meldung>> {
        QList<Meldung> ergebnis;
        while (ergebnis.size() < n) {
            // Empty results and messages of other kinds do not count towards n, so n must not
            // exceed the number of part outcomes still to come.
            auto m = co_await s.meldungen().naechster({});
            if (m && m->art == Meldung::Art::teil) ergebnis.append(*m);
        }
        co_return ergebnis;
    }(sitzung, n));
}

}  // namespace

TEST(HintergrundUpload, DateiAlsKoerperUndAusgaenge) {
    TestServer server;
    const QByteArray inhalt(300 * 1024, 'j');
    // The one entry that also describes its request: the whole file has to arrive as the body,
    // with a content length of 300 * 1024 = 307200.
    server.erwarte({.methode = "POST",
                    .pfad = QStringLiteral("/storage/v1/object/expose-uploads/a.jpg"),
                    .kopf = {{"x-upsert", "false"}, {"content-length", QByteArray::number(inhalt.size())}},
                    .koerper = inhalt,
                    .antwort = TestAntwort::json(200, R"({"Key":"expose-uploads/a.jpg"})")});
    server.erwarte({.antwort = TestAntwort::json(409, R"({"statusCode":"409","error":"Duplicate"})")});
    server.erwarte({.antwort = TestAntwort::json(401, R"({"message":"jwt expired"})")});
    server.erwarte({.antwort = TestAntwort::json(503, "")});
    // A connection that closes before any answer: sent again once over a new connection when the
    // closed one was kept from an earlier transfer.
    server.erwarte({.antwort = TestAntwort::abbruch()});
    server.erwarte({.antwort = TestAntwort::abbruch()});

    HintergrundUpload sitzung;
    const QString datei = dateiMit(QStringLiteral("teil.jpg"), inhalt);
    sitzung.hochladen(QStringLiteral("A/0"), anfrage(server, QStringLiteral("a.jpg")), datei);
    // The description counts as running as soon as hochladen returns, before any answer can have
    // been read, and is gone again once its outcome has been received.
    EXPECT_EQ(sitzung.laufende(), QSet<QString>{QStringLiteral("A/0")});
    EXPECT_EQ(naechste(sitzung, 1).front(),
              (Meldung{Meldung::Art::teil, QStringLiteral("A/0"), UploadAusgang::fertig()}));
    EXPECT_TRUE(sitzung.laufende().isEmpty());

    // Outcomes of A/1 to A/4 in the order of the script. A 409 "Duplicate" counts as finished
    // because the object is already stored; a 401 asks for a new sign-in. Five answers are left
    // for these four transfers, since the last one may use up both closed connections.
    const QList<UploadAusgang> erwartet{
        UploadAusgang::fertig(), UploadAusgang::anmelden(),
        UploadAusgang::spaeter(RivurFehler::unbekannt(QStringLiteral("Der Speicher antwortet gerade nicht (503)."))),
        UploadAusgang::spaeter(RivurFehler::keinNetz())};
    for (int i = 0; i < erwartet.size(); ++i) {
        sitzung.hochladen(QStringLiteral("A/%1").arg(i + 1), anfrage(server, QStringLiteral("b.jpg")), datei);
        // Waiting here before the next start keeps one transfer in flight at a time, so that each
        // meets the answer meant for it.
        EXPECT_EQ(naechste(sitzung, 1).front().ausgang, erwartet[i]) << i;
    }
    EXPECT_TRUE(server.abweichungen().isEmpty()) << server.abweichungen().join(u'\n').toStdString();

    // A file that is gone is a later, never a crash.
    sitzung.hochladen(QStringLiteral("B/0"), anfrage(server, QStringLiteral("c.jpg")), datei + QStringLiteral(".weg"));
    EXPECT_EQ(naechste(sitzung, 1).front().ausgang->art(), UploadAusgang::Art::spaeter);
}

TEST(HintergrundUpload, HoechstensVierUndAbbrechenMeldetNichts) {
    TestServer server;
    server.setzeStandard([](const TestAnfrage&) {
        TestAntwort a = TestAntwort::json(200, "{}");
        // The delay holds the first transfers open long enough to count them before an answer
        // frees a place.
        a.verzoegerungMs = 300;
        return a;
    });
    HintergrundUpload sitzung;
    const QString datei = dateiMit(QStringLiteral("klein.jpg"), "x");
    const QString job = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
    for (int i = 0; i < 6; ++i)
        sitzung.hochladen(job + QStringLiteral("/%1").arg(i), anfrage(server, QStringLiteral("k.jpg")), datei);
    sitzung.hochladen(QStringLiteral("ANDERER/0"), anfrage(server, QStringLiteral("k.jpg")), datei);
    // Six of the job plus one other: transfers still waiting for a place are counted as running
    // too.
    EXPECT_EQ(sitzung.laufende().size(), 7);
    server.warteAufAnfragen(4, 2000);
    // Gives a fifth request 150 ms to show up; its absence is what the next line checks. The wait
    // has to stay shorter than the 300 ms answer delay, or a finished transfer could let the next
    // one start.
    server.warteAufAnfragen(5, 150);
    EXPECT_EQ(server.anfragen().size(), 4) << "at most four transfers at once";

    // Chosen by description prefix, so all six parts of the job go, whether sent or still waiting,
    // and they leave laufende at once.
    sitzung.abbrechen([&](const QString& b) { return b.startsWith(job); });
    EXPECT_EQ(sitzung.laufende(), QSet<QString>{QStringLiteral("ANDERER/0")});
    // A message from a cancelled transfer arriving first would be the one read here and would fail
    // the comparison.
    const QList<Meldung> m = naechste(sitzung, 1);
    EXPECT_EQ(m.front().beschreibung, QStringLiteral("ANDERER/0")) << "cancelled transfers are not reported";
}

// A part file swapped for a link (or anything but a regular file) is never opened: nothing is
// sent, the outcome is "later", and a FIFO does not block.
TEST(HintergrundUpload, NurGewoehnlicheDateien) {
    TestServer server;
    // The answer names the requested object, so anything actually sent would come out as finished;
    // "later" can then only stem from the file check.
    server.setzeStandard(
        [](const TestAnfrage&) { return TestAntwort::json(200, R"({"Key":"expose-uploads/k.jpg"})"); });
    const QString geheim = dateiMit(QStringLiteral("geheim.txt"), "GEHEIM");
    // A fresh folder per run: link and mkfifo fail when the name already exists.
    const QString ordner = QDir(testOrdner()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    ASSERT_TRUE(QDir().mkpath(ordner));
    struct Fall {
        const char* name;
        // Returns whether the entry was created. This must be asserted, because a missing file
        // also ends as "later" and would make the case pass without testing anything.
        std::function<bool(const QString&)> anlegen;
    };
    const Fall faelle[] = {
        {"Verknüpfung auf eine fremde Datei", [&](const QString& p) { return QFile::link(geheim, p); }},
        {"Verknüpfung ins Leere", [&](const QString& p) { return QFile::link(p + QStringLiteral(".weg"), p); }},
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"Ordner", [](const QString& p) { return QDir().mkpath(p); }},
    };
    HintergrundUpload sitzung;
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + QStringLiteral("/teil-%1.jpg").arg(i);
        ASSERT_TRUE(f.anlegen(pfad));
        const QString schluessel = QStringLiteral("L/%1").arg(i++);
        sitzung.hochladen(schluessel, anfrage(server, QStringLiteral("k.jpg")), pfad);
        const Meldung m = naechste(sitzung, 1).front();
        EXPECT_EQ(m.beschreibung, schluessel);
        ASSERT_TRUE(m.ausgang);
        EXPECT_EQ(m.ausgang->art(), UploadAusgang::Art::spaeter);
    }
    EXPECT_TRUE(server.anfragen().isEmpty()) << "nothing is sent";
}

// A part's file written over after it was opened for its transfer is not stored: the outcome is
// "later" (the queue sends it again, and shows it as failed with its retry at the end) with the
// file reader's sentence, without the part file's internal name.
TEST(HintergrundUpload, GeaenderteDateiIstSpaeterMitDemSatzDesLesers) {
    TestServer server;
    server.setzeStandard(
        [](const TestAnfrage&) { return TestAntwort::json(200, R"({"Key":"expose-uploads/k.jpg"})"); });
    // Larger than what the connection's buffers take in while the server reads nothing: the
    // transfer cannot have read the whole file before it is written over.
    const QByteArray inhalt(24 * 1024 * 1024, 'a');
    const QString datei = dateiMit(QStringLiteral("ueberschrieben.jpg"), inhalt);
    // Puts the modification time well into the past, so the write below is certain to change it.
    // The size stays the same and cannot give the change away.
    const timespec frueher[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(datei).constData(), frueher, 0), 0);
    // Must come before the transfer starts: it stalls the upload partway through the file until
    // the overwriting is done.
    server.lesenAnhalten();
    HintergrundUpload sitzung;
    sitzung.hochladen(QStringLiteral("U/0"), anfrage(server, QStringLiteral("k.jpg")), datei);
    {
        QFile f(datei);
        // ReadWrite does not truncate, so the same file keeps its length while its bytes change
        // from 'a' to 'b'. The enclosing block closes it, and so flushes it, before the server
        // reads on.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(inhalt.size(), 'b'));
    }
    server.weiterLesen();
    const Meldung m = naechste(sitzung, 1).front();
    ASSERT_TRUE(m.ausgang);
    EXPECT_EQ(m.ausgang->art(), UploadAusgang::Art::spaeter);
    ASSERT_TRUE(m.ausgang->fehler());
    EXPECT_EQ(uploadSatz(*m.ausgang->fehler()), QStringLiteral("Die Datei hat sich beim Lesen geändert."));
    EXPECT_FALSE(server.warteAufAnfragen(1, 200));
}
