#pragma once

#include "bereiche/objekte/ObjektDetail.h"
#include "teile/ObjektListeModell.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>

class Einstellungen;
class ObjektDetailSpalte;
class ObjektListe;
class ObjektTabelle;
class QHBoxLayout;
class QStackedWidget;

// What the listings section works on: the parts of its pages, the settings (the table's
// columns), and the state's reload, opening and window requests. Built by `objekteTeile`
// (ObjekteFabrik.h).
struct ObjekteTeile {
    ObjektDetailTeile detail;
    Einstellungen& einstellungen;
    std::function<void()> neuLaden;
    std::function<void(QUuid)> oeffnen;
    std::function<void(QUuid)> fensterOeffnen;
};

// The listings section: the list or the table over the shared listings model, and the sheets
// they ask for (one price for all, archive or delete, the trash), one at a time. A sheet's
// `fertig` ends the list's selection mode or empties the table's selection.
class ObjekteBereich : public QWidget {
    Q_OBJECT
public:
    static constexpr int listeMin = 320, listeMax = 440;
    // The detail column never gets narrower: where the area cannot hold both columns (the
    // guide open beside a narrow window), an open listing takes the whole area and the list
    // gives way; with no listing open the list stays alone.
    static constexpr int detailMin = 340;

    ObjekteBereich(ObjekteTeile teile, bool alsTabelle, QWidget* eltern = nullptr);

    ObjektListeModell& modell() { return *m_modell; }
    ObjektListe* liste() const { return m_liste; }
    ObjektTabelle* tabelle() const { return m_tabelle; }
    // The list layout's detail column.
    ObjektDetailSpalte* detailSpalte() const { return m_spalte; }
    // The sheet on show, if any.
    QDialog* blatt() const { return m_blatt; }

    // The marked listings of the list or the selected ones of the table, in the model's order.
    void mehrfachZeigen(Mehrfach aktion, QList<Objekt> objekte, std::function<void()> fertig);
    void papierkorbZeigen();
    // The list/table picker, in the toolbar of the list or the table.
    void setzeDarstellung(QWidget* darstellung);
    // The window's shared buttons (bell, guide, account), at the end of the toolbar row at the
    // area's right edge: the open page's, the table's, or the list's where it stands alone.
    void setzeKopfKnoepfe(QWidget* knoepfe);

signals:
    void neuGewuenscht();

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void blattOeffnen(QDialog* blatt);
    void spaltenOrdnen();
    void knoepfeOrdnen();

    ObjekteTeile m_teile;
    ObjektListeModell* m_modell;
    ObjektListe* m_liste = nullptr;
    ObjektTabelle* m_tabelle = nullptr;
    ObjektDetailSpalte* m_spalte = nullptr;
    // The list layout's row: the list, and room for the detail column beside it.
    QHBoxLayout* m_reihe;
    QWidget* m_trenner = nullptr;
    QWidget* m_rahmen = nullptr;
    QPointer<QDialog> m_blatt;
    QPointer<QWidget> m_knoepfe;
    // Table layout: the page over the table, its column and its "Zurück" row.
    QStackedWidget* m_stapel = nullptr;
    ObjektDetailSpalte* m_tabellenSpalte = nullptr;
    // List layout: "Zurück" at the start of an open listing's toolbar where it took the list's place.
    QPointer<QWidget> m_zurListe;
};
