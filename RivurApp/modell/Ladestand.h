#pragma once

#include "kern/RivurFehler.h"

#include <optional>

// The one load state of every view model and shared store: not loaded yet (empty), loading,
// loaded, or failed with the error whose German sentence the screen shows. A failure keeps
// what was shown before it (a list stays in place under its failure).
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
    // The failure being handled (inside a catch block) as a load state; a cancellation is
    // thrown on, never turned into a failure.
    static Ladestand fehlerAus(std::exception_ptr e) { return fehler(RivurFehler::aus(std::move(e))); }

    Art art() const { return m_art; }
    bool istNochNicht() const { return m_art == Art::nochNicht; }
    bool istLaedt() const { return m_art == Art::laedt; }
    bool istFertig() const { return m_art == Art::fertig; }
    bool istFehler() const { return m_art == Art::fehler; }
    const std::optional<RivurFehler>& fehlerWert() const { return m_fehler; }
    // The German sentence of a failure; empty otherwise.
    QString meldung() const { return m_fehler ? m_fehler->meldung() : QString(); }

    bool operator==(const Ladestand& o) const { return m_art == o.m_art && m_fehler == o.m_fehler; }

private:
    explicit Ladestand(Art art) : m_art(art) {}
    Art m_art;
    std::optional<RivurFehler> m_fehler;
};
