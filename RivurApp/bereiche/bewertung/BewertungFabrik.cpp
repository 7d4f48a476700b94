/*
 * Assembles the valuation sheet in one call: a sheet model over the state's data services, a form
 * model on top of it, and the dialog that receives both. The models and the dialog are handed
 * pointers and references into the state, such as its clock and its tasks, so the state has to
 * outlive the sheet.
 */
#include "bereiche/bewertung/BewertungFabrik.h"

#include "bereiche/bewertung/BewertungBlatt.h"
#include "bereiche/bewertung/BewertungBlattModell.h"
#include "bereiche/bewertung/BewertungFormularModell.h"
#include "design/Bewegung.h"
#include "zustand/AppZustand.h"

QDialog* bewertungBlattBauen(AppZustand& zustand, std::optional<Objekt> objekt,
                             std::function<void(const Objekt&)> gespeichert, QWidget* eltern) {
    auto* modell = new BewertungBlattModell(std::move(objekt), BewertungBlattModell::Quellen{
                                                                   .bewertung = zustand.dienste().bewertung,
                                                                   .objekte = zustand.dienste().objekte,
                                                                   .uhr = zustand.uhr(),
                                                                   .gespeichert = std::move(gespeichert),
                                                                   .reduziert = Bewegung::reduziert(),
                                                                   .schreiben = &zustand.aufgaben(),
                                                               });
    // Takes the sheet model by reference, so that one is created first.
    auto* formular = new BewertungFormularModell(*modell, zustand.objekte());
    return new BewertungBlatt(modell, formular, &zustand.uhr(), eltern);
}
