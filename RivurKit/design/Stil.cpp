#include "design/Stil.h"

#include "design/Blatt.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopfname.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Tabelle.h"
#include "design/Werkzeugknopf.h"
#include "kern/Baender.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <qguiapplication_platform.h>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

#include <xcb/xcb.h>

namespace {

const char* const kArt = "rivurKnopfArt";
const char* const kChevronBlass = "rivurChevronBlass";
const char* const kHaken = "rivurHaken";
const char* const kDeckend = "rivurGesperrtDeckend";
const char* const zerstoerendEigenschaft = "rivurZerstoerend";
const char* const unterzeileEigenschaft = "rivurUnterzeile";
// The most a two-line entry's second line asks for: a longer one is elided.
constexpr int kUnterzeileBreite = 320;

// Inner margins of the button looks, left and right.
constexpr int kTextRand = 4;
constexpr int kRandRand = 14;
constexpr int kHauptRand = 20;
// The chevron of drop-downs and menu buttons, and the room it keeps from the text.
constexpr int kChevron = 10;
constexpr int kChevronAbstand = 6;
// The calendar symbol of a date field.
constexpr int kDatumSymbol = 14;
// Width of a text edit's frame: the viewport's corners stay inside the rounded field.
constexpr int kTextFeldRahmen = 4;
// What a menu entry keeps after its text (before the shortcut's column, the submenu's arrow
// and its end), and the width of a submenu's arrow.
constexpr int kMenueRechts = 14;
constexpr int kMenueKuerzelAbstand = 16;
constexpr int kMenuePfeil = 12;
// Whether a popup was made with room for its shadow (the display composited when it was made).
const char* const kPopupSchatten = "rivurPopupSchatten";
// A tooltip's room between its edge and its text, across and up and down.
constexpr int kTippQuer = 8;
constexpr int kTippHoch = 3;
// What the open list of a drop-down keeps around its entries (its frame and margins).
constexpr int kKombiListeRand = 8;

// A standard icon of the base style, made when it is first drawn or measured.
class SpaetesSymbol final : public QIconEngine {
public:
    SpaetesSymbol(QStyle* stil, QStyle::StandardPixmap art) : m_stil(stil), m_art(art) {}

    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) override {
        symbol().paint(maler, rechteck, Qt::AlignCenter, modus, zustand);
    }
    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return symbol().pixmap(groesse, 1.0, modus, zustand);
    }
    QPixmap scaledPixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand, qreal faktor) override {
        return symbol().pixmap(groesse / faktor, faktor, modus, zustand);
    }
    QSize actualSize(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return symbol().actualSize(groesse, modus, zustand);
    }
    QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State zustand) override {
        return symbol().availableSizes(modus, zustand);
    }
    bool isNull() override { return symbol().isNull(); }
    QString key() const override { return QStringLiteral("SpaetesSymbol"); }
    QIconEngine* clone() const override { return new SpaetesSymbol(*this); }

private:
    const QIcon& symbol() {
        // A style replaced in the meantime leaves the current one to answer.
        if (!m_symbol) m_symbol = (m_stil ? m_stil.data() : QApplication::style())->standardIcon(m_art);
        return *m_symbol;
    }

    QPointer<QStyle> m_stil;
    QStyle::StandardPixmap m_art;
    std::optional<QIcon> m_symbol;
};

void popupMalen(QPainter& p, const QRect& rechteck, const QWidget* widget, qreal radius);

// Where a drop-down's open list stands: below its box, or above it only where there is no room
// below; inside the window the box belongs to (the window under a sheet, a sheet's head kept
// free), however Qt placed it over the box. The chosen entry carries its check as in a menu,
// without the selection's bar until the pointer or a key moves over an entry.
class KombiListeOrt final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Show)
            if (auto* liste = qobject_cast<QWidget*>(objekt); liste && liste->isWindow())
                if (auto* box = qobject_cast<QComboBox*>(liste->parentWidget())) platzieren(*box, *liste);
        // The list's panel, with and without its mask (Qt 6.4: draws a list's panel only unmasked).
        if (ereignis->type() == QEvent::Paint)
            if (auto* liste = qobject_cast<QWidget*>(objekt); liste && liste->isWindow()) {
                QPainter maler(liste);
                popupMalen(maler, liste->rect(), liste, RivurStil::menueRadius);
                return true;
            }
        return QObject::eventFilter(objekt, ereignis);
    }

    static void platzieren(QComboBox& box, QWidget& liste) {
        QWidget* fenster = box.window();
        while (fenster->parentWidget()) fenster = fenster->parentWidget()->window();
        // A box that is a window of its own has only the screen around it.
        QRect raum = fenster == &box ? QRect() : QRect(fenster->mapToGlobal(QPoint(0, 0)), fenster->size());
        if (QScreen* schirm = box.screen())
            raum = raum.isNull()                                  ? schirm->availableGeometry()
                   : schirm->availableGeometry().intersects(raum) ? raum & schirm->availableGeometry()
                                                                  : raum;
        const QRect feld(box.mapToGlobal(QPoint(0, 0)), box.size());
        int oben = raum.top();
        // A sheet's head stays in view: the list never covers cancel and confirm.
        if (box.window() != fenster)
            for (const BlattKopf* kopf : box.window()->findChildren<BlattKopf*>())
                if (kopf->isVisible()) {
                    const int unten = kopf->mapToGlobal(QPoint(0, kopf->height())).y();
                    if (unten <= feld.top()) oben = std::max(oben, unten);
                }
        constexpr int abstand = 2;
        const int unten = raum.bottom() - feld.bottom() - abstand;
        const int drueber = feld.top() - oben - abstand;
        // The panel without the room for its shadow: Qt measured the list's height with it, its
        // width without.
        const int schatten = liste.property(kPopupSchatten).toBool() ? RivurStil::popupSchatten : 0;
        QRect ort = liste.geometry().adjusted(0, schatten, 0, -schatten);
        const bool nachUnten = ort.height() <= unten || unten >= drueber;
        ort.setHeight(std::max(0, std::min(ort.height(), nachUnten ? unten : drueber)));
        if (nachUnten)
            ort.moveTop(feld.bottom() + 1 + abstand);
        else
            ort.moveBottom(feld.top() - 1 - abstand);
        ort.setWidth(std::min(ort.width(), raum.width()));
        ort.moveLeft(std::clamp(feld.left(), raum.left(), raum.right() + 1 - ort.width()));
        liste.setGeometry(ort.adjusted(-schatten, -schatten, schatten, schatten));
        if (QAbstractItemView* sicht = box.view(); sicht && sicht->selectionModel())
            sicht->selectionModel()->clearSelection();
    }
};

// The window a popup belongs to: the top-level window of what opened it, through the menus and
// sheets in between; none for a popup of its own.
QWidget* fensterVon(const QWidget& popup) {
    QWidget* eltern = popup.parentWidget();
    if (!eltern) return nullptr;
    QWidget* fenster = eltern->window();
    while (fenster->parentWidget()) fenster = fenster->parentWidget()->window();
    return fenster;
}

// An open menu stands inside its window (inside the screen where it has none): its panel starts
// where Qt put the window's corner, and where it would run past an edge it is shifted back in.
class MenueOrt final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Show)
            if (auto* menue = qobject_cast<QMenu*>(objekt); menue && menue->isWindow()) {
                einpassen(*menue);
            }
        return QObject::eventFilter(objekt, ereignis);
    }

    static void einpassen(QMenu& menue) {
        const int schatten = menue.property(kPopupSchatten).toBool() ? RivurStil::popupSchatten : 0;
        QRect tafel = menue.geometry().adjusted(schatten, schatten, -schatten, -schatten);
        tafel.moveTopLeft(menue.geometry().topLeft());
        QRect raum;
        if (QWidget* fenster = fensterVon(menue); fenster && fenster != &menue)
            raum = QRect(fenster->mapToGlobal(QPoint(0, 0)), fenster->size());
        if (QScreen* schirm = menue.screen())
            raum = raum.isNull() || !schirm->availableGeometry().intersects(raum) ? schirm->availableGeometry()
                                                                                  : raum & schirm->availableGeometry();
        if (!raum.isNull()) {
            constexpr int abstand = 4;
            const QRect innen = raum.adjusted(abstand, abstand, -abstand, -abstand);
            tafel.moveLeft(std::max(innen.left(), std::min(tafel.left(), innen.right() + 1 - tafel.width())));
            tafel.moveTop(std::max(innen.top(), std::min(tafel.top(), innen.bottom() + 1 - tafel.height())));
        }
        menue.move(tafel.topLeft() - QPoint(schatten, schatten));
    }
};

std::optional<bool> g_zusammengesetzt;

// The symbol of a menu entry, in `farbe` where one is given (a destructive entry).
void eintragSymbolMalen(QPainter& p, const QRect& ort, const QIcon& symbol, bool aktiv,
                        const std::optional<QColor>& farbe) {
    if (!farbe) {
        symbol.paint(&p, ort, Qt::AlignCenter, aktiv ? QIcon::Normal : QIcon::Disabled);
        return;
    }
    const qreal dichte = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QImage bild = symbol.pixmap(ort.size(), dichte).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull()) return;
    {
        QPainter t(&bild);
        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
        t.fillRect(bild.rect(), *farbe);
    }
    const QSizeF groesse = QSizeF(bild.size()) / bild.devicePixelRatio();
    p.drawImage(QRectF(ort.left() + (ort.width() - groesse.width()) / 2,
                       ort.top() + (ort.height() - groesse.height()) / 2, groesse.width(), groesse.height()),
                bild);
}

