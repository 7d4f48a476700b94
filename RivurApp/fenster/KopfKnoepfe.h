#pragma once

#include <QWidget>

class AppZustand;
class GlockeKnopf;
class QToolButton;

// The shared buttons of an area's toolbar: the notification bell, the guide (Ctrl+J) and the
// account button.
class KopfKnoepfe : public QWidget {
    Q_OBJECT
public:
    explicit KopfKnoepfe(AppZustand& zustand, QWidget* eltern = nullptr);

protected:
    void changeEvent(QEvent* ereignis) override;

private:
    void initialeZeigen();
    // The guide's sparkles in gold, drawn anew when the appearance changes.
    void symbolZeigen();

    AppZustand& m_zustand;
    GlockeKnopf* m_glocke;
    QToolButton* m_guide;
    QToolButton* m_konto;
};
