#pragma once

#include <QUuid>
#include <QWidget>

class AnlageEinheitenKarteModell;
class Beschriftung;
class Karte;
class QListView;
class QMenu;
class WohnungenZeilen;

// The units card of a project sold as a whole, over AnlageEinheitenKarteModell: the heading,
// the empty state, the totals (rent sum, summary line) and the painted unit rows, which open
// their unit on a click and from their context menu.
class AnlageEinheitenKarte : public QWidget {
    Q_OBJECT
public:
    explicit AnlageEinheitenKarte(AnlageEinheitenKarteModell& modell, QWidget* eltern = nullptr);

    AnlageEinheitenKarteModell& modell() { return m_modell; }
    QListView* liste() const { return m_liste; }
    WohnungenZeilen& zeilen() { return *m_zeilen; }
    QMenu* zeilenMenue(const QUuid& id, QWidget* eltern);

signals:
    void oeffnen(const QUuid& id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    AnlageEinheitenKarteModell& m_modell;
    WohnungenZeilen* m_zeilen;
    Karte* m_leer;
    Karte* m_summen;
    Beschriftung* m_miete;
    Beschriftung* m_kaltmiete;
    Beschriftung* m_zeile;
    QListView* m_liste;
    bool m_erschienen = false;
};
