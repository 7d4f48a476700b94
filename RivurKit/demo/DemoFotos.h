#pragma once

#include "daten/FotoDaten.h"
#include "demo/DemoBestand.h"

// Photo uploads in demo mode: the bytes go into the demo file store, replacing earlier bytes
// under the same path.
class DemoFotos final : public FotoDaten {
public:
    explicit DemoFotos(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) override;

private:
    DemoBestand& m_bestand;
};
