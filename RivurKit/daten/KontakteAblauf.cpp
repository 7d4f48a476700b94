/*
 * Deletes contacts one by one and tallies the outcomes; a cancellation leaves at once, its tally
 * is lost, and nothing here undoes earlier deletions.
 */
#include "daten/KontakteAblauf.h"

#include "daten/KontakteMehrfachDaten.h"
#include "kern/RivurFehler.h"

QCoro::Task<MehrfachErgebnis> mehrereLoeschen(KontakteDaten& daten, QList<QUuid> ids, Abbruch abbruch) {
    if (ids.isEmpty()) co_return MehrfachErgebnis{};
    qint64 geloescht = 0;
    for (const QUuid& id : std::as_const(ids)) {
        abbruch.pruefen();
        try {
            co_await daten.kontaktLoeschen(id, abbruch);
            ++geloescht;
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            // Counted as failed; the next contact follows.
        }
    }
    if (geloescht == 0) throw RivurFehler::server(std::nullopt, KontakteMehrfachDaten::keinerGeloescht());
    // Five ids with two failures give {3, 2}.
    co_return MehrfachErgebnis{geloescht, ids.size() - geloescht};
}
