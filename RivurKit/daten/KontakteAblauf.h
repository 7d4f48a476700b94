#pragma once

#include "daten/KontakteDaten.h"

// The contact flows shared by every data source, written once over the operations of
// KontakteDaten.

// Deletes the contacts one after another through kontaktLoeschen and counts the
// outcomes; a failed deletion is counted and the run goes on. Fails with a server error
// only when none of a non-empty list could be deleted.
QCoro::Task<MehrfachErgebnis> mehrereLoeschen(KontakteDaten& daten, QList<QUuid> ids, Abbruch abbruch);
