#pragma once

#include <QList>
#include <QUuid>

#include <vector>

// How a list of keys becomes another: the row steps an item model emits, in order. Removals
// come first (from the back), then moves of the rows outside the longest run that keeps its
// order (each moved once), then insertions; rows whose key is in both lists keep their place
// in that run, so a changed row is a `dataChanged`, never a remove and insert.
struct ListenAbgleich {
    struct Schritt {
        enum class Art { entfernen, verschieben, einfuegen };
        Art art;
        int von = 0;   // entfernen: first row; verschieben: row; einfuegen: first new row
        int bis = 0;   // entfernen, einfuegen: last row (inclusive)
        int ziel = 0;  // verschieben: the destination as `beginMoveRows` takes it
    };
    std::vector<Schritt> schritte;
    // Per key of the new list: whether it was in the old list (a row to compare).
    std::vector<bool> warDa;
    // Set when the lists hold the same keys and more than `hoechstensVerschieben` rows would
    // move: `schritte` is then empty, and the new order is better one layout change (placing
    // each moved row costs a pass over the list, so a new sort of many rows would take long).
    bool umordnen = false;

    // `neu` holds each key once; `alt` too. Without a limit (a negative one) every move is planned.
    static ListenAbgleich planen(const QList<QUuid>& alt, const QList<QUuid>& neu, int hoechstensVerschieben = -1);
};
