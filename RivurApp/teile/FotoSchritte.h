#pragma once

#include "model/FotoRezept.h"

#include <QList>

#include <optional>

// The studio's undo and redo stacks. Every edit records the recipe it replaces first
// (`merken`); undo and redo only move recipes between the two stacks.
struct FotoSchritte {
    static constexpr int hoechstens = 60;

    QList<FotoRezept> verlauf;  // oldest first
    QList<FotoRezept> zukunft;  // most recently undone last

    // Records `jetzt` as one step: the oldest falls out beyond 60, the redo stack empties.
    void merken(const FotoRezept& jetzt);
    // The recipe to go back (or forward) to, with `jetzt` moved onto the other stack; nothing
    // when the stack is empty.
    std::optional<FotoRezept> rueckgaengig(const FotoRezept& jetzt);
    std::optional<FotoRezept> wiederherstellen(const FotoRezept& jetzt);
};
