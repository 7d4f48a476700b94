#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPersistentModelIndex>

// Two list models shown as one grid: the rows of `vorne`, then those of `hinten` (the photo
// tiles, then the uploads after the last of them). Inserts, removals, moves within one model,
// changes, layout changes and resets are passed on at their place. Each row keeps its own
// model's roles: read them through `quelle`.
class GitterFolgeModell : public QAbstractListModel {
    Q_OBJECT
public:
    GitterFolgeModell(QAbstractItemModel& vorne, QAbstractItemModel& hinten, QObject* eltern = nullptr);

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The row of either model behind `index`; invalid for an invalid one.
    QModelIndex quelle(const QModelIndex& index) const;
    // Whether `index` is a row of `hinten`.
    bool hinten(const QModelIndex& index) const;

private:
    void anschliessen(QAbstractItemModel& m);
    int versatz(const QAbstractItemModel* m) const;
    QModelIndex abbilden(const QModelIndex& quelle) const;

    QAbstractItemModel& m_vorne;
    QAbstractItemModel& m_hinten;
    QModelIndexList m_vorher;
    QList<QPersistentModelIndex> m_quellenVorher;
};
