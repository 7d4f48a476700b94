/*
 * Resizes a dialog at once and again after each resize of the window it covers, which it watches
 * through an event filter.
 */
#include "modell/BlattGroesse.h"

#include <QDialog>
#include <QEvent>

// Nobody keeps the pointer: the object is a child of the sheet and is deleted with it.
void BlattGroesse::folgen(QDialog* blatt, QWidget* fenster, QSize ideal) { new BlattGroesse(blatt, fenster, ideal); }

BlattGroesse::BlattGroesse(QDialog* blatt, QWidget* fenster, QSize ideal)
    : QObject(blatt), m_blatt(blatt), m_fenster(fenster ? fenster->window() : nullptr), m_ideal(ideal) {
    if (m_fenster) m_fenster->installEventFilter(this);
    anpassen();
}

bool BlattGroesse::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_fenster && ereignis->type() == QEvent::Resize) anpassen();
    return QObject::eventFilter(objekt, ereignis);
}

void BlattGroesse::anpassen() {
    QSize groesse = m_ideal;
    if (m_fenster) groesse = groesse.boundedTo(m_fenster->size());
    // The minimum is applied last and wins: ideal 600 by 800, window 500 by 700 and minimum 520 by
    // 400 give 520 by 700.
    m_blatt->resize(groesse.expandedTo(m_blatt->minimumSize()));
}
