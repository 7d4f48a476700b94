/*
 * Decodes a valuation result with two degrees of strictness and derives prices and hashes from it.
 * The members at the top level must be readable, apart from the optional ones that may be absent,
 * or lesen() throws; within the analysis each member falls back to its empty value on its own.
 * BewertungsAntwort::lesen() wraps this for a whole answer, turns a decoding error into nothing
 * and keeps the raw JSON beside the decoded result. The hash functions go from the inner types to
 * the outer ones.
 */
#include "model/BewertungsErgebnis.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <cmath>

namespace {

QStringList texte(const JSONLeser& l, const QString& s) {
    QStringList liste;
    // Counted only for the error message, which names the element: a number in third place of a
    // list is reported with "[2]" after the member's path.
    qsizetype i = 0;
    for (const JSONWert& e : l.liste(s)) {
        auto t = e.textWert();
        if (!t) throw Dekodierfehler(QStringLiteral("%1[%2]").arg(l.pfad(s)).arg(i), QStringLiteral("Text erwartet"));
        liste.append(*t);
        ++i;
    }
    return liste;
}

BewertungsErgebnis::Umkreis::Quantile quantile(const JSONLeser& l) {
    // Filled by position, so the order here must follow the members of Quantile. All five are
    // numbers, and a swapped pair would compile without complaint.
    return {l.zahl(QStringLiteral("min")), l.zahl(QStringLiteral("p25")), l.zahl(QStringLiteral("p50")),
            l.zahl(QStringLiteral("p75")), l.zahl(QStringLiteral("max"))};
}

// Strict throughout: a required member that cannot be read throws, and no partly filled value is
// returned. analyse() catches this and goes on without any Umkreis.
BewertungsErgebnis::Umkreis umkreis(const JSONLeser& l) {
    BewertungsErgebnis::Umkreis u;
    u.basis = l.text(QStringLiteral("basis"));
    // The statistics may be absent, but once the object is there its five members are required.
    // One that is unreadable costs the whole Umkreis, not just the statistics.
    if (auto s = l.optObjekt(QStringLiteral("statistik")))
        u.statistik = BewertungsErgebnis::Umkreis::Statistik{
            s->zahl(QStringLiteral("minProQm")), s->zahl(QStringLiteral("mittelProQm")),
            s->zahl(QStringLiteral("maxProQm")), s->text(QStringLiteral("ebene")), s->text(QStringLiteral("quelle"))};
    u.anzahl = l.ganz(QStringLiteral("anzahl"));
    u.radiusKm = l.zahl(QStringLiteral("radiusKm"));
    u.preis = quantile(l.objektLeser(QStringLiteral("preis")));
    u.proQm = quantile(l.objektLeser(QStringLiteral("proQm")));
    u.perzentil = l.zahl(QStringLiteral("perzentil"));
    u.begruendung = l.text(QStringLiteral("begruendung"));
    u.wert = l.zahl(QStringLiteral("wert"));
    u.spanneMin = l.zahl(QStringLiteral("spanneMin"));
    u.spanneMax = l.zahl(QStringLiteral("spanneMax"));
    // Year built, condition and the two flags of an offer may be absent; place, area, price and
    // source may not.
    u.objekte = l.listeAus<BewertungsErgebnis::Umkreis::Angebot>(
        QStringLiteral("objekte"), [](const JSONWert& w, const QString& pfad) {
            const JSONLeser a(w, pfad);
            // Also filled by position; the four optional readers must stay on the optional
            // members.
            return BewertungsErgebnis::Umkreis::Angebot{
                a.text(QStringLiteral("ort")),        a.zahl(QStringLiteral("wohnflaeche")),
                a.zahl(QStringLiteral("preis")),      a.optZahl(QStringLiteral("baujahr")),
                a.optText(QStringLiteral("zustand")), a.text(QStringLiteral("quelle")),
                a.optWahr(QStringLiteral("eigen")),   a.optWahr(QStringLiteral("verkauft"))};
        });
    u.selbstAusgeschlossen = l.optGanz(QStringLiteral("selbstAusgeschlossen"));
    return u;
}

// A member of the analysis: its fallback when anything about it cannot be read.
template <class T, class F>
T nachsichtig(F lesen, T ersatz = T{}) {
    // Only Dekodierfehler is caught; any other exception passes through. Callers name T
    // themselves, since it cannot be deduced from a default argument.
    try {
        return lesen();
    } catch (const Dekodierfehler&) {
        return ersatz;
    }
}

// Each member gets its own nachsichtig call, so an unreadable list of adjustments does not take
// the risk flags or the trend with it. One call around the whole function would lose them all. A
// new member needs its own wrapper too, otherwise its error would fail the entire result.
BewertungsErgebnis::Analyse analyse(const JSONLeser& l) {
    using E = BewertungsErgebnis;
    E::Analyse a;
    a.reasoningBullets = nachsichtig<QStringList>([&] { return texte(l, QStringLiteral("reasoningBullets")); });
    // The wrapper surrounds the whole list, so when listeAus throws, the list is empty rather than
    // shortened by one entry.
    a.adjustments = nachsichtig<QList<E::Anpassung>>([&] {
        return l.listeAus<E::Anpassung>(QStringLiteral("adjustments"), [](const JSONWert& w, const QString& pfad) {
            const JSONLeser x(w, pfad);
            return E::Anpassung{x.text(QStringLiteral("field")), x.zahl(QStringLiteral("percentDelta")),
                                x.text(QStringLiteral("reason"))};
        });
    });
    a.riskFlags = nachsichtig<QStringList>([&] { return texte(l, QStringLiteral("riskFlags")); });
    a.missingSignals = nachsichtig<QStringList>([&] { return texte(l, QStringLiteral("missingSignals")); });
    a.confidenceReason = nachsichtig<QString>([&] { return l.text(QStringLiteral("confidenceReason")); });
    a.marketComparables = nachsichtig<QList<E::Vergleich>>([&] {
        return l.listeAus<E::Vergleich>(
            QStringLiteral("marketComparables"), [](const JSONWert& w, const QString& pfad) {
                const JSONLeser x(w, pfad);
                return E::Vergleich{x.text(QStringLiteral("description")), x.zahl(QStringLiteral("pricePerSqm")),
                                    x.text(QStringLiteral("source"))};
            });
    });
    // An absent trend and an unreadable one look the same afterwards: both are unset.
    a.marketTrend = nachsichtig<std::optional<QString>>([&] { return l.optText(QStringLiteral("marketTrend")); });
    a.dataSources = nachsichtig<QStringList>([&] { return texte(l, QStringLiteral("dataSources")); });
    // The return type is spelled out because the two return statements have different types, which
    // a lambda cannot reconcile by itself.
    a.umkreis = nachsichtig<std::optional<E::Umkreis>>([&]() -> std::optional<E::Umkreis> {
        auto u = l.optObjekt(QStringLiteral("umkreis"));
        if (!u) return std::nullopt;
        return umkreis(*u);
    });
    return a;
}

}  // namespace

