#pragma once

#include "design/Knopfname.h"

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>

class BildKachelModell;
class QListView;

// What the painted tiles of the photo and plan grids share: the picture's 4:3 place at the top
// of its cell, the picture asked of the tile model at the painter's resolution, the focus ring,
// the tooltips of the painted buttons, and the mouse. A left press is remembered for its tile
// (by the id in `kennungRolle`); a move past the drag distance on the pressed tile starts its
// drag when it may be dragged; a release on the pressed tile is its click.
class KachelMaler : public QStyledItemDelegate, public GemalteKnoepfe {
public:
    static constexpr double ecken = 10;

    KachelMaler(QListView& ansicht, int kennungRolle);

    // The picture's place in a cell: the cell's width, 4:3, at its top.
    static QRectF bildRechteck(const QRect& zelle);

    bool helpEvent(QHelpEvent* e, QAbstractItemView* sicht, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool editorEvent(QEvent* e, QAbstractItemModel* modell, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The picture of `pfad` sized for `flaeche` at the painter's resolution; asked of the tile
    // model when it has none yet and has not failed on it.
    static std::optional<QImage> bildFuer(QPainter& maler, BildKachelModell& kacheln, const QString& pfad,
                                          const QRectF& flaeche);
    // A grid's cells are a tile and the gap after it, each tile centred in its cell, so its first
    // column would stand half a gap in from the grid's edge: the viewport starts half a gap
    // further left, and the tiles line up with the hint, card and header above the grid.
    static void buendig(QListView& gitter, int spaltenAbstand);
    // The dotted gold ring of the focused tile around its picture.
    static void fokusMalen(QPainter& maler, const QStyleOptionViewItem& option, const QRectF& bild);

protected:
    QListView& ansicht() const { return m_ansicht; }
    // The tile width the grid decided for its cells.
    int kachelBreite() const;

    // Whether the tile may be dragged now.
    virtual bool ziehbar(const QModelIndex& index) const = 0;
    // Starts the tile's drag.
    virtual void ziehen(const QModelIndex& index, const QRectF& bild) = 0;
    // A release at `ort` on the tile pressed before; true when the tile took it.
    virtual bool klicken(const QModelIndex& index, const QStyleOptionViewItem& option, QPointF ort) = 0;

private:
    QListView& m_ansicht;
    int m_kennungRolle;
    std::optional<QPoint> m_druck;
    QString m_gedrueckt;
};
