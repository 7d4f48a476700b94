#include "bereiche/fotos/ZielBlaetter.h"

#include "bereiche/fotos/Grossansicht.h"

namespace ZielBlaetter {

void grossansicht(QPointer<Grossansicht>& ansicht, const std::optional<GrossZiel>& ziel, BildDaten& bilder,
                  BildLadeDaten& lader, Uhr& uhr, QWidget* eltern, std::function<void()> ende) {
    if (ziel && !ansicht) {
        auto* modell = new GrossansichtModell(*ziel, bilder, lader);
        ansicht = new Grossansicht(*modell, uhr, eltern);
        modell->setParent(ansicht);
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
    if (!pfad || blatt || !bauen) return;
    blatt = bauen(*pfad, eltern);
    if (blatt)
        QObject::connect(blatt, &QDialog::finished, eltern, std::move(ende));
    else
        ende();
}

}  // namespace ZielBlaetter
