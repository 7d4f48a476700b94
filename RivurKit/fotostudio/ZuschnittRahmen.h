#pragma once

#include "model/FotoRezept.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

// The crop frame laid over the displayed stage while the crop tool is active: its state and
// the rules that turn a drag into a new crop. Fractions are of the stage; handles are
// numbered clockwise from the top left (0 top left, 1 top right, 2 bottom right, 3 bottom left).
struct ZuschnittRahmen {
    QRectF flaeche;                   // where the stage lies in the frame's own coordinates
    FotoRezept::Zuschnitt zuschnitt;  // the crop shown
    // Every new crop; false while a drag goes on, true for the final value at its end.
    std::function<void(const FotoRezept::Zuschnitt&, bool)> aendern;
    std::optional<FotoRezept::Zuschnitt> anfang;  // the crop when the drag in progress began
    bool zieht = false;

    // The smallest extent of a crop in each direction.
    static constexpr double mindestens = 0.08;

    static bool links(int griff) { return griff % 3 == 0; }
    static bool oben(int griff) { return griff < 2; }
    // Where a handle sits, as fractions of the stage.
    static QPointF griffPunkt(int griff, const FotoRezept::Zuschnitt& z);
    // The corner rule: the opposite corner stays, moved edges are held inside the stage and
    // at least `mindestens` away from the opposite edge (the extent wins when both cannot hold).
    static FotoRezept::Zuschnitt eckeZiehen(int griff, const FotoRezept::Zuschnitt& anfang, double dx, double dy);
    // The whole frame moved, kept inside the stage.
    static FotoRezept::Zuschnitt verschieben(const FotoRezept::Zuschnitt& anfang, double dx, double dy);

    // Drag handling over `flaeche`: `griff` is a handle index, or nothing for the whole frame;
    // the translation is in the frame's own coordinates.
    void ziehen(std::optional<int> griff, QPointF verschiebung);
    void loslassen(std::optional<int> griff, QPointF verschiebung);

private:
    std::optional<FotoRezept::Zuschnitt> regel(std::optional<int> griff, QPointF verschiebung) const;
};