// A popup's panel: the shadow around it where the display composites, the fill and the hairline.
// Without a compositor the panel fills the window, which a mask rounds (`popupMaske`).
void popupMalen(QPainter& p, const QRect& rechteck, const QWidget* widget, qreal radius) {
    const int schatten = widget && widget->property(kPopupSchatten).toBool() ? RivurStil::popupSchatten : 0;
    const QRectF tafel = QRectF(rechteck).adjusted(schatten, schatten, -schatten, -schatten);
    const qreal r = std::min(radius, tafel.height() / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (schatten) {
        // A soft shadow, a little below the panel: rings of falling strength.
        const bool dunkel = Darstellung::aktuell().dunkel();
        for (int i = schatten; i >= 1; --i) {
            const qreal anteil = 1.0 - qreal(i) / (schatten + 1);
            p.fillPath(abgerundet(tafel.adjusted(-i, -i + 2, i, i + 2), r + i),
                       QColor(0, 0, 0, int((dunkel ? 34 : 14) * anteil * anteil)));
        }
    } else {
        p.fillRect(rechteck, RivurStil::popupFlaeche());
    }
    // The fill to the panel's edge, the hairline over its outermost pixels.
    p.fillPath(abgerundet(tafel, r), RivurStil::popupFlaeche());
    p.strokePath(abgerundet(tafel.adjusted(0.5, 0.5, -0.5, -0.5), std::max<qreal>(0, r - 0.5)),
                 QPen(RivurStil::popupKante(), 1));
    p.restore();
}

QRegion popupMaske(const QRect& rechteck, qreal radius) {
    return QRegion(abgerundet(QRectF(rechteck), std::min(radius, rechteck.height() / 2.0)).toFillPolygon().toPolygon());
}

bool istKombiListe(const QWidget* w) { return w && w->isWindow() && qobject_cast<const QComboBox*>(w->parentWidget()); }

// Qt 6.4: a tooltip is the private class QTipLabel, known only by its name.
bool istPopup(const QWidget* w) {
    return qobject_cast<const QMenu*>(w) || istKombiListe(w) || (w && w->inherits("QTipLabel"));
}

qreal tippRadius(const QRect& r) { return std::min(r.height() / 2.0, 14.0); }

// Ends a widget's window, which it makes again when it next shows (QWidget::destroy is
// protected; named through a class of its own, it is taken as a member of QWidget).
struct Fensterende : QWidget {
    static void beenden(QWidget& w) {
        void (QWidget::*ende)(bool, bool) = &Fensterende::destroy;
        (w.*ende)(true, true);
    }
};

// Whether a menu looks again at the display before it opens (see `RivurStil::polish`).
const char* const kNachgesehen = "rivurPopupNachgesehen";

// A popup for a display that composites (`schatten`: translucent with room for its shadow) or
// not (opaque, rounded by its mask).
void popupEinrichten(QWidget& popup, bool schatten) {
    popup.setProperty(kPopupSchatten, schatten);
    popup.setAttribute(Qt::WA_TranslucentBackground, schatten);
    // The mask that rounded it without a compositor goes with it (Qt sets one, never clears it).
    if (schatten) popup.clearMask();
    if (!schatten) popup.setAttribute(Qt::WA_NoSystemBackground, false);
    const int s = schatten ? RivurStil::popupSchatten : 0;
    if (auto* tipp = qobject_cast<QLabel*>(&popup); tipp && popup.inherits("QTipLabel")) {
        tipp->setFont(RivurSchrift::stil(Textstil::beschriftung));
        tipp->setContentsMargins(s + kTippQuer, s + kTippHoch, s + kTippQuer, s + kTippHoch);
        // In the current appearance's text colour (Qt 6.4: keeps a tooltip palette of its own).
        QPalette farben = tipp->palette();
        for (const QPalette::ColorRole rolle : {QPalette::ToolTipText, QPalette::WindowText})
            farben.setColor(rolle, RivurFarbe::text.jetzt());
        tipp->setPalette(farben);
    } else {
        popup.setContentsMargins(s, s, s, s);
    }
}

bool tastatur(const QStyleOption* o) {
    return (o->state & QStyle::State_HasFocus) && (o->state & QStyle::State_KeyboardFocusChange);
}

bool istTextFeld(const QWidget* w) {
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The open list of a drop-down: its rows are entries of a menu, not chosen rows.
bool inKombiListe(const QWidget* w) {
    return w && w->window() && qobject_cast<const QComboBox*>(w->window()->parentWidget());
}

// A row of an item view chosen by the user (not a drop-down's entry under the pointer).
bool gewaehlteZeile(const QStyleOption* o, const QWidget* w) {
    return (o->state & QStyle::State_Selected) && qobject_cast<const QAbstractItemView*>(w) && !inKombiListe(w);
}

// The line edit of a drop-down or of a date field: the control around it draws the field.
bool imKombi(const QWidget* w) {
    return w && (qobject_cast<const QComboBox*>(w->parentWidget()) ||
                 qobject_cast<const QAbstractSpinBox*>(w->parentWidget()));
}

// A date field (`Datumsfeld`): drawn as a text field with the calendar symbol.
bool istDatum(const QWidget* w) { return qobject_cast<const QDateTimeEdit*>(w); }

// The look of a push button: its own, else text when flat and bordered otherwise.
KnopfArt pushArt(const QWidget* w, const QStyleOptionButton* o) {
    if (auto a = knopfArt(w)) return *a;
    return (o->features & QStyleOptionButton::Flat) ? KnopfArt::text : KnopfArt::umrandet;
}

bool mitFlaeche(KnopfArt a) {
    return a == KnopfArt::haupt || a == KnopfArt::umrandet || a == KnopfArt::umrandetBetont ||
           a == KnopfArt::zerstoerend;
}

int rand(KnopfArt a) {
    switch (a) {
    case KnopfArt::haupt: return kHauptRand;
    case KnopfArt::umrandet:
    case KnopfArt::umrandetBetont:
    case KnopfArt::zerstoerend: return kRandRand;
    case KnopfArt::text:
    case KnopfArt::verweis:
    case KnopfArt::gold: break;
    }
    return kTextRand;
}

QColor aufGoldText() {
    return Darstellung::aktuell().dunkel() ? RivurFarbe::aufGold.jetzt() : RivurFarbe::weiss.jetzt();
}

// A chevron pointing down centred in `r`: the kit's drop-downs and menu buttons.
void chevronMalen(QPainter& p, const QRectF& r, const QColor& farbe) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal b = std::min<qreal>(kChevron, r.width());
    const qreal h = b / 2;
    const QPointF m = r.center();
    p.drawPolyline(QPolygonF{{m.x() - b / 2, m.y() - h / 2}, {m.x(), m.y() + h / 2}, {m.x() + b / 2, m.y() - h / 2}});
    p.restore();
}

// Whether `w` lies on a card (a `Karte` among its parents in its window).
bool aufKarte(const QWidget* w) {
    for (const QWidget* v = w ? w->parentWidget() : nullptr; v; v = v->isWindow() ? nullptr : v->parentWidget())
        if (qobject_cast<const Karte*>(v)) return true;
    return false;
}

// The rounded field of text entry, one step apart from the surface it stands on: on a card the
// raised fill without an edge, elsewhere the card's fill with a hairline; the focus ring while
// focused.
void feldMalen(QPainter& p, const QRect& rechteck, bool fokus, const QWidget* feld) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rechteck).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath form = abgerundet(r, RivurStil::feldRadius);
    if (aufKarte(feld))
        p.fillPath(form, RivurFarbe::flaeche.jetzt());
    else
        umrandetFuellen(p, form, RivurFarbe::karte.jetzt());
    if (fokus) fokusRingMalen(p, form);
    p.restore();
}

