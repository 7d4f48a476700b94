#pragma once

#include "teile/MehrTeiler.h"

#include <QPointer>
#include <QWidget>

class AppSitzung;
class Navigation;
class QAction;
class QToolButton;

// The shared buttons of an area's toolbar: the notification bell (built by the caller), the
// guide (Ctrl+J) and the account button. Where its row gives it less room than the three
// need, one "…" button stands in their place with a menu of the three (or, given the row's own
// "…" button, they join its menu).
class KopfKnoepfe : public QWidget, public MehrTeiler {
    Q_OBJECT
public:
    KopfKnoepfe(Navigation& navigation, AppSitzung& sitzung, QWidget* glocke, QWidget* eltern = nullptr);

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
};
