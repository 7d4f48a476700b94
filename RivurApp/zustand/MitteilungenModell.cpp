/*
 * Keeps the notifications with running counters and an index from id to position. Marking and
 * deleting change the list at once, then send the request, and put the old entries back with a
 * message if it fails. Changes to the whole list go through `markieren`, changes to one id through
 * `einzelnMarkieren`, which touches only the entries concerned. Both announce the unread count
 * after the change and again after a rollback. Loads are numbered by `m_generation`, so an
 * overtaken answer is dropped.
 */
#include "zustand/MitteilungenModell.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <utility>

MitteilungenModell::MitteilungenModell(Uhr& uhr, QObject* eltern) : QObject(eltern), m_uhr(uhr) {}

void MitteilungenModell::setzeListe(QList<Mitteilung> neu) {
    if (neu == m_liste) return;
    m_liste = std::move(neu);
    // Counted afresh here; later single changes only subtract the old entry and add the new one.
    m_zaehler = {};
    for (const Mitteilung& m : std::as_const(m_liste)) m_zaehler.zaehlen(m, 1);
    // Positions may have moved, so the index is rebuilt at the next lookup rather than now.
    m_stellenAlt = true;
    // The empty argument stands for a change of the whole list; `eintragSetzen` names the one id
    // instead.
    emit listeGeaendert({});
}

void MitteilungenModell::eintragSetzen(qsizetype i, Mitteilung neu) {
    // The old entry must leave the counters before it is overwritten below. The new one has to
    // carry the same id, because the position index is not marked as outdated here.
    m_zaehler.zaehlen(m_liste.at(i), -1);
    m_zaehler.zaehlen(neu, 1);
    const QUuid id = neu.id;
    m_liste[i] = std::move(neu);
    emit listeGeaendert(id);
}

qsizetype MitteilungenModell::stelle(const QUuid& id) const {
    if (m_stellenAlt) {
        m_stellen.clear();
        m_stellen.reserve(m_liste.size());
        // Runs backwards so that the first entry of an id wins: for A, B, A the index gets A at 2,
        // B at 1, then A again at 0.
        for (qsizetype i = m_liste.size() - 1; i >= 0; --i) m_stellen.insert(m_liste.at(i).id, i);
        // A repeated id takes one place in the index but several in the list: for A, B, A that is
        // 2 against 3.
        m_doppelt = m_stellen.size() != m_liste.size();
        m_stellenAlt = false;
    }
    return m_stellen.value(id, -1);
}

void MitteilungenModell::setzeLaden(Ladestand neu) {
    setzeWennAnders(m_laden, std::move(neu), this, &MitteilungenModell::ladenGeaendert);
}

void MitteilungenModell::setzeMeldung(std::optional<QString> neu) {
    setzeWennAnders(m_meldung, std::move(neu), this, &MitteilungenModell::meldungGeaendert);
}

QList<Mitteilung> MitteilungenModell::aktiv() const {
    QList<Mitteilung> r;
    for (const Mitteilung& m : m_liste)
        if (!m.erledigt) r.append(m);
    return r;
}

QList<Mitteilung> MitteilungenModell::erledigt() const {
    QList<Mitteilung> r;
    for (const Mitteilung& m : m_liste)
        if (m.erledigt) r.append(m);
    return r;
}

QCoro::Task<void> MitteilungenModell::ladenAusfuehren(MitteilungsDaten& daten, Abbruch abbruch) {
    const quint64 generation = ++m_generation;
    const Ladestand vorher = m_laden;
    if (m_liste.isEmpty()) setzeLaden(Ladestand::laedt());
    std::optional<Versuch<QList<Mitteilung>>> liste;
    try {
        liste = co_await versucht(daten.mitteilungenLaden(abbruch));
    } catch (const Abgebrochen&) {
        // Not a task's failure: a cancelled load is not shown, the state it found comes back.
        if (generation == m_generation && m_laden.art() == Ladestand::Art::laedt) setzeLaden(vorher);
        throw;
    }
    // A failure keeps the list and is shown only when no newer load or reset has come since.
    if (!*liste) {
        if (generation == m_generation) setzeLaden(Ladestand::fehler(liste->fehler()));
        co_return;
    }
    if (generation != m_generation) co_return;
    setzeListe(std::move(liste->wert()));
    setzeLaden(Ladestand::fertig());
    // Announced last, when the count already belongs to the new list.
    emit zaehlerGesetzt(ungelesen());
}

QCoro::Task<void> MitteilungenModell::ladenFallsNochNicht(MitteilungsDaten& daten, Abbruch abbruch) {
    if (m_laden.art() != Ladestand::Art::nochNicht) co_return;
    co_await ladenAusfuehren(daten, std::move(abbruch));
}

QCoro::Task<void> MitteilungenModell::markieren(QList<Mitteilung> neu, std::function<QCoro::Task<void>()> senden) {
    // Everything before the first wait runs in one go, so the copy is the list right before
    // this change.
    const QList<Mitteilung> vorher = m_liste;
    setzeListe(std::move(neu));
    setzeMeldung(std::nullopt);
    emit zaehlerGesetzt(ungelesen());
    // A cancellation goes on to the caller.
    const Versuch<void> gesendet = co_await versucht(std::move(senden));
    // The change is already in the list, so success needs nothing more.
    if (gesendet) co_return;
    setzeListe(vorher);
    setzeMeldung(gesendet.fehler().meldung());
    emit zaehlerGesetzt(ungelesen());
}

