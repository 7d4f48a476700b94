// The application style draws the platform controls in the design: measured by geometry and
// pixels against the tokens.

#include "DesignTest.h"
#include "support/PoolFaeden.h"

#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

class StilTest : public DesignTest {
protected:
    // Paints `w` in this style over the card colour of the current appearance.
    QImage aufKarte(QWidget& w, QSize groesse) {
        w.setStyle(&stil);
        w.ensurePolished();
        return malenAuf(w, groesse, RivurFarbe::karte.jetzt());
    }
    // Pixels of `bild` inside `r` that lie within `toleranz` of `farbe`.
    static int zaehlen(const QImage& bild, const QRect& r, QColor farbe, int toleranz = 24) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (abstand(pixel(bild, x, y), farbe) <= toleranz) ++n;
        return n;
    }
    // Pixels of `bild` inside `r` darker than `grenze` (text on a light field).
    static int dunkleIn(const QImage& bild, const QRect& r, int grenze = 120) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(bild.pixel(x, y)) < grenze) ++n;
        return n;
    }
    // Pixels near `farbe` in the top and bottom two rows, where a focus ring runs and no label lies.
    static int amRand(const QImage& bild, QColor farbe) {
        const int w = bild.width(), h = bild.height();
        return zaehlen(bild, QRect(0, 0, w, 2), farbe, 30) + zaehlen(bild, QRect(0, h - 2, w, 2), farbe, 30);
    }
    RivurStil stil;
};

// The switch: label leading, track trailing; gold while on, a visible faint track while off,
// half opacity while disabled (fully opaque when disabled while its own work runs), in both
// appearances; the knob sits at the on or off end.
TEST_F(StilTest, SwitchTrackFollowsTheTokensInBothAppearances) {
    struct Fall {
        bool dunkel, an, aktiv, deckend = false;
    };
    for (const Fall f : {Fall{false, true, true}, Fall{false, false, true}, Fall{true, true, true},
                         Fall{true, false, true}, Fall{false, true, false}, Fall{true, false, false},
                         Fall{false, true, false, true}, Fall{true, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "dunkel " << f.dunkel << " an " << f.an << " aktiv " << f.aktiv
                                        << " deckend " << f.deckend);
        dunkel(f.dunkel);
        QCheckBox k(QStringLiteral("Für das Team sichtbar"));
        k.setChecked(f.an);
        k.setEnabled(f.aktiv);
        gesperrtDeckend(&k, f.deckend);
        const QImage bild = aufKarte(k, QSize(320, 30));
        QStyleOptionButton o;
        o.initFrom(&k);
        const QRect ind = stil.subElementRect(QStyle::SE_CheckBoxIndicator, &o, &k);
        EXPECT_EQ(ind.right(), 319);  // trailing
        EXPECT_EQ(ind.width(), RivurStil::schalterBreite + 2 * RivurStil::ringRaum);
        EXPECT_LT(stil.subElementRect(QStyle::SE_CheckBoxContents, &o, &k).right(), ind.left());

        const QColor karte = RivurFarbe::karte.jetzt();
        const QColor spur = f.an ? RivurFarbe::gold.jetzt() : ueber(RivurStil::schalterAus.jetzt(), karte);
        const QColor erwartet =
            f.aktiv || f.deckend ? spur : ueber(QColor(spur.red(), spur.green(), spur.blue(), 128), karte);
        const int mitte = ind.center().y();
        // A point of the track the knob leaves free, and the knob itself.
        const int frei = f.an ? ind.left() + RivurStil::ringRaum + 4 : ind.right() - RivurStil::ringRaum - 4;
        const int knopf = f.an ? ind.right() - RivurStil::ringRaum - 11 : ind.left() + RivurStil::ringRaum + 11;
        EXPECT_LE(abstand(pixel(bild, frei, mitte), erwartet), 3);
        EXPECT_GT(abstand(pixel(bild, knopf, mitte), erwartet), 25);
        // Off still shows a track against the card.
        if (!f.an && f.aktiv) {
            EXPECT_GE(abstand(spur, karte), 30);
        }
    }
}

// A radio choice is a circle while off and a filled gold circle while on; a tick box is a box.
TEST_F(StilTest, RadioChoiceIsACircleOrAFilledCircle) {
    QRadioButton aus(QStringLiteral("Archivieren"));
    const QImage a = aufKarte(aus, QSize(200, 24));
    QRadioButton an(QStringLiteral("Löschen"));
    an.setChecked(true);
    const QImage b = aufKarte(an, QSize(200, 24));
    QStyleOptionButton o;
    o.initFrom(&an);
    const QRect ind = stil.subElementRect(QStyle::SE_RadioButtonIndicator, &o, &an);
    EXPECT_EQ(ind.width(), 20);
    const QColor karte = RivurFarbe::karte.jetzt();
    // Left of the centre: inside the filled circle, off the check's strokes.
    const QPoint p(ind.left() + 7, ind.top() + 7);
    EXPECT_LE(abstand(pixel(a, p.x(), p.y()), karte), 3);
    EXPECT_LE(abstand(pixel(b, p.x(), p.y()), RivurFarbe::gold.jetzt()), 3);
    EXPECT_GT(zaehlen(a, ind, RivurFarbe::textBlass.jetzt(), 40), 10);

    // A tick box stands before its label and fills in the tint while ticked.
    QCheckBox haken(QStringLiteral("ImmoScout24"));
    alsHaken(&haken);
    haken.setChecked(true);
    const QImage h = aufKarte(haken, QSize(200, 24));
    o.initFrom(&haken);
    const QRect kasten = stil.subElementRect(QStyle::SE_CheckBoxIndicator, &o, &haken);
    EXPECT_LT(kasten.left(), 4);
    EXPECT_LT(kasten.right(), stil.subElementRect(QStyle::SE_CheckBoxContents, &o, &haken).left());
    EXPECT_LE(abstand(pixel(h, kasten.left() + 7, kasten.top() + 6), RivurFarbe::gold.jetzt()), 3);
}

// A drop-down at a narrow width: the text is shortened before the chevron and never runs into it.
TEST_F(StilTest, ComboTextStopsBeforeTheChevron) {
    QComboBox k;
    k.addItem(QStringLiteral("Musterstraße 12, Wohnung im Dachgeschoss mit Blick"));
    const QImage bild = aufKarte(k, QSize(140, 32));
    QStyleOptionComboBox o;
    o.initFrom(&k);
    o.rect = k.rect();
    const QRect feld = stil.subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &k);
    const QRect pfeil = stil.subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, &k);
    ASSERT_LT(feld.right(), pfeil.left());
    EXPECT_GT(dunkleIn(bild, feld), 30);
    // Between the text and the chevron, and the text field's last columns: no text.
    EXPECT_EQ(dunkleIn(bild, QRect(feld.right() - 1, 0, pfeil.left() - feld.right(), 32)), 0);
    // The chevron is drawn.
    EXPECT_GT(zaehlen(bild, pfeil, RivurFarbe::textLeise.jetzt(), 60), 4);
    // The drop-down's own look measures room for the chevron besides its text.
    EXPECT_GE(k.sizeHint().width(), QFontMetrics(k.font()).horizontalAdvance(k.itemText(0)) + pfeil.width());
}

