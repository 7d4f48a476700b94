#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class Beschriftung;
class KreiselAnsicht;
class KontoLoeschenModell;
class QLineEdit;
class QPlainTextEdit;
class RivurKnopf;
class Ruetteleffekt;
class Sinnbild;
class Uhr;

// The account deletion page: the request's state (loading, pending with its date and the
// withdrawal, the mail fallback, or the explanation with "beantragen"), the request form with
// the address confirmation and the reason, and the failure line.
class KontoLoeschenAnsicht : public QWidget {
    Q_OBJECT
public:
    // Opens a mailto address (the desktop's mail program; replaced in tests).
    using MailOeffnen = std::function<void(const QUrl&)>;
    KontoLoeschenAnsicht(KontoLoeschenModell& modell, MailOeffnen mailOeffnen, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();

    KontoLoeschenModell& m_modell;
    MailOeffnen m_mailOeffnen;
    QWidget* m_laedt;
    Sinnbild* m_uhrSymbol;
    Beschriftung* m_stand;
    RivurKnopf* m_zurueckziehen;
    KreiselAnsicht* m_zurueckKreisel;
    RivurKnopf* m_mail;
    RivurKnopf* m_beantragen;
    Beschriftung* m_meldung;
    Ruetteleffekt* m_ruetteln;
    QWidget* m_form;
    QLineEdit* m_adresse;
    QPlainTextEdit* m_grund;
    RivurKnopf* m_stellen;
    KreiselAnsicht* m_stellenKreisel;
    RivurKnopf* m_abbrechen;
    bool m_geladen = false;
};
