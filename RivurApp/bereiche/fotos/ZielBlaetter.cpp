/*
 * Opens and closes the dialogs over a grid to match the targets its model names. Each dialog's
 * `finished` signal clears its target, and the guarded pointers in `Offene` tell whether one is
 * still standing, so `folgen` can be called again at any time without opening a second one.
 */
#include "bereiche/fotos/ZielBlaetter.h"

#include "bereiche/fotos/BeschreibungAendern.h"
#include "bereiche/fotos/GitterTeile.h"
#include "bereiche/fotos/Grossansicht.h"
#include "modell/ModellBesitz.h"
#include "teile/KachelZiele.h"

namespace ZielBlaetter {

void grossansicht(QPointer<Grossansicht>& ansicht, const std::optional<GrossZiel>& ziel, BildDaten& bilder,
                  BildLadeDaten& lader, Uhr& uhr, QWidget* eltern, std::function<void()> ende) {
    // With a viewer open and a target set neither branch runs, so a changed target does not
    // replace the open viewer.
    if (ziel && !ansicht) {
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new GrossansichtModell(*ziel, bilder, lader));
        ansicht = new MitModellen<Grossansicht>(std::move(besitz), modell, uhr, eltern);
        // Deleting the dialog on close empties the QPointer, which lets the next target open a new
        // viewer.
        ansicht->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(ansicht, &QDialog::finished, eltern, std::move(ende));
        ansicht->open();
    } else if (!ziel && ansicht) {
        ansicht->close();
    }
}

void fuerPfad(QPointer<QDialog>& blatt, const std::optional<QString>& pfad,
              const std::function<QDialog*(const QString&, QWidget*)>& bauen, QWidget* eltern,
              std::function<void()> ende) {
    // Unlike the viewer, a sheet already open stays open when its path goes away.
    if (!pfad || blatt || !bauen) return;
    blatt = bauen(*pfad, eltern);
    if (blatt)
        QObject::connect(blatt, &QDialog::finished, eltern, std::move(ende));
    else
        ende();
}

void folgen(KachelZiele& ziele, BeschreibungAendern& beschreibung, Offene& offen, const GitterTeile& teile,
            QWidget* eltern) {
    if (beschreibung.ziel() != ziele.beschreibung()) beschreibung.setzeZiel(ziele.beschreibung());
    grossansicht(offen.gross, ziele.gross(), teile.bilder, teile.lader, teile.uhr, eltern,
                 [&ziele] { ziele.setzeGross(std::nullopt); });
    fuerPfad(offen.studio, ziele.studio(), teile.studio, eltern, [&ziele] { ziele.setzeStudio(std::nullopt); });
    fuerPfad(offen.ki, ziele.ki(), teile.ki, eltern, [&ziele] { ziele.setzeKi(std::nullopt); });
}

}  // namespace ZielBlaetter
