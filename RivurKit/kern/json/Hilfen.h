#pragma once

#include "kern/json/JSONKit.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <optional>

// Hashing helper shared by the contact, inquiry and appointment records.
namespace Hilfen {

template<class T>
size_t hash(const std::optional<T>& w, size_t seed = 0) noexcept {
    return w ? qHashMulti(seed, true, *w) : qHash(false, seed);
}

}  // namespace Hilfen
