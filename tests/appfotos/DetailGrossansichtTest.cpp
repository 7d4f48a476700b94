/*
 * Runs the object detail page on demo data and drives its photo strip and the viewer with
 * simulated clicks and keys. The object list is loaded first, then the page for one object, and
 * only then is the strip clicked. Strip position and viewer counter are compared after paging: the
 * position counts from 0, the counter from 1.
 */
#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/GrossansichtModell.h"
#include "bereiche/objekte/FotoLeiste.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "aufbau/ObjekteFabrik.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {}  // namespace

// A click on a photo of the strip opens the viewer at that photo; paging moves the strip
// along, and after Escape the strip stands at the last photo shown.
TEST(DetailGrossansicht, StreifenOeffnetUndFolgt) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/detailGross.json"));
    // With a pause of zero on the system clock the demo's answers need no clock moved by hand; the
    // test clock goes to the page alone.
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    TestUhr uhr;
    warteAuf(zustand.objekte().ladenAusfuehren({}));
    QUuid id;
    qsizetype meiste = 0;
    // Picks the object with the most photos. The strict comparison keeps the first of equals, and
    // with no photos anywhere the id stays null.
    for (const Objekt& o : bestand.objekteListe())
        if (o.bildPfade().size() > meiste) {
            meiste = o.bildPfade().size();
            id = o.id();
        }
    // The keys below go as far as the third photo.
    ASSERT_GE(meiste, 3);
    ASSERT_FALSE(id.isNull());
    ObjektDetail seite(objektDetailTeile(zustand, uhr), id);
    seite.resize(1100, 800);
    seite.show();
    // The next line dereferences this optional, so it has to be filled first.
    ASSERT_TRUE(bis([&] { return seite.modell().geladen().has_value(); }));
    const int anzahl = int(seite.modell().geladen()->bildPfade().size());
    FotoLeiste* leiste = seite.fotoLeiste();
    leiste->setzePosition(1);
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->rect().center());
    ASSERT_TRUE(bis([&] { return seite.grossansicht() && seite.grossansicht()->isVisible(); }));
    auto* g = qobject_cast<Grossansicht*>(seite.grossansicht());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->modell().ziel().titel, QStringLiteral("Fotos"));
    EXPECT_EQ(g->modell().ziel().bilder.size(), anzahl);
    EXPECT_EQ(g->modell().ziel().bilder[0].name, QStringLiteral("Foto 1"));
    // The strip's arrows and the viewer's say the same.
    for (const auto& [streifen, gross, name] : {std::tuple{"fotoZurueck", "grossZurueck", "Voriges Bild"},
                                                std::tuple{"fotoWeiter", "grossWeiter", "Nächstes Bild"}}) {
        auto* s = leiste->findChild<QWidget*>(QString::fromLatin1(streifen));
        auto* v = g->findChild<QWidget*>(QString::fromLatin1(gross));
        ASSERT_TRUE(s && v) << streifen;
        // The "ä" is two bytes in UTF-8, which fromLatin1 would read as two characters.
        EXPECT_EQ(s->accessibleName(), QString::fromUtf8(name));
        EXPECT_EQ(v->accessibleName(), QString::fromUtf8(name));
    }
    auto* zaehler = g->findChild<QLabel*>(QStringLiteral("grossZaehler"));
    EXPECT_EQ(zaehler->text(), QStringLiteral("2 / %1").arg(anzahl));
    QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(zaehler->text(), QStringLiteral("1 / %1").arg(anzahl));
    EXPECT_EQ(leiste->position(), 0);
    // From photo 1 two steps lead to photo 3, which is strip position 2.
    QTest::keyClick(g, Qt::Key_Right);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(zaehler->text(), QStringLiteral("3 / %1").arg(anzahl));
    QTest::keyClick(g, Qt::Key_Escape);
    // After the close only the strip is asked, no longer the viewer or its labels.
    ASSERT_TRUE(bis([&] { return !seite.grossansicht(); }));
    EXPECT_EQ(leiste->position(), 2);
}
