#include "start/Malflaeche.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

std::jthread Malflaeche::vorbereiten(QWidget& fenster) {
    fenster.winId();
    QBackingStore* store = fenster.backingStore();
    if (!store) return {};
    // The first paint resizes the store to the window's size; at that size it stays this image.
    store->resize(fenster.size());
    auto* bild = dynamic_cast<QImage*>(store->paintDevice());
    if (!bild || bild->isNull() || !bild->bits()) return {};
    const auto seite = quintptr(sysconf(_SC_PAGESIZE));
    const auto anfang = reinterpret_cast<quintptr>(bild->bits()) & ~(seite - 1);
    const auto ende = reinterpret_cast<quintptr>(bild->bits()) + quintptr(bild->sizeInBytes());
#ifdef MADV_POPULATE_WRITE
    // Faults the pages in as a write would, without writing; a kernel without it answers EINVAL.
    return std::jthread(
        [anfang, ende] { madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_POPULATE_WRITE); });
#else
    return {};
#endif
}
