/*
 * Describes the search section by its titles, symbol and shortcut Ctrl+K, together with the
 * function that builds its page. That function captures nothing and takes the state as an
 * argument, so the description can be made before a state exists.
 */
#include "aufbau/Bereich.h"
#include "bereiche/suche/SuchAnsicht.h"
#include "bereiche/suche/SuchModell.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

Bereich sucheBereich() {
    Bereich b;
    b.art = Navigation::Bereich::suche;
    b.titel = QStringLiteral("Suchen");
    b.kopfTitel = QStringLiteral("Suche");
    b.symbol = QStringLiteral("magnifyingglass");
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_K);
    b.offlineHinweis = false;
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new SuchModell(zustand.objekte(), zustand.navigation()));
        return new MitModellen<SuchAnsicht>(std::move(besitz), modell, zustand.dienste().bilder,
                                            zustand.dienste().bildLader, eltern);
    };
    return b;
}
