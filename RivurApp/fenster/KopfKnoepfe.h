#pragma once

#include <QWidget>

class AppZustand;
class QToolButton;

// The shared buttons of an area's toolbar: the guide (Ctrl+J) and the account button. The bell
// joins them with the notifications screen.
class KopfKnoepfe : public QWidget {
    Q_OBJECT
public:
    explicit KopfKnoepfe(AppZustand& zustand, QWidget* eltern = nullptr);

private:
    void initialeZeigen();

    AppZustand& m_zustand;
    QToolButton* m_guide;
    QToolButton* m_konto;
};