// A gold value picker as wide as its longest entry shows a shorter value against its chevron,
// not at the box's left with a gap before the chevron.
TEST_F(StilTest, GoldPickerValueStandsAgainstItsChevron) {
    QComboBox k;
    k.addItems({QStringLiteral("Neu"), QStringLiteral("Kontaktiert"), QStringLiteral("Geschlossen")});
    knopfStil(&k, KnopfArt::gold);
    k.setStyle(&stil);
    const QSize groesse = k.sizeHint();
    const QImage bild = aufKarte(k, groesse);
    QStyleOptionComboBox o;
    o.initFrom(&k);
    o.rect = QRect(QPoint(), groesse);
    const QRect feld = stil.subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &k);
    const int wert = QFontMetrics(k.font()).horizontalAdvance(QStringLiteral("Neu")) + 2;
    ASSERT_GT(feld.width(), wert + 20);
    const QColor gold = RivurFarbe::gold.jetzt();
    EXPECT_GT(zaehlen(bild, QRect(feld.right() - wert, 0, wert + 1, groesse.height()), gold, 60), 10);
    EXPECT_EQ(zaehlen(bild, QRect(feld.left(), 0, feld.width() - wert - 2, groesse.height()), gold, 60), 0);
}

// A date field with a calendar draws as a combo box: at its size hint its text field holds the
// whole date beside the chevron (Qt measures it as a spin box, whose arrows take less room).
TEST_F(StilTest, DateFieldWithCalendarHoldsItsWholeDate) {
    QWidget fenster;
    fenster.setStyle(&stil);
    auto* datum = new QDateEdit(&fenster);
    datum->setStyle(&stil);
    datum->setCalendarPopup(true);
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    datum->setDate(QDate(2026, 3, 22));
    datum->resize(datum->sizeHint());
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    const auto* feld = datum->findChild<QLineEdit*>();
    ASSERT_NE(feld, nullptr);
    // The line edit keeps two pixels at each side and one for the cursor.
    EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(QStringLiteral("22.03.2026")) + 5);
    // As high as a text field.
    QLineEdit zeile;
    zeile.setStyle(&stil);
    EXPECT_EQ(datum->sizeHint().height(), zeile.sizeHint().height());
}

// The keyboard focus ring: in the tint colour when a button has the focus by keyboard, absent
// without focus and after a click; a field shows it whenever it has the focus.
TEST_F(StilTest, FocusRingInTheTintColourOnlyWhileFocused) {
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        QWidget fenster;
        fenster.setStyle(&stil);
        auto* spalte = new QVBoxLayout(&fenster);
        auto* knopf = new QPushButton(QStringLiteral("Bearbeiten"), &fenster);
        auto* feld = new QLineEdit(&fenster);
        auto* anderer = new QPushButton(QStringLiteral("Abbrechen"), &fenster);
        for (QWidget* w : {static_cast<QWidget*>(knopf), static_cast<QWidget*>(feld), static_cast<QWidget*>(anderer)}) {
            w->setStyle(&stil);
            spalte->addWidget(w);
        }
        fenster.resize(240, 160);
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        const QColor gold = RivurFarbe::gold.jetzt();
        const auto ring = [&](QWidget* w) {
            QImage bild(w->size(), QImage::Format_ARGB32_Premultiplied);
            bild.fill(RivurFarbe::karte.jetzt());
            w->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
            return amRand(bild, gold);
        };
        anderer->setFocus(Qt::MouseFocusReason);
        fenster.setAttribute(Qt::WA_KeyboardFocusChange, false);
        EXPECT_EQ(ring(knopf), 0);
        EXPECT_EQ(ring(feld), 0);
        EXPECT_EQ(ring(anderer), 0);  // focused by the mouse
        QTest::keyClick(&fenster, Qt::Key_Backtab);
        ASSERT_TRUE(feld->hasFocus());
        EXPECT_GT(ring(feld), feld->width());
        QTest::keyClick(&fenster, Qt::Key_Backtab);
        ASSERT_TRUE(knopf->hasFocus());
        EXPECT_GT(ring(knopf), knopf->width());
        EXPECT_EQ(ring(anderer), 0);
    }
}

// A line edit is a rounded field: the card's fill inside, a hairline along its edge, the corner
// left free.
TEST_F(StilTest, FieldIsRoundedWithAHairlineInBothAppearances) {
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        QLineEdit feld;
        const QImage bild = aufKarte(feld, QSize(200, 34));
        EXPECT_GE(feld.sizeHint().height(), 32);
        const QColor karte = RivurFarbe::karte.jetzt();
        const QColor fuellung = RivurFarbe::karte.jetzt();
        EXPECT_LE(abstand(pixel(bild, 100, 17), fuellung), 2);
        EXPECT_LE(abstand(pixel(bild, 0, 0), karte), 2);  // outside the rounded corner
        EXPECT_LE(abstand(pixel(bild, 1, 1), karte), 12);
        // The hairline: the line colour over the fill, at the top edge and the left edge.
        const QColor haar = ueber(RivurFarbe::linie.jetzt(), fuellung);
        EXPECT_LE(abstand(pixel(bild, 100, 0), haar), 3);
        EXPECT_LE(abstand(pixel(bild, 0, 17), haar), 3);
        // The corner follows the radius: a point on the diagonal inside the arc is field, one outside is card.
        const int innen = int(RivurStil::feldRadius * 0.5);
        EXPECT_LE(abstand(pixel(bild, innen, innen), fuellung), 3);
    }
}

