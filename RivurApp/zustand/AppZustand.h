#pragma once

#include "backend/Konfiguration.h"
#include "daten/AnmeldeDaten.h"
#include "daten/Dienste.h"
#include "daten/LinkDaten.h"
#include "daten/UploadStempel.h"
#include "daten/UploadWarteschlange.h"
#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "konto/KontoSeite.h"
#include "model/KalenderAnsicht.h"
#include "model/Schnappschuss.h"
#include "model/WidgetDienst.h"
#include "model/Sitzungsstand.h"
#include "services/KalenderDienst.h"
#include "services/SpotlightDienst.h"
#include "services/SuchIndex.h"
#include "services/Wachsperre.h"
#include "sprung/Sprung.h"
#include "zustand/BausteineModell.h"
#include "zustand/AnfragenModell.h"
#include "zustand/MitteilungenModell.h"
#include "zustand/ObjekteModell.h"
#include "zustand/OfflineVorladen.h"
#include "zustand/TabellenSchalter.h"
#include "zustand/SpotlightPflege.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>
#include <variant>

class Backend;
class Netzwaechter;
class OfflineStatus;

// The one application state: session, sidebar section and navigation, waiting links and
// jumps, the data sources the start built (all live or all demo) and the shared view models.
// Every observed field has one change signal, emitted only when the value really changes.
class AppZustand : public QObject {
    Q_OBJECT
public:
    enum class Bereich { uebersicht, objekte, kontakte, anfragen, termine, suche };
    static std::optional<Bereich> bereichAus(const QString& roh);
    static QString rohText(Bereich bereich);

    // What the web-link sheet shows.
    struct LinkArt {
        struct Passwort {
            bool neu = false;
            friend bool operator==(const Passwort&, const Passwort&) = default;
        };
        struct Email {
            QString wert;
            friend bool operator==(const Email&, const Email&) = default;
        };
        struct Einladung {
            QString token;
            friend bool operator==(const Einladung&, const Einladung&) = default;
        };
        struct Is24 {
            std::optional<QString> oauthToken;
            std::optional<QString> verifier;
            bool abgebrochen = false;
            friend bool operator==(const Is24&, const Is24&) = default;
        };
        std::variant<Passwort, Email, Einladung, Is24> fall;
        QString id() const;
        friend bool operator==(const LinkArt&, const LinkArt&) = default;
    };

    // The way into the new-listing sheet.
    enum class NeuWeg { auswahl };

    // `anmeldung` is the session source of the same side as `dienste`; `backend` the live core
    // behind them (none in demo mode); `links` the web links of the same side (none while that
    // side has no class for them: a password-reset link is then left alone).
    AppZustand(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, const Dienste& dienste,
               AnmeldeDaten& anmeldung, bool demo, Backend* backend = nullptr, LinkDaten* links = nullptr,
               Uhr& uhr = Uhr::system(), QObject* eltern = nullptr);

    // The message of a password-reset link the authentication service refused.
    static inline const QString resetLinkUngueltig = QStringLiteral(
        "Der Link zum Zurücksetzen ist ungültig oder abgelaufen. Fordere unter „Passwort vergessen?“ einen neuen an.");

    static std::optional<Konfiguration> konfigurationLesen();
    // Demo mode: the stored setting "RivurDemo", or no backend configuration at all.
    static bool demoGewuenscht(const std::optional<Konfiguration>& konfiguration, const Einstellungen& einstellungen);

    const std::optional<Konfiguration>& konfiguration() const { return m_konfiguration; }
    bool istDemo() const { return m_demo; }
    Einstellungen& einstellungen() { return m_einstellungen; }
    Uhr& uhr() const { return m_uhr; }
    const Dienste& dienste() const { return m_dienste; }
    AnmeldeDaten& anmeldung() const { return m_anmeldung; }
    // The live core; none in demo mode.
    Backend* backend() const { return m_demo ? nullptr : m_backend; }
    ObjekteModell& objekte() { return m_objekte; }
    // The one upload queue and its stamping inputs.
    UploadWarteschlange& uploads() { return *m_uploads; }
    UploadStempel& uploadStempel() { return *m_uploadStempel; }
    // The upload folder below the user's data folder.
    static QString uploadOrdner();
    // The office's text blocks and their data source.
    BausteineModell& bausteine() { return m_bausteine; }
    BausteinDaten& bausteinDaten() const { return m_dienste.bausteine; }
    AnfragenModell& anfragen() { return m_anfragen; }
    MitteilungenModell& mitteilungen() { return m_mitteilungen; }
    // The list/table switches of the listings and contacts areas.
    TabellenSchalter& tabellen() { return m_tabellen; }

