#pragma once

#include "bereiche/objekte/ObjektWahlModell.h"

#include <QDialog>

#include <functional>

class BildDaten;
class BildLadeDaten;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class Uhr;

// The listing picker: a search field over the office's listings as one-line rows. Choosing a
// row hands that listing to `gewaehlt` and closes the sheet; "Abbrechen" closes it without.
class ObjektWahl : public QDialog {
    Q_OBJECT
public:
    ObjektWahl(ObjekteModell& objekte, QSet<QUuid> ausgeschlossen, std::function<void(Objekt)> gewaehlt,
               BildDaten& bilder, BildLadeDaten& lader, Uhr& uhr, QWidget* eltern = nullptr);

    ObjektWahlModell& modell() { return m_modell; }
    void waehlen(int zeile);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    ObjektWahlModell m_modell;
    std::function<void(Objekt)> m_gewaehlt;
    QLineEdit* m_suche;
    QStackedWidget* m_seiten;
    QListView* m_liste;
    QLabel* m_keineTreffer;
    bool m_gezeigt = false;
};
