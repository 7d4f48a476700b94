#pragma once

#include "bereiche/guide/GuideModell.h"
#include "kern/Aufgaben.h"
#include "kiimport/Eingang.h"
#include "model/Schnappschuss.h"
#include "model/WidgetDienst.h"
#include "services/DateiKalender.h"
#include "services/KalenderDienst.h"
#include "services/DesktopSuche.h"
#include "services/SuchIndex.h"
#include "services/Tipps.h"
#include "services/Wachsperre.h"
#include "zustand/Bestaende.h"
#include "zustand/Navigation.h"
#include "zustand/OfflineVorladen.h"
#include "zustand/AppSitzung.h"
#include "zustand/BestandModell.h"
#include "zustand/DesktopSuchePflege.h"
#include "zustand/ImportModell.h"
#include "zustand/TabellenSchalter.h"
#include "zustand/Umgebung.h"

#include <QObject>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

class PushDienst;

// The one application state, a holder of parts with one job each: the session (`AppSitzung`), the
// navigation with its one sheet request (`Navigation`), the shared stores (`Bestaende`) and the
// environment the start-up code built (`Umgebung`). It runs what spans parts: the session start
// and sign-out, the reloads, links and jumps, desktop search and calendar upkeep. A view model
// gets the parts it needs; a widget gets its view model.
class AppZustand : public QObject {
    Q_OBJECT
public:
    using Bereich = Navigation::Bereich;
    using LinkArt = Navigation::LinkArt;
    using NeuWeg = Navigation::NeuWeg;
    using Blatt = Navigation::Blatt;

    explicit AppZustand(Umgebung umgebung, QObject* eltern = nullptr);
    ~AppZustand() override;

    // The message of a password-reset link the authentication service refused.
    static inline const QString resetLinkUngueltig = QStringLiteral(
        "Der Link zum Zurücksetzen ist ungültig oder abgelaufen. Fordere unter „Passwort vergessen?“ einen neuen an.");

    // The parts.
    AppSitzung& sitzung() { return m_sitzung; }
    const AppSitzung& sitzung() const { return m_sitzung; }
    Navigation& navigation() { return m_navigation; }
    const Navigation& navigation() const { return m_navigation; }
    Bestaende& bestaende() { return m_bestaende; }
    const Umgebung& umgebung() const { return m_umgebung; }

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
    // The guide assistant, for the whole run; a sign-out empties its open conversation.
    GuideModell& guide() { return m_guide; }
    // The list/table switches of the listings and contacts areas.
    TabellenSchalter& tabellen() { return m_tabellen; }
    // The AI import, for the whole run; a sign-out or reset clears the shown import.
    ImportModell& importe() { return m_importe; }
    // The OpenImmo takeover, for the whole run; a sign-out or reset drops it.
    BestandModell& bestand() { return m_bestand; }
    // The in-application tips, one a day in the whole application.
    TippDienst& tipps() { return m_tipps; }
    std::optional<QUuid> nutzerID() const { return m_sitzung.nutzerID(); }

    // The listings area's way to its navigation fields until its screens take `Navigation`.
    const QList<QUuid>& objektPfad() const { return m_navigation.objektPfad(); }
    void setzeObjektPfad(QList<QUuid> wert) { m_navigation.setzeObjektPfad(std::move(wert)); }
    const std::optional<QString>& objektAbschnitt() const { return m_navigation.objektAbschnitt(); }
    void setzeObjektAbschnitt(std::optional<QString> wert) { m_navigation.setzeObjektAbschnitt(std::move(wert)); }
    void setzeBereich(Bereich wert) { m_navigation.setzeBereich(wert); }
    void objektZeigen(const QUuid& id) { m_navigation.objektZeigen(id); }

