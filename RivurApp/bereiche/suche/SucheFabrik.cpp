/*
 * Describes the search area: its kind, label, symbol and shortcut, and a function that makes the
 * view when called.
 */
#include "bereiche/Bereich.h"
#include "bereiche/suche/SuchAnsicht.h"

Bereich sucheBereich() {
    Bereich b;
    b.art = Navigation::Bereich::suche;
    b.titel = QStringLiteral("Suchen");
    b.symbol = QStringLiteral("magnifyingglass");
    // Qt reads CTRL as the Command key on macOS.
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_K);
    b.offlineHinweis = false;
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        return new SuchAnsicht(zustand, eltern);
    };
    return b;
}
