#pragma once

#include <QWidget>

class EinladungAnnehmenModell;
class KreiselAnsicht;
class LinkKopf;
class RivurKnopf;
class Uhr;

// The page of the web-link sheet that accepts a team invitation at once when first shown.
// Its model is its maker's and outlives it.
class EinladungAnnehmen : public QWidget {
    Q_OBJECT
public:
    EinladungAnnehmen(EinladungAnnehmenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    EinladungAnnehmenModell& modell() const { return *m_modell; }

signals:
    // "Los geht’s".
    void fertig();

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();

    EinladungAnnehmenModell* m_modell;
    LinkKopf* m_kopf;
    KreiselAnsicht* m_kreisel;
    RivurKnopf* m_los;
};
