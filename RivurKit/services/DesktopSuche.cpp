/*
 * Replaces a group in the index by deleting its domain and adding the whole list again, unless the
 * list's hash equals that of the last successful write. Each operation takes the turn with
 * `anstellen` and must give it back with `freigeben` on every way out, or all later ones wait
 * forever.
 */
#include "services/DesktopSuche.h"

#include "kern/json/Streuwert.h"

#include <exception>

size_t qHash(const SuchEintrag& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.adresse << e.titel << e.zeile << e.worte << e.telefon << e.email).wert();
}

QString DesktopSuche::text(Gruppe gruppe) {
    return gruppe == Gruppe::objekte ? QStringLiteral("objekte") : QStringLiteral("kontakte");
}

// Availability is asked once, here; an index that becomes available later stays unused.
DesktopSuche::DesktopSuche(SuchIndex* index) : m_index(index && index->verfuegbar() ? index : nullptr) {}

size_t DesktopSuche::streuwert(const QList<SuchEintrag>& eintraege) { return (Streuwert() << eintraege).wert(); }

SuchElement DesktopSuche::element(const SuchEintrag& eintrag, Gruppe gruppe) {
    SuchElement e;
    e.kennung = eintrag.adresse;
    e.domaene = text(gruppe);
    e.art = gruppe == Gruppe::kontakte ? SuchElement::Art::kontakt : SuchElement::Art::inhalt;
    e.titel = eintrag.titel;
    e.beschreibung = eintrag.zeile;
    e.worte = eintrag.worte;
    if (eintrag.telefon) e.telefone = {*eintrag.telefon};
    if (eintrag.email) e.emails = {*eintrag.email};
    e.anrufbar = eintrag.telefon.has_value();
    e.laeuftNieAb = true;
    return e;
}

namespace {
// Always suspends and parks the coroutine in the queue; `freigeben` resumes it.
struct Warten {
    std::deque<std::coroutine_handle<>>& reihe;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { reihe.push_back(h); }
    void await_resume() const noexcept {}
};
}  // namespace

QCoro::Task<void> DesktopSuche::anstellen() {
    if (m_belegt) co_await Warten{m_wartende};
    m_belegt = true;
}

void DesktopSuche::freigeben() {
    if (m_wartende.empty()) {
        m_belegt = false;
        return;
    }
    // The turn passes straight to the next waiter; it stays taken.
    auto naechster = m_wartende.front();
    m_wartende.pop_front();
    m_belegt = false;
    // Last, because the waiter runs inside this call up to its next suspension, sets `m_belegt`
    // again and may itself reach `freigeben`.
    naechster.resume();
}

QCoro::Task<void> DesktopSuche::eintragen(QList<SuchEintrag> eintraege, Gruppe gruppe) {
    if (!m_index) co_return;
    co_await anstellen();
    const size_t h = streuwert(eintraege);
    // Compared only after the turn is taken, so the result of the preceding write counts.
    if (m_zuletzt.contains(gruppe) && m_zuletzt.value(gruppe) == h) {
        freigeben();
        co_return;
    }
    try {
        co_await m_index->domaeneLoeschen(text(gruppe));
        QList<SuchElement> elemente;
        elemente.reserve(eintraege.size());
        for (const auto& e : eintraege) elemente << element(e, gruppe);
        co_await m_index->hinzufuegen(std::move(elemente));
        m_zuletzt.insert(gruppe, h);
    } catch (const std::exception&) {
        // The domain may be deleted or half filled now; without the hash the next call writes even
        // an unchanged list.
        m_zuletzt.remove(gruppe);
    }
    freigeben();
}

QCoro::Task<void> DesktopSuche::leeren() {
    m_zuletzt.clear();
    if (!m_index) co_return;
    co_await anstellen();
    // Cleared again, since a write that ran during the wait may have stored its hash.
    m_zuletzt.clear();
    try {
        co_await m_index->allesLoeschen();
    } catch (const std::exception&) {}
    freigeben();
}
