#pragma once

#include <QWidget>

class EmailBestaetigenModell;
class KreiselAnsicht;
class LinkKopf;
class RivurKnopf;
class Uhr;

// The page of the web-link sheet that confirms an e-mail address: it confirms when first
// shown, then tells the agent what to do next. Its model is its maker's and outlives it.
class EmailBestaetigen : public QWidget {
    Q_OBJECT
public:
    EmailBestaetigen(EmailBestaetigenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    EmailBestaetigenModell& modell() const { return *m_modell; }

signals:
    // "Weiter".
    void fertig();

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();

    EmailBestaetigenModell* m_modell;
    LinkKopf* m_kopf;
    KreiselAnsicht* m_kreisel;
    RivurKnopf* m_weiter;
};
