#pragma once

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUuid>

class QAbstractItemView;
class Takt;
class Uebergang;
class Uhr;

// The painted upload tile over UploadKachelnModell: the preview (fitted on white for a floor
// plan, filling for a photo) in a 4:3 frame with rounded corners; over it a dark veil with
// the spinner, the wait mark while offline, or for a failed job "Nicht hochgeladen" with the
// buttons "Nochmal" and "Weg", which call the model. A tile comes in with a fade and a scale
// from 0.95 about its centre (the gentle motion). It takes the width of its view's other tiles
// (the view's property "kachelBreite") where the view gives one. In a grid that shows other
// tiles too, `uploads` is the model of its upload rows (the view's own model otherwise).
class UploadKachel : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr double ecken = 10;

    UploadKachel(QAbstractItemView& ansicht, Uhr& uhr, QAbstractItemModel* uploads = nullptr);

    // The tile in its item rectangle: 4:3 at the rectangle's width, from its top left, as the
    // photo tiles beside it stand.
    static QRectF kachel(const QRect& zelle);
    // Where a failed tile's two buttons are within its rectangle.
    static std::pair<QRectF, QRectF> knoepfe(const QRectF& kachel);
    // The preview's rectangle inside the frame: fitted or filling.
    static QRectF bildFlaeche(const QSizeF& bild, const QRectF& rahmen, bool einpassen);

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* e, QAbstractItemModel* modell, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* e, QAbstractItemView* ansicht, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    bool dreht() const;
    // How far the tile of job `id` has come in, 0 to 1; a job seen for the first time starts.
    double auftritt(const QUuid& id) const;

    QAbstractItemView& m_ansicht;
    QPointer<QAbstractItemModel> m_uploads;
    Uhr& m_uhr;
    Takt* m_takt;
    mutable QHash<QUuid, Uebergang*> m_auftritte;
};
