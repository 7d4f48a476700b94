#pragma once

#include "kern/Medien.h"

#include <functional>
#include <memory>

// The player interface itself (`TonSpieler`) is the media module's (kern/Medien.h).
using TonSpielerFabrik = std::function<std::unique_ptr<TonSpieler>()>;

// The players of the media module: QMediaPlayer with an audio output of its own.
namespace ModulTonSpieler {

// Makes a player through the module; null without the module (`Medien::fehler` says why).
TonSpielerFabrik fabrik();
// Whether the system has an audio output device at all (false without the module).
bool ausgabeVorhanden();

}  // namespace ModulTonSpieler
