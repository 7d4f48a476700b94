#include "zustand/AnfragenModell.h"

#include "kern/Versprechen.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "zustand/KontakteModell.h"

#include <QPointer>

#include <algorithm>

AnfragenModell::AnfragenModell(QObject* eltern) : QObject(eltern) {}

const QList<AnfragenModell::Filter>& AnfragenModell::alleFilter() {
    static const QList<Filter> alle{Filter::alle, Filter::neu, Filter::kontaktiert, Filter::erledigt};
    return alle;
}

void AnfragenModell::setzeListe(QList<Anfrage> neu) {
    setzeWennAnders(m_liste, std::move(neu), this, &AnfragenModell::listeGeaendert);
}

void AnfragenModell::setzeMakler(QList<Makler> neu) {
    setzeWennAnders(m_makler, std::move(neu), this, &AnfragenModell::maklerGeaendert);
}

void AnfragenModell::setzeLaden(Ladestand neu) {
    setzeWennAnders(m_laden, std::move(neu), this, &AnfragenModell::ladenGeaendert);
}

int AnfragenModell::platz(const QUuid& id) const {
    for (int i = 0; i < m_liste.size(); ++i)
        if (m_liste[i].id == id) return i;
    return -1;
}

std::optional<Anfrage> AnfragenModell::anfrage(const QUuid& id) const {
    const int i = platz(id);
    if (i < 0) return std::nullopt;
    return m_liste[i];
}

int AnfragenModell::ungeleseneAnzahl() const {
    return static_cast<int>(
        std::count_if(m_liste.begin(), m_liste.end(), [](const Anfrage& a) { return a.ungelesen(); }));
}

int AnfragenModell::neueAnzahl() const { return anzahl(Filter::neu); }

int AnfragenModell::anzahl(Filter filter) const {
    if (filter == Filter::alle) return int(m_liste.size());
    return static_cast<int>(std::count_if(m_liste.begin(), m_liste.end(),
                                          [&](const Anfrage& a) { return passt(a, filter, Zustaendigkeit::alle()); }));
}

QList<Anfrage> AnfragenModell::gefiltert(Filter filter, const Zustaendigkeit& zustaendig) const {
    QList<Anfrage> treffer;
    for (const Anfrage& a : m_liste)
        if (passt(a, filter, zustaendig)) treffer.append(a);
    return treffer;
}

bool AnfragenModell::passt(const Anfrage& anfrage, Filter filter, const Zustaendigkeit& zustaendig) {
    using S = Anfrage::Stand;
    switch (filter) {
    case Filter::alle: break;
    case Filter::neu:
        if (anfrage.stand != S::neu) return false;
        break;
    case Filter::kontaktiert:
        if (anfrage.stand != S::kontaktiert) return false;
        break;
    case Filter::erledigt:
        if (anfrage.stand != S::erledigt) return false;
        break;
    }
    switch (zustaendig.art) {
    case Zustaendigkeit::Art::alle: return true;
    case Zustaendigkeit::Art::niemand: return !anfrage.zustaendig;
    case Zustaendigkeit::Art::makler: return anfrage.zustaendig && *anfrage.zustaendig == zustaendig.id;
    }
    return false;
}

std::optional<QString> AnfragenModell::maklerName(const std::optional<QUuid>& id) const {
    if (!id) return std::nullopt;
    for (const Makler& m : m_makler)
        if (m.id == *id) return m.name;
    return QStringLiteral("Zugeordnet");
}