BewertungsErgebnis BewertungsErgebnis::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    BewertungsErgebnis e;
    e.salePrice = l.zahl(QStringLiteral("salePrice"));
    e.saleRangeMin = l.zahl(QStringLiteral("saleRangeMin"));
    e.saleRangeMax = l.zahl(QStringLiteral("saleRangeMax"));
    e.salePricePerSqm = l.zahl(QStringLiteral("salePricePerSqm"));
    e.rentPriceMonthly = l.zahl(QStringLiteral("rentPriceMonthly"));
    e.rentRangeMin = l.zahl(QStringLiteral("rentRangeMin"));
    e.rentRangeMax = l.zahl(QStringLiteral("rentRangeMax"));
    e.rentPricePerSqm = l.zahl(QStringLiteral("rentPricePerSqm"));
    // The two anchor prices are optional, unlike the eight figures above them.
    e.anchorSalePrice = l.optZahl(QStringLiteral("anchorSalePrice"));
    e.anchorRentPriceMonthly = l.optZahl(QStringLiteral("anchorRentPriceMonthly"));
    e.confidence = l.text(QStringLiteral("confidence"));
    // Strict here: a single element that is not text fails the whole result, whereas in the
    // analysis the same mistake only empties the list concerned.
    e.factors = texte(l, QStringLiteral("factors"));
    e.missingAccuracyInputs = texte(l, QStringLiteral("missingAccuracyInputs"));
    e.currency = l.text(QStringLiteral("currency"));
    e.supportsRent = l.optWahr(QStringLiteral("supportsRent"));
    e.fallbackMode = l.text(QStringLiteral("fallbackMode"));
    e.valuationId = l.optText(QStringLiteral("valuationId"));
    // The analysis object is opened outside nachsichtig, so an error in opening it still leaves
    // lesen(). Leniency starts with its members.
    e.analysis = analyse(l.objektLeser(QStringLiteral("analysis")));
    return e;
}

