/*
 * Checks that a usable key in the info object decides whether there is an updater at all, and that
 * the menu item follows that updater. Aktualisierung receives the info and a factory, and calls
 * the factory only when the trimmed key is not empty. The fake updater keeps the callback it is
 * given, so a test can report readiness through it and watch the item, while a triggered item
 * comes back as a counted search.
 */
#include "support/Test.h"

#include "start/Aktualisierung.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

// The fake is handed over as a unique_ptr, so whatever the test wants to see later lives outside
// it: the counter belongs to the test, and the callback sits behind a shared pointer.
struct FakeAktualisierer final : Aktualisierer {
    explicit FakeAktualisierer(int* suchen) : m_suchen(suchen) {}
    // Fills the shared function instead of replacing the pointer, so a copy of the pointer taken
    // earlier sees the callback too.
    void beobachten(std::function<void(bool)> m) override { *melden = std::move(m); }
    void suchen() override { ++*m_suchen; }
    int* m_suchen;
    std::shared_ptr<std::function<void(bool)>> melden = std::make_shared<std::function<void(bool)>>();
};

QJsonObject info(const QJsonValue& schluessel) { return QJsonObject{{QStringLiteral("SUPublicEDKey"), schluessel}}; }

}  // namespace

TEST(Aktualisierung, SchluesselNurOhneLeerraum) {
    struct Fall {
        QJsonObject info;
        QString erwartet;
    };
    // A missing key, a number and pure blanks all give an empty string. Tabs, no-break and em
    // spaces are trimmed, but a line break is not, so "\n" alone counts as a key.
    const QList<Fall> faelle{
        {QJsonObject{}, QString()},
        {info(42), QString()},
        {info(QString()), QString()},
        {info(QStringLiteral(" \t\u00a0\u2003")), QString()},
        {info(QStringLiteral("\n")), QStringLiteral("\n")},
        {info(QStringLiteral("\t abc= \u00a0")), QStringLiteral("abc=")},
    };
    for (const auto& f : faelle) EXPECT_EQ(Aktualisierung::schluessel(f.info), f.erwartet);
}

// Without a key no updater is made and the menu gets no item.
TEST(Aktualisierung, OhneSchluesselKeinEintrag) {
    int gemacht = 0;
    Aktualisierung a(info(QStringLiteral("  ")), [&] {
        ++gemacht;
        return std::unique_ptr<Aktualisierer>();
    });
    EXPECT_EQ(gemacht, 0);
    EXPECT_FALSE(a.hatSteuerung());
    QMenu menue;
    auto* ueber = menue.addAction(QStringLiteral("Über Rivur"));
    EXPECT_EQ(AktualisierungsBefehle::einfuegen(menue, ueber, a), nullptr);
    EXPECT_EQ(menue.actions().size(), 1);
    EXPECT_FALSE(Aktualisierung::geteilt().hatSteuerung());
}

// With a key the item follows the about item, disabled until the updater reports that a check
// can start.
TEST(Aktualisierung, EintragFolgtDemUpdater) {
    int suchen = 0;
    std::shared_ptr<std::function<void(bool)>> melden;
    Aktualisierung a(info(QStringLiteral("schluessel")), [&] {
        auto f = std::make_unique<FakeAktualisierer>(&suchen);
        // Copied before f is given away; afterwards the test has no other way to the callback.
        melden = f->melden;
        return f;
    });
    ASSERT_TRUE(a.hatSteuerung());
    QMenu menue;
    auto* ueber = menue.addAction(QStringLiteral("Über Rivur"));
    menue.addAction(QStringLiteral("Beenden"));
    auto* aktion = AktualisierungsBefehle::einfuegen(menue, ueber, a);
    ASSERT_NE(aktion, nullptr);
    // Index 1 is directly behind the about item, not at the end of the menu behind "Beenden".
    EXPECT_EQ(menue.actions().indexOf(aktion), 1);
    EXPECT_EQ(aktion->text(), QStringLiteral("Nach Updates suchen …"));
    EXPECT_FALSE(aktion->isEnabled());

    (*melden)(true);
    // Pending events run first, so the check also holds when the new state reaches the item
    // through the event queue.
    QCoreApplication::processEvents();
    EXPECT_TRUE(aktion->isEnabled());
    aktion->trigger();
    EXPECT_EQ(suchen, 1);
    (*melden)(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(aktion->isEnabled());
}
