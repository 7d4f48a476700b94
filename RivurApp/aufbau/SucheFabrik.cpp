#include "aufbau/Bereich.h"
#include "bereiche/suche/SuchAnsicht.h"
#include "bereiche/suche/SuchModell.h"
#include "zustand/AppZustand.h"

Bereich sucheBereich() {
    Bereich b;
    b.art = Navigation::Bereich::suche;
    b.titel = QStringLiteral("Suchen");
    b.kopfTitel = QStringLiteral("Suche");
    b.symbol = QStringLiteral("magnifyingglass");
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_K);
    b.offlineHinweis = false;
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        auto* modell = new SuchModell(zustand.objekte(), zustand.navigation());
        auto* ansicht = new SuchAnsicht(*modell, zustand.dienste().bilder, zustand.dienste().bildLader, eltern);
        modell->setParent(ansicht);
        return ansicht;
    };
    return b;
}