std::optional<BewertungsAntwort> BewertungsAntwort::lesen(const JSONWert& json) {
    auto o = json.objektWert();
    if (!o) return std::nullopt;
    auto ergebnis = o->wert(QStringLiteral("ergebnis"));
    auto schnappschuss = o->wert(QStringLiteral("schnappschuss"));
    // Both members must be present, although the snapshot is handed on without being decoded.
    if (!ergebnis || !schnappschuss) return std::nullopt;
    try {
        // The raw result is kept next to the decoded one, so it can be passed on as received, with
        // members that lesen() does not read and with analysis parts that fell back to empty.
        return BewertungsAntwort{BewertungsErgebnis::lesen(*ergebnis, QStringLiteral("ergebnis")), *ergebnis,
                                 *schnappschuss};
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
}

// ---- hashing ----

namespace {
// Reduces the five figures to one hash value without a seed; the hash of Umkreis feeds that value
// in and applies its own seed.
size_t streuwert(const BewertungsErgebnis::Umkreis::Quantile& q) {
    return (Streuwert() << q.min << q.p25 << q.p50 << q.p75 << q.max).wert();
}
}  // namespace

// This overload and the next ones serve the types nested in the result, which Umkreis and Analyse
// hold in lists and optionals and pass to Streuwert further down.
size_t qHash(const BewertungsErgebnis::Anpassung& a, size_t seed = 0) noexcept {
    return (Streuwert(seed) << a.field << a.percentDelta << a.reason).wert();
}
size_t qHash(const BewertungsErgebnis::Vergleich& v, size_t seed = 0) noexcept {
    return (Streuwert(seed) << v.description << v.pricePerSqm << v.source).wert();
}
size_t qHash(const BewertungsErgebnis::Umkreis::Statistik& s, size_t seed = 0) noexcept {
    return (Streuwert(seed) << s.minProQm << s.mittelProQm << s.maxProQm << s.ebene << s.quelle).wert();
}
size_t qHash(const BewertungsErgebnis::Umkreis::Angebot& a, size_t seed = 0) noexcept {
    return (Streuwert(seed) << a.ort << a.wohnflaeche << a.preis << a.baujahr << a.zustand << a.quelle << a.eigen
                            << a.verkauft)
        .wert();
}
size_t qHash(const BewertungsErgebnis::Umkreis& u, size_t seed = 0) noexcept {
    // The two quantile sets enter as finished hash values, at different places in the chain, while
    // the other members go in directly.
    return (Streuwert(seed) << u.basis << u.statistik << u.anzahl << u.radiusKm << streuwert(u.preis)
                            << streuwert(u.proQm) << u.perzentil << u.begruendung << u.wert << u.spanneMin
                            << u.spanneMax << u.objekte << u.selbstAusgeschlossen)
        .wert();
}
size_t qHash(const BewertungsErgebnis::Analyse& a, size_t seed = 0) noexcept {
    return (Streuwert(seed) << a.reasoningBullets << a.adjustments << a.riskFlags << a.missingSignals
                            << a.confidenceReason << a.marketComparables << a.marketTrend << a.dataSources << a.umkreis)
        .wert();
}

size_t qHash(const BewertungsErgebnis& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.salePrice << e.saleRangeMin << e.saleRangeMax << e.salePricePerSqm
                            << e.rentPriceMonthly << e.rentRangeMin << e.rentRangeMax << e.rentPricePerSqm
                            << e.anchorSalePrice << e.anchorRentPriceMonthly << e.confidence << e.factors
                            << e.missingAccuracyInputs << e.currency << e.supportsRent << e.fallbackMode
                            << e.valuationId << e.analysis)
        .wert();
}

// Scales the price per square metre of each comparable to the given area. With an area of 80,
// prices of 3000, 0 and 2500 give 240000 and 200000.
QList<double> BewertungsErgebnis::vergleichsPreise(const QList<Vergleich>& vergleiche, double flaeche) {
    QList<double> preise;
    // Zero, negative, infinite and NaN areas give an empty list.
    if (!(std::isfinite(flaeche) && flaeche > 0)) return preise;
    // Entries without a usable price are left out, so the result can be shorter than the input and
    // its positions need not match those of the comparables.
    for (const Vergleich& v : vergleiche)
        if (std::isfinite(v.pricePerSqm) && v.pricePerSqm > 0) preise.append(flaeche * v.pricePerSqm);
    return preise;
}
