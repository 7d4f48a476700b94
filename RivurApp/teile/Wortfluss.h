#pragma once

#include <QList>
#include <QSizeF>

#include <functional>
#include <optional>

// The flow layout of words: children left to right, wrapped into rows without vertical gap,
// each at the top of its row, rows at the leading edge. A pure function over measured sizes.
struct Wortfluss {
    struct Eintrag {
        int index = 0;
        qreal x = 0, y = 0, breite = 0, hoehe = 0;
        friend bool operator==(const Eintrag&, const Eintrag&) = default;
    };
    // A child's answer to a proposed width (none: open).
    using Messen = std::function<QSizeF(int index, std::optional<qreal> breite)>;

    qreal abstand = 4;

    // `ideal`: each child's size for an open proposal; `messen` is asked again only for a
    // child wider than `verfuegbar` (none: unbounded), with that width.
    static QList<Eintrag> anordnung(const QList<QSizeF>& ideal, const Messen& messen, std::optional<qreal> verfuegbar,
                                    qreal abstand);
    // The measured size: the proposed width (else the right edge of the widest row) by the
    // bottom of the lowest child; 0 by 0 without children and without a proposal.
    static QSizeF groesse(const QList<Eintrag>& eintraege, std::optional<qreal> vorgeschlagen);
};
