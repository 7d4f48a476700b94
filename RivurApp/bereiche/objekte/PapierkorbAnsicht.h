#pragma once

#include "bereiche/objekte/PapierkorbModell.h"

#include <QDialog>

class BildDaten;
class BildLader;
class QLabel;
class QMessageBox;
class QStackedWidget;
class QVBoxLayout;

// The trash sheet: the listings model's trash with restore and final delete per row (each row
// with its first photo, nearly grey), the final-delete question and the last failure's sentence under the rows. "Fertig" closes it.
class PapierkorbAnsicht : public QDialog {
    Q_OBJECT
public:
    PapierkorbAnsicht(ObjekteModell& modell, Uhr& uhr, BildDaten& bilder, BildLader& lader, QWidget* eltern = nullptr);

    PapierkorbModell& modell() { return m_modell; }

private:
    void zeilenBauen();
    void frageZeigen();

    PapierkorbModell m_modell;
    BildDaten& m_bilder;
    BildLader& m_lader;
    QStackedWidget* m_seiten;
    QVBoxLayout* m_zeilen;
    QLabel* m_meldung;
    QMessageBox* m_frage = nullptr;
};
