#pragma once

#include <QSet>
#include <QUuid>
#include <QWidget>

class FehlerKarte;
class KontaktListeModell;
class KontaktZeileMaler;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class Uebergang;
class Beschriftung;
class QActionGroup;
class QLineEdit;
class QListView;
class QMenu;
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

    // The toolbar's row: the area puts the window's shared buttons at its end.
    QHBoxLayout* kopfReihe() const { return m_kopf; }
    // The toolbar's "…" ("Mehr") button.
    QToolButton* mehrKnopf() const;
    // The list/table picker, before the toolbar's buttons; it counts when they choose their form.
    void setzeDarstellung(QWidget* darstellung);
    // The toolbar's buttons with their titles while all of them fit beside the list's title and
    // what else stands in the row, else all three as symbols alone, evenly spaced (never some
    // titled and some cut to a symbol). Called again when the row gains or loses a widget.
    void werkzeugeEinpassen();

signals:
    void neuGewuenscht();
    void importGewuenscht();

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void kopfBauen(QVBoxLayout* spalte);
    QWidget* werkzeugeBauen();
    void sucheBauen(QVBoxLayout* spalte);
    void chipBauen(QVBoxLayout* spalte);
    void zeilenBauen();
    void leerSeiteBauen();
    void fehlerSeiteBauen();
    void leisteBauen(QVBoxLayout* spalte);
    void uebergaengeBauen();
    void inhaltZeigen();
    void modusZeigen();
    void leisteZeigen();
    void filterZeigen();
    void loeschenFragen();
    void schlagworteFragen();
    void rueckmeldungZeigen();
    void markenWechseln();

    KontaktListeModell& m_modell;
    Uhr& m_uhr;
    QHBoxLayout* m_kopf;
    QLineEdit* m_suche;
    QWidget* m_normal;
    QWidget* m_auswahlKnoepfe;
    // Keeps the row at the height of its tallest control in either mode (the list/table picker
    // leaves it in the selection mode), so the title, the search and the rows stay where they are.
    QSpacerItem* m_zeilenHoehe = nullptr;
    Werkzeugknopf* m_alleOderKeine;
    Werkzeugknopf* m_filtern;
    QActionGroup* m_arten;
    QAbstractButton* m_chip;
    QStackedWidget* m_seiten;
    QListView* m_liste;
    Beschriftung* m_leer;
    QLabel* m_leerSymbol;
    KontaktZeileMaler* m_maler;
    FehlerKarte* m_fehler;
    QWidget* m_leistenRahmen;
    QVBoxLayout* m_leistenRand;
    QWidget* m_leiste;
    Uebergang* m_leistenAufstieg;
    Uebergang* m_markenAuftritt;
    Uebergang* m_markenWechsel;
    QSet<QUuid> m_vorige;
    QSet<QUuid> m_gewechselt;
    bool m_warWaehlen = false;
    Beschriftung* m_leistenText;
    QWidget* m_kreisel;
    QList<QWidget*> m_leistenSteuerung;
    QList<Werkzeugknopf*> m_werkzeuge;
    Beschriftung* m_titel;
};
