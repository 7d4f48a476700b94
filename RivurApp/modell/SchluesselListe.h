#pragma once

#include "modell/ListenAbgleich.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// A list model of records with an id. `setzen` reconciles a new list with the shown one by id:
// rows come and go by insert, remove and move, and a row whose record changed emits
// `dataChanged`; the same list again emits nothing, and no change of the list is a reset. Each
// row caches its display values (`Anzeige`), made once when the row arrives or changes, so
// `data()` only hands them out. Subclasses implement `data()` over `eintrag` and `anzeige`.
// `Basis` is QAbstractListModel or QAbstractTableModel (a changed row covers every column).
// Past `grosseUmordnung` moves a change of order alone is one layout change instead.
template <class Eintrag, class Anzeige, class Basis = QAbstractListModel>
class SchluesselListe : public Basis {
public:
    using Schluessel = std::function<QUuid(const Eintrag&)>;
    using Anzeigen = std::function<Anzeige(const Eintrag&)>;
    // The display values of a changed record from those of its old version (only the parts
    // whose inputs changed made again); without it they are made anew.
    using Nachfuehren = std::function<Anzeige(const Eintrag& neu, const Eintrag& alt, const Anzeige& vorher)>;

    SchluesselListe(Schluessel schluessel, Anzeigen anzeigen, QObject* eltern = nullptr)
        : Basis(eltern), m_schluessel(std::move(schluessel)), m_anzeigen(std::move(anzeigen)) {}
    SchluesselListe(Schluessel schluessel, Anzeigen anzeigen, Nachfuehren nachfuehren, QObject* eltern = nullptr)
        : Basis(eltern),
          m_schluessel(std::move(schluessel)),
          m_anzeigen(std::move(anzeigen)),
          m_nachfuehren(std::move(nachfuehren)) {}

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override { return eltern.isValid() ? 0 : anzahl(); }

    int anzahl() const { return int(m_zeilen.size() - m_luecke); }
    const Eintrag& eintrag(int zeile) const { return zeileAn(zeile).eintrag; }
    const Anzeige& anzeige(int zeile) const { return zeileAn(zeile).anzeige; }
    const QUuid& schluessel(int zeile) const { return zeileAn(zeile).schluessel; }
    bool gueltig(int zeile) const { return zeile >= 0 && zeile < anzahl(); }
    // The row of an id, -1 when it is not shown.
    int zeileVon(const QUuid& id) const {
        for (int i = 0; i < anzahl(); ++i)
            if (zeileAn(i).schluessel == id) return i;
        return -1;
    }
    QList<QUuid> schluesselListe() const {
        QList<QUuid> ids;
        ids.reserve(anzahl());
        for (int i = 0; i < anzahl(); ++i) ids.append(zeileAn(i).schluessel);
        return ids;
    }

