/*
 * Drives one status line through success, warning and error, then an empty text, and reads back
 * its label, its symbol name and the symbol's rendered pixels. The table pairs each kind with the
 * expected symbol and two colours; only for success do these differ. The same widget serves all
 * cases, so each call has to replace what the previous kind left behind.
 */
#include "DesignTest.h"

#include "design/Schrift.h"
#include "design/Sinnbild.h"

namespace {

class StatuszeileTest : public DesignTest {};

// Each kind: the kit's symbol in its colour beside the plain text in the text's colour; an
// empty text hides the line.
TEST_F(StatuszeileTest, SymbolAndColoursPerKindAndHiddenWithoutText) {
    struct Fall {
        Statuszeile::Art art;
        const char* symbol;
        Farbe symbolFarbe;
        Farbe textFarbe;
    } faelle[] = {
        {Statuszeile::Art::erfolg, "checkmark.circle", RivurFarbe::erfolg, RivurFarbe::textLeise},
        {Statuszeile::Art::warnung, "exclamationmark.triangle", RivurFarbe::warnung, RivurFarbe::warnung},
        {Statuszeile::Art::fehler, "exclamationmark.circle", RivurFarbe::fehler, RivurFarbe::fehler},
    };
    QWidget eltern;
    auto* zeile = new Statuszeile(QStringLiteral("probe"), RivurSchrift::fussnote, &eltern);
    // A child of a hidden parent reports itself invisible whatever its own state, so the parent
    // must be shown for the visibility checks to mean anything.
    eltern.show();
    EXPECT_FALSE(zeile->isVisible()) << "hidden until it has a text";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.symbol);
        zeile->setzen(QStringLiteral("Verbindung erfolgreich"), f.art);
        EXPECT_TRUE(zeile->isVisible());
        EXPECT_EQ(zeile->textFeld()->objectName(), QStringLiteral("probe"));
        EXPECT_EQ(zeile->textFeld()->text(), QStringLiteral("Verbindung erfolgreich"));
        EXPECT_EQ(zeile->textFeld()->textFormat(), Qt::PlainText);
        EXPECT_EQ(zeile->sinnbild()->symbol(), QString::fromUtf8(f.symbol));
        EXPECT_EQ(zeile->textFeld()->farbe(), f.textFarbe);
        EXPECT_EQ(zeile->textFeld()->palette().color(QPalette::WindowText), f.textFarbe.jetzt());
        QImage bild(zeile->sinnbild()->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        // Without DrawWindowBackground the image stays transparent around the symbol, so alpha
        // tells its ink from the ground.
        zeile->sinnbild()->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        int getroffen = 0;
        for (int x = 0; x < bild.width(); ++x)
            for (int y = 0; y < bild.height(); ++y) {
                const QColor c = pixel(bild, x, y);
                // Alpha is raised to 255 for the colour comparison only; the coverage test keeps
                // the original, so an edge pixel of alpha 60 or less never counts.
                QColor deckend = c;
                deckend.setAlpha(255);
                getroffen += c.alpha() > 60 && abstand(deckend, f.symbolFarbe.jetzt()) < 40;
            }
        EXPECT_GT(getroffen, 8) << "the symbol is drawn in its colour";
    }
    zeile->setzen(QString(), Statuszeile::Art::erfolg);
    EXPECT_FALSE(zeile->isVisible());
}

}  // namespace
