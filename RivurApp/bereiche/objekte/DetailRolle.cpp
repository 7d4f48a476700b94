/*
 * Calls the given callback when a resize alters the width, and tells a Tab press from a forced
 * focus hand-over by checking whether the control holding the focus is still visible and enabled.
 */
#include "bereiche/objekte/DetailRolle.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>

DetailRolle::DetailRolle(std::function<void()> breiteGeaendert, QWidget* eltern)
    : QScrollArea(eltern), m_breiteGeaendert(std::move(breiteGeaendert)) {
    setObjectName(QStringLiteral("detailRolle"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DetailRolle::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    if (e->size().width() != e->oldSize().width() && m_breiteGeaendert) m_breiteGeaendert();
}

bool DetailRolle::focusNextPrevChild(bool vor) {
    const QWidget* vorher = QApplication::focusWidget();
    if (!vorher || (vorher->isVisible() && vorher->isEnabled())) return QScrollArea::focusNextPrevChild(vor);
    const int y = verticalScrollBar()->value();
    const bool weiter = QScrollArea::focusNextPrevChild(vor);
    // The base call may have scrolled to the newly focused control, so the value read before it is
    // put back.
    verticalScrollBar()->setValue(y);
    return weiter;
}