// On a card a text field, one line or several, is the raised fill without an edge of its own, so
// that every field on a card looks alike in both appearances; off a card it stays the card's fill
// with its hairline.
TEST_F(StilTest, FieldOnACardIsTheRaisedFillWithoutAnEdge) {
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        Karte karte;
        karte.setStyle(&stil);
        auto* spalte = new QVBoxLayout(&karte);
        spalte->setContentsMargins(16, 16, 16, 16);
        auto* zeile = new QLineEdit(&karte);
        auto* notizen = new QPlainTextEdit(&karte);
        for (QWidget* f : std::initializer_list<QWidget*>{zeile, notizen}) {
            f->setStyle(&stil);
            spalte->addWidget(f);
        }
        const QImage bild = malenAuf(karte, QSize(260, 200), RivurFarbe::grund.jetzt());
        const QColor flaeche = RivurFarbe::flaeche.jetzt();
        for (QWidget* f : std::initializer_list<QWidget*>{zeile, notizen}) {
            SCOPED_TRACE(f->metaObject()->className());
            const QRect r = f->geometry();
            EXPECT_LE(abstand(pixel(bild, r.center().x(), r.center().y()), flaeche), 2);
            // The top edge is the fill's own edge, not a line over it: no further from the card.
            const QColor karteFarbe = RivurFarbe::karte.jetzt();
            EXPECT_LE(abstand(pixel(bild, r.center().x(), r.top()), karteFarbe), abstand(flaeche, karteFarbe) + 2);
        }
    }
}

