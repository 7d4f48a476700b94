/*
 * Checks the kit's small parts: the label, the hairline, the toolbar button and the card. The
 * label and button tests change the appearance or a property and read the same widget again, so
 * they cover updating as well as construction. The two row tests need a shown window and a running
 * event loop, because buttons trade titles for symbols in the course of layout. The hairline and
 * card tests paint into images and compare pixels, with a small tolerance where colours are
 * blended.
 */
#include "DesignTest.h"

#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Werkzeugknopf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

class KitTeileTest : public DesignTest {};

TEST_F(KitTeileTest, LabelTakesStyleAndColourAgainOnEachAppearanceChange) {
    QWidget eltern;
    // The markup is there to show that a text with tags stays plain text and is not rendered as
    // bold.
    auto* l = new Beschriftung(QStringLiteral("<b>Lädt</b>"), RivurSchrift::fussnote, RivurFarbe::textLeise, &eltern);
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_TRUE(l->wordWrap());
    EXPECT_EQ(l->palette().color(QPalette::WindowText), RivurFarbe::textLeise.fuer(false));
    const int klein = l->font().pixelSize();
    EXPECT_EQ(klein, RivurSchrift::fussnote().pixelSize());

    dunkel();
    EXPECT_EQ(l->palette().color(QPalette::WindowText), RivurFarbe::textLeise.fuer(true));
    darstellung().setzeTextgroesse(Textgroesse::ax1);
    EXPECT_GT(l->font().pixelSize(), klein);
    // Calling the style again gives the font for the current text size, so the label must have
    // asked for it anew rather than kept the font it was built with.
    EXPECT_EQ(l->font().pixelSize(), RivurSchrift::fussnote().pixelSize());

    // A new colour holds from then on, also through the next change.
    l->setzeFarbe(RivurFarbe::fehler);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), RivurFarbe::fehler.fuer(true));
    dunkel(false);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), RivurFarbe::fehler.fuer(false));
}

TEST_F(KitTeileTest, LabelWithoutStyleOrColourKeepsWhatItInherits) {
    QWidget eltern;
    QFont gross = eltern.font();
    // An unusual size and colour on the parent: if the label set a font or colour of its own, the
    // values below would differ.
    gross.setPixelSize(31);
    eltern.setFont(gross);
    QPalette p = eltern.palette();
    p.setColor(QPalette::WindowText, QColor(10, 200, 30));
    eltern.setPalette(p);
    auto* l = new Beschriftung(QStringLiteral("Objekt"), &eltern);
    dunkel();
    EXPECT_EQ(l->font().pixelSize(), 31);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(10, 200, 30));
    // A colour given and taken back again: the inherited one shows again.
    l->setzeFarbe(RivurFarbe::fehler);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), RivurFarbe::fehler.fuer(true));
    // An empty colour must remove the label's own palette entry, not freeze the last one, or the
    // parent's colour could not show through.
    l->setzeFarbe(std::nullopt);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(10, 200, 30));
}

TEST_F(KitTeileTest, LabelKeepsItsHeightForAWidthUntilWhatItDependsOnChanges) {
    // The kept height is QLabel's own, and a new text, style, width or margin asks QLabel again.
    const QString lang = QStringLiteral("Gleiche E-Mail, oder gleicher Name mit gleicher Telefonnummer. ").repeated(4);
    Beschriftung l(lang, RivurSchrift::text, RivurFarbe::text);
    QLabel vergleich;
    vergleich.setWordWrap(true);
    vergleich.setFont(l.font());
    // Copies text, font and margins onto a plain QLabel before each comparison. Minimum height and
    // word wrap are not copied, so the steps that change those compare with plain numbers instead.
    auto gleich = [&](int breite) {
        vergleich.setText(l.text());
        vergleich.setFont(l.font());
        vergleich.setContentsMargins(l.contentsMargins());
        return l.heightForWidth(breite) == vergleich.heightForWidth(breite);
    };
    const int schmal = l.heightForWidth(160);
    EXPECT_TRUE(gleich(160));
    // The second question for the same width may be answered from the kept height and must give
    // the same number.
    EXPECT_EQ(l.heightForWidth(160), schmal);
    EXPECT_LT(l.heightForWidth(600), schmal);
    EXPECT_TRUE(gleich(600));
    l.setText(QStringLiteral("kurz"));
    // Same width, other text: a height kept by width alone would still return the tall one.
    EXPECT_LT(l.heightForWidth(160), schmal);
    EXPECT_TRUE(gleich(160));
    l.setText(lang);
    EXPECT_EQ(l.heightForWidth(160), schmal);
    l.setzeSchrift(RivurSchrift::ueberschrift);
    EXPECT_GT(l.heightForWidth(160), schmal);
    EXPECT_TRUE(gleich(160));
    const int gross = l.heightForWidth(160);
    l.setContentsMargins(0, 10, 0, 10);
    // 10 above and 10 below add 20; the side margins stay 0, so the text wraps as before.
    EXPECT_EQ(l.heightForWidth(160), gross + 20);
    EXPECT_TRUE(gleich(160));
    l.setMinimumHeight(gross + 200);
    // The minimum of gross + 200 wins over the gross + 20 the text needs; once it is back at 0,
    // the text's own height must return.
    EXPECT_EQ(l.heightForWidth(160), gross + 200);
    l.setMinimumHeight(0);
    EXPECT_EQ(l.heightForWidth(160), gross + 20);
    l.setWordWrap(false);
    EXPECT_LT(l.heightForWidth(160), gross);
}

