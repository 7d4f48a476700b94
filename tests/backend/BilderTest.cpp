/*
 * Checks how a stored image entry becomes an address that can be loaded. BildQuelle turns public
 * entries into an original and a preview address without a server, while private entries need a
 * signature, which SignierSpeicher shares between callers and keeps for a limited time.
 * BackendBilder joins the two and falls back to the image cache on disk when the device is offline
 * or signing is refused. The signing tests count calls and move a test clock, the backend tests
 * use a test server.
 */
#include "BackendUmgebung.h"

#include "backend/BackendBilder.h"
#include "backend/SignierSpeicher.h"
#include "bilder/BildQuelle.h"

using namespace std::chrono_literals;

namespace {
const QString basis = QStringLiteral("https://proj.example.co");
BildQuelle quelle() { return BildQuelle(QUrl(basis)); }
// The path is appended as it stands, so callers pass it already percent-encoded.
QString oeffentlich(const char* pfad) {
    return basis + QStringLiteral("/storage/v1/object/public/expose-uploads/") + QString::fromUtf8(pfad);
}
}  // namespace

TEST(BildQuelle, OeffentlicheAdressenUndVorschauen) {
    struct Fall {
        const char* eintrag;
        std::optional<QString> original;
        std::optional<QString> vorschau;
    };
    // Blank and private entries have no public address, but the bare prefix counts as an ordinary
    // path. A "%20" in an entry is literal text and becomes "%2520". Outer spaces are trimmed and
    // double slashes merged, and a full address keeps its host and path.
    const QList<Fall> faelle = {
        {" \n ", std::nullopt, std::nullopt},
        {"objekt-privat:fotos/a.jpg", std::nullopt, std::nullopt},
        {"objekt-privat:", oeffentlich("objekt-privat:"), oeffentlich("objekt-privat:__thumb.jpg")},
        {"a%20b.jpg", oeffentlich("a%2520b.jpg"), oeffentlich("a%2520b__thumb.jpg")},
        {" fotos//haus 1.jpg ", oeffentlich("fotos/haus%201.jpg"), oeffentlich("fotos/haus%201__thumb.jpg")},
        {"HTTPS://cdn.example.de/x/y.png", QStringLiteral("https://cdn.example.de/x/y.png"),
         QStringLiteral("https://cdn.example.de/x/y__thumb.jpg")},
    };
    for (const Fall& f : faelle) {
        const auto a = quelle().adressen(QString::fromUtf8(f.eintrag));
        ASSERT_EQ(a.has_value(), f.original.has_value()) << f.eintrag;
        if (!a) continue;
        // Compared fully encoded, since a decoded form would blur the difference between "%20" and
        // "%2520".
        EXPECT_EQ(a->original.toString(QUrl::FullyEncoded), *f.original) << f.eintrag;
        EXPECT_EQ(a->vorschau.toString(QUrl::FullyEncoded), *f.vorschau) << f.eintrag;
    }
}

