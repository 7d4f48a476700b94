#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemModel;
class QItemSelectionModel;
class QModelIndex;

// Mirrors a true/false role of a list model into a selection model (the rows whose role is true
// are selected), so that assistive technology reads marked rows as selected while the painter
// draws from the model's roles. A row's role is read only when the row arrives or a dataChanged
// over it names the role (or no role); rows that move or go keep or take their selection in the
// selection model itself. A reset or a layout change reads every row once. So a change of one
// row costs the same in a list of a hundred rows as in one of a hundred thousand. `keine`, when
// given, says that no row is marked: a whole read then clears the selection without reading.
class AuswahlSpiegel : public QObject {
public:
    AuswahlSpiegel(QItemSelectionModel& auswahl, int rolle, std::function<bool()> keine = {},
                   QObject* eltern = nullptr);

private:
    void allesLesen();
    // Rows [von, bis]: each compared with the selection, or, past a few, read into it anew.
    void lesen(int von, int bis);
    void neuLesen(int von, int bis);

    QPointer<QItemSelectionModel> m_auswahl;
    int m_rolle;
    std::function<bool()> m_keine;
};
