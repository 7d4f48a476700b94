#pragma once

class QWidget;

// Marks a label as a heading for assistive technologies: its element takes the heading role
// and its text as name (an accessible name set on it wins).
void alsUeberschrift(QWidget* beschriftung);
