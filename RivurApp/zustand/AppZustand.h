#pragma once

#include "kern/Aufgaben.h"
#include "services/Tipps.h"
#include "services/Wachsperre.h"
#include "zustand/AppSitzung.h"
#include "zustand/Bestaende.h"
#include "zustand/BestandModell.h"
#include "zustand/DesktopSucheBetrieb.h"
#include "zustand/GuideModell.h"
#include "zustand/ImportModell.h"
#include "zustand/ImportUebergabe.h"
#include "zustand/KalenderSpiegel.h"
#include "zustand/Navigation.h"
#include "zustand/OfflineVorladen.h"
#include "zustand/PushAnschluss.h"
#include "zustand/Spruenge.h"
#include "zustand/TabellenSchalter.h"
#include "zustand/Umgebung.h"
#include "zustand/WidgetPflege.h"

#include <QObject>

// The one application state: it runs the session's lifecycle (start, sign-out, reloads) and
// hands out its parts, each with one job. A view model gets the parts it needs.
class AppZustand : public QObject {
    Q_OBJECT
public:
    explicit AppZustand(Umgebung umgebung, QObject* eltern = nullptr);

    // The parts.
    AppSitzung& sitzung() { return m_sitzung; }
    Navigation& navigation() { return m_navigation; }
    Bestaende& bestaende() { return m_bestaende; }
    Umgebung& umgebung() { return m_umgebung; }
    const Umgebung& umgebung() const { return m_umgebung; }
    Spruenge& spruenge() { return m_spruenge; }
    KalenderSpiegel& kalenderSpiegel() { return m_kalender; }
    DesktopSucheBetrieb& desktopSuche() { return m_desktopSuche; }
    WidgetPflege& widget() { return m_widget; }
    ImportUebergabe& uebergabe() { return m_uebergabe; }
    // For the whole run; a sign-out empties the guide's open conversation and drops the shown
    // import and the OpenImmo takeover.
    GuideModell& guide() { return m_guide; }
    ImportModell& importe() { return m_importe; }
    BestandModell& bestand() { return m_bestand; }
    // The tips (one a day in the whole application) and the areas' list/table switches.
    TippDienst& tipps() { return m_tipps; }
    TabellenSchalter& tabellen() { return m_tabellen; }

    // Short ways to what the parts hold.
    bool istDemo() const { return m_umgebung.demo; }
    Einstellungen& einstellungen() { return m_umgebung.einstellungen; }
    Uhr& uhr() const { return m_umgebung.uhr; }
    const Dienste& dienste() const { return m_umgebung.dienste; }
    NetzLage& netz() const { return *m_umgebung.netz; }
    ObjekteModell& objekte() { return m_bestaende.objekte(); }
    TermineModell& termine() { return m_bestaende.termine(); }
    UploadWarteschlange& uploads() { return m_bestaende.uploads(); }
    BausteineModell& bausteine() { return m_bestaende.bausteine(); }
    KontakteModell& kontakte() { return m_bestaende.kontakte(); }
    AnfragenModell& anfragen() { return m_bestaende.anfragen(); }
    MitteilungenModell& mitteilungen() { return m_bestaende.mitteilungen(); }
    std::optional<QUuid> nutzerID() const { return m_sitzung.nutzerID(); }
    quint64 sitzungsGeneration() const { return m_sitzung.generation(); }

    // The session: restores it, then delivers the waiting link.
    QCoro::Task<void> sitzungStarten(Abbruch abbruch = {});
    QCoro::Task<void> allesNeuLaden(Abbruch abbruch = {});
    // The frame's first loads after sign-in, each only when its store never loaded, then the
    // offline preload (live mode only).
    QCoro::Task<void> ersteLaden(Abbruch abbruch = {});
    // The main window became active again: signed in, the notifications are reloaded, or all
    // data while the data on screen come from the offline store.
    void aktivieren();
    // The root view's network watch: the banner's offline state follows the network path; back
    // online while signed in, all data are reloaded first. Ends with the stream or the token.
    QCoro::Task<void> netzBeobachten(Abbruch abbruch);
    // The frame's realtime task: 0.4 s after each new notification of the user the
    // notifications and then the inquiries are reloaded. Ends with the stream or the token.
    QCoro::Task<void> mitteilungenFolgen(MitteilungsDaten& daten, Abbruch abbruch);
    void zuruecksetzen() { m_sitzung.zuruecksetzen(); }
    QCoro::Task<void> abmelden(Abbruch abbruch = {});
    // The desktop notifications: the count goes to the badge, a reset sets it to 0, realtime
    // reloads show new ones, a sign-out outside demo mode closes them.
    void setzePush(PushAnschluss& push);
    PushAnschluss* push() const { return m_push; }
    // Signed in: restores the upload queue and starts it (after sign-in and on each activation).
    void uploadsStarten();
    // Replaces the keep-awake hold the upload queue takes while it works (tests).
    void setzeWachsperre(Wachsperre& sperre) { m_wachsperre = &sperre; }
    // Tasks started by the state and its parts; tests wait on them.
    AufgabenBereich& aufgaben() { return m_aufgaben; }

private:
    void startorteAnwenden();
    void abmeldenBeginnt();
    OfflineVorladen::Quellen vorladeQuellen();

    Umgebung m_umgebung;
    PushAnschluss* m_push = nullptr;
    AppSitzung m_sitzung;
    Navigation m_navigation;
    LogindWachsperre m_logind;
    Wachsperre* m_wachsperre = &m_logind;
    Bestaende m_bestaende;
    OfflineVorladen m_vorladen;
    GuideModell m_guide;
    TabellenSchalter m_tabellen{m_umgebung.einstellungen};
    ImportModell m_importe;
    BestandModell m_bestand;
    TippDienst m_tipps{m_umgebung.einstellungen, m_umgebung.uhr};
    ImportUebergabe m_uebergabe;
    Spruenge m_spruenge;
    KalenderSpiegel m_kalender;
    WidgetPflege m_widget;
    DesktopSucheBetrieb m_desktopSuche;
    AufgabenBereich m_aufgaben{this};
};
