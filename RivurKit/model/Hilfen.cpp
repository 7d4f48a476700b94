#include "model/Hilfen.h"

#include "kern/RivurDatum.h"

namespace {
QStringList texteAus(const JSONLeser& l, const QString& s, const JSONWert::Liste& liste) {
    QStringList ergebnis;
    ergebnis.reserve(liste.size());
    qsizetype i = 0;
    for (const JSONWert& e : liste) {
        auto t = e.textWert();
        if (!t) throw Dekodierfehler(QStringLiteral("%1[%2]").arg(l.pfad(s)).arg(i), QStringLiteral("Text erwartet"));
        ergebnis.append(*t);
        ++i;
    }
    return ergebnis;
}
}  // namespace

namespace Hilfen {

std::optional<QStringList> optTexte(const JSONLeser& l, const QString& s) {
    auto liste = l.optListe(s);
    if (!liste) return std::nullopt;
    return texteAus(l, s, *liste);
}

QStringList texte(const JSONLeser& l, const QString& s) { return texteAus(l, s, l.liste(s)); }

std::optional<QDateTime> optDatum(const JSONLeser& l, const QString& s) {
    auto t = l.optText(s);
    if (!t) return std::nullopt;
    return RivurDatum::lesen(*t);
}

}  // namespace Hilfen
