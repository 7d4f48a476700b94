/*
 * Keeps the hits of a search as pointers into the listings of `ObjekteModell`, without copying a
 * record. Beside them stand `m_trefferIds`, entry for entry the hits' ids, and `m_suchtexte`, one
 * text per listing in the listings' order. Changed listings go through `neuAufbauen`, which finds
 * the old rows again by id because the old pointers are no longer usable. A changed search goes
 * through `neuFiltern`, which compares pointers and so needs the listings unchanged since the last
 * build. Both ways end with `geaendert`.
 */
#include "bereiche/objekte/ObjektWahlModell.h"

#include "teile/ObjektListeModell.h"
#include "modell/ListenAbgleich.h"
#include "zustand/ObjekteModell.h"

#include <QHash>

#include <vector>

// Lower case like `anfrage`, so the search ignores case. The parts are joined in a fixed order, so
// a query can span two of them: "89073 ulm" finds a listing with that postcode and place.
QString wahlSuchtext(const Objekt& objekt) {
    QStringList teile{anzeigeName(objekt)};
    for (const auto& teil : {objekt.strasse, objekt.plz, objekt.ort})
        if (teil) teile.append(*teil);
    return teile.join(u' ').toLower();
}

ObjektWahlModell::ObjektWahlModell(ObjekteModell& objekte, QSet<QUuid> ausgeschlossen, QObject* eltern)
    : QAbstractListModel(eltern), m_objekte(objekte), m_ausgeschlossen(std::move(ausgeschlossen)) {
    connect(&m_objekte, &ObjekteModell::listeGeaendert, this, &ObjektWahlModell::neuAufbauen);
    // Signal to signal: a change of the loading state alters no row, but whoever listens to
    // `geaendert` can look at `wartet` again.
    connect(&m_objekte, &ObjekteModell::ladenGeaendert, this, &ObjektWahlModell::geaendert);
    // The listings may already be there, in which case no signal would announce them.
    neuAufbauen();
}

int ObjektWahlModell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : int(m_treffer.size()); }

QVariant ObjektWahlModell::data(const QModelIndex& index, int rolle) const {
    if (index.row() < 0 || index.row() >= m_treffer.size() || index.column() != 0) return {};
    // Read without a check for null, so each entry must point at a living record whenever a view
    // may ask. `neuAufbauen` and `neuFiltern` see to that before their signals.
    const Objekt& o = *m_treffer[index.row()];
    switch (rolle) {
    case Qt::DisplayRole: return anzeigeName(o);
    case ObjektZeilenModell::IdRolle: return o.id();
    case ObjektZeilenModell::PreisRolle: return m_objekte.preisZeile(o);
    case ObjektZeilenModell::BildRolle: {
        const QStringList pfade = o.bildPfade();
        return pfade.isEmpty() ? QVariant() : QVariant(pfade.first());
    }
    case Qt::AccessibleTextRole: return anzeigeName(o) + QStringLiteral(", ") + m_objekte.preisZeile(o);
    default: return {};
    }
}

// Only the query is trimmed and lowered; `m_suche` stays as typed for `keineTrefferText`. "  Ulm "
// searches for "ulm".
QString ObjektWahlModell::anfrage() const { return m_suche.trimmed().toLower(); }

// `stelle` counts in the listings, not in the hits. An empty search text marks an excluded
// listing, which therefore never matches, not even the empty query that lets all others through.
bool ObjektWahlModell::passt(qsizetype stelle, const QString& anfrage) const {
    const QString& text = m_suchtexte[stelle];
    return !text.isEmpty() && (anfrage.isEmpty() || text.contains(anfrage));
}

void ObjektWahlModell::setzeSuche(const QString& suche) {
    if (suche == m_suche) return;
    m_suche = suche;
    neuFiltern();
    // `neuFiltern` changes `m_treffer` alone, so the ids are written again here. Left out of step,
    // the next `neuAufbauen` would give rows the wrong records.
    m_trefferIds.resize(m_treffer.size());
    for (qsizetype i = 0; i < m_treffer.size(); ++i) m_trefferIds[i] = m_treffer[i]->id();
    emit geaendert();
}

bool ObjektWahlModell::wartet() const { return m_objekte.liste().isEmpty(); }

QString ObjektWahlModell::keineTrefferText() const {
    return QStringLiteral("Keine Ergebnisse für „") + m_suche + QStringLiteral("“");
}

void ObjektWahlModell::laden() {
    // Nothing is returned here: the rows change only when `listeGeaendert` runs `neuAufbauen`.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_objekte.ladenWennNoetig(ab); });
}

