#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QUuid>

// A row of a picker: the record's id (null for the "none" row) and its text.
struct WahlEintrag {
    QUuid id;
    QString text;
    friend bool operator==(const WahlEintrag&, const WahlEintrag&) = default;
};

// The rows of a picker of listings or contacts, the "none" row first. Pickers list every record
// of the office, so the rows are kept flat: the first fill is one insertion, a change of texts
// alone changes those rows, and another set of records replaces the rows in one reset (a picker
// keeps no scroll place or selection of its own; the form sets the chosen row again).
class WahlListe : public QAbstractListModel {
public:
    explicit WahlListe(QObject* eltern = nullptr) : QAbstractListModel(eltern) {}

    static constexpr int idRolle = Qt::UserRole + 1;

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override {
        return eltern.isValid() ? 0 : int(m_zeilen.size());
    }
    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!index.isValid() || index.row() >= m_zeilen.size()) return {};
        if (rolle == Qt::DisplayRole) return m_zeilen[index.row()].text;
        if (rolle == idRolle) return m_zeilen[index.row()].id;
        return {};
    }

    int anzahl() const { return int(m_zeilen.size()); }
    const QString& anzeige(int zeile) const { return m_zeilen[zeile].text; }
    const QUuid& schluessel(int zeile) const { return m_zeilen[zeile].id; }
    // The row of an id, -1 when no row holds it.
    int zeileVon(const QUuid& id) const {
        for (qsizetype i = 0; i < m_zeilen.size(); ++i)
            if (m_zeilen[i].id == id) return int(i);
        return -1;
    }

    void setzen(QList<WahlEintrag> neu) {
        if (neu == m_zeilen) return;
        if (m_zeilen.isEmpty()) {
            beginInsertRows({}, 0, int(neu.size()) - 1);
            m_zeilen = std::move(neu);
            endInsertRows();
            return;
        }
        const bool gleicheIds = neu.size() == m_zeilen.size() &&
                                std::equal(neu.cbegin(), neu.cend(), m_zeilen.cbegin(),
                                           [](const WahlEintrag& a, const WahlEintrag& b) { return a.id == b.id; });
        if (!gleicheIds) {
            beginResetModel();
            m_zeilen = std::move(neu);
            endResetModel();
            return;
        }
        int lauf = -1;
        for (int i = 0; i <= int(neu.size()); ++i) {
            const bool anders = i < neu.size() && neu[i].text != m_zeilen[i].text;
            if (anders) m_zeilen[i].text = neu[i].text;
            if (anders && lauf < 0) lauf = i;
            if (!anders && lauf >= 0) {
                emit dataChanged(index(lauf), index(i - 1));
                lauf = -1;
            }
        }
    }

private:
    QList<WahlEintrag> m_zeilen;
};
