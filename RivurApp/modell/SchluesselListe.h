#pragma once

#include "modell/ListenAbgleich.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QUuid>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A list model of records with an id. `setzen` reconciles a new list with the shown one by id:
// rows come and go by insert, remove and move, and a row whose record changed emits
// `dataChanged`; the same list again emits nothing, and no change of the list is a reset. Each
// row caches its display values (`Anzeige`), made once when the row arrives or changes, so
// `data()` only hands them out. Subclasses implement `data()` over `eintrag` and `anzeige`.
// `Basis` is QAbstractListModel or QAbstractTableModel (a changed row covers every column).
// Past `grosseUmordnung` moves a change of order alone is one layout change instead.
// A record that only refers to data held elsewhere declares `static constexpr bool verweist`:
// a shown row then takes the new record even when it compares equal, so that after a change no
// row refers to what the holder kept for the old list, and the holder may free it.
template <class Eintrag, class Anzeige, class Basis = QAbstractListModel>
class SchluesselListe : public Basis {
    struct Zeile {
        Zeile(const Eintrag& e, Anzeige a) : eintrag(e), anzeige(std::move(a)) {}
        Eintrag eintrag;
        [[no_unique_address]] Anzeige anzeige;
    };
    using Platz = std::optional<Zeile>;

public:
    using Schluessel = std::function<QUuid(const Eintrag&)>;
    using Anzeigen = std::function<Anzeige(const Eintrag&)>;
    // The display values of a changed record from those of its old version (only the parts
    // whose inputs changed made again); without it they are made anew.
    using Nachfuehren = std::function<Anzeige(const Eintrag& neu, const Eintrag& alt, const Anzeige& vorher)>;

    SchluesselListe(Schluessel schluessel, Anzeigen anzeigen, QObject* eltern = nullptr)
        : Basis(eltern), m_schluesselVon(std::move(schluessel)), m_anzeigen(std::move(anzeigen)) {}
    SchluesselListe(Schluessel schluessel, Anzeigen anzeigen, Nachfuehren nachfuehren, QObject* eltern = nullptr)
        : Basis(eltern),
          m_schluesselVon(std::move(schluessel)),
          m_anzeigen(std::move(anzeigen)),
          m_nachfuehren(std::move(nachfuehren)) {}

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override { return eltern.isValid() ? 0 : anzahl(); }

    int anzahl() const { return int(m_zeilen.size() - m_luecke); }
    const Eintrag& eintrag(int zeile) const { return zeileAn(zeile).eintrag; }
    const Anzeige& anzeige(int zeile) const { return zeileAn(zeile).anzeige; }
    const QUuid& schluessel(int zeile) const { return m_schluessel[qsizetype(stelle(zeile))]; }
    bool gueltig(int zeile) const { return zeile >= 0 && zeile < anzahl(); }
    // The row of an id, -1 when it is not shown.
    int zeileVon(const QUuid& id) const {
        const QUuid* s = m_schluessel.constData();
        const size_t n = size_t(m_schluessel.size());
        const size_t vorn = m_luecke > 0 ? m_lueckeAnfang : n;
        for (size_t i = 0; i < vorn; ++i)
            if (s[i] == id) return int(i);
        for (size_t i = vorn + m_luecke; i < n; ++i)
            if (s[i] == id) return int(i - m_luecke);
        return -1;
    }
    QList<QUuid> schluesselListe() const {
        if (m_luecke == 0) return m_schluessel;
        QList<QUuid> ids;
        ids.reserve(anzahl());
        for (int i = 0; i < anzahl(); ++i) ids.append(schluessel(i));
        return ids;
    }

