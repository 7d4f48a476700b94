#pragma once

#include "zustand/Umgebung.h"

class Backend;

namespace Umgebungen {

// Live data: the platform's network watcher with the backend's offline status, the offline
// store's copies of the core, the sign-in through the system browser.
Umgebung live(const Dienste& dienste, Einstellungen& einstellungen, Backend& kern, Uhr& uhr = Uhr::system());

}  // namespace Umgebungen
