#pragma once

#include "design/Bewegung.h"

#include <QAbstractButton>

#include <optional>

class Takt;
class Uhr;
enum class KnopfArt;

// A button in one of the three styles:
// - druck: draws its label (symbol and text in the widget's font and colour) and only adds
//   press feedback: shrinks to 0.97 while pressed, or dims to 0.7 under reduce motion;
// - haupt: the full-width capsule of a main action on tinted glass, body semibold, at least
//   50 high, 20 inner margin left and right, half opacity when disabled, shrinks when pressed;
// - verweis: a link, at least 44 × 44 (all of it hit area), dims to 0.6 while pressed.
// `knopfStil` with a bordered look puts a press or link button on a capsule as the application
// style draws bordered push buttons; a filled look (`umrandetBetont`, `zerstoerend`) fills the
// capsule of any style, the main one at its own size; a button with the keyboard focus shows
// the focus ring.
class RivurKnopf : public QAbstractButton {
    Q_OBJECT
public:
    enum class Stil { druck, haupt, verweis };
    RivurKnopf(Stil stil, const QString& text, Uhr& uhr, QWidget* eltern = nullptr);
    ~RivurKnopf() override;

    Stil stil() const { return m_stil; }
    void setzeSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }

    // Scale and opacity the button is drawn with at the clock's time.
    double skala() const;
    double deckkraft() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Font of the main style's label.
    static QFont hauptSchrift();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    // Draws the whole button with `maler` (as the paint event does, onto any device of the
    // button's size).
    void malen(QPainter& maler);
    // Draws the label into `innen` (the area inside the margins); the painter already carries
    // the press transform and opacity.
    virtual void beschriftungMalen(QPainter& maler, const QRectF& innen);
    virtual qreal beschriftungBreite() const;
    // The label's colour in the button's look.
    QColor beschriftungsFarbe() const;
    virtual bool animiertNoch() const;
    Uhr& uhr() const { return *m_uhr; }
    Takt& takt() const { return *m_takt; }

private:
    void druckAendern(bool gedrueckt);
    // Drawn on a capsule (`knopfStil` with a bordered look; the main style only with a filled one).
    bool umrandet() const;
    // The look's filled capsule (`umrandetBetont`, `zerstoerend`), if it has one.
    std::optional<KnopfArt> gefuellt() const;
    Stil m_stil;
    QString m_symbol;
    Uhr* m_uhr;
    AnimWert m_druck{0};
    Takt* m_takt;
};

// Font for `text` so that it fits `breite`: with `straffen` the letter spacing first tightens
// (by at most 4 % of the size), then the size shrinks, down to `minSkala` of it.
QFont einpassen(QFont schrift, const QString& text, qreal breite, qreal minSkala, bool straffen = false);
