#pragma once

#include "fotostudio/FotoRechner.h"
#include "kern/Abbruch.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// Renders the studio's previews on a worker thread, one at a time. A request made while one
// runs waits; a newer request supersedes a waiting one, which then ends with Abgebrochen.
// The running render always finishes and hands its picture to its caller, unless the caller's
// token fired meanwhile (then the caller ends with Abgebrochen at once and the picture is dropped).
class FotoVorschauRechner {
public:
    struct Auftrag {
        Auftrag() {}
        Pixelbild bild;
        FotoRezept rezept;
        std::optional<int> maxKante;
        bool hochwertig = false;
        std::optional<FotoRechner::AutoKurven> autoKurven;
    };
    // The work done on the worker thread; FotoRechner::rendern unless a test replaces it.
    using Arbeit = std::function<Pixelbild(const Auftrag&)>;

    explicit FotoVorschauRechner(Arbeit arbeit = {});

    QCoro::Task<Pixelbild> rendern(Auftrag auftrag, Abbruch abbruch);

private:
    struct Zustand;
    std::shared_ptr<Zustand> m_zustand;
};
