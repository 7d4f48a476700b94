#include "support/Test.h"

#include "services/AufzeichnenderSuchIndex.h"
#include "services/DesktopSuche.h"

#include <QCoro/QCoroTask>

namespace {

SuchEintrag eintrag(const QString& adresse, const QString& titel) {
    return SuchEintrag{adresse, titel, std::nullopt, {QStringLiteral("Objekt")}, std::nullopt, std::nullopt};
}

using Gruppe = DesktopSuche::Gruppe;

}  // namespace

// An unchanged list is written once; a change in one group rewrites that group as a whole and
// leaves the other alone.
TEST(DesktopSuche, SchreibtNurGeaenderteGruppen) {
    AufzeichnenderSuchIndex index;
    DesktopSuche dienst(&index);
    QList<SuchEintrag> objekte{eintrag(QStringLiteral("rivur://objekt/1"), QStringLiteral("A")),
                               eintrag(QStringLiteral("rivur://objekt/2"), QStringLiteral("B"))};
    QList<SuchEintrag> kontakte{eintrag(QStringLiteral("rivur://kontakt/1"), QStringLiteral("K"))};

    QCoro::waitFor(dienst.eintragen(objekte, Gruppe::objekte));
    QCoro::waitFor(dienst.eintragen(kontakte, Gruppe::kontakte));
    QCoro::waitFor(dienst.eintragen(objekte, Gruppe::objekte));
    EXPECT_EQ(index.aufrufe, (QStringList{QStringLiteral("löschen objekte"), QStringLiteral("hinzufügen 2"),
                                          QStringLiteral("löschen kontakte"), QStringLiteral("hinzufügen 1")}));

    index.aufrufe.clear();
    objekte[1].zeile = QStringLiteral("Neue Straße 1");
    QCoro::waitFor(dienst.eintragen(objekte, Gruppe::objekte));
    EXPECT_EQ(index.aufrufe, (QStringList{QStringLiteral("löschen objekte"), QStringLiteral("hinzufügen 2")}));
    ASSERT_EQ(index.elemente.size(), 3);
    EXPECT_EQ(index.elemente.value(QStringLiteral("rivur://objekt/2")).beschreibung, QStringLiteral("Neue Straße 1"));
    EXPECT_EQ(index.elemente.value(QStringLiteral("rivur://kontakt/1")).domaene, QStringLiteral("kontakte"));
}

// An absent optional and an empty text are different lists.
TEST(DesktopSuche, LeerUndFehlendSindVerschieden) {
    auto a = eintrag(QStringLiteral("rivur://objekt/1"), QStringLiteral("A"));
    auto b = a;
    b.zeile = QString();
    EXPECT_NE(DesktopSuche::streuwert({a}), DesktopSuche::streuwert({b}));
    EXPECT_NE(DesktopSuche::streuwert({a}), DesktopSuche::streuwert({a, a}));
}

// A failed write is not reported and the same list is written again next time.
TEST(DesktopSuche, NachFehlerWirdWiederGeschrieben) {
    AufzeichnenderSuchIndex index;
    DesktopSuche dienst(&index);
    QList<SuchEintrag> objekte{eintrag(QStringLiteral("rivur://objekt/1"), QStringLiteral("A"))};
    index.scheitern = true;
    EXPECT_NO_THROW(QCoro::waitFor(dienst.eintragen(objekte, Gruppe::objekte)));
    index.scheitern = false;
    index.aufrufe.clear();
    QCoro::waitFor(dienst.eintragen(objekte, Gruppe::objekte));
    EXPECT_EQ(index.aufrufe, (QStringList{QStringLiteral("löschen objekte"), QStringLiteral("hinzufügen 1")}));
    EXPECT_EQ(index.elemente.size(), 1);
}

// Emptying removes everything and forgets the written lists, so the next user's lists are
// written afresh; a failure while emptying is dropped.
TEST(DesktopSuche, LeerenVergisstAllesGeschriebene) {
    AufzeichnenderSuchIndex index;
    DesktopSuche dienst(&index);
    QList<SuchEintrag> objekte{eintrag(QStringLiteral("rivur://objekt/1"), QStringLiteral("A"))};
    QCoro::waitFor(dienst.eintragen(objekte, Gruppe::objekte));
    QCoro::waitFor(dienst.eintragen(objekte, Gruppe::kontakte));
    QCoro::waitFor(dienst.leeren());
    EXPECT_TRUE(index.elemente.isEmpty());
    index.aufrufe.clear();
    QCoro::waitFor(dienst.eintragen(objekte, Gruppe::objekte));
    EXPECT_EQ(index.aufrufe.size(), 2);

    index.scheitern = true;
    EXPECT_NO_THROW(QCoro::waitFor(dienst.leeren()));
}

// The item of an entry: contacts are callable only with a phone number; nothing expires.
TEST(DesktopSuche, ElementEinesEintrags) {
    SuchEintrag k{QStringLiteral("rivur://kontakt/1"), QStringLiteral("Erika"),   QStringLiteral("Käufer"),
                  {QStringLiteral("Kontakt")},         QStringLiteral("0301234"), std::nullopt};
    auto e = DesktopSuche::element(k, Gruppe::kontakte);
    EXPECT_EQ(e.art, SuchElement::Art::kontakt);
    EXPECT_EQ(e.kennung, k.adresse);
    EXPECT_EQ(e.telefone, QStringList{QStringLiteral("0301234")});
    EXPECT_TRUE(e.emails.isEmpty());
    EXPECT_TRUE(e.anrufbar);
    EXPECT_TRUE(e.laeuftNieAb);
    k.telefon.reset();
    EXPECT_FALSE(DesktopSuche::element(k, Gruppe::kontakte).anrufbar);
    EXPECT_EQ(DesktopSuche::element(k, Gruppe::objekte).art, SuchElement::Art::inhalt);
}

// Without an available index (the Linux desktop) nothing is written.
TEST(DesktopSuche, OhneIndexGeschiehtNichts) {
    AufzeichnenderSuchIndex index;
    index.m_verfuegbar = false;
    DesktopSuche dienst(&index);
    QCoro::waitFor(
        dienst.eintragen({eintrag(QStringLiteral("rivur://objekt/1"), QStringLiteral("A"))}, Gruppe::objekte));
    QCoro::waitFor(dienst.leeren());
    EXPECT_TRUE(index.aufrufe.isEmpty());
    LinuxSuchIndex linux;
    EXPECT_FALSE(DesktopSuche(&linux).hatIndex());
}
