#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>

class KontaktListe;
class KontaktListeModell;
class KontaktTabelle;
class KontaktTabelleModell;
class QHBoxLayout;
class QVBoxLayout;
class Navigation;
class QStackedWidget;
class Uhr;

// The contacts section: the list column (300 to 400 wide) beside a hairline and the detail
// column, which shows the chosen contact (the last id of the contact path) or "Kein Kontakt
// gewählt". In table mode the table fills the area and a chosen contact's detail is pushed over
// it with "Zurück" to the table. Starts the contacts' first load each time it is shown; F5 and
// Ctrl+R reload.
class KontakteBereich : public QWidget {
    Q_OBJECT
public:
    KontakteBereich(KontaktListeModell& liste, Navigation& navigation, Uhr& uhr, QWidget* eltern = nullptr);

    KontaktListe& liste() { return *m_liste; }
    // The inquiries list shown in place of the contact list while the inquiries are open.
    void setzeAnfragen(QWidget* anfragen);
    // Builds the page of a chosen contact; without it a chosen contact shows a plain page.
    using SeitenBauer = std::function<QWidget*(QUuid id, QWidget* eltern)>;
    void setzeSeitenBauer(SeitenBauer bauer);
    // The table form; shown while `tabelleZeigen(true)`.
    void setzeTabelle(KontaktTabelle* tabelle, KontaktTabelleModell& modell);
    // Switching to the table starts it afresh (search, filter, sort order, selection).
    void tabelleZeigen(bool an);
    // The list column's width; the open contact's page beside it keeps at least `detailMin`.
    // Where the area cannot hold both (the guide open beside a narrow window), an open contact
    // takes the area with "Zurück" above it, and with none open the list stands alone.
    // The list/table picker, in the toolbar of the form shown.
    void setzeDarstellung(QWidget* darstellung);
    // The window's shared buttons (bell, guide, account) at the end of the toolbar row on top:
    // the detail column's where it shows, else the list's or the table's.
    void setzeKopfKnoepfe(QWidget* knoepfe);
    static constexpr int listeMin = 300, listeMax = 400, detailMin = 340;

signals:
    void neuGewuenscht();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void detailZeigen();
    void spalteZeigen();
    void modusZeigen();
    void spaltenOrdnen();
    void knoepfeOrdnen();

    KontaktListeModell& m_modell;
    Navigation& m_navigation;
    KontaktListe* m_liste;
    QStackedWidget* m_spalte;
    QStackedWidget* m_detail;
    QWidget* m_gewaehlt;
    SeitenBauer m_seitenBauer;
    std::optional<QUuid> m_seitenID;
    QStackedWidget* m_modus;
    QHBoxLayout* m_listenReihe;
    QWidget* m_trenner;
    QWidget* m_zurListe;
    QHBoxLayout* m_zurListeKopf;
    QWidget* m_zurListeKnopf;
    // "Zurück" over the table, at the start of the open contact's toolbar, and its own row
    // while no contact is open.
    QPointer<QWidget> m_zurTabelle;
    QHBoxLayout* m_zurTabelleKopf = nullptr;
    // The open contact took the list's place: "Zurück" leads back to the list.
    bool m_zurListeNoetig = false;
    QHBoxLayout* m_leerKopf;
    QPointer<QWidget> m_knoepfe;
    QPointer<QWidget> m_darstellung;
    KontaktTabelle* m_tabelle = nullptr;
    QStackedWidget* m_tabellenStapel = nullptr;
    QVBoxLayout* m_tabellenDetail = nullptr;
    KontaktTabelleModell* m_tabellenModell = nullptr;
    bool m_alsTabelle = false;
};
