#pragma once

#include <QWidget>

class Beschriftung;
class KachelWahl;
class Uhr;
class VonHandModell;
class Zustandsknopf;

// The page "Von Hand" of the new-listing sheet: four short questions and "Objekt anlegen".
class VonHand : public QWidget {
    Q_OBJECT
public:
    VonHand(VonHandModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

private:
    void zeigen();

    VonHandModell& m_modell;
    KachelWahl* m_vermarktung;
    KachelWahl* m_objektart;
    Beschriftung* m_preisTitel;
    Beschriftung* m_fuss;
    Zustandsknopf* m_knopf;
    Beschriftung* m_meldung;
};
