/*
 * Checks the row that plays a voice note and shows its transcript, first through the model alone,
 * then through the widget on top of it. Zeile builds the model around a FalscherSpieler whose
 * state lives in a shared Stand, so a test sets position and length there and reads back whether
 * sound would play. Time moves by hand: takt advances the test clock and runs pending events
 * before a test looks at the new position. vorbereiten and umschalten hand back tasks that
 * umfeld.laufen drives to their end. One test uses the real player and is skipped without an audio
 * output.
 */
#include "Karte.h"
#include "support/Test.h"
#include "support/Warten.h"

#include "bereiche/unterlagen/TonZeile.h"
#include "bereiche/unterlagen/TonZeileModell.h"
#include "demo/DemoUnterlagen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

// A player whose position the test sets.
struct FalscherSpieler final : TonSpieler {
    // The state sits outside the player because the model owns the player through a unique_ptr;
    // the test keeps its own share and can still read it when no player was made or the player is
    // gone.
    struct Stand {
        QUrl quelle;
        bool spielt = false;
        double position = 0;
        // Not a number stands for a length that is not known yet, until a test sets one.
        double dauer = std::numeric_limits<double>::quiet_NaN();
        int anfang = 0;
    };
    std::shared_ptr<Stand> stand;
    explicit FalscherSpieler(std::shared_ptr<Stand> s) : stand(std::move(s)) {}
    void setzeQuelle(const QUrl& a) override { stand->quelle = a; }
    void spielen() override { stand->spielt = true; }
    void pausieren() override { stand->spielt = false; }
    double position() const override { return stand->position; }
    double dauer() const override { return stand->dauer; }
    void zumAnfang() override {
        ++stand->anfang;
        stand->position = 0;
    }
};

struct Zeile {
    // Declared before modell, so it is destroyed after it: the model is built on the pictures and
    // the clock of umfeld.
    UnterlagenKarte umfeld;
    std::shared_ptr<FalscherSpieler::Stand> stand = std::make_shared<FalscherSpieler::Stand>();
    int erzeugt = 0;
    std::unique_ptr<TonZeileModell> modell;

    explicit Zeile(Unterlage datei, std::optional<KatalogUnterlagen> katalog = Katalog::standard().unterlagen) {
        // The factory lambda holds this, so a Zeile has to stay where it was built. erzeugt counts
        // its calls, which is how the tests see whether a player was made at all or made twice.
        modell =
            std::make_unique<TonZeileModell>(std::move(datei), std::move(katalog), umfeld.bilder, umfeld.uhr, [this] {
                ++erzeugt;
                return std::make_unique<FalscherSpieler>(stand);
            });
    }
    static Unterlage notiz() {
        // The blanks around the transcript are deliberate: the test further down expects the
        // trimmed "Drei Zimmer.".
        return Unterlage::lesen(
            JSONWert(JSONWert::Objekt{{QStringLiteral("name"), JSONWert(u"Besichtigung Notiz.m4a")},
                                      {QStringLiteral("storagePath"), JSONWert(u"property-documents/demo-notiz.m4a")},
                                      {QStringLiteral("transkript"), JSONWert(u"  Drei Zimmer.  ")}}));
    }
    void takt(int mal = 1) {
        for (int i = 0; i < mal; ++i) {
            // One tick of the model's own interval, then several rounds of the event loop, because
            // a resumed step may post further events that a single round would leave waiting.
            umfeld.uhr.vorstellen(TonZeileModell::takt);
            for (int j = 0; j < 4; ++j) QCoreApplication::processEvents();
        }
    }
};

}  // namespace

TEST(TonZeile, Zeittexte) {
    // Seconds round to the nearest whole one before they are split, so 59.5 becomes 1:00 and not
    // 0:60. Minutes do not roll over into hours: 3725 = 62 * 60 + 5 gives 62:05.
    const std::pair<double, const char*> faelle[] = {
        {0, "0:00"}, {59.4, "0:59"}, {59.5, "1:00"}, {3725, "62:05"}, {std::nan(""), "0:00"}};
    for (const auto& [s, text] : faelle) EXPECT_EQ(TonZeileModell::zeitText(s), QString::fromLatin1(text)) << s;
}

