#pragma once

#include <QHBoxLayout>
#include <QWidget>

// Moves `widget` to the end of `reihe` (out of the row it stood in) and shows it; a widget
// already in `reihe` stays where it is.
inline void anReihenEnde(QWidget* widget, QHBoxLayout* reihe) {
    if (!widget || !reihe) return;
    if (reihe->indexOf(widget) < 0) {
        // Taken off its parent first, so the row it stood in lets it go.
        widget->hide();
        widget->setParent(nullptr);
        reihe->addWidget(widget);
    }
    widget->show();
}