// A box with a tick: filled in the tint with the check while on, outlined while off.
void hakenMalen(QPainter& p, const QRectF& r, bool an) {
    const QPainterPath form = abgerundet(r.adjusted(0.75, 0.75, -0.75, -0.75), 4);
    if (an) {
        p.fillPath(form, RivurFarbe::gold.jetzt());
        p.setPen(QPen(aufGoldText(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{r.left() + r.width() * 0.26, r.top() + r.height() * 0.52},
                                 {r.left() + r.width() * 0.43, r.top() + r.height() * 0.70},
                                 {r.left() + r.width() * 0.75, r.top() + r.height() * 0.32}});
    } else {
        p.fillPath(form, RivurFarbe::karte.jetzt());
        p.strokePath(form, QPen(RivurFarbe::textBlass.jetzt(), 1.5));
    }
}

// Icon and text of a button, side by side, centred in `r` (leading with `vorn`); the text is
// elided with "…" when it does not fit. `kuerzel` says how a label's "&" is read: 0 for a literal
// text (a drop-down's entry), else Qt::TextShowMnemonic or Qt::TextHideMnemonic for a button's
// label, whose "&x" marks its key ("&&" an ampersand), as Qt measures it.
void beschriftungMalen(QPainter& p, const QRect& r, const QIcon& icon, QSize iconGroesse, const QString& text,
                       const QFont& schrift, const QColor& farbe, bool aktiv, bool vorn, int kuerzel = 0) {
    const QFontMetrics fm(schrift);
    const int luecke = icon.isNull() || text.isEmpty() ? 0 : 6;
    const int iconBreite = icon.isNull() ? 0 : iconGroesse.width();
    const QString kurz = fm.elidedText(text, Qt::ElideRight, std::max(0, r.width() - iconBreite - luecke),
                                       kuerzel ? Qt::TextShowMnemonic : 0);
    const int breite =
        iconBreite + luecke + (kuerzel ? fm.size(Qt::TextShowMnemonic, kurz).width() : fm.horizontalAdvance(kurz));
    int x = vorn ? r.left() : r.left() + (r.width() - breite) / 2;
    if (!icon.isNull()) {
        const QRect ir(x, r.top() + (r.height() - iconGroesse.height()) / 2, iconGroesse.width(), iconGroesse.height());
        icon.paint(&p, ir, Qt::AlignCenter, aktiv ? QIcon::Normal : QIcon::Disabled);
        x += iconBreite + luecke;
    }
    if (kurz.isEmpty()) return;
    p.setFont(schrift);
    p.setPen(farbe);
    p.drawText(QRect(x, r.top(), r.right() - x + 1, r.height()),
               int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine) | kuerzel, kurz);
}

// How a button's label shows its key: underlined where the style says so (Qt's own dialogs mark
// keys in their German labels), else without its "&".
int kuerzelLesen(const QStyle* stil, const QStyleOption* option, const QWidget* widget) {
    return stil->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
}

// Slider geometry of a scroll bar that has no arrow buttons: the whole length is the groove.
QRect rollGriff(const QStyleOptionSlider* s, int minimum) {
    const bool waagerecht = s->orientation == Qt::Horizontal;
    const QRect r = s->rect;
    const int laenge = waagerecht ? r.width() : r.height();
    const int spanne = s->maximum - s->minimum;
    int griff = laenge;
    if (spanne > 0) {
        griff = int(qint64(laenge) * s->pageStep / (qint64(spanne) + s->pageStep));
        griff = std::clamp(griff, std::min(minimum, laenge), laenge);
    }
    const int ort =
        QStyle::sliderPositionFromValue(s->minimum, s->maximum, s->sliderPosition, laenge - griff, s->upsideDown);
    return waagerecht ? QRect(r.left() + ort, r.top(), griff, r.height())
                      : QRect(r.left(), r.top() + ort, r.width(), griff);
}

}  // namespace

void knopfStil(QWidget* knopf, KnopfArt art) {
    knopf->setProperty(kArt, int(art));
    if (art == KnopfArt::haupt) {
        knopf->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
        knopf->setSizePolicy(QSizePolicy::Expanding, knopf->sizePolicy().verticalPolicy());
    }
    if (auto* p = qobject_cast<QPushButton*>(knopf)) p->setFlat(art == KnopfArt::text || art == KnopfArt::verweis);
    if (art == KnopfArt::text || art == KnopfArt::verweis) knopf->setCursor(Qt::PointingHandCursor);
    knopf->setAttribute(Qt::WA_Hover);
    knopf->updateGeometry();
    knopf->update();
}

void chevronBlass(QWidget* knopf) {
    knopf->setProperty(kChevronBlass, true);
    knopf->update();
}

std::optional<KnopfArt> knopfArt(const QWidget* knopf) {
    if (!knopf) return std::nullopt;
    const QVariant v = knopf->property(kArt);
    if (!v.isValid()) return std::nullopt;
    return static_cast<KnopfArt>(v.toInt());
}

QColor umrandetTextFarbe(const QWidget* knopf, bool betont) {
    if (betont) return aufGoldText();
    if (knopf && knopf->palette().isBrushSet(QPalette::Active, QPalette::ButtonText))
        return knopf->palette().color(QPalette::Active, QPalette::ButtonText);
    return RivurFarbe::gold.jetzt();
}

QColor umrandetFlaeche() {
    const QColor feld = RivurFarbe::feld.jetzt();
    if (!Darstellung::aktuell().dunkel()) return feld;
    const QColor text = RivurFarbe::text.jetzt();
    constexpr float anteil = 0.1f;
    return QColor(QColor::fromRgbF(feld.redF() + (text.redF() - feld.redF()) * anteil,
                                   feld.greenF() + (text.greenF() - feld.greenF()) * anteil,
                                   feld.blueF() + (text.blueF() - feld.blueF()) * anteil)
                      .rgb());
}

void umrandetMalen(QPainter& maler, const QPainterPath& form) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillPath(form, umrandetFlaeche());
    // A hairline of the inner half pixel, so the fill is not widened.
    maler.strokePath(form, QPen(RivurFarbe::text.mit(Darstellung::aktuell().dunkel() ? 0.2 : 0.16), 1));
    maler.restore();
}

QColor auswahlFlaeche() { return RivurFarbe::gold.mit(Darstellung::aktuell().dunkel() ? 0.10 : 0.08); }

QColor gefuelltFlaeche(KnopfArt art) {
    return (art == KnopfArt::zerstoerend ? RivurFarbe::fehler : RivurFarbe::gold).jetzt();
}

QColor gefuelltText(KnopfArt art) {
    // On the light red of the dark appearance a dark label reads, as on the gold.
    if (art == KnopfArt::zerstoerend)
        return (Darstellung::aktuell().dunkel() ? RivurFarbe::nacht : RivurFarbe::weiss).jetzt();
    return aufGoldText();
}

void alsHaken(QCheckBox* kasten) {
    kasten->setProperty(kHaken, true);
    kasten->updateGeometry();
    kasten->update();
}

void gesperrtDeckend(QCheckBox* schalter, bool deckend) {
    if (schalter->property(kDeckend).toBool() == deckend) return;
    schalter->setProperty(kDeckend, deckend);
    schalter->update();
}

void alsZerstoerend(QAction* eintrag) { eintrag->setProperty(zerstoerendEigenschaft, true); }

bool istZerstoerend(const QAction* eintrag) { return eintrag && eintrag->property(zerstoerendEigenschaft).toBool(); }

void mitUnterzeile(QAction* eintrag, const QString& zeile) { eintrag->setProperty(unterzeileEigenschaft, zeile); }

QString unterzeile(const QAction* eintrag) {
    return eintrag ? eintrag->property(unterzeileEigenschaft).toString() : QString();
}

namespace {

// The second line of a menu's entry with `text` (the style is handed an entry's text to measure,
// not its action).
QString unterzeileVon(const QWidget* widget, const QString& text) {
    const auto* menue = qobject_cast<const QMenu*>(widget);
    if (!menue) return {};
    const QString gesucht = text.section(QLatin1Char('\t'), 0, 0);
    for (const QAction* a : menue->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == gesucht)
            if (QString zeile = unterzeile(a); !zeile.isEmpty()) return zeile;
    return {};
}

}  // namespace

void fokusRingMalen(QPainter& maler, const QPainterPath& form) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.strokePath(form, QPen(RivurFarbe::gold.jetzt(), 2));
    maler.restore();
}

