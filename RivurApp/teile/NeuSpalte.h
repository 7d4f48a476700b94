#pragma once

#include "design/Beschriftung.h"

#include <QMargins>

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

// The same column in a scroll area of `eltern` that the caller places itself (a page of a
// stack, say), with insets of its own.
NeuSpalte zentrierteSpalte(QWidget* eltern, int breite, QMargins rand, int abstand);

// A one-line label that shortens its text in the middle to the width it is given; the whole
// text stays its tooltip.
class MitteGekuerzt : public Beschriftung {
public:
    MitteGekuerzt(const QString& text, Schrift schrift, std::optional<Farbe> farbe, QWidget* eltern = nullptr);
    const QString& voll() const { return m_voll; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void kuerzen();
    QString m_voll;
};