QCoro::Task<void> AnfragenModell::ladenAusfuehren(AnfragenDaten& daten, Abbruch abbruch) {
    const quint64 generation = ++m_generation;
    // A cancellation that came with the model's end resumes here later: then nothing is touched.
    const QPointer<AnfragenModell> lebt(this);
    const Ladestand vorher = m_laden;
    if (m_liste.isEmpty()) setzeLaden(Ladestand::laedt());
    AbbruchQuelle maklerStopp;
    VerbundenerAbbruch maklerAbbruch(abbruch, maklerStopp.abbruch());
    auto anfragenAufgabe = daten.anfragenLaden(abbruch);
    auto maklerAufgabe = daten.maklerLaden(maklerAbbruch.abbruch());
    QList<Anfrage> anfragen;
    std::optional<QList<Makler>> makler;
    std::exception_ptr fehler;
    try {
        anfragen = co_await std::move(anfragenAufgabe);
    } catch (...) {
        // Not a task's failure: the inquiries' end, a cancellation too, is held until the
        // brokers' task has ended as well.
        fehler = std::current_exception();
    }
    // The brokers are not wanted after a failed inquiries read; their task still ends first.
    if (fehler) maklerStopp.abbrechen();
    try {
        makler = co_await std::move(maklerAufgabe);
    } catch (...) {
        // Not a task's failure: the brokers' end, cancelled here after a failed inquiries read; a
        // failed brokers read alone keeps the old brokers.
    }
    if (!lebt) throw Abgebrochen();
    if (generation != m_generation) {
        if (abbruch.abgebrochen()) throw Abgebrochen();
        co_return;
    }
    if (fehler) {
        try {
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
    setzeListe(std::move(anfragen));
    if (makler) setzeMakler(std::move(*makler));
    setzeLaden(Ladestand::fertig());
}

QCoro::Task<void> AnfragenModell::ladenFallsNoetig(AnfragenDaten& daten, Abbruch abbruch) {
    if (m_laden.art() != Ladestand::Art::nochNicht) co_return;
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
    if (ende.fertig()) co_return;
    co_await ende.warten(abbruch);
}

template <class Feld>
QCoro::Task<void> AnfragenModell::aendern(QUuid id, Feld Anfrage::*feld, Feld wert,
                                          std::function<QCoro::Task<void>()> aufruf) {
    const int i = platz(id);
    if (i < 0) throw RivurFehler::anfrageFehlt();
    const Feld vorher = m_liste[i].*feld;
    QList<Anfrage> liste = m_liste;
    liste[i].*feld = wert;
    setzeListe(std::move(liste));
    const QPointer<AnfragenModell> lebt(this);
    try {
        co_await aufruf();
    } catch (...) {
        // Not a task's failure: any end of the call, a cancellation too, undoes this change.
        if (!lebt) throw;
        // Undo only this change: another change of the same entry may have landed meanwhile.
        const int j = platz(id);
        if (j >= 0 && m_liste[j].*feld == wert) {
            QList<Anfrage> zurueck = m_liste;
            zurueck[j].*feld = vorher;
            setzeListe(std::move(zurueck));
        }
        throw;
    }
}

QCoro::Task<void> AnfragenModell::standSetzen(QUuid id, Anfrage::Stand stand, AnfragenDaten& daten, Abbruch abbruch) {
    std::function<QCoro::Task<void>()> aufruf = [&daten, id, stand, abbruch]() {
        return daten.standSetzen(id, stand, abbruch);
    };
    co_await aendern<Anfrage::Stand>(id, &Anfrage::stand, stand, std::move(aufruf));
}

QCoro::Task<void> AnfragenModell::zuweisen(QUuid id, std::optional<QUuid> makler, AnfragenDaten& daten,
                                           Abbruch abbruch) {
    std::function<QCoro::Task<void>()> aufruf = [&daten, id, makler, abbruch]() {
        return daten.zuweisen(id, makler, abbruch);
    };
    co_await aendern<std::optional<QUuid>>(id, &Anfrage::zustaendig, makler, std::move(aufruf));
}

QCoro::Task<void> AnfragenModell::gelesenMarkieren(QUuid id, AnfragenDaten& daten, const QDateTime& jetzt,
                                                   Abbruch abbruch) {
    const std::optional<Anfrage> a = anfrage(id);
    if (!a || !a->ungelesen()) co_return;
    std::function<QCoro::Task<void>()> aufruf = [&daten, id, abbruch]() { return daten.gelesenMarkieren(id, abbruch); };
    const std::optional<QDateTime> wert = jetzt;
    // The change was undone and the list shows the entry as it was.
    (void)co_await versucht(aendern<std::optional<QDateTime>>(id, &Anfrage::gelesen, wert, std::move(aufruf)));
}

QCoro::Task<void> AnfragenModell::kontaktiertMarkieren(QUuid id, AnfragenDaten& daten, Abbruch abbruch) {
    const std::optional<Anfrage> a = anfrage(id);
    if (!a || a->stand != Anfrage::Stand::neu) co_return;
    // The change was undone and the list shows the entry as it was.
    (void)co_await versucht(standSetzen(id, Anfrage::Stand::kontaktiert, daten, abbruch));
}

QCoro::Task<void> AnfragenModell::loeschen(QUuid id, AnfragenDaten& daten, Abbruch abbruch) {
    co_await daten.loeschen(id, abbruch);
    QList<Anfrage> liste = m_liste;
    liste.removeIf([&](const Anfrage& a) { return a.id == id; });
    setzeListe(std::move(liste));
}

QCoro::Task<Kontakt> AnfragenModell::uebernehmen(QUuid id, AnfragenDaten& daten, KontakteModell& kontakte,
                                                 Abbruch abbruch) {
    const quint64 epoche = m_epoche;
    Kontakt kontakt = co_await daten.alsKontaktUebernehmen(id, abbruch);
    // After a reset the answer belongs to a session that is gone.
    if (epoche != m_epoche) co_return kontakt;
    const int i = platz(id);
    if (i >= 0) {
        QList<Anfrage> liste = m_liste;
        liste[i].kontaktID = kontakt.id;
        setzeListe(liste);
        if (liste[i].stand == Anfrage::Stand::neu) {
            liste[i].stand = Anfrage::Stand::kontaktiert;
            setzeListe(std::move(liste));
        }
    }
    kontakte.uebernehmen(kontakt);
    co_return kontakt;
}

void AnfragenModell::zuruecksetzen() {
    ++m_generation;
    ++m_epoche;
    setzeListe({});
    setzeMakler({});
    setzeLaden(Ladestand::nochNicht());
}
