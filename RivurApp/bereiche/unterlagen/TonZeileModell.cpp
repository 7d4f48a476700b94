/*
 * Fetches a note's address, makes a player for it and follows the playback by polling. Preparing
 * and toggling run as tasks in m_aufgaben; the position loop has a scope of its own in m_wache,
 * made anew for each start of playback. Changes of the shown state are announced through
 * geaendert, on which the row reads everything again. Playback needs a player, so toggling
 * prepares one first when it is missing.
 */
#include "bereiche/unterlagen/TonZeileModell.h"

#include "daten/BildDaten.h"
#include "kern/Abgefangen.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"

#include <cmath>

TonZeileModell::TonZeileModell(Unterlage datei, std::optional<KatalogUnterlagen> katalog, BildDaten& bilder, Uhr& uhr,
                               TonSpielerFabrik fabrik, std::function<bool()> ausgabeDa, QObject* eltern)
    : QObject(eltern),
      m_datei(std::move(datei)),
      m_katalog(std::move(katalog)),
      m_bilder(bilder),
      m_uhr(uhr),
      m_fabrik(std::move(fabrik)),
      m_ausgabeDa(std::move(ausgabeDa)) {}

// The watch reads m_spieler, so its scope goes first, and then the sound is stopped.
TonZeileModell::~TonZeileModell() {
    m_wache.reset();
    if (m_spieler) m_spieler->pausieren();
}

QString TonZeileModell::zeitText(double sekunden) {
    // 65.5 rounds to 66 and gives 1:06; NaN or infinity counts as 0 and gives 0:00.
    const long long s = std::isfinite(sekunden) ? std::llround(sekunden) : 0;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

double TonZeileModell::fortschritt() const {
    if (m_dauer <= 0) return 0;
    return std::min(1.0, std::max(0.0, m_position / m_dauer));
}

QString TonZeileModell::angezeigteZeit() const { return zeitText(m_spielt || m_position > 0 ? m_position : m_dauer); }

void TonZeileModell::transkriptUmschalten() {
    m_transkriptOffen = !m_transkriptOffen;
    emit geaendert();
}

QString TonZeileModell::transkriptTitel() const {
    if (!m_katalog) return {};
    return m_katalog->text(m_transkriptOffen ? QStringLiteral("transkriptAusblenden")
                                             : QStringLiteral("transkriptAnzeigen"));
}

QCoro::Task<void> TonZeileModell::vorbereiten() {
    if (m_spieler) co_return;
    if (m_bereitung) {
        co_await m_bereitung->warten(m_aufgaben.abbruch());
        co_return;
    }
    Versprechen<bool> bereitung;
    // The local value is still needed after the member is reset. The member is cleared before the
    // waiters are released, so a waiter that resumes at once finds no preparation marked as
    // running.
    m_bereitung = bereitung;
    try {
        co_await bereiten();
    } catch (...) {
        // Not a task's failure: the preparation's end, whatever it was, frees its waiters and goes on.
        m_bereitung.reset();
        bereitung.erfuellen(false);
        throw;
    }
    m_bereitung.reset();
    bereitung.erfuellen(true);
}

QCoro::Task<void> TonZeileModell::bereiten() {
    const std::optional<QString> pfad = m_datei.speicherPfad();
    // Without a path or an address the preparation ends quietly: no error text and no player, so
    // the next showing or click tries again.
    if (!pfad || pfad->isEmpty()) co_return;
    const std::optional<BildAdressen> adressen = co_await m_bilder.bildAdresse(*pfad, m_aufgaben.abbruch());
    if (!adressen || adressen->original.isEmpty()) co_return;
    // This test must come before the player is made, so that none exists to play into a missing
    // output.
    if (m_ausgabeDa && !m_ausgabeDa()) {
        m_fehler = keineAusgabeText;
        emit geaendert();
        co_return;
    }
    m_spieler = m_fabrik();
    if (!m_spieler) {
        // No player without the media module: the row says so instead of playing.
        m_fehler = Medien::fehltText;
        emit geaendert();
        co_return;
    }
    // The callback is set before the source, so a length reported during loading is not missed; a
    // length already known afterwards is read directly below.
    m_spieler->dauerBekannt = [this](double d) {
        if (std::isfinite(d) && d != m_dauer) {
            m_dauer = d;
            emit geaendert();
        }
    };
    m_spieler->setzeQuelle(adressen->original);
    if (const double d = m_spieler->dauer(); std::isfinite(d)) m_dauer = d;
    emit geaendert();
}

QCoro::Task<void> TonZeileModell::umschalten() {
    if (!m_spieler) co_await vorbereiten();
    // The preparation can end without a player, so this is tested again after the wait.
    if (!m_spieler) co_return;
    if (m_spielt)
        m_spieler->pausieren();
    else
        m_spieler->spielen();
    setzeSpielt(!m_spielt);
}

void TonZeileModell::entfernt() {
    if (m_spieler) m_spieler->pausieren();
    setzeSpielt(false);
}

void TonZeileModell::setzeSpielt(bool an) {
    if (m_spielt == an) return;
    m_spielt = an;
    // The watch runs only while playing; a change replaces it.
    m_wache.reset();
    if (an) {
        m_wache = std::make_unique<AufgabenBereich>(this);
        m_wache->starten([this](Abbruch ab) { return beobachten(ab); });
    }
    emit geaendert();
}

void TonZeileModell::ablesen() {
    const double p = m_spieler->position();
    m_position = std::isfinite(p) ? p : 0;
    if (const double d = m_spieler->dauer(); std::isfinite(d)) m_dauer = d;
}

QCoro::Task<void> TonZeileModell::beobachten(Abbruch abbruch) {
    while (m_spielt && !abbruch.abgebrochen()) {
        if (m_spieler) {
            ablesen();
            // With a length of 10 s the end counts from 9.95 s. While the length is 0 no end is
            // detected.
            if (m_dauer > 0 && m_position >= m_dauer - endeToleranz) {
                m_spieler->pausieren();
                m_spieler->zumAnfang();
                m_position = 0;
                // The flag is cleared directly: setzeSpielt would reset m_wache, the scope this
                // loop itself runs in.
                m_spielt = false;
                emit geaendert();
                co_return;
            }
            emit geaendert();
        }
        co_await m_uhr.warten(takt, abbruch);
    }
}

void TonZeileModell::vorbereitenStarten() {
    m_aufgaben.starten([this](Abbruch) { return vorbereiten(); });
}

void TonZeileModell::umschaltenStarten() {
    m_aufgaben.starten([this](Abbruch) { return umschalten(); });
}
