#pragma once

#include "bereiche/mitteilungen/GlockeListeModell.h"

#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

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
// row but the first. The handled button's rectangle takes its own clicks.
class GlockeZeileMaler : public QStyledItemDelegate {
    Q_OBJECT
public:
    GlockeZeileMaler(GlockeListeModell& modell, Uhr& uhr, QObject* eltern = nullptr);
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The handled button of a row drawn in `zeile`.
    static QRect erledigtKnopf(const QRect& zeile);

protected:
    bool editorEvent(QEvent* ereignis, QAbstractItemModel* modell, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void erledigtGedrueckt(const QModelIndex& index);

private:
    GlockeListeModell& m_modell;
    Uhr& m_uhr;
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

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigen();
    void zeilenHoehe();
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
    QStackedWidget* m_leer;
    Beschriftung* m_laedt;
    Beschriftung* m_leerText;
    FehlerKarte* m_fehler;
    Beschriftung* m_meldung;
};
