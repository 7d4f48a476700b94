/*
 * Fills the hash in list order; `contains` keeps `insert` from overwriting an earlier name.
 */
#include "teile/MaklerNamen.h"

#include "model/Anfrage.h"

QHash<QUuid, QString> maklerNamen(const QList<Makler>& makler) {
    QHash<QUuid, QString> namen;
    for (const Makler& m : makler)
        if (!namen.contains(m.id)) namen.insert(m.id, m.name);
    return namen;
}
