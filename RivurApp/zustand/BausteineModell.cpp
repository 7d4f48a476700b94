/*
 * Holds the text blocks as a flat Qt list model and keeps them in step with the data source. Each
 * change of the list goes through the model's reset or row-removal calls, so attached views stay
 * consistent. Loads remember the generation they began in, and a reset raises it, which makes late
 * answers worthless.
 */
#include "zustand/BausteineModell.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <algorithm>

// A flat list: an entry has no children, so a valid parent gets 0.
int BausteineModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(m_liste.size());
}

QVariant BausteineModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= m_liste.size()) return {};
    const Textbaustein& b = m_liste[index.row()];
    switch (rolle) {
    case Qt::DisplayRole: return b.titel;
    case IdRolle: return b.id;
    case TopfRolle: return b.topf;
    default: return {};
    }
}

QHash<int, QByteArray> BausteineModell::roleNames() const {
    return {{Qt::DisplayRole, "titel"}, {IdRolle, "id"}, {TopfRolle, "topf"}};
}

QList<Textbaustein> BausteineModell::fuer(const QString& topf) const {
    QList<Textbaustein> aus;
    for (const Textbaustein& b : m_liste)
        if (b.topf == topf) aus << b;
    return aus;
}

QList<Textbaustein> BausteineModell::sortiert(QList<Textbaustein> liste) {
    std::stable_sort(liste.begin(), liste.end(), [](const Textbaustein& a, const Textbaustein& b) {
        // Two blocks with equal order and no times compare false both ways, which the stable sort
        // takes as "keep their positions".
        if (a.reihenfolge != b.reihenfolge) return a.reihenfolge < b.reihenfolge;
        if (a.erstellt && b.erstellt) return *a.erstellt < *b.erstellt;
        return a.erstellt.has_value() && !b.erstellt.has_value();
    });
    return liste;
}

QCoro::Task<void> BausteineModell::ladenAusfuehren(BausteinDaten& daten, Abbruch abbruch) {
    // An answer that arrives after a reset (sign-out) belongs to the session before it.
    const quint64 generation = m_generation;
    // A loaded list stays in state fertig while it reloads, so observers do not see it fall back
    // to loading.
    if (m_laden.art != Laden::Art::fertig) setzeLaden({Laden::Art::laedt, std::nullopt});
    const Versuch<std::optional<QList<Textbaustein>>> geladen = co_await versucht(daten.bausteineLaden(abbruch));
    if (!geladen) {
        if (generation == m_generation && m_laden.art != Laden::Art::fertig)
            setzeLaden({Laden::Art::fehler, geladen.fehler()});
        co_return;
    }
    if (generation != m_generation) co_return;
    // No list without an error is an answer of its own and ends in fehlt. The list is set before
    // the state, so whoever hears of fertig already finds the blocks.
    if (const std::optional<QList<Textbaustein>>& liste = geladen.wert()) {
        setzeListe(*liste);
        setzeLaden({Laden::Art::fertig, std::nullopt});
    } else {
        setzeListe({});
        setzeLaden({Laden::Art::fehlt, std::nullopt});
    }
}

QCoro::Task<void> BausteineModell::loeschen(QUuid id, BausteinDaten& daten, Abbruch abbruch) {
    // The source deletes first; if it throws, no row has been touched.
    co_await daten.bausteinLoeschen(id, abbruch);
    bool entfernt = false;
    // Walks backwards, so removing a row does not shift the ones still to be visited.
    for (qsizetype i = m_liste.size() - 1; i >= 0; --i) {
        if (m_liste[i].id != id) continue;
        beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
        m_liste.removeAt(i);
        endRemoveRows();
        entfernt = true;
    }
    // One change of the list for the observers.
    if (entfernt) emit listeGeaendert();
}

void BausteineModell::hinzufuegen(const Textbaustein& baustein) { setzeListe(sortiert(m_liste + QList{baustein})); }

void BausteineModell::ersetzen(const Textbaustein& baustein) {
    // Works on a copy so that setzeListe can compare old and new. An unknown id adds nothing.
    QList<Textbaustein> neu = m_liste;
    for (Textbaustein& b : neu)
        if (b.id == baustein.id) b = baustein;
    setzeListe(sortiert(std::move(neu)));
}

void BausteineModell::zuruecksetzen() {
    // Raised before the list is emptied, so running loads are already outdated.
    ++m_generation;
    setzeListe({});
    setzeLaden({});
}

void BausteineModell::setzeListe(QList<Textbaustein> neu) {
    // A model reset costs views their selection, so an equal list causes none.
    if (neu == m_liste) return;
    beginResetModel();
    m_liste = std::move(neu);
    endResetModel();
    emit listeGeaendert();
}

void BausteineModell::setzeLaden(Laden neu) {
    setzeWennAnders(m_laden, std::move(neu), this, &BausteineModell::ladenGeaendert);
}
