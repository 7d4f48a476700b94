/*
 * These tests pin down how notification rows, push payloads and device registrations are turned
 * from loosely typed input into values. Rows run from JSON text through JSONWert into Mitteilung,
 * and the type, entity name and entity id of a row then choose a MitteilungsZiel. Push payloads
 * start from a QVariantMap instead but are expected to end in the same targets. The shared pattern
 * is that an unreadable optional value becomes absent, while a wrong JSON type in a row throws
 * Dekodierfehler.
 */
#include "support/Test.h"

#include "kern/Text.h"
#include "kern/json/Dekodierfehler.h"
#include "mitteilungen/Mitteilung.h"
#include "mitteilungen/Push.h"

#include <QTimeZone>

namespace {

// The JSON literals below spell this id out again, so a change here must be repeated in them.
const QString kId = QStringLiteral("0b6f3c2e-8d1a-4f5e-9a7b-1c2d3e4f5a6b");
const QUuid kBezug = QUuid(QStringLiteral("11111111-2222-4333-8444-555555555555"));

Mitteilung zeile(const char* json) { return Mitteilung::lesen(JSONWert::lesen(QByteArray(json))); }

TEST(Mitteilung, NurIdGibtLeereWerte) {
    const Mitteilung m = zeile(R"({"id":"0b6f3c2e-8d1a-4f5e-9a7b-1c2d3e4f5a6b"})");
    EXPECT_EQ(m.id, QUuid(kId));
    EXPECT_TRUE(m.typ.isEmpty() && m.titel.isEmpty() && m.text.isEmpty() && m.dringlichkeit.isEmpty());
    EXPECT_FALSE(m.bezug || m.bezugID || m.erledigt);
    EXPECT_FALSE(m.gelesen);
    // A missing created_at gives this fixed lower bound, 1 January of year 1, not an absent value.
    // The unreadable "kein Datum" further down gives the same.
    EXPECT_EQ(m.erstellt, Mitteilung::fruehesteZeit());
    EXPECT_EQ(m.erstellt.date(), QDate(1, 1, 1));
    EXPECT_FALSE(m.ziel());
}

TEST(Mitteilung, VolleZeileUndNachsichtigeFelder) {
    // The text "kein-uuid" and the date "gestern" have the right JSON type but unreadable content,
    // so both become absent and the row survives. A null "read" counts as false, and the extra
    // member recipient_id does not disturb the reading.
    const Mitteilung m = zeile(R"({"id":"0B6F3C2E-8D1A-4F5E-9A7B-1C2D3E4F5A6B","type":"MESSAGE_RECEIVED","title":"T",
        "message":"M","priority":"HIGH","entity_type":"contact","entity_id":"kein-uuid","read":null,
        "dismissed_at":"gestern","created_at":"2026-03-04","recipient_id":"x"})");
    EXPECT_EQ(m.id, QUuid(kId));
    EXPECT_EQ(m.bezug, QStringLiteral("contact"));
    EXPECT_FALSE(m.bezugID);
    EXPECT_FALSE(m.gelesen);
    EXPECT_FALSE(m.erledigt);
    EXPECT_EQ(m.erstellt, QDateTime(QDate(2026, 3, 4), QTime(0, 0), Qt::UTC));
    // The entity id was unreadable, so the target falls back from a single contact to the contact
    // list.
    EXPECT_EQ(m.ziel(), MitteilungsZiel::kontakte());

    const Mitteilung n = zeile(R"({"id":"0b6f3c2e-8d1a-4f5e-9a7b-1c2d3e4f5a6b","read":true,
        "dismissed_at":"2026-03-04T10:00:00+00:00","created_at":"kein Datum"})");
    EXPECT_TRUE(n.gelesen);
    EXPECT_EQ(n.erledigt, QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(n.erstellt, Mitteilung::fruehesteZeit());
    // The copy differs in one flag only, which proves that equality takes gelesen into account.
    EXPECT_NE(n, [&] {
        Mitteilung k = n;
        k.gelesen = false;
        return k;
    }());
}