bool zeigtFokusRing(const QWidget* widget) {
    return widget && widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QColor RivurStil::popupFlaeche() {
    return (Darstellung::aktuell().dunkel() ? RivurFarbe::flaeche : RivurFarbe::karte).jetzt();
}

QColor RivurStil::popupKante() { return RivurFarbe::text.mit(Darstellung::aktuell().dunkel() ? 0.22 : 0.16); }

bool RivurStil::zusammengesetzt() {
    if (g_zusammengesetzt) return *g_zusammengesetzt;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* verbindung = x11 ? x11->connection() : nullptr;
    if (!verbindung) return false;
    // A compositing manager holds the selection _NET_WM_CM_S<screen>.
    int schirm = 0;
    char* rechner = nullptr;
    int anzeige = 0;
    if (xcb_parse_display(nullptr, &rechner, &anzeige, &schirm)) std::free(rechner);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(schirm);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        verbindung, xcb_intern_atom(verbindung, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom) return false;
    const xcb_atom_t wahl = atom->atom;
    std::free(atom);
    if (wahl == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* halter =
        xcb_get_selection_owner_reply(verbindung, xcb_get_selection_owner(verbindung, wahl), nullptr);
    if (!halter) return false;
    const bool an = halter->owner != XCB_WINDOW_NONE;
    std::free(halter);
    return an;
}

void RivurStil::zusammengesetztVorgeben(std::optional<bool> an) { g_zusammengesetzt = an; }

RivurStil::RivurStil()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      m_kombiListe(new KombiListeOrt(this)),
      m_menueOrt(new MenueOrt(this)) {}

void RivurStil::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (istKombiListe(widget)) widget->installEventFilter(m_kombiListe);
    // A drop-down's list is polished when it is first shown, after its window was made: too late
    // for a translucent window. It is polished with its box.
    if (auto* box = qobject_cast<QComboBox*>(widget); box && box->view()) box->view()->window()->ensurePolished();
    if (auto* menue = qobject_cast<QMenu*>(widget)) {
        widget->installEventFilter(m_menueOrt);
        // A menu that lives long (a menu bar's) was made for the display as it was then: a
        // compositing manager that came or went since leaves it black around its panel, or
        // square. It is made anew for the display as it is before it opens.
        if (!menue->property(kNachgesehen).toBool()) {
            menue->setProperty(kNachgesehen, true);
            connect(menue, &QMenu::aboutToShow, menue, [menue] {
                const bool schatten = zusammengesetzt();
                if (menue->property(kPopupSchatten).toBool() == schatten) return;
                popupEinrichten(*menue, schatten);
                // The window's kind is chosen when it is made: it is made again as it shows. Qt
                // keeps a hidden popup's window without its system window, which it makes again
                // in the kind it was first made in.
                if (QWindow* w = menue->windowHandle(); w && !menue->isVisible()) {
                    if (!menue->testAttribute(Qt::WA_WState_Created)) menue->setAttribute(Qt::WA_WState_Created);
                    Fensterende::beenden(*menue);
                }
                // The entries are laid out again inside the new margins.
                QEvent wechsel(QEvent::StyleChange);
                QCoreApplication::sendEvent(menue, &wechsel);
                menue->resize(menue->sizeHint());
            });
        }
    }
    // Menus, drop-down lists and tooltips: translucent with room for the shadow where the
    // display composites, else opaque and rounded by their mask.
    if (istPopup(widget) && widget->isWindow()) {
        popupEinrichten(*widget, zusammengesetzt());
        // A drop-down's entries stand on the list's panel.
        if (istKombiListe(widget))
            if (auto* sicht = widget->findChild<QAbstractItemView*>()) {
                sicht->setAutoFillBackground(false);
                sicht->viewport()->setAutoFillBackground(false);
            }
    }
    // The clear button Qt puts into a field shows a symbol alone: it gets its name.
    if (auto* t = qobject_cast<QToolButton*>(widget);
        t && t->defaultAction() && t->defaultAction()->objectName() == QLatin1String("_q_qlineeditclearaction"))
        knopfBenennen(t, QStringLiteral("Eingabe löschen"));
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) || qobject_cast<QScrollBar*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // The field is drawn by the frame: the viewport lets it show.
    if (auto* f = qobject_cast<QAbstractScrollArea*>(widget);
        f && istTextFeld(widget) && f->frameShape() == QFrame::StyledPanel)
        f->viewport()->setAutoFillBackground(false);
}

void RivurStil::unpolish(QWidget* widget) {
    widget->removeEventFilter(m_kombiListe);
    widget->removeEventFilter(m_menueOrt);
    if (auto* f = qobject_cast<QAbstractScrollArea*>(widget); f && istTextFeld(widget))
        f->viewport()->setAutoFillBackground(true);
    QProxyStyle::unpolish(widget);
}

int RivurStil::pixelMetric(PixelMetric metrik, const QStyleOption* option, const QWidget* widget) const {
    switch (metrik) {
    case PM_IndicatorWidth:
        if (widget && widget->property(kHaken).toBool()) return 16 + 2 * ringRaum;
        return schalterBreite + 2 * ringRaum;
    case PM_IndicatorHeight:
        if (widget && widget->property(kHaken).toBool()) return 16 + 2 * ringRaum;
        return schalterHoehe + 2 * ringRaum;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return 20;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return 8;
    case PM_ScrollBarExtent: return rollBreite;
    case PM_SliderLength: return 22;
    case PM_SliderThickness: return 24;
    case PM_SliderControlThickness: return 22;
    case PM_ScrollBarSliderMin: return 28;
    case PM_SplitterWidth: return 5;
    case PM_MenuButtonIndicator:
        // A menu button with a symbol alone draws no chevron.
        if (qobject_cast<const QPushButton*>(widget)) {
            const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
            return b && b->text.isEmpty() ? 0 : kChevron + kChevronAbstand;
        }
        break;
    case PM_MenuVMargin:
    case PM_MenuHMargin: return menueRand;
    case PM_MenuPanelWidth: return 0;
    case PM_DefaultFrameWidth:
        if (istTextFeld(widget)) return kTextFeldRahmen;
        break;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical: return 0;
    default: break;
    }
    return QProxyStyle::pixelMetric(metrik, option, widget);
}

int RivurStil::styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* rueckgabe) const {
    switch (hinweis) {
    case SH_ScrollBar_Transient: return 0;
    case SH_ScrollBar_ContextMenu: return 0;
    case SH_ScrollView_FrameOnlyAroundContents: return 0;
    // A drop-down opens as a menu over itself, its choice checked.
    case SH_ComboBox_Popup: {
        const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        return c && !c->editable;
    }
    case SH_ComboBox_PopupFrameStyle: return QFrame::NoFrame;
    case SH_ToolTipLabel_Opacity: return 255;
    // Without a compositor a popup is opaque: its mask rounds its corners.
    case SH_Menu_Mask:
    case SH_ToolTip_Mask: {
        if (!option || !istPopup(widget) || widget->property(kPopupSchatten).toBool()) return 0;
        if (auto* maske = qstyleoption_cast<QStyleHintReturnMask*>(rueckgabe))
            maske->region =
                popupMaske(option->rect, hinweis == SH_ToolTip_Mask ? tippRadius(option->rect) : menueRadius);
        return 1;
    }
    // Labels of form rows centred on their taller fields.
    case SH_FormLayoutLabelAlignment: return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: break;
    }
    return QProxyStyle::styleHint(hinweis, option, widget, rueckgabe);
}

QSize RivurStil::sizeFromContents(ContentsType art, const QStyleOption* option, const QSize& inhalt,
                                  const QWidget* widget) const {
    switch (art) {
    case CT_CheckBox:
    case CT_RadioButton: {
        const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!b) break;
        const bool kasten = art == CT_CheckBox;
        const int w = pixelMetric(kasten ? PM_IndicatorWidth : PM_ExclusiveIndicatorWidth, option, widget);
        const int h = pixelMetric(kasten ? PM_IndicatorHeight : PM_ExclusiveIndicatorHeight, option, widget);
        const bool mitText = !b->text.isEmpty() || !b->icon.isNull();
        const int abstand = mitText ? pixelMetric(PM_CheckBoxLabelSpacing, option, widget) : 0;
        return {inhalt.width() + w + abstand, std::max(inhalt.height(), h)};
    }
    case CT_PushButton: {
        const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!b) break;
        const KnopfArt a = pushArt(widget, b);
        // The label sets its symbol 6 apart where the button measured 4, and rounds up.
        const int symbol = b->icon.isNull() ? 0 : 4;
        QSize s(inhalt.width() + 2 * rand(a) + symbol, inhalt.height());
        switch (a) {
        case KnopfArt::haupt: s.setHeight(std::max(50, inhalt.height() + 12)); break;
        case KnopfArt::umrandet:
        case KnopfArt::umrandetBetont:
        case KnopfArt::zerstoerend: s.setHeight(std::max(32, inhalt.height() + 12)); break;
        case KnopfArt::verweis: s = s.expandedTo(QSize(44, 44)); break;
        case KnopfArt::text:
        case KnopfArt::gold: s.setHeight(std::max(28, inhalt.height() + 8)); break;
        }
        return s;
    }
    case CT_ComboBox: {
        const bool gold = knopfArt(widget) == KnopfArt::gold;
        const int links = gold ? 0 : 10;
        // Four more for the margins of an editable box's line edit.
        return {inhalt.width() + links + kChevronAbstand + kChevron + links + 4,
                std::max(gold ? 28 : 32, inhalt.height() + (gold ? 8 : 12))};
    }
    case CT_SpinBox: {
        // A date field with a calendar draws as a combo box and lays its text out in the combo box's
        // field, but Qt 6.4 measures it as a spin box, whose arrows are narrower than the combo box's
        // padding and chevron: as wide as the combo box for its text, at the spin box's height.
        // Every spin box as high as a text field (Qt's page setup has them beside drop-downs); its
        // text field then has the height it asks for.
        const QSize s = QProxyStyle::sizeFromContents(art, option, inhalt, widget);
        const auto* datum = qobject_cast<const QDateTimeEdit*>(widget);
        if (!datum || !datum->calendarPopup() || !(datum->displayedSections() & QDateTimeEdit::DateSections_Mask))
            return {s.width(), std::max(s.height(), 32)};
        return {std::max(s.width(), sizeFromContents(CT_ComboBox, option, inhalt, widget).width()),
                std::max(s.height(), 32)};
    }
    case CT_LineEdit: {
        const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!f || f->lineWidth <= 0 || imKombi(widget)) break;
        return {inhalt.width() + 16, std::max(32, inhalt.height() + 6)};
    }
    case CT_ToolButton: {
        QSize s = QProxyStyle::sizeFromContents(art, option, inhalt, widget);
        if (const auto a = knopfArt(widget); a && mitFlaeche(*a) && *a != KnopfArt::haupt)
            s = {std::max(s.width(), inhalt.width() + 2 * kRandRand), std::max({s.height(), 32, inhalt.height() + 12})};
        const auto* t = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (t && (t->features & QStyleOptionToolButton::HasMenu) &&
            !(t->features & QStyleOptionToolButton::MenuButtonPopup) && !qobject_cast<const Werkzeugknopf*>(widget))
            s.rwidth() += kChevron + kChevronAbstand;
        return s;
    }
    case CT_MenuItem: {
        const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!m) break;
        const bool kombi = qobject_cast<const QComboBox*>(widget);
        if (m->menuItemType == QStyleOptionMenuItem::Separator) {
            if (m->text.isEmpty()) return {inhalt.width(), 9};
            const QFontMetrics fm(RivurSchrift::stil(Textstil::fussnote, QFont::DemiBold));
            return {fm.horizontalAdvance(m->text) + 24, fm.height() + 12};
        }
        // Symbol column (where the menu has symbols or checks), text, and what follows it. A
        // menu measures the text and adds the shortcuts' column itself; a drop-down's entry is
        // measured here, and keeps the list's padding at its sides.
        QFont f = m->font;
        if (m->menuItemType == QStyleOptionMenuItem::DefaultItem) f.setBold(true);
        const QFontMetrics fm(f);
        const bool spalte = m->maxIconWidth > 0 || m->menuHasCheckableItems;
        int text = kombi ? fm.horizontalAdvance(m->text.section(QLatin1Char('\t'), 0, 0)) : inhalt.width();
        if (const QString zeile = unterzeileVon(widget, m->text); !zeile.isEmpty()) {
            const QFontMetrics klein(RivurSchrift::fussnote());
            text = std::max(text, std::min(klein.horizontalAdvance(zeile), kUnterzeileBreite));
            const int breite = menueEinzug + (spalte ? menueSymbol + menueLuecke : 2) + text + kMenueRechts;
            return {breite, std::max(menueZeile, fm.height() + klein.height() + 12)};
        }
        int breite = menueEinzug + (spalte ? menueSymbol + menueLuecke : 2) + text + kMenueRechts;
        if (m->menuItemType == QStyleOptionMenuItem::SubMenu) breite += kMenuePfeil;
        if (!kombi && m->text.contains(QLatin1Char('\t'))) breite += kMenueKuerzelAbstand;
        if (kombi) breite += 2 * menueRand;
        // A drop-down's list hands its view's size, not its entry's.
        return {breite, std::max({menueZeile, fm.height() + 10, kombi ? 0 : inhalt.height() + 8})};
    }
    default: break;
    }
    return QProxyStyle::sizeFromContents(art, option, inhalt, widget);
}

