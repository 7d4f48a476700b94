#pragma once

#include "zustand/Umgebung.h"

class Backend;

// The environments the start-up code builds, one per side.
namespace Umgebungen {

// Demo data: the demo user, an always-online network state, images through the image loader.
Umgebung demo(const Dienste& dienste, Einstellungen& einstellungen, Uhr& uhr = Uhr::system());
// Live data: the platform's network watcher with the backend's offline status, the offline
// store's copies of the core.
Umgebung live(const Dienste& dienste, Einstellungen& einstellungen, Backend& kern, Uhr& uhr = Uhr::system());

}  // namespace Umgebungen
