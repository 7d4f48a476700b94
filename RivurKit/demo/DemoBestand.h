#pragma once

#include "demo/Gesperrt.h"
#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/MailZiel.h"
#include "model/Objekt.h"
#include "model/Sitzungsstand.h"
#include "model/Termin.h"
#include "model/Textbaustein.h"
#include "model/Verlauf.h"
#include "mitteilungen/Mitteilung.h"
#include "portale/PortalSyndikation.h"
#include "portale/Portale.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <chrono>
#include <deque>
#include <optional>
#include <thread>

class Einstellungen;

// The shared store of demo mode: every demo class (DemoObjekte, DemoVerlauf, ...) works on one
// DemoBestand. It holds the stores, each behind its own lock, the simulated delay on an
// injected clock, the fixed sample ids, the demo user and agents, and a switch that lets the
// next call fail (for tests). Seeded once at construction, relative to the given moment.
//
// Lock order, where one lock is taken while another is held (never the other way round):
// appointments before listings, appointments before contacts, listings before saved
// valuations. No other nesting.
class DemoBestand {
public:
    struct Optionen {
        bool projekt = false;  // add the sample developments ("RivurDemoProjekt")
        int menge = 0;         // fill the listings up to this count ("RivurDemoMenge")
    };

    // The pauses an operation waits before it touches a store.
    enum class Pause { keine, viertel, drittel, halb, ganz, doppelt, dreifach, sechsfach };

    // The kinds of fixed sample ids: the fourth group of "00000000-0000-4000-XXXX-%012d".
    enum class Kennungsart : unsigned {
        nutzerUndObjekt = 0x8000,
        termin = 0x9000,
        kontakt = 0xa000,
        anfrageUndMakler = 0xb000,
        baustein = 0xc000,
        mitteilung = 0xd000,
        kopie = 0xe000
    };

    DemoBestand(Uhr& uhr, std::chrono::milliseconds verzoegerung, QDateTime jetzt, Optionen optionen);
    DemoBestand(const DemoBestand&) = delete;
    DemoBestand& operator=(const DemoBestand&) = delete;

    // The one instance of the process, created on first use with the system clock, a delay
    // of 0.45 s, now as the seeding time and the options from the user defaults.
    static DemoBestand& geteilt();
    // Seeds that instance on a thread of its own, with options read by the caller, while the
    // caller goes on; geteilt() waits for the seeding. Once per process, before geteilt().
    static std::jthread imVorausSaeen(Optionen optionen);
    static constexpr std::chrono::milliseconds standardVerzoegerung{450};
    // The options from "RivurDemoProjekt" and "RivurDemoMenge" (clamped, see mengeBegrenzt).
    static Optionen optionenAus(const Einstellungen& einstellungen);
    // A wanted listing count: negative or absent is 0, more than hoechstMenge is hoechstMenge.
    static int mengeBegrenzt(std::optional<qint64> menge);
    static constexpr int hoechstMenge = 10000;

    Uhr& uhr() const { return m_uhr; }
    QDateTime jetzt() const { return m_uhr.jetzt(); }
    std::chrono::milliseconds verzoegerung() const { return m_verzoegerung; }
    const QDateTime& seedingZeit() const { return m_seeding; }

    // The start of every demo operation: waits its pause (cancellable; Abgebrochen when the
    // token is cancelled before or during the wait), then throws the failure switched on for
    // `operation`, if any. Nothing is read or changed before it returns.
    QCoro::Task<void> warten(Pause pause, QString operation, Abbruch abbruch);
    // The same with a fixed pause that does not follow the demo delay.
    QCoro::Task<void> warten(std::chrono::milliseconds pause, QString operation, Abbruch abbruch);
    std::chrono::milliseconds dauer(Pause pause) const;

    // Lets the next call of `operation` (the protocol operation's name, e.g. "objektLaden";
    // empty: any operation) fail with `fehler` after its wait. Switches queue in order.
    void naechsterAufrufScheitert(RivurFehler fehler, QString operation = {});
    // Lets the next call of `operation` give its rare answer instead of the usual one: the
    // writing help ("schreiben") ends without a text, the valuation ("bewerten") answers in the
    // fallback mode "regional", the contact import reads a list of 46 ("dateiLesen") or refuses two
    // of the contacts it creates ("kontakteAnlegen"). Switches queue in order.
    void naechsterAufrufBesonders(QString operation);
    // Whether this call of `operation` gives its rare answer; takes the switch.
    bool besonders(const QString& operation);
    // Lets the next call of `operation` wait `zoegern` on the clock instead of its pause (a
    // clock held from `zoegern` on keeps only that call open).
    void naechsterAufrufZoegert(QString operation);
    static constexpr std::chrono::hours zoegern{1};

