#include "modell/TabellenSortierung.h"

#include "kern/Text.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

// A text is cut only before a space: no contraction, number or mark of a collation reaches across
// one, so a text with a given beginning collates as that beginning followed by its rest, and the
// rest, which starts with the space, has a primary weight of its own (punctuation is not ignored
// here). U+FFFF has the highest primary weight of all.
constexpr char16_t schnitt = u' ';
constexpr char16_t hoechstes = u'\uFFFF';

// The first place at or after `ab` where `a` and `b` differ (or the shorter one's end).
qsizetype gleichBis(QStringView a, QStringView b, qsizetype ab) {
    const qsizetype n = std::min(a.size(), b.size());
    constexpr qsizetype block = 512;
    while (ab + block <= n && std::memcmp(a.data() + ab, b.data() + ab, block * sizeof(QChar)) == 0) ab += block;
    while (ab < n && a[ab] == b[ab]) ++ab;
    return ab;
}

// Puts texts in the collator's order without comparing whole long texts pair by pair. A round takes
// texts alike in their first `ab` units (`ab` 0 or before a space) and orders them by the rest: a
// rest of at most `schluesselLaenge` units by its key; a longer one by the key of its beginning up
// to the last space within that length, which bounds the whole rest from below, and the key of that
// beginning followed by U+FFFF, which bounds it from above. Texts whose bounds leave the order open
// are compared whole, except texts of the same beginning: the round skips what all of them have
// alike, up to a space, and the next round orders them by what follows. Every answer is the
// collator's own, so the order and the ties are those of comparing the whole texts.
class Ordnung {
public:
    Ordnung(const QCollator& collator, const std::vector<std::optional<QString>>& texte, std::vector<int>& platz)
        : m_collator(collator), m_texte(texte), m_platz(platz) {}

    void ordnen(std::vector<int> glieder) {
        m_runden.push_back(Runde{std::move(glieder), 0, {}, {}});
        // A round's rounds for its beginnings come after it; ordered from the last, each round finds
        // the places of its beginnings' texts among each other already made.
        for (size_t r = 0; r < m_runden.size(); ++r) vorbereiten(r);
        for (size_t r = m_runden.size(); r-- > 0;) sortieren(m_runden[r]);
    }

private:
    struct Glied {
        int i = 0;
        int anfang = -1;                       // the beginning it shares with others (index into the round's), -1: none
        std::optional<QCollatorSortKey> ganz;  // the key of the whole rest
        bool offen = false;                    // a long rest without a space to cut it at
    };
    struct Anfang {
        std::optional<QCollatorSortKey> unten, oben;
        int anzahl = 0;
    };
    struct Runde {
        std::vector<int> glieder;
        qsizetype ab = 0;
        std::vector<Glied> stand;
        std::vector<Anfang> anfaenge;
    };

    const QString& text(int i) const { return *m_texte[size_t(i)]; }

    void vorbereiten(size_t r) {
        const qsizetype ab = m_runden[r].ab;
        std::vector<Glied> stand(m_runden[r].glieder.size());
        std::vector<Anfang> anfaenge;
        std::vector<QStringView> anfangText;
        QHash<QStringView, int> nachText;
        for (size_t k = 0; k < stand.size(); ++k) {
            Glied& g = stand[k];
            g.i = m_runden[r].glieder[k];
            const QStringView rest = QStringView(text(g.i)).mid(ab);
            if (rest.size() <= TabellenSortierung::schluesselLaenge) {
                g.ganz = m_collator.sortKey(rest.toString());
                continue;
            }
            const qsizetype bis = rest.left(TabellenSortierung::schluesselLaenge + 1).lastIndexOf(schnitt);
            if (bis <= 0) {
                g.offen = true;
                continue;
            }
            const QStringView anfang = rest.left(bis);
            auto stelle = nachText.constFind(anfang);
            if (stelle == nachText.cend()) {
                stelle = nachText.insert(anfang, int(anfaenge.size()));
                anfaenge.emplace_back();
                anfangText.push_back(anfang);
            }
            g.anfang = *stelle;
            ++anfaenge[size_t(g.anfang)].anzahl;
        }
        std::vector<std::vector<int>> gruppen(anfaenge.size());
        for (const Glied& g : stand)
            if (g.anfang >= 0 && anfaenge[size_t(g.anfang)].anzahl > 1) gruppen[size_t(g.anfang)].push_back(g.i);
        for (size_t a = 0; a < anfaenge.size(); ++a) {
            const QString anfang = anfangText[a].toString();
            anfaenge[a].unten = m_collator.sortKey(anfang);
            anfaenge[a].oben = m_collator.sortKey(anfang + QChar(hoechstes));
            if (gruppen[a].empty()) continue;
            // What the texts of this beginning have alike, and the last space within it: they all
            // have one after the beginning.
            const QString& erster = text(gruppen[a].front());
            qsizetype gleich = erster.size();
            for (int i : gruppen[a]) gleich = std::min(gleich, gleichBis(erster, text(i), ab + anfang.size()));
            const qsizetype naechstes = QStringView(erster).left(gleich).lastIndexOf(schnitt);
            m_runden.push_back(Runde{std::move(gruppen[a]), naechstes, {}, {}});
        }
        m_runden[r].stand = std::move(stand);
        m_runden[r].anfaenge = std::move(anfaenge);
    }

