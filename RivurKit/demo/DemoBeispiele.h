#pragma once

#include "demo/DemoBestand.h"
#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/MailZiel.h"
#include "model/Objekt.h"
#include "model/Termin.h"
#include "model/Textbaustein.h"
#include "model/Verlauf.h"
#include "portale/PortalSyndikation.h"

#include <QDateTime>
#include <QHash>
#include <QList>

// The samples the demo store is seeded with, as plain records. Each is defined beside the demo
// class of its area (DemoKontakte.cpp, DemoTermine.cpp, ...), whose helpers it shares; the store
// needs only these declarations, never a demo class.
namespace DemoBeispiel {

// A listing made ready for the store: form values from its data, typed fields and extra
// details, the version stamp and the image set.
Objekt aufbereiten(Objekt objekt);
// The eight sample contacts, in number order, relative to `jetzt`.
QList<Kontakt> kontakte(const QDateTime& jetzt);
// The eleven sample appointments around the seeding day, in number order; listings by their
// position in `objekte`, contacts by the sample contacts' ids and names.
QList<Termin> termine(const QDateTime& jetzt, const QList<Objekt>& objekte);
// The six sample inquiries, in number order; listings by position in `objekte` (the last one
// when the list is shorter; `objekte` must not be empty).
QList<Anfrage> anfragen(const QDateTime& jetzt, const QList<Objekt>& objekte);
// The two sample mails: one to sample inquiry 3, one to the first sample contact.
QHash<MailZiel, QList<Nachricht>> mails(const QDateTime& jetzt);
// The seeded history: a creation entry per sample inquiry, the handling of three of them, and
// four entries of the first sample listing, all relative to `jetzt`.
QHash<VerlaufZiel, QList<VerlaufEintrag>> verlauf(const QList<Anfrage>& anfragen, const QDateTime& jetzt);
// The three sample blocks.
QList<Textbaustein> bausteine();
// The sample portal rows: two published ones of the first sample listing (ImmoScout24 and
// Kleinanzeigen, sent two days before `jetzt`) and a failed ImmoScout24 one of the sixth.
QList<PortalSyndikation> syndikationen(const QDateTime& jetzt);
// The portal accounts and the ImmoScout24 connection the demo starts with, dated before `jetzt`.
DemoBestand::PortalStand portale(const QDateTime& jetzt);

}  // namespace DemoBeispiel
