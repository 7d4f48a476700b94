#pragma once

#include "design/Farbe.h"

#include <QList>
#include <QString>

#include <functional>

class Beschriftung;
class BildDaten;
class BildKachelModell;
class BildLadeDaten;
class FotosHinzufuegenModell;
class GitterFolgeModell;
class NetzLage;
class QDialog;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QUrl;
class QLabel;
class QListView;
class QMenu;
class QWidget;
class UploadWarteschlange;
class Uhr;
class Zugablage;
class Zugordnung;

// What the photo sheet's and the floor-plans card's tile grids are made with.
struct GitterTeile {
    BildKachelModell& kacheln;
    BildDaten& bilder;
    BildLadeDaten& lader;
    UploadWarteschlange& uploads;
    NetzLage& netz;
    FotosHinzufuegenModell& hinzufuegen;
    Uhr& uhr;
    // Open the studio and the AI editing sheet for a photo or plan over the grid; none when the
    // entry is not offered.
    std::function<QDialog*(const QString& pfad, QWidget* eltern)> studio = {};
    std::function<QDialog*(const QString& pfad, QWidget* eltern)> ki = {};
};

// Whether a drag carries files of this machine, which a grid takes as uploads.
bool dateienDabei(const QMimeData* daten);
// Takes a drag that carries such files, and ignores any other.
void dateienAnnehmen(QDragMoveEvent& ereignis);
// Hands a drop's addresses to `ablegen` and takes the drop when it took them.
void dateienAblegen(QDropEvent& ereignis, const std::function<bool(const QList<QUrl>&)>& ablegen);

// A right click on a tile opens the menu `menue` makes for the tile's row, which deletes itself
// as it closes; the uploads after the last tile have none.
void kachelMenueAnbieten(QListView& gitter, const GitterFolgeModell& folge, QWidget& eltern,
                         std::function<QMenu*(int zeile)> menue);
// The grid's reorder drops, by the id of the tile under the pointer (none over the uploads).
Zugablage* kachelAblage(QListView& gitter, Zugordnung& zug, const GitterFolgeModell& folge);

// The message row under a grid's header: a 14 px symbol at the top and a wrapping footnote in
// plain text beside it. The row starts empty; its owner sets symbol and text.
struct MeldungsZeile {
    QWidget* zeile;
    QLabel* symbol;
    Beschriftung* text;

    static MeldungsZeile bauen(const QString& textName, Farbe farbe, QWidget* eltern);
};
