#include "support/Kontrast.h"
#include "support/Test.h"

#include "bereiche/objekte/karten/DetailBloecke.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Platzhalter.h"
#include "kern/Einstellungen.h"

#include <QImage>
#include <QLabel>
#include <QUuid>
#include <QWidget>

#include <memory>

namespace {

// `oben` with its alpha over an opaque `unten`.
QColor ueberKarte(QColor oben, QColor unten) {
    const double a = oben.alphaF();
    return QColor(qRound(oben.red() * a + unten.red() * (1 - a)), qRound(oben.green() * a + unten.green() * (1 - a)),
                  qRound(oben.blue() * a + unten.blue() * (1 - a)));
}

}  // namespace

// While the listing loads, its details stand as grey bars: no text a user could take for data
// (no label with a text, and no ink darker than the bars), in both appearances.
TEST(LadePlatzhalter, DetailsWhileLoadingAreBarsWithoutText) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/platzhalter-") +
                                QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".json"));
    Darstellung darstellung(einstellungen);
    Darstellung::setzeAktuell(&darstellung);
    for (bool dunkel : {false, true}) {
        SCOPED_TRACE(dunkel ? "dunkel" : "hell");
        darstellung.setzeVorgabe(dunkel ? Schema::dunkel : Schema::hell);
        std::unique_ptr<QWidget> block(angabenPlatzhalterBauen(nullptr));
        block->setPalette(darstellung.palette());
        for (const QLabel* l : block->findChildren<QLabel*>())
            EXPECT_TRUE(l->text().isEmpty()) << l->text().toStdString();
        ASSERT_FALSE(block->findChildren<PlatzhalterBalken*>().isEmpty());
        block->resize(480, 260);
        block->ensurePolished();
        const QColor grund = RivurFarbe::grund.jetzt();
        QImage bild(block->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(grund);
        block->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor karte = RivurFarbe::karte.jetzt();
        // The bars over the card are the strongest ink: any text would stand out further.
        const double balken = std::max(kontrast(ueberKarte(LadePlatzhalter::farbe(), karte), karte),
                                       kontrast(ueberKarte(LadePlatzhalter::farbe(), grund), grund));
        double staerkste = 1;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                staerkste = std::max(staerkste, std::min(kontrast(c, karte), kontrast(c, grund)));
            }
        EXPECT_GT(staerkste, 1.05);  // the bars are there
        EXPECT_LE(staerkste, balken + 0.05);
    }
    Darstellung::setzeAktuell(nullptr);
}