TEST_F(KitTeileTest, HairlineIsOnePixelOfTheLineColourInEitherScheme) {
    Haarlinie quer;
    Haarlinie hoch(Qt::Vertical);
    EXPECT_EQ(quer.maximumHeight(), 1);
    EXPECT_EQ(hoch.maximumWidth(), 1);
    const QColor hinten(255, 255, 255);
    for (bool d : {false, true}) {
        dunkel(d);
        const QImage bild = malenAuf(quer, QSize(40, 1), hinten);
        // The expected value is the line colour combined with the background, since the line
        // colour itself need not be opaque; one step of difference is allowed for rounding.
        EXPECT_LE(abstand(pixel(bild, 20, 0), ueber(RivurFarbe::linie.fuer(d), hinten)), 1);
    }
    // Indented by its margins, it starts at the column.
    dunkel(false);
    Haarlinie eingerueckt;
    eingerueckt.setContentsMargins(36, 0, 0, 0);
    const QImage bild = malenAuf(eingerueckt, QSize(80, 1), hinten);
    // A left margin of 36 leaves columns 0 to 35 blank, so 35 is the last background pixel and 36
    // the first of the line.
    EXPECT_LE(abstand(pixel(bild, 35, 0), hinten), 1);
    EXPECT_LE(abstand(pixel(bild, 36, 0), ueber(RivurFarbe::linie.fuer(false), hinten)), 1);
}

TEST_F(KitTeileTest, ToolbarButtonRedrawsItsSymbolOnAChangeAndWhenDisabled) {
    Werkzeugknopf k(QStringLiteral("archivebox"), QStringLiteral("Archivieren"));
    EXPECT_EQ(k.text(), QStringLiteral("Archivieren"));
    EXPECT_EQ(k.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_FALSE(k.icon().isNull());
    // Taken before the scheme changes, as the picture that the redrawn symbol must differ from.
    const QImage hell = k.icon().pixmap(16, 16).toImage();
    EXPECT_EQ(k.symbolFarbe(), RivurFarbe::text.fuer(false));
    dunkel();
    EXPECT_EQ(k.symbolFarbe(), RivurFarbe::text.fuer(true));
    EXPECT_NE(k.icon().pixmap(16, 16).toImage(), hell);
    k.setEnabled(false);
    EXPECT_EQ(k.symbolFarbe(), RivurFarbe::textBlass.fuer(true));
    darstellung().setzeTextgroesse(Textgroesse::ax1);
    EXPECT_GT(k.iconSize().width(), 16);

    // With an empty title there is nothing to set beside the symbol, so the button starts in the
    // icon-only style.
    Werkzeugknopf nurSymbol(QStringLiteral("archivebox"), QString());
    EXPECT_EQ(nurSymbol.toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// A row too narrow for a button's title: the button shows its symbol alone, and the row then
// comes to rest (no layout request follows another for ever); widened, the title comes back.
TEST_F(KitTeileTest, ToolbarButtonSqueezedInARowLetsTheRowRest) {
    QWidget reihe;
    auto* layout = new QHBoxLayout(&reihe);
    layout->addWidget(new QLabel(QStringLiteral("Titel der Reihe")));
    layout->addStretch(1);
    auto* knopf = new Werkzeugknopf(QStringLiteral("archivebox"), QStringLiteral("Archivieren"));
    // Giving up the title is opted into per button; both row tests switch it on before the button
    // joins the layout.
    knopf->setzeSchmalMoeglich(true);
    layout->addWidget(knopf);
    reihe.resize(600, 40);
    reihe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reihe));
    ASSERT_FALSE(knopf->nurSymbolGezeigt());
    // Two pixels above the row's minimum, which leaves no room for the title.
    reihe.resize(reihe.minimumSizeHint().width() + 2, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return knopf->nurSymbolGezeigt(); }));

    // Counts layout requests reaching the row and returns false so that they are still handled.
    // Declared after the row, it is destroyed first, and QObject then drops it as a filter.
    struct Zaehler : QObject {
        int anfragen = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::LayoutRequest) ++anfragen;
            return false;
        }
    } zaehler;
    // What the narrowing itself brings is laid out first.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    reihe.installEventFilter(&zaehler);
    // If showing the symbol changed the size hint and that brought the title back, the requests
    // would go on through these rounds and be counted.
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(zaehler.anfragen, 0);
    EXPECT_TRUE(knopf->nurSymbolGezeigt());

    reihe.resize(600, 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !knopf->nurSymbolGezeigt(); }));
}

