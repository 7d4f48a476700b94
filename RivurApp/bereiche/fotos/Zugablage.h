#pragma once

#include "bereiche/fotos/Zugordnung.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemView;
class QMimeData;
class QModelIndex;
class QWidget;

// The drop side of a reorder drag over a grid of tiles: it watches the view's viewport and
// reports to its `Zugordnung` the tile under the pointer (by `id` of its index) and the gaps
// between tiles as the container (the empty id). Only drags that carry our own format and
// that the controller registered are taken, so text dragged in from elsewhere never counts;
// their content is never read.
class Zugablage : public QObject {
    Q_OBJECT
public:
    static inline const QString format = QStringLiteral("application/x-rivur-zugordnung");

    Zugablage(QAbstractItemView& ansicht, Zugordnung& zug, std::function<QString(const QModelIndex&)> id);

    // The drag item of a tile: its path as plain text and our own format beside it.
    static QMimeData* daten(const QString& pfad);
    // Starts the drag of a tile: registers it with its hooks, runs the platform's drag and
    // ends it when that returns (dropped anywhere or cancelled).
    static void ziehen(QWidget* quelle, Zugordnung& zug, const QString& id, const QString& pfad,
                       Zugordnung::Handlung handlung, const QPixmap& vorschau = {});

    // The picture under the pointer while a tile is dragged: `bild` in a frame of `groesse`
    // with rounded corners (radius 10) and nothing outside them, filling the frame (cut at its
    // long sides) or, with `einpassen`, fitted whole onto `grund`. Empty for an empty image.
    static QPixmap vorschau(const QImage& bild, QSize groesse, bool einpassen, const QColor& grund = Qt::transparent);

    // The target the drag is over now, if any.
    const std::optional<QString>& ueber() const { return m_ueber; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    QString zielAn(const QPoint& punkt) const;

    QAbstractItemView& m_ansicht;
    // The viewport watched: events are told by it, not through the view, which is only partly
    // there while it is being destroyed and its viewport with it.
    QPointer<QWidget> m_flaeche;
    Zugordnung& m_zug;
    std::function<QString(const QModelIndex&)> m_id;
    std::optional<QString> m_ueber;
};