    // Of several records with one id the first counts.
    void setzen(const QList<Eintrag>& neu) {
        QList<const Eintrag*> zeiger;
        zeiger.reserve(neu.size());
        for (const Eintrag& e : neu) zeiger.append(&e);
        setzen(zeiger);
    }
    // The same over records held elsewhere (read during the call only).
    void setzen(const QList<const Eintrag*>& neuZeiger) {
        QList<QUuid> neuSchluessel;
        neuSchluessel.reserve(neuZeiger.size());
        QList<const Eintrag*> neu;  // without the later records of an id
        neu.reserve(neuZeiger.size());
        QSet<QUuid> gesehen;
        gesehen.reserve(neuZeiger.size());
        for (const Eintrag* e : neuZeiger) {
            QUuid s = m_schluessel(*e);
            if (gesehen.contains(s)) continue;
            gesehen.insert(s);
            neuSchluessel.append(std::move(s));
            neu.append(e);
        }
        // Into or out of an empty list: one step, nothing to match.
        if (neu.isEmpty() || m_zeilen.empty()) {
            if (!m_zeilen.empty()) {
                this->beginRemoveRows({}, 0, anzahl() - 1);
                m_zeilen.clear();
                this->endRemoveRows();
            }
            if (neu.isEmpty()) return;
            std::vector<std::unique_ptr<Zeile>> neue;
            neue.reserve(size_t(neu.size()));
            for (qsizetype i = 0; i < neu.size(); ++i)
                neue.push_back(std::make_unique<Zeile>(Zeile{neuSchluessel[i], *neu[i], m_anzeigen(*neu[i])}));
            this->beginInsertRows({}, 0, int(neue.size()) - 1);
            m_zeilen = std::move(neue);
            this->endInsertRows();
            return;
        }
        const ListenAbgleich plan = ListenAbgleich::planen(schluesselListe(), neuSchluessel, grosseUmordnung);
        using A = ListenAbgleich::Schritt::Art;
        if (plan.umordnen)
            umordnen(neuSchluessel);
        else
            for (const auto& s : plan.schritte) {
                if (s.art != A::entfernen) lueckeSchliessen();
                switch (s.art) {
                case A::entfernen: laufEntfernen(s.von, s.bis); break;
                case A::verschieben: {
                    this->beginMoveRows({}, s.von, s.von, {}, s.ziel);
                    auto zeile = std::move(m_zeilen[size_t(s.von)]);
                    m_zeilen.erase(m_zeilen.begin() + s.von);
                    m_zeilen.insert(m_zeilen.begin() + (s.von < s.ziel ? s.ziel - 1 : s.ziel), std::move(zeile));
                    this->endMoveRows();
                    break;
                }
                case A::einfuegen: {
                    std::vector<std::unique_ptr<Zeile>> neue;
                    neue.reserve(size_t(s.bis - s.von + 1));
                    for (int i = s.von; i <= s.bis; ++i) {
                        const Eintrag& e = *neu[i];
                        neue.push_back(std::make_unique<Zeile>(Zeile{neuSchluessel[i], e, m_anzeigen(e)}));
                    }
                    this->beginInsertRows({}, s.von, s.bis);
                    m_zeilen.insert(m_zeilen.begin() + s.von, std::make_move_iterator(neue.begin()),
                                    std::make_move_iterator(neue.end()));
                    this->endInsertRows();
                    break;
                }
                }
            }
        lueckeSchliessen();
        // The rows that were there already: changed records in runs of dataChanged.
        int lauf = -1;
        for (int i = 0; i <= int(plan.warDa.size()); ++i) {
            bool geaendert = false;
            if (i < int(plan.warDa.size()) && plan.warDa[size_t(i)]) {
                const Eintrag& e = *neu[i];
                Zeile& z = *m_zeilen[size_t(i)];
                if (!(z.eintrag == e)) {
                    aendern(z, e);
                    geaendert = true;
                }
            }
            if (geaendert && lauf < 0) lauf = i;
            if (!geaendert && lauf >= 0) {
                emit this->dataChanged(zelle(lauf, false), zelle(i - 1, true));
                lauf = -1;
            }
        }
    }

    // One record at row `ziel`: moved there when it is shown elsewhere, inserted when it is not
    // shown; its row changes when the record differs. Other rows are not touched.
    void eintragSetzen(const Eintrag& e, int ziel) {
        const QUuid s = m_schluessel(e);
        const int jetzt = zeileVon(s);
        if (jetzt < 0) {
            ziel = std::clamp(ziel, 0, anzahl());
            auto zeile = std::make_unique<Zeile>(Zeile{s, e, m_anzeigen(e)});
            this->beginInsertRows({}, ziel, ziel);
            m_zeilen.insert(m_zeilen.begin() + ziel, std::move(zeile));
            this->endInsertRows();
            return;
        }
        ziel = std::clamp(ziel, 0, anzahl() - 1);
        if (jetzt != ziel) {
            this->beginMoveRows({}, jetzt, jetzt, {}, jetzt < ziel ? ziel + 1 : ziel);
            auto zeile = std::move(m_zeilen[size_t(jetzt)]);
            m_zeilen.erase(m_zeilen.begin() + jetzt);
            m_zeilen.insert(m_zeilen.begin() + ziel, std::move(zeile));
            this->endMoveRows();
        }
        Zeile& z = *m_zeilen[size_t(ziel)];
        if (z.eintrag == e) return;
        aendern(z, e);
        emit this->dataChanged(zelle(ziel, false), zelle(ziel, true));
    }
    // The row of an id removed, when it is shown.
    void entfernen(const QUuid& s) {
        const int zeile = zeileVon(s);
        if (zeile < 0) return;
        this->beginRemoveRows({}, zeile, zeile);
        m_zeilen.erase(m_zeilen.begin() + zeile);
        this->endRemoveRows();
    }

