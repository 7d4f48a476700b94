#pragma once

#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "mitteilungen/Mitteilung.h"
#include "mitteilungen/Push.h"
#include "model/Sitzungsstand.h"
#include "services/DesktopMitteilungen.h"
#include "zustand/PushAnschluss.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

// The application's notifications on the desktop: the agent's on/off choice and the desktop's
// permission, the launcher count, desktop notifications for new notifications of the realtime
// channel and the place a clicked one leads to (kept until an agent is signed in). This
// computer never registers a device with the backend. Main thread only; nothing throws.
class PushDienst : public PushAnschluss {
    Q_OBJECT
public:
    enum class Erlaubnis { unbekannt, offen, erlaubt, abgelehnt };

    static inline const QString ausSchluessel = QStringLiteral("RivurPushAus");
    static inline const QString erklaerungSchluessel = QStringLiteral("RivurPushErklaerungWeg");
    // Set once the agent has switched notifications on; until then the permission is `offen`.
    static inline const QString gefragtSchluessel = QStringLiteral("RivurPushGefragt");
    static constexpr int hoechstensJeLaden = 5;
    // The device row's description after the desktop refused a notification.
    static inline const QString meldungNichtGezeigt = QStringLiteral(
        "Mitteilungen ließen sich gerade nicht zeigen. Die App versucht es bei der nächsten noch einmal.");

    PushDienst(Einstellungen& einstellungen, MitteilungsAnzeige& anzeige, MitteilungsServer& server,
               Startzaehler& zaehler, QObject* eltern = nullptr);

    Erlaubnis erlaubnis() const { return m_erlaubnis; }
    bool ausgeschaltet() const { return m_ausgeschaltet; }
    // The last problem with the desktop's notifications, in words: set when the desktop refused
    // one, cleared when a later one shows and when the agent switches on or off.
    const std::optional<QString>& meldung() const { return m_meldung; }
    bool erklaerungWeg() const { return m_erklaerungWeg; }
    const std::optional<PushNutzlast>& wartend() const { return m_wartend; }
    // Whether the service follows a signed-in agent's state.
    bool verbunden() const;
    // The push service behind the state's connection; none when something else is plugged in.
    static PushDienst* von(PushAnschluss* anschluss) { return qobject_cast<PushDienst*>(anschluss); }

    QCoro::Task<void> erlaubnisPruefen(Abbruch abbruch = {});
    // True when notifications are allowed now.
    QCoro::Task<bool> einschalten(Abbruch abbruch = {});
    QCoro::Task<void> ausschalten(Abbruch abbruch = {});
    void erklaerungAusblenden();
    // The state's parts, set once by the state.
    void anschliessen(Teile teile) override;
    // The launcher count: only while allowed, 0 while switched off.
    void zaehlerSetzen(int anzahl) override;
    // Sign-out: closes the desktop notifications still shown.
    QCoro::Task<void> abmelden(Abbruch abbruch = {}) override;
    QCoro::Task<void> sitzungGeaendert(std::optional<Sitzungsstand> stand, Abbruch abbruch = {}) override;
    // A clicked notification: opened while an agent is signed in, else kept (the latest one).
    void oeffnen(const PushNutzlast& nutzlast);
    // A notification was shown while the application runs: reloads notifications, then inquiries.
    void vordergrund();
    // After a reload the realtime channel started: one desktop notification per notification
    // that was not in `vorher`, is unread and active, newest first, at most five; none for the
    // first load after a sign-in, none unless allowed and switched on.
    void neueZeigen(const QList<Mitteilung>& vorher, const QList<Mitteilung>& nachher, bool ersterLaden) override;

    // The user-info a desktop notification of `m` carries back on a click.
    static QVariantMap nutzerInfo(const Mitteilung& m);

    // Tasks of `oeffnen` and `vordergrund`; tests wait on them.
    AufgabenBereich& aufgaben() { return m_aufgaben; }

signals:
    void erlaubnisGeaendert();
    void ausgeschaltetGeaendert();
    void meldungGeaendert();
    void erklaerungWegGeaendert();

private:
    void setzeErlaubnis(Erlaubnis wert);
    void setzeAusgeschaltet(bool wert);
    void setzeMeldung(std::optional<QString> wert);
    bool angemeldet() const;

    Einstellungen& m_einstellungen;
    MitteilungsAnzeige& m_anzeige;
    MitteilungsServer& m_server;
    Startzaehler& m_zaehler;
    Erlaubnis m_erlaubnis = Erlaubnis::unbekannt;
    bool m_ausgeschaltet = false;
    std::optional<QString> m_meldung;
    bool m_erklaerungWeg = false;
    // The state's parts while an agent is signed in; the session's pointer ends with the state.
    std::optional<Teile> m_teile;
    QPointer<AppSitzung> m_sitzung;
    bool m_verbunden = false;
    std::optional<PushNutzlast> m_wartend;
    AufgabenBereich m_aufgaben{this};
};
