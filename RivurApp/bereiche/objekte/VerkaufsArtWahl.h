#pragma once

#include <QWidget>

class AuswahlPille;
class Beschriftung;
class KreiselAnsicht;
class Ruetteleffekt;
class Statuszeile;
class Uhr;
class VerkaufsArtWahlModell;

// The marketing choice of a project: the two-segment picker, the sentence of the current
// choice (with the spinner while saving) and the error line.
class VerkaufsArtWahl : public QWidget {
    Q_OBJECT
public:
    VerkaufsArtWahl(VerkaufsArtWahlModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    AuswahlPille* wahl() const { return m_wahl; }

private:
    void zeigen();

    VerkaufsArtWahlModell& m_modell;
    AuswahlPille* m_wahl;
    KreiselAnsicht* m_kreisel;
    Beschriftung* m_satz;
    Statuszeile* m_meldung;
    Ruetteleffekt* m_ruetteln;
};
