#pragma once

#include "teile/ObjektListeModell.h"

#include <QWidget>

class AuswahlPille;
class Beschriftung;
class BildDaten;
class BildLadeDaten;
class Uhr;
class ObjektZeileMaler;
class FehlerKarte;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class QStackedWidget;

// The listings list: filter pills, the rows (a list view with a painted card delegate), the
// empty state and the error card, the trash entry under the archive filter, the toolbar and,
// in the selection mode, the bar with the count and the bulk buttons. The sheets are asked for
// through signals; whoever presents them ends the selection mode after a run without failures.
class ObjektListe : public QWidget {
    Q_OBJECT
public:
    ObjektListe(ObjektListeModell& modell, BildDaten& bilder, BildLadeDaten& lader, Uhr& uhr,
                QWidget* eltern = nullptr);
    // The list/table picker, placed in the toolbar before "Auswählen"; hidden in selection mode.
    void setzeDarstellung(QWidget* darstellung);

signals:
    void neuGewuenscht();
    void mehrfachGewuenscht(Mehrfach aktion);
    void papierkorbGewuenscht();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void zeigen();
    void zeilenHoeheHalten();
    // Lays the selection bar over the list's bottom edge.
    void leisteLegen();

    ObjektListeModell& m_modell;
    AuswahlPille* m_filter;
    QStackedWidget* m_inhalt;
    QListView* m_liste;
    ObjektZeileMaler* m_maler;
    QLabel* m_leer;
    FehlerKarte* m_fehler;
    QHBoxLayout* m_werkzeuge;

public:
    // The toolbar's row: the area puts the window's shared buttons at its end.
    QHBoxLayout* werkzeugReihe() const { return m_werkzeuge; }

private:
    QLabel* m_titel;
    QSpacerItem* m_zeilenHoehe;
    QWidget* m_darstellung = nullptr;
    QToolButton* m_auswaehlen;
    QToolButton* m_neu;
    QToolButton* m_alleOderKeine;
    QToolButton* m_fertig;
    QWidget* m_leiste;
    Beschriftung* m_zaehler;
    QPushButton* m_preis;
    QPushButton* m_archivieren;
    QPushButton* m_loeschen;
    QPushButton* m_papierkorb;
    QVBoxLayout* m_spalte;
    QLabel* m_papierkorbZahl;
    bool m_geladen = false;
};