TEST(BildQuelle, VorschauPfade) {
    // The last extension is replaced and a query stays behind it. "c-d" contains a hyphen and is
    // not taken for an extension, so the suffix is appended. A name that already is a preview, in
    // upper or lower case, comes back unchanged, so applying the function twice does no harm.
    const QList<std::pair<const char*, const char*>> faelle = {
        {"a/b.tar.gz", "a/b.tar__thumb.jpg"},
        {"a/b.c-d", "a/b.c-d__thumb.jpg"},
        {"a/b.", "a/b__thumb.jpg"},
        {"bild", "bild__thumb.jpg"},
        {"x/y.JPG?v=2", "x/y__thumb.jpg?v=2"},
        {"x/y__THUMB.JPG", "x/y__THUMB.JPG"},
        {"x/y__thumb.jpg?v=2", "x/y__thumb.jpg?v=2"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(BildQuelle::vorschauPfad(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

TEST(BildQuelle, PrivateReferenzen) {
    EXPECT_EQ(PrivatSpeicher::pfad(QStringLiteral("objekt-privat:fotos/a.jpg")), QStringLiteral("fotos/a.jpg"));
    EXPECT_EQ(PrivatSpeicher::pfad(QStringLiteral("objekt-privat:///fotos/a.jpg")), QStringLiteral("fotos/a.jpg"));
    // Refused are a reference with nothing left after its slashes, a path with "..", the bare
    // prefix and an entry without the prefix.
    for (const char* ohne : {"objekt-privat:/", "objekt-privat:a/../b.jpg", "objekt-privat:", "fotos/a.jpg"})
        EXPECT_FALSE(PrivatSpeicher::pfad(QString::fromUtf8(ohne))) << ohne;
    EXPECT_FALSE(PrivatSpeicher::istPrivat(std::nullopt));
    // Leading spaces are not trimmed here: the prefix must stand at the very start.
    EXPECT_FALSE(PrivatSpeicher::istPrivat(QStringLiteral(" objekt-privat:a")));
}

namespace {
// A signing operation that counts its calls and answers what the test says.
struct Signatur {
    // Shared pointers, because each call of funktion builds a new lambda, and all of them must see
    // the same counter and the same switch as the test.
    std::shared_ptr<int> aufrufe = std::make_shared<int>(0);
    std::shared_ptr<bool> scheitern = std::make_shared<bool>(false);
    Versprechen<bool> frei;
    SignierSpeicher::Signierer funktion() {
        // The captures live in the closure, not in the coroutine frame, so the closure must stay
        // alive until its task has ended.
        return [a = aufrufe, s = scheitern, f = frei](QString pfad, Abbruch ab) -> QCoro::Task<QUrl> {
            // Counted before the wait, so a second signature would show even while the first is
            // pending. The count also goes into the token, which makes each new address distinct.
            ++*a;
            co_await f.warten(ab);
            if (*s) throw std::runtime_error("abgelehnt");
            co_return QUrl(QStringLiteral("https://x.example/sign/") + pfad + QStringLiteral("?token=%1").arg(*a));
        };
    }
};
}  // namespace

TEST(SignierSpeicher, GeteilteSignaturGueltigkeitUndSperre) {
    TestUhr uhr;
    SignierSpeicher speicher(uhr);
    const QString e = QStringLiteral("objekt-privat:o/1.jpg");
    Signatur s;
    // All three start while frei is still open, so the later two must join the pending signature
    // instead of starting their own.
    Lauf<std::optional<QUrl>> a(speicher.adresse(e, s.funktion(), Abbruch()));
    Lauf<std::optional<QUrl>> b(speicher.adresse(e, s.funktion(), Abbruch()));
    Lauf<std::optional<QUrl>> c(speicher.adresse(e, s.funktion(), Abbruch()));
    s.frei.erfuellen(true);
    abarbeiten();
    ASSERT_TRUE(a.fertig() && b.fertig() && c.fertig());
    EXPECT_EQ(*s.aufrufe, 1);
    EXPECT_EQ(*a.stand->wert, *b.stand->wert);
    EXPECT_EQ(*a.stand->wert, *c.stand->wert);

    // With a lifetime of 21600 s, 601 s remain after 20999 s and the address is reused. One second
    // later 600 s remain and it is signed again.
    uhr.vorstellen(20999s);
    Lauf<std::optional<QUrl>> nochGueltig(speicher.adresse(e, s.funktion(), Abbruch()));
    abarbeiten();
    EXPECT_EQ(*s.aufrufe, 1);
    // Less than 600 s left: signed again; when that fails, the old address is not used.
    uhr.vorstellen(1s);
    *s.scheitern = true;
    Lauf<std::optional<QUrl>> neu(speicher.adresse(e, s.funktion(), Abbruch()));
    abarbeiten();
    EXPECT_EQ(*s.aufrufe, 2);
    ASSERT_TRUE(neu.fertig());
    // A refused signature ends in an empty result, not in an exception.
    EXPECT_EQ(*neu.stand->wert, std::nullopt);
    // Blocked for 60 s after a failure.
    uhr.vorstellen(59s);
    // At 59 s the block still holds and the counter stays at 2. At 60 s the next call may sign
    // again.
    Lauf<std::optional<QUrl>> gesperrt(speicher.adresse(e, s.funktion(), Abbruch()));
    abarbeiten();
    EXPECT_EQ(*s.aufrufe, 2);
    uhr.vorstellen(1s);
    *s.scheitern = false;
    Lauf<std::optional<QUrl>> wieder(speicher.adresse(e, s.funktion(), Abbruch()));
    abarbeiten();
    EXPECT_EQ(*s.aufrufe, 3);
    EXPECT_TRUE(wieder.stand->wert->has_value());

    // Invalid references never call the signing operation; other spellings are kept apart.
    for (const char* ungueltig : {"objekt-privat:a/../b.jpg", "objekt-privat:"}) {
        Lauf<std::optional<QUrl>> l(speicher.adresse(QString::fromUtf8(ungueltig), s.funktion(), Abbruch()));
        abarbeiten();
        EXPECT_EQ(*l.stand->wert, std::nullopt);
    }
    // This leads to the same storage path as the first entry, but the store goes by the spelling
    // and signs a fourth time.
    Lauf<std::optional<QUrl>> anders(
        speicher.adresse(QStringLiteral("objekt-privat:/o/1.jpg"), s.funktion(), Abbruch()));
    abarbeiten();
    EXPECT_EQ(*s.aufrufe, 4);
}

TEST(BackendBilder, SigniertOnlineUndFaelltOfflineAufDenBildspeicherZurueck) {
    BackendUmgebung u;
    BackendBilder bilder(*u.backend);
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/storage/v1/object/sign/objekt-privat/o/1.jpg");
    e.json = JSONWert::lesen(R"({"expiresIn":21600})");
    e.antwort = TestAntwort::json(200, R"({"signedURL":"/object/sign/objekt-privat/o/1.jpg?token=t"})");
    u.server.erwarte(e);
    auto online = u.laufen(bilder.bildAdresse(QStringLiteral("objekt-privat:o/1.jpg"), Abbruch()));
    ASSERT_TRUE(online.fertig());
    ASSERT_TRUE(online.stand->wert->has_value());
    const BildAdressen signiert = **online.stand->wert;
    // One signature serves both addresses, so a private image has no separate preview.
    EXPECT_EQ(signiert.original, signiert.vorschau);
    EXPECT_EQ(signiert.original.query(), QStringLiteral("token=t"));
    u.keineAbweichungen();

    // Offline: only an image already on disk is offered, under its token-less address.
    *u.offline = true;
    auto nieGeladen = u.laufen(bilder.bildAdresse(QStringLiteral("objekt-privat:o/1.jpg"), Abbruch()));
    // Although the entry was signed a moment ago, that signature is not offered offline, since
    // nothing could be loaded with it.
    EXPECT_EQ(*nieGeladen.stand->wert, std::nullopt);
    // The cache name ignores the query, so a file written under the signed address is found again
    // under the one without a token.
    u.bilder.schreiben("jpeg", signiert.original);  // the loader keeps the signed download
    auto geladen = u.laufen(bilder.bildAdresse(QStringLiteral("objekt-privat:o/1.jpg"), Abbruch()));
    ASSERT_TRUE(geladen.stand->wert->has_value());
    EXPECT_EQ((*geladen.stand->wert)->original.query(), QString());
    EXPECT_TRUE((*geladen.stand->wert)->original.path().endsWith(u"/storage/v1/object/sign/objekt-privat/o/1.jpg"));

    // The bare prefix is a storage path; public entries need no server.
    EXPECT_EQ(bilder.adressen(QStringLiteral("objekt-privat:")),
              u.backend->bildQuelle().adressen(QStringLiteral("objekt-privat:")));
    EXPECT_EQ(bilder.adressen(QStringLiteral("objekt-privat:o/1.jpg")), std::nullopt);
}

TEST(BackendBilder, AbgelehnteSignaturZeigtDasGespeicherteBild) {
    BackendUmgebung u;
    BackendBilder bilder(*u.backend);
    // Stored under the address without a token, the one the fallback looks up.
    u.bilder.schreiben("jpeg", bilder.signierAdresse(QStringLiteral("o/2.jpg")));
    u.server.setzeStandard([](const TestAnfrage&) {
        return TestAntwort::json(400, R"({"statusCode":"404","error":"not_found","message":"x"})");
    });
    auto lauf = u.laufen(bilder.bildAdresse(QStringLiteral("objekt-privat:o/2.jpg"), Abbruch()));
    ASSERT_TRUE(lauf.fertig());
    ASSERT_TRUE(lauf.stand->wert->has_value());
    EXPECT_EQ((*lauf.stand->wert)->original, bilder.signierAdresse(QStringLiteral("o/2.jpg")));
}
