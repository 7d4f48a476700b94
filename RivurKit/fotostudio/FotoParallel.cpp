#include "fotostudio/FotoRechner.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {
std::atomic<int> gewuenschteFaeden{0};
}

void FotoRechner::setzeFadenzahl(int anzahl) { gewuenschteFaeden = std::max(anzahl, 0); }

int FotoRechner::fadenzahl() {
    const int n = gewuenschteFaeden;
    if (n > 0) return n;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void FotoRechner::parallel(int anzahl, int mindestens, const std::function<void(int, int)>& arbeit) {
    if (anzahl <= 0) return;
    const int stuecke = std::clamp(anzahl / std::max(mindestens, 1), 1, fadenzahl());
    if (stuecke == 1) {
        arbeit(0, anzahl);
        return;
    }
    std::vector<std::thread> faeden;
    faeden.reserve(stuecke - 1);
    auto grenze = [&](int i) { return int(std::int64_t(anzahl) * i / stuecke); };
    for (int i = 1; i < stuecke; ++i) faeden.emplace_back(arbeit, grenze(i), grenze(i + 1));
    arbeit(0, grenze(1));
    for (std::thread& t : faeden) t.join();
}
