#pragma once

#include "daten/SchreibDaten.h"

class Backend;

// The writing help live: "ai-writing-assist", read as event-stream lines.
class BackendSchreiben final : public SchreibDaten {
public:
    explicit BackendSchreiben(Backend& backend) : m_backend(backend) {}

    Strom<QString> schreiben(SchreibAuftrag auftrag) override;

private:
    Backend& m_backend;
};
