// A screen's operation held by a late server, then the screen and the live data source go, in a
// child process: on closing the window (the screen first, the backend after it) and on signing
// out (the backend first, the screen after it). No run may crash or let a task go.

#include "BackendUmgebung.h"

#include "backend/BackendBewertung.h"
#include "backend/BackendImport.h"
#include "backend/BackendObjektPortale.h"
#include "backend/BackendObjekte.h"
#include "model/BewertungsEingabe.h"

#include <QProcess>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every request is answered, but only after the child has ended.
TestAntwort spaet(const TestAnfrage&) {
    TestAntwort a = TestAntwort::json(200, "{}");
    a.verzoegerungMs = 20000;
    return a;
}

}  // namespace

// The child: starts the operation the parent names in a screen's scope, waits until its request
// is on its way, then ends as the parent says. Runs only when started by the test below.
TEST(AbbauKind, DISABLED_Lauf) {
    const QString adresse = qEnvironmentVariable("RIVUR_KIND_ADRESSE");
    if (adresse.isEmpty()) GTEST_SKIP();
    const QByteArray art = qgetenv("RIVUR_KIND_ART");
    const bool schliessen = qgetenv("RIVUR_KIND_ENDE") == "schliessen";
    BackendUmgebung umgebung{true, QUrl(adresse)};
    auto objekte = std::make_unique<BackendObjekte>(*umgebung.backend);
    auto import = std::make_unique<BackendImport>(*umgebung.backend);
    auto bewertung = std::make_unique<BackendBewertung>(*umgebung.backend);
    auto portale = std::make_unique<BackendObjektPortale>(*umgebung.backend);
    auto bildschirm = std::make_unique<AufgabenBereich>();
    bool fertig = false;
    bildschirm->starten([&](Abbruch ab) -> QCoro::Task<void> {
        if (art == "seite") {
            co_await objekte->objektSeite(1, 20, ab);
        } else if (art == "import") {
            const QList<ImportDatei> dateien{ImportDatei("expose.pdf", "application/pdf", "%PDF-1")};
            co_await import->importAnmelden(dateien, ab);
        } else if (art == "bewertung") {
            BewertungsEingabe e;
            e.propertyType = "apartment";
            e.postalCode = "80331";
            e.condition = "good";
            e.livingArea = 80;
            co_await bewertung->bewerten(e, std::nullopt, std::nullopt, false, ab);
        } else {
            const QUuid objekt(QStringLiteral("22222222-0000-4000-8000-000000000002"));
            co_await portale->dateiSenden(objekt, QStringLiteral("immowelt"), QStringLiteral("standard"), std::nullopt,
                                          ab);
        }
        fertig = true;
    });
    const auto drehen = [](int ms) {
        QElapsedTimer z;
        z.start();
        while (z.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    drehen(150);
    ASSERT_FALSE(fertig) << "the server answered at once";
    const auto backendWeg = [&] {
        portale.reset();
        bewertung.reset();
        import.reset();
        objekte.reset();
        umgebung.backend.reset();
    };
    if (schliessen) {
        bildschirm.reset();
        backendWeg();
    } else {
        backendWeg();
        drehen(100);
        bildschirm.reset();
    }
    drehen(300);
}

TEST(Abbau, OperationenImFlug) {
    TestServer server;
    server.setzeStandard(spaet);
    constexpr int laeufe = 8;
    int fertig = 0;
    for (const char* art : {"seite", "import", "bewertung", "portal"}) {
        std::vector<std::unique_ptr<QProcess>> kinder;
        std::vector<std::string> namen;
        for (const char* ende : {"abmelden", "schliessen"})
            for (int i = 0; i < laeufe / 2; ++i) {
                auto p = std::make_unique<QProcess>();
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("RIVUR_KIND_ADRESSE"), server.adresse().toString());
                env.insert(QStringLiteral("RIVUR_KIND_ART"), QString::fromLatin1(art));
                env.insert(QStringLiteral("RIVUR_KIND_ENDE"), QString::fromLatin1(ende));
                // Freed memory filled by the allocator: a task touching a gone owner reads garbage.
                env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
                p->setProcessEnvironment(env);
                p->setProcessChannelMode(QProcess::MergedChannels);
                p->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_also_run_disabled_tests"),
                          QStringLiteral("--gtest_filter=AbbauKind.DISABLED_Lauf")});
                kinder.push_back(std::move(p));
                namen.push_back(std::string(art) + " " + ende);
            }
        QElapsedTimer z;
        z.start();
        const auto laufen = [&] {
            return std::any_of(kinder.begin(), kinder.end(),
                               [](const auto& p) { return p->state() != QProcess::NotRunning; });
        };
        while (laufen() && z.elapsed() < testFrist) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (size_t k = 0; k < kinder.size(); ++k) {
            const auto& p = kinder[k];
            SCOPED_TRACE(namen[k]);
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
    EXPECT_EQ(fertig, 4 * laeufe);
}