QList<qsizetype> MitteilungenModell::stellen(const QUuid& id) const {
    const qsizetype erste = stelle(id);
    if (erste < 0) return {};
    // Without repeated ids the index alone answers; only otherwise is the rest of the list
    // searched.
    if (!m_doppelt) return {erste};
    QList<qsizetype> alle;
    for (qsizetype i = erste; i < m_liste.size(); ++i)
        if (m_liste.at(i).id == id) alle.append(i);
    return alle;
}

void MitteilungenModell::eintraegeSetzen(const QUuid& id, const QList<Mitteilung>& neu) {
    // Looked up anew on each call, since the list may have been replaced while the request ran. If
    // the id has gone by then, there are no places and a rollback does nothing.
    const QList<qsizetype> orte = stellen(id);
    QList<qsizetype> geaendert;
    // Pairs the places of the id with the new entries in order, up to the shorter of the two, and
    // notes those that really differ.
    for (qsizetype k = 0; k < orte.size() && k < neu.size(); ++k)
        if (!(m_liste.at(orte.at(k)) == neu.at(k))) geaendert.append(k);
    // The usual case: one changed entry, signalled with its id so that only this entry is named as
    // changed.
    if (geaendert.size() == 1) {
        eintragSetzen(orte.at(geaendert.first()), neu.at(geaendert.first()));
        return;
    }
    if (geaendert.isEmpty()) return;
    // Several entries of one id: the rows are shown again as a whole.
    for (const qsizetype k : std::as_const(geaendert)) {
        const qsizetype i = orte.at(k);
        m_zaehler.zaehlen(m_liste.at(i), -1);
        m_zaehler.zaehlen(neu.at(k), 1);
        m_liste[i] = neu.at(k);
    }
    emit listeGeaendert({});
}

QCoro::Task<void> MitteilungenModell::einzelnMarkieren(QUuid id, std::function<void(Mitteilung&)> aendern,
                                                       std::function<QCoro::Task<void>()> senden) {
    // Every entry with the id changes, should the server have sent one twice.
    QList<Mitteilung> vorher, neu;
    // `vorher` and `neu` are filled in the same order, so the rollback can put each old entry back
    // in its place. An unknown id leaves both empty, and the request is still sent.
    for (const qsizetype i : stellen(id)) {
        vorher.append(m_liste.at(i));
        neu.append(m_liste.at(i));
        aendern(neu.last());
    }
    eintraegeSetzen(id, neu);
    setzeMeldung(std::nullopt);
    emit zaehlerGesetzt(ungelesen());
    // A cancellation goes on to the caller.
    const Versuch<void> gesendet = co_await versucht(std::move(senden));
    if (gesendet) co_return;
    eintraegeSetzen(id, vorher);
    setzeMeldung(gesendet.fehler().meldung());
    emit zaehlerGesetzt(ungelesen());
}

QCoro::Task<void> MitteilungenModell::alsGelesen(QUuid id, MitteilungsDaten& daten, Abbruch abbruch) {
    // An entry already read needs neither a change nor a request. An id not in the list is still
    // sent on.
    if (const Mitteilung* m = mitteilung(id); m && m->gelesen) co_return;
    // The references point into this coroutine's frame, which lives on until the awaited marking
    // has ended.
    auto senden = [&] { return daten.alsGelesenMarkieren(id, abbruch); };
    co_await einzelnMarkieren(
        id, [](Mitteilung& m) { m.gelesen = true; }, senden);
}

QCoro::Task<void> MitteilungenModell::alleGelesen(MitteilungsDaten& daten, Abbruch abbruch) {
    QList<Mitteilung> neu = m_liste;
    for (Mitteilung& m : neu) m.gelesen = true;
    auto senden = [&] { return daten.alleAlsGelesenMarkieren(abbruch); };
    co_await markieren(std::move(neu), senden);
}

QCoro::Task<void> MitteilungenModell::erledigen(QUuid id, bool erledigt, MitteilungsDaten& daten, Abbruch abbruch) {
    // One time is taken up front for every entry with the id; reopening clears it.
    const std::optional<QDateTime> wann = erledigt ? std::optional<QDateTime>(m_uhr.jetzt()) : std::nullopt;
    auto senden = [&] { return daten.erledigtSetzen(id, erledigt, abbruch); };
    co_await einzelnMarkieren(
        id, [&wann](Mitteilung& m) { m.erledigt = wann; }, senden);
}

QCoro::Task<void> MitteilungenModell::alleErledigen(MitteilungsDaten& daten, Abbruch abbruch) {
    QList<Mitteilung> neu = m_liste;
    for (Mitteilung& m : neu)
        if (!m.erledigt) m.erledigt = m_uhr.jetzt();
    auto senden = [&] { return daten.alleErledigen(abbruch); };
    co_await markieren(std::move(neu), senden);
}

QCoro::Task<void> MitteilungenModell::loeschen(QUuid id, MitteilungsDaten& daten, Abbruch abbruch) {
    QList<Mitteilung> neu = m_liste;
    // If nothing matches, the list stays equal and unsignalled, but the deletion is still sent.
    neu.removeIf([&](const Mitteilung& m) { return m.id == id; });
    auto senden = [&] { return daten.mitteilungLoeschen(id, abbruch); };
    co_await markieren(std::move(neu), senden);
}

void MitteilungenModell::zuruecksetzen() {
    // Raised before the list is emptied, so the answer of a load still running is dropped.
    ++m_generation;
    setzeListe({});
    setzeLaden(Ladestand::nochNicht());
    setzeMeldung(std::nullopt);
}
