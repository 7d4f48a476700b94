#pragma once

#include "konto/KontoRegeln.h"

#include <QWidget>

#include <functional>

class Beschriftung;
class QDialog;
class QLineEdit;
class Ruetteleffekt;
class SicherheitModell;
class Uhr;
class Zustandsknopf;

// The page "Sicherheit" of the account sheet: the password fields with their check message,
// the save button and the reset link; the authenticator factor with its removal.
class SicherheitAnsicht : public QWidget {
    Q_OBJECT
public:
    // Builds the setup sheet of a started factor; it calls `fertig` once the factor is confirmed.
    using BlattBau = std::function<QDialog*(const ZweiFaktorEinrichtung&, std::function<void()> fertig, QWidget*)>;
    SicherheitAnsicht(SicherheitModell& modell, BlattBau blattBauen, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();
    void entfernenFragen();

    SicherheitModell& m_modell;
    BlattBau m_blattBauen;
    QLineEdit* m_alt;
    QLineEdit* m_neu;
    QLineEdit* m_wiederholt;
    Beschriftung* m_abweichung;
    QWidget* m_meldung;
    Beschriftung* m_meldungTitel;
    Beschriftung* m_meldungText;
    Ruetteleffekt* m_meldungRuetteln;
    Zustandsknopf* m_speichern;
    class LinkKnopf* m_link;
    QWidget* m_laedt;
    QWidget* m_einschalten;
    QWidget* m_faktor;
    Beschriftung* m_faktorName;
    Beschriftung* m_faktorSeit;
    Beschriftung* m_faktorMeldung;
    Ruetteleffekt* m_faktorRuetteln;
    bool m_geladen = false;
};
