#include "DesignTest.h"

#include "design/Beschriftung.h"
#include "design/Kurzinfo.h"
#include "design/Schrift.h"
#include "kern/Zeigbar.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <numeric>

namespace {

class BeschriftungTest : public DesignTest {};

// The letters of `bild` in `farbe` (within 60), per column: where text was drawn.
QList<int> tinteJeSpalte(const QImage& bild, const QColor& farbe) {
    QList<int> spalten(bild.width(), 0);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) spalten[x] += abstand(pixel(bild, x, y), farbe) < 60;
    return spalten;
}

TEST_F(BeschriftungTest, UpperCasingKeepsUmlautsByTheGermanRules) {
    struct Fall {
        QString text;
        QString gross;
    };
    for (const Fall& f : {Fall{QStringLiteral("Häufige Fragen"), QStringLiteral("HÄUFIGE FRAGEN")},
                          Fall{QStringLiteral("Möbel"), QStringLiteral("MÖBEL")},
                          Fall{QStringLiteral("Persönliche Deko"), QStringLiteral("PERSÖNLICHE DEKO")},
                          Fall{QStringLiteral("Straße"), QStringLiteral("STRASSE")},
                          Fall{QStringLiteral("Übersicht"), QStringLiteral("ÜBERSICHT")}})
        EXPECT_EQ(Beschriftung::gross(f.text), f.gross) << f.text.toStdString();
    // The dots show in the smallest text style too: "MÖBEL" is not drawn as "MOBEL".
    for (const auto& schrift : {RivurSchrift::fussnote, RivurSchrift::etikett}) {
        auto bild = [&](const QString& text) {
            Beschriftung b(text, schrift, RivurFarbe::text);
            b.setWordWrap(false);
            b.resize(b.sizeHint());
            return b.grab().toImage();
        };
        EXPECT_NE(bild(Beschriftung::gross(QStringLiteral("Möbel"))), bild(QStringLiteral("MOBEL")));
        EXPECT_NE(bild(Beschriftung::gross(QStringLiteral("Übersicht"))), bild(QStringLiteral("UBERSICHT")));
    }
}

TEST_F(BeschriftungTest, OutsideTextIsPlainTextUnlessRichTextIsAskedFor) {
    // A file name that looks like HTML shows as it is: every character drawn.
    Beschriftung datei(QStringLiteral("<h1>Kunden</h1>.csv"));
    EXPECT_EQ(datei.textFormat(), Qt::PlainText);
    Beschriftung kurz(QStringLiteral("Kunden.csv"));
    EXPECT_GT(datei.sizeHint().width(), kurz.sizeHint().width() + 20);
    // Labels of the whole application, made plain when first shown unless they asked.
    Beschriftung::klartextUeberall();
    QLabel roh(QStringLiteral("<h1>x</h1>"));
    QLabel reich;
    reich.setTextFormat(Qt::RichText);
    reich.setText(QStringLiteral("<b>fett</b>"));
    roh.show();
    reich.show();
    EXPECT_EQ(roh.textFormat(), Qt::PlainText);
    EXPECT_EQ(reich.textFormat(), Qt::RichText);
    const int hoehe = QFontMetrics(roh.font()).height();
    EXPECT_LE(roh.sizeHint().height(), hoehe + 4);  // no heading's height
    EXPECT_GE(roh.sizeHint().width(), QFontMetrics(roh.font()).horizontalAdvance(QStringLiteral("<h1>x</h1>")));
}

// A name from outside with characters that reorder or hide text is drawn as the same name
// without them, on one line, elided or wrapped; the label's text keeps what came.
TEST_F(BeschriftungTest, OutsideTextIsDrawnWithoutWhatReordersIt) {
    const struct Fall {
        const char* name;
        QString roh;
        bool umbruch;
        int breite;  // 0: as wide as the clean text needs
    } faelle[] = {
        {"eine Zeile", QStringLiteral("Rechnung\u202Efdp.desktop"), false, 0},
        {"gekürzt", QStringLiteral("Expos\u00E9\u202E Einfamilienhaus mit Garten am Stadtrand"), false, 120},
        {"umbrochen", QStringLiteral("Zeile eins\u2066\nZeile zwei\u200B mit mehr Text zum Umbrechen"), true, 140},
        {"langes Wort", QStringLiteral("Grundriss\u202E_Obergeschoss_Wohnung_Nummer_zwoelf.pdf"), true, 120},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString sauber = Text::zeigbarMitZeilen(f.roh);
        ASSERT_NE(sauber, f.roh);
        auto bild = [&](const QString& text, QString* gezeigt) {
            Beschriftung b(text, RivurSchrift::text, RivurFarbe::text);
            b.setWordWrap(f.umbruch);
            Beschriftung mass(sauber, RivurSchrift::text, RivurFarbe::text);
            const int breite = f.breite > 0 ? f.breite : mass.sizeHint().width();
            b.resize(breite, f.umbruch ? mass.heightForWidth(breite) : mass.sizeHint().height());
            *gezeigt = b.gezeigterText();
            EXPECT_EQ(b.text(), text);
            return b.grab().toImage();
        };
        QString gezeigtRoh, gezeigtSauber;
        const QImage roh = bild(f.roh, &gezeigtRoh);
        const QImage erwartet = bild(sauber, &gezeigtSauber);
        EXPECT_EQ(gezeigtRoh, gezeigtSauber);
        EXPECT_FALSE(gezeigtRoh.contains(QChar(0x202E)));
        EXPECT_TRUE(roh == erwartet);
    }
}

