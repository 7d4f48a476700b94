// The queue killed with SIGKILL at chosen moments and restarted: every image ends up stored
// once and registered once.

#include "Ablageserver.h"

#include "backend/BackendUmgebung.h"

#include "backend/BackendObjekte.h"
#include "backend/BackendUploads.h"
#include "backend/client/SitzungsSpeicher.h"
#include "daten/UploadWarteschlange.h"
#include "kern/Text.h"
#include "kern/Uhr.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QProcess>

#include <csignal>
#include <memory>
#include <vector>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QUuid kindObjekt{QStringLiteral("22222222-0000-4000-8000-000000000002")};
constexpr int anzahl = 20;

QByteArray kindBild(int i) {
    QImage b(320, 240, QImage::Format_RGB32);
    b.fill(QColor(10 * i, 255 - 10 * i, 90));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "JPG");
    return bytes;
}

}  // namespace

// The child: runs the queue on the folder and server the parent names, kills itself at the
// n-th time the named moment is reached. Runs only when started by the test below.
TEST(UploadKind, DISABLED_Lauf) {
    const QString adresse = qEnvironmentVariable("RIVUR_KIND_ADRESSE");
    if (adresse.isEmpty()) GTEST_SKIP();
    const QString ordner = qEnvironmentVariable("RIVUR_KIND_ORDNER");
    const QByteArray moment = qgetenv("RIVUR_KIND_MOMENT");
    int bis = qEnvironmentVariableIntValue("RIVUR_KIND_MAL");

    BackendUmgebung umgebung{true, QUrl(adresse)};
    BackendUploads uploads{*umgebung.backend};
    BackendObjekte objekte{*umgebung.backend};
    UploadUmgebung u(Uhr::system());
    u.ordner = ordner;
    u.beobachter = [&](const char* m) {
        if (moment == m && --bis == 0) ::kill(::getpid(), SIGKILL);
    };
    UploadWarteschlange q(uploads, objekte, u);
    if (qEnvironmentVariableIntValue("RIVUR_KIND_AUFNEHMEN")) {
        QList<QByteArray> bilder;
        for (int i = 0; i < anzahl; ++i) bilder.append(kindBild(i));
        warteAuf(q.einreihen(bilder, kindObjekt, false));
    } else {
        warteAuf(q.laden());
        q.starten();
    }
    QElapsedTimer z;
    z.start();
    // Only a deadline against a queue that never empties: a loaded machine takes its time.
    while (z.elapsed() < 8 * testFrist && !(q.auftraege().isEmpty() && !q.arbeitet()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (const auto& a : q.auftraege())
        ADD_FAILURE() << "offen: " << a.id.toString().toStdString() << " " << int(a.stand.art) << " "
                      << a.stand.text.toStdString() << " " << (a.paket ? a.paket->offeneTeile().size() : -1);
}

TEST(UploadKind, GetoetetUndNeuGestartet) {
    Ablageserver ablage;
    ablage.speicherVerzoegerungMs = 30;
    ablage.eintragsVerzoegerungMs = 300;
    const QString ordner = testOrdner() + QStringLiteral("/kind-") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/Uploads");
    QProcess* laufend = nullptr;
    bool beimEintragToeten = false;
    ablage.beiEintrag = [&] {
        if (beimEintragToeten && laufend) laufend->kill();
    };

    // Runs the child once; true when it ended as asked (killed, or finished without failure).
    const auto lauf = [&](const QByteArray& moment, int mal, bool aufnehmen, bool eintragToeten) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RIVUR_KIND_ADRESSE"), ablage.server.adresse().toString());
        env.insert(QStringLiteral("RIVUR_KIND_ORDNER"), ordner);
        env.insert(QStringLiteral("RIVUR_KIND_MOMENT"), QString::fromLatin1(moment));
        env.insert(QStringLiteral("RIVUR_KIND_MAL"), QString::number(mal));
        env.insert(QStringLiteral("RIVUR_KIND_AUFNEHMEN"), aufnehmen ? QStringLiteral("1") : QStringLiteral("0"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        beimEintragToeten = eintragToeten;
        laufend = &p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=UploadKind.DISABLED_Lauf")});
        p.waitForStarted();
        QElapsedTimer z;
        z.start();
        while (p.state() != QProcess::NotRunning && z.elapsed() < 9 * testFrist)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        laufend = nullptr;
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        const bool getoetet = p.exitStatus() == QProcess::CrashExit;
        return moment.isEmpty() && !eintragToeten ? (!getoetet && p.exitCode() == 0) : getoetet;
    };

    EXPECT_TRUE(lauf("aufgenommen", 1, true, false)) << "right after intake";
    EXPECT_TRUE(lauf("vorbereitet", 3, false, false)) << "while preparing";
    EXPECT_TRUE(lauf("uebergeben", 7, false, false)) << "mid-transfer";
    EXPECT_TRUE(lauf("gebucht", 9, false, false)) << "after a storage answer";
    EXPECT_TRUE(lauf("schreibt", 2, false, false)) << "while a batched write is not yet in place";
    EXPECT_TRUE(lauf("gespeichert", 2, false, false)) << "after a batched write, before the files it frees go";
    EXPECT_TRUE(lauf({}, 0, false, true)) << "during registration";
    EXPECT_TRUE(lauf({}, 0, false, false)) << "to the end";

    // Each image exactly once (a picture and its preview), each registered once.
    EXPECT_EQ(ablage.objekte.size(), 2 * anzahl);
    const QStringList eingetragen = ablage.eingetragen.value(Kennung::klein(kindObjekt));
    EXPECT_EQ(eingetragen.size(), anzahl);
    EXPECT_EQ(QSet<QString>(eingetragen.begin(), eingetragen.end()).size(), anzahl);
    for (const QString& p : eingetragen) EXPECT_TRUE(ablage.objekte.contains(p)) << p.toStdString();

    // No token in any file of the upload folder.
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        EXPECT_FALSE(inhalt.contains("zugang-") || inhalt.contains("Bearer") || inhalt.contains("erneuerung-"))
            << it.filePath().toStdString();
    }
}

// A keyring that answers late: every read waits first, whoever gives up meanwhile.
class ZoegernderSpeicher final : public SitzungsSpeicher {
public:
    explicit ZoegernderSpeicher(std::unique_ptr<SitzungsSpeicher> innen) : m_innen(std::move(innen)) {}
    QCoro::Task<std::optional<QByteArray>> lesen(QString schluessel, Abbruch abbruch) override {
        co_await wartenMitAbbruch(600ms, abbruch);
        co_return co_await m_innen->lesen(schluessel, abbruch);
    }
    QCoro::Task<void> schreiben(QString schluessel, QByteArray wert, Abbruch abbruch) override {
        co_await m_innen->schreiben(schluessel, wert, abbruch);
    }
    QCoro::Task<void> entfernen(QString schluessel, Abbruch abbruch) override {
        co_await m_innen->entfernen(schluessel, abbruch);
    }

private:
    std::unique_ptr<SitzungsSpeicher> m_innen;
};

// The child of the teardown test: one image on its way, held at the stage the parent names
// ("sitzung": its intake waits for the session still being read from the keyring; "anfrage": the stored session has
// expired and its renewal is answered late, so the request is being built; "senden": the
// storage answer comes late; "wiederholen": the first answer was refused and the retry waits;
// "eintragen": the registration answer comes late). Then the queue goes, as on signing out
// ("abmelden": the backend stays and runs on) or on closing the window ("schliessen": the
// backend goes right after it); neither may crash, and none of its tasks may be let go.
TEST(UploadKind, DISABLED_EndeImFlug) {
    const QString adresse = qEnvironmentVariable("RIVUR_KIND_ADRESSE");
    if (adresse.isEmpty()) GTEST_SKIP();
    const QByteArray stufe = qgetenv("RIVUR_KIND_STUFE");
    const bool schliessen = qgetenv("RIVUR_KIND_ENDE") == "schliessen";
    BackendUmgebung::SpeicherHuelle huelle;
    if (stufe == "sitzung")
        huelle = [](std::unique_ptr<SitzungsSpeicher> s) { return std::make_unique<ZoegernderSpeicher>(std::move(s)); };
    BackendUmgebung umgebung{true, QUrl(adresse), huelle};
    if (stufe == "anfrage") umgebung.uhr.vorstellen(std::chrono::hours(48));
    auto uploads = std::make_unique<BackendUploads>(*umgebung.backend);
    auto objekte = std::make_unique<BackendObjekte>(*umgebung.backend);
    UploadUmgebung u(Uhr::system());
    u.ordner = qEnvironmentVariable("RIVUR_KIND_ORDNER");
    const QByteArray moment = stufe == "eintragen" ? "eintragen" : "vorbereitet";
    bool erreicht = false;
    u.beobachter = [&](const char* m) { erreicht = erreicht || moment == m; };
    auto q = std::make_unique<UploadWarteschlange>(*uploads, *objekte, u);
    const auto drehen = [](int ms) {
        QElapsedTimer z;
        z.start();
        while (z.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // The screen that hands the image over; it goes with the window.
    AufgabenBereich bildschirm;
    if (stufe == "sitzung") {
        // The intake waits for the session the keyring has not given yet.
        bildschirm.starten([&q](Abbruch ab) -> QCoro::Task<void> {
            const QList<QByteArray> bilder{kindBild(1)};
            co_await q->einreihen(bilder, kindObjekt, false, ab);
        });
        drehen(100);
        EXPECT_EQ(bildschirm.unbeendet(), 1);
    } else {
        warteAuf(q->einreihen({kindBild(1)}, kindObjekt, false));
        QElapsedTimer z;
        z.start();
        while (!erreicht && z.elapsed() < testFrist) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(erreicht);
        // The request on its way (or its retry waiting), its answer held back.
        drehen(stufe == "wiederholen" ? 300 : 100);
        EXPECT_EQ(q->auftraege().size(), 1);  // not finished yet
    }
    if (schliessen) bildschirm.beenden();
    q.reset();
    if (schliessen) {
        objekte.reset();
        uploads.reset();
        umgebung.backend.reset();
    }
    // What was held back arrives meanwhile: nothing of it may reach the gone queue.
    drehen(900);
}

// Ends the queue with an image at each stage of its way, many times over, both ways: no run may
// crash or let a task go.
TEST(UploadKind, EndeMitTransferImFlug) {
    struct Stufe {
        const char* name;
        int speicherMs, erneuerungMs, eintragMs;
        bool abgelehnt;  // the first picture's answer is a refusal to retry
    };
    const Stufe stufen[] = {
        {"sitzung", 0, 0, 0, false},    {"anfrage", 20000, 20000, 0, false}, {"senden", 20000, 0, 0, false},
        {"wiederholen", 0, 0, 0, true}, {"eintragen", 0, 0, 20000, false},
    };
    constexpr int laeufe = 8, gleichzeitig = 4;
    int fertig = 0;
    for (const Stufe& stufe : stufen) {
        for (const char* ende : {"abmelden", "schliessen"}) {
            SCOPED_TRACE(std::string(stufe.name) + " " + ende);
            Ablageserver ablage;
            ablage.speicherVerzoegerungMs = stufe.speicherMs;
            ablage.erneuerungsVerzoegerungMs = stufe.erneuerungMs;
            ablage.eintragsVerzoegerungMs = stufe.eintragMs;
            for (int runde = 0; runde < laeufe / gleichzeitig; ++runde) {
                if (stufe.abgelehnt)
                    for (int i = 0; i < gleichzeitig; ++i)
                        ablage.stoerungen.push_back(TestAntwort::json(503, R"({"message":"busy"})"));
                std::vector<std::unique_ptr<QProcess>> kinder;
                for (int i = 0; i < gleichzeitig; ++i) {
                    auto p = std::make_unique<QProcess>();
                    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                    env.insert(QStringLiteral("RIVUR_KIND_ADRESSE"), ablage.server.adresse().toString());
                    env.insert(QStringLiteral("RIVUR_KIND_STUFE"), QString::fromLatin1(stufe.name));
                    env.insert(QStringLiteral("RIVUR_KIND_ENDE"), QString::fromLatin1(ende));
                    // Freed memory filled by the allocator: a task touching the gone queue reads garbage.
                    env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
                    env.insert(
                        QStringLiteral("RIVUR_KIND_ORDNER"),
                        testOrdner() + QStringLiteral("/ende-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
                    p->setProcessEnvironment(env);
                    p->setProcessChannelMode(QProcess::MergedChannels);
                    p->start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--gtest_also_run_disabled_tests"),
                              QStringLiteral("--gtest_filter=UploadKind.DISABLED_EndeImFlug")});
                    kinder.push_back(std::move(p));
                }
                // The server answers in this thread: its loop runs while the children do.
                QElapsedTimer z;
                z.start();
                const auto laufen = [&] {
                    return std::any_of(kinder.begin(), kinder.end(),
                                       [](const auto& p) { return p->state() != QProcess::NotRunning; });
                };
                while (laufen() && z.elapsed() < testFrist) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                for (const auto& p : kinder) {
                    if (p->state() != QProcess::NotRunning) {
                        p->kill();
                        p->waitForFinished();
                        ADD_FAILURE() << "a run did not end";
                        continue;
                    }
                    const QByteArray ausgabe = p->readAll();
                    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << ausgabe.constData();
                    EXPECT_EQ(p->exitCode(), 0) << ausgabe.constData();
                    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.constData();
                    ++fertig;
                }
            }
        }
    }
    EXPECT_EQ(fertig, laeufe * 2 * int(std::size(stufen)));
}
