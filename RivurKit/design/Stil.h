#pragma once

#include "design/Farbe.h"

#include <QProxyStyle>

#include <optional>

class QAction;
class QCheckBox;
class QPainterPath;

// How a push button, a menu button or a drop-down is drawn:
// - text: its label alone in its own colour (a flat button);
// - verweis: a text button with a hit area of at least 44 × 44;
// - haupt: the full-width capsule of a main action on tinted glass, body semibold, at least 50 high;
// - umrandet: a `feld` capsule with the label in its own colour (the default of a push button);
// - umrandetBetont: a capsule in the tint colour with the label on it;
// - zerstoerend: a capsule in the error colour with the label in white (dark on the dark
//   appearance's light red): a destructive action in the prominent look;
// - gold: a drop-down or menu button as a gold text with its chevron, without a background.
enum class KnopfArt { text, verweis, haupt, umrandet, umrandetBetont, zerstoerend, gold };

// Gives a push button, tool button or combo box its look; screens use this instead of style
// sheets or palettes of their own.
void knopfStil(QWidget* knopf, KnopfArt art);
// The look given with `knopfStil`; none when the widget has the default look.
std::optional<KnopfArt> knopfArt(const QWidget* knopf);
// A flat menu button's chevron in the palest text colour instead of the quiet one (a line in
// the small-title look).
void chevronBlass(QWidget* knopf);

// Label colour of a bordered, text or link button: the tint colour unless the button's palette
// sets its own (a destructive action, say); on the prominent look the colour for text on the
// tint. So toolbar and sheet buttons share one colour.
QColor umrandetTextFarbe(const QWidget* knopf, bool betont);
// Fill of a bordered capsule: `feld`, in dark lifted towards the text colour so that it shows on
// cards and sheets alike.
QColor umrandetFlaeche();
// The fill of a chosen row in a table or list: the tint at low opacity over the row's surface,
// light enough that the row's text and dots keep their own colours and read on it in both
// appearances. The application style draws it for every item view but a drop-down's open list.
QColor auswahlFlaeche();
// The bordered capsule: `umrandetFlaeche` inside a hairline of the text colour, so that the
// button shows on a white card, on the raised fill and on the background alike.
void umrandetMalen(QPainter& maler, const QPainterPath& form);
// Fill and label colour of the filled looks (`umrandetBetont`, `zerstoerend`).
QColor gefuelltFlaeche(KnopfArt art);
QColor gefuelltText(KnopfArt art);

// A check box that stays a box with a tick (choosing rows), not a switch.
void alsHaken(QCheckBox* kasten);
// A switch that, while disabled, is drawn fully opaque (`deckend`): it waits for its own work
// to end (a stamping run), not for something it lacks, which the faded look says.
void gesperrtDeckend(QCheckBox* schalter, bool deckend);

// A menu entry of a destructive action: its text and its symbol in the error colour, in every
// menu (the style draws the symbol in that colour, whatever colour it was made in).
void alsZerstoerend(QAction* eintrag);
bool istZerstoerend(const QAction* eintrag);
// A menu entry of two lines: its text, and `zeile` beneath it in the caption size and the quiet
// colour (a text block's name over its first line). The style measures and draws both; `zeile`
// is elided at its end where the menu is narrower.
void mitUnterzeile(QAction* eintrag, const QString& zeile);
QString unterzeile(const QAction* eintrag);

// The keyboard focus ring: 2 pixels in the tint colour along `form`, which lies inside the
// widget so that nothing clips it.
void fokusRingMalen(QPainter& maler, const QPainterPath& form);
// Whether a widget shows its focus ring now: it has the focus, and it came by keyboard.
bool zeigtFokusRing(const QWidget* widget);

// The application's style: Fusion, with the controls the screens use drawn in the design:
// check boxes as switches (label leading, switch trailing), radio choices as a circle and a
// filled check circle, push buttons in the looks of `KnopfArt`, combo boxes and menu buttons as
// drop-downs (text elided before a chevron), line and text edits and the date field
// (`Datumsfeld`) as rounded fields on the card's fill with a hairline, menus with their section headers inside, thin scroll bars without arrows, splitters
// as hairlines and a focus ring in the tint colour. Colours come from the tokens of the current
// appearance. The overflow buttons' icons of menu and tool bars are made when first needed:
// Qt reads them from PNG files through QImageReader, which loads every image format plugin.
class RivurStil final : public QProxyStyle {
    Q_OBJECT
public:
    RivurStil();

    // Measures of the switch: the track, and the indicator with the focus ring's room around it.
    static constexpr int schalterBreite = 38;
    static constexpr int schalterHoehe = 22;
    static constexpr int ringRaum = 3;
    // Track of the switch while off: the text colour, faint, so that it shows on light and dark
    // surfaces alike.
    static constexpr Farbe schalterAus{0x1B1A18, 0xF2F1EE, 0.16, 0.22};
    // Corner radius of fields.
    static constexpr qreal feldRadius = 10;
    // Width of a scroll bar and of its handle.
    static constexpr int rollBreite = 10;
    // Menus and drop-down lists: the panel's corner radius, the padding between its edge and
    // the entries, an entry's least height, where an entry's symbol column starts (from the
    // entry's edge), the symbol's size and the room after it before the text.
    static constexpr qreal menueRadius = 10;
    static constexpr int menueRand = 4;
    static constexpr int menueZeile = 28;
    static constexpr int menueEinzug = 8;
    static constexpr int menueSymbol = 16;
    static constexpr int menueLuecke = 8;
    // Room around a popup's panel (menu, drop-down list, tooltip) for its shadow where the
    // display composites; without a compositor the panel fills the window, rounded by a mask.
    static constexpr int popupSchatten = 10;
    // Fill and edge of a popup's panel: the card in light and the raised surface in dark, with
    // a hairline that shows against the card and the background in both appearances.
    static QColor popupFlaeche();
    static QColor popupKante();
    // Whether the display composites `widget`'s windows (translucent pixels show what lies
    // behind): a compositing manager runs on X11; other platforms always do. Tests set it.
    static bool zusammengesetzt();
    static void zusammengesetztVorgeben(std::optional<bool> an);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    int pixelMetric(PixelMetric metrik, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* rueckgabe) const override;
    QSize sizeFromContents(ContentsType art, const QStyleOption* option, const QSize& inhalt,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl steuer, const QStyleOptionComplex* option, SubControl teil,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* maler,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl steuer, const QStyleOptionComplex* option, QPainter* maler,
                            const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap art, const QStyleOption* option, const QWidget* widget) const override;

private:
    // Places a drop-down's open list below its box (see `polish`).
    QObject* m_kombiListe;
    // Keeps an open menu inside its window.
    QObject* m_menueOrt;
};
