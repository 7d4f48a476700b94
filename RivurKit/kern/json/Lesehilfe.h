#pragma once

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QString>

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
template<class F>
auto unter(const QString& vorn, F&& lesen) -> decltype(lesen()) {
    try {
        return lesen();
    } catch (const Dekodierfehler& f) {
        throw Dekodierfehler(pfadVerbinden(vorn, f.pfad()), f.beschreibung());
    }
}

// Each element decoded by `element(wert)`; a failure carries "[i]" in its path.
template<class T, class F>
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
