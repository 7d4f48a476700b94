/*
 * Builds the valuation sheet over the state's services, either directly or inside a holder page.
 * The page looks up the listing, lets the direct builder make the sheet and passes the sheet's end
 * on to its caller. Both models travel with the sheet in the holder that is moved into it.
 */
#include "aufbau/BewertungFabrik.h"

#include "bereiche/bewertung/BewertungBlatt.h"
#include "bereiche/bewertung/BewertungBlattModell.h"
#include "bereiche/bewertung/BewertungFormularModell.h"
#include "design/Bewegung.h"
#include "modell/BlattHalter.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

QDialog* bewertungBlattBauen(AppZustand& zustand, std::optional<Objekt> objekt,
                             std::function<void(const Objekt&)> gespeichert, QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell =
        besitz.nehmen(new BewertungBlattModell(std::move(objekt), BewertungBlattModell::Quellen{
                                                                      .bewertung = zustand.dienste().bewertung,
                                                                      .objekte = zustand.dienste().objekte,
                                                                      .uhr = zustand.uhr(),
                                                                      .gespeichert = std::move(gespeichert),
                                                                      .reduziert = Bewegung::reduziert(),
                                                                      .schreiben = &zustand.aufgaben(),
                                                                  }));
    // Made second because the form's model works on the sheet's model.
    auto& formular = besitz.nehmen(new BewertungFormularModell(modell, zustand.objekte()));
    return new MitModellen<BewertungBlatt>(std::move(besitz), modell, formular, zustand.uhr(), eltern);
}

QWidget* bewertungBlattHalterBauen(AppZustand& zustand, std::optional<QUuid> objekt, std::function<void()> schliessen,
                                   QWidget* eltern) {
    auto* halter = new BlattHalter(QStringLiteral("bewertungBlattHalter"), eltern);
    // Without an id, or when the lookup yields no listing, this stays empty and the sheet opens
    // without one.
    std::optional<Objekt> fuer = objekt ? zustand.objekte().objekt(*objekt) : std::nullopt;
    QDialog* blatt = bewertungBlattBauen(
        zustand, std::move(fuer), [](const Objekt&) {}, halter);
    halter->blatt = blatt;
    // QDialog emits `finished` for accepting and rejecting alike, so `schliessen` runs either way;
    // the result code is ignored.
    QObject::connect(blatt, &QDialog::finished, halter, [schliessen = std::move(schliessen)] {
        if (schliessen) schliessen();
    });
    return halter;
}
