#pragma once

#include "teile/MehrTeiler.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class AppSitzung;
class Navigation;
class QAction;
class QShortcut;
class QToolButton;

// The shared buttons of an area's toolbar: the notification bell (built by the caller), the
// guide (Ctrl+J) and the account button. They keep their room: where their row is short of it,
// the row's own actions (the tool buttons between its stretch and these buttons) give way first,
// the nearest first, into a "…" menu (the row's own, else one before the bell), each entry with
// its button's title and symbol (a button's menu as a submenu). Only where all of those cannot
// make room, one "…" button stands in the three's place with a menu of them, each entry with its
// button's symbol (or, given the row's own "…" button, they join its menu and leave the row).
class KopfKnoepfe : public QWidget, public MehrTeiler {
    Q_OBJECT
public:
    KopfKnoepfe(Navigation& navigation, AppSitzung& sitzung, QWidget* glocke, QWidget* eltern = nullptr);
    ~KopfKnoepfe() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether the three stand in the "…" button's menu for want of room now.
    bool eng() const;
    void mitMehrTeilen(QToolButton* mehr) override;
    int volleBreite() const override;
    // The row's own actions folded into a "…" menu now, in the row's order.
    QList<QToolButton*> gefaltet() const;

protected:
    void changeEvent(QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void initialeZeigen();
    // The guide's sparkles in gold, drawn anew when the appearance changes.
    void symbolZeigen();

    Navigation& m_navigation;
    AppSitzung& m_sitzung;
    void engZeigen();
    // The row's own actions that may give way, the nearest to these buttons first.
    QList<QToolButton*> eigeneAktionen() const;
    // Folds exactly `falten` of the row's actions into `ziel`'s menu, the others back.
    void faltenSetzen(const QList<QToolButton*>& falten, QToolButton* ziel);
    void entfalten(int i);
    int kleinsteBreite(const QToolButton* knopf) const;
    bool gefaltet(const QToolButton* knopf) const;
    int volleBreiteDerDrei() const;
    // Their own "…" shows, holding the row's actions.
    bool mehrFuerAktionen() const;
    // The width the row could give them with its items at their preferred widths.
    int raumInDerReihe() const;
    // Into the row's "…" (hidden, the shortcut on the row's widget) or back into the row.
    void geteiltSetzen(bool geteilt);
    void reihenKurzSetzen();
    // `engZeigen` once the event loop is back, however often asked before.
    void spaeterZeigen();

    QWidget* m_glocke;
    QToolButton* m_guide;
    QToolButton* m_konto;
    QToolButton* m_mehr;
    // The row's own "…" button whose menu takes the three while they are folded.
    QPointer<QToolButton> m_fremd;
    // Only compared, never followed: while the other button is destroyed it is no tool button any
    // more, and a QPointer to it would cast it to one.
    const QObject* m_fremdObjekt = nullptr;
    QAction* m_trenner;
    QList<QAction*> m_eintraege;
    bool m_geteilt = false;
    // The widget whose layout holds their row, watched for the room it gains.
    QPointer<QWidget> m_reihenEltern;
    bool m_pruefungVorgemerkt = false;
    // Ctrl+J while they are hidden in the row's "…".
    QPointer<QShortcut> m_reihenKurz;
    // A row action folded into a "…" menu: kept in the row at no width, its entry in the menu.
    struct Gefaltet {
        QPointer<QToolButton> knopf;
        // The same button as a plain object, to be told apart in the event filter without a
        // cast: one being destroyed is only a QWidget there.
        const QObject* beobachtet = nullptr;
        QPointer<QAction> eintrag;
        // The entry is the button's menu's own (a submenu), not one of ours.
        bool untermenue = false;
        QPointer<QMenu> menue;
        // The least width it took in the row.
        int breite = 0;
        int mindestBreite = 0;
        int hoechstBreite = 0;
        Qt::FocusPolicy fokus = Qt::NoFocus;
    };
    std::vector<Gefaltet> m_gefaltet;
    // The row's width as last laid out.
    mutable int m_reihenBreite = 0;
};
