/*
 * Holds the state behind the accounts screen and changes it through tasks in its own scope. A load
 * fetches configurations, status and the right to change, and publishes them together with one
 * signal. Switching on writes directly, switching off first counts the running listings and may
 * wait for an answer; both end in `schalten`, which writes and then loads again. The load counter
 * decides which load may store its answers.
 */
#include "bereiche/portale/PortaleModell.h"

#include "daten/PortalDaten.h"
#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

PortaleModell::PortaleModell(PortalDaten& daten, const Katalog& katalog, std::optional<QString> probe, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_katalog(katalog), m_probeOffen(std::move(probe)) {}

std::optional<QString> PortaleModell::probeAus(const Einstellungen& einstellungen) {
    return einstellungen.text(QStringLiteral("RivurPortal"));
}

QString PortaleModell::text(const QString& schluessel, const QString& ersatz) const {
    // Without portal texts in the catalog the caller's fallback is returned as it is.
    return m_katalog.portale ? m_katalog.portale->text(schluessel, ersatz) : ersatz;
}

QString PortaleModell::titel() const {
    return m_katalog.portale ? m_katalog.portale->titel : KatalogPortale::standardTitel;
}

QList<PortaleModell::Portal> PortaleModell::portale() const {
    return m_katalog.portale ? m_katalog.portale->liste : QList<Portal>();
}

std::optional<PortalKonfiguration> PortaleModell::konfiguration(const QString& portal) const {
    for (const PortalKonfiguration& k : m_konfig)
        if (k.portal_id == portal) return k;
    return std::nullopt;
}

PortaleModell::Zeile PortaleModell::zeile(const Portal& portal) const {
    const auto k = konfiguration(portal.id);
    const std::optional<PortalZugang> zugang = k ? k->credentials : std::nullopt;
    Zeile z;
    z.verbunden = PortalRegeln::verbunden(portal.id, zugang, m_is24);
    z.an = k && k->is_active;
    // No value means no test to show, which differs from a failed one; the portal with `is24ID`
    // never gets a value here.
    if (portal.id != PortalRegeln::is24ID && k)
        if (const auto test = letzterTest(*k)) z.testOk = test->ok;
    z.anbieterFehlt = PortalRegeln::anbieterFehlt(portal.id, zugang);
    return z;
}

void PortaleModell::laden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await ladenAblauf(ab); });
}

QCoro::Task<void> PortaleModell::ladenAblauf(Abbruch ab) {
    // With a second load started, the counter is 2; the first still carries 1 and drops its
    // answers, even if it ends last.
    const quint64 generation = ++m_generation;
    PortalDaten* daten = &m_daten;
    // The three reads run side by side; each is awaited, also after an earlier one failed.
    auto konfigAufgabe = daten->konfigurationen(ab);
    auto statusAufgabe = daten->is24Status(ab);
    auto rechtAufgabe = daten->darfAendern(ab);
    std::optional<QList<PortalKonfiguration>> konfig;
    // The outer optional says whether the read succeeded, the inner whether there is a status at
    // all.
    std::optional<std::optional<Is24Status>> status;
    std::optional<RivurFehler> fehler;
    bool abgebrochen = false;
    try {
        if (auto v = co_await versucht(std::move(konfigAufgabe)))
            konfig = std::move(v.wert());
        else
            fehler = v.fehler();
    } catch (const Abgebrochen&) {
        // Not a task's failure: a cancellation, held until all three reads have ended.
        abgebrochen = true;
    }
    try {
        if (auto v = co_await versucht(std::move(statusAufgabe)))
            status = std::move(v.wert());
        else if (!fehler)
            fehler = v.fehler();
    } catch (const Abgebrochen&) {
        // Not a task's failure: a cancellation, held until all three reads have ended.
        abgebrochen = true;
    }
    bool recht = true;
    try {
        // Without an answer the right stays granted; the server refuses what it does not allow.
        if (auto v = co_await versucht(std::move(rechtAufgabe))) recht = v.wert();
    } catch (const Abgebrochen&) {
        // Not a task's failure: a cancellation, held until all three reads have ended.
        abgebrochen = true;
    }
    // Thrown before any member is written, so a cancelled load leaves the state as it was.
    if (abgebrochen) throw Abgebrochen{};
    // Only the newest load writes.
    if (generation != m_generation) co_return;
    // Stored even if the status read failed; `m_geladen` then keeps its earlier value.
    if (konfig) m_konfig = std::move(*konfig);
    // The first failure is the one reported: configurations before status. A failed read of the
    // right does not count.
    if (fehler || !status) {
        m_ladeFehler = fehler ? fehler->meldung() : RivurFehler::unbekannt({}).meldung();
        emit geaendert();
        co_return;
    }
    m_is24 = std::move(*status);
    m_darfAendern = recht;
    m_ladeFehler.reset();
    m_geladen = true;
    emit geaendert();
    if (m_probeOffen && m_katalog.portale) {
        for (const Portal& p : m_katalog.portale->liste)
            if (p.id == *m_probeOffen) {
                // Cleared before opening, so later loads do not open the sheet again. An id not in
                // the catalog stays pending.
                m_probeOffen.reset();
                oeffnen(p);
                break;
            }
    }
}

void PortaleModell::oeffnen(const Portal& portal) {
    m_offen = portal;
    emit blattOeffnen(portal);
}

void PortaleModell::blattGeschlossen() {
    m_offen.reset();
    laden();
}

// On needs no question. Off asks only from one running listing upwards: 0 switches at once, 3
// stores the request and asks.
void PortaleModell::umschalten(const Portal& portal, bool an) {
    if (an) {
        schalten(portal, true);
        return;
    }
    m_aufgaben.starten([this, portal](Abbruch ab) -> QCoro::Task<void> {
        PortalDaten* daten = &m_daten;
        const int n = co_await daten->laufendeObjekte(portal.id, ab);
        if (n < 1) {
            schalten(portal, false);
            co_return;
        }
        m_abschalten = Abschalten{portal, n};
        emit abschaltenFragen(*m_abschalten);
    });
}

void PortaleModell::abschaltenBeantworten(bool ausschalten) {
    // A second answer, or one without a question, does nothing.
    if (!m_abschalten) return;
    // Copied first, because the reset destroys the original.
    const Portal portal = m_abschalten->portal;
    m_abschalten.reset();
    if (ausschalten) schalten(portal, false);
}

void PortaleModell::schalten(const Portal& portal, bool an) {
    // Set and announced before the task starts, so the row shows progress at once.
    m_schaltet = portal.id;
    emit geaendert();
    m_aufgaben.starten(
        [this, portal, an](Abbruch ab) -> QCoro::Task<void> { co_await schaltenAblauf(portal, an, ab); });
}

QCoro::Task<void> PortaleModell::schaltenAblauf(Portal portal, bool an, Abbruch ab) {
    PortalDaten* daten = &m_daten;
    std::optional<RivurFehler> fehler;
    if (const auto versuch = co_await versucht(daten->aktivSetzen(portal.id, portal.name, an, ab)); !versuch)
        fehler = versuch.fehler();
    if (fehler) {
        // No reload after a failure: the row returns to the stored state and the message explains
        // why.
        m_meldung = fehler->meldung();
        m_schaltet.reset();
        emit geaendert();
        co_return;
    }
    m_meldung.reset();
    // Awaited before `m_schaltet` is cleared, so the switch normally reappears with the new state,
    // not the old one.
    co_await ladenAblauf(ab);
    m_schaltet.reset();
    emit geaendert();
}
