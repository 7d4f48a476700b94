#pragma once

#include <QDialog>

#include <functional>

class Beschriftung;
class Statuszeile;
class FettText;
class Is24BlattModell;
class QCheckBox;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class RivurKnopf;
class Sinnbild;
class Uhr;
class Zustandsknopf;

// The ImmoScout24 connection sheet: window-modal, at least 500 × 600; the sandbox notice, the
// sign-in result, the introduction or the connected or interrupted card, the feedback line, the
// actions (connect with "Abbrechen" while the browser sign-in waits, disconnect after a question,
// check) and the own-keys form. "Fertig" closes it at any time.
class Is24Blatt : public QDialog {
    Q_OBJECT
public:
    Is24Blatt(Is24BlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    // Builds the takeover page the connected card's link pushes; without it the link is hidden.
    void setzeUebernahme(std::function<QWidget*(QWidget*)> bauen);

protected:
    void done(int ergebnis) override;

private:
    void kopfBauen(QVBoxLayout* aussen, Uhr& uhr);
    void sandboxBauen(QVBoxLayout* spalte, QWidget* inhalt);
    void ergebnisBauen(QVBoxLayout* spalte, QWidget* inhalt);
    void einfuehrungBauen(QVBoxLayout* spalte, QWidget* inhalt);
    void verbundenBauen(QVBoxLayout* spalte, QWidget* inhalt, Uhr& uhr);
    void unterbrochenBauen(QVBoxLayout* spalte, QWidget* inhalt);
    void aktionenBauen(QVBoxLayout* spalte, QWidget* inhalt, Uhr& uhr);
    void eigenBauen(QVBoxLayout* spalte, QWidget* inhalt, Uhr& uhr);
    void eigenBinden();
    void zeigen();
    void trennenFragen();
    void uebernahmeZeigen();
    void uebernahmeSchliessen();

    Is24BlattModell& m_modell;
    QStackedWidget* m_stapel;
    RivurKnopf* m_fertig;
    RivurKnopf* m_zurueck;
    Beschriftung* m_titel;
    std::function<QWidget*(QWidget*)> m_uebernahmeBauen;
    QWidget* m_sandbox;
    QWidget* m_ergebnis;
    Sinnbild* m_ergebnisSymbol;
    Beschriftung* m_ergebnisTitel;
    Beschriftung* m_ergebnisText;
    QWidget* m_einfuehrung;
    QWidget* m_freischaltung;
    QWidget* m_verbunden;
    Beschriftung* m_verbundenTitel;
    Beschriftung* m_anzahl;
    Beschriftung* m_geprueft;
    Beschriftung* m_wechsel;
    RivurKnopf* m_uebernehmen;
    QWidget* m_unterbrochen;
    Beschriftung* m_unterbrochenTitel;
    Beschriftung* m_unterbrochenText;
    Beschriftung* m_unterbrochenAm;
    Statuszeile* m_meldung;
    Zustandsknopf* m_verbinden;
    RivurKnopf* m_abbrechen;
    QWidget* m_paar;
    RivurKnopf* m_trennen;
    RivurKnopf* m_pruefen;
    RivurKnopf* m_verbindenLink;
    Beschriftung* m_hinweis;
    QWidget* m_eigen;
    RivurKnopf* m_eigenKopf;
    QWidget* m_eigenForm;
    QLineEdit* m_consumerKey;
    QLineEdit* m_consumerSecret;
    QLineEdit* m_consumerSecretSandbox;
    QCheckBox* m_sandboxSchalter;
    QLineEdit* m_accessToken;
    QLineEdit* m_tokenSecret;
    Beschriftung* m_tokenHinweis;
    QList<RivurKnopf*> m_eigenKnoepfe;
    bool m_eigenOffen = false;
};
