#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QUuid>

#include <functional>
#include <optional>

// What the kit's lazy lists have in common: a scroll view without frame or sideways scrolling
// over rows by id, each with its height and whether that height was measured at the column's
// current width, after the widgets put above them (`obenEinfuegen`). A list lays its rows out
// in one pass (`ordnen`) on a resize, on showing, on a layout request of its view and, queued
// once for any number of changes, through `spaeterOrdnen`; a pass takes the column's width,
// works the content out against the view, showing or hiding the scroll bar at once, and sets
// the scroll range. How a list finds, measures and places its rows is its own.
class BedarfsRahmen : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes the widget of row `zeile`; `schaetzen` gives the height a row not yet measured counts
    // with at `breite`.
    using Bauen = std::function<QWidget*(int zeile, QWidget* eltern)>;
    using Schaetzen = std::function<int(int zeile, int breite)>;

    void obenEinfuegen(QWidget* w);
    // The column's width for the rows.
    virtual int spaltenBreite() const = 0;

protected:
    struct Zeile {
        QUuid id;
        int hoehe = 0;
        bool gemessen = false;
    };
    // A row and where its top stands in the view: a pass keeps it there.
    struct Anker {
        QUuid id;
        int y = 0;
    };

    // Heights stacked downwards from `y`, `abstand` between each and the one before.
    struct Stapel {
        int y = 0;
        int abstand = 0;
        bool erstes = true;
        // The top of the next height `h`.
        int dazu(int h) {
            if (!erstes) y += abstand;
            erstes = false;
            const int oben = y;
            y += h;
            return oben;
        }
    };

    BedarfsRahmen(Bauen bauen, Schaetzen schaetzen, QWidget* eltern);

    // Lays the rows out from the scroll position, or keeps the anchor row where it stands.
    virtual void ordnen(std::optional<Anker> anker) = 0;
    virtual std::optional<Anker> ankerJetzt() const = 0;
    // Works out the content's height `m_inhalt` from the rows' heights and the widgets around.
    virtual void rechnen() = 0;
    // The widget's height at `breite`, within its minimum and maximum.
    virtual int hoeheVon(QWidget* w, int breite) const = 0;

    // Stacks the widgets of `widgets` that are not hidden, measured at `breite`, each height
    // appended to `hoehen`.
    void stapeln(const QList<QWidget*>& widgets, Stapel& stapel, QList<int>& hoehen, int breite) const;
    // Places the widgets of `widgets` that are not hidden at their heights from `hoehen` on, the
    // next at `naechste`, `links` in the view and moved down by `versatz`.
    static void legen(const QList<QWidget*>& widgets, Stapel& stapel, const QList<int>& hoehen, qsizetype& naechste,
                      int links, int versatz, int breite);

    qsizetype gemesseneZeilen() const;
    // The rows of `ids` in order: kept ones as they were, new ones with their estimate at the
    // column's width; `neu` hears of each new row.
    QList<Zeile> zeilenFuer(const QList<QUuid>& ids, const std::function<void(const QUuid&)>& neu = {}) const;
    // Starts a pass: false while one runs, or (dropping a queued one) while the view is hidden.
    bool ordnenBeginnen();
    // The column's width for this pass: heights hold for one width, so at another the rows in
    // view are measured again and the others keep their last height as the estimate.
    int breiteNehmen();
    // Works the content out for the view of height `sicht` and shows or hides the scroll bar for
    // it, taking `breite` and `sicht` again where the bar changed them; the highest scroll value.
    int inhaltFassen(int& breite, int& sicht);
    // The scroll range for the content, a page of the view, and the value.
    void leisteSetzen(int wert, int sicht);
    void spaeterOrdnen();

    bool viewportEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

    Bauen m_bauen;
    Schaetzen m_schaetzen;
    QList<QWidget*> m_oben;
    QList<Zeile> m_zeilen;
    int m_inhalt = 0;
    int m_breite = -1;
    bool m_setzt = false;
    bool m_geplant = false;

private:
    // Shows or hides the scroll bar at once for a content `hoechstens` taller than the view;
    // whether it did.
    bool leisteStellen(int hoechstens);
};