QRect RivurStil::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    switch (element) {
    case SE_CheckBoxIndicator:
    case SE_CheckBoxContents:
    case SE_CheckBoxFocusRect: {
        // A tick box stands before its label, as the platform sets it.
        if (widget && widget->property(kHaken).toBool()) break;
        // The switch at the trailing edge, the label before it.
        const QRect r = option->rect;
        const int w = pixelMetric(PM_IndicatorWidth, option, widget);
        const int h = pixelMetric(PM_IndicatorHeight, option, widget);
        const QRect schalter(r.right() - w + 1, r.top() + (r.height() - h) / 2, w, h);
        if (element == SE_CheckBoxContents) {
            const QRect text(r.left(), r.top(), std::max(0, schalter.left() - r.left() - 8), r.height());
            return visualRect(option->direction, r, text);
        }
        return visualRect(option->direction, r, schalter);
    }
    case SE_CheckBoxClickRect: return option->rect;
    case SE_LineEditContents: {
        const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!f || f->lineWidth <= 0 || imKombi(widget)) break;
        return option->rect.adjusted(8, 1, -8, -1);
    }
    default: break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect RivurStil::subControlRect(ComplexControl steuer, const QStyleOptionComplex* option, SubControl teil,
                                const QWidget* widget) const {
    if (steuer == CC_ComboBox) {
        const QRect r = option->rect;
        const bool gold = knopfArt(widget) == KnopfArt::gold;
        const int links = gold ? 0 : 10;
        const int pfeil = (istDatum(widget) ? kDatumSymbol : kChevron) + links;
        QRect ergebnis;
        switch (teil) {
        case SC_ComboBoxFrame: ergebnis = r; break;
        case SC_ComboBoxListBoxPopup:
            // The open list is at least as wide as its widest entry with its check (the screen
            // still bounds it).
            ergebnis = r;
            if (const auto* k = qobject_cast<const QComboBox*>(widget)) {
                const QFontMetrics fm(k->font());
                int breit = 0;
                for (int i = 0; i < k->count(); ++i) breit = std::max(breit, fm.horizontalAdvance(k->itemText(i)));
                ergebnis.setWidth(std::max(r.width(), breit + menueEinzug + menueSymbol + menueLuecke + kMenueRechts +
                                                          2 * menueRand + kKombiListeRand));
            }
            break;
        case SC_ComboBoxArrow: ergebnis = QRect(r.right() - pfeil + 1, r.top(), pfeil, r.height()); break;
        case SC_ComboBoxEditField:
            ergebnis =
                QRect(r.left() + links, r.top() + 1, r.width() - links - pfeil - kChevronAbstand, r.height() - 2);
            break;
        default: return QProxyStyle::subControlRect(steuer, option, teil, widget);
        }
        return visualRect(option->direction, r, ergebnis);
    }
    if (steuer == CC_ScrollBar) {
        const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!s) return QProxyStyle::subControlRect(steuer, option, teil, widget);
        const QRect r = s->rect;
        const QRect griff = rollGriff(s, pixelMetric(PM_ScrollBarSliderMin, option, widget));
        const bool waagerecht = s->orientation == Qt::Horizontal;
        switch (teil) {
        case SC_ScrollBarAddLine:
        case SC_ScrollBarSubLine: return {};
        case SC_ScrollBarGroove: return r;
        case SC_ScrollBarSlider: return griff;
        case SC_ScrollBarSubPage:
            return waagerecht ? QRect(r.left(), r.top(), griff.left() - r.left(), r.height())
                              : QRect(r.left(), r.top(), r.width(), griff.top() - r.top());
        case SC_ScrollBarAddPage:
            return waagerecht ? QRect(griff.right() + 1, r.top(), r.right() - griff.right(), r.height())
                              : QRect(r.left(), griff.bottom() + 1, r.width(), r.bottom() - griff.bottom());
        default: return {};
        }
    }
    return QProxyStyle::subControlRect(steuer, option, teil, widget);
}

