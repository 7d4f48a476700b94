#pragma once

#include "bereiche/objekte/ObjektEntfernenModell.h"

#include <QDialog>

class QLabel;
class QPushButton;
class BlattKopf;
class Beschriftung;
class WahlZeile;
class Ruetteleffekt;
class Uhr;

// The archive-or-delete sheet. It runs the portal check when it comes on screen, asks for the
// portal choice where one is needed, and closes itself only after a run without failures;
// then it emits `fertig`. It cannot be closed while a run is in progress. The choice cards move on
// `uhr`.
class ObjektEntfernen : public QDialog {
    Q_OBJECT
public:
    ObjektEntfernen(QList<Objekt> objekte, ObjektEntfernenModell::Art art, ObjekteDaten& daten, ObjekteModell& modell,
                    Uhr& uhr, QWidget* eltern = nullptr);

    ObjektEntfernenModell& modell() { return m_modell; }

    void reject() override;

signals:
    void fertig();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    ObjektEntfernenModell m_modell;
    QLabel* m_titel;
    QLabel* m_erklaerung;
    QWidget* m_pruefZeile;
    Beschriftung* m_plattformText;
    QWidget* m_wahlen;
    BlattKopf* m_kopf;
    WahlZeile* m_nurRivur;
    WahlZeile* m_auchPlattformen;
    QLabel* m_meldung;
    QPushButton* m_abbrechen;
    QPushButton* m_los;
    Ruetteleffekt* m_ruetteln;
    bool m_geprueft = false;
};
