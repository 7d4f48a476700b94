#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class Beschriftung;
class Ruetteleffekt;
class Uhr;
class Zustandsknopf;
class ZweiFaktorModell;
class RivurKnopf;
class ZweiFaktorSchluessel;

// The second-factor setup sheet: the QR code of the key address, the open button for an
// otpauth address, the grouped key to copy, the code field and the confirm button. Closing it
// in any way hands the factor to the model's clean-up.
class ZweiFaktorBlatt : public QDialog {
    Q_OBJECT
public:
    // Hands an otpauth address to the desktop (replaced in tests).
    using Oeffnen = std::function<void(const QString&)>;
    ZweiFaktorBlatt(ZweiFaktorModell& modell, Oeffnen oeffnen, Uhr& uhr, QWidget* eltern = nullptr);

    // The key on the clipboard as plain text, marked as a secret for clipboard histories.
    void kopieren();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigen();
    // Where the sheet is lower than its content, the gaps close up and the QR code shrinks
    // (down to a size a camera still reads), so the code field and "Bestätigen" stay in view
    // together with an error sentence, without scrolling.
    void einpassen();

    ZweiFaktorModell& m_modell;
    Oeffnen m_oeffnen;
    QLineEdit* m_code;
    Ruetteleffekt* m_ruetteln;
    Beschriftung* m_meldung;
    Zustandsknopf* m_bestaetigen;
    ZweiFaktorSchluessel* m_kopieren;
    QWidget* m_qr;
    QScrollArea* m_rollen;
    QWidget* m_grund;
    QVBoxLayout* m_spalte;
};
