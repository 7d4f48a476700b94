/*
 * Looks the media module up anew on each call, so without it the results are a null player and
 * false.
 */
#include "bereiche/unterlagen/TonSpieler.h"

namespace ModulTonSpieler {

TonSpielerFabrik fabrik() {
    return []() -> std::unique_ptr<TonSpieler> {
        Medien* medien = Medien::modul();
        return medien ? medien->tonSpieler() : nullptr;
    };
}

bool ausgabeVorhanden() {
    Medien* medien = Medien::modul();
    return medien && medien->tonAusgabeDa();
}

}  // namespace ModulTonSpieler
