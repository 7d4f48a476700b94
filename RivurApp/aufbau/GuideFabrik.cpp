/*
 * Joins the state's shared guide model and clock with the caller's close callback in a new view.
 */
#include "aufbau/GuideFabrik.h"

#include "bereiche/guide/GuideAnsicht.h"
#include "zustand/AppZustand.h"

QWidget* guideBauen(AppZustand& zustand, std::function<void()> schliessen, QWidget* eltern) {
    return new GuideAnsicht(zustand.guide(), zustand.uhr(), std::move(schliessen), eltern);
}
