#pragma once

#include "bereiche/mitteilungen/GlockeListeModell.h"

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AuswahlPille;
class Beschriftung;
class FehlerKarte;
class PushSchalterModell;
class QListView;
class QStackedWidget;
class Uhr;
class Werkzeugknopf;

// Paints a row of the bell's list: symbol, title, text, unread dot with the relative time
// (computed when painted) and the handled button at the trailing edge; a divider above every
// row but the first. The handled button's rectangle takes its own clicks. A row's height is
// measured (its wrapped texts laid out) when it is painted or asked for with `messen`, and kept
// for its width and texts; until then it counts with one line per text, so that a list of
// thousands of notifications lays out at once and only the rows seen are measured.
class GlockeZeileMaler : public QStyledItemDelegate {
    Q_OBJECT
public:
    GlockeZeileMaler(GlockeListeModell& modell, Uhr& uhr, QObject* eltern = nullptr);
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The row's measured height at `breite` (laid out now unless kept).
    int messen(const QModelIndex& index, int breite) const;
    // The height the row is laid out with at `breite`: measured when kept, else the estimate.
    int hoehe(const QModelIndex& index, int breite) const;
    // How many rows were laid out to measure them (tests).
    int vermessen() const { return m_vermessen; }
    // The handled button of a row drawn in `zeile`.
    static QRect erledigtKnopf(const QRect& zeile);

protected:
    bool editorEvent(QEvent* ereignis, QAbstractItemModel* modell, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void erledigtGedrueckt(const QModelIndex& index);

private:
    struct Hoehe {
        int breite = -1;
        size_t inhalt = 0;
        int hoehe = 0;
    };
    std::optional<int> bekannt(const QModelIndex& index, int breite) const;
    static size_t inhalt(const QModelIndex& index);
    // The line heights of the row's fonts, taken once.
    struct Linien {
        qreal titel = 0, titelBetont = 0, text = 0, fuss = 0;
    };
    const Linien& linien() const;
    int hoeheMit(qreal titel, qreal text) const;

    GlockeListeModell& m_modell;
    Uhr& m_uhr;
    mutable QHash<QUuid, Hoehe> m_hoehen;
    mutable std::optional<Linien> m_linien;
    mutable int m_vermessen = 0;
    mutable bool m_neuLegen = false;
};

// The content of the bell's popover, made anew at each opening on the tab "Aktiv": header
// with the bulk menu, the two tabs with their counts, the push card, the rows or the state of
// an empty tab, and the last failed mark's sentence.
class GlockeListe : public QWidget {
    Q_OBJECT
public:
    using Oeffnen = std::function<void(const MitteilungsZiel&)>;
    GlockeListe(GlockeListeModell& modell, PushSchalterModell* push, Oeffnen oeffnen, Uhr& uhr,
                QWidget* eltern = nullptr);

    GlockeListeModell& modell() const { return m_modell; }
    QMenu* mehrMenue() const { return m_mehrMenue; }
    QListView* zeilen() const { return m_zeilen; }
    // The context menu of a row, as a right click opens it (tests).
    QMenu* zeilenMenue(const QModelIndex& index);
    // How many rows' heights the list looked up to stand them at their height (tests).
    int hoehenGefragt() const { return m_hoehenGefragt; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigen();
    // The list's height from the rows' kept heights; the rows of the first screen measured.
    void zeilenHoehe();
    // The kept heights of rows `von` to `bis` taken again, of all rows.
    void hoehenNehmen(int von, int bis);
    void alleHoehen();
    void zeileOeffnen(const QModelIndex& index);

    GlockeListeModell& m_modell;
    Oeffnen m_oeffnen;
    AuswahlPille* m_reiter;
    Werkzeugknopf* m_mehr;
    QPointer<QMenu> m_mehrMenue;
    QAction* m_alleGelesen;
    QAction* m_alleErledigen;
    QWidget* m_karte = nullptr;
    QWidget* m_zeilenKarte;
    QListView* m_zeilen;
    class QScrollArea* m_rollen;
    QStackedWidget* m_leer;
    Beschriftung* m_laedt;
    Beschriftung* m_leerText;
    FehlerKarte* m_fehler;
    Beschriftung* m_meldung;
    // Each row's height as the view lays it out, at the width `m_breite`, following the rows as
    // they come, go, move and change: a change of one row reads one row.
    std::vector<int> m_hoehen;
    int m_breite = -1;
    int m_hoehenGefragt = 0;
};
