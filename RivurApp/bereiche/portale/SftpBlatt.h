#pragma once

#include <QDialog>

class Beschriftung;
class Statuszeile;
class QLineEdit;
class QPlainTextEdit;
class RivurKnopf;
class SftpBlattModell;
class SftpTestKnopf;
class Uhr;
class Zustandsknopf;

// The SFTP account sheet of one file portal: window-modal, at least 480 × 620; the paste box
// for the portal's access mail, the access rows, provider id and folder, the failure with
// "Trotzdem speichern", the outcome, connect and test. "Abbrechen" closes it at any time.
class SftpBlatt : public QDialog {
    Q_OBJECT
public:
    SftpBlatt(SftpBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

private:
    void zeigen();

    SftpBlattModell& m_modell;
    QPlainTextEdit* m_mail;
    Statuszeile* m_uebernommen;
    Beschriftung* m_fehlt;
    Beschriftung* m_nichts;
    Beschriftung* m_port21;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_user;
    QLineEdit* m_passwort;
    QLineEdit* m_anbieter;
    QLineEdit* m_ordner;
    QWidget* m_fehlerBox;
    Statuszeile* m_fehler;
    RivurKnopf* m_trotzdem;
    Statuszeile* m_hinweis;
    Zustandsknopf* m_verbinden;
    SftpTestKnopf* m_testen;
};
