#include "support/Test.h"

#include "kern/ExterneAdresse.h"

#include <QList>

namespace {

struct Fall {
    const char16_t* eingabe;
    const char16_t* erwartet;  // nullptr: no address
};

class Normalisiert : public ::testing::TestWithParam<Fall> {};

TEST_P(Normalisiert, Adresse) {
    const Fall& f = GetParam();
    const std::optional<QString> ergebnis = ExterneAdresse::normalisiert(QString::fromUtf16(f.eingabe));
    if (f.erwartet)
        EXPECT_EQ(ergebnis, QString::fromUtf16(f.erwartet));
    else
        EXPECT_EQ(ergebnis, std::nullopt) << ergebnis.value_or(QString()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Schema, Normalisiert,
                         ::testing::Values(Fall{u"haus.example", u"https://haus.example/"},
                                           Fall{u"  HTTP://Haus.EXAMPLE  ", u"http://haus.example/"},
                                           Fall{u"", nullptr}, Fall{u" \n\t ", nullptr},
                                           Fall{u"ftp://haus.example", nullptr},
                                           Fall{u"mailto:anna@haus.example", u"https://mailto:anna@haus.example/"},
                                           Fall{u"https:haus.example", nullptr}));

INSTANTIATE_TEST_SUITE_P(Port, Normalisiert,
                         ::testing::Values(Fall{u"http://haus.example:80/", u"http://haus.example/"},
                                           Fall{u"https://haus.example:0443", u"https://haus.example/"},
                                           Fall{u"http://haus.example:443", u"http://haus.example:443/"},
                                           Fall{u"https://haus.example:8080", u"https://haus.example:8080/"},
                                           Fall{u"https://haus.example:008080/a", u"https://haus.example:8080/a"},
                                           Fall{u"https://haus.example:", u"https://haus.example/"},
                                           Fall{u"https://haus.example:65535", u"https://haus.example:65535/"},
                                           Fall{u"https://haus.example:65536", nullptr},
                                           Fall{u"https://haus.example:99999", nullptr},
                                           Fall{u"https://haus.example:99999999999999999999", nullptr},
                                           Fall{u"https://haus.example:8o", nullptr},
                                           Fall{u"https://haus.example:-1", nullptr}));

INSTANTIATE_TEST_SUITE_P(
    Rechner, Normalisiert,
    ::testing::Values(Fall{u"https://[::1]/", nullptr}, Fall{u"https://192.168.0.1", u"https://192.168.0.1/"},
                      Fall{u"https://bücher.example", u"https://xn--bcher-kva.example/"},
                      Fall{u"https://BÜCHER.Example", u"https://xn--bcher-kva.example/"},
                      Fall{u"https://b%C3%BCcher.example", u"https://xn--bcher-kva.example/"},
                      Fall{u"https://Haus%2Eexample", u"https://haus.example/"},
                      Fall{u"https://ha us.example", nullptr}, Fall{u"https://ha%20us.example", nullptr},
                      Fall{u"https://ha%00us.example", nullptr}, Fall{u"https://ha%25us.example", nullptr},
                      Fall{u"https://ha%zzus.example", nullptr}, Fall{u"https://haus.example%2", nullptr},
                      Fall{u"https://ha%FFus.example", nullptr}, Fall{u"https://ha|us.example", nullptr},
                      Fall{u"https://", nullptr}, Fall{u"https://.", nullptr}, Fall{u"https://anna@", nullptr},
                      Fall{u"https://haus.example.", u"https://haus.example./"}));

INSTANTIATE_TEST_SUITE_P(Pfad, Normalisiert,
                         ::testing::Values(Fall{u"https://\\haus.example\\a\\b", u"https://haus.example/a/b"},
                                           Fall{u"https:///haus.example", u"https://haus.example/"},
                                           Fall{u"https://haus.example/a/./b/../c", u"https://haus.example/a/c"},
                                           Fall{u"https://haus.example/a/..", u"https://haus.example/"},
                                           Fall{u"https://haus.example/a/.", u"https://haus.example/a/"},
                                           Fall{u"https://haus.example/a/%2E%2E/b", u"https://haus.example/b"},
                                           Fall{u"https://haus.example/a/.%2e/%2E./b/%2e", u"https://haus.example/b/"},
                                           Fall{u"https://haus.example/../../a", u"https://haus.example/a"},
                                           Fall{u"https://haus.example//a", u"https://haus.example//a"},
                                           Fall{u"https://haus.example/ä b?x=1 2&y='3'#t a",
                                                u"https://haus.example/%C3%A4%20b?x=1%202&y=%273%27#t%20a"},
                                           Fall{u"https://haus.example/a%20b", u"https://haus.example/a%20b"}));

INSTANTIATE_TEST_SUITE_P(AbfrageUndFragment, Normalisiert,
                         ::testing::Values(Fall{u"https://haus.example?", u"https://haus.example/?"},
                                           Fall{u"https://haus.example#", u"https://haus.example/#"},
                                           Fall{u"https://haus.example/?a#b?c", u"https://haus.example/?a#b?c"},
                                           Fall{u"https://haus.example#a#b", u"https://haus.example/#a#b"}));

INSTANTIATE_TEST_SUITE_P(
    Nutzer, Normalisiert,
    ::testing::Values(Fall{u"https://an na:geh@im@haus.example", u"https://an%20na:geh%40im@haus.example/"},
                      Fall{u"https://anna:@haus.example", u"https://anna@haus.example/"},
                      Fall{u"https://@haus.example", u"https://haus.example/"},
                      Fall{u"https://:geheim@haus.example", u"https://:geheim@haus.example/"},
                      Fall{u"https://anna:a:b@haus.example", u"https://anna:a%3Ab@haus.example/"}));

INSTANTIATE_TEST_SUITE_P(Umbrueche, Normalisiert,
                         ::testing::Values(Fall{u"https://ha\nus.example", u"https://haus.example/"},
                                           Fall{u"https://ha\rus.example", u"https://haus.example/"},
                                           Fall{u"https://ha\r\nus.example", u"https://haus.example/"},
                                           Fall{u"https://haus.exa\tmple/a\tb", u"https://haus.example/ab"}));

TEST(ExterneAdresse, AbwesenderText) { EXPECT_EQ(ExterneAdresse::normalisiert(std::nullopt), std::nullopt); }

TEST(ExterneAdresse, EinzelnesSurrogatWirdKodiert) {
    QString text = QStringLiteral("https://haus.example/a?b#c");
    text.insert(22, QChar(0xDC00));
    EXPECT_EQ(ExterneAdresse::normalisiert(text), QStringLiteral("https://haus.example/a%EF%BF%BD?b#c"));
    QString host = QStringLiteral("https://haus.example/");
    host.insert(10, QChar(0xD800));
    const std::optional<QString> ergebnis = ExterneAdresse::normalisiert(host);
    ASSERT_TRUE(ergebnis);
    EXPECT_TRUE(ergebnis->startsWith(u"https://xn--haus-")) << ergebnis->toStdString();
    EXPECT_TRUE(ergebnis->endsWith(u".example/")) << ergebnis->toStdString();
}

TEST(ExterneAdresse, KodierMengen) {
    const QString zeichen = QStringLiteral(" \"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    EXPECT_EQ(ExterneAdresse::nutzerKodiert(zeichen),
              QStringLiteral("%20%22%23$%&'()*+,-.%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E_%60%7B%7C%7D~"));
    EXPECT_EQ(ExterneAdresse::segmentKodiert(zeichen),
              QStringLiteral("%20%22%23$%&'()*+,-./:;%3C=%3E%3F@[\\]%5E_%60%7B|%7D~"));
    EXPECT_EQ(ExterneAdresse::abfrageKodiert(zeichen), QStringLiteral("%20%22%23$%&%27()*+,-./:;%3C=%3E?@[\\]^_`{|}~"));
    EXPECT_EQ(ExterneAdresse::fragmentKodiert(zeichen), QStringLiteral("%20%22#$%&'()*+,-./:;%3C=%3E?@[\\]^_%60{|}~"));
    // Controls, DEL and every byte of a non-ASCII character in all four sets; letters and digits never.
    const QString rest = QStringLiteral("\u0001\u001F\u007Fä€Az09");
    const QString kodiert = QStringLiteral("%01%1F%7F%C3%A4%E2%82%ACAz09");
    for (auto kodierer : {&ExterneAdresse::nutzerKodiert, &ExterneAdresse::segmentKodiert,
                          &ExterneAdresse::abfrageKodiert, &ExterneAdresse::fragmentKodiert}) {
        EXPECT_EQ(kodierer(rest), kodiert);
        EXPECT_EQ(kodierer(QString()), QString());
    }
}

TEST(ExterneAdresse, Rechnername) {
    EXPECT_EQ(ExterneAdresse::rechnername(QString()), std::nullopt);
    EXPECT_EQ(ExterneAdresse::rechnername(QStringLiteral("MÜLLER-bäckerei.DE")),
              QStringLiteral("xn--mller-bckerei-hfb76a.de"));
    // Only lowercasing, no further mapping: the sharp s stays and is encoded.
    EXPECT_EQ(ExterneAdresse::rechnername(QStringLiteral("straße.de")), QStringLiteral("xn--strae-oqa.de"));
    EXPECT_EQ(ExterneAdresse::rechnername(QStringLiteral("a..b")), QStringLiteral("a..b"));
}

// DNS lengths: labels up to 63, hosts up to 253, counted in characters before Punycode (which
// bounds the work on a pasted text) and again as encoded, since that is what DNS carries.
TEST(ExterneAdresse, RechnernameLaengen) {
    const auto wiederholt = [](const QString& teil, int n) { return teil.repeated(n); };
    const QString label63 = wiederholt(QStringLiteral("a"), 63);
    const QString host253 = QStringList(4, wiederholt(QStringLiteral("b"), 62)).join(u'.') + QStringLiteral(".c");
    ASSERT_EQ(host253.size(), 253);
    struct Fall {
        QString host;
        bool gueltig;
    };
    const Fall faelle[] = {
        {label63 + QStringLiteral(".de"), true},
        {label63 + QStringLiteral("a.de"), false},
        {wiederholt(QStringLiteral("ü"), 20), true},
        // 63 characters, but far longer once encoded.
        {wiederholt(QStringLiteral("ü"), 63), false},
        {wiederholt(QStringLiteral("ü"), 64), false},
        // A character beyond the BMP is one character, not two units.
        {wiederholt(QStringLiteral("\U0001F3E0"), 8), true},
        {wiederholt(QStringLiteral("\U0001F3E0"), 64), false},
        // Percent escapes count as the character they stand for.
        {wiederholt(QStringLiteral("%C3%BC"), 20), true},
        {host253, true},
        {host253 + u'.', true},
        {QStringLiteral("d") + host253, false},
        {host253 + QStringLiteral(".."), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ExterneAdresse::rechnername(f.host).has_value(), f.gueltig)
            << f.host.left(80).toStdString() << " " << f.host.size();
    // Around the limit the encoded length decides, and what is accepted normalises to itself.
    for (int n = 50; n <= 62; ++n) {
        const QString label = wiederholt(QStringLiteral("a"), n) + QStringLiteral("ü");
        const qsizetype kodiert = 4 + ExterneAdresse::punycode(label)->size();
        const std::optional<QString> host = ExterneAdresse::rechnername(label + QStringLiteral(".de"));
        EXPECT_EQ(host.has_value(), kodiert <= 63) << n;
        if (host) {
            EXPECT_EQ(ExterneAdresse::rechnername(*host), host) << n;
        }
    }
    // A pasted text of a million letters is refused at once instead of encoded.
    EXPECT_EQ(ExterneAdresse::normalisiert(QStringLiteral("https://") + wiederholt(QStringLiteral("ä"), 1'000'000)),
              std::nullopt);
}

// The sample strings of RFC 3492, section 7.1. Digits are written in lower case, so the one
// upper-case delta digit of the Russian sample (a mixed-case annotation) is lower case here.
struct Probe {
    QList<uint> zeichen;
    const char* kodiert;
};

QString ausCodepunkten(const QList<uint>& zeichen) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(zeichen.constData()), zeichen.size());
}

QList<uint> mitAscii(std::initializer_list<std::variant<const char*, uint>> teile) {
    QList<uint> aus;
    for (const auto& t : teile) {
        if (std::holds_alternative<uint>(t)) {
            aus.append(std::get<uint>(t));
        } else {
            for (const char* c = std::get<const char*>(t); *c; ++c) aus.append(uint(uchar(*c)));
        }
    }
    return aus;
}

TEST(ExterneAdresse, PunycodeProbenDesRfc3492) {
    const QList<Probe> proben{
        {{0x0644, 0x064A, 0x0647, 0x0645, 0x0627, 0x0628, 0x062A, 0x0643, 0x0644, 0x0645, 0x0648, 0x0634, 0x0639,
          0x0631, 0x0628, 0x064A, 0x061F},
         "egbpdaj6bu4bxfgehfvwxn"},
        {{0x4ED6, 0x4EEC, 0x4E3A, 0x4EC0, 0x4E48, 0x4E0D, 0x8BF4, 0x4E2D, 0x6587}, "ihqwcrb4cv8a8dqg056pqjye"},
        {{0x4ED6, 0x5011, 0x7232, 0x4EC0, 0x9EBD, 0x4E0D, 0x8AAA, 0x4E2D, 0x6587}, "ihqwctvzc91f659drss3x8bo0yb"},
        {mitAscii({"Pro", 0x010Du, "prost", 0x011Bu, "nemluv", 0x00EDu, 0x010Du, "esky"}),
         "Proprostnemluvesky-uyb24dma41a"},
        {{0x05DC, 0x05DE, 0x05D4, 0x05D4, 0x05DD, 0x05E4, 0x05E9, 0x05D5, 0x05D8, 0x05DC, 0x05D0,
          0x05DE, 0x05D3, 0x05D1, 0x05E8, 0x05D9, 0x05DD, 0x05E2, 0x05D1, 0x05E8, 0x05D9, 0x05EA},
         "4dbcagdahymbxekheh6e0a7fei0b"},
        {{0x092F, 0x0939, 0x0932, 0x094B, 0x0917, 0x0939, 0x093F, 0x0928, 0x094D, 0x0926,
          0x0940, 0x0915, 0x094D, 0x092F, 0x094B, 0x0902, 0x0928, 0x0939, 0x0940, 0x0902,
          0x092C, 0x094B, 0x0932, 0x0938, 0x0915, 0x0924, 0x0947, 0x0939, 0x0948, 0x0902},
         "i1baa7eci9glrd9b2ae1bj0hfcgg6iyaf8o0a1dig0cd"},
        {{0x306A, 0x305C, 0x307F, 0x3093, 0x306A, 0x65E5, 0x672C, 0x8A9E, 0x3092, 0x8A71, 0x3057, 0x3066, 0x304F,
          0x308C, 0x306A, 0x3044, 0x306E, 0x304B},
         "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
        {{0xC138, 0xACC4, 0xC758, 0xBAA8, 0xB4E0, 0xC0AC, 0xB78C, 0xB4E4, 0xC774, 0xD55C, 0xAD6D, 0xC5B4,
          0xB97C, 0xC774, 0xD574, 0xD55C, 0xB2E4, 0xBA74, 0xC5BC, 0xB9C8, 0xB098, 0xC88B, 0xC744, 0xAE4C},
         "989aomsvi5e83db1d2a355cv1e0vak1dwrv93d5xbh15a0dt30a5jpsd879ccm6fea98c"},
        {{0x043F, 0x043E, 0x0447, 0x0435, 0x043C, 0x0443, 0x0436, 0x0435, 0x043E, 0x043D,
          0x0438, 0x043D, 0x0435, 0x0433, 0x043E, 0x0432, 0x043E, 0x0440, 0x044F, 0x0442,
          0x043F, 0x043E, 0x0440, 0x0443, 0x0441, 0x0441, 0x043A, 0x0438},
         "b1abfaaepdrnnbgefbadotcwatmq2g4l"},
        {mitAscii({"Porqu", 0x00E9u, "nopuedensimplementehablarenEspa", 0x00F1u, "ol"}),
         "PorqunopuedensimplementehablarenEspaol-fmd56a"},
        {mitAscii({"T", 0x1EA1u, "isaoh", 0x1ECDu, "kh", 0x00F4u, "ngth", 0x1EC3u, "ch", 0x1EC9u, "n", 0x00F3u, "iti",
                   0x1EBFu, "ngVi", 0x1EC7u, "t"}),
         "TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
        {mitAscii({"3", 0x5E74u, "B", 0x7D44u, 0x91D1u, 0x516Bu, 0x5148u, 0x751Fu}), "3B-ww4c5e180e575a65lsy2b"},
        {mitAscii({0x5B89u, 0x5BA4u, 0x5948u, 0x7F8Eu, 0x6075u, "-with-SUPER-MONKEYS"}),
         "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
        {mitAscii({"Hello-Another-Way-", 0x305Du, 0x308Cu, 0x305Eu, 0x308Cu, 0x306Eu, 0x5834u, 0x6240u}),
         "Hello-Another-Way--fc4qua05auwb3674vfr0b"},
        {mitAscii({0x3072u, 0x3068u, 0x3064u, 0x5C4Bu, 0x6839u, 0x306Eu, 0x4E0Bu, "2"}), "2-u9tlzr9756bt3uc0v"},
        {mitAscii({"Maji", 0x3067u, "Koi", 0x3059u, 0x308Bu, "5", 0x79D2u, 0x524Du}), "MajiKoi5-783gue6qz075azm5e"},
        {mitAscii({0x30D1u, 0x30D5u, 0x30A3u, 0x30FCu, "de", 0x30EBu, 0x30F3u, 0x30D0u}), "de-jg4avhby1noc0d"},
        {{0x305D, 0x306E, 0x30B9, 0x30D4, 0x30FC, 0x30C9, 0x3067}, "d9juau41awczczp"},
        {mitAscii({"-> $1.00 <-"}), "-> $1.00 <--"},
    };
    for (const Probe& p : proben) {
        EXPECT_EQ(ExterneAdresse::punycode(ausCodepunkten(p.zeichen)), QString::fromLatin1(p.kodiert)) << p.kodiert;
    }
    EXPECT_EQ(ExterneAdresse::punycode(QString()), QString());
    EXPECT_EQ(ExterneAdresse::punycode(QStringLiteral("bücher")), QStringLiteral("bcher-kva"));
}

TEST(ExterneAdresse, PunycodeUeberlauf) {
    // The first delta is (0x10FFFF - 128) * (number of basic code points + 1): it fits into 32 bits
    // with 3854 basic code points and overflows with 3855.
    const QString fern = QString::fromUcs4(U"\U0010FFFF", 1);
    EXPECT_NE(ExterneAdresse::punycode(QString(3854, u'a') + fern), std::nullopt);
    EXPECT_EQ(ExterneAdresse::punycode(QString(3855, u'a') + fern), std::nullopt);
    EXPECT_EQ(ExterneAdresse::rechnername(QString(3855, u'a') + fern), std::nullopt);
}

struct TeilFall {
    const char16_t* text;
    qsizetype grenze;
    bool leereWeg;
    QStringList teile;
};

TEST(PfadTeile, Tabelle) {
    const QList<TeilFall> faelle{
        {u"", keineGrenze, false, {QStringLiteral("")}},
        {u"", keineGrenze, true, {}},
        {u"/a", keineGrenze, false, {QStringLiteral(""), QStringLiteral("a")}},
        {u"/a", keineGrenze, true, {QStringLiteral("a")}},
        {u"a//b\\c",
         keineGrenze,
         false,
         {QStringLiteral("a"), QStringLiteral(""), QStringLiteral("b"), QStringLiteral("c")}},
        {u"a//b\\c", keineGrenze, true, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {u"a/", keineGrenze, false, {QStringLiteral("a"), QStringLiteral("")}},
        {u"a/", keineGrenze, true, {QStringLiteral("a")}},
        {u"a/b/c", 1, false, {QStringLiteral("a"), QStringLiteral("b/c")}},
        {u"//a/b/c", 1, false, {QStringLiteral(""), QStringLiteral("/a/b/c")}},
        {u"//a/b/c", 1, true, {QStringLiteral("a"), QStringLiteral("b/c")}},
        {u"a/b", 0, false, {QStringLiteral("a/b")}},
        {u"a/b", -1, true, {QStringLiteral("a/b")}},
    };
    for (const TeilFall& f : faelle) {
        const QString text = QString::fromUtf16(f.text);
        EXPECT_EQ(pfadTeile(text, f.grenze, f.leereWeg), f.teile)
            << text.toStdString() << " " << f.grenze << " " << f.leereWeg;
    }
}

}  // namespace
