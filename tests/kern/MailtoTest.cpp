/*
 * Runs Mailto::an over a table of typed inputs and compares each result with an expected encoded
 * address or with a refusal. Refused rows are dealt with first and leave the loop round early, so
 * the checks after them can dereference both optionals. Accepted rows are also checked for an
 * empty query and the mailto scheme.
 */
#include "support/Test.h"

#include "kern/Mailto.h"

// Only one plain address becomes a "mailto:" address; anything that could carry further
// recipients, headers or a body is refused rather than passed on.
TEST(Mailto, NurEineSchlichteAdresse) {
    struct Fall {
        QString eingabe;
        // nullopt marks a row that must be refused; otherwise these are the percent-encoded bytes
        // expected.
        std::optional<QByteArray> adresse;
    };
    const QList<Fall> faelle{
        {QStringLiteral("anna@beispiel.de"), QByteArray("mailto:anna@beispiel.de")},
        {QStringLiteral(" \tanna@beispiel.de\n"), QByteArray("mailto:anna@beispiel.de")},
        {QStringLiteral("jörg@beispiel.de"), QByteArray("mailto:j%C3%B6rg@beispiel.de")},
        {QStringLiteral("anna@beispiel.de?cc=b@c.de"), std::nullopt},
        {QStringLiteral("anna@beispiel.de?body=Hallo"), std::nullopt},
        {QStringLiteral("a&b@beispiel.de"), std::nullopt},
        {QStringLiteral("anna%40x@beispiel.de"), std::nullopt},
        {QStringLiteral("anna@beispiel.de#x"), std::nullopt},
        {QStringLiteral("anna@beispiel.de,b@c.de"), std::nullopt},
        {QStringLiteral("anna@beispiel.de;b@c.de"), std::nullopt},
        {QStringLiteral("<anna@beispiel.de>"), std::nullopt},
        {QStringLiteral("anna @beispiel.de"), std::nullopt},
        {QStringLiteral("anna@beispiel.de") + QChar(0x07), std::nullopt},
        {QStringLiteral("anna") + QChar(0x0A) + QStringLiteral("x@beispiel.de"), std::nullopt},
        {QStringLiteral("a@b@beispiel.de"), std::nullopt},
        {QStringLiteral("beispiel.de"), std::nullopt},
        {QStringLiteral("@beispiel.de"), std::nullopt},
        {QStringLiteral("anna@"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto url = Mailto::an(f.eingabe);
        if (!f.adresse) {
            EXPECT_FALSE(url.has_value()) << f.eingabe.toStdString();
            continue;
        }
        // ASSERT ends the test here if the address was refused, since the next lines dereference
        // url.
        ASSERT_TRUE(url.has_value()) << f.eingabe.toStdString();
        // Compares encoded bytes: the ö in jörg is two bytes in UTF-8, hence %C3%B6, while the @
        // stays as it is.
        EXPECT_EQ(url->toEncoded(), *f.adresse);
        EXPECT_TRUE(url->query().isEmpty());
        EXPECT_EQ(url->scheme(), QStringLiteral("mailto"));
    }
}
