#pragma once

#include "design/BedarfsRahmen.h"
#include "design/Uebergang.h"

#include <QHash>
#include <QPointer>

class Uhr;

// The conversation as a lazy list: a scroll view over the messages by id, anchored at the
// bottom, in a column at most `hoechstens` wide (20 left and right, 16 above and below, 12
// between rows). Only the rows that lie in view get a widget, are measured and are shown; a
// row's height is kept until the column's width changes, and a row not yet measured counts with
// an estimate. The rows' heights are kept with their running sums, so a scroll finds the rows
// in view by search and touches only those (and the widgets that showed before). Scrolling
// keeps the row at the top of the view where it was while the rows that come into view replace
// their estimates. A row's widget, once made, is kept (hidden out of view) while its id stays,
// so its state lives as long as its place in the conversation; a reload brings kept widgets up
// to their row. Widgets put above (`obenEinfuegen`) precede the
// rows, those put below (`untenAnfuegen`) follow them; each counts while it is not hidden.
// Rows that arrive after the first fill of the list rise in with a fade.
class ChatVerlaufAnsicht : public BedarfsRahmen {
    Q_OBJECT
public:
    // Brings a kept row's widget up to its row.
    using Erneuern = std::function<void(QWidget* blase, int zeile)>;

    static constexpr int rand = 20;
    static constexpr int randOben = 16;
    static constexpr int abstand = 12;

    ChatVerlaufAnsicht(Bauen bauen, Erneuern erneuern, Schaetzen schaetzen, Uhr& uhr, QWidget* eltern = nullptr,
                       int hoechstens = 720);

    void untenAnfuegen(QWidget* w);

    // The messages' ids in order: widgets of ids gone are deleted, kept ones brought up to
    // their row.
    void abgleichen(const QList<QUuid>& ids);
    // The row's widget, when it has one, is brought up to its row and measured again.
    void zeileGeaendert(int zeile);
    QWidget* blase(const QUuid& id) const { return m_blasen.value(id); }
    // Rows with a widget, and rows measured at the current width.
    qsizetype blasenAnzahl() const { return m_blasen.size(); }
    qsizetype gemesseneAnzahl() const { return gemesseneZeilen(); }
    int spaltenBreite() const override;
    // Scrolls to the end (gliding there with the soft motion) and stays there while rows are
    // added.
    void nachUnten();
    bool amEnde() const { return m_amEnde; }
    // How many rows layout has looked at so far, all passes together.
    qsizetype besuchteZeilen() const { return m_besucht; }
    // Whether rows added from now on rise in (not those of the first load).
    void setzeErscheinen(bool ja) { m_gefuellt = ja; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    // Lays out what is in view from the scroll position (or the anchor row), measuring rows as
    // they come into view, and places the widgets.
    void ordnen(std::optional<Anker> anker) override;
    std::optional<Anker> ankerJetzt() const override;
    // The widgets' heights above and below, the first row's top and the content's height.
    void rechnen() override;
    int hoeheVon(QWidget* w, int breite) const override;

private:
    // The rows' heights, each with the gap after it, as running sums that one row's change
    // updates and a position is found in by search.
    class Summen {
    public:
        void bauen(const QList<Zeile>& zeilen);
        void aendern(qsizetype zeile, int um);
        // The sum over the first `n` rows.
        int vor(qsizetype n) const;
        // The most rows from the first whose sum is at most `wert` (none for a negative one).
        qsizetype hoechstens(int wert) const;
        int gesamt() const { return vor(m_baum.size() - 1); }

    private:
        QList<int> m_baum;
    };

    void hoeheSetzen(qsizetype zeile, int hoehe);
    int topVon(qsizetype zeile) const { return m_erstesTop + m_summen.vor(zeile); }
    // The first row whose bottom lies below `y`, and the first whose top does (or the count).
    qsizetype ersteUnter(int y) const;
    qsizetype ersteAb(int y) const;
    void erscheinen(QWidget* blase, const QUuid& id);

    Erneuern m_erneuern;
    Uhr& m_uhr;
    int m_hoechstens;
    QList<QWidget*> m_unten;
    QHash<QUuid, QWidget*> m_blasen;
    QHash<QUuid, double> m_versatz;
    // Each row's place by id, and each row widget's id.
    QHash<QUuid, qsizetype> m_index;
    QHash<const QObject*, QUuid> m_idVon;
    // The rows whose widget may show: the next pass hides those no longer in view.
    QList<QUuid> m_gezeigt;
    Summen m_summen;
    // Heights of the widgets above and below that are not hidden, in order.
    QList<int> m_extraHoehen;
    int m_erstesTop = randOben;
    // Whether the tops were worked out for the rows there are.
    bool m_gerechnet = false;
    mutable qsizetype m_besucht = 0;
    bool m_amEnde = true;
    bool m_gefuellt = false;
    // While gliding to the end: the distance still to go.
    double m_rest = 0;
    QPointer<Uebergang> m_rollen;
};
