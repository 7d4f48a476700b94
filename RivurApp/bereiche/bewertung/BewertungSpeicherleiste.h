#pragma once

#include "bereiche/bewertung/BewertungSpeicherleisteModell.h"

#include <QWidget>

class Beschriftung;
class QCheckBox;
class QVBoxLayout;
class Uhr;
class Zustandsknopf;

// The save bar card at the foot of a valuation made for a listing: its title and hint, the save
// button (the badge once the valuation on show is saved), the error sentence, and with earlier
// valuations the exposé switch and the newest five of them as rows that open one again.
class BewertungSpeicherleiste : public QWidget {
    Q_OBJECT
public:
    BewertungSpeicherleiste(BewertungSpeicherleisteModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

private:
    void zeigen();
    void verlaufBauen();

    BewertungSpeicherleisteModell& m_modell;
    Zustandsknopf* m_knopf;
    QWidget* m_badge;
    Beschriftung* m_meldung;
    QWidget* m_verlaufTeil;
    QCheckBox* m_schalter;
    QVBoxLayout* m_zeilen;
    QList<BewertungSpeicherleisteModell::Zeile> m_gezeigt;
};
