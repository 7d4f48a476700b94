#pragma once

#include "kern/json/JSONWert.h"
#include "model/Objekt.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The sample office's eight listings in the Allgäu and at Lake Constance, all times relative
// to the seeding moment, and the numbered copies that fill long lists. Pure: no store, no lock.
namespace DemoBeispiel {

// The eight listings in their fixed order (other samples refer to them by position).
QList<Objekt> objekte(const QDateTime& jetzt);
// The details of one sample listing: "images" ("demo-N.jpg"), "description" and, when
// given, "lifecycleStatus".
JSONWert angaben(const QList<int>& bilder, const QString& beschreibung, std::optional<Vermarktungsstand> stand);
// The list unchanged, or filled up to `menge` with copies of its listings in turn (id kind
// e000 numbered from 1, " · N" appended to the title, N from 2).
QList<Objekt> vervielfachen(QList<Objekt> objekte, int menge);

}  // namespace DemoBeispiel
