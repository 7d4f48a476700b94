#pragma once

#include "bereiche/objekte/PreisFuerMehrereModell.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class KreiselAnsicht;
class QPushButton;
class Ruetteleffekt;
class Uhr;

// The bulk price sheet: the price field, its check, the confirmation and the run's summary.
// It closes itself after a run in which every listing was saved and then emits `fertig`; it
// cannot be closed while a run is in progress.
class PreisFuerMehrere : public QDialog {
    Q_OBJECT
public:
    PreisFuerMehrere(QList<Objekt> objekte, ObjekteDaten& daten, const Katalog& katalog,
                     std::function<void(Objekt)> ersetzen, Uhr& uhr, QWidget* eltern = nullptr);

    PreisFuerMehrereModell& modell() { return m_modell; }
    void reject() override;

signals:
    void fertig();

private:
    void zeigen();
    void fragen();

    PreisFuerMehrereModell m_modell;
    QLineEdit* m_eingabe;
    QLabel* m_eingabeFehler;
    QLabel* m_meldung;
    QPushButton* m_abbrechen;
    QPushButton* m_weiter;
    KreiselAnsicht* m_laeuft;
    QPointer<QDialog> m_frage;
    Ruetteleffekt* m_ruetteln;
};
