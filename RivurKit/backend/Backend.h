#pragma once

#include "backend/Konfiguration.h"
#include "backend/client/SitzungsSpeicher.h"
#include "kern/Versprechen.h"
#include "backend/SignierSpeicher.h"
#include "backend/offline/OfflineAblage.h"
#include "bilder/BildQuelle.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Zeitgrenze.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class BackendClient;
class BildAblage;
class DatenFehler;
class Netzwaechter;
class OfflineStatus;
class QNetworkAccessManager;
class SitzungsSpeicher;
struct FunktionsAnfrage;
struct Makler;
class Objekt;
struct ObjektSeite;
struct Termin;

// The time limits of the live data source; tests shorten them.
struct BackendZeitgrenzen {
    BackendZeitgrenzen() {}
    std::chrono::milliseconds mitKopie{10000};   // a cached read when a stored answer exists
    std::chrono::milliseconds ohneKopie{30000};  // a cached read without a stored answer
    std::chrono::milliseconds signieren{5000};   // the signed address of a private image
    std::chrono::milliseconds sitzung{10000};    // a fresh session for a direct upload request
};

// What the live data source is built from besides the configuration. Every part left empty
// takes the application's own: the keyring, the default offline store, the shared network
// watcher, the shared offline status and image cache. The clock is the caller's.
struct BackendTeile {
    explicit BackendTeile(Uhr& uhr) : uhr(uhr) {}
    Uhr& uhr;
    QString authSchluessel;                 // empty: anwendungsKennung + ".auth"
    std::optional<QString> zugriffsGruppe;  // keyring access group: has no meaning on Linux
    QNetworkAccessManager* netz = nullptr;  // none: the client makes its own
    std::unique_ptr<SitzungsSpeicher> sitzungsSpeicher;
    std::unique_ptr<OfflineAblage> ablage;
    std::function<bool()> offline;  // true while the network is down; any thread
    Netzwaechter* netzwaechter =
        nullptr;  // when the network comes back, realtime reconnects at once; none: not watched
    OfflineStatus* status = nullptr;
    BildAblage* bildAblage = nullptr;
    BackendZeitgrenzen zeitgrenzen;
};

// The shared live core of the data source: the backend client, the configuration, the offline
// store, the cached active office, the time limits and the session verdict. The live classes of
// the data-source protocols (Backend<Bereich>) are built over one Backend; they read its parts
// and change nothing but the office cache. The static error mappings serve every caller.
class Backend {
public:
    // The application's identifier (keyring service names, folders).
    static inline const QString anwendungsKennung = QStringLiteral("de.rivur.zovadadove");

    explicit Backend(Konfiguration konfiguration, BackendTeile teile);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The application's Backend: keyring under anwendungsKennung + ".auth", the default offline
    // store, the shared network watcher. The keyring access group has no meaning on Linux.
    static std::unique_ptr<Backend> standard(const Konfiguration& konfiguration,
                                             std::optional<QString> zugriffsGruppe = std::nullopt);

    BackendClient& client() { return *m_client; }
    const Konfiguration& konfiguration() const { return m_konfiguration; }
    const BildQuelle& bildQuelle() const { return m_bildQuelle; }
    SignierSpeicher& signierSpeicher() { return m_signierSpeicher; }
    OfflineAblage& ablage() { return *m_ablage; }
    OfflineStatus& status() { return *m_status; }
    BildAblage& bildAblage() { return *m_bildAblage; }
    Uhr& uhr() { return *m_uhr; }
    const BackendZeitgrenzen& zeitgrenzen() const { return m_zeitgrenzen; }
    // True while the network is down; callable from any thread.
    bool offline() const { return m_offline(); }

    // ---- session ----

    // The id of the user of the stored session, without network and whatever its expiry.
    QCoro::Task<std::optional<QUuid>> nutzerID(Abbruch abbruch);
    // The "aal" claim of an access token, or nothing for any malformed token.
    static std::optional<QString> aalAusToken(const QString& token);
    // Whether an error ends the session (the user must sign in again).
    static bool sitzungVorbei(std::exception_ptr fehler);
    // The error codes of the authentication service that end a session.
    static const QStringList& sitzungsEndeCodes();

    // ---- active office ----

    // The active office of the signed-in user: cached; else chosen through the read-through
    // cache under "organisation" (cached only while online). Nothing without a user.
    QCoro::Task<std::optional<QUuid>> organisationsID(Abbruch abbruch);
    // The cache: set by the office switch, emptied when a session begins or ends.
    void organisationSetzen(std::optional<QUuid> id);
    std::optional<QUuid> gemerkteOrganisation() const;
    // The active office as lower-case UUID text; keinZugriff without one. A failure of the
    // lookup comes through the shared mapping.
    QCoro::Task<QString> bueroIDText(Abbruch abbruch);
    // The office to use for a user: preference, then profile office, then oldest membership.
    QCoro::Task<std::optional<QUuid>> bueroWaehlen(QUuid nutzer, Abbruch abbruch);
    // The signed-in user's preferences ("user_preferences"); empty without a user or a row.
    QCoro::Task<JSONWert::Objekt> nutzerEinstellungen(Abbruch abbruch);
    // Changes the signed-in user's preferences: reads the row, applies `aendern`, writes it
    // back. Changes run one after another, so two quick changes never lose one. Throws the
    // client's errors unchanged; keinZugriff without a user.
    QCoro::Task<JSONWert::Objekt> nutzerEinstellungenAendern(std::function<void(JSONWert::Objekt&)> aendern,
                                                             Abbruch abbruch);

