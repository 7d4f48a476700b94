/*
 * Checks the ways into the program by address and some choices around them. Custom-scheme
 * addresses are read into a Sprung, which can be turned back into an address and waits in
 * SprungPost until somebody receives it; web links go through AppLink, which yields a different
 * type for each page. The last tests cover which office becomes active and when two session states
 * are equal. SprungPost keeps its state between calls, so its test clears it first and last.
 */
#include "support/Test.h"

#include "model/AktivesBuero.h"
#include "model/Sitzungsstand.h"
#include "sprung/Sprung.h"

namespace {
const QUuid A = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001"));
const QUuid B = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000002"));
const QUuid C = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000003"));
}  // namespace

TEST(Sprung, LiestAdressen) {
    const QString id = QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001");
    struct Fall {
        // Kept as text: QUrl lower-cases scheme and host, so the cases with capitals would no
        // longer differ from the valid ones.
        QString adresse;
        std::optional<Sprung> erwartet;
    };
    // objekt and kamera need a valid id, while anfrage also stands alone and neu ignores what
    // follows it. The host fehlt leads to the same target as objekt, with its flag set. Ids in
    // upper and lower case both equal A, since a QUuid holds the value and not its spelling.
    const Fall faelle[] = {
        {QStringLiteral("rivur://objekt/") + id, Sprung::ziel(MitteilungsZiel::objekt(A, false))},
        {QStringLiteral("rivur://fehlt/") + id.toLower(), Sprung::ziel(MitteilungsZiel::objekt(A, true))},
        {QStringLiteral("rivur://objekt"), std::nullopt},
        {QStringLiteral("rivur://anfrage"), Sprung::ziel(MitteilungsZiel::anfrage(std::nullopt))},
        {QStringLiteral("rivur://termin/") + id, Sprung::ziel(MitteilungsZiel::termin(A))},
        {QStringLiteral("rivur://neu/irgendwas"), Sprung::neuesObjekt()},
        {QStringLiteral("rivur://kamera/") + id, Sprung::kamera(A)},
        {QStringLiteral("rivur://kamera/keine-id"), std::nullopt},
        {QStringLiteral("rivur://kontakte"), Sprung::ziel(MitteilungsZiel::kontakte())},
        {QStringLiteral("rivur://unbekannt/") + id, std::nullopt},
        // Scheme and host are compared on the raw text: capitals are refused.
        {QStringLiteral("RIVUR://objekt/") + id, std::nullopt},
        {QStringLiteral("rivur://OBJEKT/") + id, std::nullopt},
        {QStringLiteral("https://objekt/") + id, std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Sprung::lesen(f.adresse), f.erwartet) << f.adresse.toStdString();
}

TEST(Sprung, UrlGibtDenSprungZurueck) {
    const Sprung spruenge[] = {
        Sprung::kamera(A),
        Sprung::neuesObjekt(),
        Sprung::ziel(MitteilungsZiel::objekt(B, false)),
        Sprung::ziel(MitteilungsZiel::objekt(B, true)),
        Sprung::ziel(MitteilungsZiel::anfrage(C)),
        Sprung::ziel(MitteilungsZiel::anfrage(std::nullopt)),
        Sprung::ziel(MitteilungsZiel::termin(std::nullopt)),
        Sprung::ziel(MitteilungsZiel::kontakt(A)),
        Sprung::ziel(MitteilungsZiel::objekte()),
        Sprung::ziel(MitteilungsZiel::kontakte()),
    };
    for (const Sprung& s : spruenge) EXPECT_EQ(Sprung::lesen(s.url()), s) << s.url().toString().toStdString();
    // Left out, the flag of objekt is false, so the host is objekt and not fehlt. The id is
    // written in lower case without braces.
    EXPECT_EQ(Sprung::ziel(MitteilungsZiel::objekt(A)).url().toString(),
              QStringLiteral("rivur://objekt/0a1b2c3d-0000-4000-8000-000000000001"));
}

TEST(SprungPost, HaeltDenNeuestenBisZumEmpfaenger) {
    SprungPost::leeren();
    SprungPost::senden(Sprung::kamera(A));
    SprungPost::senden(Sprung::kamera(B));
    QList<Sprung> erhalten;
    // Registering hands over what is waiting at once. Two were sent but only one arrives, because
    // B replaced A.
    SprungPost::empfangen([&](const Sprung& s) { erhalten.append(s); });
    ASSERT_EQ(erhalten.size(), 1);
    EXPECT_EQ(erhalten.first(), Sprung::kamera(B));
    EXPECT_FALSE(SprungPost::wartend());
    SprungPost::senden(Sprung::neuesObjekt());
    // With a receiver in place the jump is delivered within senden itself, so the count can be
    // checked right away.
    EXPECT_EQ(erhalten.size(), 2);
    // The receiver refers to the local erhalten, so it must not be called after the test returns.
    SprungPost::leeren();
}

TEST(AppLink, LiestWebLinks) {
    using L = AppLink;
    struct Fall {
        QString adresse;
        std::optional<AppLink> erwartet;
    };
    // The host may carry www and capitals, but another subdomain is refused. The path must match
    // exactly, so a slash at the end is too much. Parameters are decoded and trimmed: %20t1%20
    // gives t1, and %20 alone leaves nothing and is refused. An empty denied counts as not denied.
    // Port 443 is the https default and accepted. In the last address the known domain is only the
    // user name; the host is what follows the @.
    const Fall faelle[] = {
        {QStringLiteral("https://www.rivur-zovadadove.de/verify-email?v=abc"),
         L(L::EmailBestaetigen{QStringLiteral("abc")})},
        {QStringLiteral("https://RIVUR-ZOVADADOVE.DE/einladung?token=%20t1%20"), L(L::Einladung{QStringLiteral("t1")})},
        {QStringLiteral("https://rivur-zovadadove.de/einladung/?token=t1"), std::nullopt},
        {QStringLiteral("https://rivur-zovadadove.de/verify-email?v=%20"), std::nullopt},
        {QStringLiteral("https://rivur-zovadadove.de/passwort-festlegen"), L(L::PasswortFestlegen{})},
        {QStringLiteral("https://rivur-zovadadove.de/portale/immoscout-verbinden?oauth_token=o&denied="),
         L(L::Is24Ruecksprung{QStringLiteral("o"), std::nullopt, false})},
        {QStringLiteral("https://rivur-zovadadove.de/portale/immoscout-verbinden?denied=1"),
         L(L::Is24Ruecksprung{std::nullopt, std::nullopt, true})},
        {QStringLiteral("https://andere.de/verify-email?v=abc"), std::nullopt},
        {QStringLiteral("https://evil.rivur-zovadadove.de/verify-email?v=abc"), std::nullopt},
        // Only https on the domain itself: a "rivur:" address is a jump any web page can hand the
        // desktop, and a user name, password or port of its own disguises where it points.
        {QStringLiteral("HTTPS://rivur-zovadadove.de/passwort-festlegen"), L(L::PasswortFestlegen{})},
        {QStringLiteral("https://rivur-zovadadove.de:443/passwort-festlegen"), L(L::PasswortFestlegen{})},
        {QStringLiteral("rivur://rivur-zovadadove.de/einladung?token=t1"), std::nullopt},
        {QStringLiteral("rivur://www.rivur-zovadadove.de/reset-password#access_token=x"), std::nullopt},
        {QStringLiteral("http://rivur-zovadadove.de/einladung?token=t1"), std::nullopt},
        {QStringLiteral("ftp://rivur-zovadadove.de/einladung?token=t1"), std::nullopt},
        {QStringLiteral("https://evil.example@rivur-zovadadove.de/einladung?token=t1"), std::nullopt},
        {QStringLiteral("https://a:b@rivur-zovadadove.de/einladung?token=t1"), std::nullopt},
        {QStringLiteral("https://rivur-zovadadove.de:8443/einladung?token=t1"), std::nullopt},
        {QStringLiteral("https://rivur-zovadadove.de@evil.example/einladung?token=t1"), std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(AppLink::lesen(QUrl(f.adresse)), f.erwartet) << f.adresse.toStdString();
    const QUrl reset(QStringLiteral("https://rivur-zovadadove.de/reset-password#access_token=x"));
    // The result keeps the whole address, because the token sits in its fragment.
    EXPECT_EQ(AppLink::lesen(reset), AppLink(AppLink::PasswortNeu{reset}));
}

// The account a reset link names, for the question before it signs anyone in: the e-mail among
// its access token's claims, nothing from a token of another shape.
TEST(AppLink, KontoEinesResetLinks) {
    // Three parts joined by dots, of which only the middle one varies: the claims as URL-safe
    // Base64 without padding, the form used in a JSON Web Token.
    const auto token = [](const QByteArray& nutzdaten) {
        return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") +
               QString::fromLatin1(nutzdaten.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
               QStringLiteral(".c2ln");
    };
    const QString basis = QStringLiteral("https://rivur-zovadadove.de/reset-password");
    // The token may be in the fragment or in the query, and the e-mail is trimmed. An e-mail that
    // is missing, empty or not a text, claims that are no JSON, a middle part that is no Base64
    // and a token without dots each give no account instead of an error.
    const QList<std::pair<QString, std::optional<QString>>> faelle{
        {basis + "#access_token=" + token(R"({"email":"max@boese.example"})") + "&type=recovery",
         QStringLiteral("max@boese.example")},
        {basis + "?access_token=" + token(R"({"sub":"1","email":" anna@buero.de "})"), QStringLiteral("anna@buero.de")},
        {basis + "#access_token=" + token(R"({"sub":"1"})"), std::nullopt},
        {basis + "#access_token=" + token(R"({"email":""})"), std::nullopt},
        {basis + "#access_token=" + token(R"({"email":7})"), std::nullopt},
        {basis + "#access_token=" + token("kein json"), std::nullopt},
        {basis + "#access_token=a.%%%.c", std::nullopt},
        {basis + "#access_token=x", std::nullopt},
        {basis + "?token_hash=h&type=recovery", std::nullopt},
    };
    for (const auto& [adresse, konto] : faelle)
        EXPECT_EQ(AppLink::PasswortNeu{QUrl(adresse)}.konto(), konto) << adresse.toStdString();
}

TEST(AktivesBuero, Waehlen) {
    // The first argument wins if the list holds it, even where B comes first. On the next line C
    // is not in the list, so the list's first entry is taken.
    EXPECT_EQ(AktivesBuero::waehlen(A, B, {B, A}), A);
    EXPECT_EQ(AktivesBuero::waehlen(C, std::nullopt, {B, A}), B);
    // With an empty list the second argument stays; the next line drops it, since the list has A
    // but not C.
    EXPECT_EQ(AktivesBuero::waehlen(std::nullopt, C, {}), C);
    EXPECT_EQ(AktivesBuero::waehlen(std::nullopt, C, {A}), A);
    EXPECT_EQ(AktivesBuero::waehlen(std::nullopt, std::nullopt, {}), std::nullopt);
}

TEST(Sitzungsstand, ZweiterFaktorVergleichtDieEmail) {
    // Same factor, but one state lacks the e-mail: it takes part in the comparison, so gaining it
    // counts as a change.
    EXPECT_NE(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), std::nullopt),
              Sitzungsstand::zweiterFaktor(QStringLiteral("f"), QStringLiteral("a@b.de")));
    EXPECT_EQ(Sitzungsstand::angemeldet(Nutzer{A, std::nullopt}), Sitzungsstand::angemeldet(Nutzer{A, std::nullopt}));
}