// Push buttons: bordered in `feld` by default, prominent in gold, text buttons without a
// surface, the main look at least 50 high and full width; disabled bordered at half opacity.
TEST_F(StilTest, PushButtonLooks) {
    const QColor karte = RivurFarbe::karte.jetzt();
    const auto fuellung = [&](QPushButton& k) {
        const QImage bild = aufKarte(k, QSize(160, 36));
        return pixel(bild, 8 + 10, 18);  // inside the capsule, left of the label
    };
    QPushButton umrandet(QStringLiteral("Hinzufügen"));
    EXPECT_LE(abstand(fuellung(umrandet), RivurFarbe::feld.jetzt()), 2);
    QPushButton betont(QStringLiteral("Neu verbinden"));
    knopfStil(&betont, KnopfArt::umrandetBetont);
    EXPECT_LE(abstand(fuellung(betont), RivurFarbe::gold.jetzt()), 2);
    QPushButton text(QStringLiteral("Vorschlag"));
    knopfStil(&text, KnopfArt::text);
    EXPECT_TRUE(text.isFlat());
    EXPECT_LE(abstand(fuellung(text), karte), 2);
    QPushButton aus(QStringLiteral("Trennen"));
    aus.setEnabled(false);
    const QColor feld = RivurFarbe::feld.jetzt();
    EXPECT_LE(abstand(fuellung(aus), ueber(QColor(feld.red(), feld.green(), feld.blue(), 128), karte)), 2);

    QPushButton haupt(QStringLiteral("Speichern"));
    knopfStil(&haupt, KnopfArt::haupt);
    haupt.setStyle(&stil);
    EXPECT_GE(haupt.sizeHint().height(), 50);
    EXPECT_EQ(haupt.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(knopfArt(&haupt), KnopfArt::haupt);
    EXPECT_EQ(knopfArt(&umrandet), std::nullopt);
    QPushButton verweis(QStringLiteral("?"));
    knopfStil(&verweis, KnopfArt::verweis);
    verweis.setStyle(&stil);
    EXPECT_GE(verweis.sizeHint().width(), 44);
    EXPECT_GE(verweis.sizeHint().height(), 44);
}

// A menu's tool button takes the bordered and the filled looks as a push button does: the
// capsule in `feld` or filled gold, at least 32 high.
TEST_F(StilTest, MenuToolButtonTakesTheBorderedAndFilledLooks) {
    for (const KnopfArt art : {KnopfArt::umrandet, KnopfArt::umrandetBetont}) {
        QToolButton k;
        k.setText(QStringLiteral("Verkaufsstand"));
        k.setPopupMode(QToolButton::InstantPopup);
        QMenu menue;
        menue.addAction(QStringLiteral("Frei"));
        k.setMenu(&menue);
        knopfStil(&k, art);
        const QImage bild = aufKarte(k, QSize(180, 36));
        EXPECT_GE(k.sizeHint().height(), 32);
        const QColor erwartet = (art == KnopfArt::umrandet ? RivurFarbe::feld : RivurFarbe::gold).jetzt();
        EXPECT_LE(abstand(pixel(bild, 6, 18), erwartet), 2) << int(art);
    }
}

// The kit's own buttons take the bordered looks the same way and show the focus ring by keyboard.
TEST_F(StilTest, KitButtonTakesTheBorderedLooksAndTheFocusRing) {
    TestUhr uhr;
    const QColor karte = RivurFarbe::karte.jetzt();
    for (const KnopfArt art : {KnopfArt::umrandet, KnopfArt::umrandetBetont}) {
        RivurKnopf k(RivurKnopf::Stil::druck, QStringLiteral("Rückgängig"), uhr);
        const int vorher = k.sizeHint().width();
        knopfStil(&k, art);
        EXPECT_GE(k.sizeHint().width(), vorher + 26);  // 14 each side instead of 1
        EXPECT_GE(k.sizeHint().height(), 32);
        const QImage bild = malenAuf(k, QSize(160, 36), karte);
        const QColor erwartet = (art == KnopfArt::umrandet ? RivurFarbe::feld : RivurFarbe::gold).jetzt();
        EXPECT_LE(abstand(pixel(bild, 18, 18), erwartet), 2);
    }
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    auto* a = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Verwerfen"), uhr, &fenster);
    auto* b = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Erneut versuchen"), uhr, &fenster);
    spalte->addWidget(a);
    spalte->addWidget(b);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    const auto ring = [&](QWidget* w) { return amRand(malenAuf(*w, w->size(), karte), RivurFarbe::gold.jetzt()); };
    a->setFocus(Qt::MouseFocusReason);
    fenster.setAttribute(Qt::WA_KeyboardFocusChange, false);
    EXPECT_EQ(ring(a), 0);
    QTest::keyClick(&fenster, Qt::Key_Tab);
    ASSERT_TRUE(b->hasFocus());
    EXPECT_GT(ring(b), b->width());
    EXPECT_EQ(ring(a), 0);
}

// A splitter's hairline and a scroll bar's handle as long as a window are painted in bands: the
// raster engine would hand each to its thread pool, started for them in the first frame. Every
// row is still painted.
TEST_F(StilTest, LangeGriffeWeckenKeinenPoolfaden) {
    QImage bild(QSize(40, 900), QImage::Format_ARGB32_Premultiplied);
    QStyleOption teiler;
    teiler.rect = QRect(0, 0, 9, 900);
    teiler.state = QStyle::State_Horizontal;
    QScrollBar leiste(Qt::Vertical);
    leiste.setStyle(&stil);
    QStyleOptionSlider rolle;
    rolle.initFrom(&leiste);
    rolle.rect = QRect(20, 0, RivurStil::rollBreite, 900);
    rolle.orientation = Qt::Vertical;
    rolle.maximum = 1;
    rolle.pageStep = 100;
    const auto malen = [&] {
        bild.fill(Qt::white);
        QPainter p(&bild);
        stil.drawControl(QStyle::CE_Splitter, &teiler, &p, nullptr);
        stil.drawComplexControl(QStyle::CC_ScrollBar, &rolle, &p, &leiste);
    };
    for (int runde = 0; runde < 2; ++runde) {
        const int geweckt = poolFaedenGeweckt(malen);
        if (runde == 1) {
            EXPECT_EQ(geweckt, 0);
        }
    }
    const QRect griff = stil.subControlRect(QStyle::CC_ScrollBar, &rolle, QStyle::SC_ScrollBarSlider, &leiste);
    ASSERT_GT(griff.height(), 400);
    for (const int y : {0, 450, 899}) EXPECT_NE(bild.pixelColor(4, y), QColor(Qt::white)) << y;
    for (const int y : {griff.top() + 20, griff.center().y(), griff.bottom() - 20})
        EXPECT_NE(bild.pixelColor(griff.center().x(), y), QColor(Qt::white)) << y;
}

// Scroll bars are thin, without arrow buttons, and their handle follows the appearance over a
// surface that shows through.
TEST_F(StilTest, ScrollBarIsThinWithoutArrowsAndFollowsTheAppearance) {
    for (const bool d : {false, true}) {
        dunkel(d);
        QScrollBar leiste(Qt::Vertical);
        leiste.setRange(0, 100);
        leiste.setPageStep(100);
        leiste.setStyle(&stil);
        EXPECT_EQ(leiste.sizeHint().width(), RivurStil::rollBreite);
        QStyleOptionSlider o;
        o.initFrom(&leiste);
        o.rect = QRect(0, 0, RivurStil::rollBreite, 200);
        o.orientation = Qt::Vertical;
        o.minimum = 0;
        o.maximum = 100;
        o.pageStep = 100;
        o.sliderPosition = 0;
        EXPECT_TRUE(stil.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddLine, &leiste).isEmpty());
        EXPECT_TRUE(stil.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSubLine, &leiste).isEmpty());
        const QRect g = stil.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &leiste);
        EXPECT_EQ(g.top(), 0);
        EXPECT_EQ(g.height(), 100);  // half the length for half the content
        const QImage bild = malenAuf(leiste, QSize(RivurStil::rollBreite, 200), RivurFarbe::grund.jetzt());
        EXPECT_LE(abstand(pixel(bild, 5, 180), RivurFarbe::grund.jetzt()), 1);  // no track of its own
        // A darker handle on light, a lighter one on dark.
        const int griff = qGray(pixel(bild, 5, 50).rgb()), grund = qGray(RivurFarbe::grund.jetzt().rgb());
        EXPECT_GT(d ? griff - grund : grund - griff, 30);
    }
}

// A slider: the track gold up to the knob and faint after it, the knob white.
TEST_F(StilTest, SliderTrackIsGoldUpToTheKnob) {
    QSlider regler(Qt::Horizontal);
    regler.setRange(0, 100);
    regler.setValue(50);
    const QImage bild = aufKarte(regler, QSize(200, 24));
    QStyleOptionSlider o;
    o.initFrom(&regler);
    o.orientation = Qt::Horizontal;
    o.minimum = 0;
    o.maximum = 100;
    o.sliderPosition = o.sliderValue = 50;
    const QRect griff = stil.subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, &regler);
    const int y = griff.center().y();
    const QColor karte = RivurFarbe::karte.jetzt();
    EXPECT_LE(abstand(pixel(bild, griff.left() - 20, y), RivurFarbe::gold.jetzt()), 3);
    EXPECT_LE(abstand(pixel(bild, griff.right() + 20, y), ueber(RivurStil::schalterAus.jetzt(), karte)), 3);
    EXPECT_LE(abstand(pixel(bild, griff.center().x(), y), RivurFarbe::weiss.jetzt()), 3);
}

// A menu's section header is an item of its own, taller than its text, so it stays clear of the
// menu's edge.
TEST_F(StilTest, MenuSectionHeaderLeavesRoomAroundItsText) {
    QStyleOptionMenuItem m;
    m.menuItemType = QStyleOptionMenuItem::Separator;
    m.text = QStringLiteral("Zuständigkeit");
    m.fontMetrics = QFontMetrics(QFont());
    const QSize s = stil.sizeFromContents(QStyle::CT_MenuItem, &m, QSize(10, 2), nullptr);
    const QFontMetrics fm(RivurSchrift::stil(Textstil::fussnote, QFont::DemiBold));
    EXPECT_GE(s.height(), fm.height() + 8);
    EXPECT_GE(s.width(), fm.horizontalAdvance(m.text));
    EXPECT_GE(stil.pixelMetric(QStyle::PM_MenuVMargin, nullptr, nullptr), 4);
}

