/*
 * Holds the contact list in memory and keeps it in step with the data source. Changes to the list
 * pass through `setzeListe`, which drops the prepared search texts and signals, so the other
 * methods build a changed copy and hand it over. Loads and resets raise `m_generation`; whoever
 * waits on the data source compares the number afterwards to see whether its answer still fits.
 * Searches work on lower-cased texts that are built on first use and kept until the list changes.
 */
#include "zustand/KontakteModell.h"

#include "kern/Text.h"
#include "kern/Versprechen.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <QPointer>

#include <algorithm>

KontakteModell::KontakteModell(QObject* eltern) : QObject(eltern) {}

void KontakteModell::setzeListe(QList<Kontakt> neu) {
    // An equal list changes nothing: no signal goes out and the prepared search texts stay valid.
    if (neu == m_liste) return;
    m_liste = std::move(neu);
    // Dropped before the signal, so that a receiver searching at once gets texts that match the
    // new list.
    m_suchtexte.reset();
    emit listeGeaendert();
}

void KontakteModell::setzeLaden(Ladestand neu) {
    setzeWennAnders(m_laden, std::move(neu), this, &KontakteModell::ladenGeaendert);
}

QCoro::Task<void> KontakteModell::ladenAusfuehren(KontakteDaten& daten, Abbruch abbruch) {
    // Makes earlier loads stale. If load 1 is still waiting when load 2 starts, the number is 2,
    // and load 1 finds its own 1 outdated and applies nothing.
    const quint64 generation = ++m_generation;
    const Ladestand vorher = m_laden;
    if (m_liste.isEmpty()) setzeLaden(Ladestand::laedt());
    QList<Kontakt> neu;
    std::exception_ptr fehler;
    // A cancellation that came with the model's end resumes here later: then nothing is touched.
    const QPointer<KontakteModell> lebt(this);
    try {
        neu = co_await daten.kontakte(abbruch);
    } catch (...) {
        // Not a task's failure: the load's end, a cancellation too, is held until the checks below.
        fehler = std::current_exception();
    }
    // Comes before any access to a member, since the model may be gone; only locals are used up to
    // here.
    if (!lebt) throw Abgebrochen();
    // A newer load or a reset took over: neither the answer nor a failure is applied, but a
    // cancellation still reaches the caller.
    if (generation != m_generation) {
        if (abbruch.abgebrochen()) throw Abgebrochen();
        co_return;
    }
    if (fehler) {
        try {
            std::rethrow_exception(fehler);
        } catch (const Abgebrochen&) {
            // Not a task's failure: a cancelled load is not shown, the state it found comes back.
            if (m_laden.istLaedt()) setzeLaden(vorher);
            throw;
        } catch (...) {
            // Not a task's failure: the held failure, shown.
            setzeLaden(Ladestand::fehler(RivurFehler::aus(std::current_exception())));
            co_return;
        }
    }
    // The list is set before the state, so a receiver of `ladenGeaendert` that sees the load
    // finished already finds the new contacts.
    setzeListe(std::move(neu));
    setzeLaden(Ladestand::fertig());
}

QCoro::Task<void> KontakteModell::neuLaden(KontakteDaten& daten, Abbruch abbruch) {
    if (!m_laden.istNochNicht()) co_return;
    // Links the model's own task with the caller: the task fulfils it on both ways out, otherwise
    // the caller would wait on after a failed load.
    Versprechen<bool> ende;
    m_aufgaben.starten([this, &daten, ende](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await ladenAusfuehren(daten, ab);
        } catch (...) {
            // Not a task's failure: any end of the load, a cancellation too, frees its waiters.
            ende.erfuellen(false);
            throw;
        }
        ende.erfuellen(true);
    });
    // The load may already have ended inside `starten`, without ever waiting.
    if (ende.fertig()) co_return;
    co_await ende.warten(abbruch);
}

QCoro::Task<Kontakt> KontakteModell::anlegen(KontaktEingabe eingabe, KontakteDaten& daten, Abbruch abbruch) {
    const quint64 generation = m_generation;
    Kontakt neu = co_await daten.kontaktAnlegen(std::move(eingabe), abbruch);
    // If a load or reset began during the request, the contact is returned but the list is left to
    // that newer state.
    if (generation == m_generation) {
        QList<Kontakt> liste = m_liste;
        liste.prepend(neu);
        setzeListe(std::move(liste));
    }
    co_return neu;
}

QCoro::Task<Kontakt> KontakteModell::aendern(QUuid id, KontaktEingabe eingabe, KontakteDaten& daten, Abbruch abbruch) {
    const quint64 generation = m_generation;
    Kontakt gespeichert = co_await daten.kontaktAendern(id, std::move(eingabe), abbruch);
    if (generation == m_generation) {
        // Searches `m_liste` itself and uses the iterator only for its index, because the
        // replacement is written into the copy.
        const auto it = std::find_if(m_liste.cbegin(), m_liste.cend(), [&](const Kontakt& k) { return k.id == id; });
        if (it != m_liste.cend()) {
            QList<Kontakt> liste = m_liste;
            liste[it - m_liste.cbegin()] = gespeichert;
            setzeListe(std::move(liste));
        }
    }
    co_return gespeichert;
}

