/*
 * Holds the listings for the list view and answers what a row shows, which rows the filter lets
 * through and which of them are selected or marked. ObjektListeModell owns the load state, the
 * filter, the single selection, the marks and the selection mode. ObjektZeilenModell turns the
 * listings into rows and gets its copy of selection and marks through markierungenZeigen, which
 * therefore follows every change to them. A load runs from laden through alleObjekte to
 * setzeObjekte, which fills the rows before it signals, so listeners already read the new
 * listings.
 */
#include "bereiche/objekte/ObjektListeModell.h"

#include "daten/ObjekteAblauf.h"
#include "kern/Format.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"

QString titel(ObjektFilter filter) {
    switch (filter) {
    case ObjektFilter::alle: return QStringLiteral("Alle");
    case ObjektFilter::online: return QStringLiteral("Online");
    case ObjektFilter::entwurf: return QStringLiteral("Entwürfe");
    case ObjektFilter::archiv: return QStringLiteral("Archiv");
    }
    return {};
}

// "alle" leaves archived listings out; they show only under their own filter. The draft filter
// also takes offMarket and gesperrt, so these two are not filed under "Entwürfe" by state name
// alone.
bool passt(ObjektFilter filter, Objekt::Stand stand) {
    switch (filter) {
    case ObjektFilter::alle: return stand != Objekt::Stand::archiviert;
    case ObjektFilter::online: return stand == Objekt::Stand::online;
    case ObjektFilter::entwurf:
        return stand == Objekt::Stand::entwurf || stand == Objekt::Stand::offMarket || stand == Objekt::Stand::gesperrt;
    case ObjektFilter::archiv: return stand == Objekt::Stand::archiviert;
    }
    return false;
}

// Takes the first that has a value: title, address, fixed text. A row therefore has a name even
// when the listing has neither title nor address.
QString anzeigeName(const Objekt& objekt) {
    if (auto t = nilWennLeer(objekt.titel)) return *t;
    if (auto a = objekt.adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

// Missing facts are left out before joining, so a single fact stands without a separator and none
// at all gives an empty string.
QString faktenZeile(const Objekt& objekt) {
    QStringList teile;
    if (auto f = Format::flaeche(objekt.wohnflaeche)) teile.append(*f);
    if (auto z = Format::zimmer(objekt.zimmer)) teile.append(*z);
    return teile.join(QStringLiteral(" · "));
}

// The rows are flat: a valid parent has no children, as Qt expects of a list model.
int ObjektZeilenModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(m_sichtbar.size());
}

QVariant ObjektZeilenModell::data(const QModelIndex& index, int rolle) const {
    const Objekt* o = objekt(index.row());
    if (!o || index.column() != 0) return {};
    switch (rolle) {
    case Qt::DisplayRole: return anzeigeName(*o);
    case IdRolle: return o->id();
    case AdresseRolle: return o->adresse() ? QVariant(*o->adresse()) : QVariant();
    case PreisRolle: return Format::preis(o->preis, o->waehrung, o->vermarktungsart);
    case FaktenRolle: return faktenZeile(*o);
    case StandRolle: return int(o->stand());
    case BildRolle: {
        const QStringList pfade = o->bildPfade();
        return pfade.isEmpty() ? QVariant() : QVariant(pfade.first());
    }
    // In the selection mode the highlight follows the marks, otherwise the single selection; the
    // two are never mixed.
    case AusgewaehltRolle: return m_waehlen ? m_markiert.contains(o->id()) : m_auswahl == o->id();
    // Outside the selection mode the value is invalid rather than false, so a reader can tell "no
    // mark to draw" from "not marked".
    case MarkierungRolle: return m_waehlen ? QVariant(m_markiert.contains(o->id())) : QVariant();
    case Qt::AccessibleTextRole: {
        QStringList teile{anzeigeName(*o)};
        if (auto a = o->adresse()) teile.append(*a);
        teile.append(Format::preis(o->preis, o->waehrung, o->vermarktungsart));
        if (auto f = faktenZeile(*o); !f.isEmpty()) teile.append(f);
        return teile.join(QStringLiteral(", "));
    }
    default: return {};
    }
}

void ObjektZeilenModell::setzen(QList<Objekt> objekte) {
    beginResetModel();
    // The list is stored before the filter runs because m_sichtbar keeps addresses of its
    // elements, not copies.
    m_alle = std::move(objekte);
    m_sichtbar.clear();
    for (const Objekt& o : m_alle)
        if (passt(m_filter, o.stand())) m_sichtbar.append(&o);
    endResetModel();
}

void ObjektZeilenModell::setzeFilter(ObjektFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    neuFiltern();
}

// Walks the listings once and removes or inserts only the rows that change, so a view keeps
// its rows and scroll position where the filter leaves them.
void ObjektZeilenModell::neuFiltern() {
    int zeile = 0;
    for (const Objekt& o : m_alle) {
        const bool soll = passt(m_filter, o.stand());
        const bool ist = zeile < m_sichtbar.size() && m_sichtbar[zeile] == &o;
        if (soll && !ist) {
            beginInsertRows({}, zeile, zeile);
            m_sichtbar.insert(zeile, &o);
            endInsertRows();
        } else if (!soll && ist) {
            beginRemoveRows({}, zeile, zeile);
            m_sichtbar.removeAt(zeile);
            endRemoveRows();
            // The following row has moved up into this place, so zeile must not advance. Removing
            // row 0 leaves the old row 1 to be compared at 0 next.
            continue;
        }
        if (soll) ++zeile;
    }
}

void ObjektZeilenModell::markierungenGeaendert(std::optional<QUuid> auswahl, bool waehlen, QSet<QUuid> markiert) {
    m_auswahl = auswahl;
    m_waehlen = waehlen;
    m_markiert = std::move(markiert);
    // Without rows the last index would be row -1. Only the two roles that depend on selection and
    // marks are reported, so nothing else counts as changed.
    if (!m_sichtbar.isEmpty())
        emit dataChanged(index(0), index(int(m_sichtbar.size()) - 1), {AusgewaehltRolle, MarkierungRolle});
}

ObjektListeModell::ObjektListeModell(ObjekteDaten& daten, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_zeilen(this) {}

QString ObjektListeModell::zaehlText() const {
    if (m_markiert.isEmpty()) return QStringLiteral("Objekte antippen");
    if (m_markiert.size() == 1) return QStringLiteral("1 gewählt");
    return QString::number(m_markiert.size()) + QStringLiteral(" gewählt");
}

QList<QUuid> ObjektListeModell::sichtbareIds() const {
    QList<QUuid> ids;
    for (const Objekt* o : m_zeilen.sichtbar()) ids.append(o->id());
    return ids;
}

QString ObjektListeModell::alleOderKeineText() const {
    const auto ids = sichtbareIds();
    // std::all_of is true for an empty range; the isEmpty check keeps the label at "Alle" when no
    // row is visible.
    const bool alleDa =
        !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QUuid& id) { return m_markiert.contains(id); });
    return alleDa ? QStringLiteral("Keine") : QStringLiteral("Alle");
}