namespace {
// The columns of `bild` in `r` that hold a pixel away from `grund`: left and right end of the ink.
std::pair<int, int> tinte(const QImage& bild, const QRect& r, const QColor& grund) {
    int links = -1, rechts = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (abstand(pixel(bild, x, y), grund) > 60) {
                if (links < 0) links = x;
                rechts = x;
                break;
            }
    return {links, rechts};
}
}  // namespace

// A menu is as wide as its widest entry and draws every entry whole, in the font it was measured
// in, in both appearances: also after a font engine was made for a page of another resolution
// at the menu font's pixel size (an exposé's PDF page), whose point size the base style would
// take for the menu's text. Its dividers show on the menu in both appearances.
TEST_F(StilTest, MenuDrawsEveryEntryWholeInItsOwnFontAndShowsItsDividers) {
    const QStringList texte{QStringLiteral("Alle Zuständigkeiten"), QStringLiteral("Kaufinteressent (2)"),
                            QStringLiteral("Telefonnummer kopieren")};
    // The menu's font at a size nothing else here draws, so that the page below makes its engine.
    QFont schrift = QApplication::font("QMenu");
    schrift.setPixelSize(17);
    {
        // A page at 72 dpi, its text at the menu font's pixel size.
        QImage seite(400, 40, QImage::Format_ARGB32_Premultiplied);
        seite.setDotsPerMeterX(qRound(72 / 0.0254));
        seite.setDotsPerMeterY(qRound(72 / 0.0254));
        QFont f = schrift;
        f.setPointSizeF(17);
        QPainter p(&seite);
        p.setFont(f);
        p.drawText(2, 30, texte.join(QLatin1Char(' ')));
    }
    for (bool d : {false, true}) {
        dunkel(d);
        QMenu menue;
        menue.setStyle(&stil);
        menue.setPalette(darstellung().palette());
        menue.setFont(schrift);
        QList<QAction*> eintraege;
        for (const QString& t : texte) eintraege << menue.addAction(t);
        QAction* trenner = menue.insertSeparator(eintraege[1]);
        menue.ensurePolished();
        menue.resize(menue.sizeHint());
        const QFontMetrics fm(menue.font());
        const QColor grund = menue.palette().color(QPalette::Window);
        QImage bild(menue.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(grund);
        menue.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor hinten = pixel(bild, menue.width() - 3, menue.actionGeometry(eintraege[0]).center().y());
        for (QAction* a : eintraege) {
            const QRect ort = menue.actionGeometry(a);
            const auto [links, rechts] = tinte(bild, ort.adjusted(2, 2, -2, -2), hinten);
            ASSERT_GE(links, 0) << a->text().toStdString();
            // Drawn whole at the measured width (no "…" in its middle), and inside the menu.
            EXPECT_NEAR(rechts - links + 1, fm.horizontalAdvance(a->text()), 3) << a->text().toStdString() << d;
            EXPECT_LT(rechts, ort.right() - 6) << a->text().toStdString();
        }
        // The divider: a line across the menu that stands out from it.
        const QRect linie = menue.actionGeometry(trenner);
        int sichtbar = 0;
        for (int y = linie.top(); y <= linie.bottom(); ++y)
            sichtbar = std::max(sichtbar, abstand(pixel(bild, linie.center().x(), y), hinten));
        EXPECT_GE(sichtbar, 12) << d;
    }
}

// A drop-down's open list is at least as wide as its widest entry, however narrow the box (the
// gold one too), and draws the entries whole.
TEST_F(StilTest, DropDownListIsAsWideAsItsEntries) {
    for (bool gold : {false, true}) {
        QComboBox kombi;
        kombi.setStyle(&stil);
        kombi.addItems({QStringLiteral("Neu"), QStringLiteral("Kontaktiert"), QStringLiteral("Besichtigung geplant")});
        if (gold) knopfStil(&kombi, KnopfArt::gold);
        kombi.setFixedWidth(70);
        kombi.show();
        QStyleOptionComboBox option;
        option.initFrom(&kombi);
        const QRect liste = stil.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxListBoxPopup, &kombi);
        const int breitester = QFontMetrics(kombi.font()).horizontalAdvance(QStringLiteral("Besichtigung geplant"));
        EXPECT_GE(liste.width(), breitester + 38) << gold;
        kombi.showPopup();
        QCoreApplication::processEvents();
        QAbstractItemView* sicht = kombi.view();
        ASSERT_TRUE(sicht->isVisible());
        EXPECT_GE(sicht->viewport()->width(), breitester + 38) << gold << " " << sicht->viewport()->width();
        kombi.hidePopup();
    }
}

// A drop-down's list opens below its box, whichever entry is chosen (Qt would lay the chosen
// entry over the box, the list running up past the window's top), above it only where the
// window has no room below; it stays inside the window, and the chosen entry shows its check
// without the selection's bar.
TEST_F(StilTest, DropDownListOpensBelowItsBoxInsideTheWindow) {
    QWidget fenster;
    fenster.setStyle(&stil);
    fenster.setGeometry(200, 150, 360, 320);
    auto* oben = new QComboBox(&fenster);
    auto* unten = new QComboBox(&fenster);
    for (QComboBox* k : {oben, unten}) {
        k->setStyle(&stil);
        for (int i = 0; i < 6; ++i) k->addItem(QStringLiteral("Rolle %1").arg(i));
        k->setCurrentIndex(5);
        k->setFixedWidth(200);
        // The application's style reaches the list's window too (here it is the widgets' own).
        k->view()->window()->setStyle(&stil);
    }
    oben->move(20, 30);
    unten->move(20, 280);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    const QRect raum(fenster.mapToGlobal(QPoint(0, 0)), fenster.size());
    for (QComboBox* k : {oben, unten}) {
        k->showPopup();
        QWidget* liste = k->view()->window();
        ASSERT_TRUE(liste->isVisible());
        // The list's panel, without the room for its shadow.
        const int s = RivurStil::zusammengesetzt() ? RivurStil::popupSchatten : 0;
        const QRect ort = liste->geometry().adjusted(s, s, -s, -s);
        const QRect feld(k->mapToGlobal(QPoint(0, 0)), k->size());
        if (k == oben)
            EXPECT_GT(ort.top(), feld.bottom()) << ort.top() << " " << feld.bottom();
        else
            EXPECT_LT(ort.bottom(), feld.top()) << ort.bottom() << " " << feld.top();
        EXPECT_TRUE(raum.contains(ort)) << ort.x() << "," << ort.y() << " " << ort.width() << "x" << ort.height();
        EXPECT_EQ(k->view()->currentIndex().row(), 5);
        EXPECT_FALSE(k->view()->selectionModel()->hasSelection());
        k->hidePopup();
    }
}

