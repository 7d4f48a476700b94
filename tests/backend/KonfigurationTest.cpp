/*
 * Feeds small key/value maps to the configuration reader and checks what comes out: trimmed
 * values, the composed version text, or the key blamed for unusable input. lesen() wraps a map as
 * the lookup callback, and problem() turns the thrown Problem into an optional key, so accepted
 * and refused inputs fit one table. The last case takes the route through a JSON file on disk
 * instead.
 */
#include "support/Test.h"

#include "backend/Konfiguration.h"

#include <QFile>
#include <QMap>

namespace {
using Werte = QMap<QString, QString>;

Konfiguration lesen(const Werte& werte) {
    return Konfiguration::lesen([&](const QString& s) -> std::optional<QString> {
        // nullopt means "no such key", which the reader treats differently from a key whose value
        // is empty; VersionOhneEintraege depends on that difference.
        if (!werte.contains(s)) return std::nullopt;
        return werte.value(s);
    });
}

std::optional<QString> problem(const Werte& werte) {
    try {
        // The configuration itself is dropped, since only the thrown key matters here. An
        // exception of another type is not caught and fails the test.
        lesen(werte);
    } catch (const Konfiguration::Problem& p) {
        return p.schluessel;
    }
    return std::nullopt;
}

const QString url = QStringLiteral("SUPABASE_URL");
const QString key = QStringLiteral("SUPABASE_PUBLISHABLE_KEY");
}  // namespace

TEST(Konfiguration, LiestUndTrimmt) {
    const Konfiguration k = lesen({{url, QStringLiteral("  https://abc.example.org/pfad\n")},
                                   {key, QStringLiteral(" sb_publishable_x ")},
                                   {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4")},
                                   {QStringLiteral("CFBundleVersion"), QStringLiteral("77")}});
    EXPECT_EQ(k.supabaseURL, QUrl(QStringLiteral("https://abc.example.org/pfad")));
    EXPECT_EQ(k.veroeffentlichterSchluessel, QStringLiteral("sb_publishable_x"));
    EXPECT_EQ(k.appVersion, QStringLiteral("1.4 (77)"));
    EXPECT_EQ(k.webBasis, Konfiguration::festeWebBasis());
    EXPECT_TRUE(k.webBasis.isValid());
}

TEST(Konfiguration, VersionOhneEintraege) {
    EXPECT_EQ(lesen({{url, QStringLiteral("https://a.example.org")}, {key, QStringLiteral("k")}}).appVersion,
              QStringLiteral("0 (0)"));
    // A null QString is still an entry, so contains() is true and the default "0" does not step
    // in: the text becomes " (0)", not "0 (0)".
    EXPECT_EQ(lesen({{url, QStringLiteral("https://a.example.org")},
                     {key, QStringLiteral("k")},
                     {QStringLiteral("CFBundleShortVersionString"), QString()}})
                  .appVersion,
              QStringLiteral(" (0)"));
}

TEST(Konfiguration, Probleme) {
    const QString ok = QStringLiteral("https://a.example.org");
    struct Fall {
        Werte werte;
        std::optional<QString> schluessel;
    };
    // The first row lacks both keys and expects url, so the URL is checked before the key.
    // Unfilled "$(...)" placeholders are refused even after leading blanks, the scheme must be
    // lower-case "https", and a host must follow it. The last row is the accepted counterpart.
    const Fall faelle[] = {
        {{}, url},
        {{{key, QStringLiteral("k")}}, url},
        {{{url, QStringLiteral("$(SUPABASE_URL)")}, {key, QStringLiteral("k")}}, url},
        {{{url, QStringLiteral("  $(SUPABASE_URL)")}, {key, QStringLiteral("k")}}, url},
        {{{url, QStringLiteral("http://a.example.org")}, {key, QStringLiteral("k")}}, url},
        {{{url, QStringLiteral("HTTPS://a.example.org")}, {key, QStringLiteral("k")}}, url},
        {{{url, QStringLiteral("https://")}, {key, QStringLiteral("k")}}, url},
        {{{url, QStringLiteral("https:pfad")}, {key, QStringLiteral("k")}}, url},
        {{{url, QStringLiteral("   ")}, {key, QStringLiteral("k")}}, url},
        {{{url, ok}}, key},
        {{{url, ok}, {key, QStringLiteral("   ")}}, key},
        {{{url, ok}, {key, QStringLiteral("$(KEY)")}}, key},
        {{{url, ok}, {key, QStringLiteral("k")}}, std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(problem(f.werte), f.schluessel) << f.werte.value(url).toStdString();
}

TEST(Konfiguration, AusDerInformationsdatei) {
    const QString pfad = testOrdner() + QStringLiteral("/Info.json");
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A build number stored as a number counts as missing.
    f.write(
        R"({"SUPABASE_URL":"https://a.example.org","SUPABASE_PUBLISHABLE_KEY":"k","CFBundleShortVersionString":"2.0","CFBundleVersion":12})");
    // Closing flushes QFile's buffer; ausBundle opens the path on its own and could otherwise find
    // an incomplete file.
    f.close();
    EXPECT_EQ(Konfiguration::ausBundle(pfad).appVersion, QStringLiteral("2.0 (0)"));
    EXPECT_THROW(Konfiguration::ausBundle(testOrdner() + QStringLiteral("/fehlt.json")), Konfiguration::Problem);
}
