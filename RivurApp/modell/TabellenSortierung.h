#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A table's records sorted by a chain of columns in the order chaining LeereZuletzt::vergleichen
// gives (empty values last in both directions, a reversed column reversing only present values,
// stable, so ties keep the order handed in), with each column's keys prepared once per sort
// instead of two trimmed copies and a collator comparison per pair. A text column's key is each
// record's place in the column's collation order (equal texts share a place), made on the first
// sort by that column after the records arrive, in the collator's order of the whole texts though
// no two long texts are compared whole for what they have alike; a sort by one text column alone is
// a counting sort by those places.
class TabellenSortierung {
public:
    // A column's key of the record at an index: a text (trimmed; empty or none sorts last) or a
    // number (none sorts last; not a number compares as the same as any number).
    using Text = std::function<std::optional<QString>(int)>;
    using Zahl = std::function<std::optional<double>(int)>;
    struct Spalte {
        int spalte = 0;  // names the column whose text places are kept
        bool rueckwaerts = false;
        Text text;  // set for a text column
        Zahl zahl;  // set otherwise
    };

    // New records, `anzahl` of them: the text places made so far are forgotten.
    void neu(int anzahl);
    // `reihe` (indexes of records) sorted by `spalten`, the first deciding.
    void sortieren(std::vector<int>& reihe, const std::vector<Spalte>& spalten);

    // The most of a text one collation key is made of: a longer text's key is made of its
    // beginning up to a space within that length.
    static constexpr qsizetype schluesselLaenge = 256;

private:
    const std::vector<int>& textPlaetze(const Spalte& spalte);

    int m_anzahl = 0;
    std::map<int, std::vector<int>> m_textPlatz;  // per column, -1 for an empty text
};
