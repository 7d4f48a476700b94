/*
 * Follows a photo session's choices: the property's type text picks a kind, the kind picks a fixed
 * list of shots, and naechste() moves through that list by the number of pictures counted per shot
 * id. The last test is independent of these and checks the angles the spirit level derives from a
 * three-axis reading.
 */
#include "support/Test.h"

#include "fotostudio/Aufnahmeliste.h"

TEST(Aufnahmeliste, ArtAusDerObjektart) {
    using A = Aufnahmeliste::Art;
    struct Fall {
        std::optional<QString> text;
        A art;
    };
    // Part of a word is enough and case does not matter, so "Landhaus" counts as land, and "Hotel
    // mit Land" does too. Text without a match, or no text, means living space.
    const Fall faelle[] = {
        {QStringLiteral("Grundstück"), A::grundstueck},        {QStringLiteral("Baugrundstück"), A::grundstueck},
        {QStringLiteral("Agricultural land"), A::grundstueck}, {QStringLiteral("Landhaus"), A::grundstueck},
        {QStringLiteral("Bürofläche (office)"), A::gewerbe},   {QStringLiteral("RESTAURANT"), A::gewerbe},
        {QStringLiteral("Hotel mit Land"), A::grundstueck},    {QStringLiteral("Wohnung"), A::wohnen},
        {QStringLiteral("Einfamilienhaus"), A::wohnen},        {std::nullopt, A::wohnen},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Aufnahmeliste::art(f.text), f.art) << f.text.value_or("-").toStdString();
}

TEST(Aufnahmeliste, ListenJeArt) {
    using A = Aufnahmeliste::Art;
    const auto& wohnen = Aufnahmeliste::aufnahmen(A::wohnen);
    const auto& land = Aufnahmeliste::aufnahmen(A::grundstueck);
    const auto& gewerbe = Aufnahmeliste::aufnahmen(A::gewerbe);
    EXPECT_EQ(wohnen.size(), 8);
    EXPECT_EQ(land.size(), 6);
    EXPECT_EQ(gewerbe.size(), 7);
    EXPECT_EQ(wohnen.last(), Aufnahme::ausblick());
    EXPECT_EQ(land.last(), Aufnahme::ausblick());
    for (const Aufnahme& a : gewerbe) EXPECT_NE(a.id, QStringLiteral("ausblick"));
    EXPECT_EQ(wohnen.first(), Aufnahme::aussen());
    // Land shares the id "aussen" with the living list but has its own title, so the two entries
    // must be told apart by more than their id.
    EXPECT_EQ(land.first().id, QStringLiteral("aussen"));
    EXPECT_EQ(land.first().titel, QStringLiteral("Grundstück"));
    EXPECT_EQ(wohnen[3].titel, QStringLiteral("Küche"));
}

TEST(Aufnahmeliste, NaechsteAufnahme) {
    const auto& liste = Aufnahmeliste::aufnahmen(Aufnahmeliste::Art::wohnen);
    // The search starts after the given index and wraps: 7 is the last of eight, so it goes on at
    // 0. An index of -1 starts at the front.
    EXPECT_EQ(Aufnahmeliste::naechste(7, liste, {}), 0);
    EXPECT_EQ(Aufnahmeliste::naechste(-1, liste, {}), 0);
    // A stored count of 0 is as good as no entry, so "wohnen" is still due.
    EXPECT_EQ(Aufnahmeliste::naechste(7, liste, {{"aussen", 2}, {"eingang", 1}, {"wohnen", 0}}), 2);
    QHash<QString, int> alle;
    for (const Aufnahme& a : liste) alle.insert(a.id, 1);
    EXPECT_EQ(Aufnahmeliste::naechste(4, liste, alle), 4);
    alle.insert(QStringLiteral("schlafen"), 0);
    EXPECT_EQ(Aufnahmeliste::naechste(4, liste, alle), 4);  // the current one, as the last candidate
    // For an empty list the result is 0 too, which is no valid index there.
    EXPECT_EQ(Aufnahmeliste::naechste(3, {}, {}), 0);
}

TEST(Wasserwaage, NeigungUndSchraeglage) {
    const Wasserwaage gerade(0, -1, 0);
    EXPECT_NEAR(gerade.schraeg, 0, 1e-12);
    EXPECT_NEAR(gerade.neigung, 0, 1e-12);
    EXPECT_TRUE(gerade.gerade());
    EXPECT_TRUE(gerade.aufrecht());
    // The tilt is measured from the nearest quarter turn, so a device held sideways also reads 0.
    EXPECT_NEAR(Wasserwaage(-1, 0, 0).schraeg, 0, 1e-12);  // landscape
    const Wasserwaage schief(0.1, -1, 0);
    // atan(0.1) is about 5.71°.
    EXPECT_NEAR(schief.schraeg, 5.71, 0.01);
    EXPECT_FALSE(schief.gerade());
    EXPECT_FALSE(Wasserwaage(0, -1, 0.2).aufrecht());
    // No direction at all gives 0 and not NaN. Below, a length of 5 changes nothing: only the
    // direction counts.
    EXPECT_NEAR(Wasserwaage(0, 0, 0).neigung, 0, 1e-12);
    EXPECT_NEAR(Wasserwaage(0, 0, -5).neigung, -90, 1e-9);
    // An exact 45° reads −45, and −45° reads 45.
    EXPECT_DOUBLE_EQ(Wasserwaage(1, -1, 0).schraeg, -45);
    EXPECT_DOUBLE_EQ(Wasserwaage(-1, -1, 0).schraeg, 45);
}
