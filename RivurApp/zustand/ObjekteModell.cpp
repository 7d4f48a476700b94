/*
 * Loads the listings together with the coming appointments and splits the listings into the
 * model's rows, the units of projects and the trash. A load sorts and divides the answer, then
 * hands each part to a setter; the setter for the rows turns the difference into row steps for the
 * views. Replacing, deleting and restoring edit the same lists locally, without a new load. A
 * reset raises m_generation, and a load that started under an older number drops its answer
 * instead of writing it.
 */
#include "zustand/ObjekteModell.h"

#include "daten/ObjekteAblauf.h"
#include "katalog/Katalog.h"
#include "kern/Format.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "model/Anlage.h"
#include "modell/ListenAbgleich.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

ObjekteModell::ObjekteModell(ObjekteDaten& objekte, TermineDaten& termine, Uhr& uhr, QObject* eltern)
    : QAbstractListModel(eltern), m_objekteDaten(objekte), m_termineDaten(termine), m_uhr(uhr) {}

// The list is flat: only the invalid root index has rows, as Qt expects of a list model.
int ObjekteModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(m_liste.size());
}

QVariant ObjekteModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_liste.size()) return {};
    const Objekt& o = m_liste.at(index.row());
    switch (rolle) {
    case Qt::DisplayRole: return o.titel;
    case IdRolle: return o.id();
    case OrtRolle: return o.ort.value_or(QString());
    // Worked out on each call; for a project it counts the units in m_wohnungen, so the text
    // depends on more than this row's listing.
    case PreisRolle: return preisZeile(o);
    default: return {};
    }
}

QHash<int, QByteArray> ObjekteModell::roleNames() const {
    return {{Qt::DisplayRole, "titel"}, {IdRolle, "id"}, {OrtRolle, "ort"}, {PreisRolle, "preis"}};
}

// Reconciled by id: rows come and go by insert, remove and move, a changed listing is a
// dataChanged of its row.
void ObjekteModell::setzeListe(QList<Objekt> neu) {
    if (neu == m_liste) return;
    QList<QUuid> alt, ids;
    alt.reserve(m_liste.size());
    ids.reserve(neu.size());
    for (const Objekt& o : m_liste) alt.append(o.id());
    QSet<QUuid> gesehen;
    // Of several listings with one id the first stays: [A, B, A] becomes [A, B]. This has to
    // happen before `ids` is filled, because the steps below use one index for both `ids` and
    // `neu`.
    neu.removeIf([&](const Objekt& o) {
        if (gesehen.contains(o.id())) return true;
        gesehen.insert(o.id());
        return false;
    });
    for (const Objekt& o : neu) ids.append(o.id());
    const ListenAbgleich plan = ListenAbgleich::planen(alt, ids);
    using A = ListenAbgleich::Schritt::Art;
    // Each step works on the list as the step before left it, so the order must be kept. Every
    // change to m_liste stands between its begin and end call, which views need to keep their
    // indexes right.
    for (const auto& s : plan.schritte) {
        switch (s.art) {
        case A::entfernen:
            beginRemoveRows({}, s.von, s.bis);
            // `bis` is inclusive: from 2 to 4 removes 4 - 2 + 1 = 3 rows.
            m_liste.remove(s.von, s.bis - s.von + 1);
            endRemoveRows();
            break;
        case A::verschieben:
            beginMoveRows({}, s.von, s.von, {}, s.ziel);
            // Qt names the target as the row to insert before, counted while the moved row is
            // still in place; QList::move wants the final index. Moving row 1 before row 4 is
            // therefore move(1, 3), while moving row 4 before row 1 stays move(4, 1).
            m_liste.move(s.von, s.von < s.ziel ? s.ziel - 1 : s.ziel);
            endMoveRows();
            break;
        case A::einfuegen:
            beginInsertRows({}, s.von, s.bis);
            // Empty listings make the room and are filled from the same positions of `neu` before
            // endInsertRows, so that views never read a placeholder.
            m_liste.insert(s.von, s.bis - s.von + 1, Objekt::leer({}));
            for (int i = s.von; i <= s.bis; ++i) m_liste[i] = neu[i];
            endInsertRows();
            break;
        }
    }
    // The rows now stand in the order of `neu`. Inserted ones already hold their new content; the
    // others are compared, and only those that differ are written and reported.
    for (int i = 0; i < int(plan.warDa.size()); ++i) {
        if (!plan.warDa[size_t(i)] || m_liste[i] == neu[i]) continue;
        m_liste[i] = neu[i];
        emit dataChanged(index(i), index(i));
    }
    emit listeGeaendert();
}

