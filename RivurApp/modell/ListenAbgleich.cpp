#include "modell/ListenAbgleich.h"

#include <QHash>

#include <algorithm>

namespace {

// The positions in `werte` of one longest strictly increasing run (patience sorting).
std::vector<bool> laengsterAnstieg(const std::vector<int>& werte) {
    const int n = int(werte.size());
    std::vector<int> enden;  // per run length, the position of its smallest last value
    std::vector<int> vorgaenger(n, -1);
    for (int i = 0; i < n; ++i) {
        auto stelle = std::lower_bound(enden.begin(), enden.end(), werte[i],
                                       [&](int pos, int wert) { return werte[pos] < wert; });
        if (stelle != enden.begin()) vorgaenger[i] = *(stelle - 1);
        if (stelle == enden.end())
            enden.push_back(i);
        else
            *stelle = i;
    }
    std::vector<bool> bleibt(n, false);
    for (int i = enden.empty() ? -1 : enden.back(); i >= 0; i = vorgaenger[i]) bleibt[i] = true;
    return bleibt;
}

// When the keys that stay keep their order and rows only leave (a narrower search) or only
// arrive (a wider one), the plan comes from one pass over both lists side by side, without a
// lookup per key. False when the lists differ otherwise.
bool nurEntfernenOderEinfuegen(const QList<QUuid>& alt, const QList<QUuid>& neu, ListenAbgleich& plan) {
    using A = ListenAbgleich::Schritt::Art;
    const int nAlt = int(alt.size());
    const int nNeu = int(neu.size());
    if (nNeu <= nAlt) {
        // Keys are unique, so a key of `neu` can only pair with its one place in `alt`.
        std::vector<bool> bleibt(size_t(nAlt), false);
        int j = 0;
        for (int i = 0; i < nAlt && j < nNeu; ++i)
            if (alt[i] == neu[j]) {
                bleibt[size_t(i)] = true;
                ++j;
            }
        if (j < nNeu) return false;
        for (int i = nAlt - 1; i >= 0;) {
            if (bleibt[size_t(i)]) {
                --i;
                continue;
            }
            const int bis = i;
            while (i >= 0 && !bleibt[size_t(i)]) --i;
            plan.schritte.push_back({A::entfernen, i + 1, bis, 0});
        }
        plan.warDa.assign(size_t(nNeu), true);
        return true;
    }
    int i = 0;
    for (int j = 0; j < nNeu && i < nAlt; ++j)
        if (neu[j] == alt[i]) {
            plan.warDa[size_t(j)] = true;
            ++i;
        }
    if (i < nAlt) {
        plan.warDa.assign(size_t(nNeu), false);
        return false;
    }
    for (int j = 0; j < nNeu;) {
        if (plan.warDa[size_t(j)]) {
            ++j;
            continue;
        }
        const int von = j;
        while (j < nNeu && !plan.warDa[size_t(j)]) ++j;
        plan.schritte.push_back({A::einfuegen, von, j - 1, 0});
    }
    return true;
}

}  // namespace

ListenAbgleich ListenAbgleich::planen(const QList<QUuid>& alt, const QList<QUuid>& neu, int hoechstensVerschieben) {
    using A = Schritt::Art;
    ListenAbgleich plan;
    const int nNeu = int(neu.size());
    plan.warDa.assign(nNeu, false);
    if (alt == neu) {
        plan.warDa.assign(nNeu, true);
        return plan;
    }
    if (nurEntfernenOderEinfuegen(alt, neu, plan)) return plan;
    QHash<QUuid, int> neuStelle;
    neuStelle.reserve(nNeu);
    for (int i = 0; i < nNeu; ++i) neuStelle.insert(neu[i], i);

    // Removals from the back, in runs; what is left keeps its order and knows its target.
    std::vector<int> ziele;  // per remaining old row, its position in `neu`
    ziele.reserve(alt.size());
    for (int i = int(alt.size()) - 1; i >= 0;) {
        if (neuStelle.contains(alt[i])) {
            --i;
            continue;
        }
        const int bis = i;
        while (i >= 0 && !neuStelle.contains(alt[i])) --i;
        plan.schritte.push_back({A::entfernen, i + 1, bis, 0});
    }
    for (const QUuid& s : alt)
        if (auto it = neuStelle.constFind(s); it != neuStelle.cend()) {
            ziele.push_back(*it);
            plan.warDa[*it] = true;
        }

    // Moves: the rows outside one longest ordered run, by ascending target, each placed right
    // behind the row that precedes it in the new order.
    const std::vector<bool> bleibt = laengsterAnstieg(ziele);
    if (hoechstensVerschieben >= 0 && plan.schritte.empty() && int(ziele.size()) == nNeu &&
        std::count(bleibt.begin(), bleibt.end(), false) > hoechstensVerschieben) {
        plan.umordnen = true;
        return plan;
    }
    std::vector<int> jetzt = ziele;  // the remaining rows' targets in their current order
    std::vector<int> sortiert = ziele;
    std::sort(sortiert.begin(), sortiert.end());
    std::vector<bool> wandert(nNeu, false);
    for (size_t i = 0; i < ziele.size(); ++i)
        if (!bleibt[i]) wandert[ziele[i]] = true;
    for (size_t k = 0; k < sortiert.size(); ++k) {
        const int ziel = sortiert[k];
        if (!wandert[ziel]) continue;
        const int q = int(std::find(jetzt.begin(), jetzt.end(), ziel) - jetzt.begin());
        const int p = k == 0 ? -1 : int(std::find(jetzt.begin(), jetzt.end(), sortiert[k - 1]) - jetzt.begin());
        if (q == p + 1) continue;
        plan.schritte.push_back({A::verschieben, q, q, p + 1});
        const int wert = jetzt[q];
        jetzt.erase(jetzt.begin() + q);
        jetzt.insert(jetzt.begin() + (q < p ? p : p + 1), wert);
    }

    // Insertions in runs, front to back.
    for (int i = 0; i < nNeu;) {
        if (plan.warDa[i]) {
            ++i;
            continue;
        }
        const int von = i;
        while (i < nNeu && !plan.warDa[i]) ++i;
        plan.schritte.push_back({A::einfuegen, von, i - 1, 0});
    }
    return plan;
}