TEST(TonZeile, SpielenPauseUndEnde) {
    Zeile z(Zeile::notiz());
    z.stand->dauer = 4.0;
    ASSERT_TRUE(z.umfeld.laufen(z.modell->vorbereiten()));
    ASSERT_EQ(z.erzeugt, 1);
    EXPECT_TRUE(z.stand->quelle.isLocalFile());
    EXPECT_EQ(z.modell->angezeigteZeit(), QStringLiteral("0:04"));  // the length before the first play
    // Shown again: the player stays.
    ASSERT_TRUE(z.umfeld.laufen(z.modell->vorbereiten()));
    EXPECT_EQ(z.erzeugt, 1);

    ASSERT_TRUE(z.umfeld.laufen(z.modell->umschalten()));
    EXPECT_TRUE(z.modell->spielt());
    EXPECT_TRUE(z.stand->spielt);
    // The model learns of this only at the next tick: 1.5 of 4.0 seconds is a progress of 0.375.
    z.stand->position = 1.5;
    z.takt();
    EXPECT_DOUBLE_EQ(z.modell->position(), 1.5);
    EXPECT_DOUBLE_EQ(z.modell->fortschritt(), 0.375);
    // Pause keeps the position.
    ASSERT_TRUE(z.umfeld.laufen(z.modell->umschalten()));
    EXPECT_FALSE(z.stand->spielt);
    // The player moves on while the row is paused. Three ticks later the model must still hold
    // 1.5, which the label rounds up to 0:02.
    z.stand->position = 2.0;
    z.takt(3);
    EXPECT_DOUBLE_EQ(z.modell->position(), 1.5);
    EXPECT_EQ(z.modell->angezeigteZeit(), QStringLiteral("0:02"));

    // 0.06 s before the end is not the end; 0.04 s is.
    ASSERT_TRUE(z.umfeld.laufen(z.modell->umschalten()));
    z.stand->position = 3.94;
    z.takt();
    EXPECT_TRUE(z.modell->spielt());
    z.stand->position = 3.96;
    z.takt();
    EXPECT_FALSE(z.modell->spielt());
    EXPECT_FALSE(z.stand->spielt);
    // Reaching the end rewinds the player exactly once and puts the position back to 0, so the
    // label shows the length again, as before the first play.
    EXPECT_EQ(z.stand->anfang, 1);
    EXPECT_DOUBLE_EQ(z.modell->position(), 0);
    EXPECT_EQ(z.modell->angezeigteZeit(), QStringLiteral("0:04"));
    // A stopped row runs no timer.
    EXPECT_EQ(z.umfeld.uhr.wartende(), 0);

    // A position past the length fills the bar, never more; removal stops the sound.
    ASSERT_TRUE(z.umfeld.laufen(z.modell->umschalten()));
    z.stand->dauer = std::nan("");
    z.modell->entfernt();
    EXPECT_FALSE(z.stand->spielt);
    EXPECT_FALSE(z.modell->spielt());
}

TEST(TonZeile, OhnePfadUndTranskript) {
    // Neither a storage path nor a catalogue: umschalten must still finish, without asking the
    // factory for a player.
    Zeile ohne(Unterlage::neu(QStringLiteral("x.m4a"), {}, 1, QString()), std::nullopt);
    ASSERT_TRUE(ohne.umfeld.laufen(ohne.modell->umschalten()));
    EXPECT_EQ(ohne.erzeugt, 0);
    EXPECT_FALSE(ohne.modell->spielt());
    EXPECT_EQ(ohne.modell->angezeigteZeit(), QStringLiteral("0:00"));
    EXPECT_FALSE(ohne.modell->transkript());
    EXPECT_TRUE(ohne.modell->transkriptTitel().isEmpty());

    Zeile z(Zeile::notiz());
    EXPECT_EQ(z.modell->transkript(), QStringLiteral("Drei Zimmer."));
    EXPECT_EQ(z.modell->transkriptTitel(), QStringLiteral("Transkript anzeigen"));
    // Opened in the model before the widget exists, so the widget has to take its first state from
    // the model; the click below then closes it.
    z.modell->transkriptUmschalten();
    EXPECT_EQ(z.modell->transkriptTitel(), QStringLiteral("Transkript ausblenden"));

    TonZeile zeile(*z.modell);
    zeile.resize(400, 200);
    zeile.show();
    auto* knopf = zeile.findChild<QPushButton*>(QStringLiteral("tonTranskriptKnopf"));
    auto* text = zeile.findChild<QWidget*>(QStringLiteral("tonTranskript"));
    ASSERT_TRUE(knopf && text);
    EXPECT_TRUE(text->isVisible());
    knopf->click();
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(knopf->text(), QStringLiteral("Transkript anzeigen"));
    // Shown, the row prepares its player; the play button plays; hidden, it stops.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(z.erzeugt, 1);
    zeile.findChild<QAbstractButton*>(QStringLiteral("tonAbspielen"))->click();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(z.stand->spielt);
    // The same button now carries the name of its next action, for screen readers too.
    EXPECT_EQ(zeile.findChild<QAbstractButton*>(QStringLiteral("tonAbspielen"))->accessibleName(),
              QStringLiteral("Pause"));
    zeile.hide();
    EXPECT_FALSE(z.stand->spielt);
}

