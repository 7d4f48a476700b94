/*
 * Hashes both compared members, so equal targets get equal hashes.
 */
#include "model/MailZiel.h"

#include "kern/json/Streuwert.h"

size_t qHash(const MailZiel& z, size_t seed) noexcept { return (Streuwert(seed) << z.art << z.id).wert(); }