    // Session.
    QCoro::Task<void> sitzungStarten(Abbruch abbruch = {});
    // The waiting link becomes the link sheet when a user is signed in.
    void linkZustellen();
    QCoro::Task<void> allesNeuLaden(Abbruch abbruch = {});
    // The frame's first loads after sign-in, each only when its store never loaded, then the
    // offline preload.
    QCoro::Task<void> ersteLaden(Abbruch abbruch = {});
    // The main window became active again: signed in, the notifications are reloaded, or all
    // data while the data on screen come from the offline store.
    void aktivieren();
    // The root view's network watch: the banner's offline state follows the network path; when
    // the connection comes back while signed in, all data are reloaded before the next change is
    // taken. Ends with the path's stream or the token.
    QCoro::Task<void> netzBeobachten(Abbruch abbruch);
    // The frame's realtime task: 0.4 s after each new notification of the user the
    // notifications and then the inquiries are reloaded. Ends with the stream or the token.
    QCoro::Task<void> mitteilungenFolgen(MitteilungsDaten& daten, Abbruch abbruch);
    void zuruecksetzen() { m_sitzung.zuruecksetzen(); }
    QCoro::Task<void> abmelden(Abbruch abbruch = {});
    quint64 sitzungsGeneration() const { return m_sitzung.generation(); }
    // The desktop notifications: the model's count goes to its badge, a reset sets it to 0,
    // realtime reloads show new notifications, a sign-out outside demo mode closes them.
    void setzePush(PushDienst& push);
    PushDienst* push() const { return m_push; }
    // Restores the upload queue for the signed-in user and starts it: after sign-in and each
    // time the main window becomes active again. Nothing without a signed-in user.
    void uploadsStarten();

    // Links and jumps.
    // An address from outside, as its raw text: a "rivur:" jump first (scheme and host checked
    // before QUrl lower-cases them), else a web link; anything else is ignored.
    void oeffnen(const QString& adresse);
    // Waits in `wartenderSprung` while nobody is signed in.
    void springen(const Sprung& sprung);
    // Takes over the session a password-reset link carries; the loaded data stay only when the
    // same user was signed in. A refused link only sets `linkFehler`.
    QCoro::Task<void> passwortLinkEinloesen(QUrl adresse, Abbruch abbruch = {});
    void objektOeffnen(const QUuid& id);
    // Files or a link from outside: signed in and no import running, starts the import (files
    // first, else the link) and opens the new-listing sheet on it.
    // `abgelehnt`: the files refused before the import, shown with it.
    void importAnnehmen(QList<ImportDatei> dateien, std::optional<QString> link = std::nullopt,
                        QList<ImportAnmeldung::Abgelehnt> abgelehnt = {});
    // The share inbox: signed in, no import running and an inbox folder known, takes its oldest
    // delivery into `importAnnehmen` (files first, else the link; one with neither is dropped).
    // The inbox is read off the main thread, one look at a time; a look that fails is dropped.
    // Runs after the session start and each time the main window becomes active again.
    void eingangAbholen();
    // Whether a look at the inbox is under way (tests wait for its end).
    bool eingangLiest() const { return m_eingangLiest; }
    // Replaces the inbox folder (tests); none: no inbox.
    void setzeEingang(std::optional<QString> ordner) { m_eingang = std::move(ordner); }
    // A file handed to the application: read off the main thread (a regular file only, within
    // the import's limit), then handed to `importAnnehmen` once the session is known. Files
    // handed over in one turn of the event loop make one import.
    void dateiAnnehmen(const QString& pfad);
    // Asks the main window for the listing's own window (one per id; an open one comes forward).
    void objektFensterOeffnen(const QUuid& id) { emit objektFensterGewuenscht(id); }
    // Loads the inquiries first when the id is not among them (a failed load is the model's),
    // then shows it, also when it is still unknown.
    QCoro::Task<void> anfrageOeffnen(std::optional<QUuid> id, bool imKontaktbereich, Abbruch abbruch = {});
    // Closes an account sheet and moves to the target.
    void zielOeffnen(const MitteilungsZiel& ziel, bool imKontaktbereich);

    // Tasks started by the state itself (loads after a jump); tests wait on them.
    AufgabenBereich& aufgaben() { return m_aufgaben; }

    // Desktop search: the one index service, and what the main window frame runs after the
    // listings or contacts change.
    DesktopSuche& desktopSuche() { return *m_desktopSuche; }
    QCoro::Task<void> desktopSucheAktualisieren();
    QCoro::Task<void> desktopSuchePflegen(Abbruch abbruch);
    // Replaces the desktop's index (tests).
    void setzeSuchIndex(SuchIndex& index);
    // Replaces the keep-awake hold the upload queue takes while it works (tests).
    void setzeWachsperre(Wachsperre& sperre) { m_wachsperre = &sperre; }

    // The offline preload the main window frame runs after its first loads (live mode only).
    OfflineVorladen& vorladen() { return m_vorladen; }
    QCoro::Task<void> offlineVorladen(Abbruch abbruch = {});

