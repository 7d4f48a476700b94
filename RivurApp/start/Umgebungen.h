#pragma once

#include "zustand/Umgebung.h"

// The environments the start-up code builds, one per side (the live one in start/live/).
namespace Umgebungen {

// What both sides share: the catalog, images through the services' image loader, the support
// address, the web base and the voice recorder, on `netz`.
Umgebung grund(const Dienste& dienste, Einstellungen& einstellungen, Uhr& uhr, std::shared_ptr<NetzLage> netz);
// Demo data: the demo user, an always-online network state, images through the image loader.
Umgebung demo(const Dienste& dienste, Einstellungen& einstellungen, Uhr& uhr = Uhr::system());

}  // namespace Umgebungen