    // Observed fields.
    const std::optional<Sitzungsstand>& stand() const { return m_stand; }
    Bereich bereich() const { return m_bereich; }
    const QList<QUuid>& objektPfad() const { return m_objektPfad; }
    const QList<QUuid>& kontaktPfad() const { return m_kontaktPfad; }
    const std::optional<QUuid>& anfrageAuswahl() const { return m_anfrageAuswahl; }
    bool anfragenOffen() const { return m_anfragenOffen; }
    bool kontoOffen() const { return m_kontoOffen; }
    const std::optional<LinkArt>& linkBlatt() const { return m_linkBlatt; }
    const std::optional<LinkArt>& wartenderLink() const { return m_wartenderLink; }
    const std::optional<QString>& linkFehler() const { return m_linkFehler; }
    bool kontakteImportOffen() const { return m_kontakteImportOffen; }
    bool objekteWaehlen() const { return m_objekteWaehlen; }
    const std::optional<NeuWeg>& neuesObjekt() const { return m_neuesObjekt; }
    bool guideOffen() const { return m_guideOffen; }
    const std::optional<KameraZiel>& kameraFuer() const { return m_kameraFuer; }
    const std::optional<Sprung>& wartenderSprung() const { return m_wartenderSprung; }
    const std::optional<QString>& objektAbschnitt() const { return m_objektAbschnitt; }
    const std::optional<MitteilungsZiel>& offenesZiel() const { return m_offenesZiel; }
    const std::optional<QUuid>& terminOffen() const { return m_terminOffen; }
    const std::optional<KontoSeite>& kontoStart() const { return m_kontoStart; }
    // The appointments calendar's view ("RivurAnsicht"), held here until the appointments
    // model exists; starts at the week.
    KalenderAnsicht kalenderAnsicht() const { return m_kalenderAnsicht; }

    void setzeStand(std::optional<Sitzungsstand> wert);
    void setzeBereich(Bereich wert);
    void setzeObjektPfad(QList<QUuid> wert);
    void setzeKontaktPfad(QList<QUuid> wert);
    void setzeAnfrageAuswahl(std::optional<QUuid> wert);
    void setzeAnfragenOffen(bool wert);
    void setzeKontoOffen(bool wert);
    void setzeLinkBlatt(std::optional<LinkArt> wert);
    void setzeWartenderLink(std::optional<LinkArt> wert);
    void setzeLinkFehler(std::optional<QString> wert);
    void setzeKontakteImportOffen(bool wert);
    void setzeObjekteWaehlen(bool wert);
    void setzeNeuesObjekt(std::optional<NeuWeg> wert);
    void setzeGuideOffen(bool wert);
    void setzeKameraFuer(std::optional<KameraZiel> wert);
    void setzeWartenderSprung(std::optional<Sprung> wert);
    void setzeObjektAbschnitt(std::optional<QString> wert);
    void setzeOffenesZiel(std::optional<MitteilungsZiel> wert);
    void setzeTerminOffen(std::optional<QUuid> wert);
    void setzeKontoStart(std::optional<KontoSeite> wert);
    void setzeKalenderAnsicht(KalenderAnsicht wert);

    // The signed-in user's id; nothing unless angemeldet.
    std::optional<QUuid> nutzerID() const;
    // The account button's letter: the e-mail's first character upper-cased, else "K".
    QString kontoInitiale() const;

    // Session.
    QCoro::Task<void> sitzungStarten(Abbruch abbruch = {});
    void linkZustellen();
    QCoro::Task<void> allesNeuLaden(Abbruch abbruch = {});
    // The main window became active again: signed in, the notifications are reloaded, or all
    // data while the data on screen come from the offline store.
    void aktivieren(OfflineStatus& status);
    // The root view's network watch: the offline status follows the watcher; when the
    // connection comes back while signed in, all data are reloaded before the next change is
    // taken. Ends with the watcher's stream or the token.
    QCoro::Task<void> netzBeobachten(Netzwaechter& waechter, OfflineStatus& status, Abbruch abbruch);
    // The frame's realtime task: 0.4 s after each new notification of the user the
    // notifications and then the inquiries are reloaded. Ends with the stream or the token.
    QCoro::Task<void> mitteilungenFolgen(MitteilungsDaten& daten, Abbruch abbruch);
    void zuruecksetzen();
    // Advances the session generation first: an answer of a sign-in step started before is dropped.
    QCoro::Task<void> abmelden(Abbruch abbruch = {});
    quint64 sitzungsGeneration() const { return m_sitzungsGeneration; }
    // Restores the upload queue for the signed-in user and starts it: after sign-in and each
    // time the main window becomes active again. Nothing without a signed-in user.
    void uploadsStarten();

