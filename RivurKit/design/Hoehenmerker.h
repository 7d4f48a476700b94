#pragma once

#include <QBoxLayout>

#include <array>

// A box layout that keeps its height for the last few widths it was asked for, until it is
// invalidated. A box layout of Qt keeps one width only, and a minimum height asked through a
// parent bypasses the item's own cache: where a scroll area, a stack and the sheet around it ask
// a tall wrapped page at two or more widths in turn, every nested box is laid out again on each
// question. Anything that changes a height invalidates the box, as it does Qt's own answer.
template <class Box>
class Hoehenmerker : public Box {
public:
    using Box::Box;

    int heightForWidth(int breite) const override {
        return breite < 0 ? Box::heightForWidth(breite) : eintrag(breite).hoehe;
    }
    int minimumHeightForWidth(int breite) const override {
        return breite < 0 ? Box::minimumHeightForWidth(breite) : eintrag(breite).mindestens;
    }
    void invalidate() override {
        m_eintraege = {};
        Box::invalidate();
    }

private:
    struct Eintrag {
        int breite = -1;
        int hoehe = -1;
        int mindestens = -1;
    };
    static constexpr int anzahl = 4;

    const Eintrag& eintrag(int breite) const {
        for (const Eintrag& e : m_eintraege)
            if (e.breite == breite) return e;
        Eintrag& neu = m_eintraege[m_naechster];
        m_naechster = (m_naechster + 1) % anzahl;
        // The box's minimum height asks for the height through the virtual call and then reads
        // what that pass left behind: the height is kept first, so that this call answers it and
        // the box's own pass stays at this width.
        neu = {};
        neu.hoehe = Box::heightForWidth(breite);
        neu.breite = breite;
        neu.mindestens = Box::minimumHeightForWidth(breite);
        return neu;
    }

    mutable std::array<Eintrag, anzahl> m_eintraege{};
    mutable int m_naechster = 0;
};

using MerkSpalte = Hoehenmerker<QVBoxLayout>;
using MerkZeile = Hoehenmerker<QHBoxLayout>;
