#include "bereiche/Bereich.h"

// Not built yet: the frame shows an empty page.
Bereich termineBereich() {
    Bereich b;
    b.art = Navigation::Bereich::termine;
    b.titel = QStringLiteral("Termine");
    b.symbol = QStringLiteral("calendar");
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_4);
    b.bauen = [](AppZustand&, QHBoxLayout&, QWidget* eltern) {
        return platzhalter(Navigation::Bereich::termine, eltern);
    };
    return b;
}