namespace {

// The ways a popup is drawn: translucent with its shadow where the display composites, opaque
// and rounded by its mask where it does not; each in both appearances.
struct PopupFall {
    bool dunkel;
    bool zusammengesetzt;
};
const PopupFall popupFaelle[] = {{false, true}, {true, true}, {false, false}, {true, false}};

std::string fallName(const PopupFall& f) {
    return std::string(f.dunkel ? "dunkel" : "hell") + (f.zusammengesetzt ? " mit Compositor" : " ohne Compositor");
}

// The panel's rectangle inside a popup's window.
QRect tafelIn(const QWidget& popup, const PopupFall& f) {
    const int s = f.zusammengesetzt ? RivurStil::popupSchatten : 0;
    return popup.rect().adjusted(s, s, -s, -s);
}

// The panel's corners are rounded: translucent outside the rounded corner where the display
// composites, cut by the mask where it does not; the middle of each edge is drawn. `bild` is the
// popup painted onto transparency.
void eckenPruefen(const QWidget& popup, const QImage& bild, const PopupFall& f) {
    const QRect t = tafelIn(popup, f);
    if (f.zusammengesetzt) {
        EXPECT_EQ(pixel(bild, 0, 0).alpha(), 0) << fallName(f);
        for (const QPoint ecke : {t.topLeft(), t.topRight(), t.bottomLeft(), t.bottomRight()})
            EXPECT_LT(pixel(bild, ecke.x(), ecke.y()).alpha(), 180)
                << fallName(f) << " " << ecke.x() << "," << ecke.y();
        EXPECT_TRUE(popup.mask().isEmpty()) << fallName(f);
    } else {
        const QRegion maske = popup.mask();
        ASSERT_FALSE(maske.isEmpty()) << fallName(f);
        for (const QPoint ecke : {t.topLeft(), t.topRight(), t.bottomLeft(), t.bottomRight()})
            EXPECT_FALSE(maske.contains(ecke)) << fallName(f) << " " << ecke.x() << "," << ecke.y();
        EXPECT_TRUE(maske.contains(t.center()));
        EXPECT_TRUE(maske.contains(QPoint(t.left(), t.center().y())));
    }
    for (const QPoint mitte : {QPoint(t.left(), t.center().y()), QPoint(t.center().x(), t.top())})
        EXPECT_GE(pixel(bild, mitte.x(), mitte.y()).alpha(), 240) << fallName(f);
}

// The panel's edge stands out from the card and from the background it opens over.
void kantePruefen(const QWidget& popup, const QImage& bild, const PopupFall& f) {
    const QRect t = tafelIn(popup, f);
    const QColor kante = pixel(bild, t.left(), t.center().y());
    for (const QColor hinten : {RivurFarbe::karte.jetzt(), RivurFarbe::grund.jetzt()})
        EXPECT_GE(abstand(kante, hinten), 24)
            << fallName(f) << " " << kante.name().toStdString() << " auf " << hinten.name().toStdString();
}

}  // namespace

// A menu is the kit's panel (rounded corners, an edge against card and background, in both
// appearances, with and without a compositor); its symbols stand in a column inset from the
// edge, with room before the text; the entry under the pointer is tinted; a destructive entry
// is red in text and symbol (the symbol made in the text colour), the others are not.
TEST_F(StilTest, MenuIsTheKitsPanelWithAnInsetSymbolColumn) {
    for (const PopupFall& f : popupFaelle) {
        dunkel(f.dunkel);
        RivurStil::zusammengesetztVorgeben(f.zusammengesetzt);
        QMenu menue;
        menue.setStyle(&stil);
        menue.setPalette(darstellung().palette());
        QAction* oeffnen = menue.addAction(Symbole::icon(QStringLiteral("pencil"), RivurFarbe::text.jetzt()),
                                           QStringLiteral("Bearbeiten WWWW"));
        QAction* mitte = menue.addAction(Symbole::icon(QStringLiteral("photo"), RivurFarbe::text.jetzt()),
                                         QStringLiteral("Zu den Fotos"));
        menue.addSeparator();
        QAction* weg = menue.addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::text.jetzt()),
                                       QStringLiteral("Endgültig löschen WWWW"));
        alsZerstoerend(weg);
        menue.ensurePolished();
        menue.resize(menue.sizeHint());
        menue.setActiveAction(mitte);
        const QImage bild = malen(menue, menue.size());
        eckenPruefen(menue, bild, f);
        kantePruefen(menue, bild, f);
        const QRect t = tafelIn(menue, f);
        const QColor flaeche = RivurStil::popupFlaeche();
        // The symbol column: its ink from the padding and the column's inset on, the text after
        // the symbol and the room before it.
        const QRect zeile = menue.actionGeometry(oeffnen);
        EXPECT_GE(zeile.height(), RivurStil::menueZeile);
        const int links = tinte(bild, zeile.adjusted(0, 2, 0, -2), flaeche).first;
        ASSERT_GE(links, 0) << fallName(f);
        EXPECT_GE(links - t.left(), RivurStil::menueRand + RivurStil::menueEinzug - 1) << fallName(f);
        const int textAb =
            t.left() + RivurStil::menueRand + RivurStil::menueEinzug + RivurStil::menueSymbol + RivurStil::menueLuecke;
        const int textLinks =
            tinte(bild,
                  QRect(t.left() + RivurStil::menueRand + RivurStil::menueEinzug + RivurStil::menueSymbol + 1,
                        zeile.top() + 2, 40, zeile.height() - 4),
                  flaeche)
                .first;
        EXPECT_GE(textLinks, textAb - 1) << fallName(f);
        // The entry under the pointer: the tint, faint, inside the padding.
        const QRect aktiv = menue.actionGeometry(mitte);
        EXPECT_GE(abstand(pixel(bild, aktiv.right() - 8, aktiv.center().y()), flaeche), 8) << fallName(f);
        EXPECT_LE(abstand(pixel(bild, t.left() + 2, aktiv.center().y()), flaeche), 2) << fallName(f);
        // Red in text and symbol.
        const QColor rot = RivurFarbe::fehler.jetzt();
        const QRect wegOrt = menue.actionGeometry(weg);
        const QRect symbolSpalte(t.left() + RivurStil::menueRand + RivurStil::menueEinzug, wegOrt.top(),
                                 RivurStil::menueSymbol, wegOrt.height());
        EXPECT_GT(zaehlen(bild, symbolSpalte, rot, 40), 6) << fallName(f);
        EXPECT_GT(zaehlen(bild, wegOrt.adjusted(textAb - wegOrt.left(), 0, 0, 0), rot, 40), 10) << fallName(f);
        EXPECT_EQ(zaehlen(bild, zeile, rot, 40), 0) << fallName(f);
    }
    RivurStil::zusammengesetztVorgeben(std::nullopt);
}

