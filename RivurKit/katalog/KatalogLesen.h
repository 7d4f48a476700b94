#pragma once

#include "kern/json/JSONKit.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Texts by key, the form of most catalog text maps.
using KatalogTexte = QHash<QString, QString>;

// Strict readers for the catalog's shapes. Every failure is a Dekodierfehler with the key path
// ("objektAbschnitte[3].felder[0].titel").
namespace KatalogLesen {

QString textAus(const JSONWert& w, const QString& pfad);
bool wahrAus(const JSONWert& w, const QString& pfad);
double zahlAus(const JSONWert& w, const QString& pfad);

// A required list whose elements are all texts.
QStringList textListe(const JSONLeser& l, const QString& s);
// A required object whose members are all texts / truth values / any value.
KatalogTexte textKarte(const JSONLeser& l, const QString& s);
std::optional<KatalogTexte> optTextKarte(const JSONLeser& l, const QString& s);
QHash<QString, bool> wahrKarte(const JSONLeser& l, const QString& s);
QHash<QString, JSONWert> wertKarte(const JSONLeser& l, const QString& s);
// A required object whose members are lists of texts.
QHash<QString, QStringList> listenKarte(const JSONLeser& l, const QString& s);
// A required object whose members are decimal numbers.
QHash<QString, double> zahlKarte(const JSONLeser& l, const QString& s);

// A required list of objects, each decoded by `f(JSONLeser)`.
template <class T, class F>
QList<T> liste(const JSONLeser& l, const QString& s, F f) {
    QList<T> ergebnis;
    const JSONWert::Liste werte = l.liste(s);
    ergebnis.reserve(werte.size());
    qsizetype i = 0;
    for (const JSONWert& e : werte) ergebnis.append(f(JSONLeser(e, QStringLiteral("%1[%2]").arg(l.pfad(s)).arg(i++))));
    return ergebnis;
}
template <class T, class F>
std::optional<QList<T>> optListe(const JSONLeser& l, const QString& s, F f) {
    if (!l.hat(s)) return std::nullopt;
    return liste<T>(l, s, f);
}

// A required object whose members are objects, each decoded by `f(JSONLeser)`.
template <class T, class F>
QHash<QString, T> karte(const JSONLeser& l, const QString& s, F f) {
    QHash<QString, T> ergebnis;
    const JSONLeser innen = l.objektLeser(s);
    for (auto it = innen.objekt().begin(); it != innen.objekt().end(); ++it)
        ergebnis.insert(it.schluessel(), f(JSONLeser(it.wert(), innen.pfad(it.schluessel()))));
    return ergebnis;
}

template <class T>
std::optional<T> optObjekt(const JSONLeser& l, const QString& s) {
    auto o = l.optObjekt(s);
    if (!o) return std::nullopt;
    return T::lesen(*o);
}

}  // namespace KatalogLesen

// ziel.feld = required text under the key "feld".
#define KATALOG_TEXT(leser, ziel, feld) (ziel).feld = (leser).text(QStringLiteral(#feld))
