#pragma once

#include "bereiche/fotos/GrossansichtModell.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class BildDaten;
class BildLadeDaten;
class Grossansicht;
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

}  // namespace ZielBlaetter