// Goes through all held listings and gives them in their held order, not in the order they were
// marked. A marked id without a listing yields nothing.
QList<Objekt> ObjektListeModell::gewaehlteObjekte() const {
    QList<Objekt> gewaehlt;
    for (const Objekt& o : m_zeilen.alle())
        if (m_markiert.contains(o.id())) gewaehlt.append(o);
    return gewaehlt;
}

QString ObjektListeModell::leerText() const {
    return m_filter == ObjektFilter::alle ? QStringLiteral("Noch keine Objekte. Leg dein erstes über das Plus an.")
                                          : QStringLiteral("Hier ist gerade nichts.");
}

void ObjektListeModell::setzePapierkorbAnzahl(int anzahl) {
    if (anzahl == m_papierkorb) return;
    m_papierkorb = anzahl;
    emit papierkorbGeaendert();
}

bool ObjektListeModell::zeigtPapierkorb() const {
    // The entry also stays after a failed reload as long as listings are still held, but not while
    // the first load is running.
    const bool zeilenDa = m_laden == Laden::fertig || (m_laden == Laden::fehler && !leer());
    return zeilenDa && m_filter == ObjektFilter::archiv && m_papierkorb > 0;
}

QString ObjektListeModell::papierkorbBeschriftung() const {
    return QStringLiteral("Papierkorb, ") + QString::number(m_papierkorb) + QStringLiteral(" Objekte");
}

void ObjektListeModell::setzeLaden(Laden stand, QString meldung) {
    if (stand == m_laden && meldung == m_meldung) return;
    m_laden = stand;
    m_meldung = std::move(meldung);
    emit ladeStandGeaendert();
}

