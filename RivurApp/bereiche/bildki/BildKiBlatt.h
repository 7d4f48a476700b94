#pragma once

#include "bereiche/bildki/BildKiModell.h"

#include <QDialog>

class ArbeitsHuelle;
class BildKachelModell;
class Beschriftung;
class ErgebnisAnsicht;
class EntfernenCheckliste;
class ModusWahl;
class ObjektBild;
class QVBoxLayout;
class Ruetteleffekt;
class Uhr;
class VorherNachher;

// The AI image editing sheet: window-modal, at least 620 × 640 (ideally 720 wide). Over the
// image (or, with a result, the before-and-after slider) the working text while a run works;
// below it the message and the phase's content. "Schließen" closes at once, also while a run
// works; the run's outcome then falls on a model that is gone.
class BildKiBlatt : public QDialog {
    Q_OBJECT
public:
    using Phase = BildKiModell::Phase;

    // Takes the model and the tiles as children.
    BildKiBlatt(BildKiModell& modell, BildKachelModell& kacheln, Uhr& uhr, QWidget* eltern = nullptr);

    BildKiModell& modell() { return *m_modell; }
    QSize sizeHint() const override { return {720, 760}; }

private:
    void zeigen();
    void inhaltBauen();

    BildKiModell* m_modell;
    BildKachelModell* m_kacheln;
    Uhr* m_uhr;
    QWidget* m_bildFlaeche;
    ObjektBild* m_bild;
    VorherNachher* m_vergleich = nullptr;
    ArbeitsHuelle* m_arbeit;
    QWidget* m_meldungZeile;
    Beschriftung* m_meldung;
    Ruetteleffekt* m_ruetteln;
    QVBoxLayout* m_inhaltOrt;
    QWidget* m_inhalt = nullptr;
    ModusWahl* m_wahl = nullptr;
    EntfernenCheckliste* m_checkliste = nullptr;
    ErgebnisAnsicht* m_ergebnis = nullptr;
    std::optional<Phase> m_gezeigt;
};
