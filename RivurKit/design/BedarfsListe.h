#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>
#include <optional>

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
class BedarfsListe : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes the widget of row `zeile`; `schaetzen` gives the height a row not yet measured counts
    // with at `breite`.
    using Bauen = std::function<QWidget*(int zeile, QWidget* eltern)>;
    using Schaetzen = std::function<int(int zeile, int breite)>;
    struct Masse {
        int rand = 20;
        int randOben = 20;
        int abstand = 16;
        int hoechstens = 720;
    };

    BedarfsListe(Bauen bauen, Schaetzen schaetzen, Masse masse, QWidget* eltern = nullptr);

    void obenEinfuegen(QWidget* w);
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
    qsizetype gemessen() const;
    qsizetype anzahl() const { return m_zeilen.size(); }
    int spaltenBreite() const;

protected:
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Zeile {
        QUuid id;
        int hoehe = 0;
        bool gemessen = false;
    };
    struct Anker {
        QUuid id;
        int y = 0;
    };

    int hoeheVon(QWidget* w, int breite) const;
    void rechnen();
    void ordnen(std::optional<Anker> anker = std::nullopt);
    void spaeterOrdnen();
    bool leisteStellen(int hoechstens);
    std::optional<Anker> ankerJetzt() const;
    // Whether the widget must stay although it is out of reach.
    static bool festgehalten(QWidget* w);

    Bauen m_bauen;
    Schaetzen m_schaetzen;
    Masse m_masse;
    QList<QWidget*> m_oben;
    QList<Zeile> m_zeilen;
    QHash<QUuid, QWidget*> m_widgets;
    QList<int> m_tops;
    QList<int> m_obenHoehen;
    int m_inhalt = 0;
    int m_breite = -1;
    bool m_setzt = false;
    bool m_geplant = false;
    bool m_grund = false;
};
