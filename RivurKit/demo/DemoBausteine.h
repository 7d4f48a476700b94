#pragma once

#include "daten/BausteinDaten.h"
#include "demo/DemoBestand.h"

// The saved text blocks in demo mode, over the shared demo store: answered in store order,
// new blocks at the end, a changed block in its place. Each write checks for a duplicate and
// writes in one hold of the store's lock. No history is recorded.
class DemoBausteine final : public BausteinDaten {
public:
    explicit DemoBausteine(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<std::optional<QList<Textbaustein>>> bausteineLaden(Abbruch abbruch) override;
    QCoro::Task<Textbaustein> bausteinAnlegen(QString topf, QString titel, QString text, Abbruch abbruch) override;
    QCoro::Task<Textbaustein> bausteinAendern(QUuid id, QString topf, QString titel, QString text,
                                              Abbruch abbruch) override;
    QCoro::Task<void> bausteinLoeschen(QUuid id, Abbruch abbruch) override;
    // The refusal of a title the field group has already (compared in lower case).
    static RivurFehler doppelt();
    // The refusal of changing a block that is gone.
    static RivurFehler nichtGefunden() { return RivurFehler::unbekannt(QStringLiteral("Vorlage nicht gefunden")); }

private:
    DemoBestand& m_bestand;
};
