#include "start/ErstesBild.h"

#include "kern/StartZeiten.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

ErstesBild::ErstesBild(QWidget& fenster) : QObject(&fenster) {
    if (StartZeiten::an()) fenster.installEventFilter(this);
}

bool ErstesBild::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::Paint && !m_gemeldet) {
        m_gemeldet = true;
        objekt->removeEventFilter(this);
        // The window's children paint in the same pass; the step ends once it is flushed.
        QTimer::singleShot(0, [] { StartZeiten::schritt("erstes Bild"); });
    }
    return false;
}