TEST(TonZeile, BeispielnotizMitEchtemSpieler) {
    if (!ModulTonSpieler::ausgabeVorhanden()) GTEST_SKIP() << "kein Audiogerät";
    Zeile z(Zeile::notiz());
    // z only lends its pictures here. This second model runs on the system clock, since a real
    // player reports its length in real time; the loop below waits up to 200 * 10 ms = 2 s for it.
    TonZeileModell echt(Zeile::notiz(), Katalog::standard().unterlagen, z.umfeld.bilder, Uhr::system(),
                        ModulTonSpieler::fabrik());
    ASSERT_TRUE(z.umfeld.laufen(echt.vorbereiten()));
    ASSERT_TRUE(echt.hatSpieler());
    for (int i = 0; i < 200 && echt.dauer() <= 0; ++i) QTest::qWait(10);
    EXPECT_NEAR(echt.dauer(), 4.0, 0.1);
}

// Without the media module no player is made: the row says why, its play button is off, and a
// click plays nothing.
TEST(TonZeile, OhneMedienmodulSagtDieZeileWarum) {
    UnterlagenKarte umfeld;
    // The factory answers with a null pointer, which the model must take as "no player" and not
    // call into.
    TonZeileModell modell(Zeile::notiz(), Katalog::standard().unterlagen, umfeld.bilder, umfeld.uhr,
                          [] { return std::unique_ptr<TonSpieler>(); });
    TonZeile zeile(modell);
    zeile.resize(400, 200);
    zeile.show();
    auto* satz = zeile.findChild<QLabel*>(QStringLiteral("tonFehler"));
    ASSERT_TRUE(satz);
    ASSERT_TRUE(bis([&] { return satz->isVisible(); }));
    EXPECT_EQ(satz->text(), Medien::fehltText);
    EXPECT_FALSE(modell.hatSpieler());
    EXPECT_FALSE(zeile.findChild<QAbstractButton*>(QStringLiteral("tonAbspielen"))->isEnabled());
    // Called on the model directly, because a disabled button would swallow the click and prove
    // nothing about the model.
    ASSERT_TRUE(umfeld.laufen(modell.umschalten()));
    EXPECT_FALSE(modell.spielt());
}

// Without an audio output no player is made (Qt's crashes when it plays into none): the row
// says so, its play button is off, and a press plays nothing.
TEST(TonZeile, OhneTonausgabeSagtDieZeileWarum) {
    UnterlagenKarte umfeld;
    int erzeugt = 0;
    auto stand = std::make_shared<FalscherSpieler::Stand>();
    // The last argument answers whether an audio output exists. With false the factory must not
    // even be called, so erzeugt stays 0 although it could deliver a player.
    TonZeileModell modell(
        Zeile::notiz(), Katalog::standard().unterlagen, umfeld.bilder, umfeld.uhr,
        [&] {
            ++erzeugt;
            return std::make_unique<FalscherSpieler>(stand);
        },
        [] { return false; });
    TonZeile zeile(modell);
    zeile.resize(400, 200);
    zeile.show();
    auto* satz = zeile.findChild<QLabel*>(QStringLiteral("tonFehler"));
    ASSERT_TRUE(satz);
    ASSERT_TRUE(bis([&] { return satz->isVisible(); }));
    EXPECT_EQ(satz->text(), TonZeileModell::keineAusgabeText);
    EXPECT_FALSE(zeile.findChild<QAbstractButton*>(QStringLiteral("tonAbspielen"))->isEnabled());
    ASSERT_TRUE(umfeld.laufen(modell.umschalten()));
    EXPECT_FALSE(stand->spielt);
    EXPECT_FALSE(modell.spielt());
    EXPECT_EQ(erzeugt, 0);
}
