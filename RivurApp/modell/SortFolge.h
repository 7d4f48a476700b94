#pragma once

#include "kern/LeereZuletzt.h"
#include "modell/TabellenSortierung.h"

#include <QList>

#include <Qt>
#include <functional>
#include <vector>

// The chain of columns a table is sorted by, the column chosen last first, each with its
// comparator in the direction chosen for it. A column chosen again moves to the front in its new
// direction; the others keep their places behind it, so ties go as they were sorted before.
template <class Zeile, class Spalte>
class SortFolge {
public:
    using Vergleicher = LeereZuletzt<Zeile>;
    // The comparator of a column in a direction.
    using Machen = Vergleicher (*)(Spalte, Sortierung);

    SortFolge(Machen machen, Spalte erste, Sortierung richtung) : m_machen(machen) { waehlen(erste, richtung); }

    // Only `spalte`, in `richtung`.
    void zuruecksetzen(Spalte spalte, Sortierung richtung) {
        m_spalten.clear();
        m_vergleicher.clear();
        waehlen(spalte, richtung);
    }
    // The column at the front, in `richtung`.
    void waehlen(Spalte spalte, Sortierung richtung) {
        const qsizetype alt = m_spalten.indexOf(spalte);
        if (alt >= 0) {
            m_spalten.removeAt(alt);
            m_vergleicher.removeAt(alt);
        }
        m_spalten.prepend(spalte);
        m_vergleicher.prepend(m_machen(spalte, richtung));
    }
    // A view's sort request: false for a column the table does not have.
    bool waehlen(int spalte, Qt::SortOrder order, int spaltenAnzahl) {
        if (spalte < 0 || spalte >= spaltenAnzahl) return false;
        waehlen(Spalte(spalte), order == Qt::AscendingOrder ? Sortierung::vorwaerts : Sortierung::rueckwaerts);
        return true;
    }

    const QList<Vergleicher>& vergleicher() const { return m_vergleicher; }
    const QList<Spalte>& spalten() const { return m_spalten; }

    // The first `anzahl` columns of the chain as TabellenSortierung sorts by them; `schluessel`
    // gives each its key (text or number) for its column.
    std::vector<TabellenSortierung::Spalte> fuerSortierung(
        qsizetype anzahl, const std::function<void(Spalte, TabellenSortierung::Spalte&)>& schluessel) const {
        std::vector<TabellenSortierung::Spalte> aus;
        for (qsizetype c = 0; c < std::min(anzahl, m_spalten.size()); ++c) {
            TabellenSortierung::Spalte spalte{.spalte = int(m_spalten[c]),
                                              .rueckwaerts = m_vergleicher[c].order == Sortierung::rueckwaerts};
            schluessel(m_spalten[c], spalte);
            aus.push_back(std::move(spalte));
        }
        return aus;
    }

private:
    Machen m_machen;
    QList<Vergleicher> m_vergleicher;
    QList<Spalte> m_spalten;
};
