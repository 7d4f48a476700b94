#pragma once

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

// Nested decoding without building key paths on the way: a failure gets its path put
// together only when it is thrown.
namespace Lesehilfe {

// "a" + "b" gives "a.b", "a" + "[2].b" gives "a[2].b"; either side may be empty.
inline QString pfadVerbinden(const QString& vorn, const QString& hinten) {
    if (vorn.isEmpty()) return hinten;
    if (hinten.isEmpty()) return vorn;
    return hinten.startsWith(u'[') ? vorn + hinten : vorn + u'.' + hinten;
}

// Runs `lesen()` and puts `vorn` in front of the path of a Dekodierfehler it throws.
template <class F>
auto unter(const QString& vorn, F&& lesen) -> decltype(lesen()) {
    try {
        return lesen();
    } catch (const Dekodierfehler& f) {
        throw Dekodierfehler(pfadVerbinden(vorn, f.pfad()), f.beschreibung());
    }
}

// Each element decoded by `element(wert)`; a failure carries "[i]" in its path.
template <class T, class F>
QList<T> elemente(const JSONWert::Liste& liste, F&& element) {
    QList<T> ergebnis;
    ergebnis.reserve(liste.size());
    qsizetype i = 0;
    for (const JSONWert& e : liste) {
        try {
            ergebnis.append(element(e));
        } catch (const Dekodierfehler& f) {
            throw Dekodierfehler(pfadVerbinden(QStringLiteral("[%1]").arg(i), f.pfad()), f.beschreibung());
        }
        ++i;
    }
    return ergebnis;
}

// The threads of the global pool; runs `arbeit(0)` … `arbeit(stuecke - 1)` on them and returns
// when all have ended (the calling thread takes part).
int verfuegbareFaeden();
void stueckweise(qsizetype stuecke, const std::function<void(qsizetype)>& arbeit);

// The pieces of both below: `anzahl` elements decoded in `stuecke` pieces on the pool. `holer()`
// gives each piece its own `holen(i)`, element i's value or nothing when it does not parse; one
// that does not parse ends all pieces and gives nothing. After a decoding failure a piece only
// fetches the rest of its elements, so that a later one that does not parse is still seen.
template <class T, class H, class F>
std::optional<QList<T>> inStueckenLesen(qsizetype anzahl, qsizetype stuecke, H&& holer, F&& element) {
    std::vector<std::optional<T>> fertig(static_cast<std::size_t>(anzahl));
    std::vector<std::exception_ptr> fehler(static_cast<std::size_t>(stuecke));
    std::atomic<bool> unlesbar = false;
    stueckweise(stuecke, [&](qsizetype stueck) {
        auto holen = holer();
        const qsizetype von = anzahl * stueck / stuecke, bis = anzahl * (stueck + 1) / stuecke;
        auto& eigenerFehler = fehler[std::size_t(stueck)];
        for (qsizetype i = von; i < bis && !unlesbar.load(std::memory_order_relaxed); ++i) {
            const std::optional<JSONWert> wert = holen(i);
            if (!wert) {
                unlesbar = true;
                return;
            }
            if (eigenerFehler) continue;
            try {
                fertig[std::size_t(i)].emplace(element(*wert));
            } catch (const Dekodierfehler& f) {
                eigenerFehler = std::make_exception_ptr(
                    Dekodierfehler(pfadVerbinden(QStringLiteral("[%1]").arg(i), f.pfad()), f.beschreibung()));
            } catch (...) {
                eigenerFehler = std::current_exception();
            }
        }
    });
    if (unlesbar) return std::nullopt;
    // Pieces run in index order, so the first piece that failed holds the first failure.
    for (const auto& f : fehler)
        if (f) std::rethrow_exception(f);
    QList<T> ergebnis;
    ergebnis.reserve(anzahl);
    for (auto& e : fertig) ergebnis.append(std::move(*e));
    return ergebnis;
}

// Whether a list of `anzahl` elements is worth the pool: at least two threads, two pieces.
inline bool lohntVerteilt(qsizetype anzahl, qsizetype jeStueck = 16) {
    return verfuegbareFaeden() >= 2 && anzahl >= 2 * std::max<qsizetype>(jeStueck, 1);
}

// Pieces of about `jeStueck` elements, at most four for each of the pool's threads.
inline qsizetype stueckzahl(qsizetype anzahl, qsizetype jeStueck) {
    return std::clamp<qsizetype>((anzahl + jeStueck - 1) / jeStueck, 1,
                                 qsizetype(std::max(verfuegbareFaeden(), 1)) * 4);
}

// As `elemente`, with long lists decoded in pieces on the global thread pool. `element` must be
// safe to call from several threads at once. The result, and the failure thrown (that of the
// first element that fails), are those of `elemente`.
template <class T, class F>
QList<T> elementeVerteilt(const JSONWert::Liste& liste, F&& element, qsizetype jeStueck = 16) {
    const qsizetype anzahl = liste.size();
    jeStueck = std::max<qsizetype>(jeStueck, 1);
    if (!lohntVerteilt(anzahl, jeStueck)) return elemente<T>(liste, element);
    // Each thread reads through its own handle.
    const auto holer = [&liste] {
        return [eigene = liste](qsizetype i) { return std::optional<JSONWert>(eigene.at(i)); };
    };
    return *inStueckenLesen<T>(anzahl, stueckzahl(anzahl, jeStueck), holer, element);
}

// As `elementeVerteilt`, for a list still in bytes (the elements of a JSONTeilung): each element
// is parsed and decoded on the thread that takes it. Absent when an element does not parse: the
// caller then reads the whole bytes, whose failure is the one to report. So a decoding failure
// is thrown only once every element has parsed, and it is that of the first element that fails.
template <class T, class F>
std::optional<QList<T>> elementeAusBytesVerteilt(const QList<QByteArrayView>& elemente, F&& element,
                                                 qsizetype jeStueck = 16) {
    const auto holer = [&elemente] {
        return [&elemente](qsizetype i) -> std::optional<JSONWert> {
            try {
                return JSONWert::lesen(QByteArray::fromRawData(elemente[i].data(), elemente[i].size()));
            } catch (const Dekodierfehler&) {
                return std::nullopt;
            }
        };
    };
    const qsizetype anzahl = elemente.size();
    return inStueckenLesen<T>(anzahl, stueckzahl(anzahl, std::max<qsizetype>(jeStueck, 1)), holer, element);
}

// The elements of a list that must all be texts.
inline QStringList texte(const JSONWert::Liste& liste) {
    QStringList ergebnis;
    ergebnis.reserve(liste.size());
    qsizetype i = 0;
    for (const JSONWert& e : liste) {
        auto t = e.textWert();
        if (!t) throw Dekodierfehler(QStringLiteral("[%1]").arg(i), QStringLiteral("Text erwartet"));
        ergebnis.append(*t);
        ++i;
    }
    return ergebnis;
}

}  // namespace Lesehilfe
