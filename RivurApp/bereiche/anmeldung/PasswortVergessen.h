#pragma once

#include "bereiche/anmeldung/PasswortVergessenModell.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class Uhr;
class Zustandsknopf;

// The reset sheet: a window-modal dialog that sends only by its button; Escape closes it.
// Takes ownership of its model and closes itself when the model says so.
class PasswortVergessen : public QDialog {
    Q_OBJECT
public:
    PasswortVergessen(PasswortVergessenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    PasswortVergessenModell& modell() const { return *m_modell; }

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void zeigen();

    PasswortVergessenModell* m_modell;
    QLineEdit* m_email;
    QLabel* m_meldung;
    Zustandsknopf* m_knopf;
};