// The listings changed: the search texts are made again and the hits reconciled by id. The
// rows still shown point at the new records before the first signal (the old ones are gone),
// the rows that go at an empty listing; a replaced listing changes its row alone.
void ObjektWahlModell::neuAufbauen(QUuid ersetzt) {
    const QList<Objekt>& alle = m_objekte.liste();
    m_suchtexte.clear();
    m_suchtexte.reserve(alle.size());
    // Excluded listings get an empty text instead of being skipped, so that texts and listings
    // keep the same index.
    for (const Objekt& o : alle) m_suchtexte.append(m_ausgeschlossen.contains(o.id()) ? QString() : wahlSuchtext(o));
    QList<const Objekt*> neu;
    QList<QUuid> neuIds;
    const QString a = anfrage();
    for (qsizetype i = 0; i < alle.size(); ++i)
        if (passt(i, a)) {
            neu.append(&alle[i]);
            neuIds.append(alle[i].id());
        }
    QHash<QUuid, const Objekt*> zeiger;
    zeiger.reserve(neu.size());
    for (const Objekt* o : neu) zeiger.insert(o->id(), o);
    static const Objekt weg = Objekt::leer({});
    // The new record is looked up through the id at the same position, so both lists must have
    // equal length and order here.
    for (qsizetype i = 0; i < m_treffer.size(); ++i) m_treffer[i] = zeiger.value(m_trefferIds[i], &weg);

    const ListenAbgleich plan = ListenAbgleich::planen(m_trefferIds, neuIds);
    using A = ListenAbgleich::Schritt::Art;
    // Each step is applied to the lists as the steps before it left them, so their order must be
    // kept. Pointers and ids change together between the begin and end signals.
    for (const auto& schritt : plan.schritte) {
        switch (schritt.art) {
        case A::entfernen:
            beginRemoveRows({}, schritt.von, schritt.bis);
            m_treffer.remove(schritt.von, schritt.bis - schritt.von + 1);
            m_trefferIds.remove(schritt.von, schritt.bis - schritt.von + 1);
            endRemoveRows();
            break;
        case A::verschieben: {
            beginMoveRows({}, schritt.von, schritt.von, {}, schritt.ziel);
            // Qt names the row before which the moved one lands, counted before it is taken out,
            // while `QList::move` wants its final index. Moving row 1 to target 4 in A B C D E
            // means before E: `nach` is 3 and the result A C D B E. Upwards both numbers are
            // equal.
            const int nach = schritt.von < schritt.ziel ? schritt.ziel - 1 : schritt.ziel;
            m_treffer.move(schritt.von, nach);
            m_trefferIds.move(schritt.von, nach);
            endMoveRows();
            break;
        }
        case A::einfuegen:
            beginInsertRows({}, schritt.von, schritt.bis);
            for (int k = schritt.von; k <= schritt.bis; ++k) {
                // `k` is both the row and the index into `neu`, so an inserted row must already
                // stand at its final position.
                m_treffer.insert(k, neu[k]);
                m_trefferIds.insert(k, neuIds[k]);
            }
            endInsertRows();
            break;
        }
    }
    if (!ersetzt.isNull()) {
        const qsizetype zeile = m_trefferIds.indexOf(ersetzt);
        // A row that was only just inserted is read by the views anyway; `dataChanged` is for one
        // that was shown before.
        if (zeile >= 0 && plan.warDa[size_t(zeile)]) emit dataChanged(index(int(zeile)), index(int(zeile)));
    } else if (!m_treffer.isEmpty()) {
        // Without a named listing any record may have changed, so all rows are announced.
        emit dataChanged(index(0), index(int(m_treffer.size()) - 1));
    }
    emit geaendert();
}

// The hits are always a subsequence of the model's list, so one walk finds the runs of rows
// to insert and to remove. Past a few dozen runs one reset is cheaper for the views than
// as many row signals.
void ObjektWahlModell::neuFiltern() {
    const QString a = anfrage();
    const QList<Objekt>& alle = m_objekte.liste();
    std::vector<char> soll(size_t(alle.size()));
    qsizetype zeile = 0, laeufe = 0, anzahl = 0;
    bool imLauf = false;
    for (qsizetype i = 0; i < alle.size(); ++i) {
        soll[size_t(i)] = passt(i, a);
        anzahl += soll[size_t(i)];
        // `zeile` walks through the hits while `i` walks through the listings; equal addresses
        // mean the listing is shown now.
        const bool ist = zeile < m_treffer.size() && m_treffer[zeile] == &alle[i];
        if (ist) ++zeile;
        const bool anders = bool(soll[size_t(i)]) != ist;
        // Counts runs of neighbouring differences. With A B C shown out of A to E and C D E
        // wanted, A B is one run and D E another. A removal directly followed by an insertion
        // counts as one.
        if (anders && !imLauf) ++laeufe;
        imLauf = anders;
    }
    if (laeufe == 0) return;
    if (laeufe > 64) {
        beginResetModel();
        m_treffer.clear();
        m_treffer.reserve(anzahl);
        for (qsizetype i = 0; i < alle.size(); ++i)
            if (soll[size_t(i)]) m_treffer.append(&alle[i]);
        endResetModel();
        return;
    }
    auto istDa = [&](qsizetype z, qsizetype stelle) { return z < m_treffer.size() && m_treffer[z] == &alle[stelle]; };
    zeile = 0;
    qsizetype i = 0;
    while (i < alle.size()) {
        const bool ist = istDa(zeile, i);
        if (bool(soll[size_t(i)]) == ist) {
            if (ist) ++zeile;
            ++i;
            continue;
        }
        qsizetype j = i;
        if (ist) {
            while (j < alle.size() && istDa(zeile + (j - i), j) && !soll[size_t(j)]) ++j;
            // Qt takes the last row inclusively, hence the 1. `zeile` stays put, since the rows
            // behind the removed ones move up to it. In the example above rows 0 to 1 go and C
            // becomes row 0.
            beginRemoveRows({}, int(zeile), int(zeile + (j - i) - 1));
            m_treffer.remove(zeile, j - i);
            endRemoveRows();
        } else {
            while (j < alle.size() && soll[size_t(j)] && !istDa(zeile, j)) ++j;
            beginInsertRows({}, int(zeile), int(zeile + (j - i) - 1));
            // One insertion of the whole run moves the later rows only once. The null pointers are
            // filled before `endInsertRows`, as `data` would dereference them. In the example D
            // and E become rows 1 and 2.
            m_treffer.insert(zeile, j - i, nullptr);
            for (qsizetype k = i; k < j; ++k) m_treffer[zeile + (k - i)] = &alle[k];
            endInsertRows();
            zeile += j - i;
        }
        i = j;
    }
}
