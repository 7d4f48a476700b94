#pragma once

#include "kern/RivurFehler.h"

#include <optional>

// The load state of a view model: never loaded, loading (only while its list is empty),
// loaded, or failed with the error whose sentence the screen shows.
class Ladestand {
public:
    enum class Art { fehler, nochNicht, laedt, fertig };

    static Ladestand nochNicht() { return Ladestand(Art::nochNicht); }
    static Ladestand laedt() { return Ladestand(Art::laedt); }
    static Ladestand fertig() { return Ladestand(Art::fertig); }
    static Ladestand fehler(RivurFehler f) {
        Ladestand s(Art::fehler);
        s.m_fehler = std::move(f);
        return s;
    }

    Art art() const { return m_art; }
    const std::optional<RivurFehler>& fehlerWert() const { return m_fehler; }
    // The German sentence of a failure; empty otherwise.
    QString meldung() const { return m_fehler ? m_fehler->meldung() : QString(); }

    bool operator==(const Ladestand& o) const { return m_art == o.m_art && m_fehler == o.m_fehler; }

private:
    explicit Ladestand(Art art) : m_art(art) {}
    Art m_art;
    std::optional<RivurFehler> m_fehler;
};
