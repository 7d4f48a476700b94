#include "bereiche/Bereich.h"

// Not built yet: the frame shows an empty page.
Bereich kontakteBereich() {
    Bereich b;
    b.art = Navigation::Bereich::kontakte;
    b.titel = QStringLiteral("Kontakte");
    b.symbol = QStringLiteral("person.2");
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_3);
    b.bauen = [](AppZustand&, QHBoxLayout&, QWidget* eltern) {
        return platzhalter(Navigation::Bereich::kontakte, eltern);
    };
    return b;
}
