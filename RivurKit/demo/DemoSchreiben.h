#pragma once

#include "daten/SchreibDaten.h"

class DemoBestand;

// The writing help in demo mode: canned texts by action and field, streamed word by word with
// a pause of 28 ms before each word on the store's clock. A request that carries the listing's
// form values (its category among them) is answered from that listing's own facts, so a
// proposal for a flat never describes a house with a garden.
class DemoSchreiben final : public SchreibDaten {
public:
    explicit DemoSchreiben(DemoBestand& bestand) : m_bestand(bestand) {}

    Strom<QString> schreiben(SchreibAuftrag auftrag) override;

    static QString beispielText(const SchreibAuftrag& auftrag);
    // The answer from the listing's facts; none without the form values' category.
    static std::optional<QString> objektText(const SchreibAuftrag& auftrag);
    static constexpr std::chrono::milliseconds pause{28};

private:
    DemoBestand& m_bestand;
};