TEST(Mitteilung, FalscheArtenScheitern) {
    // The id is strict in every respect: missing, null and malformed all fail. The other fields
    // fail on a wrong JSON type, so the text "true" is not accepted as a boolean and an object is
    // not accepted as an entity_id.
    for (const char* json : {R"({})", R"({"id":null})", R"({"id":"abc"})",
                             R"({"id":"0b6f3c2e-8d1a-4f5e-9a7b-1c2d3e4f5a6b","read":"true"})",
                             R"({"id":"0b6f3c2e-8d1a-4f5e-9a7b-1c2d3e4f5a6b","title":3})",
                             R"({"id":"0b6f3c2e-8d1a-4f5e-9a7b-1c2d3e4f5a6b","entity_id":{}})"})
        EXPECT_THROW(zeile(json), Dekodierfehler) << json;
    // One bad row fails the whole list.
    EXPECT_THROW(Mitteilung::listeLesen(R"([{"id":"0b6f3c2e-8d1a-4f5e-9a7b-1c2d3e4f5a6b"},{"id":1}])"), Dekodierfehler);
    EXPECT_EQ(Mitteilung::listeLesen("[]").size(), 0);
}

TEST(Mitteilung, Dringlichkeit) {
    Mitteilung m;
    // Only the first entry names its pair type, because the bare braces after it have no type to
    // deduce from. Case is ignored, but blanks are not trimmed: "HIGH " is not urgent.
    for (const auto& [wort, dringend] : {std::pair{"CrItIcal", true},
                                         {"high", true},
                                         {"URGENT", true},
                                         {"HIGH ", false},
                                         {"", false},
                                         {"NORMAL", false}}) {
        m.dringlichkeit = QString::fromUtf8(wort);
        EXPECT_EQ(m.istDringend(), dringend) << wort;
    }
}

