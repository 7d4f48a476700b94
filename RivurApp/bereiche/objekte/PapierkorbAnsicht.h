#pragma once

#include "bereiche/objekte/PapierkorbModell.h"

#include <QDialog>
#include <QPointer>

class BildDaten;
class BildLadeDaten;
class QLabel;
class QListView;
class QMenu;
class QStackedWidget;

// The trash sheet: the listings model's trash as a list of painted rows (each with its first
// photo, nearly grey, and its actions menu), the final-delete question and the last failure's
// sentence under the rows. "Fertig" closes it.
class PapierkorbAnsicht : public QDialog {
    Q_OBJECT
public:
    PapierkorbAnsicht(ObjekteModell& modell, Uhr& uhr, BildDaten& bilder, BildLadeDaten& lader,
                      QWidget* eltern = nullptr);

    PapierkorbModell& modell() { return m_modell; }
    QListView* liste() const { return m_liste; }
    // The actions of a row ("wiederherstellen", "endgueltigLoeschen"), the same for its "…"
    // button and its context menu; owned by the caller.
    QMenu* aktionenMenue(int zeile, QWidget* eltern);

private:
    void zeigen();
    void frageZeigen();
    void menueOeffnen(const QModelIndex& index, const QPoint& global);

    PapierkorbModell m_modell;
    QStackedWidget* m_seiten;
    QListView* m_liste;
    QLabel* m_meldung;
    QPointer<QDialog> m_frage;
};
