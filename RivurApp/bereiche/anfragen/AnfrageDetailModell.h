#pragma once

#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "model/Anfrage.h"
#include "model/MailZiel.h"
#include "model/Objekt.h"
#include "model/TerminVorlage.h"
#include "teile/MailAuftrag.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class AnfragenDaten;
class AnfragenModell;
class KontakteModell;
class Navigation;
class ObjekteDaten;
class ObjekteModell;
class Uhr;

// What the inquiry detail works on. `aktionen` is the application's scope: sending, deleting,
// taking over and the state and agent changes run there and finish after the screen has gone.
struct AnfrageDetailQuellen {
    AnfragenModell& anfragen;
    AnfragenDaten& daten;
    ObjekteModell& objekte;
    ObjekteDaten& objekteDaten;
    KontakteModell& kontakte;
    Navigation& navigation;
    Uhr& uhr;
    AufgabenBereich& aktionen;
    // Opens a "tel:" or "sms:" address; false when the desktop has no program for it.
    std::function<bool(const QUrl&)> oeffnen;
};

// One inquiry's detail: the inquiry as the shared model holds it (looked up on every read, no
// copy), its mail thread, its listing fetched when the listings model lacks it, the take-over
// button's state, the busy flag, the message line with its counters, and the actions. The
// read mark and the thread (task A) and the listing fetch (task B, keyed by the inquiry's
// listing) run in this model's scope once it is shown.
class AnfrageDetailModell : public QObject {
    Q_OBJECT
public:
    enum class Ansicht { anfrage, laedt, nichtGefunden };

    AnfrageDetailModell(QUuid id, AnfrageDetailQuellen quellen, QObject* eltern = nullptr);

    const QUuid& id() const { return m_id; }
    Ansicht ansicht() const;
    std::optional<Anfrage> anfrage() const;
    // The inquiry's listing: from the listings model, else the fetched one.
    std::optional<Objekt> objekt() const;
    const QList<Makler>& makler() const;
    // Agents by id; the first name of a repeated id.
    QHash<QUuid, QString> maklerNamen() const;

    // "Objekt" without a listing; else the trimmed title, the address or "Objekt ohne Titel".
    static QString objektLabel(const std::optional<Objekt>& objekt);
    // The telephone number's digits and "+" in their order; none without a number.
    static std::optional<QString> waehlText(const std::optional<QString>& telefon);
    // "tel:" or "sms:" and the dial string; none when there is none or it is empty.
    static std::optional<QUrl> adresse(const QString& schema, const std::optional<QString>& waehlText);
    // "Anfrage " and the relative age, " · ", day, short month and time in German.
    static QString ankunftText(const Anfrage& anfrage, const QDateTime& jetzt);
    // A viewing at 10:00 of the calendar day after `jetzt` (local time), one hour long.
    static TerminEingabe besichtigungsEingabe(const Anfrage& anfrage, const QUuid& kontaktID,
                                              const std::optional<Objekt>& objekt, const QDateTime& jetzt);
    QDateTime jetzt() const;
    Uhr& uhr() const { return m_q.uhr; }

    const std::optional<QList<Nachricht>>& verlauf() const { return m_verlauf; }
    const std::optional<QString>& verlaufFehler() const { return m_verlaufFehler; }
    bool verlaufLaedt() const { return !m_verlauf && !m_verlaufFehler; }
    const std::optional<Objekt>& nachgeladen() const { return m_nachgeladen; }
    const Knopfzustand& uebernahme() const { return m_uebernahme; }
    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolgZaehler() const { return m_erfolgZaehler; }
    const std::optional<TerminVorlage>& terminVorlage() const { return m_terminVorlage; }

    // Starts tasks A and B (once; the screen calls it when it is first shown).
    void erscheinen();

    // Actions.
    void antworten();
    MailAuftrag mailAuftrag() const;
    void mailGesendet();
    void anrufen();
    void nachrichtSchreiben();
    void zumObjekt();
    void kontaktOeffnen();
    void uebernehmen();
    void besichtigungPlanen();
    void terminFertig();
    void standAendern(Anfrage::Stand stand);
    void zustaendigAendern(std::optional<QUuid> makler);
    // After the confirmation.
    void loeschen();

signals:
    // The inquiry, the agents or the listing changed: the sections are drawn again.
    void geaendert();
    void verlaufGeaendert();
    void zustandGeaendert();  // take-over state, busy flag, message line
    void fehlgeschlagen();    // fehlerZaehler rose
    void erfolgreich();       // erfolgZaehler rose
    void antwortBereit();
    void terminVorlageGeaendert();
    // The deletion succeeded: the screen closes where it was presented.
    void schliessen();

private:
    // Opens the inquirer's number in the program for "tel" or "sms"; without one, the sentence.
    void waehlen(const QString& schema);
    QCoro::Task<void> verlaufLaden(Abbruch abbruch);
    QCoro::Task<void> objektNachladen(Abbruch abbruch);
    void objektSchluesselPruefen();
    void fehler(const QString& satz);
    void setzeArbeitet(bool arbeitet);
    void setzeMeldung(std::optional<QString> meldung);
    void setzeUebernahme(Knopfzustand zustand);

    QUuid m_id;
    AnfrageDetailQuellen m_q;
    std::optional<QList<Nachricht>> m_verlauf;
    std::optional<QString> m_verlaufFehler;
    std::optional<Objekt> m_nachgeladen;
    Knopfzustand m_uebernahme = Knopfzustand::bereit();
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    int m_erfolgZaehler = 0;
    std::optional<TerminVorlage> m_terminVorlage;
    bool m_erschienen = false;
    // Task B's key: the found inquiry's listing, none while it is not found.
    std::optional<QUuid> m_objektSchluessel;
    std::optional<AbbruchQuelle> m_objektLauf;
    AufgabenBereich m_aufgaben{this};
};