TEST(MitteilungsZiel, Zuordnung) {
    using Z = MitteilungsZiel;
    const auto s = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    const std::optional<QUuid> ohne;
    struct Fall {
        const char* typ;
        std::optional<QString> bezug;
        std::optional<QUuid> id;
        std::optional<Z> ziel;
    };
    // The upper-case type LISTING_INCOMPLETE turns even a contact with an id into objekt(kBezug,
    // true). The lower-case spelling has no effect, so the second row yields false from its entity
    // name alone. Entity names are matched by case too: "Listing" gives nothing. Without an id,
    // "listing" has no target, whereas "listing_inquiry" and "appointment" still give one with an
    // empty id.
    const Fall faelle[] = {
        {"LISTING_INCOMPLETE", s("contact"), kBezug, Z::objekt(kBezug, true)},
        {"listing_incomplete", s("listing"), kBezug, Z::objekt(kBezug, false)},
        {"LISTING_INCOMPLETE", s("import_job"), ohne, Z::objekte()},
        {"LISTING_INCOMPLETE", std::nullopt, ohne, std::nullopt},
        {"", s("listing"), ohne, std::nullopt},
        {"", s("Listing"), kBezug, std::nullopt},
        {"", s("listing_inquiry"), ohne, Z::anfrage(std::nullopt)},
        {"", s("listing_inquiry"), kBezug, Z::anfrage(kBezug)},
        {"", s("appointment"), ohne, Z::termin(std::nullopt)},
        {"", s("contact"), kBezug, Z::kontakt(kBezug)},
        {"", s("contact_import"), kBezug, Z::kontakte()},
        {"", s("import_job"), kBezug, Z::objekte()},
        {"", s("invoice"), kBezug, std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Z::aus(QString::fromUtf8(f.typ), f.bezug, f.id), f.ziel)
            << f.typ << " " << f.bezug.value_or("-").toStdString();
    // If targets differing only in id or flag compared equal, the table above would accept wrong
    // results.
    EXPECT_NE(Z::anfrage(std::nullopt), Z::anfrage(kBezug));
    EXPECT_NE(Z::objekt(kBezug, true), Z::objekt(kBezug, false));
}

TEST(PushNutzlast, Lesen) {
    const QString id = kBezug.toString(QUuid::WithoutBraces);
    // No payload and an empty payload are kept apart. A missing "rivur" entry, or one that is not
    // a map, gives nothing, while an empty map gives a payload with both fields absent.
    EXPECT_FALSE(PushNutzlast::aus({}));
    EXPECT_FALSE(PushNutzlast::aus({{QStringLiteral("rivur"), QStringLiteral("text")}}));
    EXPECT_FALSE(PushNutzlast::aus({{QStringLiteral("rivur"), QVariantList{}}}));
    EXPECT_EQ(PushNutzlast::aus({{QStringLiteral("rivur"), QVariantMap{}}}),
              (PushNutzlast{std::nullopt, std::nullopt}));

    const auto mit = [](QVariantMap innen) {
        return PushNutzlast::aus({{QStringLiteral("rivur"), innen}, {QStringLiteral("aps"), 1}});
    };
    auto p = mit({{QStringLiteral("mitteilung"), kId.toUpper()}, {QStringLiteral("art"), QStringLiteral("contact")}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mitteilung, QUuid(kId));
    EXPECT_EQ(p->ziel, MitteilungsZiel::kontakte());

    // A number in place of the notification id only makes that field absent; the target is still
    // worked out from "art" and "id".
    p = mit({{QStringLiteral("mitteilung"), 42},
             {QStringLiteral("art"), QStringLiteral("listing")},
             {QStringLiteral("id"), id}});
    EXPECT_FALSE(p->mitteilung);
    EXPECT_EQ(p->ziel, MitteilungsZiel::objekt(kBezug, false));
    // The type is empty for a push, so "fehlt" is never set.
    p = mit({{QStringLiteral("typ"), QStringLiteral("LISTING_INCOMPLETE")},
             {QStringLiteral("art"), QStringLiteral("listing")},
             {QStringLiteral("id"), id}});
    EXPECT_EQ(p->ziel, MitteilungsZiel::objekt(kBezug, false));
    EXPECT_FALSE(
        mit({{QStringLiteral("art"), QStringLiteral("listing")}, {QStringLiteral("id"), QStringLiteral("x")}})->ziel);
    EXPECT_FALSE(mit({{QStringLiteral("art"), 5}})->ziel);
    EXPECT_EQ(mit({{QStringLiteral("art"), QStringLiteral("appointment")}})->ziel,
              MitteilungsZiel::termin(std::nullopt));
    EXPECT_EQ(mit({{QStringLiteral("art"), QStringLiteral("import_job")}})->ziel, MitteilungsZiel::objekte());
}

TEST(PushGeraet, Aufbau) {
    using G = PushGeraet;
    // The token is expected as lower-case hex with its leading zero byte kept, and the 40
    // characters of version text are cut to 32.
    const G g = G::aus(QByteArray::fromHex("00abff0f"), G::Plattform::macos, G::Umgebung::produktion, QString(40, u'v'),
                       QStringLiteral("123"));
    EXPECT_EQ(g.token, QStringLiteral("00abff0f"));
    EXPECT_EQ(g.version, QString(32, u'v'));
    EXPECT_EQ(g.build, 123);
    EXPECT_EQ(G::aus({}, G::Plattform::ios, G::Umgebung::sandbox, std::nullopt, std::nullopt).token, QString());
    // Graphemes, not UTF-16 units.
    const QString flaggen = QString(40, u'x').replace(0, 1, QStringLiteral("🇩🇪"));
    // The flag is one grapheme made of four UTF-16 units, so the input has 40 graphemes in 43
    // units. Cutting after 32 units would keep the flag and 28 letters, only 29 graphemes.
    EXPECT_EQ(
        Text::zeichenAnzahl(*G::aus({}, G::Plattform::macos, G::Umgebung::produktion, flaggen, std::nullopt).version),
        32);

    // A build number is an optional sign followed by digits, within the signed 32-bit range.
    // 2147483647 therefore passes and 2147483648 is absent, although the expected values are held
    // in 64 bits.
    for (const auto& [text, wert] : std::initializer_list<std::pair<const char*, std::optional<qint64>>>{
             {"123", 123},
             {"+7", 7},
             {"-1", -1},
             {"2147483647", 2147483647},
             {"-2147483648", -2147483648LL},
             {"2147483648", std::nullopt},
             {"", std::nullopt},
             {"+", std::nullopt},
             {" 1", std::nullopt},
             {"12a", std::nullopt},
             {"1.0", std::nullopt},
             {"99999999999999999999999", std::nullopt}})
        EXPECT_EQ(G::aus({}, G::Plattform::macos, G::Umgebung::produktion, std::nullopt, QString::fromUtf8(text)).build,
                  wert)
            << text;

    // Names must match exactly, so neither another capitalisation nor the English word is
    // accepted.
    EXPECT_FALSE(G::plattformAus(QStringLiteral("macOS")));
    EXPECT_FALSE(G::umgebungAus(QStringLiteral("production")));
    EXPECT_EQ(G::plattformAus(QStringLiteral("macos")), G::Plattform::macos);
    EXPECT_EQ(G::umgebungAus(QStringLiteral("produktion")), G::Umgebung::produktion);
    G ohneBuild = g;
    ohneBuild.build.reset();
    EXPECT_NE(g, ohneBuild);
}

}  // namespace
