#pragma once

#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/Objekt.h"
#include "model/Termin.h"

#include <QList>

// Fixed records in the shapes of the demo samples, drawn redacted while a list loads for the
// first time (live mode too: no data source is reached for them).
namespace Platzhalter {
// Six contacts.
const QList<Kontakt>& kontakte();
// Six inquiries, newest first.
const QList<Anfrage>& anfragen();
// Two viewing appointments, earliest first.
const QList<Termin>& termine();
// One listing with a title, an address and a price.
const QList<Objekt>& objekte();
}  // namespace Platzhalter
