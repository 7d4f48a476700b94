#include "LeuteUmgebungen.h"

// What every inquiries data source does.
template <class U>
class AnfragenVertrag : public testing::Test {
protected:
    U u;
};

using AnfragenQuellen = testing::Types<DemoAnfragenUmgebung, LiveAnfragenUmgebung>;
TYPED_TEST_SUITE(AnfragenVertrag, AnfragenQuellen);

TYPED_TEST(AnfragenVertrag, NeuesteZuerstUndGelesenMarkiert) {
    const QList<Anfrage> alle = warteAuf(this->u.daten.anfragenLaden({}));
    ASSERT_FALSE(alle.isEmpty());
    for (qsizetype i = 1; i < alle.size(); ++i) EXPECT_GE(alle[i - 1].erstellt, alle[i].erstellt);
    warteAuf(this->u.daten.gelesenMarkieren(this->u.anfrage(), {}));
    for (const Anfrage& a : warteAuf(this->u.daten.anfragenLaden({}))) {
        if (a.id == this->u.anfrage()) {
            EXPECT_FALSE(a.ungelesen());
        }
    }
}

TYPED_TEST(AnfragenVertrag, UnbekannteAnfrageFehlt) {
    auto& d = this->u.daten;
    const QUuid weg = QUuid::createUuid();
    const std::function<void()> aufrufe[] = {
        [&] { warteAuf(d.gelesenMarkieren(weg, {})); },
        [&] { warteAuf(d.standSetzen(weg, Anfrage::Stand::erledigt, {})); },
        [&] { warteAuf(d.zuweisen(weg, std::nullopt, {})); },
        [&] { warteAuf(d.loeschen(weg, {})); },
    };
    for (const auto& aufruf : aufrufe) EXPECT_EQ(abgelehnt(aufruf), RivurFehler::anfrageFehlt());
}

TYPED_TEST(AnfragenVertrag, UngueltigerEntwurfWirdNichtGesendet) {
    const MailZiel ziel = MailZiel::anfrage(this->u.anfrage());
    struct Fall {
        MailEntwurf entwurf;
        QString text;
    };
    const Fall faelle[] = {
        {{QStringLiteral("  "), QStringLiteral("Hallo")},
         QStringLiteral("Ohne Betreff wird die Mail nicht zugestellt.")},
        {{QStringLiteral("Betreff"), QStringLiteral("\n \n")}, QStringLiteral("Die Nachricht ist leer.")}};
    const QList<Nachricht> vorher = warteAuf(this->u.daten.mailsLaden(ziel, {}));
    for (const Fall& f : faelle) {
        const RivurFehler e = abgelehnt([&] { warteAuf(this->u.daten.mailSenden(ziel, f.entwurf, {})); });
        EXPECT_EQ(e.code(), QStringLiteral("400"));
        EXPECT_EQ(e.nachricht(), f.text);
    }
    EXPECT_EQ(warteAuf(this->u.daten.mailsLaden(ziel, {})), vorher);
}

TYPED_TEST(AnfragenVertrag, OhneMailsLeer) {
    EXPECT_TRUE(warteAuf(this->u.daten.mailsLaden(MailZiel::kontakt(QUuid::createUuid()), {})).isEmpty());
    EXPECT_FALSE(warteAuf(this->u.daten.maklerLaden({})).isEmpty());
}
