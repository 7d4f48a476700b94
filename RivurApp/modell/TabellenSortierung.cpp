#include "modell/TabellenSortierung.h"

#include "kern/Graphem.h"
#include "kern/Text.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>

QStringView TabellenSortierung::schluesselTeil(const QString& text) {
    if (text.size() <= schluesselLaenge) return text;
    return QStringView(text).left(::Text::graphemGrenze(text, schluesselLaenge));
}

void TabellenSortierung::neu(int anzahl) {
    m_anzahl = anzahl;
    m_textPlatz.clear();
}

const std::vector<int>& TabellenSortierung::textPlaetze(const Spalte& spalte) {
    std::vector<int>& platz = m_textPlatz[spalte.spalte];
    if (platz.size() == size_t(m_anzahl)) return platz;
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A key of each text's beginning only: a key of a whole title of some thousand characters
    // costs its length in time and memory, for each record. Texts whose beginnings are the same
    // are put in order by comparing them whole (the collator stops at the first difference).
    std::vector<std::optional<QCollatorSortKey>> schluessel(static_cast<size_t>(m_anzahl));
    std::vector<std::optional<QString>> texte(static_cast<size_t>(m_anzahl));
    std::vector<int> mitText;
    mitText.reserve(size_t(m_anzahl));
    for (int i = 0; i < m_anzahl; ++i)
        if (auto t = nilWennLeer(spalte.text(i))) {
            schluessel[size_t(i)] = collator.sortKey(schluesselTeil(*t).toString());
            texte[size_t(i)] = std::move(t);
            mitText.push_back(i);
        }
    const auto vergleich = [&](int a, int b) {
        const int c = schluessel[size_t(a)]->compare(*schluessel[size_t(b)]);
        if (c != 0 || (texte[size_t(a)]->size() <= schluesselLaenge && texte[size_t(b)]->size() <= schluesselLaenge))
            return c;
        return collator.compare(*texte[size_t(a)], *texte[size_t(b)]);
    };
    std::stable_sort(mitText.begin(), mitText.end(), [&](int a, int b) { return vergleich(a, b) < 0; });
    platz.assign(size_t(m_anzahl), -1);
    int p = -1;
    for (size_t k = 0; k < mitText.size(); ++k) {
        if (k == 0 || vergleich(mitText[k - 1], mitText[k]) != 0) ++p;
        platz[size_t(mitText[k])] = p;
    }
    return platz;
}

void TabellenSortierung::sortieren(std::vector<int>& reihe, const std::vector<Spalte>& spalten) {
    if (spalten.empty() || reihe.size() < 2) return;
    struct Schluessel {
        const std::vector<int>* platz = nullptr;
        std::vector<std::optional<double>> zahl;  // by record index
        bool rueckwaerts = false;
    };
    std::vector<Schluessel> schluessel(spalten.size());
    for (size_t c = 0; c < spalten.size(); ++c) {
        Schluessel& k = schluessel[c];
        k.rueckwaerts = spalten[c].rueckwaerts;
        if (spalten[c].text) {
            k.platz = &textPlaetze(spalten[c]);
        } else {
            k.zahl.resize(size_t(m_anzahl));
            for (int i : reihe) k.zahl[size_t(i)] = spalten[c].zahl(i);
        }
    }
    if (schluessel.size() == 1 && schluessel[0].platz) {
        // One text column: a stable counting sort by place, empty texts last in both directions.
        const std::vector<int>& platz = *schluessel[0].platz;
        const size_t n = size_t(m_anzahl);
        const bool rueckwaerts = schluessel[0].rueckwaerts;
        const auto fach = [&](int i) {
            const int p = platz[size_t(i)];
            return p < 0 ? n : rueckwaerts ? n - 1 - size_t(p) : size_t(p);
        };
        std::vector<int> anfang(n + 2, 0);
        for (int i : reihe) ++anfang[fach(i) + 1];
        for (size_t f = 1; f < anfang.size(); ++f) anfang[f] += anfang[f - 1];
        std::vector<int> sortiert(reihe.size());
        for (int i : reihe) sortiert[size_t(anfang[fach(i)]++)] = i;
        reihe = std::move(sortiert);
        return;
    }
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        for (const Schluessel& k : schluessel) {
            int wert = 0;
            if (k.platz) {
                const int x = (*k.platz)[size_t(a)];
                const int y = (*k.platz)[size_t(b)];
                if (x < 0 || y < 0) {
                    if ((x >= 0) != (y >= 0)) return x >= 0;
                    continue;
                }
                wert = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                const auto& x = k.zahl[size_t(a)];
                const auto& y = k.zahl[size_t(b)];
                if (!x || !y) {
                    if (x.has_value() != y.has_value()) return x.has_value();
                    continue;
                }
                wert = *x < *y ? -1 : (*y < *x ? 1 : 0);
            }
            if (wert == 0) continue;
            return k.rueckwaerts ? wert > 0 : wert < 0;
        }
        return false;
    });
}
