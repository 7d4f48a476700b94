#pragma once

#include "daten/VerlaufDaten.h"
#include "demo/DemoBestand.h"
#include "model/Anfrage.h"

// The change history in demo mode, over the shared demo store. Only listings and inquiries
// get entries; every other target reads empty.
class DemoVerlauf final : public VerlaufDaten {
public:
    explicit DemoVerlauf(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<VerlaufEintrag>> verlaufLaden(VerlaufZiel fuer, int grenze, Abbruch abbruch) override;
    // The inquirer names that pick the sample inquiries 3, 5 and 6 for their further entries.
    static QString anfrage3Name() { return QStringLiteral("Miriam Osterwald"); }
    static QString anfrage5Name() { return QStringLiteral("Familie Reindl"); }
    static QString anfrage6Name() { return QStringLiteral("Dr. Helga Brandstätter"); }

private:
    DemoBestand& m_bestand;
};
