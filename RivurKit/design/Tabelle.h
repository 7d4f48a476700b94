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
    explicit TabellenKopf(QWidget* parent = nullptr);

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

private:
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
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A table in the kit's look: rows without grid lines, the kit's header (`TabellenKopf`), selected
// rows in the selection fill (`auswahlFlaeche`, drawn by the application style) with their text
// and dots in their own colours, and columns that keep their minimum widths: one column takes the room the
// others leave, the others give up width down to their minimums when the view is narrow, and below
// the sum of the minimums the table scrolls sideways. The header stays while there are no rows; an
// empty state lies over the rows (`setzeUeberlage`). Its cells are `TabellenZelle`s unless the
// screen gives a delegate of its own.
class Tabelle : public QTableView {
    Q_OBJECT
public:
    struct Spalte {
        int mindest;
        int ideal;
    };

    explicit Tabelle(QWidget* parent = nullptr);

    TabellenKopf* kopf() const { return m_kopf; }
    // The widths of the model's columns, in its order, and the column that takes the rest (-1:
    // the last one shown, in the header's order). Each column starts at its ideal width.
    void setzeSpalten(const QList<Spalte>& spalten, int fuellend = -1);
    // The widths the columns have now become the ones they ask for (after a stored arrangement
    // was restored), never less than their minimums.
    void breitenUebernehmen();
    // Lays the shown columns out in the view's width; runs by itself when the view's width
    // changes, and after a column was shown, hidden or resized (once the event loop turns).
    void einpassen();
    // The width column `spalte` asks for (its ideal one, or the one the user gave it).
    int wunsch(int spalte) const;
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
    TabellenKopf* m_kopf;
    QList<Spalte> m_spalten;
    QList<int> m_wunsch;
    int m_fuellend = -1;
    bool m_einpassen = false;
    bool m_geplant = false;
    QPointer<QWidget> m_ueberlage;
};
