/*
 * Brings differently typed spellings of an address into one form.
 */
#include "daten/TeamDaten.h"

#include "kern/Text.h"

QString TeamDaten::adresse(const QString& email) { return Text::getrimmt(email.toLower()); }
