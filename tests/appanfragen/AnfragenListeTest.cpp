#include "AnfragenAufbau.h"

#include "teile/AnfrageZeile.h"
#include "bereiche/anfragen/AnfragenListeModell.h"
#include "demo/DemoDienste.h"
#include "model/Platzhalter.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

using Filter = AnfragenModell::Filter;
using Z = AnfragenModell::Zustaendigkeit;
using M = AnfrageZeileMaler;

// The list's view model over the demo inquiries and listings.
struct ListenAufbau : AnfragenAufbau {
    explicit ListenAufbau(bool mitAuswahl = true, std::chrono::milliseconds verzoegerung = 0ms,
                          QList<Anfrage> platzhalter = Platzhalter::anfragen())
        : AnfragenAufbau(verzoegerung),
          dienste(bestand),
          objekte(dienste.dienste().objekte, dienste.dienste().termine, uhr),
          liste(modell, daten, objekte, navigation, mitAuswahl, std::move(platzhalter)) {}

    DemoDienste dienste;
    ObjekteModell objekte;
    Navigation navigation;
    AnfragenListeModell liste;

    void objekteLaden() { warteAuf(objekte.ladenAusfuehren({})); }

    // The rows as text: "# title" for a section, the name for an inquiry, "*" when highlighted.
    QStringList zeilen() {
        QStringList z;
        AnfrageZeilenModell& m = liste.zeilen();
        for (int i = 0; i < m.anzahl(); ++i) {
            const QModelIndex x = m.index(i);
            if (x.data(M::artRolle).toInt() == 0)
                z.append(QStringLiteral("# ") + x.data().toString());
            else
                z.append(x.data().toString() +
                         (x.data(M::hervorhebenRolle).toBool() ? QStringLiteral("*") : QString()));
        }
        return z;
    }
    int zeileVon(int anfrage) { return liste.zeilen().zeileVon(AnfragenAufbau::anfrage(anfrage)); }
    QVariant rolle(int anfrage, int r) { return liste.zeilen().index(zeileVon(anfrage)).data(r); }
};

const QString osterwald = QStringLiteral("Miriam Osterwald");

}  // namespace

// The unread ones stand first under "Alle" with the count in their header; the state filters
// show one plain section; without unread ones there is no header and no highlight.
TEST(AnfragenListe, Abschnitte) {
    ListenAufbau u;
    u.laden();
    const QStringList alle = u.zeilen();
    ASSERT_EQ(alle.size(), 8);
    EXPECT_EQ(alle.mid(0, 3), (QStringList{QStringLiteral("# 2 neu eingegangen"), QStringLiteral("Jana Pfister*"),
                                           QStringLiteral("Markus Seitz*")}));
    EXPECT_EQ(alle.at(3), QStringLiteral("# Frühere Anfragen"));
    EXPECT_EQ(alle.at(5), QStringLiteral("Interessent"));
    EXPECT_EQ(u.liste.inhalt(), AnfragenListeModell::Inhalt::liste);

    warteAuf(u.modell.gelesenMarkieren(AnfragenAufbau::anfrage(2), u.daten, u.uhr.jetzt()));
    EXPECT_EQ(u.zeilen().mid(0, 3), (QStringList{QStringLiteral("# Neu eingegangen"), QStringLiteral("Jana Pfister*"),
                                                 QStringLiteral("# Frühere Anfragen")}));

    u.liste.setzeFilter(Filter::neu);
    EXPECT_EQ(u.zeilen(), (QStringList{QStringLiteral("Jana Pfister"), QStringLiteral("Markus Seitz"),
                                       QStringLiteral("Interessent")}));

    u.liste.setzeFilter(Filter::erledigt);
    EXPECT_EQ(u.zeilen().size(), 1);
    EXPECT_FALSE(u.zeilen().first().startsWith(u'#'));

    u.liste.setzeFilter(Filter::alle);
    warteAuf(u.modell.gelesenMarkieren(AnfragenAufbau::anfrage(1), u.daten, u.uhr.jetzt()));
    const QStringList gelesen = u.zeilen();
    EXPECT_EQ(gelesen.size(), 6);
    for (const QString& z : gelesen) EXPECT_FALSE(z.startsWith(u'#') || z.endsWith(u'*')) << z.toStdString();
}

