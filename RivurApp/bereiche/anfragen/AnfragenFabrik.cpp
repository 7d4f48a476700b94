#include "bereiche/Bereich.h"
#include "zustand/AppZustand.h"

// Not built yet: the frame shows an empty page. The sidebar counts the unread inquiries.
Bereich anfragenBereich() {
    Bereich b;
    b.art = Navigation::Bereich::anfragen;
    b.titel = QStringLiteral("Anfragen");
    b.symbol = QStringLiteral("tray");
    b.zaehler = [](AppZustand& zustand) { return zustand.anfragen().ungeleseneAnzahl(); };
    b.zaehlerFolgen = [](AppZustand& zustand, QObject* empfaenger, std::function<void()> neu) {
        QObject::connect(&zustand.anfragen(), &AnfragenModell::listeGeaendert, empfaenger, std::move(neu));
    };
    b.bauen = [](AppZustand&, QHBoxLayout&, QWidget* eltern) {
        return platzhalter(Navigation::Bereich::anfragen, eltern);
    };
    return b;
}