// Window titles and tooltips from outside go to the window manager and the tip label without
// what reorders or hides text; a tooltip keeps its line breaks.
TEST_F(BeschriftungTest, WindowTitleAndTooltipWithoutWhatReordersIt) {
    Beschriftung::klartextUeberall();
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Seestra\u00DFe 4\u202Efdp.desktop"));
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Seestra\u00DFe 4fdp.desktop"));
    fenster.winId();
    ASSERT_TRUE(fenster.windowHandle());
    EXPECT_EQ(fenster.windowHandle()->title(), QStringLiteral("Seestra\u00DFe 4fdp.desktop"));
    fenster.setWindowTitle(QStringLiteral("Anna\nM\u00FCller\u2067"));
    EXPECT_EQ(fenster.windowHandle()->title(), QStringLiteral("Anna M\u00FCller"));
    // Control: a clean title stays as it is.
    fenster.setWindowTitle(QStringLiteral("Objekt \U0001F3E1 Caf\u00E9"));
    EXPECT_EQ(fenster.windowHandle()->title(), QStringLiteral("Objekt \U0001F3E1 Caf\u00E9"));

    QWidget knopf;
    Kurzinfo::setzen(knopf, QStringLiteral("Rechnung\u202Efdp.desktop\nhochgeladen von Anna"));
    EXPECT_EQ(knopf.toolTip(), QStringLiteral("Rechnungfdp.desktop\nhochgeladen von Anna"));
}

TEST_F(BeschriftungTest, SingleLineWithTooLittleRoomEndsWithAnEllipsis) {
    Beschriftung b(QStringLiteral("Einfamilienhaus mit Garten am Stadtrand"), {}, RivurFarbe::text);
    b.setWordWrap(false);
    const int ganz = b.sizeHint().width();
    b.resize(ganz, 30);
    EXPECT_EQ(b.gezeigterText(), b.text());
    b.resize(ganz / 2, 30);
    const QString gezeigt = b.gezeigterText();
    EXPECT_TRUE(gezeigt.endsWith(QChar(0x2026))) << gezeigt.toStdString();
    EXPECT_LE(QFontMetrics(b.font()).horizontalAdvance(gezeigt), ganz / 2);
    // Drawn as elided: the ink ends before the right edge (no letter cut at the edge).
    b.setAutoFillBackground(true);
    QPalette p = b.palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    b.setPalette(p);
    const QList<int> tinte = tinteJeSpalte(b.grab().toImage(), Qt::black);
    EXPECT_EQ(tinte.last(), 0);
    EXPECT_GT(std::accumulate(tinte.begin(), tinte.end(), 0), 50);
    // Wrapped text is never elided.
    b.setWordWrap(true);
    EXPECT_EQ(b.gezeigterText(), b.text());
}

TEST_F(BeschriftungTest, InsideAButtonItDrawsInItsOwnColour) {
    // A button's children take its button role; the label's colour still holds, in both texts.
    QPushButton knopf;
    auto* b = new Beschriftung(QStringLiteral("Die Anbieter-ID fehlt noch."), {}, RivurFarbe::fehler, &knopf);
    b->setWordWrap(false);
    b->resize(b->sizeHint());
    for (const QString& text : {b->text(), QStringLiteral("Die Anbieter-ID fehlt noch und noch und noch.")}) {
        b->setText(text);
        const QList<int> tinte = tinteJeSpalte(b->grab().toImage(), RivurFarbe::fehler.jetzt());
        EXPECT_GT(std::accumulate(tinte.begin(), tinte.end(), 0), 20) << text.toStdString();
    }
}

// Inside a button a label keeps its own colour: the button's role (ButtonText) would draw it in
// the button's text colour, a secondary subtitle as primary text.
TEST_F(BeschriftungTest, InsideAFlatButtonNoPrimaryTextShows) {
    QPushButton knopf;
    knopf.setFlat(true);
    knopf.resize(300, 40);
    auto* b =
        new Beschriftung(QStringLiteral("Mit diesen Angaben wird die Spanne enger."), {}, RivurFarbe::fehler, &knopf);
    b->setGeometry(0, 0, 300, 40);
    const QImage bild = b->grab().toImage();
    int eigene = 0, fremde = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            eigene += abstand(pixel(bild, x, y), RivurFarbe::fehler.jetzt()) < 40;
            fremde += abstand(pixel(bild, x, y), RivurFarbe::text.jetzt()) < 40;
        }
    EXPECT_GT(eigene, 20);
    EXPECT_EQ(fremde, 0);
}

}  // namespace