    // The display values of every row made again (they depend on something besides the record).
    void anzeigenErneuern() {
        for (auto& z : m_zeilen) z->anzeige = m_anzeigen(z->eintrag);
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
        for (size_t i = 0; i < m_zeilen.size(); ++i) {
            const auto stelle = neuStelle.constFind(m_zeilen[i]->schluessel);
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
    QModelIndex zelle(int zeile, bool letzte) const {
        const int spalten = static_cast<const QAbstractItemModel*>(this)->columnCount({});
        return this->index(zeile, letzte ? std::max(spalten - 1, 0) : 0);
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
        for (size_t i = 0; i < m_zeilen.size(); ++i) ziel[i] = neuStelle.value(m_zeilen[i]->schluessel);
        umordnenNach(ziel);
    }
    // The same with each row's new row, by its current row.
    void umordnenNach(const std::vector<int>& ziel) {
        emit this->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<std::unique_ptr<Zeile>> neu(m_zeilen.size());
        for (size_t i = 0; i < m_zeilen.size(); ++i) neu[size_t(ziel[i])] = std::move(m_zeilen[i]);
        m_zeilen = std::move(neu);
        const QModelIndexList alt = this->persistentIndexList();
        QModelIndexList jetzt;
        jetzt.reserve(alt.size());
        for (const QModelIndex& i : alt) jetzt.append(this->index(ziel[size_t(i.row())], i.column()));
        this->changePersistentIndexList(alt, jetzt);
        emit this->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    struct Zeile {
        QUuid schluessel;
        Eintrag eintrag;
        Anzeige anzeige;
    };
    // Rows are removed from the back in runs, each with its own remove signals, without closing
    // the gap between runs: the rows between the gap and the next run slide across it, so thinning
    // a long list moves each row once, not once per run. Shown row i is slot i before the gap and
    // slot i + m_luecke from it; the gap is closed before anything else changes the rows.
    const Zeile& zeileAn(int zeile) const {
        const size_t i = size_t(zeile);
        return *m_zeilen[i < m_lueckeAnfang ? i : i + m_luecke];
    }
    // Rows `von` to `bis`, which lie before the gap (runs come from the back).
    void laufEntfernen(int von, int bis) {
        if (m_luecke == 0) m_lueckeAnfang = m_zeilen.size();
        Q_ASSERT(size_t(bis) < m_lueckeAnfang);
        this->beginRemoveRows({}, von, bis);
        const auto anfang = m_zeilen.begin();
        if (m_luecke > 0)
            std::move_backward(anfang + bis + 1, anfang + qsizetype(m_lueckeAnfang),
                               anfang + qsizetype(m_lueckeAnfang + m_luecke));
        for (int i = von; i <= bis; ++i) m_zeilen[size_t(i)].reset();
        m_lueckeAnfang = size_t(von);
        m_luecke += size_t(bis - von + 1);
        this->endRemoveRows();
    }
    void lueckeSchliessen() {
        if (m_luecke == 0) return;
        const auto anfang = m_zeilen.begin() + qsizetype(m_lueckeAnfang);
        m_zeilen.erase(anfang, anfang + qsizetype(m_luecke));
        m_luecke = 0;
    }
    void aendern(Zeile& z, const Eintrag& e) {
        z.anzeige = m_nachfuehren ? m_nachfuehren(e, z.eintrag, z.anzeige) : m_anzeigen(e);
        z.eintrag = e;
    }
    Schluessel m_schluessel;
    Anzeigen m_anzeigen;
    Nachfuehren m_nachfuehren;
    // Pointers, so that inserting in the middle moves pointers, not records.
    std::vector<std::unique_ptr<Zeile>> m_zeilen;
    size_t m_lueckeAnfang = 0;
    size_t m_luecke = 0;
};
