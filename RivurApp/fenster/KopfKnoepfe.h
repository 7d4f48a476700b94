#pragma once

#include <QWidget>

class AppSitzung;
class Navigation;
class QToolButton;

// The shared buttons of an area's toolbar: the notification bell (built by the caller), the
// guide (Ctrl+J) and the account button.
class KopfKnoepfe : public QWidget {
    Q_OBJECT
public:
    KopfKnoepfe(Navigation& navigation, AppSitzung& sitzung, QWidget* glocke, QWidget* eltern = nullptr);

protected:
    void changeEvent(QEvent* ereignis) override;

private:
    void initialeZeigen();
    // The guide's sparkles in gold, drawn anew when the appearance changes.
    void symbolZeigen();

    Navigation& m_navigation;
    AppSitzung& m_sitzung;
    QToolButton* m_guide;
    QToolButton* m_konto;
};