    // Sorts the office's brokers by name as a file browser orders names (case-insensitive,
    // digit runs by value).
    static void maklerSortieren(QList<Makler>& makler);

    // ---- storage ----

    // The request of a direct upload into "expose-uploads" (not sent; the caller adds the
    // body). Each path segment is percent-encoded; empty, "." and ".." segments are refused
    // (unbekannt). Online the session is refreshed first within the time limit (a failure keeps
    // the stored one); keinZugriff without any session.
    QCoro::Task<QNetworkRequest> hochladen(QString objektPfad, QString inhaltsTyp, bool erneuern, Abbruch abbruch);
    // Stores bytes in "expose-uploads" at once; an object that exists already counts as success.
    // Paths are refused as for `hochladen`.
    QCoro::Task<void> dateiAblegen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch);

    // ---- read-through cache ----

    // Fetches the raw answer bytes of one request.
    using Lader = std::function<QCoro::Task<QByteArray>(Abbruch)>;

    // The shared decision of every cached read: offline with a stored copy serves the copy;
    // else the server is asked within the time limit (10 s with a copy, 30 s without); on
    // keinNetz (also the time limit) the stored copy is served, every other failure is thrown.
    template <class T>
    QCoro::Task<T> holen(bool vorhanden, Lader laden, std::function<T(const QByteArray&)> verarbeiten,
                         std::function<std::optional<std::pair<T, QDateTime>>()> lesen, Abbruch abbruch);

    // A cached read of any answer under a key; `dekodieren` reads the answer (throws on failure).
    template <class T>
    QCoro::Task<T> mitAblage(QString schluessel, Lader laden, std::function<T(const JSONWert&)> dekodieren,
                             Abbruch abbruch);

    // Cached reads of "listings-crud".
    QCoro::Task<ObjektSeite> objekteMitAblage(QString schluessel, FunktionsAnfrage anfrage, Abbruch abbruch);
    QCoro::Task<Objekt> objektMitAblage(QString schluessel, FunktionsAnfrage anfrage, Abbruch abbruch);
    // Cached appointment reads by window; `anzahl` is the fetch's row limit, `ohneGrenze` true
    // when it has none (the answer is then complete for the window).
    QCoro::Task<QList<Termin>> termineMitAblage(QString schluessel, TerminAusschnitt ausschnitt, int anzahl,
                                                bool ohneGrenze, Lader laden, Abbruch abbruch);
    // Removes a record from every stored answer of the signed-in account.
    QCoro::Task<void> ablageAufraeumen(QUuid id, Abbruch abbruch);
    // When the stored copy of a listing was written, or nothing.
    QCoro::Task<std::optional<QDateTime>> gespeichertesObjekt(QUuid id, Abbruch abbruch);

    // ---- error mappings ----

    // Any error of the backend client.
    static RivurFehler fehler(std::exception_ptr fehler);
    // Errors of sign-in, second-factor, password and e-mail confirmation calls.
    static RivurFehler anmeldeFehler(std::exception_ptr fehler);
    // A refused call of an AI server function (writing help, guide assistant) from its HTTP
    // status and answer body; always the server case.
    static RivurFehler kiFehler(int status, const QByteArray& koerper);
    // Any error of the text-block endpoints: a duplicate name gets the catalog's text.
    static RivurFehler bausteinFehler(std::exception_ptr fehler);
    // Whether a data-interface error means that the table does not exist on this server.
    static bool tabelleFehlt(const DatenFehler& fehler);
    static bool tabelleFehlt(std::exception_ptr fehler);

private:
    QCoro::Task<QByteArray> funktionLaden(FunktionsAnfrage anfrage, Abbruch abbruch);
    QCoro::Task<void> netzBeobachten(Netzwaechter& waechter, Abbruch abbruch);

    std::unique_ptr<BackendClient> m_client;
    Konfiguration m_konfiguration;
    BildQuelle m_bildQuelle;
    SignierSpeicher m_signierSpeicher;
    mutable std::mutex m_organisationSperre;
    std::optional<QUuid> m_organisation;
    std::unique_ptr<OfflineAblage> m_ablage;
    std::function<bool()> m_offline;
    Uhr* m_uhr;
    OfflineStatus* m_status;
    BildAblage* m_bildAblage;
    BackendZeitgrenzen m_zeitgrenzen;
    std::optional<Versprechen<bool>> m_letzteEinstellung;  // the preference change that runs last
    AufgabenBereich m_einstellungsAufgaben;                // hand-overs of cancelled changes
    AufgabenBereich m_aufgaben;                            // the network watch; ends before the client
};

#include "backend/BackendAblage.h"
