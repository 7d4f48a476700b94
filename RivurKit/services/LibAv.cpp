/*
 * Opens the four libraries at run time and fills one table of function pointers from them. The
 * result of the first attempt is kept until the program ends, a failure included, so a library
 * installed meanwhile is not picked up.
 */
#include "services/LibAv.h"

#include <dlfcn.h>

#include <array>

namespace {

// The major versions built against: another major has another interface.
constexpr std::array<const char*, 4> bibliotheken{
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

const LibAv* oeffnen() {
    static LibAv av;
    std::array<void*, bibliotheken.size()> griffe{};
    for (std::size_t i = 0; i < bibliotheken.size(); ++i) {
        // Never closed: encoders may run until the program ends.
        griffe[i] = dlopen(bibliotheken[i], RTLD_NOW | RTLD_LOCAL);
        if (!griffe[i]) return nullptr;
    }
    auto suchen = [&](const char* name) -> void* {
        for (void* g : griffe)
            if (void* f = dlsym(g, name)) return f;
        return nullptr;
    };
    bool vollstaendig = true;
// Gives each pointer the type of the library's own declaration. One missing name makes the whole
// table unusable, so callers need no check per function.
#define RIVUR_LIBAV_SUCHEN(name)                                  \
    av.name = reinterpret_cast<decltype(&::name)>(suchen(#name)); \
    vollstaendig = vollstaendig && av.name;
    RIVUR_LIBAV_FUNKTIONEN(RIVUR_LIBAV_SUCHEN)
#undef RIVUR_LIBAV_SUCHEN
    return vollstaendig ? &av : nullptr;
}

}  // namespace

const LibAv* LibAv::laden() {
    // Threads that arrive during the first call wait for this initialisation and never see a
    // half-filled table.
    static const LibAv* const av = oeffnen();
    return av;
}
