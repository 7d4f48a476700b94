#pragma once

#include "bereiche/angaben/AlleAngabenModell.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
class Ruetteleffekt;
class Uhr;

// The fill level of one section: "gefuellt/gesamt" and a ring that closes as it fills (gold
// when full).
class Fuellstand : public QWidget {
    Q_OBJECT
public:
    Fuellstand(int gefuellt, int gesamt, QWidget* eltern = nullptr);
    // gefuellt / gesamt, 0 when there is nothing to fill.
    static double anteil(int gefuellt, int gesamt);
    double anteil() const { return anteil(m_gefuellt, m_gesamt); }
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_gefuellt;
    int m_gesamt;
};

// The card "Alle Angaben" on the listing detail page: totals, the relevant sections as
// collapsible cards with their rows and switches, their edit buttons, the description cards
// and the private card of the import's leftover text. It is drawn anew from the view model's
// listing on every change.
class AlleAngaben : public QWidget {
    Q_OBJECT
public:
    AlleAngaben(AlleAngabenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

private:
    void zeigen();
    QWidget* abschnittKarte(const AngabenAbschnitt& a, QWidget* eltern);

    AlleAngabenModell& m_modell;
    Uhr& m_uhr;
    QLabel* m_summe;
    QWidget* m_einheitZeile;
    QLabel* m_einheit;
    QWidget* m_meldungsZeile;
    QLabel* m_meldung;
    QPushButton* m_neuLaden;
    QWidget* m_inhalt = nullptr;
    QVBoxLayout* m_spalte;
    Ruetteleffekt* m_ruetteln;
};
