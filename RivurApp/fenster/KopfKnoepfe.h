#pragma once

#include "teile/MehrTeiler.h"

#include <QPointer>
#include <QWidget>

class AppSitzung;
class Navigation;
class QAction;
class QShortcut;
class QToolButton;

// The shared buttons of an area's toolbar: the notification bell (built by the caller), the
// guide (Ctrl+J) and the account button. Where its row gives it less room than the three
// need, one "…" button stands in their place with a menu of the three, each entry with its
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
    int volleBreite() const;
    // Into the row's "…" (hidden, the shortcut on the row's widget) or back into the row.
    void geteiltSetzen(bool geteilt);
    void reihenKurzSetzen();
    // `engZeigen` once the event loop is back, however often asked before.
    void spaeterZeigen();
    // The width the row could give them: what its items leave over at their preferred widths.
    int platzInDerReihe() const;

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
};
