/*
 * Stands between the app's shared state and the main frame: it passes on navigation signals and
 * requests, and runs the background work of a signed-in session. The rows come from the list
 * bereiche(), whose order gives the row numbers used in both directions. Choosing a row or closing
 * a sheet just changes the navigation, and the view hears of it through the forwarded signals.
 * starten begins the work once; the two upkeep runs are restarted whenever their data changes.
 */
#include "fenster/AppRahmenModell.h"

#include "aufbau/Bereich.h"
#include "zustand/AppZustand.h"

AppRahmenModell::AppRahmenModell(AppZustand& zustand, QObject* eltern) : QObject(eltern), m_zustand(zustand) {
    for (const Bereich& b : bereiche())
        if (b.zaehlerFolgen) b.zaehlerFolgen(m_zustand, this, [this] { emit zaehlerGeaendert(); });
    Navigation& n = m_zustand.navigation();
    connect(&n, &Navigation::bereichGeaendert, this, &AppRahmenModell::bereichGeaendert);
    connect(&n, &Navigation::guideOffenGeaendert, this, &AppRahmenModell::guideOffenGeaendert);
    connect(&n, &Navigation::blattGeaendert, this, &AppRahmenModell::blattGeaendert);
    connect(&m_zustand.tabellen(), &TabellenSchalter::objekteGeaendert, this, [this] {
        // A section that is not on screen needs no rebuild, since the view creates it afresh when
        // it is chosen.
        if (bereich() == Navigation::Bereich::objekte) emit bereichNeu();
    });
}

QList<AppRahmenModell::Zeile> AppRahmenModell::zeilen() const {
    QList<Zeile> z;
    // A section without a counting function gets 0, for which no badge is drawn.
    for (const Bereich& b : bereiche()) z.append({b.art, b.titel, b.symbol, b.zaehler ? b.zaehler(m_zustand) : 0});
    return z;
}

Navigation::Bereich AppRahmenModell::bereich() const { return m_zustand.navigation().bereich(); }

int AppRahmenModell::gewaehlteZeile() const {
    const auto& alle = bereiche();
    for (int i = 0; i < alle.size(); ++i)
        if (alle.at(i).art == bereich()) return i;
    // No row matches the current section; as the list's current row, -1 means no selection.
    return -1;
}

void AppRahmenModell::zeileWaehlen(int zeile) {
    // The list reports -1 when its selection is cleared; that must not change the section.
    if (zeile < 0 || zeile >= bereiche().size()) return;
    m_zustand.navigation().setzeBereich(bereiche().at(zeile).art);
}

bool AppRahmenModell::guideOffen() const { return m_zustand.navigation().guideOffen(); }

void AppRahmenModell::setzeGuideOffen(bool offen) { m_zustand.navigation().setzeGuideOffen(offen); }

const std::optional<Navigation::Blatt>& AppRahmenModell::blatt() const { return m_zustand.navigation().blatt(); }

void AppRahmenModell::blattSchliessen() { m_zustand.navigation().schliessen(); }

void AppRahmenModell::starten() {
    // The view calls this on every show, but the connections and tasks below must be set up once.
    if (m_gestartet) return;
    m_gestartet = true;
    Navigation& n = m_zustand.navigation();
    if (auto sprung = n.wartenderSprung()) {
        // Cleared before jumping, so that the request is used up and cannot be carried out twice;
        // sprung holds its own copy.
        n.setzeWartenderSprung(std::nullopt);
        m_zustand.spruenge().springen(*sprung);
    }
    connect(&n, &Navigation::offenesZielGeaendert, this, &AppRahmenModell::zielPruefen);
    // A target set before the connection above has already signalled, so it is picked up by hand.
    zielPruefen();
    // Both upkeep runs start once on screen and again after each change of their lists.
    connect(&m_zustand.objekte(), &ObjekteModell::listeGeaendert, this, &AppRahmenModell::desktopSuchePflegen);
    connect(&m_zustand.kontakte(), &KontakteModell::listeGeaendert, this, &AppRahmenModell::desktopSuchePflegen);
    connect(&m_zustand.objekte(), &ObjekteModell::termineGeaendert, this, &AppRahmenModell::kalenderPflegen);
    connect(&m_zustand.termine(), &TermineModell::termineGeaendert, this, &AppRahmenModell::kalenderPflegen);
    desktopSuchePflegen();
    kalenderPflegen();
    // The first loads after sign-in, each only when its store never loaded.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.ersteLaden(ab); });
    // A new notification of the user reloads the notifications and then the inquiries.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await m_zustand.mitteilungenFolgen(m_zustand.dienste().mitteilungen, ab);
    });
}

void AppRahmenModell::zielPruefen() {
    Navigation& n = m_zustand.navigation();
    if (!n.offenesZiel()) return;
    // Copied first, because the next line empties the place it came from. Should that clearing
    // trigger this method again, the nested call finds no target and returns.
    const MitteilungsZiel ziel = *n.offenesZiel();
    n.setzeOffenesZiel(std::nullopt);
    m_zustand.spruenge().zielOeffnen(ziel, false);
}

void AppRahmenModell::desktopSuchePflegen() {
    // The old run is cancelled before emplace destroys its handle and makes a new one. After three
    // quick list changes two runs have been told to stop and the third carries on with the newest
    // state.
    if (m_desktopSucheLauf) m_desktopSucheLauf->abbrechen();
    m_desktopSucheLauf.emplace();
    m_aufgaben.starten(m_desktopSucheLauf->abbruch(),
                       [this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.desktopSuche().pflegen(ab); });
}

void AppRahmenModell::kalenderPflegen() {
    // Has a handle of its own, so a changed contact list restarts the search upkeep without
    // cutting off a calendar run.
    if (m_kalenderLauf) m_kalenderLauf->abbrechen();
    m_kalenderLauf.emplace();
    m_aufgaben.starten(m_kalenderLauf->abbruch(),
                       [this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.kalenderSpiegel().pflegen(ab); });
}
