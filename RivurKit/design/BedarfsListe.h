#pragma once

#include "design/BedarfsRahmen.h"

#include <QHash>

// A list of widget rows of any length that builds only what is in view: a scroll view over rows
// by id, in a column at most `Masse::hoechstens` wide (centred, `rand` left and right, `randOben`
// above and below, `abstand` between rows). Only the rows that lie in view, or within a view's
// height of it, get a widget and are measured; a row's height is kept (for the column's width)
// when its widget goes, and a row not measured yet counts with an estimate. Scrolling keeps the
// row at the top of the view where it was while the rows that come into view replace their
// estimates. A row's widget that lies more than a view's height beyond the view goes (unless it
// holds the focus or a window of its own, a menu or a question), so a list of thousands of rows
// holds about three views of widgets: whatever a row must keep lives outside its widget. Widgets
// put above the rows (`obenEinfuegen`) precede them; each counts while it is not hidden.
class BedarfsListe : public BedarfsRahmen {
    Q_OBJECT
public:
    struct Masse {
        int rand = 20;
        int randOben = 20;
        int abstand = 16;
        int hoechstens = 720;
    };

    BedarfsListe(Bauen bauen, Schaetzen schaetzen, Masse masse, QWidget* eltern = nullptr);

    // The screen background (`RivurGrund`) behind the rows, painted for the view alone.
    void mitGrund();
    // The rows' ids in order: widgets of ids gone are deleted, kept ones keep their place.
    void abgleichen(const QList<QUuid>& ids);
    // The row's widget, when it has one now.
    QWidget* zeile(const QUuid& id) const { return m_widgets.value(id); }
    // Scrolls the row into view (its widget is made).
    void zeigen(const QUuid& id);
    // Rows with a widget now, and rows measured at the current width.
    qsizetype gebaut() const { return m_widgets.size(); }
    qsizetype gemessen() const { return gemesseneZeilen(); }
    qsizetype anzahl() const { return m_zeilen.size(); }
    int spaltenBreite() const override;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* e) override;
    void ordnen(std::optional<Anker> anker) override;
    std::optional<Anker> ankerJetzt() const override;
    void rechnen() override;
    int hoeheVon(QWidget* w, int breite) const override;

private:
    // Whether the widget must stay although it is out of reach.
    static bool festgehalten(QWidget* w);

    Masse m_masse;
    QHash<QUuid, QWidget*> m_widgets;
    QList<int> m_tops;
    QList<int> m_obenHoehen;
    bool m_grund = false;
};
