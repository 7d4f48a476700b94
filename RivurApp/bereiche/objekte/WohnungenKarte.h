#pragma once

#include "model/Anlage.h"
#include "modell/SchluesselListe.h"

#include <QStyledItemDelegate>
#include <QUuid>
#include <QWidget>

#include <optional>
#include <utility>

class AuswahlPille;
class Beschriftung;
class Karte;
class Kennzahl;
class KreiselAnsicht;
class QListView;
class QMenu;
class QPushButton;
class QToolButton;
class Ruetteleffekt;
class Statuszeile;
class Uebergang;
class Uhr;
class WohnungenKarteModell;

// The visible unit rows of the card, keyed by unit id.
class WohnungenZeilen : public SchluesselListe<WohnungZeile, bool> {
    Q_OBJECT
public:
    enum Rolle { IdRolle = Qt::UserRole + 1 };
    explicit WohnungenZeilen(QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle) const override;
};

// The bar of sale states: one segment per state with units, 8 high, capsule ends.
class StandBalken : public QWidget {
    Q_OBJECT
public:
    explicit StandBalken(Uhr& uhr, QWidget* eltern = nullptr);
    // A change of the counts moves the segments gently to their new widths (the first counts
    // show at once).
    void setzen(const WohnungZaehlung& zaehlung);
    // Each state's segment (x, width) at the moment, in the order free, reserved, sold; a state
    // without units has width 0.
    QList<std::pair<double, double>> segmente() const;
    bool bewegtSich() const;
    QSize sizeHint() const override { return {200, 8}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<std::pair<double, double>> ziel(const std::optional<WohnungZaehlung>& zaehlung) const;
    std::optional<WohnungZaehlung> m_zaehlung;
    QList<std::pair<double, double>> m_von;
    Uebergang* m_lauf;
};

// The units card of a development sold unit by unit, over WohnungenKarteModell: header with
// "Auswählen", the empty state, counts with the state bar, the offline hint, the filter, the
// bulk bar in selection mode, the painted rows with their context menu, and the result line.
class WohnungenKarte : public QWidget {
    Q_OBJECT
public:
    WohnungenKarte(WohnungenKarteModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    WohnungenKarteModell& modell() { return m_modell; }
    QListView* liste() const { return m_liste; }
    WohnungenZeilen& zeilen() { return *m_zeilen; }
    // The context menu of a row, as it opens (built anew each time).
    QMenu* zeilenMenue(const QUuid& id, QWidget* eltern);

signals:
    void oeffnen(const QUuid& id);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeigen();
    void listenHoeheSetzen();

    WohnungenKarteModell& m_modell;
    WohnungenZeilen* m_zeilen;
    QPushButton* m_waehlen;
    Karte* m_leer;
    Karte* m_zahlen;
    Kennzahl* m_frei = nullptr;
    qint64 m_freiGesamt = -1;
    Beschriftung* m_zeile;
    StandBalken* m_balken;
    Statuszeile* m_offline;
    AuswahlPille* m_filter;
    QWidget* m_leiste;
    Beschriftung* m_ausgewaehlt;
    KreiselAnsicht* m_kreisel;
    QPushButton* m_alle;
    QToolButton* m_menue;
    QListView* m_liste;
    Karte* m_keine;
    Statuszeile* m_meldung;
    Ruetteleffekt* m_ruetteln;
    Uhr* m_uhr;
    bool m_erschienen = false;
};
