#pragma once

#include "bereiche/objekte/ObjektTabelleModell.h"

#include <QWidget>

class AuswahlPille;
class KreiselAnsicht;
class BildDaten;
class BildLadeDaten;
class Einstellungen;
class FehlerKarte;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class Tabelle;
class Uhr;

// The listings table: filter pills, the eight columns (moved, resized and hidden columns are kept
// in the settings under "RivurObjekteSpalten" as the header's state; every column but "Objekt"
// can be hidden through the header's context menu), multiple selection, the subtitle, the
// context menu and the delete key. Opening listings and the bulk sheets are asked for through
// signals. "Objekt" shows the first photo beside the name, "Stand" a dot in the state's colour.
class ObjektTabelle : public QWidget {
    Q_OBJECT
public:
    static inline const QString spaltenSchluessel = QStringLiteral("RivurObjekteSpalten");

    // Row height: the 32 pixel photo with 3 pixels above and below.
    static constexpr int zeilenHoehe = 38, objektMindestBreite = 220;
    // The smallest and the ideal width of each column, in the columns' order; each asks for what
    // its texts need, "Objekt" takes what the others leave. Narrower than their minimums
    // together the columns give up width down to their titles ("Objekt" down to `objektBoden`:
    // the photo and a few letters), so the sorted "Geändert" stays in view.
    static constexpr int objektBoden = 130;
    static constexpr int mindestBreiten[] = {220, 90, 80, 90, 60, 54, 84, 90};
    static constexpr int idealBreiten[] = {320, 150, 110, 120, 80, 64, 100, 120};
    // The smallest and the ideal width of `spalte`: "Preis" never narrower than its longest
    // texts ("Preis auf Anfrage", a rent with " / Monat") with the cell's margins, so a narrow
    // window cuts none of them.
    static int mindestBreite(int spalte);
    static int idealBreite(int spalte);
    // The cell's margin on either side.
    static constexpr int zellenRand = 6;

    // "Geändert" counts from `uhr`'s time, taken again with each change of the listings and on
    // each appearance of the table.
    ObjektTabelle(ObjektListeModell& quelle, const Katalog& katalog, Einstellungen& einstellungen, BildDaten& bilder,
                  BildLadeDaten& lader, Uhr& uhr, QWidget* eltern = nullptr);

    ObjektTabelleModell& modell() { return m_modell; }
    // The list/table picker, placed in the title row before "Neues Objekt".
    void setzeDarstellung(QWidget* darstellung);
    QList<QUuid> auswahl() const;
    void setzeAuswahl(const QList<QUuid>& ids);
    QString untertitel() const;
    // The ids a context menu at a row acts on: the selection when the row is in it, else the row.
    QList<QUuid> menuIds(int zeile) const;
    // The context menu for those ids (the caller shows it).
    QMenu* kontextMenu(const QList<QUuid>& ids, QWidget* eltern);
    // The header's context menu: one checkable entry per column, "Objekt" always shown and
    // disabled (the caller shows it).
    QMenu* spaltenMenu(QWidget* eltern);

signals:
    void oeffnen(QUuid id);
    void inFensternOeffnen(QList<QUuid> ids);  // at most eight
    void aktionGewuenscht(TabellenAktion aktion, QList<QUuid> ids);
    void neuGewuenscht();
    void untertitelGeaendert(const QString& text);

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void datenUebernehmen();
    void zeigen();
    void starten(TabellenAktion aktion, const QList<QUuid>& ids);
    void spaltenMerken();

    ObjektListeModell& m_quelle;
    Einstellungen& m_einstellungen;
    Uhr& m_uhr;
    ObjektTabelleModell m_modell;
    QHBoxLayout* m_kopf;

public:
    // The toolbar's row: the area puts the window's shared buttons at its end.
    QHBoxLayout* kopfReihe() const { return m_kopf; }

private:
    AuswahlPille* m_filter;
    QStackedWidget* m_inhalt;
    Tabelle* m_tabelle;
    QWidget* m_leerAnsicht;
    KreiselAnsicht* m_laedt;
    QWidget* m_leerSymbol;
    QLabel* m_leer;
    QLabel* m_leerText;
    FehlerKarte* m_fehler;
    QLabel* m_untertitel;
    QList<QUuid> m_auswahl;
    bool m_auswahlSetzen = false;
};
