#pragma once

#include <QWidget>

class FehlerKarte;
class KontaktListeModell;
class Beschriftung;
class QActionGroup;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class Uhr;
class Werkzeugknopf;

// The list form of the contacts area: search field, toolbar ("Mehr", "Filtern", "Neuer
// Kontakt"; "Alle"/"Keine" and "Fertig" in selection mode), the kind chip, the rows painted by
// `KontaktZeileMaler`, the empty hint, the error card and the bulk bar. Questions go through
// `Dialoge`; the tag sheet opens window-modal.
class KontaktListe : public QWidget {
    Q_OBJECT
public:
    KontaktListe(KontaktListeModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

signals:
    void neuGewuenscht();
    void importGewuenscht();

private:
    void inhaltZeigen();
    void modusZeigen();
    void leisteZeigen();
    void filterZeigen();
    void loeschenFragen();
    void schlagworteFragen();
    void rueckmeldungZeigen();

    KontaktListeModell& m_modell;
    QLineEdit* m_suche;
    QWidget* m_normal;
    QWidget* m_auswahlKnoepfe;
    QPushButton* m_alleOderKeine;
    Werkzeugknopf* m_filtern;
    QActionGroup* m_arten;
    QPushButton* m_chip;
    QStackedWidget* m_seiten;
    QListView* m_liste;
    Beschriftung* m_leer;
    FehlerKarte* m_fehler;
    QWidget* m_leiste;
    Beschriftung* m_leistenText;
    QWidget* m_leistenKnoepfe;
    QWidget* m_kreisel;
    QList<QWidget*> m_leistenSteuerung;
};
