#pragma once

#include <QDialog>
#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class Datumsfeld;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class KreiselAnsicht;
class Ruetteleffekt;
class TerminFormularModell;

// The appointment form: title and place, start and end with the clash warning, the linked
// listing and contact, the reminder, state and team visibility, notes and the error line, under
// a bar with "Abbrechen" and "Speichern".
class TerminFormular : public QWidget {
    Q_OBJECT
public:
    explicit TerminFormular(TerminFormularModell& modell, QWidget* eltern = nullptr);

    TerminFormularModell& modell() { return m_modell; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigen();
    // Scrolls the error line at the form's end into view.
    void meldungZeigen();

    TerminFormularModell& m_modell;
    QLabel* m_titel;
    QPushButton* m_abbrechen;
    QPushButton* m_sichern;
    KreiselAnsicht* m_arbeitet;
    QLineEdit* m_titelFeld;
    QLineEdit* m_ort;
    Datumsfeld* m_beginn;
    QCheckBox* m_mitEnde;
    Datumsfeld* m_ende;
    QWidget* m_endeZeile;
    QLabel* m_belegt;
    QComboBox* m_objekt;
    QComboBox* m_kontakt;
    QComboBox* m_erinnern;
    QCheckBox* m_mail;
    QLabel* m_erinnerungHinweis;
    QWidget* m_standZeile;
    QComboBox* m_stand;
    QCheckBox* m_fuerTeam;
    QPlainTextEdit* m_notizen;
    QLabel* m_meldung;
    QScrollArea* m_rolle;
    QList<QWidget*> m_radFelder;
    Ruetteleffekt* m_ruetteln;
    bool m_zeigt = false;
    bool m_gezeichnet = false;
};

// The form as a window-modal sheet that only "Abbrechen" and a save end; Escape is "Abbrechen".
class TerminFormularBlatt : public QDialog {
    Q_OBJECT
public:
    // The view model is its maker's and outlives the sheet.
    TerminFormularBlatt(TerminFormularModell& modell, QWidget* eltern = nullptr);

    TerminFormularModell& modell() { return *m_modell; }
    void reject() override;

private:
    TerminFormularModell* m_modell;
};
