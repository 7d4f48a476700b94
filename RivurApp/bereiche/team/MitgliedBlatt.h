#pragma once

#include <QDialog>

class BlattSichern;
class Beschriftung;
class MitgliedBlattModell;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class Uhr;

// The member sheet: a window-modal dialog of at least 420 × 420 with the member's name as its
// title, role, title, department (chosen or new) and manager; the save shows its progress in
// place of the button and the sheet closes when the save has ended. Its model is its maker's and
// outlives it.
class MitgliedBlatt : public QDialog {
    Q_OBJECT
public:
    MitgliedBlatt(MitgliedBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    MitgliedBlattModell& modell() { return *m_modell; }

private:
    void zeigen();

    MitgliedBlattModell* m_modell;
    Uhr* m_uhr;
    QComboBox* m_rolle;
    QLineEdit* m_titel;
    QStackedWidget* m_abteilungSeiten;
    QComboBox* m_abteilung;
    QLineEdit* m_neueAbteilung;
    QCheckBox* m_neu;
    QComboBox* m_vorgesetzt;
    Beschriftung* m_meldung;
    BlattSichern* m_sichern;
};
