/*
 * Checks the rules for an account that need no network: judging a new password, sorting server
 * errors, merging notification choices and comparing addresses. katalog builds a small set of
 * account texts and defaults, and the tests run the rules with it and without it, since an absent
 * catalog must still give usable answers. An Einwand is a title with an optional description, and
 * an empty result means no objection. The last test covers the small account records, their
 * equality and hashes, and how a secret is split for reading.
 */
#include "support/Test.h"

#include "konto/KontoRegeln.h"

#include <QTimeZone>

namespace {

using KontoRegeln::Einwand;

KatalogKonto katalog(qint64 mindestens, KatalogTexte sicherheit) {
    KatalogKonto k;
    k.passwortMindestens = mindestens;
    k.sicherheit = std::move(sicherheit);
    KatalogKonto::Mitteilungen::Zeile a;
    a.schluessel = QStringLiteral("anfragen");
    a.standard = true;
    // The default is left unset here, and mitteilungsWahl is expected to report this row as off.
    KatalogKonto::Mitteilungen::Zeile b;
    b.schluessel = QStringLiteral("termine");
    k.mitteilungen.zeilen = {a, b};
    return k;
}

TEST(KontoRegeln, PasswortPruefenOhneKatalog) {
    const std::optional<KatalogKonto> ohne;
    // Fixes the missing catalog, so the cases below show the built-in minimum of 8 characters and
    // the built-in texts. The checks run in order: length, repetition, then the current password,
    // and the first one that fails gives the answer.
    const auto pruefen = [&](const QString& neu, const QString& wdh, const QString& alt, bool ohnePw) {
        return KontoRegeln::passwortPruefen(neu, wdh, alt, ohnePw, ohne);
    };
    EXPECT_EQ(pruefen(QStringLiteral("1234567"), QStringLiteral("1234567"), QStringLiteral("a"), false),
              (Einwand{QStringLiteral("Passwort zu kurz"), std::nullopt}));
    EXPECT_EQ(pruefen(QStringLiteral("12345678"), QStringLiteral("12345678"), QStringLiteral("a"), false),
              std::nullopt);
    // Graphemes: eight umlauts (sixteen UTF-8 bytes) and eight flags (32 UTF-16 units) are eight.
    EXPECT_EQ(pruefen(QStringLiteral("äöüäöüäö"), QStringLiteral("äöüäöüäö"), QStringLiteral("a"), false),
              std::nullopt);
    // Seven flags are 28 UTF-16 units but seven characters, so they stay below the minimum of 8.
    // Counting units would let them through.
    const QString flaggen = QStringLiteral("🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪");
    EXPECT_EQ(pruefen(flaggen, flaggen, QStringLiteral("a"), false),
              (Einwand{QStringLiteral("Passwort zu kurz"), std::nullopt}));
    // Too short and not repeated: only the length.
    EXPECT_EQ(pruefen(QStringLiteral("kurz"), QStringLiteral("anders"), {}, false)->titel,
              QStringLiteral("Passwort zu kurz"));
    // The repetition is compared exactly, so one capital letter is enough for a mismatch.
    EXPECT_EQ(pruefen(QStringLiteral("langgenug"), QStringLiteral("Langgenug"), QStringLiteral("a"), false),
              (Einwand{QStringLiteral("Passwörter stimmen nicht überein"), std::nullopt}));
    EXPECT_EQ(pruefen(QStringLiteral("langgenug"), QStringLiteral("langgenug"), {}, false),
              (Einwand{QStringLiteral("Passwort nicht geändert"), std::nullopt}));
    // The last flag says that the account has no password yet, so an empty current one is
    // accepted.
    EXPECT_EQ(pruefen(QStringLiteral("langgenug"), QStringLiteral("langgenug"), {}, true), std::nullopt);
    // The current password is not trimmed: a single space counts as given.
    EXPECT_EQ(pruefen(QStringLiteral("langgenug"), QStringLiteral("langgenug"), QStringLiteral(" "), false),
              std::nullopt);
}

TEST(KontoRegeln, PasswortPruefenMitKatalog) {
    // The minimum comes from the catalog: "elf Zeichen" has 11 characters and fails at 12, "zwölf
    // Zeichen" has 13 and passes. A text missing from the catalog shows as its own key, which is
    // why some expected titles look like keys.
    const std::optional<KatalogKonto> k =
        katalog(12, {{QStringLiteral("toastPasswordTooShortDesc"), QStringLiteral("Mindestens 12 Zeichen.")},
                     {QStringLiteral("toastPasswordMismatch"), QStringLiteral("Nicht gleich")}});
    EXPECT_EQ(KontoRegeln::passwortPruefen(QStringLiteral("elf Zeichen"), QStringLiteral("elf Zeichen"),
                                           QStringLiteral("a"), false, k),
              (Einwand{QStringLiteral("toastPasswordTooShortTitle"), QStringLiteral("Mindestens 12 Zeichen.")}));
    // The mismatch has no description, even with a catalog.
    EXPECT_EQ(KontoRegeln::passwortPruefen(QStringLiteral("zwölf Zeichen"), QStringLiteral("x"), QStringLiteral("a"),
                                           false, k),
              (Einwand{QStringLiteral("Nicht gleich"), std::nullopt}));
    EXPECT_EQ(
        KontoRegeln::passwortPruefen(QStringLiteral("zwölf Zeichen"), QStringLiteral("zwölf Zeichen"), {}, false, k),
        (Einwand{QStringLiteral("toastPasswordFailed"), QStringLiteral("errCurrentRequired")}));
}

TEST(KontoRegeln, FehlerCodeUndText) {
    const auto s = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    // The server's code decides first and must match by letter case. The message is consulted when
    // the code is missing or unknown, and there case does not matter.
    EXPECT_EQ(KontoRegeln::fehlerCode(s("current_password_required"), std::nullopt), s("aktuell_fehlt"));
    EXPECT_EQ(KontoRegeln::fehlerCode(s("current_password_mismatch"), std::nullopt), s("aktuell_falsch"));
    EXPECT_EQ(KontoRegeln::fehlerCode(s("same_password"), std::nullopt), s("gleich"));
    EXPECT_EQ(KontoRegeln::fehlerCode(s("weak_password"), std::nullopt), s("schwach"));
    EXPECT_EQ(KontoRegeln::fehlerCode(s("Weak_Password"), std::nullopt), std::nullopt);
    // The message alone would give aktuell_fehlt, so this proves that a known code wins over it.
    EXPECT_EQ(KontoRegeln::fehlerCode(s("insufficient_aal"), s("current password required")), s("zweite_stufe"));
    EXPECT_EQ(KontoRegeln::fehlerCode(std::nullopt, s("CURRENT PASSWORD REQUIRED")), s("aktuell_fehlt"));
    // The code "x" is unknown, so the wording of the message decides.
    EXPECT_EQ(KontoRegeln::fehlerCode(s("x"), s("New password should be different from the old password.")),
              s("gleich"));
    EXPECT_EQ(KontoRegeln::fehlerCode(std::nullopt, std::nullopt), std::nullopt);

    const std::optional<KatalogKonto> k =
        katalog(8, {{QStringLiteral("errSamePassword"), QStringLiteral("Das ist dein altes Passwort.")}});
    EXPECT_EQ(KontoRegeln::passwortFehlerText(QStringLiteral("gleich"), k), s("Das ist dein altes Passwort."));
    EXPECT_EQ(KontoRegeln::passwortFehlerText(QStringLiteral("schwach"), k), std::nullopt);  // never the key itself
    EXPECT_EQ(KontoRegeln::passwortFehlerText(QStringLiteral("gleich"), std::nullopt), std::nullopt);
    EXPECT_EQ(KontoRegeln::passwortFehlerText(QStringLiteral("unbekannt"), k), std::nullopt);
}

TEST(KontoRegeln, MitteilungsWahlUndAdresse) {
    const std::optional<KatalogKonto> k = katalog(8, {});
    // With nothing stored, the choices are the catalog's defaults.
    EXPECT_EQ(KontoRegeln::mitteilungsWahl(std::nullopt, k),
              (QHash<QString, bool>{{QStringLiteral("anfragen"), true}, {QStringLiteral("termine"), false}}));
    // Stored values are laid over the defaults. The text "true" is no boolean, so termine keeps
    // its default of false, while importe, which the catalog does not list, is kept as stored.
    EXPECT_EQ(KontoRegeln::mitteilungsWahl(JSONWert::lesen(R"({"anfragen":false,"importe":true,"termine":"true"})"), k),
              (QHash<QString, bool>{{QStringLiteral("anfragen"), false},
                                    {QStringLiteral("termine"), false},
                                    {QStringLiteral("importe"), true}}));
    // A list instead of an object counts as nothing stored, and without a catalog there are no
    // defaults either.
    EXPECT_EQ(KontoRegeln::mitteilungsWahl(JSONWert::lesen(R"([true])"), std::nullopt), (QHash<QString, bool>{}));

    // White space at the ends and letter case do not matter.
    EXPECT_TRUE(
        KontoRegeln::adresseStimmt(QStringLiteral(" Anna.Berg@Example.DE\n"), QStringLiteral("anna.berg@example.de")));
    // An empty input must not match a missing address, or a confirmation could succeed with
    // nothing typed.
    EXPECT_FALSE(KontoRegeln::adresseStimmt(QString(), std::nullopt));
    EXPECT_FALSE(KontoRegeln::adresseStimmt(QStringLiteral("anna@example.de"), QStringLiteral("anne@example.de")));
}

TEST(KontoRecords, GeheimnisInGruppenUndGleichheit) {
    const auto gruppen = [](const QString& g) {
        return ZweiFaktorEinrichtung{QStringLiteral("f"), g, {}}.geheimnisInGruppen();
    };
    // Groups of four are separated by spaces, with a shorter rest at the end: ten letters give 4,
    // 4 and 2. Exactly eight leave no trailing space.
    EXPECT_EQ(gruppen(QStringLiteral("ABCDEFGHIJ")), QStringLiteral("ABCD EFGH IJ"));
    EXPECT_EQ(gruppen(QStringLiteral("ABCDEFGH")), QStringLiteral("ABCD EFGH"));
    EXPECT_EQ(gruppen(QString()), QString());
    EXPECT_EQ(gruppen(QStringLiteral("A")), QStringLiteral("A"));
    // Groups count whole characters, so four flags stay together and none is split.
    EXPECT_EQ(gruppen(QStringLiteral("🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪")), QStringLiteral("🇩🇪🇩🇪🇩🇪🇩🇪 🇩🇪"));

    const QDateTime t(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    // The time belongs to the state, so two open requests one second apart differ.
    EXPECT_NE(LoeschAntragStand::offen(t), LoeschAntragStand::offen(t.addSecs(1)));
    EXPECT_EQ(LoeschAntragStand::keiner(), LoeschAntragStand::keiner());
    EXPECT_NE(LoeschAntragStand::ohneAntragsweg(), LoeschAntragStand::keiner());
    EXPECT_EQ(qHash(LoeschAntragStand::offen(t)), qHash(LoeschAntragStand::offen(t)));
    // Neither state is given a time, so the kind itself must enter the hash to tell them apart.
    EXPECT_NE(qHash(LoeschAntragStand::ohneAntragsweg()), qHash(LoeschAntragStand::keiner()));

    const ZweiFaktor mitName{QStringLiteral("f1"), QStringLiteral("Authenticator"), t};
    ZweiFaktor ohneName = mitName;
    // A missing name is a state of its own and must not compare equal to a given one.
    ohneName.name.reset();
    EXPECT_NE(mitName, ohneName);
    EXPECT_EQ(qHash(mitName), qHash(ZweiFaktor(mitName)));
}

}  // namespace
