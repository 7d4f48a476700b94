#pragma once

#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QTableView>

#include <QStyledItemDelegate>

class QStyleOptionViewItem;

// A table's header in the kit's look: each title in the caption style at medium weight in the
// quiet text colour, aligned as its column's cells (the model's TextAlignmentRole for the header),
// no separators between the columns, a hairline below, and the sorted column's direction as the
// kit's chevron beside its title. Selected rows leave the titles as they are.
class TabellenKopf : public QHeaderView {
    Q_OBJECT
public:
    explicit TabellenKopf(QWidget* eltern = nullptr);

    static QFont schrift();
    // Inner margin of a title, as the cells keep theirs.
    static constexpr int rand = 6;
    // Side of the sort chevron and its distance from the title.
    static constexpr int chevron = 10;
    static constexpr int chevronAbstand = 4;
    // Where the title of a section is drawn, and where its chevron (empty when it has none), in
    // the header's coordinates.
    QRect titelRechteck(int spalte) const;
    QRect chevronRechteck(int spalte) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* maler, const QRect& rechteck, int spalte) const override;
    QSize sectionSizeFromContents(int spalte) const override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

public:
    // The room a title needs uncut, its chevron included.
    int titelBreite(int spalte) const { return sectionSizeFromContents(spalte).width(); }
    // While a mouse button is down on the header: a resize now is the user's.
    bool gezogen() const { return m_gezogen; }

private:
    bool m_gezogen = false;
    struct Titel {
        QString text;  // elided where the section is too narrow
        QRect ort;
        bool hinten = false;
    };
    Titel titelIn(const QRect& abschnitt, int spalte) const;
    QRect chevronIn(const QRect& abschnitt, int spalte) const;
};

// A table's plain cell: its text on one line in the small text style, in the quiet text colour
// (on a selected row too), aligned by the model's TextAlignmentRole,
// `TabellenKopf::rand` in from the cell's edges as the titles, elided at its end.
class TabellenZelle : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Wide enough for the text uncut within the margins.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A table in the kit's look: rows without grid lines, the kit's header (`TabellenKopf`), selected
// rows in the selection fill (`auswahlFlaeche`, drawn by the application style) with their text
// and dots in their own colours, and columns whose widths follow from the rows' texts and the
// view's width alone (`verteilen`): each column asks for what its longest text needs (its
// delegate's size hint), at least its minimum, or for the width the user dragged it to; one
// column takes the room the others leave; narrower, the columns give up width down to their
// minimums, then down to their floors (their titles uncut), and only below the floors the table
// scrolls sideways; key columns (`Spalte::haelt`) give up nothing until the others stand at their
// floors. The header stays while there are no rows; an empty state lies over the rows
// (`setzeUeberlage`). Its cells are `TabellenZelle`s unless the screen gives a delegate of its own.
class Tabelle : public QTableView {
    Q_OBJECT
public:
    struct Spalte {
        int mindest;
        int ideal;
        // The least width in a window too narrow for the minimums; 0: the title's width.
        int boden = 0;
        // A key column (a listing's price, say): it keeps what its texts need while the other
        // columns give up width down to their floors, and only then narrows itself (the filling
        // column keeps its minimum so).
        bool haelt = false;
    };
    // One shown column as `verteilen` sees it: floor <= minimum <= what it asks for.
    struct Bedarf {
        int boden;
        int mindest;
        int wunsch;
    };
    // The widths of `spalten` in `platz`: each its `wunsch` with the rest to `fuellend`; too
    // narrow, every column gives up the same share of its width above its minimum, then of its
    // width above its floor; below the floors together each keeps its floor. Fitting, the widths
    // add up to `platz` exactly.
    static QList<int> verteilen(const QList<Bedarf>& spalten, int fuellend, int platz);

    explicit Tabelle(QWidget* eltern = nullptr);
    // The rows' changes measure the columns' texts again.
    void setModel(QAbstractItemModel* modell) override;

    TabellenKopf* kopf() const { return m_kopf; }
    // The widths of the model's columns, in its order, and the column that takes the rest (-1:
    // the last one shown, in the header's order).
    void setzeSpalten(const QList<Spalte>& spalten, int fuellend = -1);
    // Lays the shown columns out in the view's width; runs by itself when the view's width or
    // the rows change, and after a column was shown, hidden or resized (once the event loop turns).
    void einpassen();
    // The width column `spalte` asks for: the one the user gave it, else what its texts need
    // (at least its minimum, at most twice its ideal width).
    int wunsch(int spalte) const;
    // The order, the hidden columns and the widths the user gave, for the settings; and back.
    // A value of another form leaves the arrangement as it is (false); a bare header state
    // gives its order and hidden columns, not its widths (those were fitted ones).
    QByteArray anordnung() const;
    bool anordnungLaden(const QByteArray& wert);
    const QList<Spalte>& spalten() const { return m_spalten; }

    // `ueberlage` lies over the rows (the header stays in view) while it is shown; mouse presses
    // go through it to the table. The table takes it as its child.
    void setzeUeberlage(QWidget* ueberlage);
    QWidget* ueberlage() const { return m_ueberlage; }

protected:
    bool viewportEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void ueberlageLegen();
    int fuellendeSpalte() const;
    void bedarfMessen();
    void planen(bool messen = false);
    TabellenKopf* m_kopf;
    QList<Spalte> m_spalten;
    // Per column: what its texts need (0 until measured) and the user's width (0: none).
    QList<int> m_bedarf;
    QList<int> m_eigen;
    int m_fuellend = -1;
    bool m_einpassen = false;
    bool m_geplant = false;
    bool m_messen = false;
    QPointer<QWidget> m_ueberlage;
};
