/*
 * Joins two source models into one flat list purely by shifting row numbers. No rows are copied:
 * reads go straight through to the source, and each source's change signals are repeated with rows
 * moved by the offset of that source. Because `rowCount` is computed live, the begin and end calls
 * have to bracket the source's own change exactly. Both sources are held by reference and must
 * outlive this model.
 */
#include "bereiche/fotos/GitterFolgeModell.h"

GitterFolgeModell::GitterFolgeModell(QAbstractItemModel& vorne, QAbstractItemModel& hinten, QObject* eltern)
    : QAbstractListModel(eltern), m_vorne(vorne), m_hinten(hinten) {
    anschliessen(m_vorne);
    anschliessen(m_hinten);
}

// The front model starts at row 0, the back one after the front's current last row. With 3 front
// rows, back row 1 is shown as row 4.
int GitterFolgeModell::versatz(const QAbstractItemModel* m) const { return m == &m_hinten ? m_vorne.rowCount() : 0; }

void GitterFolgeModell::anschliessen(QAbstractItemModel& m) {
    const QAbstractItemModel* q = &m;
    // Only top-level changes are passed on; a valid parent means child rows, which a flat list has
    // no place for. The begin and end handlers test the same condition, so the calls stay paired.
    connect(&m, &QAbstractItemModel::rowsAboutToBeInserted, this, [this, q](const QModelIndex& e, int von, int bis) {
        if (!e.isValid()) beginInsertRows({}, von + versatz(q), bis + versatz(q));
    });
    connect(&m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& e) {
        if (!e.isValid()) endInsertRows();
    });
    connect(&m, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this, q](const QModelIndex& e, int von, int bis) {
        if (!e.isValid()) beginRemoveRows({}, von + versatz(q), bis + versatz(q));
    });
    connect(&m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& e) {
        if (!e.isValid()) endRemoveRows();
    });
    // The target row is shifted by the same offset as the range, since both belong to the same
    // source.
    connect(&m, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this, q](const QModelIndex& e, int von, int bis, const QModelIndex& ziel, int zeile) {
                if (!e.isValid() && !ziel.isValid())
                    beginMoveRows({}, von + versatz(q), bis + versatz(q), {}, zeile + versatz(q));
            });
    connect(&m, &QAbstractItemModel::rowsMoved, this, [this](const QModelIndex& e, int, int, const QModelIndex& ziel) {
        if (!e.isValid() && !ziel.isValid()) endMoveRows();
    });
    connect(&m, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& von, const QModelIndex& bis, const QList<int>& rollen) {
                if (von.parent().isValid()) return;
                emit dataChanged(abbilden(von.siblingAtColumn(0)), abbilden(bis.siblingAtColumn(0)), rollen);
            });
    connect(&m, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&m, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    // A layout change of either model: the shown rows' persistent indexes follow their source rows.
    connect(&m, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        emit layoutAboutToBeChanged();
        // Taken after the signal above, because listeners may create persistent indexes in answer
        // to it. The source indexes are stored as persistent ones so that the source itself moves
        // them to their new rows.
        m_vorher = persistentIndexList();
        m_quellenVorher.clear();
        for (const QModelIndex& i : std::as_const(m_vorher)) m_quellenVorher.append(QPersistentModelIndex(quelle(i)));
    });
    connect(&m, &QAbstractItemModel::layoutChanged, this, [this] {
        QModelIndexList nachher;
        // A source row that is gone yields an invalid index instead of being skipped, which keeps
        // both lists equally long and in step for `changePersistentIndexList`.
        for (const QPersistentModelIndex& q : std::as_const(m_quellenVorher)) nachher.append(abbilden(q));
        changePersistentIndexList(m_vorher, nachher);
        m_vorher.clear();
        m_quellenVorher.clear();
        emit layoutChanged();
    });
}

int GitterFolgeModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : m_vorne.rowCount() + m_hinten.rowCount();
}

QModelIndex GitterFolgeModell::quelle(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return {};
    const int n = m_vorne.rowCount();
    return index.row() < n ? m_vorne.index(index.row(), 0) : m_hinten.index(index.row() - n, 0);
}

bool GitterFolgeModell::hinten(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.row() >= m_vorne.rowCount();
}

QModelIndex GitterFolgeModell::abbilden(const QModelIndex& q) const {
    // Indexes of a foreign model map to nothing, as their row number would otherwise be read as
    // one of ours.
    if (!q.isValid() || (q.model() != &m_vorne && q.model() != &m_hinten)) return {};
    return index(q.row() + versatz(q.model()), 0);
}

QVariant GitterFolgeModell::data(const QModelIndex& index, int rolle) const {
    const QModelIndex q = quelle(index);
    return q.isValid() ? q.data(rolle) : QVariant();
}

Qt::ItemFlags GitterFolgeModell::flags(const QModelIndex& index) const {
    const QModelIndex q = quelle(index);
    return q.isValid() ? q.flags() : Qt::NoItemFlags;
}
