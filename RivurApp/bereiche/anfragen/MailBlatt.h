#pragma once

#include <QDialog>

class MailBlattModell;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QWidget;
class Ruetteleffekt;
class Uhr;

// The sheet that writes one mail (window-modal, at least 480 × 520): "Abbrechen" (or
// "Schließen" after a warning) and "Senden" (Strg+Return) in the bar, the recipient line and
// the subject, the text editor that takes the keyboard at once, the red error line (shaken on
// each failure) and the amber warning. It refuses interactive dismissal while a send runs and
// after an edit unless a warning shows.
class MailBlatt : public QDialog {
    Q_OBJECT
public:
    MailBlatt(MailBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    MailBlattModell& modell() { return *m_modell; }

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    MailBlattModell* m_modell;
    QPushButton* m_abbrechen;
    QPushButton* m_senden;
    QWidget* m_sendet;
    QLineEdit* m_betreff;
    QPlainTextEdit* m_text;
    QWidget* m_meldungZeile;
    QLabel* m_meldung;
    QWidget* m_warnungZeile;
    QLabel* m_warnung;
    Ruetteleffekt* m_ruetteln;
    QShortcut* m_kurz;
};
