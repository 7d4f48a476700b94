#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// One recommended shot of a listing's photo list.
struct Aufnahme {
    QString id;  // stable key, lowercase, umlauts written out
    QString titel;
    QString symbol;  // symbol name
    QString tipp;    // how to take the picture
    bool operator==(const Aufnahme&) const = default;

    static const Aufnahme& aussen();
    static const Aufnahme& ausblick();
};

// The recommended shot lists by kind of property. No screen uses them yet.
namespace Aufnahmeliste {

enum class Art { wohnen, grundstueck, gewerbe };

// From the listing's kind text: land words first, then commercial words, else homes.
Art art(const std::optional<QString>& objektart);
const QList<Aufnahme>& aufnahmen(Art art);
// The next shot still open after index `aktuell` (−1: from the start), wrapping round; the
// current one is the last candidate; `aktuell` when every shot is taken; 0 for an empty list.
int naechste(int aktuell, const QList<Aufnahme>& liste, const QHash<QString, int>& erledigt);

}  // namespace Aufnahmeliste

// The camera's tilt from a gravity vector. No sensor on the desktop: nothing calls it.
struct Wasserwaage {
    double schraeg = 0;  // degrees away from the nearest quarter turn, −45…45
    double neigung = 0;  // inclination of the viewing direction, −90…90

    Wasserwaage() = default;
    Wasserwaage(double x, double y, double z);

    bool gerade() const;
    bool aufrecht() const;
    bool operator==(const Wasserwaage&) const = default;
};
