#pragma once

#include <QStyledItemDelegate>

class GitterFolgeModell;
class QListView;

// The delegate of a grid over a GitterFolgeModell: each row painted and handled by its own
// kind's delegate (`vorne` or `hinten`, both owned by the view), which sees the row of its own
// model.
class FolgeMaler : public QStyledItemDelegate {
public:
    FolgeMaler(QListView& ansicht, GitterFolgeModell& folge, QAbstractItemDelegate* vorne,
               QAbstractItemDelegate* hinten);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* m, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* e, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* e, QAbstractItemView* ansicht, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    QAbstractItemDelegate* vorne() const { return m_vorne; }
    QAbstractItemDelegate* hinten() const { return m_hinten; }

private:
    QAbstractItemDelegate* maler(const QModelIndex& index) const;

    GitterFolgeModell& m_folge;
    QAbstractItemDelegate* m_vorne;
    QAbstractItemDelegate* m_hinten;
};
