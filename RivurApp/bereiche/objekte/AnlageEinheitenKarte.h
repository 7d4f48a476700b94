#pragma once

#include <QPoint>
#include <QRect>
#include <QUuid>

#include <memory>
#include <QWidget>

class AnlageEinheitenKarteModell;
class EinheitBlatt;
class EinheitBlattModell;
class Beschriftung;
class Karte;
class QListView;
class QMenu;
class Statuszeile;
class Uhr;
class WohnungenZeilen;

// The units card of a project sold as a whole, over AnlageEinheitenKarteModell: the heading,
// the empty state, the totals (rent sum, summary line) and the painted unit rows, which open
// their unit on a click and from their context menu.
class AnlageEinheitenKarte : public QWidget {
    Q_OBJECT
public:
    AnlageEinheitenKarte(AnlageEinheitenKarteModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    AnlageEinheitenKarteModell& modell() { return m_modell; }
    QListView* liste() const { return m_liste; }
    WohnungenZeilen& zeilen() { return *m_zeilen; }
    QMenu* zeilenMenue(const QUuid& id, QWidget* eltern);
    // The open unit sheet, if any.
    EinheitBlatt* blatt() const { return m_blatt; }
    // Where a row's edit button is, in the list's viewport.
    static QRect stiftFlaeche(const QRect& zeile);

signals:
    void oeffnen(const QUuid& id);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void zeigen();

    AnlageEinheitenKarteModell& m_modell;
    Uhr& m_uhr;
    WohnungenZeilen* m_zeilen;
    Karte* m_leer;
    Karte* m_summen;
    Beschriftung* m_miete;
    Beschriftung* m_kaltmiete;
    Beschriftung* m_zeile;
    QListView* m_liste;
    Statuszeile* m_meldung;
    EinheitBlatt* m_blatt = nullptr;
    QPoint m_klick;
    bool m_erschienen = false;
};
