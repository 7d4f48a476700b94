#pragma once

#include "model/JSONKit.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <optional>

// Small reading and hashing helpers shared by the contact, inquiry and appointment records.
namespace Hilfen {

// An optional date text: missing or null is absent, another type fails, an unreadable text is absent.
std::optional<QDateTime> optDatum(const JSONLeser& l, const QString& schluessel);

template<class T>
size_t hash(const std::optional<T>& w, size_t seed = 0) noexcept {
    return w ? qHashMulti(seed, true, *w) : qHash(false, seed);
}

}  // namespace Hilfen
