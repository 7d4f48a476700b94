#include "bereiche/Bereich.h"

// Not built yet: the frame shows an empty page.
Bereich uebersichtBereich() {
    Bereich b;
    b.art = Navigation::Bereich::uebersicht;
    b.titel = QStringLiteral("Übersicht");
    b.symbol = QStringLiteral("square.grid.2x2");
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_1);
    b.bauen = [](AppZustand&, QHBoxLayout&, QWidget* eltern) {
        return platzhalter(Navigation::Bereich::uebersicht, eltern);
    };
    return b;
}
