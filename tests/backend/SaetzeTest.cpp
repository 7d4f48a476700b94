#include "support/Test.h"

#include "backend/BackendSaetze.h"
#include "model/TerminEingabe.h"

#include <QTimeZone>

TEST(BackendSaetze, Wahl) {
    EXPECT_EQ(BackendSatz::Wahl{}.json(), "{}");
    const QUuid id(QStringLiteral("{6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b}"));
    EXPECT_EQ(JSONWert::lesen(BackendSatz::Wahl{id}.json()), JSONWert::lesen(R"({"id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"})"));
    EXPECT_FALSE(BackendSatz::Wahl::lesen(JSONWert::lesen("{}")).id);
    EXPECT_FALSE(BackendSatz::Wahl::lesen(JSONWert::lesen(R"({"id":null})")).id);
    EXPECT_EQ(BackendSatz::Wahl::lesen(JSONWert::lesen(BackendSatz::Wahl{id}.json())).id, id);
}

TEST(BackendSaetze, ListenUndFehlerKoerper) {
    EXPECT_TRUE(BackendSatz::NurID::liste(JSONWert::lesen("[]")).isEmpty());
    EXPECT_EQ(BackendSatz::NurID::liste(JSONWert::lesen(R"([{"id":"6F1C2E3D-4B5A-4978-8A1B-2C3D4E5F6A7B","x":1}])")).size(), 1);
    for (const char* kaputt : {R"([{"id":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"},{}])", R"([{"id":"keine-uuid"}])", R"({"id":"x"})"})
        EXPECT_THROW(BackendSatz::NurID::liste(JSONWert::lesen(kaputt)), Dekodierfehler) << kaputt;

    for (const char* egal : {"{}", "[]", "3", "null"}) EXPECT_NO_THROW(BackendSatz::Leer::lesen(JSONWert::lesen(egal)));

    const auto nurNachricht = BackendSatz::FehlerKoerper::lesen(JSONWert::lesen(R"({"message":"x"})"));
    EXPECT_FALSE(nurNachricht.error);
    EXPECT_FALSE(nurNachricht.code);
    const auto beide = BackendSatz::FehlerKoerper::lesen(JSONWert::lesen(R"({"error":"e","code":"c"})"));
    EXPECT_EQ(beide.error, QStringLiteral("e"));
    EXPECT_EQ(beide.code, QStringLiteral("c"));

    EXPECT_FALSE(BackendSatz::EinstellungenZeile::lesen(JSONWert::lesen(R"({"preferences":null})")).preferences);
    EXPECT_THROW(BackendSatz::EinstellungenZeile::lesen(JSONWert::lesen(R"({"preferences":3})")), Dekodierfehler);
    EXPECT_THROW(BackendSatz::MitgliedZeile::lesen(JSONWert::lesen(R"({"organization_id":null})")), Dekodierfehler);
    EXPECT_FALSE(BackendSatz::ProfilZeile::lesen(JSONWert::lesen(R"({"organization_id":null})")).organization_id);
}

TEST(BackendSaetze, HandgeschriebeneKodierungen) {
    EXPECT_EQ(BackendSatz::AnfrageZuweisung{}.json(), R"({"assigned_to":null})");
    const QUuid makler(QStringLiteral("{6F1C2E3D-4B5A-4978-8A1B-2C3D4E5F6A7B}"));
    EXPECT_EQ(BackendSatz::AnfrageZuweisung{makler}.json(), R"({"assigned_to":"6f1c2e3d-4b5a-4978-8a1b-2c3d4e5f6a7b"})");
    EXPECT_EQ(BackendSatz::Wiederherstellen{}.json(), R"({"im_papierkorb_seit":null})");

    TerminEingabe e;
    e.titel = QStringLiteral("Besichtigung");
    e.beginn = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    const JSONWert neu = JSONWert::lesen(BackendSatz::TerminNeu{e, QStringLiteral("org"), QStringLiteral("nutzer")}.json());
    EXPECT_EQ(neu.wert(QStringLiteral("source")), JSONWert(QStringLiteral("manual")));
    EXPECT_EQ(neu.wert(QStringLiteral("organization_id")), JSONWert(QStringLiteral("org")));
    EXPECT_EQ(neu.wert(QStringLiteral("user_id")), JSONWert(QStringLiteral("nutzer")));
    EXPECT_TRUE(neu.wert(QStringLiteral("title")));  // the input's own keys in the same object
}
