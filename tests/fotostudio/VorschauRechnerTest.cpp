/*
 * Checks that previews are computed off the calling thread and that a newer request replaces one
 * still waiting. The second test passes in its own render function and blocks it with a semaphore,
 * which fixes the order of events.
 */
#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoVorschauRechner.h"
#include "kern/Aufgaben.h"

#include <QTest>

#include <atomic>
#include <semaphore>

TEST(FotoVorschauRechner, RendertAufEinemArbeitsfaden) {
    FotoVorschauRechner rechner;
    FotoVorschauRechner::Auftrag a;
    a.bild = rauschbild(80, 60);
    a.rezept.tone[QStringLiteral("contrast")] = 30;
    a.maxKante = 40;
    const Pixelbild p = warteAuf(rechner.rendern(a, {}));
    // The default calculator must match a direct call with the same edge.
    EXPECT_EQ(p, FotoRechner::rendern(a.bild, a.rezept, 40, false, std::nullopt));
}

TEST(FotoVorschauRechner, NeuereAuftraegeVerdraengenWartende) {
    // The first render is held on the worker until all three requests are made.
    std::binary_semaphore los(0);
    std::atomic<int> gerechnet = 0;
    FotoVorschauRechner rechner([&](const FotoVorschauRechner::Auftrag& a) {
        // Only the first call waits, so a single release is enough for the whole test.
        if (gerechnet++ == 0) los.acquire();
        return Pixelbild(a.bild.breite, 1, 0);
    });
    auto auftrag = [](int breite) {
        FotoVorschauRechner::Auftrag a;
        a.bild = Pixelbild(breite, 1, 0);
        return a;
    };
    QList<int> fertig;
    int verdraengt = 0;
    // Declared last and therefore destroyed first, before the variables its tasks refer to.
    AufgabenBereich bereich;
    for (int breite : {1, 2, 3})
        bereich.starten([&, breite](Abbruch ab) -> QCoro::Task<void> {
            try {
                const Pixelbild p = co_await rechner.rendern(auftrag(breite), ab);
                fertig << p.breite;
            } catch (const Abgebrochen&) {
                ++verdraengt;
            }
        });
    // Released only now: request 1 is running, 2 was waiting and 3 has taken its place.
    los.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fertig.size() + verdraengt == 3; }, 5000));
    // The running one delivers, the newest follows, the one in between was superseded.
    EXPECT_EQ(fertig, (QList<int>{1, 3}));
    EXPECT_EQ(verdraengt, 1);
    // The superseded request never reached the render function.
    EXPECT_EQ(gerechnet, 2);
}
