#include "zustand/AnfragenModell.h"

#include <algorithm>

AnfragenModell::AnfragenModell(QObject* eltern) : QObject(eltern) {}

void AnfragenModell::setzeListe(QList<Anfrage> neu) {
    if (neu == m_liste) return;
    m_liste = std::move(neu);
    emit listeGeaendert();
}

void AnfragenModell::setzeMakler(QList<Makler> neu) {
    if (neu == m_makler) return;
    m_makler = std::move(neu);
    emit maklerGeaendert();
}

void AnfragenModell::setzeLaden(Ladestand neu) {
    if (neu == m_laden) return;
    m_laden = std::move(neu);
    emit ladenGeaendert();
}

std::optional<Anfrage> AnfragenModell::anfrage(const QUuid& id) const {
    for (const Anfrage& a : m_liste)
        if (a.id == id) return a;
    return std::nullopt;
}

int AnfragenModell::ungeleseneAnzahl() const {
    return static_cast<int>(
        std::count_if(m_liste.begin(), m_liste.end(), [](const Anfrage& a) { return a.ungelesen(); }));
}

QCoro::Task<void> AnfragenModell::ladenAusfuehren(AnfragenDaten& daten, Abbruch abbruch) {
    const quint64 generation = ++m_generation;
    const Ladestand vorher = m_laden;
    if (m_liste.isEmpty()) setzeLaden(Ladestand::laedt());
    AbbruchQuelle maklerStopp;
    VerbundenerAbbruch maklerAbbruch(abbruch, maklerStopp.abbruch());
    auto anfragenAufgabe = daten.anfragenLaden(abbruch);
    auto maklerAufgabe = daten.maklerLaden(maklerAbbruch.abbruch());
    QList<Anfrage> anfragen;
    QList<Makler> makler;
    std::exception_ptr fehler;
    try {
        anfragen = co_await std::move(anfragenAufgabe);
    } catch (...) {
        fehler = std::current_exception();
    }
    // The brokers are not wanted after a failed inquiries read; their task still ends first.
    if (fehler) maklerStopp.abbrechen();
    try {
        makler = co_await std::move(maklerAufgabe);
    } catch (...) {
        if (!fehler) fehler = std::current_exception();
    }
    if (generation != m_generation) {
        if (abbruch.abgebrochen()) throw Abgebrochen();
        co_return;
    }
    if (fehler) {
        try {
            std::rethrow_exception(fehler);
        } catch (const Abgebrochen&) {
            if (m_laden.art() == Ladestand::Art::laedt) setzeLaden(vorher);
            throw;
        } catch (...) {
            setzeLaden(Ladestand::fehler(RivurFehler::aus(std::current_exception())));
            co_return;
        }
    }
    setzeListe(std::move(anfragen));
    setzeMakler(std::move(makler));
    setzeLaden(Ladestand::fertig());
}

QCoro::Task<void> AnfragenModell::ladenFallsNoetig(AnfragenDaten& daten, Abbruch abbruch) {
    if (m_laden.art() != Ladestand::Art::nochNicht) co_return;
    co_await ladenAusfuehren(daten, std::move(abbruch));
}

void AnfragenModell::zuruecksetzen() {
    ++m_generation;
    setzeListe({});
    setzeMakler({});
    setzeLaden(Ladestand::nochNicht());
}
