#include "kern/Graphem.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace Text {

namespace {
// A regional indicator (half of a flag) begins at `i`.
bool regional(const QString& t, qsizetype i) {
    return i + 1 < t.size() && t.at(i).unicode() == 0xD83C && t.at(i + 1).unicode() >= 0xDDE6 &&
           t.at(i + 1).unicode() <= 0xDDFF;
}
}  // namespace

qsizetype graphemGrenze(const QString& text, qsizetype stelle) {
    if (stelle <= 0) return 0;
    if (stelle >= text.size()) return text.size();
    // A window around the place: a boundary the finder sees inside it, after its first
    // character, is one of the whole text. A cluster longer than the window (a letter with
    // hundreds of marks) takes the text from its start.
    for (const qsizetype rand : {qsizetype(64), stelle}) {
        qsizetype von = std::max<qsizetype>(0, stelle - rand);
        // Not inside a pair of surrogates, and not inside a run of flag letters (they pair from
        // the run's start).
        if (von > 0 && text.at(von).isLowSurrogate()) --von;
        while (von >= 2 && regional(text, von - 2)) von -= 2;
        const qsizetype bis = std::min(text.size(), stelle + 64);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + von, bis - von);
        finder.setPosition(stelle - von);
        if (finder.isAtBoundary()) return stelle;
        const qsizetype davor = finder.toPreviousBoundary();
        if (davor > 0 || von == 0) return von + std::max<qsizetype>(0, davor);
    }
    return 0;
}

}  // namespace Text
