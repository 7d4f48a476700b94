#include "start/Malflaeche.h"
#include "start/Halde.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <cstdint>

std::jthread Malflaeche::vorbereiten(QWidget& fenster) {
    fenster.winId();
    QBackingStore* store = fenster.backingStore();
    if (!store) return {};
    // The first paint resizes the store to the window's size; at that size it stays this image.
    store->resize(fenster.size());
    auto* bild = dynamic_cast<QImage*>(store->paintDevice());
    if (!bild || bild->isNull() || !bild->bits()) return {};
    const auto anfang = reinterpret_cast<std::uintptr_t>(bild->bits());
    return Halde::einlagern(anfang, anfang + std::uintptr_t(bild->sizeInBytes()));
}