QCoro::Task<void> KontakteModell::loeschen(QUuid id, KontakteDaten& daten, Abbruch abbruch) {
    // The list is touched only after the data source has confirmed; an exception leaves here
    // before that. The copy is taken after the wait, so it includes changes made in the meantime.
    co_await daten.kontaktLoeschen(id, abbruch);
    QList<Kontakt> liste = m_liste;
    liste.removeIf([&](const Kontakt& k) { return k.id == id; });
    setzeListe(std::move(liste));
}

void KontakteModell::uebernehmen(const Kontakt& kontakt) {
    QList<Kontakt> liste = m_liste;
    // `begin()` on the non-const copy detaches it from `m_liste`, so writing through `it` leaves
    // the stored list alone and `setzeListe` can notice the difference.
    const auto it = std::find_if(liste.begin(), liste.end(), [&](const Kontakt& k) { return k.id == kontakt.id; });
    if (it != liste.end())
        *it = kontakt;
    else
        liste.prepend(kontakt);
    setzeListe(std::move(liste));
}

std::optional<Kontakt> KontakteModell::kontakt(const QUuid& id) const {
    for (const Kontakt& k : m_liste)
        if (k.id == id) return k;
    return std::nullopt;
}

QString KontakteModell::suchtext(const Kontakt& kontakt) {
    // The name "Anna Berg" with phone "0123" and tag "Kauf" gives "anna berg 0123 kauf". A search
    // can therefore match across fields, as "berg 0123" does here.
    QString text = kontakt.name;
    for (const auto* feld : {&kontakt.email, &kontakt.telefon, &kontakt.notizen})
        if (*feld) text += u' ' + **feld;
    for (const QString& s : kontakt.schlagworte) text += u' ' + s;
    return text.toLower();
}

QString KontakteModell::suchbegriff(const QString& suche) { return Text::getrimmt(suche).toLower(); }

const QStringList& KontakteModell::suchtexte() const {
    // The returned reference holds until the next change of the list, which discards the texts.
    if (!m_suchtexte) {
        QStringList texte;
        texte.reserve(m_liste.size());
        for (const Kontakt& k : m_liste) texte.append(suchtext(k));
        m_suchtexte = std::move(texte);
    }
    return *m_suchtexte;
}

QList<int> KontakteModell::gefiltertePlaetze(const QString& suche, const std::optional<QString>& art) const {
    const QString begriff = suchbegriff(suche);
    const QStringList& texte = suchtexte();
    QList<int> plaetze;
    // Only without a filter is the number of hits known beforehand: all of them.
    if (begriff.isEmpty() && !art) plaetze.reserve(m_liste.size());
    for (int i = 0; i < m_liste.size(); ++i) {
        if (art && m_liste[i].art != *art) continue;
        // `texte` and `m_liste` share their indexes, so both must come from the same state of the
        // list.
        if (!begriff.isEmpty() && !texte[i].contains(begriff)) continue;
        plaetze.append(i);
    }
    return plaetze;
}

QList<Kontakt> KontakteModell::gefiltert(const QString& suche, const std::optional<QString>& art) const {
    QList<Kontakt> treffer;
    for (int i : gefiltertePlaetze(suche, art)) treffer.append(m_liste[i]);
    return treffer;
}

QList<Kontakt> KontakteModell::faellig(const QDateTime& bis) const {
    QList<Kontakt> treffer;
    for (const Kontakt& k : m_liste)
        if (k.wiedervorlageFaellig(bis)) treffer.append(k);
    // The comparison dereferences the follow-up date unchecked, so it relies on the filter above
    // admitting only contacts that have one.
    std::stable_sort(treffer.begin(), treffer.end(),
                     [](const Kontakt& a, const Kontakt& b) { return *a.wiedervorlage < *b.wiedervorlage; });
    return treffer;
}

QList<Kontakt> KontakteModell::mitArt(const QString& art) const {
    QList<Kontakt> treffer;
    for (const Kontakt& k : m_liste)
        if (k.art == art) treffer.append(k);
    return treffer;
}

int KontakteModell::anzahlMitArt(const QString& art) const {
    return static_cast<int>(
        std::count_if(m_liste.begin(), m_liste.end(), [&](const Kontakt& k) { return k.art == art; }));
}

void KontakteModell::zuruecksetzen() {
    // Raised first, so a load or a single change still waiting finds its number outdated and does
    // not fill the emptied list again.
    ++m_generation;
    setzeListe({});
    setzeLaden(Ladestand::nochNicht());
}