    // Of several records with one id the first counts.
    void setzen(const QList<Eintrag>& neu) {
        abgleichen(neu.size(), [&neu](qsizetype i) -> const Eintrag& { return neu[i]; });
    }
    // The same over records held elsewhere (read during the call only).
    void setzen(const QList<const Eintrag*>& neu) {
        abgleichen(neu.size(), [&neu](qsizetype i) -> const Eintrag& { return *neu[i]; });
    }
    // As `setzen`, with the new ids handed in, each once, `schluessel[i]` that of the record `holen(i)`
    // (read during the call only): nothing is gathered per row, and a list the caller keeps (all
    // of its records) is taken over as it is.
    template <class Holen>
    void setzenMitSchluesseln(const QList<QUuid>& schluessel, const Holen& holen) {
        m_neuSchluessel = schluessel;
        abgleichen(schluessel.size(), holen, Neu::gegeben);
    }

    // One record at row `ziel`: moved there when it is shown elsewhere, inserted when it is not
    // shown; its row changes when the record differs. Other rows are not touched.
    void eintragSetzen(const Eintrag& e, int ziel) {
        const QUuid s = m_schluesselVon(e);
        const int jetzt = zeileVon(s);
        if (jetzt < 0) {
            ziel = std::clamp(ziel, 0, anzahl());
            Platz* platz = platzBelegen(e);
            this->beginInsertRows({}, ziel, ziel);
            m_zeilen.insert(m_zeilen.begin() + ziel, platz);
            m_schluessel.insert(ziel, s);
            this->endInsertRows();
            return;
        }
        ziel = std::clamp(ziel, 0, anzahl() - 1);
        if (jetzt != ziel) {
            this->beginMoveRows({}, jetzt, jetzt, {}, jetzt < ziel ? ziel + 1 : ziel);
            zeileVerlegen(size_t(jetzt), size_t(ziel));
            this->endMoveRows();
        }
        Zeile& z = **m_zeilen[size_t(ziel)];
        if (z.eintrag == e) {
            if constexpr (verweist) z.eintrag = e;
            return;
        }
        aendern(z, e);
        emit this->dataChanged(zelle(ziel, false), zelle(ziel, true));
    }
    // The row of an id removed, when it is shown.
    void entfernen(const QUuid& s) {
        const int zeile = zeileVon(s);
        if (zeile < 0) return;
        this->beginRemoveRows({}, zeile, zeile);
        platzFreigeben(m_zeilen[size_t(zeile)]);
        m_zeilen.erase(m_zeilen.begin() + zeile);
        m_schluessel.removeAt(zeile);
        this->endRemoveRows();
    }

    // The display values of every row made again (they depend on something besides the record).
    void anzeigenErneuern() {
        for (Platz* p : m_zeilen) (*p)->anzeige = m_anzeigen((*p)->eintrag);
        if (!m_zeilen.empty()) emit this->dataChanged(zelle(0, false), zelle(anzahl() - 1, true));
    }
    // Every row repainted for the roles given (state kept beside the rows changed).
    void rollenGeaendert(const QList<int>& rollen) {
        if (!m_zeilen.empty()) emit this->dataChanged(zelle(0, false), zelle(anzahl() - 1, true), rollen);
    }

    static constexpr int grosseUmordnung = 16;

protected:
    // The shown rows in another order (a new sort): one layout change, no matching of the
    // lists. False, with nothing changed, unless `reihenfolge` holds exactly the shown ids.
    bool umsortieren(const QList<QUuid>& reihenfolge) {
        if (reihenfolge.size() != anzahl()) return false;
        QHash<QUuid, int> neuStelle;
        neuStelle.reserve(reihenfolge.size());
        for (int i = 0; i < int(reihenfolge.size()); ++i) neuStelle.insert(reihenfolge[i], i);
        if (neuStelle.size() != reihenfolge.size()) return false;
        bool gleich = true;
        for (qsizetype i = 0; i < m_schluessel.size(); ++i) {
            const auto stelle = neuStelle.constFind(m_schluessel[i]);
            if (stelle == neuStelle.constEnd()) return false;
            gleich = gleich && *stelle == int(i);
        }
        if (!gleich) umordnen(neuStelle);
        return true;
    }
    // The same with the new row of each shown row, by its current row (the caller knows both
    // orders, so no id is looked up). False, with nothing changed, unless `ziel` is an order of
    // the shown rows.
    bool umsortieren(const std::vector<int>& ziel) {
        if (ziel.size() != m_zeilen.size()) return false;
        std::vector<bool> belegt(ziel.size());
        bool gleich = true;
        for (size_t i = 0; i < ziel.size(); ++i) {
            const int z = ziel[i];
            if (z < 0 || size_t(z) >= ziel.size() || belegt[size_t(z)]) return false;
            belegt[size_t(z)] = true;
            gleich = gleich && z == int(i);
        }
        if (!gleich) umordnenNach(ziel);
        return true;
    }

private:
    static constexpr bool verweist = requires { Eintrag::verweist; };

