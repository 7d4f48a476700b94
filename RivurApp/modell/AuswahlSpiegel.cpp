/*
 * Listens to the change, insert and reset signals of a list model and brings the selection into
 * line with a boolean role of its rows. Short ranges are compared row by row, and only rows that
 * differ are touched; long ones are put together as a new selection and applied in one step. The
 * data goes one way, from the model to the selection.
 */
#include "modell/AuswahlSpiegel.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

#include <algorithm>

namespace {
// Past this many rows a change is read as a whole: comparing each row with the selection costs
// as much as the selection has ranges.
constexpr int einzelnBis = 32;
}  // namespace

AuswahlSpiegel::AuswahlSpiegel(QItemSelectionModel& auswahl, int rolle, std::function<bool()> keine, QObject* eltern)
    : QObject(eltern), m_auswahl(&auswahl), m_rolle(rolle), m_keine(std::move(keine)) {
    // The signals are taken from the model the selection has at this moment, so it has to be set
    // before the mirror is built.
    const QAbstractItemModel* modell = auswahl.model();
    // Connected after the selection model's own handlers, which move or clear its ranges first.
    connect(modell, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& von, const QModelIndex& bis, const QList<int>& rollen) {
                // Only top-level rows are mirrored. An empty role list means that any role may
                // have changed.
                if (!von.parent().isValid() && (rollen.isEmpty() || rollen.contains(m_rolle)))
                    lesen(von.row(), bis.row());
            });
    connect(modell, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& eltern, int von, int bis) {
        if (!eltern.isValid()) lesen(von, bis);
    });
    connect(modell, &QAbstractItemModel::modelReset, this, &AuswahlSpiegel::allesLesen);
    allesLesen();
}

void AuswahlSpiegel::allesLesen() {
    if (!m_auswahl || !m_auswahl->model()) return;
    if (m_keine && m_keine()) {
        if (m_auswahl->hasSelection()) m_auswahl->clearSelection();
        return;
    }
    // An empty model gives the range 0 to -1, which reads no row.
    neuLesen(0, m_auswahl->model()->rowCount() - 1);
}

void AuswahlSpiegel::lesen(int von, int bis) {
    if (!m_auswahl || !m_auswahl->model()) return;
    // When no row is marked, even a change of one row clears the whole selection.
    if (m_keine && m_keine()) return allesLesen();
    const QAbstractItemModel& modell = *m_auswahl->model();
    von = std::max(von, 0);
    bis = std::min(bis, modell.rowCount() - 1);
    if (von > bis) return;
    // Rows 0 to 31 are a difference of 31 and are still compared one by one; rows 0 to 32 are read
    // as a whole.
    if (bis - von >= einzelnBis) return neuLesen(von, bis);
    QItemSelection hinzu, weg;
    for (int r = von; r <= bis; ++r) {
        const QModelIndex i = modell.index(r, 0);
        const bool an = i.data(m_rolle).toBool();
        if (an != m_auswahl->isSelected(i)) (an ? hinzu : weg).select(i, i);
    }
    if (!weg.isEmpty()) m_auswahl->select(weg, QItemSelectionModel::Deselect);
    if (!hinzu.isEmpty()) m_auswahl->select(hinzu, QItemSelectionModel::Select);
}

void AuswahlSpiegel::neuLesen(int von, int bis) {
    const QAbstractItemModel& modell = *m_auswahl->model();
    const QItemSelection jetzt = m_auswahl->selection();
    // The selection outside the rows read stays as it is.
    QItemSelection soll;
    // A range that reaches over the rows read is cut in two: with rows 4 to 6 read, a selected
    // range of 2 to 9 leaves 2 to 3 and 7 to 9.
    for (const QItemSelectionRange& b : jetzt) {
        if (b.top() < von)
            soll.append(QItemSelectionRange(modell.index(b.top(), b.left()),
                                            modell.index(std::min(b.bottom(), von - 1), b.right())));
        if (b.bottom() > bis)
            soll.append(QItemSelectionRange(modell.index(std::max(b.top(), bis + 1), b.left()),
                                            modell.index(b.bottom(), b.right())));
    }
    // The marked rows read, in runs of one range each.
    int anfang = -1;
    // The loop goes one step past the end, where a row counts as unmarked, so that a run up to the
    // last row is closed too: with rows 0 to 4 read and 3 and 4 marked, the range 3 to 4 is added
    // at r = 5.
    for (int r = von; r <= bis + 1; ++r) {
        const bool an = r <= bis && modell.index(r, 0).data(m_rolle).toBool();
        if (an && anfang < 0) anfang = r;
        if (!an && anfang >= 0) {
            soll.select(modell.index(anfang, 0), modell.index(r - 1, 0));
            anfang = -1;
        }
    }
    // ClearAndSelect replaces everything, which is why the parts outside were carried over above.
    // An equal selection is left alone.
    if (soll != jetzt) m_auswahl->select(soll, QItemSelectionModel::ClearAndSelect);
}