// Shows "laedt" only while no listing is held, so a reload keeps the rows in place; the
// newest load wins.
void ObjektListeModell::laden() {
    // A set m_neuLaden replaces the load below completely: neither the generation nor the load
    // state is touched on this path.
    if (m_neuLaden) {
        m_neuLaden();
        return;
    }
    // Each load remembers its number. If two start one after the other as 1 and 2, the result or
    // error of 1 finds m_generation at 2 and is dropped.
    const quint64 generation = ++m_generation;
    if (leer()) setzeLaden(Laden::laedt);
    m_bereich.starten([this, generation](Abbruch ab) -> QCoro::Task<void> {
        try {
            QList<Objekt> objekte = co_await alleObjekte(m_daten, ab);
            if (generation != m_generation) co_return;
            setzeObjekte(std::move(objekte));
        } catch (const Abgebrochen&) {
            // A cancelled load is passed on to the scope that started it; caught by the branch
            // below, it would show up as an error.
            throw;
        } catch (...) {
            if (generation != m_generation) co_return;
            setzeLaden(Laden::fehler, RivurFehler::aus(std::current_exception()).meldung());
        }
    });
}

void ObjektListeModell::setzeObjekte(QList<Objekt> objekte) {
    m_zeilen.setzen(std::move(objekte));
    markierungenZeigen();
    emit objekteGeaendert();
    // Comes last so that whoever reacts to the finished load finds rows and marks in place. A
    // reload that was already "fertig" sends no second load signal, only objekteGeaendert.
    setzeLaden(Laden::fertig);
}

// Puts the listing at the top, whether it replaces one with the same id or is new. The load state
// stays as it is.
void ObjektListeModell::ersetzen(Objekt objekt) {
    QList<Objekt> objekte = m_zeilen.alle();
    objekte.removeIf([&](const Objekt& o) { return o.id() == objekt.id(); });
    // Moved only now, because the comparison above still reads objekt.id().
    objekte.prepend(std::move(objekt));
    m_zeilen.setzen(std::move(objekte));
    markierungenZeigen();
    emit objekteGeaendert();
}

void ObjektListeModell::setzeFilter(ObjektFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    m_zeilen.setzeFilter(filter);
    // Read after the rows have been filtered: marks on rows that are now hidden are dropped, so a
    // bulk action cannot reach a listing nobody sees. The single selection is kept.
    const auto ids = sichtbareIds();
    QSet<QUuid> bleibt;
    for (const QUuid& id : ids)
        if (m_markiert.contains(id)) bleibt.insert(id);
    setzeMarkiert(std::move(bleibt));
    emit filterGeaendert();
}

void ObjektListeModell::setzeAuswahl(std::optional<QUuid> id) {
    if (id == m_auswahl) return;
    m_auswahl = id;
    markierungenZeigen();
    emit auswahlGeaendert();
}

// The mode cannot be entered without listings. Leaving it here keeps the marks; auswahlBeenden
// clears them too.
void ObjektListeModell::setzeWaehlen(bool an) {
    if (an && leer()) return;
    if (an == m_waehlen) return;
    m_waehlen = an;
    markierungenZeigen();
    emit waehlenGeaendert();
}

void ObjektListeModell::setzeMarkiert(QSet<QUuid> markiert) {
    if (markiert == m_markiert) return;
    m_markiert = std::move(markiert);
    markierungenZeigen();
    emit markiertGeaendert();
}

void ObjektListeModell::markierungUmschalten(QUuid id) {
    QSet<QUuid> neu = m_markiert;
    // remove returns false when the id was not in the set, and only then is it inserted. The work
    // is done on a copy because setzeMarkiert compares against the current marks.
    if (!neu.remove(id)) neu.insert(id);
    setzeMarkiert(std::move(neu));
}

// With ids A and B and only A marked, the first call marks both and the second clears. Clearing
// empties the whole set, also of marks outside ids, and an empty ids counts as all marked.
void ObjektListeModell::alleOderKeine(const QList<QUuid>& ids) {
    const bool alleDa = std::all_of(ids.begin(), ids.end(), [&](const QUuid& id) { return m_markiert.contains(id); });
    QSet<QUuid> neu = m_markiert;
    if (alleDa) neu.clear();
    else
        for (const QUuid& id : ids) neu.insert(id);
    setzeMarkiert(std::move(neu));
}

void ObjektListeModell::auswahlBeenden() {
    // The marks go first, so listeners to markiertGeaendert still see the selection mode on.
    setzeMarkiert({});
    if (m_waehlen) {
        m_waehlen = false;
        markierungenZeigen();
        emit waehlenGeaendert();
    }
}

void ObjektListeModell::zeileGeklickt(int zeile) {
    const Objekt* o = m_zeilen.objekt(zeile);
    if (!o) return;
    if (m_waehlen) markierungUmschalten(o->id());
    else setzeAuswahl(o->id());
}

void ObjektListeModell::markierungenZeigen() { m_zeilen.markierungenGeaendert(m_auswahl, m_waehlen, m_markiert); }
