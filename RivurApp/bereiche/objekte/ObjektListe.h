#pragma once

#include <QWidget>

class AuswahlPille;
class BildDaten;
class BildLader;
class ObjektListeModell;
class ObjektZeileMaler;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

// The listings list: filter pills, the rows (a list view with a painted card delegate), the
// empty state and the error card, the toolbar and, in the selection mode, the count bar.
class ObjektListe : public QWidget {
    Q_OBJECT
public:
    ObjektListe(ObjektListeModell& modell, BildDaten& bilder, BildLader& lader, QWidget* eltern = nullptr);

signals:
    void neuGewuenscht();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void zeigen();

    ObjektListeModell& m_modell;
    AuswahlPille* m_filter;
    QStackedWidget* m_inhalt;
    QListView* m_liste;
    ObjektZeileMaler* m_maler;
    QLabel* m_leer;
    QLabel* m_fehler;
    QPushButton* m_erneut;
    QPushButton* m_auswaehlen;
    QPushButton* m_neu;
    QPushButton* m_alleOderKeine;
    QPushButton* m_fertig;
    QWidget* m_leiste;
    QLabel* m_zaehler;
    bool m_geladen = false;
};
