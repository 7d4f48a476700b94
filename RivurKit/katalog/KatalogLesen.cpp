/*
 * Turns the members of a JSON object into typed Qt containers and stops at the first value of the
 * wrong kind. The map readers share one walk over a nested object, which hands each callback the
 * key, the value and that member's path. The callback usually converts the value through a
 * single-value reader, and a mismatch ends in one throwing helper, so a caller gets a complete
 * result or none.
 */
#include "katalog/KatalogLesen.h"

namespace KatalogLesen {

namespace {
// Being noreturn, it lets callers dereference their optional right after the check without an else
// branch.
[[noreturn]] void falsch(const QString& pfad, const QString& erwartet) {
    throw Dekodierfehler(pfad, QStringLiteral("%1 erwartet").arg(erwartet));
}

// The path comes from the inner reader, so an error names the failing member and not just the
// enclosing object.
template <class F>
void jedesMitglied(const JSONLeser& l, const QString& s, F f) {
    const JSONLeser innen = l.objektLeser(s);
    for (auto it = innen.objekt().begin(); it != innen.objekt().end(); ++it)
        f(it.schluessel(), it.wert(), innen.pfad(it.schluessel()));
}
}  // namespace

QString textAus(const JSONWert& w, const QString& pfad) {
    auto t = w.textWert();
    if (!t) falsch(pfad, QStringLiteral("Text"));
    return *t;
}

bool wahrAus(const JSONWert& w, const QString& pfad) {
    auto b = w.wahrWert();
    if (!b) falsch(pfad, QStringLiteral("Wahrheitswert"));
    return *b;
}

double zahlAus(const JSONWert& w, const QString& pfad) {
    auto z = w.zahlWert();
    if (!z) falsch(pfad, QStringLiteral("Zahl"));
    return *z;
}

QStringList textListe(const JSONLeser& l, const QString& s) { return l.texte(s); }

KatalogTexte textKarte(const JSONLeser& l, const QString& s) {
    KatalogTexte ergebnis;
    jedesMitglied(l, s,
                  [&](const QString& k, const JSONWert& w, const QString& p) { ergebnis.insert(k, textAus(w, p)); });
    return ergebnis;
}

std::optional<KatalogTexte> optTextKarte(const JSONLeser& l, const QString& s) {
    // Only absence gives nullopt. Once the key is there, a bad member still throws.
    if (!l.hat(s)) return std::nullopt;
    return textKarte(l, s);
}

QHash<QString, bool> wahrKarte(const JSONLeser& l, const QString& s) {
    QHash<QString, bool> ergebnis;
    jedesMitglied(l, s,
                  [&](const QString& k, const JSONWert& w, const QString& p) { ergebnis.insert(k, wahrAus(w, p)); });
    return ergebnis;
}

QHash<QString, JSONWert> wertKarte(const JSONLeser& l, const QString& s) {
    QHash<QString, JSONWert> ergebnis;
    // Values are stored unchecked, so whoever uses the map has to test their kind.
    jedesMitglied(l, s, [&](const QString& k, const JSONWert& w, const QString&) { ergebnis.insert(k, w); });
    return ergebnis;
}

QHash<QString, QStringList> listenKarte(const JSONLeser& l, const QString& s) {
    QHash<QString, QStringList> ergebnis;
    jedesMitglied(l, s, [&](const QString& k, const JSONWert& w, const QString& p) {
        auto liste = w.listenWert();
        if (!liste) falsch(p, QStringLiteral("Liste"));
        QStringList texte;
        qsizetype i = 0;
        // The index becomes part of the path: a number as second element of "a.b" is reported at
        // "a.b[1]". An empty list still yields an entry with an empty QStringList.
        for (const JSONWert& e : *liste) texte.append(textAus(e, QStringLiteral("%1[%2]").arg(p).arg(i++)));
        ergebnis.insert(k, texte);
    });
    return ergebnis;
}

QHash<QString, double> zahlKarte(const JSONLeser& l, const QString& s) {
    QHash<QString, double> ergebnis;
    jedesMitglied(l, s,
                  [&](const QString& k, const JSONWert& w, const QString& p) { ergebnis.insert(k, zahlAus(w, p)); });
    return ergebnis;
}

}  // namespace KatalogLesen