    QModelIndex zelle(int zeile, bool letzte) const {
        const int spalten = static_cast<const QAbstractItemModel*>(this)->columnCount({});
        return this->index(zeile, letzte ? std::max(spalten - 1, 0) : 0);
    }

    // How the new list's ids are found: dropping repeated ones, or handed in.
    enum class Neu { pruefen, gegeben };
    // The new list's ids, each once, and the records they come from; then the steps of the plan.
    template <class Holen>
    void abgleichen(qsizetype anzahlNeu, const Holen& holen, Neu neu = Neu::pruefen) {
        m_herkunftGleich = neu == Neu::gegeben;
        if (neu == Neu::pruefen) eindeutigeSchluessel(anzahlNeu, holen);
        if (m_neuSchluessel.isEmpty()) {
            if (!m_zeilen.empty()) {
                this->beginRemoveRows({}, 0, anzahl() - 1);
                alleFreigeben();
                this->endRemoveRows();
            }
            return;
        }
        if (m_zeilen.empty()) {
            // Into an empty list: one step, nothing to match.
            const ListenAbgleich::Schritt alles{ListenAbgleich::Schritt::Art::einfuegen, 0,
                                                int(m_neuSchluessel.size()) - 1, 0};
            laeufeEinfuegen(&alles, &alles + 1, holen);
            return;
        }
        const ListenAbgleich plan = ListenAbgleich::planen(m_schluessel, m_neuSchluessel, grosseUmordnung);
        using A = ListenAbgleich::Schritt::Art;
        if (plan.umordnen) umordnen(m_neuSchluessel);
        const auto ende = plan.schritte.end();
        for (auto s = plan.schritte.begin(); s != ende; ++s) {
            if (s->art == A::einfuegen) {
                // Insertions come last, front to back.
                laeufeEinfuegen(&*s, &*s + (ende - s), holen);
                break;
            }
            if (s->art == A::entfernen) {
                laufEntfernen(s->von, s->bis);
                continue;
            }
            lueckeSchliessen();
            this->beginMoveRows({}, s->von, s->von, {}, s->ziel);
            zeileVerlegen(size_t(s->von), size_t(s->von < s->ziel ? s->ziel - 1 : s->ziel));
            this->endMoveRows();
        }
        lueckeSchliessen();
        // The rows that were there already: changed records in runs of dataChanged.
        int lauf = -1;
        for (int i = 0; i <= int(plan.warDa.size()); ++i) {
            bool geaendert = false;
            if (i < int(plan.warDa.size()) && plan.warDa[size_t(i)]) {
                const Eintrag& e = holen(herkunft(i));
                Zeile& z = **m_zeilen[size_t(i)];
                if (!(z.eintrag == e)) {
                    aendern(z, e);
                    geaendert = true;
                } else if constexpr (verweist) {
                    z.eintrag = e;
                }
            }
            if (geaendert && lauf < 0) lauf = i;
            if (!geaendert && lauf >= 0) {
                emit this->dataChanged(zelle(lauf, false), zelle(i - 1, true));
                lauf = -1;
            }
        }
    }
    // `m_neuSchluessel` and `m_herkunft` for the new list, through an open-addressed table of the
    // ids kept so far (each slot the id's place and the high half of its hash, so that an id is
    // read again only when the halves match); the buffers keep their size from call to call.
    template <class Holen>
    void eindeutigeSchluessel(qsizetype anzahlNeu, const Holen& holen) {
        m_neuSchluessel.clear();
        m_herkunft.clear();
        m_neuSchluessel.reserve(anzahlNeu);
        m_herkunft.reserve(size_t(anzahlNeu));
        const size_t groesse = std::bit_ceil(std::max<size_t>(16, 2 * size_t(anzahlNeu)));
        const size_t maske = groesse - 1;
        m_tafel.assign(groesse, 0);
        // A long list's table is larger than the caches: the slot of each id is fetched a few ids
        // ahead, so that the reads overlap instead of waiting for one another.
        constexpr qsizetype voraus = 16;
        struct Vorab {
            QUuid s;
            quint64 h = 0;
        };
        std::array<Vorab, size_t(voraus)> vorab;
        const auto vormerken = [&](qsizetype i) {
            Vorab& v = vorab[size_t(i % voraus)];
            v.s = m_schluesselVon(holen(i));
            v.h = streuen(v.s);
            __builtin_prefetch(&m_tafel[size_t(v.h) & maske]);
        };
        for (qsizetype i = 0; i < std::min(voraus, anzahlNeu); ++i) vormerken(i);
        for (qsizetype i = 0; i < anzahlNeu; ++i) {
            const auto [s, h] = vorab[size_t(i % voraus)];
            if (i + voraus < anzahlNeu) vormerken(i + voraus);
            const quint64 marke = h & 0xFFFFFFFF00000000ull;
            size_t fach = size_t(h) & maske;
            bool doppelt = false;
            for (; m_tafel[fach] != 0; fach = (fach + 1) & maske)
                if ((m_tafel[fach] & 0xFFFFFFFF00000000ull) == marke &&
                    m_neuSchluessel[qsizetype(m_tafel[fach] & 0xFFFFFFFFu) - 1] == s) {
                    doppelt = true;
                    break;
                }
            if (doppelt) continue;
            m_neuSchluessel.append(s);
            m_tafel[fach] = marke | quint64(m_neuSchluessel.size());
            m_herkunft.push_back(i);
        }
    }
    // The record new row `i` comes from.
    qsizetype herkunft(int i) const { return m_herkunftGleich ? i : m_herkunft[size_t(i)]; }
    // Every bit of the id reaches every bit of the hash: ids that differ only in a few bytes
    // (counted ones) still spread over the whole table.
    static quint64 streuen(const QUuid& s) {
        quint64 a, b;
        std::memcpy(&a, &s, 8);
        std::memcpy(&b, reinterpret_cast<const char*>(&s) + 8, 8);
        return mischen(a ^ mischen(b));
    }
    static quint64 mischen(quint64 h) {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }

