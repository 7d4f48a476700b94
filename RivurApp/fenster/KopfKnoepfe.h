#pragma once

#include <QWidget>

class AppSitzung;
class Navigation;
class QToolButton;

// The shared buttons of an area's toolbar: the notification bell (built by the caller), the
// guide (Ctrl+J) and the account button. Where its row gives it less room than the three
// need, one "…" button stands in their place with a menu of the three.
class KopfKnoepfe : public QWidget {
    Q_OBJECT
public:
    KopfKnoepfe(Navigation& navigation, AppSitzung& sitzung, QWidget* glocke, QWidget* eltern = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether the three stand in the "…" button's menu for want of room now.
    bool eng() const;

protected:
    void changeEvent(QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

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
};