namespace {
// The check of a menu's chosen entry.
void menueHakenMalen(QPainter& maler, const QRect& ort, const QColor& farbe) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(ort).adjusted(2, 2, -2, -2);
    maler.setPen(QPen(farbe, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    maler.drawPolyline(QPolygonF{{r.left() + r.width() * 0.18, r.top() + r.height() * 0.52},
                                 {r.left() + r.width() * 0.40, r.top() + r.height() * 0.74},
                                 {r.left() + r.width() * 0.82, r.top() + r.height() * 0.28}});
    maler.restore();
}

// The text of a menu entry, and its shortcut after the tab, in the entry's font as it was
// measured. (The base style sets the font's point size again from the font engine it finds,
// and an engine made for another resolution, a PDF page's, gives a larger text than the menu was
// measured for: it was cut in the middle.) The text starts `links` into the entry `r` (after
// the symbol column), the shortcut stands in its column before `rechts` from the end; the text is
// elided at its end only where the entry is too narrow.
void menueTextMalen(QPainter& maler, const QStyleOptionMenuItem& m, const QRect& r, int links, int rechts,
                    const QColor& farbe, int kuerzel) {
    if (m.text.isEmpty()) return;
    const qsizetype tab = m.text.indexOf(QLatin1Char('\t'));
    const QString haupt = tab >= 0 ? m.text.left(tab) : m.text;
    const QString kurz = tab >= 0 ? m.text.mid(tab + 1) : QString();
    QFont f = m.font;
    if (m.menuItemType == QStyleOptionMenuItem::DefaultItem) f.setBold(true);
    const QFontMetrics fm(f);
    const int kurzBreite = kurz.isEmpty() ? 0 : std::max(m.reservedShortcutWidth, fm.horizontalAdvance(kurz));
    maler.save();
    maler.setFont(f);
    maler.setPen(farbe);
    const int flaggen = int(Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip) | kuerzel;
    const int ende = kurz.isEmpty() ? rechts : rechts + kurzBreite + kMenueKuerzelAbstand;
    const QRect textOrt = QStyle::visualRect(
        m.direction, m.rect, QRect(r.left() + links, r.top(), std::max(0, r.width() - links - ende), r.height()));
    maler.drawText(textOrt, flaggen | int(QStyle::visualAlignment(m.direction, Qt::AlignLeft)),
                   fm.elidedText(haupt, Qt::ElideRight, textOrt.width(), Qt::TextShowMnemonic));
    if (!kurz.isEmpty()) {
        const QRect kurzOrt = QStyle::visualRect(
            m.direction, m.rect, QRect(r.right() + 1 - rechts - kurzBreite, r.top(), kurzBreite, r.height()));
        QColor leise = farbe;
        leise.setAlphaF(leise.alphaF() * 0.6f);
        maler.setPen(leise);
        maler.drawText(kurzOrt, flaggen | int(QStyle::visualAlignment(m.direction, Qt::AlignLeft)), kurz);
    }
    maler.restore();
}
}  // namespace

void RivurStil::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* maler,
                              const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox: {
        if (qobject_cast<const QMenu*>(widget)) {
            // A menu marks its chosen entries with a check and nothing else.
            if (option->state & State_On) menueHakenMalen(*maler, option->rect, option->palette.color(QPalette::Text));
            return;
        }
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        if (!(option->state & State_Enabled) && !(widget && widget->property(kDeckend).toBool()))
            maler->setOpacity(maler->opacity() * 0.5);
        const bool an = option->state & (State_On | State_NoChange);
        const QRectF r = QRectF(option->rect).adjusted(ringRaum, ringRaum, -ringRaum, -ringRaum);
        if (widget && widget->property(kHaken).toBool()) {
            hakenMalen(*maler, r, an);
            if (tastatur(option)) fokusRingMalen(*maler, abgerundet(QRectF(option->rect).adjusted(1, 1, -1, -1), 5));
            maler->restore();
            return;
        }
        // The switch: a capsule track, the knob on the trailing end while on.
        const QPainterPath spur = kapsel(r);
        maler->fillPath(spur, an ? RivurFarbe::gold.jetzt() : RivurStil::schalterAus.jetzt());
        const qreal d = r.height() - 4;
        const bool rechts = an != (option->direction == Qt::RightToLeft);
        const QRectF knopf(rechts ? r.right() - 2 - d : r.left() + 2, r.top() + 2, d, d);
        maler->setPen(QPen(QColor(0, 0, 0, 40), 0.5));
        maler->setBrush(RivurFarbe::weiss.jetzt());
        maler->drawEllipse(knopf);
        if (tastatur(option)) fokusRingMalen(*maler, kapsel(QRectF(option->rect).adjusted(1, 1, -1, -1)));
        maler->restore();
        return;
    }
    case PE_IndicatorItemViewItemCheck: {
        // Rows of a list are chosen with tick boxes.
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        if (!(option->state & State_Enabled)) maler->setOpacity(maler->opacity() * 0.5);
        const QRectF r = QRectF(option->rect);
        const qreal seite = std::min({r.width(), r.height(), qreal(16)});
        hakenMalen(*maler, QRectF(r.center().x() - seite / 2, r.center().y() - seite / 2, seite, seite),
                   option->state & (State_On | State_NoChange));
        maler->restore();
        return;
    }
    case PE_IndicatorRadioButton: {
        // A circle, or a filled circle with a check.
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        if (!(option->state & State_Enabled)) maler->setOpacity(maler->opacity() * 0.5);
        const QRectF r = QRectF(option->rect).adjusted(2, 2, -2, -2);
        if (option->state & State_On) {
            maler->setPen(Qt::NoPen);
            maler->setBrush(RivurFarbe::gold.jetzt());
            maler->drawEllipse(r);
            maler->setPen(QPen(aufGoldText(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            maler->drawPolyline(QPolygonF{{r.left() + r.width() * 0.28, r.top() + r.height() * 0.52},
                                          {r.left() + r.width() * 0.44, r.top() + r.height() * 0.68},
                                          {r.left() + r.width() * 0.73, r.top() + r.height() * 0.34}});
        } else {
            maler->setPen(QPen(RivurFarbe::textBlass.jetzt(), 1.5));
            maler->setBrush(Qt::NoBrush);
            maler->drawEllipse(r.adjusted(0.75, 0.75, -0.75, -0.75));
        }
        if (tastatur(option)) {
            QPainterPath ring;
            ring.addEllipse(QRectF(option->rect).adjusted(1, 1, -1, -1));
            fokusRingMalen(*maler, ring);
        }
        maler->restore();
        return;
    }
    case PE_PanelItemViewRow:
        // A chosen row in the selection fill, its text and dots in their own colours; a table
        // draws no alternating rows.
        if (gewaehlteZeile(option, widget)) {
            maler->fillRect(option->rect, auswahlFlaeche());
            return;
        }
        if (qobject_cast<const Tabelle*>(widget)) return;
        break;
    case PE_PanelItemViewItem:
        if (gewaehlteZeile(option, widget)) {
            if (const auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(option);
                v && v->backgroundBrush.style() != Qt::NoBrush)
                maler->fillRect(option->rect, v->backgroundBrush);
            maler->fillRect(option->rect, auswahlFlaeche());
            return;
        }
        break;
    case PE_FrameFocusRect:
        // Buttons, switches and fields draw their own ring; other widgets show it only for the keyboard.
        if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)) return;
        if (!(option->state & State_KeyboardFocusChange)) return;
        fokusRingMalen(*maler, abgerundet(QRectF(option->rect).adjusted(1, 1, -1, -1), 4));
        return;
    case PE_PanelLineEdit: {
        const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (imKombi(widget)) return;
        if (!f || f->lineWidth <= 0) break;
        feldMalen(*maler, option->rect, option->state & State_HasFocus, widget);
        return;
    }
    case PE_PanelMenu:
        // A menu's and a drop-down list's panel; the margins above and below the entries in the
        // colour the entries stand on.
        if (istPopup(widget) && widget->isWindow()) {
            popupMalen(*maler, widget->rect(), widget, menueRadius);
            return;
        }
        break;
    case PE_FrameMenu:
        if (istPopup(widget)) return;
        break;
    case PE_PanelTipLabel:
        // A tooltip: a capsule on the raised fill with a hairline.
        popupMalen(*maler, option->rect, widget, tippRadius(option->rect));
        return;
    case PE_FrameLineEdit:
        if (imKombi(widget)) return;
        if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option); f && f->lineWidth > 0) return;
        break;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, maler, widget);
}

