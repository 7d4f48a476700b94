#include "support/Test.h"

#include "modell/AuswahlSpiegel.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <set>

namespace {

constexpr int markRolle = Qt::UserRole + 7;

// Rows with a mark each; counts every read of the mark.
class Marken : public QAbstractListModel {
public:
    std::vector<bool> marken;
    mutable int gelesen = 0;

    explicit Marken(int zeilen) : marken(size_t(zeilen), false) {}
    int rowCount(const QModelIndex& eltern = {}) const override { return eltern.isValid() ? 0 : int(marken.size()); }
    QVariant data(const QModelIndex& i, int rolle) const override {
        if (rolle == Qt::DisplayRole) return i.row();
        if (rolle != markRolle) return {};
        ++gelesen;
        return bool(marken[size_t(i.row())]);
    }
    void markieren(int zeile, bool an, QList<int> rollen = {markRolle}) {
        marken[size_t(zeile)] = an;
        emit dataChanged(index(zeile), index(zeile), rollen);
    }
    // A saved record: moved to the front, then its row changed (no roles named).
    void nachVorn(int zeile) {
        beginMoveRows({}, zeile, zeile, {}, 0);
        const bool m = marken[size_t(zeile)];
        marken.erase(marken.begin() + zeile);
        marken.insert(marken.begin(), m);
        endMoveRows();
        emit dataChanged(index(0), index(0));
    }
    void einfuegen(int zeile, std::vector<bool> neu) {
        beginInsertRows({}, zeile, zeile + int(neu.size()) - 1);
        marken.insert(marken.begin() + zeile, neu.begin(), neu.end());
        endInsertRows();
    }
    void entfernen(int zeile) {
        beginRemoveRows({}, zeile, zeile);
        marken.erase(marken.begin() + zeile);
        endRemoveRows();
    }
    void alleSetzen(const std::vector<bool>& neu, bool zuruecksetzen) {
        if (zuruecksetzen) beginResetModel();
        marken = neu;
        if (zuruecksetzen)
            endResetModel();
        else
            emit dataChanged(index(0), index(rowCount() - 1), {markRolle});
    }
    std::set<int> markierte() const {
        std::set<int> s;
        for (size_t i = 0; i < marken.size(); ++i)
            if (marken[i]) s.insert(int(i));
        return s;
    }
};

std::set<int> gewaehlt(const QItemSelectionModel& auswahl) {
    std::set<int> s;
    for (const QModelIndex& i : auswahl.selectedIndexes()) s.insert(i.row());
    return s;
}

TEST(AuswahlSpiegel, EineGespeicherteZeileLiestNurIhreMarke) {
    Marken m(10000);
    for (int r : {2, 3, 4, 5000, 9000}) m.marken[size_t(r)] = true;
    QItemSelectionModel auswahl(&m);
    AuswahlSpiegel spiegel(auswahl, markRolle);
    EXPECT_EQ(gewaehlt(auswahl), m.markierte());

    // A save of a marked and of an unmarked row, moved to the front each, and a change of
    // another role: a handful of reads, not one per row.
    m.gelesen = 0;
    m.nachVorn(5000);
    m.nachVorn(7000);
    m.markieren(8000, false, {Qt::DisplayRole});
    EXPECT_LE(m.gelesen, 4);
    EXPECT_EQ(gewaehlt(auswahl), m.markierte());
    EXPECT_TRUE(auswahl.isSelected(m.index(1)));  // the marked one saved first
    EXPECT_FALSE(auswahl.isSelected(m.index(0)));

    m.gelesen = 0;
    m.markieren(9500, true);
    m.markieren(3, false);
    EXPECT_LE(m.gelesen, 2);
    EXPECT_EQ(gewaehlt(auswahl), m.markierte());
}

TEST(AuswahlSpiegel, EinfuegenEntfernenUndGanzNeu) {
    Marken m(200);
    QItemSelectionModel auswahl(&m);
    AuswahlSpiegel spiegel(auswahl, markRolle);
    EXPECT_TRUE(auswahl.selection().isEmpty());

    m.einfuegen(10, {true, false, true});
    m.entfernen(0);
    EXPECT_EQ(gewaehlt(auswahl), (std::set<int>{9, 11}));

    // A change over many rows (all or none), and one over part of the list that leaves the
    // marks outside it as they are.
    std::vector<bool> neu(m.marken.size(), false);
    for (size_t i = 0; i < neu.size(); i += 3) neu[i] = true;
    m.alleSetzen(neu, false);
    EXPECT_EQ(gewaehlt(auswahl), m.markierte());
    for (int r = 40; r < 140; ++r) m.marken[size_t(r)] = r % 2 == 0;
    m.marken[151] = true;  // outside the change: not read, so not selected
    emit m.dataChanged(m.index(40), m.index(139), {markRolle});
    std::set<int> erwartet = m.markierte();
    erwartet.erase(151);
    EXPECT_EQ(gewaehlt(auswahl), erwartet);

    neu.assign(50, false);
    neu[7] = neu[8] = true;
    m.alleSetzen(neu, true);
    EXPECT_EQ(gewaehlt(auswahl), (std::set<int>{7, 8}));
}

}  // namespace
