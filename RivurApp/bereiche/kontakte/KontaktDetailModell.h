#pragma once

#include "kern/Aufgaben.h"
#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/Objekt.h"
#include "model/Termin.h"
#include "model/TerminVorlage.h"
#include "teile/MailAuftrag.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class AnfragenDaten;
class KontakteDaten;
class KontakteModell;
class Navigation;
class ObjekteModell;
class TermineModell;
class Uhr;

// What a contact's page works on. `aktionen` is the application's scope: deleting, linking and
// unlinking, the follow-up change and the reloads after a sheet run there and finish after the
// page has gone.
struct KontaktDetailQuellen {
    KontakteModell& kontakte;
    KontakteDaten& daten;
    AnfragenDaten& anfragenDaten;
    ObjekteModell& objekte;
    TermineModell& termine;
    Navigation& navigation;
    Uhr& uhr;
    AufgabenBereich& aktionen;
    // Opens a "tel:", "sms:" or "mailto:" address; false when the desktop has no program for it.
    std::function<bool(const QUrl&)> oeffnen;
};

// One contact's page: the contact as the store holds it (looked up on every read), the linked
// listing ids, the appointments and the mails (each absent until its first answer), the busy
// flags, the two message lines with the page's counters, and the actions. The three loads run
// in this model's scope once it is shown.
class KontaktDetailModell : public QObject {
    Q_OBJECT
public:
    enum class Ansicht { kontakt, laedt, nichtGefunden };
    static constexpr int termineHoechstens = 8;

    KontaktDetailModell(QUuid id, KontaktDetailQuellen quellen, QObject* eltern = nullptr);

    const QUuid& id() const { return m_id; }
    Ansicht ansicht() const;
    std::optional<Kontakt> kontakt() const;
    QDateTime jetzt() const;
    Uhr& uhr() const { return m_q.uhr; }

    // "mailto:" with the trimmed address as its path, only for one plain address: one "@",
    // no white space, none of ? & % # , ; < > and no control characters.
    static std::optional<QUrl> mailAdresse(const std::optional<QString>& email);
    // The start of the day `tage` calendar days after the day of `jetzt`, in the local zone.
    static QDateTime tagAbHeute(const QDateTime& jetzt, int tage);
    // "Termin mit <name>" at the next full hour, with the contact and nothing else.
    static TerminEingabe planungsEingabe(const Kontakt& kontakt, const QDateTime& jetzt);
    // The mail sheet's order for the contact: "Guten Tag <name>,\n\n" as the text.
    static MailAuftrag mailAuftrag(const Kontakt& kontakt);

    const std::optional<QList<QUuid>>& objektIDs() const { return m_objektIDs; }
    // The linked listings the listings model holds, in the order of the ids.
    QList<Objekt> objekte() const;
    const std::optional<QList<Termin>>& termine() const { return m_termine; }
    const std::optional<QList<Nachricht>>& mails() const { return m_mails; }
    const std::optional<QString>& mailFehler() const { return m_mailFehler; }
    bool mailsLaden() const { return !m_mails && !m_mailFehler; }
    bool arbeitet() const { return m_arbeitet; }
    bool loescht() const { return m_loescht; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    const std::optional<QString>& objektMeldung() const { return m_objektMeldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erledigtZaehler() const { return m_erledigtZaehler; }
    const std::optional<TerminVorlage>& terminVorlage() const { return m_terminVorlage; }
    const std::optional<QUuid>& terminBlatt() const { return m_terminBlatt; }

    // Starts the three loads (once; the page calls it when it is first shown).
    void erscheinen();

    void anrufen();
    void nachrichtSchreiben();
    void mailProgrammOeffnen();
    void mailGesendet();
    // None clears the follow-up ("Erledigt").
    void wiedervorlageSetzen(std::optional<int> tage);
    void verknuepfen(const Objekt& objekt);
    void verknuepfungLoesen(const QUuid& objekt);
    void objektOeffnen(const QUuid& objekt);
    void terminPlanen();
    // The form closed, with the saved appointment or none.
    void terminFertig(const std::optional<Termin>& gespeichert);
    void terminOeffnen(const Termin& termin);
    void terminDetailZu();
    // After the confirmation.
    void loeschen();

signals:
    // The contact or the load state of the store changed.
    void geaendert();
    void objekteGeaendert();
    void termineGeaendert();
    void mailsGeaendert();
    void zustandGeaendert();  // busy flags and message lines
    void fehlgeschlagen();    // fehlerZaehler rose
    void erledigt();          // erledigtZaehler rose
    void terminVorlageGeaendert();
    void terminBlattGeaendert();

private:
    void waehlen(const QString& schema);
    void fehler(const QString& satz);
    void objektFehler(const QString& satz);
    void erfolg();
    void setzeObjektIDs(QList<QUuid> ids);
    void termineNeuLaden();
    QCoro::Task<void> objekteLaden(Abbruch abbruch);
    QCoro::Task<void> termineLaden(Abbruch abbruch);
    QCoro::Task<void> mailsHolen(Abbruch abbruch);

    QUuid m_id;
    KontaktDetailQuellen m_q;
    std::optional<QList<QUuid>> m_objektIDs;
    std::optional<QList<Termin>> m_termine;
    std::optional<QList<Nachricht>> m_mails;
    std::optional<QString> m_mailFehler;
    bool m_arbeitet = false;
    bool m_loescht = false;
    std::optional<QString> m_meldung;
    std::optional<QString> m_objektMeldung;
    int m_fehlerZaehler = 0;
    int m_erledigtZaehler = 0;
    std::optional<TerminVorlage> m_terminVorlage;
    std::optional<QUuid> m_terminBlatt;
    bool m_erschienen = false;
    AufgabenBereich m_aufgaben{this};
};