void RivurStil::drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                            const QWidget* widget) const {
    switch (element) {
    case CE_CheckBox: {
        const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!b) break;
        QStyleOptionButton teil = *b;
        teil.rect = subElementRect(SE_CheckBoxIndicator, option, widget);
        drawPrimitive(PE_IndicatorCheckBox, &teil, maler, widget);
        const QRect text = subElementRect(SE_CheckBoxContents, option, widget);
        const QPalette::ColorGroup gruppe = (b->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
        maler->save();
        beschriftungMalen(*maler, text, b->icon, b->iconSize, b->text, widget ? widget->font() : QFont(),
                          b->palette.color(gruppe, QPalette::WindowText), b->state & State_Enabled, true,
                          kuerzelLesen(this, option, widget));
        maler->restore();
        return;
    }
    case CE_PushButton: {
        const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!b) break;
        const KnopfArt a = pushArt(widget, b);
        const bool aktiv = b->state & State_Enabled;
        const bool gedrueckt = b->state & (State_Sunken | State_On);
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        if (!aktiv && mitFlaeche(a)) maler->setOpacity(maler->opacity() * 0.5);
        const QRectF r = QRectF(b->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath form = kapsel(r);
        QColor farbe =
            b->palette.color(mitFlaeche(a) || aktiv ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        switch (a) {
        case KnopfArt::haupt:
            RivurGlas::malen(*maler, form, RivurFarbe::goldSchimmer.mit(0.18), true, gedrueckt);
            farbe = RivurFarbe::text.jetzt();
            break;
        case KnopfArt::umrandet:
            umrandetMalen(*maler, form);
            if (gedrueckt) maler->fillPath(form, RivurFarbe::text.mit(0.08));
            farbe = umrandetTextFarbe(widget, false);
            break;
        case KnopfArt::umrandetBetont:
        case KnopfArt::zerstoerend:
            maler->fillPath(form, gefuelltFlaeche(a));
            if (gedrueckt) maler->fillPath(form, QColor(0, 0, 0, 28));
            farbe = gefuelltText(a);
            break;
        case KnopfArt::text:
        case KnopfArt::verweis:
        case KnopfArt::gold:
            form = abgerundet(r, 6);
            if (a == KnopfArt::gold || !b->palette.isBrushSet(QPalette::Active, QPalette::ButtonText))
                farbe = (aktiv ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt();
            if (b->state & State_Sunken) maler->setOpacity(maler->opacity() * 0.6);
            break;
        }
        QRect innen = b->rect.adjusted(rand(a), 0, -rand(a), 0);
        const bool menue = (b->features & QStyleOptionButton::HasMenu) && !b->text.isEmpty();
        if (menue) {
            const QRect pfeil(innen.right() - kChevron + 1, innen.top(), kChevron, innen.height());
            chevronMalen(*maler, visualRect(b->direction, b->rect, pfeil), farbe);
            innen.setRight(innen.right() - kChevron - kChevronAbstand);
        }
        beschriftungMalen(*maler, visualRect(b->direction, b->rect, innen), b->icon, b->iconSize, b->text,
                          widget ? widget->font() : QFont(), farbe, aktiv, menue, kuerzelLesen(this, option, widget));
        if (tastatur(b)) fokusRingMalen(*maler, mitFlaeche(a) ? kapsel(r.adjusted(0.5, 0.5, -0.5, -0.5)) : form);
        maler->restore();
        return;
    }
    case CE_ComboBoxLabel: {
        const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!c || c->editable) break;
        QRect feld = subControlRect(CC_ComboBox, c, SC_ComboBoxEditField, widget);
        const bool aktiv = c->state & State_Enabled;
        if (knopfArt(widget) == KnopfArt::gold) {
            // A value picker: its value stands against its chevron, however wide its longest entry
            // made the box ("Neu" as close to it as "Kontaktiert").
            const QFontMetrics fm(widget ? widget->font() : QFont());
            const int icon = c->currentIcon.isNull() ? 0 : c->iconSize.width() + (c->currentText.isEmpty() ? 0 : 6);
            const int breite = icon + fm.horizontalAdvance(c->currentText) + 1;
            if (breite < feld.width()) {
                if (c->direction == Qt::RightToLeft)
                    feld.setWidth(breite);
                else
                    feld.setLeft(feld.right() + 1 - breite);
            }
        }
        const QColor farbe =
            knopfArt(widget) == KnopfArt::gold
                ? (aktiv ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt()
                : c->palette.color(aktiv ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        maler->save();
        maler->setClipRect(feld);
        beschriftungMalen(*maler, feld, c->currentIcon, c->iconSize, c->currentText, widget ? widget->font() : QFont(),
                          farbe, aktiv, true);
        maler->restore();
        return;
    }
    case CE_MenuItem: {
        const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!m) break;
        if (m->menuItemType == QStyleOptionMenuItem::Separator) {
            if (m->text.isEmpty()) {
                // A divider: a hairline that shows on the menu in both appearances.
                maler->fillRect(QRect(m->rect.left() + 8, m->rect.center().y(), m->rect.width() - 16, 1),
                                RivurFarbe::text.mit(0.14));
                return;
            }
            // A section header inside the menu: quiet small text, no line.
            maler->save();
            const QFont f = RivurSchrift::stil(Textstil::fussnote, QFont::DemiBold);
            maler->setFont(f);
            maler->setPen(RivurFarbe::textLeise.jetzt());
            const QRect r = m->rect.adjusted(12, 4, -12, -2);
            maler->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                            QFontMetrics(f).elidedText(m->text, Qt::ElideRight, r.width()));
            maler->restore();
            return;
        }
        // A drop-down's entry spans its list: it keeps the list's padding, as a menu's entry does.
        const bool kombi = qobject_cast<const QComboBox*>(widget);
        QRect r = m->rect;
        if (kombi) {
            r.adjust(menueRand, 0, -menueRand, 0);
            // Qt's delegate fills the entry in the menu palette's window colour first: the list's
            // panel is drawn again under the entry, so that the entry stands on it, edge and
            // corners included.
            if (auto* sicht = dynamic_cast<QWidget*>(maler->device()))
                if (QWidget* liste = sicht->window(); istKombiListe(liste)) {
                    maler->save();
                    maler->setClipRect(m->rect, Qt::IntersectClip);
                    maler->setCompositionMode(QPainter::CompositionMode_Source);
                    maler->fillRect(m->rect, Qt::transparent);
                    maler->setCompositionMode(QPainter::CompositionMode_SourceOver);
                    maler->translate(-sicht->mapTo(liste, QPoint(0, 0)));
                    popupMalen(*maler, liste->rect(), liste, menueRadius);
                    maler->restore();
                }
        }
        const bool aktiv = m->state & State_Enabled;
        const QAction* eintrag = [&]() -> const QAction* {
            const auto* menue = qobject_cast<const QMenu*>(widget);
            return menue ? menue->actionAt(m->rect.center()) : nullptr;
        }();
        const bool zerstoerend = istZerstoerend(eintrag);
        const QString zeile = unterzeile(eintrag);
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        // The entry under the pointer or the keys: the tint, faint, rounded inside the panel;
        // its text and symbol keep their colours.
        if ((m->state & State_Selected) && aktiv) {
            QColor hinterlegt = m->palette.color(QPalette::Active, QPalette::Highlight);
            hinterlegt.setAlphaF(Darstellung::aktuell().dunkel() ? 0.24f : 0.14f);
            maler->fillPath(abgerundet(QRectF(r), menueRadius - menueRand), hinterlegt);
        }
        const QColor farbe = zerstoerend && aktiv
                                 ? RivurFarbe::fehler.jetzt()
                                 : m->palette.color(aktiv ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        const bool spalte = m->maxIconWidth > 0 || m->menuHasCheckableItems;
        const QRect symbolOrt =
            visualRect(m->direction, m->rect,
                       QRect(r.left() + menueEinzug, r.center().y() + 1 - menueSymbol / 2, menueSymbol, menueSymbol));
        if (!m->icon.isNull())
            eintragSymbolMalen(*maler, symbolOrt, m->icon, aktiv,
                               zerstoerend ? std::optional<QColor>(farbe) : std::nullopt);
        else if (m->checked && m->checkType != QStyleOptionMenuItem::NotCheckable)
            menueHakenMalen(*maler, symbolOrt, farbe);
        int rechts = kMenueRechts;
        if (m->menuItemType == QStyleOptionMenuItem::SubMenu) {
            // A submenu's arrow at the entry's end.
            const QRectF pfeil =
                visualRect(m->direction, m->rect, QRect(r.right() + 1 - menueEinzug - 6, r.center().y() - 5, 6, 10));
            const bool rtl = m->direction == Qt::RightToLeft;
            maler->setPen(QPen(farbe, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            maler->drawPolyline(QPolygonF{{rtl ? pfeil.right() : pfeil.left(), pfeil.top()},
                                          {rtl ? pfeil.left() : pfeil.right(), pfeil.center().y()},
                                          {rtl ? pfeil.right() : pfeil.left(), pfeil.bottom()}});
            rechts += kMenuePfeil;
        }
        maler->restore();
        const int links = menueEinzug + (spalte ? menueSymbol + menueLuecke : 2);
        if (zeile.isEmpty()) {
            menueTextMalen(*maler, *m, r, links, rechts, farbe, kuerzelLesen(this, option, widget));
            return;
        }
        // Two lines, centred together in the entry: the text, and the quiet line beneath it.
        const QFont klein = RivurSchrift::fussnote();
        const int oben = QFontMetrics(m->font).height();
        const int unten = QFontMetrics(klein).height();
        const int anfang = r.top() + (r.height() - oben - unten - 2) / 2;
        menueTextMalen(*maler, *m, QRect(r.left(), anfang, r.width(), oben), links, rechts, farbe,
                       kuerzelLesen(this, option, widget));
        const QRect zeileOrt = QStyle::visualRect(
            m->direction, m->rect,
            QRect(r.left() + links, anfang + oben + 2, std::max(0, r.width() - links - rechts), unten));
        maler->save();
        maler->setFont(klein);
        maler->setPen((aktiv ? RivurFarbe::textLeise : RivurFarbe::textBlass).jetzt());
        maler->drawText(
            zeileOrt,
            int(Qt::AlignVCenter | Qt::TextSingleLine) | int(QStyle::visualAlignment(m->direction, Qt::AlignLeft)),
            QFontMetrics(klein).elidedText(zeile, Qt::ElideRight, zeileOrt.width()));
        maler->restore();
        return;
    }
    case CE_ItemViewItem:
        // A chosen row's text keeps its colour on the light selection fill.
        if (const auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            v && gewaehlteZeile(option, widget)) {
            QStyleOptionViewItem eigen = *v;
            for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                eigen.palette.setBrush(gruppe, QPalette::HighlightedText, v->palette.brush(gruppe, QPalette::Text));
            QProxyStyle::drawControl(element, &eigen, maler, widget);
            return;
        }
        break;
    case CE_MenuEmptyArea:
        // A menu's, and a drop-down list's view's: the panel shows there.
        if (istPopup(widget) || (widget && istKombiListe(widget->window()))) return;
        break;
    case CE_ShapedFrame: {
        const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!f || !istTextFeld(widget) || f->frameShape != QFrame::StyledPanel) break;
        feldMalen(*maler, option->rect, widget->hasFocus(), widget);
        return;
    }
    case CE_HeaderSection:
    case CE_HeaderEmptyArea: {
        // A table's header: no bevel, a hairline below and between the columns.
        maler->save();
        const QRect r = option->rect;
        const QColor linie = RivurFarbe::text.mit(0.12);
        maler->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), linie);
        if (element == CE_HeaderSection) {
            const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(option);
            const bool letzte =
                h && (h->position == QStyleOptionHeader::End || h->position == QStyleOptionHeader::OnlyOneSection);
            if (!letzte) maler->fillRect(QRect(r.right(), r.top() + 4, 1, r.height() - 8), linie);
        }
        maler->restore();
        return;
    }
    case CE_Splitter: {
        // A hairline along the handle's middle.
        maler->save();
        const QRect r = option->rect;
        const QColor linie = RivurFarbe::text.mit(0.12);
        const QRect strich = option->state & State_Horizontal ? QRect(r.left() + r.width() / 2, r.top(), 1, r.height())
                                                              : QRect(r.left(), r.top() + r.height() / 2, r.width(), 1);
        // In bands: a handle as high as the window is a row each, which the raster engine would
        // hand to its thread pool (started for it in the first frame).
        Baender::inBaendern(*maler, strich, [&] { maler->fillRect(strich, linie); });
        maler->restore();
        return;
    }
    default: break;
    }
    QProxyStyle::drawControl(element, option, maler, widget);
}

void RivurStil::drawComplexControl(ComplexControl steuer, const QStyleOptionComplex* option, QPainter* maler,
                                   const QWidget* widget) const {
    switch (steuer) {
    case CC_ComboBox: {
        const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!c) break;
        const bool gold = knopfArt(widget) == KnopfArt::gold;
        const bool aktiv = c->state & State_Enabled;
        if (istDatum(widget)) {
            // The kit's text field, the calendar symbol where a drop-down has its chevron.
            maler->save();
            if (!aktiv) maler->setOpacity(maler->opacity() * 0.5);
            feldMalen(*maler, c->rect, c->state & State_HasFocus, widget);
            const QRect ort = subControlRect(CC_ComboBox, c, SC_ComboBoxArrow, widget);
            const QRectF symbol(ort.left(), ort.center().y() - kDatumSymbol / 2.0 + 0.5, kDatumSymbol, kDatumSymbol);
            Symbole::malen(*maler, symbol, QStringLiteral("calendar"),
                           ((c->state & State_Sunken) ? RivurFarbe::gold : RivurFarbe::textLeise).jetzt());
            maler->restore();
            return;
        }
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(c->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath form = abgerundet(r, gold ? 6 : feldRadius);
        if (!gold) {
            // The same field as a text field's beside it.
            if (!aktiv) maler->setOpacity(maler->opacity() * 0.5);
            umrandetFuellen(*maler, form, RivurFarbe::karte.jetzt());
            maler->setOpacity(1);
        }
        const QRect pfeil = subControlRect(CC_ComboBox, c, SC_ComboBoxArrow, widget);
        const QRect chevron(pfeil.left(), pfeil.top(), kChevron, pfeil.height());
        const QColor farbe = gold ? (aktiv ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt()
                                  : (aktiv ? RivurFarbe::textLeise : RivurFarbe::textBlass).jetzt();
        chevronMalen(*maler, chevron, farbe);
        if ((c->state & State_HasFocus) && (c->editable || tastatur(c)))
            fokusRingMalen(*maler, gold ? form : abgerundet(r.adjusted(0.5, 0.5, -0.5, -0.5), feldRadius));
        maler->restore();
        return;
    }
    case CC_Slider: {
        const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!s || s->orientation != Qt::Horizontal) break;
        // A thin track, gold up to the knob, and a white knob.
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        if (!(s->state & State_Enabled)) maler->setOpacity(maler->opacity() * 0.5);
        const QRect griff = subControlRect(CC_Slider, s, SC_SliderHandle, widget);
        const QRect rinne = subControlRect(CC_Slider, s, SC_SliderGroove, widget);
        const qreal mitte = griff.center().y() + 0.5;
        const QRectF spur(rinne.left() + 1, mitte - 2, rinne.width() - 2, 4);
        maler->fillPath(kapsel(spur), schalterAus.jetzt());
        const qreal bis = griff.center().x() + 0.5;
        const QRectF voll = s->upsideDown ? QRectF(bis, spur.top(), spur.right() - bis, 4)
                                          : QRectF(spur.left(), spur.top(), bis - spur.left(), 4);
        maler->fillPath(kapsel(voll), RivurFarbe::gold.jetzt());
        const qreal d = std::min(griff.width(), griff.height()) - 2;
        const QRectF knopf(griff.center().x() + 0.5 - d / 2, mitte - d / 2, d, d);
        maler->setPen(QPen(QColor(0, 0, 0, 50), 0.5));
        maler->setBrush(RivurFarbe::weiss.jetzt());
        maler->drawEllipse(knopf);
        if (tastatur(s)) {
            QPainterPath ring;
            ring.addEllipse(knopf.adjusted(-1, -1, 1, 1));
            fokusRingMalen(*maler, ring);
        }
        maler->restore();
        return;
    }
    case CC_ScrollBar: {
        const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!s) break;
        // No track of its own (the surface under it shows), a thin capsule as the handle.
        if (s->maximum <= s->minimum) return;
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QRect griff = subControlRect(CC_ScrollBar, s, SC_ScrollBarSlider, widget);
        const bool waagerecht = s->orientation == Qt::Horizontal;
        const QRectF g = waagerecht ? QRectF(griff).adjusted(1, 2, -1, -2) : QRectF(griff).adjusted(2, 1, -2, -1);
        const bool aktiv = (s->state & State_MouseOver) || (s->activeSubControls & SC_ScrollBarSlider);
        // In bands, so that a long handle keeps the raster engine's thread pool out (an
        // antialiased capsule has up to a few spans a row).
        Baender::inBaendern(
            *maler, g, [&] { maler->fillPath(kapsel(g), RivurFarbe::text.mit(aktiv ? 0.45 : 0.28)); }, 32);
        maler->restore();
        return;
    }
    case CC_ToolButton: {
        const auto* t = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (!t || (t->features & QStyleOptionToolButton::MenuButtonPopup)) break;
        const auto art = knopfArt(widget);
        const bool gold = art == KnopfArt::gold;
        // A tool button in the bordered look is a capsule as a bordered push button; in a filled
        // look (a prominent menu) the capsule is filled as a filled push button's.
        const bool gefuellt = art == KnopfArt::umrandetBetont || art == KnopfArt::zerstoerend;
        const bool umrandet = art == KnopfArt::umrandet || gefuellt;
        const bool menue =
            (t->features & QStyleOptionToolButton::HasMenu) && !qobject_cast<const Werkzeugknopf*>(widget);
        const bool flach = ((t->state & State_AutoRaise) || gold) && !umrandet;
        const bool aktiv = t->state & State_Enabled;
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(t->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath form = umrandet ? kapsel(r) : abgerundet(r, flach ? 8 : feldRadius);
        if (gefuellt) {
            if (!aktiv) maler->setOpacity(maler->opacity() * 0.5);
            maler->fillPath(form, gefuelltFlaeche(*art));
            if (t->state & (State_Sunken | State_On)) maler->fillPath(form, QColor(0, 0, 0, 28));
        } else if (umrandet) {
            if (!aktiv) maler->setOpacity(maler->opacity() * 0.5);
            umrandetMalen(*maler, form);
            if (t->state & (State_Sunken | State_On)) maler->fillPath(form, RivurFarbe::text.mit(0.08));
        } else if (flach) {
            if (aktiv && (t->state & (State_Sunken | State_On)))
                maler->fillPath(form, RivurFarbe::text.mit(0.10));
            else if (aktiv && (t->state & State_MouseOver))
                maler->fillPath(form, RivurFarbe::text.mit(0.06));
        } else {
            umrandetFuellen(*maler, form, RivurFarbe::karte.jetzt());
            if (t->state & (State_Sunken | State_On)) maler->fillPath(form, RivurFarbe::text.mit(0.08));
        }
        QStyleOptionToolButton beschriftung = *t;
        QRect innen = t->rect;
        const QColor farbe =
            gold       ? (aktiv ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt()
            : gefuellt ? gefuelltText(*art)
            : umrandet ? umrandetTextFarbe(widget, false)
                       : t->palette.color(aktiv ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        if (gold || umrandet) {
            beschriftung.palette.setColor(QPalette::ButtonText, farbe);
            beschriftung.palette.setColor(QPalette::WindowText, farbe);
        }
        if (menue) {
            const int r0 = flach ? 6 : 10;
            const QRect pfeil(innen.right() - r0 - kChevron + 1, innen.top(), kChevron, innen.height());
            const bool blass = widget && widget->property(kChevronBlass).toBool();
            chevronMalen(*maler, visualRect(t->direction, t->rect, pfeil),
                         gold || gefuellt ? farbe : (blass ? RivurFarbe::textBlass : RivurFarbe::textLeise).jetzt());
            innen.setRight(innen.right() - kChevron - kChevronAbstand);
        }
        if (umrandet) innen.adjust(kRandRand, 0, -kRandRand, 0);
        beschriftung.rect = visualRect(t->direction, t->rect, innen);
        beschriftung.state &= ~(State_Sunken | State_On);
        drawControl(CE_ToolButtonLabel, &beschriftung, maler, widget);
        if (tastatur(t))
            fokusRingMalen(*maler, umrandet ? kapsel(r.adjusted(0.5, 0.5, -0.5, -0.5))
                                            : abgerundet(r.adjusted(0.5, 0.5, -0.5, -0.5), flach ? 8 : feldRadius));
        maler->restore();
        return;
    }
    default: break;
    }
    QProxyStyle::drawComplexControl(steuer, option, maler, widget);
}

QIcon RivurStil::standardIcon(StandardPixmap art, const QStyleOption* option, const QWidget* widget) const {
    if (option == nullptr && (art == SP_ToolBarHorizontalExtensionButton || art == SP_ToolBarVerticalExtensionButton))
        return QIcon(new SpaetesSymbol(baseStyle(), art));
    return QProxyStyle::standardIcon(art, option, widget);
}
