/*
 * Uploads photo bytes through DemoFotos and looks for them in the file store of DemoBestand, which
 * is reached without an instance. Each path therefore holds a new UUID, so no earlier entry can
 * meet a check. The test clock alone ends the 450 ms delay.
 */
#include "DemoHilfe.h"

#include "demo/DemoFotos.h"

TEST(DemoFotos, HochladenLegtAbUndErsetzt) {
    DemoUmgebung u({}, 450ms);
    DemoFotos fotos(u.bestand);
    const QString pfad = QStringLiteral("objekte/%1/studio-1.jpg").arg(Kennung::klein(QUuid::createUuid()));

    // The bytes arrive only after the whole delay.
    bool fertig = false;
    // The parameter is taken by value, so the suspended coroutine owns its bytes; the captures
    // live in the lambda object, which has to outlive the run.
    auto laden = [&](QByteArray bytes) -> QCoro::Task<void> {
        co_await fotos.hochladen(pfad, bytes, QStringLiteral("image/jpeg"), {});
        fertig = true;
    };
    auto lauf = laden("erst");
    u.uhr.vorstellen(449ms);
    EXPECT_FALSE(fertig);
    EXPECT_FALSE(DemoBestand::dateiAblage().kopie().contains(pfad));
    u.uhr.vorstellen(1ms);
    EXPECT_TRUE(fertig);
    EXPECT_EQ(DemoBestand::dateiAblage().kopie().value(pfad), QByteArray("erst"));

    // A later upload to the same path replaces the bytes.
    fertig = false;
    auto zweiter = laden("dann");
    u.uhr.vorstellen(450ms);
    EXPECT_TRUE(fertig);
    EXPECT_EQ(DemoBestand::dateiAblage().kopie().value(pfad), QByteArray("dann"));
}

TEST(DemoFotos, AbgebrochenLegtNichtsAb) {
    DemoUmgebung u({}, 450ms);
    DemoFotos fotos(u.bestand);
    const QString pfad = QStringLiteral("objekte/%1/abgebrochen.jpg").arg(Kennung::klein(QUuid::createUuid()));
    AbbruchQuelle quelle;
    bool abgebrochen = false;
    auto laden = [&]() -> QCoro::Task<void> {
        try {
            co_await fotos.hochladen(pfad, "bytes", QStringLiteral("image/jpeg"), quelle.abbruch());
        } catch (const Abgebrochen&) {
            abgebrochen = true;
        }
    };
    auto lauf = laden();
    quelle.abbrechen();
    QCoreApplication::processEvents();
    // One second is well past the 450 ms, so a write still pending after the abort would show up
    // here.
    u.uhr.vorstellen(1s);
    EXPECT_TRUE(abgebrochen);
    EXPECT_FALSE(DemoBestand::dateiAblage().kopie().contains(pfad));
}
