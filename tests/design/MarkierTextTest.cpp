#include "DesignTest.h"

#include "design/Beschriftung.h"
#include "design/MarkierText.h"
#include "design/Schrift.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace {

class MarkierTextTest : public DesignTest {};

// The label it stands in for: plain, wrapped, selectable with the mouse.
std::unique_ptr<Beschriftung> vorbild(const QString& text, Beschriftung::Schrift schrift) {
    auto l = std::make_unique<Beschriftung>(text, std::move(schrift), RivurFarbe::text);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

const QStringList texte = {
    QString(),
    QStringLiteral("Ja"),
    QStringLiteral("Frage 12: Was weißt du über Keller und Stellplatz?"),
    QStringLiteral("Antwort 13: Das Objekt hat drei Zimmer auf 92 m², einen trockenen Keller und einen Stellplatz "
                   "in der Tiefgarage. Prüf die Werte."),
    QStringLiteral("Erste Zeile\nzweite Zeile, etwas länger als die erste\n\nnach einer Leerzeile"),
    QStringLiteral("Windows\r\nZeilen\rund\u2029Absätze"),
    QStringLiteral("Grundstücksverkehrsgenehmigungszuständigkeitsübertragungsverordnung ist ein langes Wort"),
    QStringLiteral("   Leerzeichen   am Rand   "),
    QStringLiteral("und 10\u00A0km weit"),
    QString(400, QLatin1Char('x')),
    QStringLiteral("Ein sehr langer Text. ").repeated(30),
};

// Sizes and pixels are those of the label, for every text, at the widths a layout asks about,
// in two text styles.
TEST_F(MarkierTextTest, SizesAndPixelsAreThoseOfTheSelectableLabel) {
    const QList<Beschriftung::Schrift> schriften = {RivurSchrift::text, RivurSchrift::fussnote};
    for (const auto& schrift : schriften)
        for (const QString& text : texte) {
            SCOPED_TRACE(text.left(40).toStdString());
            auto l = vorbild(text, schrift);
            MarkierText t(text, schrift, RivurFarbe::text);
            EXPECT_EQ(t.sizeHint(), l->sizeHint());
            EXPECT_EQ(t.minimumSizeHint(), l->minimumSizeHint());
            EXPECT_EQ(t.hasHeightForWidth(), l->hasHeightForWidth());
            EXPECT_EQ(t.sizePolicy(), l->sizePolicy());
            for (int w : {0, 1, 37, 120, 200, 333, 424, 472, 640, 5000})
                EXPECT_EQ(t.heightForWidth(w), l->heightForWidth(w)) << w;
            for (int w : {l->sizeHint().width(), 180, 472}) {
                const QSize g(w, l->heightForWidth(w) + (w == 180 ? 7 : 0));
                EXPECT_EQ(malenAuf(t, g, Qt::white), malenAuf(*l, g, Qt::white)) << w;
            }
        }
}

// A text that fills its layout's width keeps the label's heights, smallest width and pixels; its
// preferred size is its lines at 80 x-widths: as wide as its widest line there, as tall as they
// are, and never below its smallest size.
TEST_F(MarkierTextTest, FillingTextKeepsHeightsAndPixelsAndPrefersItsLinesAt80XWidths) {
    for (const QString& text : texte) {
        if (text.isEmpty()) continue;
        SCOPED_TRACE(text.left(40).toStdString());
        auto l = vorbild(text, RivurSchrift::text);
        MarkierText t(text, RivurSchrift::text, RivurFarbe::text);
        t.setzeFuellend(true);
        for (int w : {1, 120, 333, 472, 5000}) EXPECT_EQ(t.heightForWidth(w), l->heightForWidth(w)) << w;
        EXPECT_EQ(t.minimumSizeHint().width(), l->minimumSizeHint().width());
        EXPECT_LE(t.minimumSizeHint().height(), t.sizeHint().height());
        const int x80 = t.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 80;
        EXPECT_LE(t.sizeHint().width(), std::max(x80, t.minimumSizeHint().width()));
        EXPECT_EQ(t.sizeHint().height(), l->heightForWidth(x80));
        const QSize g(472, l->heightForWidth(472));
        EXPECT_EQ(malenAuf(t, g, Qt::white), malenAuf(*l, g, Qt::white));
    }
}

// Asked for its preferred size first, a filling text keeps the lines it set at 80 x-widths when
// each paragraph is one line there, and uses them at a narrower width that still holds them: its
// heights and pixels there are those of a text asked only at that width, right to left too.
TEST_F(MarkierTextTest, LinesSetForThePreferredSizeServeANarrowerWidth) {
    QStringList alle = texte;
    alle << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD")
         << QStringLiteral("Kurz\nund zwei Zeilen");
    for (const QString& text : std::as_const(alle)) {
        if (text.isEmpty()) continue;
        SCOPED_TRACE(text.left(40).toStdString());
        MarkierText erst(text, RivurSchrift::text, RivurFarbe::text);
        erst.setzeFuellend(true);
        const QSize hinweis = erst.sizeHint();
        for (int w : {hinweis.width(), hinweis.width() + 3, 333, 120}) {
            MarkierText frisch(text, RivurSchrift::text, RivurFarbe::text);
            frisch.setzeFuellend(true);
            EXPECT_EQ(erst.heightForWidth(w), frisch.heightForWidth(w)) << w;
            const QSize g(w, frisch.heightForWidth(w));
            EXPECT_EQ(malenAuf(erst, g, Qt::white), malenAuf(frisch, g, Qt::white)) << w;
        }
    }
}

TEST_F(MarkierTextTest, SizesFollowTheFontAndTheDarkAppearance) {
    const QString text = texte[3];
    MarkierText t(text, RivurSchrift::text, RivurFarbe::text);
    auto l = vorbild(text, RivurSchrift::text);
    const QSize vorher = t.sizeHint();
    QFont gross = t.font();
    gross.setPixelSize(gross.pixelSize() * 2);
    t.setFont(gross);
    l->setFont(gross);
    EXPECT_NE(t.sizeHint(), vorher);
    EXPECT_EQ(t.sizeHint(), l->sizeHint());
    EXPECT_EQ(t.heightForWidth(300), l->heightForWidth(300));
    dunkel();
    auto l2 = vorbild(text, RivurSchrift::text);
    MarkierText t2(text, RivurSchrift::text, RivurFarbe::text);
    const QSize g(300, l2->heightForWidth(300));
    EXPECT_EQ(malenAuf(t2, g, Qt::black), malenAuf(*l2, g, Qt::black));
}

struct Fenster {
    QWidget rahmen;
    MarkierText* text;
    explicit Fenster(const QString& inhalt) {
        text = new MarkierText(inhalt, RivurSchrift::text, RivurFarbe::text, &rahmen);
        text->resize(400, text->heightForWidth(400));
        rahmen.resize(400, 200);
        rahmen.show();
    }
    // The place of character `i` on the first line.
    QPoint bei(int i) const {
        const QFontMetrics fm(text->font());
        return {fm.horizontalAdvance(text->text().left(i)), text->height() / 2};
    }
};

TEST_F(MarkierTextTest, DragSelectsDoubleClickSelectsAWordAndCtrlCCopies) {
    Fenster f(QStringLiteral("Keller und Stellplatz"));
    MarkierText& t = *f.text;
    EXPECT_FALSE(t.hatMarkierung());
    QTest::mousePress(&t, Qt::LeftButton, {}, f.bei(0));
    QTest::mouseMove(&t, f.bei(6));
    // A move event with the button held (QTest::mouseMove sends no buttons).
    QMouseEvent zug(QEvent::MouseMove, QPointF(f.bei(6)), t.mapToGlobal(QPointF(f.bei(6))), Qt::NoButton,
                    Qt::LeftButton, {});
    QCoreApplication::sendEvent(&t, &zug);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, f.bei(6));
    EXPECT_EQ(t.markierterText(), QStringLiteral("Keller"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&t, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Keller"));

    // The selection is drawn in the highlight colour.
    const QImage bild = t.grab().toImage();
    EXPECT_EQ(bild.pixelColor(f.bei(3).x(), 2), t.palette().color(QPalette::Active, QPalette::Highlight));

    QTest::mouseDClick(&t, Qt::LeftButton, {}, f.bei(13));
    EXPECT_EQ(t.markierterText(), QStringLiteral("Stellplatz"));
    // A new press starts again.
    QTest::mousePress(&t, Qt::LeftButton, {}, f.bei(2));
    EXPECT_FALSE(t.hatMarkierung());
    QTest::keyClick(&t, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t.markierterText(), t.text());
}

TEST_F(MarkierTextTest, SelectionOverParagraphsCopiesLineBreaks) {
    MarkierText t(QStringLiteral("eins\r\nzwei\u00A0drei\nvier"), RivurSchrift::text, RivurFarbe::text);
    t.allesMarkieren();
    EXPECT_EQ(t.markierterText(), QStringLiteral("eins\nzwei drei\nvier"));
}

TEST_F(MarkierTextTest, ContextMenuOffersCopyAndSelectAll) {
    Fenster f(QStringLiteral("Keller und Stellplatz"));
    MarkierText& t = *f.text;
    const auto menue = [&] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, f.bei(2), t.mapToGlobal(f.bei(2)));
        QCoreApplication::sendEvent(&t, &e);
        auto* m = t.findChild<QMenu*>();
        return m;
    };
    QMenu* m = menue();
    ASSERT_TRUE(m);
    auto* kopie = m->findChild<QAction*>(QStringLiteral("edit-copy"));
    auto* alles = m->findChild<QAction*>(QStringLiteral("select-all"));
    ASSERT_TRUE(kopie && alles);
    EXPECT_TRUE(kopie->text().startsWith(QStringLiteral("&Kopieren")));
    EXPECT_TRUE(alles->text().startsWith(QStringLiteral("Alles auswählen")));
    EXPECT_FALSE(kopie->isEnabled());
    EXPECT_TRUE(alles->isEnabled());
    alles->trigger();
    EXPECT_EQ(t.markierterText(), t.text());
    m->close();
    delete m;
    m = menue();
    ASSERT_TRUE(m);
    kopie = m->findChild<QAction*>(QStringLiteral("edit-copy"));
    ASSERT_TRUE(kopie);
    EXPECT_TRUE(kopie->isEnabled());
    QGuiApplication::clipboard()->clear();
    kopie->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), t.text());
    delete m;
}

TEST_F(MarkierTextTest, AccessibleTextIsTheText) {
    Fenster f(QStringLiteral("Was weißt du über den Keller?"));
    QAccessibleInterface* z = QAccessible::queryAccessibleInterface(f.text);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->role(), QAccessible::StaticText);
    EXPECT_EQ(z->text(QAccessible::Name), f.text->text());
}

}  // namespace