    // Calendar mirror of the signed-in user's appointments ("RivurKalenderFuer" names the user
    // it is on for; in demo mode only with "RivurDemoAngemeldet").
    bool kalenderFuerMich() const;
    // Switches the mirror on (true when the user granted access and the first run succeeded;
    // a failed run switches it off again and is thrown) or off (removes the mirrored events).
    QCoro::Task<bool> kalenderSetzen(bool an, Abbruch abbruch = {});
    // Makes the calendar hold the appointments of 30 days back to 365 days ahead; throws.
    QCoro::Task<void> kalenderAbgleichen(Abbruch abbruch = {});
    // The frame's refresh after the appointments change: 2 quiet seconds, failures dropped.
    QCoro::Task<void> kalenderPflegen(Abbruch abbruch);
    KalenderDienst& kalender() { return *m_kalender; }
    // Replaces the system calendar (tests).
    void setzeKalender(KalenderDienst& kalender) { m_kalender = &kalender; }
    static inline const QString kalenderSchluessel = QStringLiteral("RivurKalenderFuer");
    // The identity of the mirror's calendar.
    static inline const QString kalenderKennung = QStringLiteral("RivurKalenderKennung");
    // The mirror's calendar file.
    QString kalenderDatei() const { return m_kalenderDatei.pfad(); }

    // The widget snapshot: signed in, built from the listings model's appointments, the
    // inquiries list and the listings' titles; otherwise the empty one.
    Schnappschuss schnappschuss() const;
    // The title of a loaded listing (or unit).
    std::optional<QString> objektTitel(const QUuid& id) const;
    // Tells the widget host the snapshot when it differs from the last one told; runs on every
    // change of the session state, the appointments and the inquiries.
    void schnappschussZeigen();
    // Replaces the widget host (tests).
    void setzeWidget(WidgetDienst& widget) {
        m_widget = &widget;
        m_gezeigt.reset();
    }

signals:
    void objektFensterGewuenscht(const QUuid& id);
    // Relayed from `Navigation` for the listings area.
    void objektPfadGeaendert();
    void objektAbschnittGeaendert();

private:
    void startorteAnwenden();
    void abmeldenBeginnt();
    void dateienAnnehmen(QStringList pfade);
    OfflineVorladen::Quellen vorladeQuellen();

    Umgebung m_umgebung;
    PushDienst* m_push = nullptr;
    AppSitzung m_sitzung;
    Navigation m_navigation;
    LogindWachsperre m_logind;
    Wachsperre* m_wachsperre = &m_logind;
    Bestaende m_bestaende;
    OfflineVorladen m_vorladen;
    GuideModell m_guide{GuideModell::Teile{m_umgebung.dienste.assistent, m_umgebung.dienste, m_navigation,
                                           m_bestaende.objekte(), m_bestaende.anfragen(), m_umgebung.katalog,
                                           GuideErledigt::ordner()}};
    TabellenSchalter m_tabellen{m_umgebung.einstellungen};
    ImportModell m_importe{ImportModell::Teile{m_umgebung.dienste.kiImport, m_umgebung.uhr, m_umgebung.einstellungen,
                                               [this] { return m_sitzung.nutzerID(); }}};
    BestandModell m_bestand{BestandModell::Teile{m_umgebung.dienste.bestand, &m_bestaende.objekte(), m_umgebung.uhr,
                                                 [this] { return m_sitzung.nutzerID(); }}};
    TippDienst m_tipps{m_umgebung.einstellungen, m_umgebung.uhr};
    std::optional<QString> m_eingang = Eingang::ordner();
    bool m_eingangLiest = false;
    QStringList m_wartendeDateien;
    LinuxSuchIndex m_linuxIndex;
    // The mirror's calendar file under the user's data folder.
    IcsKalenderspeicher m_kalenderDatei{
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Kalender"),
        [this] { return m_umgebung.uhr.jetzt(); }};
    DateiKalender m_dateiKalender{m_kalenderDatei,
                                  {[this] { return m_umgebung.einstellungen.text(kalenderKennung); },
                                   [this](const QString& k) {
                                       m_umgebung.einstellungen.setzen(kalenderKennung, k);
                                       m_umgebung.einstellungen.sichern();
                                   },
                                   [this] {
                                       m_umgebung.einstellungen.entfernen(kalenderKennung);
                                       m_umgebung.einstellungen.sichern();
                                   }}};
    KalenderDienst* m_kalender = &m_dateiKalender;
    LinuxWidget m_linuxWidget;
    WidgetDienst* m_widget = &m_linuxWidget;
    std::optional<Schnappschuss> m_gezeigt;
    std::unique_ptr<DesktopSuche> m_desktopSuche;
    std::unique_ptr<DesktopSuchePflege> m_desktopSuchePflege;
    AufgabenBereich m_aufgaben{this};
};