void ObjekteModell::setzeWohnungen(QList<Objekt> neu) {
    setzeWennAnders(m_wohnungen, std::move(neu), this, &ObjekteModell::wohnungenGeaendert);
}

void ObjekteModell::setzePapierkorb(QList<Objekt> neu) {
    setzeWennAnders(m_papierkorb, std::move(neu), this, &ObjekteModell::papierkorbGeaendert);
}

void ObjekteModell::setzeTermine(QList<Termin> neu) {
    setzeWennAnders(m_termine, std::move(neu), this, &ObjekteModell::termineGeaendert);
}

void ObjekteModell::setzeLaden(Ladestand neu) {
    setzeWennAnders(m_laden, std::move(neu), this, &ObjekteModell::ladenGeaendert);
}

QCoro::Task<void> ObjekteModell::ladenAusfuehren(Abbruch abbruch) {
    // An answer that arrives after a reset (sign-out) belongs to the session before it.
    const quint64 generation = m_generation;
    // Both reads are awaited before either outcome is looked at; a cancellation that came with the
    // model's end resumes here later, when nothing of the model may be touched.
    const QPointer<ObjekteModell> lebt(this);
    // Taken before the state can turn to "laedt", so that a cancelled load can put it back. With
    // listings already shown the state is not touched here.
    const Ladestand vorher = m_laden;
    if (m_liste.isEmpty()) setzeLaden(Ladestand::laedt());
    // A stop of its own for the appointments: a failure of the listings can end them without
    // cancelling the caller's `abbruch`, which still reaches them through the combined one.
    AbbruchQuelle termineStopp;
    VerbundenerAbbruch termineAbbruch(abbruch, termineStopp.abbruch());
    // A QCoro::Task starts running when it is called, so both reads are under way before the first
    // is awaited.
    auto objekteAufgabe = alleObjekte(m_objekteDaten, abbruch);
    auto termineAufgabe = m_termineDaten.kommendeTermine(m_uhr.jetzt().addSecs(-3600), 8, termineAbbruch.abbruch());
    QList<Objekt> objekte;
    QList<Termin> termine;
    std::exception_ptr fehler;
    try {
        objekte = co_await std::move(objekteAufgabe);
    } catch (...) {
        // Not a task's failure: the listings' end, a cancellation too, is held until the
        // appointments' task has ended as well.
        fehler = std::current_exception();
    }
    if (fehler) {
        // The appointments are not wanted any more; their task still ends before this one.
        termineStopp.abbrechen();
    }
    try {
        termine = co_await std::move(termineAufgabe);
    } catch (...) {
        // Not a task's failure: held with the listings' end, the first one kept.
        if (!fehler) fehler = std::current_exception();
    }
    // Must come before the generation check, which already reads a member. Up to here only locals
    // are used after the awaits.
    if (!lebt) {
        if (fehler) std::rethrow_exception(fehler);
        co_return;
    }
    // A load begun at generation 3 ends here when a reset has made it 4. Its failure goes to the
    // caller and is not shown in the new session's state.
    if (generation != m_generation) {
        if (fehler) std::rethrow_exception(fehler);
        co_return;
    }
    if (fehler) {
        try {
            // Thrown again only to tell a cancellation, which goes on to the caller, from other
            // failures, which end in the load state. The lists keep their content in both cases.
            std::rethrow_exception(fehler);
        } catch (const Abgebrochen&) {
            // Not a task's failure: a cancelled load is not shown, the state it found comes back.
            if (m_laden.art() == Ladestand::Art::laedt) setzeLaden(vorher);
            throw;
        } catch (...) {
            // Not a task's failure: the held failure, shown.
            setzeLaden(Ladestand::fehler(RivurFehler::aus(std::current_exception())));
            co_return;
        }
    }
    // Latest change first. The split below keeps this order, so the rows and the units need no
    // sorting of their own.
    std::stable_sort(objekte.begin(), objekte.end(),
                     [](const Objekt& a, const Objekt& b) { return a.geaendertAm > b.geaendertAm; });
    QList<Objekt> liste, wohnungen, papierkorb;
    for (const Objekt& o : objekte) {
        // The trash is asked first: a unit in the trash belongs there and not among the units.
        if (o.imPapierkorbSeit)
            papierkorb.append(o);
        else if (o.rolle == ObjektRolle::einheit)
            wohnungen.append(o);
        else
            liste.append(o);
    }
    // Dereferencing holds because only listings with imPapierkorbSeit set were put into this list.
    std::stable_sort(papierkorb.begin(), papierkorb.end(),
                     [](const Objekt& a, const Objekt& b) { return *a.imPapierkorbSeit > *b.imPapierkorbSeit; });
    setzeListe(std::move(liste));
    setzeWohnungen(std::move(wohnungen));
    setzePapierkorb(std::move(papierkorb));
    setzeTermine(std::move(termine));
    // Last, so that a slot on ladenGeaendert finds all the lists filled.
    setzeLaden(Ladestand::fertig());
}

