#pragma once

// A page that pushes pages of its own while it sits in a host's stack. The host keeps the one
// navigation bar: it shows the page's window title (kept to the inner page on top) and asks the
// page to go back first.
class Unterseiten {
public:
    virtual ~Unterseiten() = default;
    // Goes back one inner page; false when only the page's own first page is left.
    virtual bool unterseiteZurueck() = 0;
};
