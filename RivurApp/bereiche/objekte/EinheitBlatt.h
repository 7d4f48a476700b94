#pragma once

#include <QDialog>

class EinheitBlattModell;
class KreiselAnsicht;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Ruetteleffekt;
class Uhr;

// The unit sheet: a window-modal dialog of 460 × 560 over EinheitBlattModell with the fields
// number, house, floor, rooms, area, cold rent and letting. "Abbrechen" closes at any time but
// while saving; other ways of dismissing are refused while saving or with changed values.
class EinheitBlatt : public QDialog {
    Q_OBJECT
public:
    EinheitBlatt(EinheitBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    EinheitBlattModell& modell() { return m_modell; }
    void reject() override;

private:
    void zeigen();
    void uebernehmen();

    EinheitBlattModell& m_modell;
    QLineEdit* m_nr;
    QLineEdit* m_haus;
    QLineEdit* m_geschoss;
    QLineEdit* m_zimmer;
    QLineEdit* m_flaeche;
    QLineEdit* m_miete;
    QLabel* m_zimmerFehler;
    QLabel* m_flaecheFehler;
    QLabel* m_mieteFehler;
    QLabel* m_doppelt;
    QComboBox* m_vermietung;
    QLabel* m_meldung;
    QPushButton* m_abbrechen;
    QPushButton* m_speichern;
    KreiselAnsicht* m_kreisel;
    Ruetteleffekt* m_ruetteln;
};
