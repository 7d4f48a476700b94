/*
 * Joins the list model to its widgets, once for the embedded list and once for the whole section,
 * and describes that section, with its title, symbol and unread counter, to the window.
 */
#include "bereiche/Bereich.h"
#include "bereiche/anfragen/AnfragenBereich.h"
#include "bereiche/anfragen/AnfragenListeModell.h"
#include "model/Platzhalter.h"
#include "zustand/AppZustand.h"

// Returned without a parent: the widgets take the model by reference when constructed, so it must
// exist first, and the caller hands over ownership afterwards.
AnfragenListeModell* anfragenListeModell(AppZustand& zustand, bool mitAuswahl) {
    return new AnfragenListeModell(zustand.anfragen(), zustand.dienste().anfragen, zustand.objekte(),
                                   zustand.navigation(), mitAuswahl, Platzhalter::anfragen());
}

QWidget* anfragenEingebettet(AppZustand& zustand, QWidget* eltern) {
    auto* modell = anfragenListeModell(zustand, false);
    auto* liste = new AnfragenEingebettet(*modell, zustand.navigation(), zustand.uhr(), eltern);
    // From here the model is destroyed with the widget that uses it.
    modell->setParent(liste);
    return liste;
}

// The sidebar counts the unread inquiries.
Bereich anfragenBereich() {
    Bereich b;
    b.art = Navigation::Bereich::anfragen;
    b.titel = QStringLiteral("Anfragen");
    b.symbol = QStringLiteral("tray");
    b.eigenerTitel = true;
    b.zaehler = [](AppZustand& zustand) { return zustand.anfragen().ungeleseneAnzahl(); };
    b.zaehlerFolgen = [](AppZustand& zustand, QObject* empfaenger, std::function<void()> neu) {
        // The receiver is the connection's context, so the callback ends with it.
        QObject::connect(&zustand.anfragen(), &AnfragenModell::listeGeaendert, empfaenger, std::move(neu));
    };
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        auto* modell = anfragenListeModell(zustand, true);
        auto* bereich = new AnfragenBereich(*modell, zustand.navigation(), zustand.uhr(), eltern);
        modell->setParent(bereich);
        return bereich;
    };
    return b;
}