    int vergleich(const Runde& runde, const Glied& x, const Glied& y) const {
        if (x.i == y.i) return 0;
        if (x.anfang >= 0 && x.anfang == y.anfang) {
            const int a = m_platz[size_t(x.i)];
            const int b = m_platz[size_t(y.i)];
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        if (x.ganz && y.ganz) return x.ganz->compare(*y.ganz);
        if (!x.offen && !y.offen) {
            // A whole rest as a point, a long one as the range its beginning bounds.
            const QCollatorSortKey& xUnten = x.ganz ? *x.ganz : *runde.anfaenge[size_t(x.anfang)].unten;
            const QCollatorSortKey& yUnten = y.ganz ? *y.ganz : *runde.anfaenge[size_t(y.anfang)].unten;
            if (x.ganz) {
                if (x.ganz->compare(yUnten) < 0) return -1;
                if (x.ganz->compare(*runde.anfaenge[size_t(y.anfang)].oben) >= 0) return 1;
            } else if (y.ganz) {
                if (y.ganz->compare(xUnten) < 0) return 1;
                if (y.ganz->compare(*runde.anfaenge[size_t(x.anfang)].oben) >= 0) return -1;
            } else {
                if (runde.anfaenge[size_t(x.anfang)].oben->compare(yUnten) <= 0) return -1;
                if (runde.anfaenge[size_t(y.anfang)].oben->compare(xUnten) <= 0) return 1;
            }
        }
        return m_collator.compare(QStringView(text(x.i)).mid(runde.ab), QStringView(text(y.i)).mid(runde.ab));
    }

    void sortieren(Runde& runde) {
        // A beginning of one text was given no round: its text's place among them is its own.
        for (const Glied& g : runde.stand)
            if (g.anfang >= 0 && runde.anfaenge[size_t(g.anfang)].anzahl == 1) m_platz[size_t(g.i)] = 0;
        std::vector<int> folge(runde.stand.size());
        for (size_t k = 0; k < folge.size(); ++k) folge[k] = int(k);
        const auto vor = [&](int a, int b) {
            return vergleich(runde, runde.stand[size_t(a)], runde.stand[size_t(b)]) < 0;
        };
        std::stable_sort(folge.begin(), folge.end(), vor);
        std::vector<int> plaetze(folge.size());
        int p = -1;
        for (size_t k = 0; k < folge.size(); ++k) {
            if (k == 0 || vor(folge[k - 1], folge[k])) ++p;
            plaetze[k] = p;
        }
        for (size_t k = 0; k < folge.size(); ++k) m_platz[size_t(runde.stand[size_t(folge[k])].i)] = plaetze[k];
        runde = Runde{};
    }

    const QCollator& m_collator;
    const std::vector<std::optional<QString>>& m_texte;
    std::vector<int>& m_platz;
    std::vector<Runde> m_runden;
};

}  // namespace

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
    std::vector<std::optional<QString>> texte(static_cast<size_t>(m_anzahl));
    std::vector<int> mitText;
    mitText.reserve(size_t(m_anzahl));
    for (int i = 0; i < m_anzahl; ++i)
        if (auto t = nilWennLeer(spalte.text(i))) {
            texte[size_t(i)] = std::move(t);
            mitText.push_back(i);
        }
    platz.assign(size_t(m_anzahl), -1);
    Ordnung(collator, texte, platz).ordnen(std::move(mitText));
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
