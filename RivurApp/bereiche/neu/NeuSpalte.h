#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The body of a page of the new-listing sheet: a scroll area over the background filling `seite`,
// in it one column of at most `breite` pixels, centred, with insets of `Abstand::l` and
// `abstand` between its items.
struct NeuSpalte {
    QScrollArea* flaeche;
    QWidget* spalte;
    QVBoxLayout* layout;
};
NeuSpalte neuSpalte(QWidget* seite, int breite, int abstand);