    // The same rows in another order: one layout change, the views' persistent indexes moved along.
    void umordnen(const QList<QUuid>& reihenfolge) {
        QHash<QUuid, int> neuStelle;
        neuStelle.reserve(reihenfolge.size());
        for (int i = 0; i < int(reihenfolge.size()); ++i) neuStelle.insert(reihenfolge[i], i);
        umordnen(neuStelle);
    }
    // The same with each id's new row.
    void umordnen(const QHash<QUuid, int>& neuStelle) {
        std::vector<int> ziel(m_zeilen.size());
        for (size_t i = 0; i < m_zeilen.size(); ++i) ziel[i] = neuStelle.value(m_schluessel[qsizetype(i)]);
        umordnenNach(ziel);
    }
    // The same with each row's new row, by its current row.
    void umordnenNach(const std::vector<int>& ziel) {
        emit this->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<Platz*> zeilen(m_zeilen.size());
        QList<QUuid> schluessel(m_schluessel.size());
        for (size_t i = 0; i < m_zeilen.size(); ++i) {
            zeilen[size_t(ziel[i])] = m_zeilen[i];
            schluessel[ziel[i]] = m_schluessel[qsizetype(i)];
        }
        m_zeilen = std::move(zeilen);
        m_schluessel = std::move(schluessel);
        const QModelIndexList alt = this->persistentIndexList();
        QModelIndexList jetzt;
        jetzt.reserve(alt.size());
        for (const QModelIndex& i : alt) jetzt.append(this->index(ziel[size_t(i.row())], i.column()));
        this->changePersistentIndexList(alt, jetzt);
        emit this->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // The shown order is two arrays side by side, the places of the rows and their ids (the old
    // list the plan reads, as it is). Rows are removed from the back and inserted from the front
    // in runs, each with its own signals, through a gap in both arrays that wanders with the runs:
    // the rows between the gap and the next run cross it, so many runs move each row at most twice,
    // not once per run. Shown row i is slot i before the gap and slot i + m_luecke from it; the gap
    // is closed before anything else changes the rows and at the end of every change.
    size_t stelle(int zeile) const {
        const size_t i = size_t(zeile);
        return i < m_lueckeAnfang ? i : i + m_luecke;
    }
    const Zeile& zeileAn(int zeile) const { return **m_zeilen[stelle(zeile)]; }
    // The gap moved to begin before shown row `an`.
    void lueckeVerlegen(size_t an) {
        if (m_luecke > 0) {
            const auto verlegen = [this, an](auto anfang) {
                const ptrdiff_t von = ptrdiff_t(m_lueckeAnfang), weit = ptrdiff_t(m_luecke), bis = ptrdiff_t(an);
                if (bis < von)
                    std::move_backward(anfang + bis, anfang + von, anfang + von + weit);
                else
                    std::move(anfang + von + weit, anfang + bis + weit, anfang + von);
            };
            verlegen(m_zeilen.begin());
            verlegen(m_schluessel.begin());
        }
        m_lueckeAnfang = an;
    }
    // Rows `von` to `bis`, which lie before the gap (runs come from the back).
    void laufEntfernen(int von, int bis) {
        if (m_luecke == 0) m_lueckeAnfang = m_zeilen.size();
        Q_ASSERT(size_t(bis) < m_lueckeAnfang);
        this->beginRemoveRows({}, von, bis);
        lueckeVerlegen(size_t(bis) + 1);
        for (int i = von; i <= bis; ++i) {
            if (i + int(vorausPlaetze) <= bis) __builtin_prefetch(m_zeilen[size_t(i) + vorausPlaetze], 1);
            platzFreigeben(m_zeilen[size_t(i)]);
        }
        m_lueckeAnfang = size_t(von);
        m_luecke += size_t(bis - von + 1);
        this->endRemoveRows();
    }
    // The insertion steps `schritt` to `ende` (runs front to back, rows of the new list): the gap
    // opened at the end with room for all of them, each run's rows made in it, then shown.
    template <class Holen>
    void laeufeEinfuegen(const ListenAbgleich::Schritt* schritt, const ListenAbgleich::Schritt* ende,
                         const Holen& holen) {
        lueckeSchliessen();
        size_t dazu = 0;
        for (auto s = schritt; s != ende; ++s) dazu += size_t(s->bis - s->von + 1);
        const size_t bisher = m_zeilen.size();
        m_zeilen.resize(bisher + dazu);
        m_schluessel.resize(qsizetype(bisher + dazu));
        m_lueckeAnfang = bisher;
        m_luecke = dazu;
        for (; schritt != ende; ++schritt) {
            lueckeVerlegen(size_t(schritt->von));
            for (int i = schritt->von; i <= schritt->bis; ++i) {
                m_zeilen[size_t(i)] = platzBelegen(holen(herkunft(i)));
                m_schluessel[i] = m_neuSchluessel[i];
            }
            this->beginInsertRows({}, schritt->von, schritt->bis);
            m_lueckeAnfang = size_t(schritt->bis) + 1;
            m_luecke -= size_t(schritt->bis - schritt->von + 1);
            this->endInsertRows();
        }
    }
    void lueckeSchliessen() {
        if (m_luecke == 0) return;
        const auto anfang = m_zeilen.begin() + ptrdiff_t(m_lueckeAnfang);
        m_zeilen.erase(anfang, anfang + ptrdiff_t(m_luecke));
        m_schluessel.remove(qsizetype(m_lueckeAnfang), qsizetype(m_luecke));
        m_luecke = 0;
    }
    // Row `von` placed at `nach`, the rows between shifted by one.
    void zeileVerlegen(size_t von, size_t nach) {
        const auto drehen = [von, nach](auto anfang) {
            const ptrdiff_t v = ptrdiff_t(von), n = ptrdiff_t(nach);
            if (v < n)
                std::rotate(anfang + v, anfang + v + 1, anfang + n + 1);
            else
                std::rotate(anfang + n, anfang + v, anfang + v + 1);
        };
        drehen(m_zeilen.begin());
        drehen(m_schluessel.begin());
    }
    void aendern(Zeile& z, const Eintrag& e) {
        z.anzeige = m_nachfuehren ? m_nachfuehren(e, z.eintrag, z.anzeige) : m_anzeigen(e);
        z.eintrag = e;
    }

    // Rows live in blocks that grow with the list (each twice the last, up to 4,096 rows) and are
    // reused: a row that goes leaves its place to the next row that comes, so rows coming and going
    // allocate nothing each. The blocks keep the list's largest size.
    Platz* platzBelegen(const Eintrag& e) {
        Platz* platz;
        if (!m_frei.empty()) {
            platz = m_frei.back();
            m_frei.pop_back();
            // Places left behind lie scattered over the blocks: the one handed out some rows later is
            // fetched now, so a long run of rows does not wait for each place in turn.
            if (m_frei.size() > vorausPlaetze) __builtin_prefetch(m_frei[m_frei.size() - 1 - vorausPlaetze], 1);
        } else {
            if (m_block < m_bloecke.size() && m_imBlock == blockGroesse(m_block)) {
                ++m_block;
                m_imBlock = 0;
            }
            if (m_block == m_bloecke.size()) m_bloecke.push_back(std::make_unique<Platz[]>(blockGroesse(m_block)));
            platz = &m_bloecke[m_block][m_imBlock++];
        }
        platz->emplace(e, m_anzeigen(e));
        return platz;
    }
    void platzFreigeben(Platz* platz) {
        platz->reset();
        m_frei.push_back(platz);
    }
    // Every row gone: the places are handed out from the first block again.
    void alleFreigeben() {
        lueckeSchliessen();
        for (Platz* p : m_zeilen) p->reset();
        m_zeilen.clear();
        m_schluessel.clear();
        m_frei.clear();
        m_block = 0;
        m_imBlock = 0;
    }
    static size_t blockGroesse(size_t block) { return size_t(16) << std::min<size_t>(block, 8); }
    // How many places ahead a run of rows coming or going fetches the place it will touch.
    static constexpr size_t vorausPlaetze = 8;

    Schluessel m_schluesselVon;
    Anzeigen m_anzeigen;
    Nachfuehren m_nachfuehren;
    std::vector<Platz*> m_zeilen;
    QList<QUuid> m_schluessel;
    size_t m_lueckeAnfang = 0;
    size_t m_luecke = 0;
    std::vector<std::unique_ptr<Platz[]>> m_bloecke;
    size_t m_block = 0;
    size_t m_imBlock = 0;
    std::vector<Platz*> m_frei;
    // Kept between calls: the new list's ids, each once, with the record each comes from, and the
    // table that finds the repeated ones.
    QList<QUuid> m_neuSchluessel;
    std::vector<qsizetype> m_herkunft;
    bool m_herkunftGleich = false;  // row i of the new list is record i (no repeated ids dropped)
    std::vector<quint64> m_tafel;
};