QCoro::Task<void> ObjekteModell::ladenWennNoetig(Abbruch abbruch) {
    // A failed load does not count as never loaded, so trying again takes ladenAusfuehren itself.
    // During a first load this returns at once without waiting for it.
    if (m_laden.art() != Ladestand::Art::nochNicht) co_return;
    co_await ladenAusfuehren(abbruch);
}

QCoro::Task<void> ObjekteModell::termineLaden(Abbruch abbruch) {
    // On a failure the overview keeps the appointments it showed.
    const quint64 generation = m_generation;
    auto t = co_await versucht(m_termineDaten.kommendeTermine(m_uhr.jetzt().addSecs(-3600), 8, abbruch));
    if (t && generation == m_generation) setzeTermine(std::move(t.wert()));
}

std::optional<Objekt> ObjekteModell::objekt(const QUuid& id) const {
    if (const Objekt* o = finden(id)) return *o;
    return std::nullopt;
}

// The pointer leads into m_liste or m_wohnungen and holds only until that list changes; objekt()
// gives a copy to keep. The trash is not searched.
const Objekt* ObjekteModell::finden(const QUuid& id) const {
    for (const Objekt& o : m_liste)
        if (o.id() == id) return &o;
    for (const Objekt& o : m_wohnungen)
        if (o.id() == id) return &o;
    return nullptr;
}

QList<Objekt> ObjekteModell::einheiten(const Objekt& projekt) const {
    QList<Objekt> ergebnis;
    for (const Objekt& o : m_wohnungen)
        if (o.projektID == projekt.id()) ergebnis.append(o);
    return ergebnis;
}

// Gives nullopt when the project is not found and no load has finished yet, so the answer is still
// open. Once a load has ended, with a result or a failure, a missing project counts as false.
std::optional<bool> ObjekteModell::projektGesamtverkauf(const Objekt& einheit) const {
    if (einheit.rolle != ObjektRolle::einheit || !einheit.projektID) return false;
    if (auto projekt = objekt(*einheit.projektID)) return projekt->gesamtverkauf();
    const auto art = m_laden.art();
    if (art == Ladestand::Art::nochNicht || art == Ladestand::Art::laedt) return std::nullopt;
    return false;
}

bool ObjekteModell::ausListeEntfernen(const QUuid& id) {
    bool entfernt = false;
    // Runs backwards, so a removal does not shift the rows still to be looked at. Views hear of
    // the rows here; listeGeaendert is left to the caller.
    for (int i = static_cast<int>(m_liste.size()) - 1; i >= 0; --i) {
        if (m_liste.at(i).id() != id) continue;
        beginRemoveRows({}, i, i);
        m_liste.removeAt(i);
        endRemoveRows();
        entfernt = true;
    }
    return entfernt;
}

// One change signal per list: the listing leaves its old place and goes to the front. Already
// in front it changes in place (one dataChanged); the same listing again changes nothing.
void ObjekteModell::ersetzen(const Objekt& objekt) {
    const QUuid id = objekt.id();
    // Ids are unique within the list (loads and replacements keep them so).
    if (objekt.rolle != ObjektRolle::einheit && !m_liste.isEmpty() && m_liste.first().id() == id &&
        std::none_of(m_wohnungen.cbegin(), m_wohnungen.cend(), [&](const Objekt& o) { return o.id() == id; })) {
        if (m_liste.first() == objekt) return;
        m_liste.first() = objekt;
        emit dataChanged(index(0), index(0));
        emit listeGeaendert(id);
        return;
    }
    // Taken out of both lists, as the role may have changed: a former unit that is now a listing
    // of its own leaves m_wohnungen and enters m_liste, and both signals follow once both lists
    // are final.
    bool listeAnders = ausListeEntfernen(id);
    bool wohnungenAnders = m_wohnungen.removeIf([&](const Objekt& o) { return o.id() == id; }) > 0;
    if (objekt.rolle == ObjektRolle::einheit) {
        m_wohnungen.prepend(objekt);
        wohnungenAnders = true;
    } else {
        beginInsertRows({}, 0, 0);
        m_liste.prepend(objekt);
        endInsertRows();
        listeAnders = true;
    }
    if (wohnungenAnders) emit wohnungenGeaendert();
    if (listeAnders) emit listeGeaendert(id);
}