// A menu opened near the window's right or bottom edge is shifted back inside the window, its
// panel (not its shadow) where Qt put the menu's corner otherwise.
TEST_F(StilTest, MenuNearTheWindowsEdgeOpensInsideIt) {
    QWidget fenster;
    fenster.setGeometry(120, 90, 420, 300);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    const QRect raum(fenster.mapToGlobal(QPoint(0, 0)), fenster.size());
    for (const bool schatten : {true, false}) {
        RivurStil::zusammengesetztVorgeben(schatten);
        for (const QPoint wo : {QPoint(400, 20), QPoint(410, 280), QPoint(30, 40)}) {
            auto* menue = new QMenu(&fenster);
            menue->setStyle(&stil);
            menue->addAction(QStringLiteral("Umbenennen"));
            menue->addAction(QStringLiteral("Archivieren"));
            menue->addAction(QStringLiteral("Löschen"));
            const QPoint global = fenster.mapToGlobal(wo);
            menue->popup(global);
            ASSERT_TRUE(menue->isVisible());
            const int s = schatten ? RivurStil::popupSchatten : 0;
            const QRect tafel = menue->geometry().adjusted(s, s, -s, -s);
            EXPECT_TRUE(raum.contains(tafel)) << schatten << " " << wo.x() << "," << wo.y() << ": " << tafel.x() << ","
                                              << tafel.y() << " " << tafel.width() << "x" << tafel.height();
            // Where there is room the panel starts at the point it was opened at.
            if (wo.x() < 100) {
                EXPECT_EQ(tafel.topLeft(), global);
            }
            delete menue;
        }
    }
    RivurStil::zusammengesetztVorgeben(std::nullopt);
}

// A drop-down's open list is the kit's panel too (corners, edge) in both appearances, with and
// without a compositor; the margins above and below its entries stand in the colour of the
// entries' ground, no band of another shade (black where the display does not composite).
TEST_F(StilTest, DropDownListIsTheKitsPanelWithoutBands) {
    for (const PopupFall& f : popupFaelle) {
        dunkel(f.dunkel);
        RivurStil::zusammengesetztVorgeben(f.zusammengesetzt);
        QWidget fenster;
        fenster.setStyle(&stil);
        fenster.setGeometry(200, 150, 360, 320);
        auto* k = new QComboBox(&fenster);
        k->setStyle(&stil);
        k->setPalette(darstellung().palette());
        k->addItems({QStringLiteral("Kaufinteressent"), QStringLiteral("Eigentümer")});
        k->setFixedWidth(200);
        // The application's style reaches the list and its view too (here they are the widgets' own).
        k->view()->window()->setStyle(&stil);
        k->view()->setStyle(&stil);
        k->move(20, 30);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        k->showPopup();
        QWidget* liste = k->view()->window();
        ASSERT_TRUE(liste->isVisible());
        QImage bild(liste->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        liste->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        eckenPruefen(*liste, bild, f);
        kantePruefen(*liste, bild, f);
        const QRect t = tafelIn(*liste, f);
        const QRect eintraege(k->view()->mapTo(liste, QPoint(0, 0)), k->view()->size());
        ASSERT_GT(eintraege.top(), t.top() + 2);
        const int x = t.right() - 12;
        const QColor grund = pixel(bild, x, eintraege.top() + 2);
        EXPECT_EQ(pixel(bild, x, t.top() + 2).name(), grund.name()) << fallName(f);
        EXPECT_EQ(pixel(bild, x, t.bottom() - 2).name(), grund.name()) << fallName(f);
        EXPECT_EQ(grund.name(), RivurStil::popupFlaeche().name()) << fallName(f);
        // The entries keep the list's padding: the chosen entry's check stands inset.
        const QRect erste = k->view()->visualRect(k->model()->index(0, 0)).translated(eintraege.topLeft());
        const int links = tinte(bild, erste.adjusted(2, 2, 0, -2), grund).first;
        ASSERT_GE(links, 0) << fallName(f);
        EXPECT_GE(links - t.left(), RivurStil::menueRand + RivurStil::menueEinzug - 1) << fallName(f);
        k->hidePopup();
    }
    RivurStil::zusammengesetztVorgeben(std::nullopt);
}

// A tooltip is the kit's capsule: the raised fill with a hairline, caption size, rounded corners
// (translucent or masked), in both appearances.
TEST_F(StilTest, TooltipIsARoundedCapsuleInCaptionSize) {
    // The tip label takes the application's style when it is made.
    const QString vorher = QApplication::style()->name();
    QApplication::setStyle(new RivurStil);
    QWidget w;
    w.resize(200, 60);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const PopupFall& f : popupFaelle) {
        dunkel(f.dunkel);
        RivurStil::zusammengesetztVorgeben(f.zusammengesetzt);
        // A tip label fading out would be shown again: each case makes its own.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QToolTip::showText(w.mapToGlobal(QPoint(20, 20)), QStringLiteral("Aktionen für Helene Varga"), &w);
        QLabel* tipp = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->inherits("QTipLabel") && t->isVisible()) tipp = qobject_cast<QLabel*>(t);
        ASSERT_TRUE(tipp) << fallName(f);
        tipp->setPalette(darstellung().palette());
        EXPECT_EQ(QFontInfo(tipp->font()).pixelSize(),
                  QFontInfo(RivurSchrift::stil(Textstil::beschriftung)).pixelSize());
        const QImage bild = malen(*tipp, tipp->size());
        eckenPruefen(*tipp, bild, f);
        kantePruefen(*tipp, bild, f);
        const QRect t = tafelIn(*tipp, f);
        // A capsule: its ends are half circles, the left edge a quarter down not yet reached.
        const QPoint ende(t.left(), t.top() + t.height() / 4);
        if (f.zusammengesetzt)
            EXPECT_LT(pixel(bild, ende.x(), ende.y()).alpha(), 180) << fallName(f);
        else
            EXPECT_FALSE(tipp->mask().contains(ende)) << fallName(f);
        EXPECT_LE(abstand(pixel(bild, t.left() + t.height() / 2 + 2, t.top() + 3), RivurStil::popupFlaeche()), 2)
            << fallName(f);
    }
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RivurStil::zusammengesetztVorgeben(std::nullopt);
    QApplication::setStyle(vorher);
}

