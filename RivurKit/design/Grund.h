#pragma once

#include "design/Farbe.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

// The screen background: the soft 3×3 mesh (plain `grund` under reduce transparency),
// optionally warmed by a gold glow near the top right. Screens use it as their root widget
// and put their content into its layout.
class RivurGrund : public QWidget {
    Q_OBJECT
public:
    explicit RivurGrund(bool goldHauch = false, QWidget* eltern = nullptr);
    bool goldHauch() const { return m_goldHauch; }

    static void malen(QPainter& maler, const QRectF& rechteck, bool goldHauch);
    // Lets a list or form inside the background show it through: no frame, no filled
    // viewport, transparent base.
    static void durchscheinen(QAbstractScrollArea* flaeche);
    // The mesh rasterised at a small size for one scheme; cached per scheme.
    static QImage netz(bool dunkel);
    // The mesh's exact channel values (0 to 255) at that small size, row by row.
    static const std::vector<std::array<float, 3>>& netzWerte(bool dunkel);
    // The mesh at `groesse` pixels: interpolated from the exact values and dithered, so that
    // it shows no bands at 8 bits per channel; the background paints this at whole pixels.
    // With `hauch` (the breath's radius in pixels) the gold breath is in it, dithered alike.
    static QImage netzGeglaettet(bool dunkel, QSize groesse, qreal hauch = 0);
    // Only the part `teil` of that picture (the same pixels as there); a background much larger
    // than a screen is painted from such parts, those its painter paints.
    static QImage netzGeglaettet(bool dunkel, QSize groesse, qreal hauch, const QRect& teil);
    // The gold breath: `hauchFarbe` at 0.78/0.05 of the rectangle, gone at `hauchRadius`.
    static constexpr qreal hauchRadius = 420;
    static QColor hauchFarbe(bool dunkel);
    // Control points of the mesh as unit points, row by row.
    static const std::array<QPointF, 9>& netzPunkte();

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    bool m_goldHauch;
};

// The gold glow that highlighted cards put over their card colour.
class GoldGluehen : public QWidget {
    Q_OBJECT
public:
    explicit GoldGluehen(QWidget* eltern = nullptr);
    // Over `unter` (the card colour beneath, which the rectangle then covers) the glow is
    // dithered in the final colours and shows no bands; without it, over what is there.
    static void malen(QPainter& maler, const QRectF& rechteck, const std::optional<QColor>& unter = std::nullopt);
    // The same glow over `unter` as a brush laid onto `rechteck` (the dithered picture); none
    // where the painter does not map the rectangle onto whole device pixels.
    static std::optional<QBrush> pinsel(const QPainter& maler, const QRectF& rechteck, const QColor& unter);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
};

// The glass surface of floating controls: a translucent surface with a hairline and an
// optional tint; with reduce transparency or increased contrast an opaque `flaeche` in the
// shape with a 1 pixel `linie` outline (tint and interaction do not apply there).
struct RivurGlas {
    static bool undurchsichtig();
    // `gedrueckt` brightens an interactive surface while it is pressed.
    // `dicht`: a container floating over content that scrolls beneath it (a bar over the rows
    // and photos of a list) lies on a frosted layer of the background, which stands in for the
    // blur the platform's glass has, so its own text stays legible.
    static void malen(QPainter& maler, const QPainterPath& form, const std::optional<QColor>& tint = std::nullopt,
                      bool interaktiv = false, bool gedrueckt = false, bool dicht = false);
    // Rows of a band for glass and the shapes drawn on it.
    static constexpr int glasBand = 16;
    // The frosted layer's share of the background under a `dicht` glass.
    static constexpr qreal frostAnteil = 0.6;

private:
    static void glasMalen(QPainter& maler, const QPainterPath& form, const QRectF& r, const std::optional<QColor>& tint,
                          bool interaktiv, bool gedrueckt, bool dicht);
};

// Fills `form` and draws its 1 pixel `linie` outline on top.
void umrandetFuellen(QPainter& maler, const QPainterPath& form, const QColor& fuellung);

// A container on glass floating over content: the dense glass (`RivurGlas::malen` with `dicht`).
class GlasFlaeche : public QWidget {
    Q_OBJECT
public:
    enum class Form { kapsel, kreis, rechteck };
    explicit GlasFlaeche(Form form = Form::kapsel, qreal radius = 16, QWidget* eltern = nullptr);
    void setzeTint(std::optional<QColor> tint);
    void setzeInteraktiv(bool interaktiv);
    QPainterPath form() const;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    Form m_form;
    qreal m_radius;
    std::optional<QColor> m_tint;
    bool m_interaktiv = false;
};

// The card look: `karte` in a rounded rectangle with a 1 pixel `linie` outline, no shadow;
// its content sits `abstand` pixels inside (the contents margins). The inset is the card's: a
// card with one keeps its layout's own margins at 0, so that content never sits the inset twice
// inside. Follows appearance changes.
class Karte : public QWidget {
    Q_OBJECT
public:
    // The screens' card: `Radius::m` corners, no inset (the card's layout sets its margins).
    explicit Karte(QWidget* eltern = nullptr);
    Karte(qreal radius, qreal abstand, QWidget* eltern = nullptr);
    // A card that stands out: the gold glow over the card colour, inside the card's shape.
    void setzeGoldGluehen(bool an);
    static void malen(QPainter& maler, const QRectF& rechteck, qreal radius, bool goldGluehen = false);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    qreal m_radius;
    bool m_eingerueckt;
    bool m_gluehen = false;
};
