#include "start/ErstesBild.h"

#include "kern/StartZeiten.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

ErstesBild::ErstesBild(QWidget& fenster, std::function<void()> danach)
    : QObject(&fenster), m_danach(std::move(danach)) {
    fenster.installEventFilter(this);
}

bool ErstesBild::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::Paint) {
        objekt->removeEventFilter(this);
        // The window's children paint in the same pass; the step ends once it is flushed.
        QTimer::singleShot(0, this, [this] {
            StartZeiten::schritt("erstes Bild");
            if (m_danach) m_danach();
            StartZeiten::schritt("nach dem ersten Bild");
        });
    }
    return false;
}