// Qt's own dialogs label their buttons with the German translation's keys ("&Speichern"): the
// key is marked, not shown as "&", and the label is not cut.
TEST_F(StilTest, ButtonLabelWithAKeyShowsNoAmpersandAndIsNotCut) {
    QPushButton mitTaste(QStringLiteral("&Drucken"));
    QPushButton ohne(QStringLiteral("Drucken"));
    mitTaste.setStyle(&stil);
    ohne.setStyle(&stil);
    EXPECT_EQ(mitTaste.sizeHint(), ohne.sizeHint());
    const QSize groesse = ohne.sizeHint();
    const QImage a = aufKarte(mitTaste, groesse);
    const QImage b = aufKarte(ohne, groesse);
    // Above the key's underline both draw alike: no "&", no "…".
    const int unterlinie = (groesse.height() + QFontMetrics(ohne.font()).ascent()) / 2;
    EXPECT_EQ(a.copy(0, 0, groesse.width(), unterlinie - 1), b.copy(0, 0, groesse.width(), unterlinie - 1));
}

// A destructive menu entry draws its text in the error colour; the entry beside it keeps the
// text colour.
TEST_F(StilTest, DestructiveMenuEntryIsRed) {
    QMenu menue;
    menue.setStyle(&stil);
    QAction* normal = menue.addAction(QStringLiteral("Beschreibung WWWW"));
    QAction* weg = menue.addAction(QStringLiteral("In den Papierkorb WWWW"));
    alsZerstoerend(weg);
    menue.ensurePolished();
    menue.resize(menue.sizeHint());
    const QImage bild = malenAuf(menue, menue.size(), RivurFarbe::karte.jetzt());
    const QColor rot = RivurFarbe::fehler.jetzt();
    EXPECT_GT(zaehlen(bild, menue.actionGeometry(weg), rot, 40), 10);
    EXPECT_EQ(zaehlen(bild, menue.actionGeometry(normal), rot, 40), 0);
}

// An entry of two lines: measured for both, its name above and its second line beneath in the
// quiet colour, a long second line elided inside the entry, in both appearances.
TEST_F(StilTest, MenuEntryOfTwoLinesShowsItsSecondLineBeneath) {
    for (bool d : {false, true}) {
        dunkel(d);
        QMenu menue;
        menue.setStyle(&stil);
        menue.setPalette(darstellung().palette());
        QAction* kurz = menue.addAction(QStringLiteral("Anfahrt"));
        mitUnterzeile(kurz, QStringLiteral("Vom Bahnhof zehn Minuten zu Fuß"));
        QAction* lang = menue.addAction(QStringLiteral("Lage"));
        mitUnterzeile(lang, QString(200, QLatin1Char('W')));
        QAction* einfach = menue.addAction(QStringLiteral("Einfach"));
        menue.ensurePolished();
        menue.resize(menue.sizeHint());
        const QImage bild = malenAuf(menue, menue.size(), RivurFarbe::karte.jetzt());
        const QColor grund = pixel(bild, menue.width() - 3, menue.actionGeometry(einfach).center().y());
        const QFontMetrics oben(menue.font());
        const QFontMetrics unten(RivurSchrift::fussnote());
        for (QAction* a : {kurz, lang}) {
            const QRect ort = menue.actionGeometry(a);
            EXPECT_GE(ort.height(), oben.height() + unten.height()) << d;
            // Ink in both halves, the lower one in the quiet colour.
            const QRect obereHaelfte(ort.left(), ort.top(), ort.width(), ort.height() / 2);
            const QRect untereHaelfte(ort.left(), ort.center().y() + 2, ort.width(), ort.height() / 2 - 2);
            EXPECT_GE(tinte(bild, obereHaelfte, grund).first, 0) << d;
            EXPECT_GT(zaehlen(bild, untereHaelfte, RivurFarbe::textLeise.jetzt(), 30), 10) << d;
            EXPECT_EQ(zaehlen(bild, untereHaelfte, RivurFarbe::text.jetzt(), 8), 0) << d;
            EXPECT_LT(tinte(bild, untereHaelfte, grund).second, ort.right() - 6) << d;
        }
        EXPECT_LT(menue.actionGeometry(einfach).height(), menue.actionGeometry(kurz).height());
        // The long line asks for no more than a bounded width: the menu stays narrow.
        EXPECT_LT(menue.width(), unten.horizontalAdvance(QString(60, QLatin1Char('W'))));
    }
}

}  // namespace
