#include "support/MitschnittObjekte.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/BildLader.h"
#include "backend/offline/BildAblage.h"
#include "bereiche/fotos/ObjektBild.h"
#include "bereiche/objekte/ObjektListeModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "kern/RivurFehler.h"
#include "zustand/ObjekteModell.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false}};
    DemoObjekte demo{bestand};
    MitschnittObjekte daten{demo};
    DemoTermine termine{bestand};
    ObjekteModell modell{daten, termine, uhr};
    DemoBilder bilder;
    BildAblage ablage{testOrdner() + QStringLiteral("/papierkorb-ablage")};
    BildLader lader{{&ablage, [] { return false; }, nullptr}};
    Umgebung() { warteAuf(modell.ladenAusfuehren({})); }
    // Deletes the first `anzahl` listings into the trash.
    void wegwerfen(int anzahl) {
        const QList<Objekt> liste = modell.liste();
        for (int i = 0; i < anzahl; ++i) warteAuf(modell.loeschen(liste[i], false, false, {}));
        daten.aufrufe.clear();
    }
};

void fertigWarten(PapierkorbModell& m) { QTRY_VERIFY_WITH_TIMEOUT(!m.arbeitet(), 5000); }
}  // namespace

TEST(Papierkorb, WiederherstellenLandetImArchiv) {
    Umgebung u;
    u.wegwerfen(2);
    PapierkorbModell m(u.modell, u.uhr);
    ASSERT_EQ(m.objekte().size(), 2);
    const Objekt o = m.objekte().first();
    EXPECT_TRUE(m.geloeschtText(o).startsWith(QStringLiteral("Gelöscht ")));
    QSignalSpy gelungen(&m, &PapierkorbModell::gelungen);
    m.wiederherstellen(o);
    fertigWarten(m);
    EXPECT_EQ(gelungen.count(), 1);
    EXPECT_EQ(m.erledigt(), 1);
    EXPECT_EQ(m.objekte().size(), 1);
    const auto zurueck = u.modell.objekt(o.id());
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->sichtbarkeit.art(), Sichtbarkeit::Art::archiviert);
    EXPECT_FALSE(zurueck->imPapierkorbSeit);
}

TEST(Papierkorb, FehlerBleibtBisZumNaechstenVersuch) {
    Umgebung u;
    u.wegwerfen(1);
    PapierkorbModell m(u.modell, u.uhr);
    const Objekt o = m.objekte().first();
    u.daten.vorAufruf = [](const QString&) { throw RivurFehler::keinNetz(); };
    QSignalSpy gelungen(&m, &PapierkorbModell::gelungen);
    m.endgueltigLoeschen(o);
    fertigWarten(m);
    EXPECT_EQ(m.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(gelungen.count(), 0);
    EXPECT_EQ(m.objekte().size(), 1);  // stays where it was

    u.daten.vorAufruf = {};
    m.endgueltigLoeschen(o);
    EXPECT_TRUE(m.meldung().isEmpty());  // cleared as the next one starts
    fertigWarten(m);
    EXPECT_EQ(u.daten.aufrufe.last(), QStringLiteral("loeschen 0 1"));
    EXPECT_TRUE(m.objekte().isEmpty());
    EXPECT_EQ(m.erledigt(), 1);
}

TEST(Papierkorb, BlattLeerUndEndgueltigLoeschenNachFrage) {
    Umgebung u;
    PapierkorbAnsicht leer(u.modell, u.uhr, u.bilder, u.lader);
    leer.show();
    EXPECT_EQ(leer.findChild<QStackedWidget*>()->currentWidget()->objectName(), QStringLiteral("papierkorbLeer"));

    u.wegwerfen(1);
    PapierkorbAnsicht blatt(u.modell, u.uhr, u.bilder, u.lader);
    blatt.show();
    const Objekt o = u.modell.papierkorb().first();
    auto* zeile = blatt.findChild<QWidget*>(QStringLiteral("zeile_") + o.id().toString(QUuid::WithoutBraces));
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->findChild<QToolButton*>(QStringLiteral("aktionen"))->accessibleName(),
              QStringLiteral("Aktionen für ") + anzeigeName(o));
    // The row's thumbnail is the listing's first photo.
    auto* bild = zeile->findChild<ObjektBild*>();
    ASSERT_TRUE(bild);
    ASSERT_FALSE(o.bildPfade().isEmpty());
    EXPECT_EQ(bild->eintrag(), o.bildPfade().first());
    QTRY_VERIFY_WITH_TIMEOUT(bild->bild().has_value(), 5000);
    zeile->findChild<QAction*>(QStringLiteral("endgueltigLoeschen"))->trigger();
    auto* frage = blatt.findChild<QMessageBox*>(QStringLiteral("endgueltigFrage"));
    ASSERT_TRUE(frage && frage->isVisible());
    EXPECT_EQ(
        frage->text(),
        QStringLiteral("„") + anzeigeName(o) +
            QStringLiteral("“ wird mit Bildern und Unterlagen gelöscht. Das lässt sich nicht rückgängig machen."));
    frage->findChild<QPushButton*>(QStringLiteral("frageAbbrechen"))->click();
    EXPECT_FALSE(blatt.modell().endgueltigFragen());
    EXPECT_TRUE(u.daten.aufrufe.isEmpty());

    blatt.findChild<QAction*>(QStringLiteral("endgueltigLoeschen"))->trigger();
    frage->findChild<QPushButton*>(QStringLiteral("frageLoeschen"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(u.modell.papierkorb().isEmpty(), 5000);
    EXPECT_EQ(u.daten.aufrufe, QStringList{QStringLiteral("loeschen 0 1")});
    QTRY_COMPARE_WITH_TIMEOUT(blatt.findChild<QStackedWidget*>()->currentWidget()->objectName(),
                              QStringLiteral("papierkorbLeer"), 5000);
}
