#pragma once

#include <QWidget>

class QBoxLayout;

// Buttons side by side while their preferred widths fit, one under the other when they do not,
// so that no label is cut in a narrow column. A stretch given to `hinzufuegen` applies to the
// side-by-side arrangement; stacked, every button takes the whole width.
class Knopfreihe : public QWidget {
public:
    explicit Knopfreihe(int abstand, QWidget* eltern = nullptr);

    void hinzufuegen(QWidget* knopf, int dehnung = 0);
    bool gestapelt() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int noetigeBreite() const;
    void anordnen(int breite);

    QBoxLayout* m_reihe;
};
