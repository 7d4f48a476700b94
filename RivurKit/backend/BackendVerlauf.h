#pragma once

#include "daten/VerlaufDaten.h"

class Backend;

// The live change history: rows of "audit_events" without the sent mails, and the agents'
// names from the remote procedure "actor_display_names".
class BackendVerlauf final : public VerlaufDaten {
public:
    explicit BackendVerlauf(Backend& backend) : m_b(backend) {}

    QCoro::Task<QList<VerlaufEintrag>> verlaufLaden(VerlaufZiel fuer, int grenze, Abbruch abbruch) override;

private:
    QCoro::Task<QHash<QString, QString>> namen(QStringList akteure, Abbruch abbruch);

    Backend& m_b;
};
