#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class AppSitzung;
class QWidget;

// Once the window has been painted the first time: the start-up trace's step "erstes Bild", then
// `danach` and the step "nach dem ersten Bild" (what the next start finds is written by then).
// Once the signed-in frame has been painted the first time, whenever the session reached it: the
// step "erstes Bild angemeldet" (a live start paints the window before the stored session is read).
class ErstesBild : public QObject {
public:
    ErstesBild(QWidget& fenster, AppSitzung& sitzung, std::function<void()> danach);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void sitzungGeaendert();

    QWidget& m_fenster;
    std::function<void()> m_danach;
    QPointer<QWidget> m_rahmen;
    QMetaObject::Connection m_sitzung;
};
