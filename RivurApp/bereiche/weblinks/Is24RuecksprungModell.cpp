/*
 * Decides how a returned sign-in ended: starten() refuses a cancelled, incomplete or unexpected
 * return on the spot and sends only the remaining ones to the portal. Each path ends in setzen(),
 * which stores the outcome for the page. Titles and texts come from the catalog, and each use
 * copes with its absence.
 */
#include "bereiche/weblinks/Is24RuecksprungModell.h"

#include "daten/PortalDaten.h"
#include "kern/WennAnders.h"

using Stand = Is24Ruecksprung::Stand;

Is24RuecksprungModell::Is24RuecksprungModell(std::optional<QString> oauthToken, std::optional<QString> verifier,
                                             bool abgebrochen, PortalDaten& portale,
                                             const std::optional<KatalogPortale>& katalog, Erwartet erwartet,
                                             QObject* eltern)
    : QObject(eltern),
      m_oauthToken(std::move(oauthToken)),
      m_verifier(std::move(verifier)),
      m_abgebrochen(abgebrochen),
      m_portale(portale),
      m_katalog(katalog),
      m_erwartet(std::move(erwartet)) {}

const KatalogPortale::Is24::Ruecksprung* Is24RuecksprungModell::texte() const {
    // Points into the catalog held by reference, so callers fetch it anew and do not keep it
    // across a wait.
    return m_katalog ? &m_katalog->is24.ruecksprung : nullptr;
}

QString Is24RuecksprungModell::titel() const {
    if (!m_ergebnis) return {};
    const auto* t = texte();
    switch (m_ergebnis->stand) {
    // Only a success has a title without the catalog; a warning or an error then has an empty one.
    case Stand::ok: return t ? t->titelOk : titelOhneKatalog;
    case Stand::warn: return t ? t->titelWarnung : QString();
    case Stand::error: return t ? t->titelFehler : QString();
    }
    return {};
}

QString Is24RuecksprungModell::arbeitet() const { return texte() ? texte()->arbeitet : QString(); }

void Is24RuecksprungModell::setzen(Ergebnis ergebnis) {
    setzeWennAnders(m_ergebnis, std::move(ergebnis), this, &Is24RuecksprungModell::geaendert);
}

void Is24RuecksprungModell::starten() {
    if (m_gestartet || m_ergebnis) return;
    m_gestartet = true;
    const auto* t = texte();
    // Checked first, so a cancelled return that also lacks its token gets the text for cancelling
    // and not the one for missing values.
    if (m_abgebrochen) {
        setzen({Stand::error, t ? t->abgebrochen : QString()});
        return;
    }
    // An empty value counts as missing. Past this point both optionals hold a value, which the
    // dereferences below rely on.
    if (!m_oauthToken || m_oauthToken->isEmpty() || !m_verifier || m_verifier->isEmpty()) {
        setzen({Stand::error, t ? t->fehlt : QString()});
        return;
    }
    // A missing function refuses the return too; calling an empty std::function would throw.
    if (!m_erwartet || !m_erwartet(*m_oauthToken)) {
        setzen({Stand::error, t ? t->fehlgeschlagen : QString()});
        return;
    }
    m_aufgaben.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            const Is24Ruecksprung antwort = co_await m_portale.is24Abschliessen(*m_oauthToken, *m_verifier, ab);
            // Read again because the catalog may have changed during the wait.
            const auto* t = texte();
            // Without texts the answer is not graded: it counts as ok with no text, and titel()
            // supplies the fixed title.
            if (!t) {
                setzen({Stand::ok, QString()});
                co_return;
            }
            const auto [stand, text] = antwort.stand(*t);
            setzen({stand, text});
        },
        [this](const QString& satz) {
            setzen({Stand::error, satz});
        });
}
