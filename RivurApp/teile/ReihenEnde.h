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

// Moves `widget` to the start of `reihe` (out of the row it stood in) and shows it: a page's
// "Zurück" in the page's own toolbar row.
inline void anReihenAnfang(QWidget* widget, QHBoxLayout* reihe) {
    if (!widget || !reihe) return;
    if (reihe->indexOf(widget) != 0) {
        widget->hide();
        widget->setParent(nullptr);
        reihe->insertWidget(0, widget);
    }
    widget->show();
}
