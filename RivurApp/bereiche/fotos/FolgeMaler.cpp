/*
 * Forwards each delegate call to one of two delegates, chosen per row by the model, after
 * translating the row's index into that of its source model. The choice always uses the combined
 * index, the forwarded call the source index.
 */
#include "bereiche/fotos/FolgeMaler.h"

#include "bereiche/fotos/GitterFolgeModell.h"

#include <QListView>

FolgeMaler::FolgeMaler(QListView& ansicht, GitterFolgeModell& folge, QAbstractItemDelegate* vorne,
                       QAbstractItemDelegate* hinten)
    : QStyledItemDelegate(&ansicht), m_folge(folge), m_vorne(vorne), m_hinten(hinten) {}

QAbstractItemDelegate* FolgeMaler::maler(const QModelIndex& index) const {
    return m_folge.hinten(index) ? m_hinten : m_vorne;
}

QSize FolgeMaler::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return maler(index)->sizeHint(option, m_folge.quelle(index));
}

void FolgeMaler::paint(QPainter* m, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    maler(index)->paint(m, option, m_folge.quelle(index));
}

bool FolgeMaler::editorEvent(QEvent* e, QAbstractItemModel*, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    const QModelIndex q = m_folge.quelle(index);
    // The view hands over the combined model, but the row's delegate needs the one its index
    // belongs to, which an index gives out only as const. A row without a valid source index
    // leaves the event unhandled.
    return q.isValid() && maler(index)->editorEvent(e, const_cast<QAbstractItemModel*>(q.model()), option, q);
}

bool FolgeMaler::helpEvent(QHelpEvent* e, QAbstractItemView* ansicht, const QStyleOptionViewItem& option,
                           const QModelIndex& index) {
    return maler(index)->helpEvent(e, ansicht, option, m_folge.quelle(index));
}