// The rows change by rows, never by a reset: a changed inquiry is one changed row, an inquiry
// read moves into the earlier ones (a view's index follows it), a filter change is one removal
// and one insertion.
TEST(AnfragenListe, ZeilenAendernSichZeilenweise) {
    ListenAufbau u;
    u.laden();
    AnfrageZeilenModell& m = u.liste.zeilen();
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy zurueck(&m, &QAbstractItemModel::modelReset);
    QSignalSpy weg(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy dazu(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy verschoben(&m, &QAbstractItemModel::rowsMoved);
    QSignalSpy geaendert(&m, &QAbstractItemModel::dataChanged);

    warteAuf(u.modell.standSetzen(AnfragenAufbau::anfrage(4), Anfrage::Stand::erledigt, u.daten));
    ASSERT_EQ(geaendert.size(), 1);
    EXPECT_EQ(geaendert[0][0].toModelIndex().row(), u.zeileVon(4));
    EXPECT_EQ(geaendert[0][1].toModelIndex().row(), u.zeileVon(4));
    EXPECT_EQ(weg.size() + dazu.size() + verschoben.size(), 0);

    const QPersistentModelIndex seitz(m.index(u.zeileVon(2)));
    warteAuf(u.modell.gelesenMarkieren(AnfragenAufbau::anfrage(2), u.daten, u.uhr.jetzt()));
    EXPECT_EQ(u.zeilen().mid(0, 3), (QStringList{QStringLiteral("# Neu eingegangen"), QStringLiteral("Jana Pfister*"),
                                                 QStringLiteral("# Frühere Anfragen")}));
    EXPECT_EQ(weg.size() + dazu.size(), 0);
    EXPECT_GE(verschoben.size(), 1);
    EXPECT_EQ(seitz.row(), u.zeileVon(2));

    u.liste.setzeFilter(Filter::neu);
    EXPECT_EQ(weg.size(), 1);
    EXPECT_EQ(dazu.size(), 1);
    EXPECT_EQ(u.zeilen(), (QStringList{QStringLiteral("Jana Pfister"), QStringLiteral("Markus Seitz")}));  // 4 closed
    EXPECT_EQ(zurueck.size(), 0);
}

// The pills count the whole list per state whatever the responsibility; the menu's symbol is
// filled for any choice but all; the empty hints tell an empty list from an empty view.
TEST(AnfragenListe, ZaehlerZustaendigkeitUndLeer) {
    ListenAufbau u;
    u.laden();
    const QUuid erster = u.modell.makler().at(0).id;
    EXPECT_EQ(u.liste.zustaendigSymbol(), QStringLiteral("person.crop.circle"));
    const struct {
        Z zustaendig;
        QString symbol;
        QStringList zeilen;
    } faelle[] = {
        {Z::niemand(), QStringLiteral("person.crop.circle.fill"), {}},
        {Z::fuer(erster), QStringLiteral("person.crop.circle.fill"), {osterwald}},
        {Z::alle(), QStringLiteral("person.crop.circle"), {}},
    };
    for (const auto& f : faelle) {
        u.liste.setzeZustaendig(f.zustaendig);
        EXPECT_EQ(u.liste.zustaendigSymbol(), f.symbol);
        EXPECT_EQ(u.liste.anzahl(Filter::alle), 6);
        EXPECT_EQ(u.liste.anzahl(Filter::neu), 3);
        EXPECT_EQ(u.liste.anzahl(Filter::kontaktiert), 2);
        EXPECT_EQ(u.liste.anzahl(Filter::erledigt), 1);
        if (!f.zeilen.isEmpty()) {
            EXPECT_EQ(u.zeilen(), f.zeilen);
        }
    }
    u.liste.setzeZustaendig(Z::niemand());
    EXPECT_EQ(u.zeilen().size(), 6);  // "2 neu eingegangen", 1, 2, "Frühere", 4, 5

    u.liste.setzeFilter(Filter::erledigt);
    EXPECT_EQ(u.liste.inhalt(), AnfragenListeModell::Inhalt::leer);
    EXPECT_EQ(u.liste.leerTitel(), QStringLiteral("Keine Anfragen in dieser Ansicht"));
    EXPECT_EQ(u.liste.leerText(), QStringLiteral("Wechsle den Filter, um andere Anfragen zu sehen."));

    u.bestand.anfragen.mit([](QList<Anfrage>& a) { a.clear(); });
    warteAuf(u.modell.ladenAusfuehren(u.daten, {}));
    EXPECT_EQ(u.liste.inhalt(), AnfragenListeModell::Inhalt::leer);
    EXPECT_EQ(u.liste.leerTitel(), QStringLiteral("Noch keine Anfragen"));
    EXPECT_TRUE(u.liste.leerText().startsWith(QStringLiteral("Sobald ein Interessent")));
}

// While never loaded the list shows at most five redacted placeholder rows; a failed first load
// shows the error card, whose retry shows the placeholder again while it runs.
TEST(AnfragenListe, PlatzhalterUndFehler) {
    QList<Anfrage> sieben = Platzhalter::anfragen();
    sieben.append(sieben.first());
    sieben.last().id = QUuid::createUuid();
    ASSERT_EQ(sieben.size(), 7);
    for (const auto& [muster, erwartet] : {std::pair{sieben, 5}, std::pair{sieben.mid(0, 3), 3}}) {
        ListenAufbau u(true, 100ms, muster);
        EXPECT_EQ(u.liste.inhalt(), AnfragenListeModell::Inhalt::platzhalter);
        EXPECT_EQ(u.zeilen().size(), erwartet);
        EXPECT_TRUE(u.liste.zeilen().index(0).data(M::platzhalterRolle).toBool());
        // A placeholder row chooses nothing.
        u.liste.zeileGetippt(0);
        EXPECT_FALSE(u.navigation.anfrageAuswahl());
    }

    ListenAufbau u(true, 100ms);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("anfragenLaden"));
    u.liste.ersteLaden();
    u.uhr.vorstellen(1s);
    ASSERT_EQ(u.liste.inhalt(), AnfragenListeModell::Inhalt::fehler);
    EXPECT_EQ(u.liste.fehlerText(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(u.liste.zeilen().anzahl(), 0);
    u.liste.neuLaden();
    EXPECT_EQ(u.liste.inhalt(), AnfragenListeModell::Inhalt::platzhalter);
    u.uhr.vorstellen(1s);
    EXPECT_EQ(u.liste.inhalt(), AnfragenListeModell::Inhalt::liste);
    EXPECT_EQ(u.zeilen().size(), 8);
}

// In the area a row chooses the application's inquiry and shows as chosen, without an arrow;
// embedded, rows carry an arrow, are never chosen, and an inquiry chosen elsewhere (also before
// the list loaded) opens once and leaves the choice empty.
TEST(AnfragenListe, AuswahlUndEingebettet) {
    {
        ListenAufbau u(true);
        u.laden();
        u.liste.zeileGetippt(u.zeileVon(3));
        EXPECT_EQ(u.navigation.anfrageAuswahl(), AnfragenAufbau::anfrage(3));
        EXPECT_TRUE(u.rolle(3, M::ausgewaehltRolle).toBool());
        EXPECT_FALSE(u.rolle(1, M::ausgewaehltRolle).toBool());
        EXPECT_FALSE(u.rolle(3, M::pfeilRolle).toBool());
        EXPECT_FALSE(u.liste.geoeffnet());
        // A section title chooses nothing.
        u.liste.zeileGetippt(0);
        EXPECT_EQ(u.navigation.anfrageAuswahl(), AnfragenAufbau::anfrage(3));
    }
    {
        ListenAufbau u(false, 100ms);
        // Closed in the contacts section, the embedded list leaves a choice for the inquiries
        // section alone.
        u.navigation.setzeAnfrageAuswahl(AnfragenAufbau::anfrage(5));
        EXPECT_EQ(u.navigation.anfrageAuswahl(), AnfragenAufbau::anfrage(5));
        EXPECT_FALSE(u.liste.geoeffnet());
        u.navigation.anfrageZeigen(AnfragenAufbau::anfrage(4), true);
        u.liste.ersteLaden();
        u.uhr.vorstellen(1s);
        EXPECT_EQ(u.liste.geoeffnet(), AnfragenAufbau::anfrage(4));
        EXPECT_FALSE(u.navigation.anfrageAuswahl());
        EXPECT_TRUE(u.rolle(4, M::pfeilRolle).toBool());
        u.liste.zeileGetippt(u.zeileVon(2));
        EXPECT_EQ(u.liste.geoeffnet(), AnfragenAufbau::anfrage(2));
        EXPECT_FALSE(u.rolle(2, M::ausgewaehltRolle).toBool());
        EXPECT_FALSE(u.navigation.anfrageAuswahl());
        u.navigation.setzeAnfrageAuswahl(AnfragenAufbau::anfrage(6));
        EXPECT_EQ(u.liste.geoeffnet(), AnfragenAufbau::anfrage(6));
        EXPECT_FALSE(u.navigation.anfrageAuswahl());
        u.liste.schliessen();
        EXPECT_FALSE(u.liste.geoeffnet());
    }
}

// A row's listing label: the trimmed title, the address for a blank title, "Objekt ohne Titel"
// without either, none for a listing the listings model does not hold; the agent's name.
TEST(AnfragenListe, ObjektTitelUndMakler) {
    ListenAufbau u;
    QList<Objekt> objekte = u.bestand.objekte.kopie();
    ASSERT_GE(objekte.size(), 7);
    const QUuid blank = objekte.at(1).id(), leer = objekte.at(2).id(), fremd = objekte.at(6).id();
    u.bestand.objekte.mit([&](QList<Objekt>& liste) {
        for (Objekt& o : liste) {
            if (o.id() == blank) {
                o.titel = QStringLiteral("  \n");
                o.strasse = QStringLiteral("Bergstraße 4");
                o.plz = QStringLiteral("87561");
                o.ort = QStringLiteral("Oberstdorf");
            }
            if (o.id() == leer) {
                o.titel = QString();
                o.strasse.reset();
                o.plz.reset();
                o.ort.reset();
            }
        }
        liste.removeIf([&](const Objekt& o) { return o.id() == fremd; });
    });
    u.objekteLaden();
    u.laden();
    const QString titel = objekte.at(0).titel.trimmed();
    EXPECT_EQ(u.rolle(1, M::objektTitelRolle).toString(), titel);
    EXPECT_EQ(u.rolle(2, M::objektTitelRolle).toString(), QStringLiteral("Bergstraße 4, 87561 Oberstdorf"));
    EXPECT_EQ(u.rolle(3, M::objektTitelRolle).toString(), QStringLiteral("Objekt ohne Titel"));
    EXPECT_FALSE(u.rolle(4, M::objektTitelRolle).isValid());
    EXPECT_EQ(u.rolle(3, M::zustaendigRolle).toString(), u.modell.makler().at(0).name);
    EXPECT_FALSE(u.rolle(1, M::zustaendigRolle).isValid());
}