    // Stores of this object, each named for the lock-order check (Sperrfolge).
    Gesperrt<QList<Objekt>> objekte{"objekte"};     // store order; new at the front
    Gesperrt<QList<Termin>> termine{"termine"};     // insertion order; readers sort
    Gesperrt<QList<Kontakt>> kontakte{"kontakte"};  // store order; new at the end
    // Contact id to its linked listing ids; a contact without an entry has default links.
    Gesperrt<QHash<QUuid, QList<QUuid>>> verknuepfungen{"verknuepfungen"};
    Gesperrt<QList<Anfrage>> anfragen{"anfragen"};                           // store order; readers sort
    Gesperrt<QHash<MailZiel, QList<Nachricht>>> mails{"mails"};              // mails written here, in the order sent
    Gesperrt<QHash<VerlaufZiel, QList<VerlaufEintrag>>> verlauf{"verlauf"};  // entries in the order added
    Gesperrt<QList<Textbaustein>> bausteine{"bausteine"};                    // store order; new at the end
    // The portal rows of every listing (order added) and the office's portal accounts with the
    // ImmoScout24 connection. The application has one DemoBestand, so these live as long as
    // the process, across sign-out and sign-in. Neither is held together with another store.
    Gesperrt<QList<PortalSyndikation>> syndikationen{"syndikationen"};
    struct PortalStand {
        QList<PortalKonfiguration> konten;  // order written; a written account goes to the end
        Is24Status is24;
        bool darfAendern = true;  // the signed-in member is the office's owner or an admin
    };
    Gesperrt<PortalStand> portale{"portale"};
    // What was typed at the last sign-in: the account's address and the password a password
    // change must be given (none: the demo's own). The account shows and knows these.
    // Unset: the demo's own address and password.
    struct Zugang {
        std::optional<QString> email;
        std::optional<QString> passwort;
    };
    Gesperrt<Zugang> zugang{"zugang"};
    // The demo user as signed in: its id and the address typed at sign-in.
    Nutzer angemeldeterNutzer();
    // Notifications: seeded on first use with the samples of that moment; readers sort.
    Gesperrt<std::optional<QList<Mitteilung>>> mitteilungen{"mitteilungen"};

    // Stores of the whole process, shared by every DemoBestand, never emptied.
    static Gesperrt<QHash<QString, QByteArray>>& dateiAblage();  // file bytes by storage path

    // The listings, copied under the lock, in store order.
    QList<Objekt> objekteListe() const { return objekte.kopie(); }
    // The appointments earliest first (equal starts in store order), for placeholder content.
    QList<Termin> alleTermine() const;
    // The contacts in store order, for placeholder rows.
    QList<Kontakt> kontakteListe() const { return kontakte.kopie(); }
    // The inquiries newest first (equal times in store order), for placeholder rows.
    QList<Anfrage> alleAnfragen() const;
    // The readers' orders: appointments by start, earliest first; inquiries newest first; both
    // stable (equal keys in store order).
    static void sortieren(QList<Termin>& termine);
    static void sortieren(QList<Anfrage>& anfragen);

    // Appends one history entry (a new id, art "update", agent 1 as actor, now). Call it after
    // the changed store's lock is released and only when something changed.
    void verlaufEintragen(const VerlaufZiel& ziel, const QString& ereignis,
                          QList<VerlaufEintrag::Aenderung> aenderungen);

    // "00000000-0000-4000-XXXX-%012d" with the kind's group; a number of more than twelve
    // digits (or a negative one) gives a new random id.
    static QUuid kennung(Kennungsart art, qint64 nummer);
    // The demo user every demo sign-in produces.
    static QUuid demoNutzerID();
    static QString demoNutzerEmail();
    // The office's two agents; the first acts for every change the demo user makes.
    static const QList<Makler>& demoMakler();
    // The change stamp: ISO 8601 in UTC with milliseconds and "Z".
    static QString stempel(const QDateTime& zeit);
    // The stamp of a write at `zeit` over the version `alt`: later than `alt` also when both
    // fall in the same millisecond, so that a stale version is always told apart.
    static QString naechsterStempel(const std::optional<QString>& alt, const QDateTime& zeit);

private:
    struct Fehlschlag {
        RivurFehler fehler;
        QString operation;
    };

    Uhr& m_uhr;
    std::chrono::milliseconds m_verzoegerung;
    QDateTime m_seeding;
    Gesperrt<std::deque<Fehlschlag>> m_fehlschlaege;
    Gesperrt<QStringList> m_besonders;
    Gesperrt<QStringList> m_zoegernd;
};
