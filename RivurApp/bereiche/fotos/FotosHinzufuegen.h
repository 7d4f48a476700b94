#pragma once

#include <QWidget>

class FotosHinzufuegenModell;
class KreiselAnsicht;
class QToolButton;
class Uhr;

// The add-photos menu: "Aus Fotos" (the Pictures folder, images only, at most 50 taken) and
// "Aus Dateien" (images, and PDFs in floor-plan mode). While its model reads, a spinner stands
// in for the button and the menu cannot open.
class FotosHinzufuegen : public QWidget {
    Q_OBJECT
public:
    FotosHinzufuegen(FotosHinzufuegenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    QToolButton* knopf() const { return m_knopf; }
    FotosHinzufuegenModell& modell() const { return m_modell; }
    // The two ways in, as the menu items call them.
    void ausFotos();
    void ausDateien();

private:
    void zeigen();

    FotosHinzufuegenModell& m_modell;
    QToolButton* m_knopf;
    KreiselAnsicht* m_kreisel;
};
