#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include "kern/Text.h"

#include <compare>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>

// Sort direction of a table column.
enum class Sortierung { vorwaerts, rueckwaerts };

namespace LeereZuletztIntern {
// The desktop's order of names: case ignored, digit runs by value, the current locale's rules.
std::weak_ordering textVergleich(const QString& a, const QString& b);

template <class T>
struct IstOptional : std::false_type {};
template <class T>
struct IstOptional<std::optional<T>> : std::true_type {};

template <class X, class W>
std::optional<X> alsOptional(const W& wert) {
    if constexpr (IstOptional<std::remove_cvref_t<W>>::value) {
        if (!wert) return std::nullopt;
        return X(*wert);
    } else {
        return X(wert);
    }
}
}  // namespace LeereZuletztIntern

// A sort comparator on one key of a record (a text, a number or a point in time) that puts
// the records whose key is empty after all others in both directions. No tie-break: equal
// keys compare as the same, so sort with std::stable_sort.
template <class R>
class LeereZuletzt {
public:
    // Which key is compared: a data member or a const member function of R that gives an
    // optional (or plain) QString, number or QDateTime. Two ways are equal when they are of
    // the same kind and name the same member.
    class Weg {
    public:
        enum class Art { text = 0, zahl = 1, datum = 2 };

        template <class Zugriff>
        static Weg text(Zugriff zugriff) {
            Weg w(Art::text, zugriff);
            w.m_text = [zugriff](const R& r) {
                return LeereZuletztIntern::alsOptional<QString>(std::invoke(zugriff, r));
            };
            return w;
        }
        template <class Zugriff>
        static Weg zahl(Zugriff zugriff) {
            Weg w(Art::zahl, zugriff);
            w.m_zahl = [zugriff](const R& r) {
                return LeereZuletztIntern::alsOptional<double>(std::invoke(zugriff, r));
            };
            return w;
        }
        template <class Zugriff>
        static Weg datum(Zugriff zugriff) {
            Weg w(Art::datum, zugriff);
            w.m_datum = [zugriff](const R& r) {
                return LeereZuletztIntern::alsOptional<QDateTime>(std::invoke(zugriff, r));
            };
            return w;
        }

        Art art() const { return m_art; }

        bool operator==(const Weg& o) const { return m_art == o.m_art && m_typ == o.m_typ && m_kennung == o.m_kennung; }
        friend size_t qHash(const Weg& w, size_t seed = 0) noexcept {
            return qHashMulti(seed, static_cast<int>(w.m_art), w.m_typ.hash_code(), w.m_kennung);
        }

    private:
        friend class LeereZuletzt;

        template <class Zugriff>
        Weg(Art art, Zugriff zugriff)
            : m_art(art), m_typ(typeid(Zugriff)), m_kennung(reinterpret_cast<const char*>(&zugriff), sizeof zugriff) {
            static_assert(std::is_member_pointer_v<Zugriff>, "a way names a member of the record");
        }

        Art m_art;
        std::type_index m_typ;
        QByteArray m_kennung;
        std::function<std::optional<QString>(const R&)> m_text;
        std::function<std::optional<double>(const R&)> m_zahl;
        std::function<std::optional<QDateTime>(const R&)> m_datum;
    };

    LeereZuletzt(Weg weg, Sortierung order = Sortierung::vorwaerts) : weg(std::move(weg)), order(order) {}

    Weg weg;
    Sortierung order;

    // less: a before b; greater: a after b; equivalent: the same.
    std::weak_ordering vergleichen(const R& a, const R& b) const {
        std::weak_ordering wert = std::weak_ordering::equivalent;
        switch (weg.m_art) {
        case Weg::Art::text: {
            const auto x = nilWennLeer(weg.m_text(a)), y = nilWennLeer(weg.m_text(b));
            if (auto leer = leerVergleich(x.has_value(), y.has_value())) return *leer;
            wert = LeereZuletztIntern::textVergleich(*x, *y);
            break;
        }
        case Weg::Art::zahl: {
            const auto x = weg.m_zahl(a), y = weg.m_zahl(b);
            if (auto leer = leerVergleich(x.has_value(), y.has_value())) return *leer;
            // A value that is not a number compares as the same as any other number.
            if (*x < *y)
                wert = std::weak_ordering::less;
            else if (*y < *x)
                wert = std::weak_ordering::greater;
            break;
        }
        case Weg::Art::datum: {
            const auto x = weg.m_datum(a), y = weg.m_datum(b);
            if (auto leer = leerVergleich(x.has_value(), y.has_value())) return *leer;
            if (*x < *y)
                wert = std::weak_ordering::less;
            else if (*y < *x)
                wert = std::weak_ordering::greater;
            break;
        }
        }
        if (order == Sortierung::rueckwaerts) return 0 <=> wert;
        return wert;
    }

    // Whether a comes before b.
    bool operator()(const R& a, const R& b) const { return vergleichen(a, b) < 0; }

    bool operator==(const LeereZuletzt& o) const { return weg == o.weg && order == o.order; }
    friend size_t qHash(const LeereZuletzt& v, size_t seed = 0) noexcept {
        return qHashMulti(seed, v.weg, static_cast<int>(v.order));
    }

private:
    // Empty keys last, whatever the direction; nothing when both have values.
    static std::optional<std::weak_ordering> leerVergleich(bool aHat, bool bHat) {
        if (aHat && bHat) return std::nullopt;
        if (!aHat && !bHat) return std::weak_ordering::equivalent;
        return aHat ? std::weak_ordering::less : std::weak_ordering::greater;
    }
};