// The shrinkable buttons of one row give up their titles together and take them back together:
// a row shows titles or symbols, never some of each, also once it has come to rest.
TEST_F(KitTeileTest, ToolbarRowShowsTitlesOrSymbolsTogether) {
    QWidget reihe;
    auto* layout = new QHBoxLayout(&reihe);
    layout->addWidget(new QLabel(QStringLiteral("Titel der Reihe")));
    layout->addStretch(1);
    QList<Werkzeugknopf*> knoepfe;
    for (const auto& [symbol, titel] :
         {std::pair{"line.3.horizontal.decrease", "Filtern"},
          std::pair{"square.and.arrow.down", "Kontakte importieren"}, std::pair{"plus", "Neuer Kontakt"}}) {
        auto* k = new Werkzeugknopf(QString::fromLatin1(symbol), QString::fromUtf8(titel));
        k->setzeSchmalMoeglich(true);
        layout->addWidget(k);
        knoepfe.append(k);
    }
    reihe.resize(900, 40);
    reihe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reihe));
    // Counts the buttons showing their symbol alone: 0 means titles throughout, 3 symbols
    // throughout, and 1 or 2 a mixed row.
    const auto gezeigt = [&] {
        int symbole = 0;
        for (auto* k : knoepfe) symbole += k->nurSymbolGezeigt() ? 1 : 0;
        return symbole;
    };
    // One layout pass can post the next, so a single round is not enough. The fixed number of
    // rounds also ends for a row that never settles.
    const auto ruhen = [] {
        for (int i = 0; i < 30; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    };
    ruhen();
    ASSERT_EQ(gezeigt(), 0);
    // Room for one title more than the symbols need, not for all three: all three symbols.
    const int titel = knoepfe[0]->sizeHint().width();
    // Both widths are read before the resize, while the titles still show. The extra room would
    // fit the title of the first button, which tempts a row that decides button by button into a
    // mix.
    reihe.resize(layout->minimumSize().width() + titel, 40);
    ruhen();
    EXPECT_EQ(gezeigt(), 3);
    // Wide again: all three titles.
    reihe.resize(900, 40);
    ruhen();
    EXPECT_EQ(gezeigt(), 0);
}

// What the listing detail's cards drew before they came from the kit.
void alteKarteMalen(QPainter& maler, const QRectF& r) {
    maler.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the one-pixel pen in the middle of the edge pixels;
    // on the bare rectangle half the stroke would fall outside.
    const QPainterPath form = abgerundet(r.adjusted(0.5, 0.5, -0.5, -0.5), Radius::m);
    maler.fillPath(form, RivurFarbe::karte.jetzt());
    maler.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
    maler.drawPath(form);
}

TEST_F(KitTeileTest, ScreenCardDrawsWhatTheDetailCardDrewAndFollowsTheScheme) {
    QWidget eltern;
    auto* karte = new Karte(&eltern);
    EXPECT_EQ(karte->contentsMargins(), QMargins(0, 0, 0, 0));
    for (bool d : {false, true}) {
        dunkel(d);
        const QColor hinten = RivurFarbe::grund.fuer(d);
        const QImage neu = malenAuf(*karte, QSize(160, 90), hinten);
        QImage alt(QSize(160, 90), QImage::Format_ARGB32_Premultiplied);
        alt.fill(hinten);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&alt);
            alteKarteMalen(p, QRectF(0, 0, 160, 90));
        }
        // Keeps the worst single pixel rather than a sum, so a small error at one corner is not
        // lost among 160 * 90 pixels.
        int groessterAbstand = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 160; ++x)
                groessterAbstand = std::max(groessterAbstand, abstand(pixel(neu, x, y), pixel(alt, x, y)));
        EXPECT_LE(groessterAbstand, 6) << "dunkel " << d;
        // The middle is plain fill without blended edges, so it must match exactly.
        EXPECT_EQ(pixel(neu, 80, 45), RivurFarbe::karte.fuer(d));
    }
}

}  // namespace
