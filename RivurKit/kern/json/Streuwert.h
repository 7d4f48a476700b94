/*
 * Folds any number of values into one running hash: `operator<<` sends each through `einzeln`,
 * which picks a branch by type at compile time, and `mischen` works the result into `m_h`. Because
 * every step depends on the state before it, the same values streamed in another order generally
 * give another hash.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QMap>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

// Combines the hashes of a record's fields in order. Handles optional values (absent differs
// from every present value), lists and maps by content, and enumerations by their number;
// everything else through its qHash.
class Streuwert {
public:
    explicit Streuwert(size_t seed = 0) : m_h(seed) {}

    template <class T>
    Streuwert& operator<<(const T& wert) {
        m_h = mischen(m_h, einzeln(wert));
        return *this;
    }

    size_t wert() const { return m_h; }

private:
    static size_t mischen(size_t h, size_t w) { return h ^ (w + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

    template <class T>
    struct IstOptional : std::false_type {};
    template <class T>
    struct IstOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IstListe : std::false_type {};
    template <class T>
    struct IstListe<QList<T>> : std::true_type {};
    template <class T>
    struct IstKarte : std::false_type {};
    template <class K, class W>
    struct IstKarte<QMap<K, W>> : std::true_type {};

    template <class T>
    static size_t einzeln(const T& wert) {
        // Presence itself is mixed in through the leading 1, so an optional holding a value does
        // not hash like the bare value.
        if constexpr (IstOptional<T>::value) {
            if (!wert) return 0x51ed27;
            return mischen(1, einzeln(*wert));
        } else if constexpr (IstListe<T>::value) {
            // Starting from the size lets nested lists keep their borders: [[a], []] and [[], [a]]
            // take different steps.
            size_t h = static_cast<size_t>(wert.size());
            for (const auto& e : wert) h = mischen(h, einzeln(e));
            return h;
        } else if constexpr (IstKarte<T>::value) {
            size_t h = static_cast<size_t>(wert.size());
            for (auto it = wert.cbegin(); it != wert.cend(); ++it)
                h = mischen(mischen(h, einzeln(it.key())), einzeln(it.value()));
            return h;
        } else if constexpr (std::is_enum_v<T>) {
            // The qualified call on the underlying number passes over a `qHash` declared for the
            // enumeration itself.
            return ::qHash(static_cast<std::underlying_type_t<T>>(wert), 0);
        } else if constexpr (std::is_same_v<T, double>) {
            // 0.0 and -0.0 compare equal, so equal records would otherwise get different hashes.
            return ::qHash(wert == 0 ? 0.0 : wert, 0);  // -0 hashes like 0
        } else {
            return qHash(wert, 0);
        }
    }

    size_t m_h;
};
