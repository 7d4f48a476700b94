#pragma once

#include "bereiche/bewertung/BewertungErgebnisModell.h"

#include <QWidget>

class Beschriftung;
class KlappKopf;
class QSlider;
class RivurKnopf;
class Uhr;

// The price explorer under the sale block: closed a toggle row; open a slider over the scale in
// price steps, the chosen price, its price per square metre, its deviation from the
// recommended price and its zone, with a way back to the recommended price. Nothing chosen is
// stored or sent. Hidden for a scale that is not valid.
class BewertungPreisSpiel : public QWidget {
    Q_OBJECT
public:
    BewertungPreisSpiel(BewertungPreisSpielRechnung rechnung, BewertungFormat format, Uhr& uhr, BewertungTexte x = {},
                        QWidget* eltern = nullptr);

    const BewertungPreisSpielRechnung& rechnung() const { return m_r; }
    bool offen() const { return m_offen; }

private:
    void zeigen();

    BewertungPreisSpielRechnung m_r;
    BewertungFormat m_format;
    BewertungTexte m_x;
    bool m_offen = false;
    KlappKopf* m_kopf;
    QWidget* m_panel;
    QSlider* m_schieber;
    Beschriftung* m_gewaehlt;
    QWidget* m_proQmSpalte;
    Beschriftung* m_proQm;
    Beschriftung* m_abweichung;
    Beschriftung* m_zone;
    Beschriftung* m_zoneHinweis;
    RivurKnopf* m_zurueck;
};
