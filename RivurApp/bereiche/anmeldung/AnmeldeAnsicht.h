#pragma once

#include "design/Grund.h"

#include <QPointer>

class AnmeldeModell;
class QLabel;
class QLineEdit;
class QDialog;
class RivurKnopf;
class Ruetteleffekt;
class Uebergang;
class Zustandsknopf;

// The sign-in screen: e-mail and password in a card, the sign-in button (Return), the links to
// the reset sheet and to the legal texts sheet. Takes ownership of its model.
class AnmeldeAnsicht : public RivurGrund {
    Q_OBJECT
public:
    explicit AnmeldeAnsicht(AnmeldeModell& modell, QWidget* eltern = nullptr);

    AnmeldeModell& modell() const { return *m_modell; }
    QDialog* vergessenBlatt() const { return m_vergessen; }
    QDialog* rechtlichesBlatt() const { return m_rechtlich; }

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();
    void vergessenOeffnen();
    void rechtlichesZeigen();

    AnmeldeModell* m_modell;
    QLineEdit* m_email;
    QLineEdit* m_passwort;
    QLabel* m_meldung;
    Uebergang* m_meldungAnteil;
    bool m_meldungDa = false;
    Zustandsknopf* m_knopf;
    QPointer<QDialog> m_vergessen;
    QPointer<QDialog> m_rechtlich;
};
