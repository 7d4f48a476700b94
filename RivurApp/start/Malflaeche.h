#pragma once

#include <thread>

class QWidget;

// The main window's backing store ahead of its first paint. A fresh image of a window's size is
// a thousand pages the kernel maps one at a time on first write, a few milliseconds on the main
// thread while it paints; a thread of its own maps them meanwhile.
namespace Malflaeche {

// Creates the window's platform window and its backing store at the window's present size, and
// returns the thread that maps the backing store's pages in (not joinable where the backing store
// is no image in memory). The window is not shown. Mapping leaves the pixels as they are, so the
// thread needs no waiting for: a store resized or freed meanwhile costs only the mapping.
std::jthread vorbereiten(QWidget& fenster);

}  // namespace Malflaeche