int ObjekteModell::anzahl(Objekt::Stand stand) const {
    return static_cast<int>(
        std::count_if(m_liste.begin(), m_liste.end(), [&](const Objekt& o) { return o.stand() == stand; }));
}

QList<Objekt> ObjekteModell::suchen(const QString& anfrage) const {
    // Canonically equivalent spellings (a precomposed letter or base letter and combining
    // accent) compare equal: both sides in composed form.
    const QString q = anfrage.trimmed().toLower().normalized(QString::NormalizationForm_C);
    if (q.isEmpty()) return {};
    QList<Objekt> ergebnis;
    for (const Objekt& o : m_liste) {
        // The fields are joined by spaces in the order title, street, town, postcode, so a query
        // may span two neighbours: "köln 50667" finds a listing with the town Köln and the
        // postcode 50667.
        QStringList teile{o.titel};
        for (const auto* teil : {&o.strasse, &o.ort, &o.plz})
            if (*teil) teile.append(**teil);
        if (teile.join(QLatin1Char(' ')).toLower().normalized(QString::NormalizationForm_C).contains(q))
            ergebnis.append(o);
    }
    return ergebnis;
}

QString ObjekteModell::preisZeile(const Objekt& objekt) const {
    // A project sold as a whole shows its own price like any other listing; one sold by units
    // shows their count.
    if (objekt.rolle != ObjektRolle::projekt || objekt.gesamtverkauf())
        return Format::preis(objekt.preis, objekt.waehrung, objekt.vermarktungsart);
    QList<WohnungZeile> zeilen;
    for (const Objekt& e : einheiten(objekt)) zeilen.append(WohnungZeile::aus(e));
    const WohnungZaehlung z = WohnungZaehlung::aus(zeilen);
    if (z.gesamt < 1) return Katalog::standard().projekt.texte.leerTitel;
    // Three units with one free give "3 Wohnungen · 1 frei", a single taken one "1 Wohnung · 0
    // frei".
    return QStringLiteral("%1 %2 · %3 frei")
        .arg(z.gesamt)
        .arg(z.gesamt == 1 ? QStringLiteral("Wohnung") : QStringLiteral("Wohnungen"))
        .arg(z.frei);
}

QCoro::Task<bool> ObjekteModell::loeschen(Objekt objekt, bool portale, bool endgueltig, Abbruch abbruch) {
    // When the data source throws, the coroutine ends here and the lists stay as they were.
    // `objekt` is taken by value because it is still needed after the wait.
    const bool weg = co_await m_objekteDaten.objektLoeschen(objekt.id(), portale, endgueltig, abbruch);
    if (ausListeEntfernen(objekt.id())) emit listeGeaendert();
    if (m_wohnungen.removeIf([&](const Objekt& o) { return o.id() == objekt.id(); }) > 0) emit wohnungenGeaendert();
    if (m_papierkorb.removeIf([&](const Objekt& o) { return o.id() == objekt.id(); }) > 0) emit papierkorbGeaendert();
    // Not gone for good means moved to the trash: the local copy is marked to match and goes to
    // the front, where a load sorts the latest. Any older entry was removed above, so it stands
    // there once.
    if (!weg) {
        objekt.imPapierkorbSeit = m_uhr.jetzt();
        objekt.sichtbarkeit = Sichtbarkeit::archiviert();
        m_papierkorb.prepend(objekt);
        emit papierkorbGeaendert();
    }
    co_return weg;
}

QCoro::Task<void> ObjekteModell::wiederherstellen(Objekt objekt, Abbruch abbruch) {
    co_await m_objekteDaten.objektWiederherstellen(objekt.id(), abbruch);
    if (m_papierkorb.removeIf([&](const Objekt& o) { return o.id() == objekt.id(); }) > 0) emit papierkorbGeaendert();
    // Cleared before ersetzen, which sorts by role alone and puts the listing at the front of the
    // rows or the units. It comes back archived.
    objekt.imPapierkorbSeit.reset();
    objekt.sichtbarkeit = Sichtbarkeit::archiviert();
    ersetzen(objekt);
}

void ObjekteModell::zuruecksetzen() {
    // Raised before the lists are emptied, so a load still waiting for its answer cannot fill them
    // again. The state returns to "nochNicht", which lets ladenWennNoetig load once more.
    ++m_generation;
    setzeListe({});
    setzeWohnungen({});
    setzePapierkorb({});
    setzeTermine({});
    setzeLaden(Ladestand::nochNicht());
}