    // Links and jumps.
    // An address from outside, as its raw text: a "rivur:" jump first (scheme and host checked
    // before QUrl lower-cases them), else a web link; anything else is ignored.
    void oeffnen(const QString& adresse);
    void springen(const Sprung& sprung);
    // Takes over the session a password-reset link carries; the loaded data stay only when the
    // same user was signed in. A refused link only sets `linkFehler`.
    QCoro::Task<void> passwortLinkEinloesen(QUrl adresse, Abbruch abbruch = {});
    void anfrageZeigen(std::optional<QUuid> id, bool imKontaktbereich);
    void objektOeffnen(const QUuid& id);
    // Asks the main window for the listing's own window (one per id; an open one comes forward).
    void objektFensterOeffnen(const QUuid& id) { emit objektFensterGewuenscht(id); }
    // Loads the inquiries first when the id is not among them (a failed load is the model's),
    // then shows it, also when it is still unknown.
    QCoro::Task<void> anfrageOeffnen(std::optional<QUuid> id, bool imKontaktbereich, Abbruch abbruch = {});

    // Navigation.
    void objektZeigen(const QUuid& id);
    void kontaktOeffnen(const QUuid& id);
    void zielOeffnen(const MitteilungsZiel& ziel, bool imKontaktbereich);

    // Tasks started by the state itself (loads after a jump); tests wait on them.
    AufgabenBereich& aufgaben() { return m_aufgaben; }

    // Desktop search: the one index service, and what the main window frame runs after the
    // listings or contacts change.
    SpotlightDienst& spotlight() { return *m_spotlight; }
    QCoro::Task<void> spotlightAktualisieren();
    QCoro::Task<void> spotlightPflegen(Abbruch abbruch);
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
    void standGeaendert();
    void bereichGeaendert();
    void objektPfadGeaendert();
    void kontaktPfadGeaendert();
    void anfrageAuswahlGeaendert();
    void anfragenOffenGeaendert();
    void kontoOffenGeaendert();
    void linkBlattGeaendert();
    void wartenderLinkGeaendert();
    void linkFehlerGeaendert();
    void kontakteImportOffenGeaendert();
    void objekteWaehlenGeaendert();
    void neuesObjektGeaendert();
    void guideOffenGeaendert();
    void kameraFuerGeaendert();
    void wartenderSprungGeaendert();
    void objektAbschnittGeaendert();
    void offenesZielGeaendert();
    void terminOffenGeaendert();
    void kontoStartGeaendert();
    void kalenderAnsichtGeaendert();
    void objektFensterGewuenscht(const QUuid& id);

private:
    void startorteAnwenden();
    void uploadsEinrichten();
    OfflineVorladen::Quellen vorladeQuellen();

    std::optional<Konfiguration> m_konfiguration;
    Einstellungen& m_einstellungen;
    const Dienste& m_dienste;
    AnmeldeDaten& m_anmeldung;
    bool m_demo;
    Uhr& m_uhr;

    std::optional<Sitzungsstand> m_stand;
    quint64 m_sitzungsGeneration = 0;
    Bereich m_bereich = Bereich::uebersicht;
    QList<QUuid> m_objektPfad;
    QList<QUuid> m_kontaktPfad;
    std::optional<QUuid> m_anfrageAuswahl;
    bool m_anfragenOffen = false;
    bool m_kontoOffen = false;
    std::optional<LinkArt> m_linkBlatt;
    std::optional<LinkArt> m_wartenderLink;
    std::optional<QString> m_linkFehler;
    bool m_kontakteImportOffen = false;
    bool m_objekteWaehlen = false;
    std::optional<NeuWeg> m_neuesObjekt;
    bool m_guideOffen = false;
    std::optional<KameraZiel> m_kameraFuer;
    std::optional<Sprung> m_wartenderSprung;
    std::optional<QString> m_objektAbschnitt;
    std::optional<MitteilungsZiel> m_offenesZiel;
    std::optional<QUuid> m_terminOffen;
    std::optional<KontoSeite> m_kontoStart;
    KalenderAnsicht m_kalenderAnsicht = KalenderAnsicht::woche;
    Backend* m_backend;
    LinkDaten* m_links;

    ObjekteModell m_objekte;
    BausteineModell m_bausteine;
    AnfragenModell m_anfragen;
    MitteilungenModell m_mitteilungen;
    OfflineVorladen m_vorladen;
    TabellenSchalter m_tabellen{m_einstellungen};
    LinuxSuchIndex m_linuxIndex;
    LinuxKalender m_linuxKalender;
    KalenderDienst* m_kalender = &m_linuxKalender;
    LinuxWidget m_linuxWidget;
    WidgetDienst* m_widget = &m_linuxWidget;
    std::optional<Schnappschuss> m_gezeigt;
    std::unique_ptr<SpotlightDienst> m_spotlight;
    std::unique_ptr<SpotlightPflege> m_spotlightPflege;
    LogindWachsperre m_logind;
    Wachsperre* m_wachsperre = &m_logind;
    std::unique_ptr<UploadStempel> m_uploadStempel;
    std::unique_ptr<UploadWarteschlange> m_uploads;  // after what it reaches through its hooks
    AufgabenBereich m_aufgaben{this};
};
