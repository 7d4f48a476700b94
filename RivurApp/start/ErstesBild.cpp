#include "start/ErstesBild.h"

#include "kern/StartZeiten.h"
#include "zustand/AppSitzung.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

ErstesBild::ErstesBild(QWidget& fenster, AppSitzung& sitzung, std::function<void()> danach)
    : QObject(&fenster), m_fenster(fenster), m_danach(std::move(danach)) {
    fenster.installEventFilter(this);
    // Connected after the root view: the frame exists when this hears the change.
    m_sitzung = connect(&sitzung, &AppSitzung::standGeaendert, this, &ErstesBild::sitzungGeaendert);
}

void ErstesBild::sitzungGeaendert() {
    auto* rahmen = m_fenster.findChild<QWidget*>(QStringLiteral("appRahmen"));
    if (!rahmen) return;
    disconnect(m_sitzung);
    m_rahmen = rahmen;
    rahmen->installEventFilter(this);
}

bool ErstesBild::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::Paint) return false;
    objekt->removeEventFilter(this);
    if (objekt == &m_fenster) {
        // The window's children paint in the same pass; the step ends once it is flushed.
        QTimer::singleShot(0, this, [this] {
            StartZeiten::schritt("erstes Bild");
            if (m_danach) m_danach();
            StartZeiten::schritt("nach dem ersten Bild");
        });
    } else if (objekt == m_rahmen) {
        QTimer::singleShot(0, this, [] { StartZeiten::schritt("erstes Bild angemeldet"); });
    }
    return false;
}
