#pragma once

#include <QWidget>

class ObjektChecklisteModell;
class QLabel;
class QLineEdit;
class QPushButton;
class RivurKnopf;
class QVBoxLayout;
class Uhr;

// The card "Checkliste": counter, one row per task (tick and remove), the empty state with
// its template button, the input row, the template buttons and the status line.
class ChecklisteKarte : public QWidget {
    Q_OBJECT
public:
    ChecklisteKarte(ObjektChecklisteModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void zeigen();
    void hinzufuegen();

    ObjektChecklisteModell& m_modell;
    QLabel* m_zaehler;
    QWidget* m_zeilen;
    QVBoxLayout* m_zeilenLayout;
    QWidget* m_leer;
    RivurKnopf* m_leerKnopf;
    QWidget* m_eingabeTrenner;
    QLineEdit* m_neu;
    RivurKnopf* m_hinzufuegen;
    QWidget* m_vorlagen;
    QPushButton* m_ergaenzen;
    QPushButton* m_alsVorlage;
    QLabel* m_meldung;
};
