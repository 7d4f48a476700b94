#pragma once

#include "teile/WiderrufModell.h"

#include <QScrollArea>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class Uhr;
class Zustandsknopf;

// The withdrawal form (formal address): declaration, name, e-mail and contract, the button;
// after a received declaration the receipt for the rest of the screen's life. Only the button
// submits. Its model is its maker's and outlives it.
class WiderrufAnsicht : public QScrollArea {
    Q_OBJECT
public:
    WiderrufAnsicht(WiderrufModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    WiderrufModell& modell() const { return *m_modell; }

private:
    void zeigen();
    void belegZeigen();

    WiderrufModell* m_modell;
    QStackedWidget* m_seiten;
    QLineEdit* m_name;
    QLineEdit* m_email;
    QPlainTextEdit* m_vertrag;
    QList<QWidget*> m_karten;
    QList<QLabel*> m_fehler;
    QLabel* m_meldung;
    Zustandsknopf* m_knopf;
    Ruetteleffekt* m_ruetteln;
    QWidget* m_beleg;
    QLabel* m_zugang;
    QLabel* m_vorgang;
    QWidget* m_zugangZeile;
    QWidget* m_vorgangZeile;
    QLabel* m_mail;
    QLabel* m_fragen;
};
