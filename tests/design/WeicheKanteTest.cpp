#include "DesignTest.h"

#include "design/Grund.h"
#include "design/WeicheKante.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

class WeicheKanteTest : public DesignTest {};

// A tall red page in a scroll area on the background, the edge over its viewport.
struct Flaeche {
    RivurGrund grund;
    QScrollArea* rolle;
    explicit Flaeche(int oben) {
        auto* l = new QVBoxLayout(&grund);
        l->setContentsMargins(0, oben, 0, 0);
        rolle = new QScrollArea(&grund);
        RivurGrund::durchscheinen(rolle);
        rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* seite = new QWidget;
        seite->setAutoFillBackground(true);
        QPalette rot = seite->palette();
        rot.setColor(QPalette::Window, Qt::red);
        seite->setPalette(rot);
        seite->setFixedSize(300, 2000);
        rolle->setWidget(seite);
        l->addWidget(rolle);
        WeicheKante::setzen(rolle);
    }
};

// At the top the content meets the toolbar as it is; scrolled, it fades into the background
// over the edge's height: the background's own pixels at the edge, the content below it. The
// edge follows the viewport and comes once however often it is asked for.
TEST_F(WeicheKanteTest, GerolltBlendetDerInhaltInDenGrundAus) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        Flaeche f(40);
        const QSize groesse(300, 400);
        const QImage leer = malen(f.grund, groesse);
        const int oben = f.rolle->geometry().top();
        EXPECT_LE(abstand(pixel(leer, 150, oben), QColor(Qt::red)), 2);
        EXPECT_EQ(WeicheKante::setzen(f.rolle), f.rolle->findChild<WeicheKante*>());

        f.rolle->verticalScrollBar()->setValue(300);
        const QImage bild = malen(f.grund, groesse);
        RivurGrund nurGrund;
        const QImage hinten = malen(nurGrund, groesse);
        EXPECT_LE(abstand(pixel(bild, 150, oben), pixel(hinten, 150, oben)), 3);
        const QColor mitte = pixel(bild, 150, oben + WeicheKante::standardHoehe / 2);
        EXPECT_GT(abstand(mitte, QColor(Qt::red)), 20);
        EXPECT_GT(abstand(mitte, pixel(hinten, 150, oben + WeicheKante::standardHoehe / 2)), 20);
        EXPECT_LE(abstand(pixel(bild, 150, oben + WeicheKante::standardHoehe + 2), QColor(Qt::red)), 2);
        EXPECT_LE(abstand(pixel(bild, 150, 390), QColor(Qt::red)), 2);

        f.rolle->verticalScrollBar()->setValue(0);
        const QImage zurueck = malen(f.grund, groesse);
        EXPECT_LE(abstand(pixel(zurueck, 150, oben), QColor(Qt::red)), 2);
    }
}

}  // namespace
