#include "start/Fontconfig.h"

namespace Fontconfig {

FcConfig* laden(const char* datei) {
    FcConfig* c = FcConfigCreate();
    if (!c) return nullptr;
    bool gut = FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(datei), FcTrue);
    if (gut) {
        // Without a cache folder FcInit adds one of its own; that case is left to it.
        FcStrList* ordner = FcConfigGetCacheDirs(c);
        gut = ordner && FcStrListNext(ordner);
        if (ordner) FcStrListDone(ordner);
    }
    if (gut) gut = FcConfigBuildFonts(c);
    if (!gut) {
        FcConfigDestroy(c);
        return nullptr;
    }
    return c;
}

void einrichten() {
    if (FcConfig* c = laden()) {
        // The current configuration holds a reference of its own; this one is given back.
        const bool gesetzt = FcConfigSetCurrent(c);
        FcConfigDestroy(c);
        if (gesetzt) return;
    }
    FcInit();
}

}  // namespace Fontconfig
