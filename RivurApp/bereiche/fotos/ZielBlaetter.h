#pragma once

#include "bereiche/fotos/GrossansichtModell.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class BeschreibungAendern;
class BildDaten;
class BildLadeDaten;
class Grossansicht;
class KachelZiele;
struct GitterTeile;
class QDialog;
class QWidget;
class Uhr;

// The sheets a photo or plan grid opens for the target its model names: each opens when the
// target appears while none is open, and `ende` clears the target when the sheet ends.
namespace ZielBlaetter {

// The full-size viewer, also closed when the target goes.
void grossansicht(QPointer<Grossansicht>& ansicht, const std::optional<GrossZiel>& ziel, BildDaten& bilder,
                  BildLadeDaten& lader, Uhr& uhr, QWidget* eltern, std::function<void()> ende);

// A sheet for one path (the studio, the AI editing sheet); a sheet that cannot be built ends at once.
void fuerPfad(QPointer<QDialog>& blatt, const std::optional<QString>& pfad,
              const std::function<QDialog*(const QString&, QWidget*)>& bauen, QWidget* eltern,
              std::function<void()> ende);

// The sheets standing over one grid.
struct Offene {
    QPointer<Grossansicht> gross;
    QPointer<QDialog> studio;
    QPointer<QDialog> ki;
};

// Follows every target of a grid's model: the caption editor's, the viewer, the studio and the AI
// editing sheet, each cleared in the model when its sheet ends.
void folgen(KachelZiele& ziele, BeschreibungAendern& beschreibung, Offene& offen, const GitterTeile& teile,
            QWidget* eltern);

}  // namespace ZielBlaetter
