#pragma once

#include <QObject>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The view models of one view, owned from their making: they are made before the view and go
// after it, in the reverse order of their making, once the view and every child it made are
// gone. A model kept here has no QObject parent, so when it goes does not depend on when a
// factory or a view parented it or on the order of the view's children.
class ModellBesitz {
public:
    ModellBesitz() = default;
    ModellBesitz(ModellBesitz&&) noexcept = default;
    ModellBesitz& operator=(ModellBesitz&&) = delete;
    ModellBesitz(const ModellBesitz&) = delete;
    ModellBesitz& operator=(const ModellBesitz&) = delete;
    ~ModellBesitz() { freigeben(); }

    // Takes a model just made with `new` (in the same expression, so nothing lies between).
    template <class M>
    M& nehmen(M* modell) {
        static_assert(std::is_base_of_v<QObject, M>);
        m_modelle.emplace_back(modell);
        return *modell;
    }

    // Deletes the models, the last made first.
    void freigeben() {
        while (!m_modelle.empty()) m_modelle.pop_back();
    }

private:
    std::vector<std::unique_ptr<QObject>> m_modelle;
};

// A view that owns its view models: `ModellBesitz` is its first base, made before the view and
// destroyed after it, when QWidget has deleted every child. The factory makes the models into a
// `ModellBesitz`, then the view with references to them:
//     ModellBesitz besitz;
//     auto& modell = besitz.nehmen(new SuchModell(…));
//     SuchAnsicht* ansicht = new MitModellen<SuchAnsicht>(std::move(besitz), modell, …, eltern);
// The object is an `Ansicht` in every respect (type, meta object, name); nothing more is added.
template <class Ansicht>
class MitModellen final : private ModellBesitz, public Ansicht {
public:
    template <class... A>
    explicit MitModellen(ModellBesitz modelle, A&&... argumente)
        : ModellBesitz(std::move(modelle)), Ansicht(std::forward<A>(argumente)...) {}
};
