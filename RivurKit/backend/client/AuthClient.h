#pragma once

#include "backend/client/AuthTypen.h"
#include "backend/client/ClientTransport.h"
#include "kern/Versprechen.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"

#include <QObject>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class SitzungsSpeicher;

// The authentication part of the client (/auth/v1): sign-in, the session and its refresh,
// PKCE, sessions from link addresses, the user and its second factors. The session is kept in
// the SitzungsSpeicher under the storage key; the PKCE verifier under the key + "-code-verifier".
// Error answers throw AuthAntwortFehler, other failures AuthFehler, a missing session
// KeineSitzungFehler.
class AuthClient : public QObject {
    Q_OBJECT
public:
    // A session that ends within this margin is refreshed before it is handed out (and in the
    // background when it is reached). Callers rely on a session with more than 30 s left being
    // handed out as it is. A session that lives shorter gets half its lifetime as margin.
    static constexpr std::chrono::seconds ablaufSpielraum{30};
    static std::chrono::milliseconds spielraum(qint64 laufzeitSekunden);

    // At most one background refresh in this time.
    static constexpr std::chrono::seconds hintergrundAbstand{30};

    // A failed automatic refresh is tried again after this time.
    static constexpr std::chrono::seconds wiederholNach{30};

    // With `automatischErneuern` the session is refreshed in the background shortly before it
    // ends, so that long-lived users of the token (realtime) get a fresh one.
    AuthClient(ClientTransport& transport, SitzungsSpeicher& speicher, QString speicherSchluessel,
               Uhr& uhr = Uhr::system(), bool automatischErneuern = true);
    ~AuthClient() override;

    const QString& speicherSchluessel() const { return m_speicherSchluessel; }

    // The stored session as it is, expired or not, without network. The first call reads the
    // store and reports `anfang`.
    QCoro::Task<std::optional<Sitzung>> gespeicherteSitzung(Abbruch abbruch = {});
    // The session held in memory (after gespeicherteSitzung or a sign-in), without waiting.
    const std::optional<Sitzung>& aktuelleSitzung() const { return m_sitzung; }

    // The current session, refreshed first when it has expired or is about to.
    QCoro::Task<Sitzung> sitzung(Abbruch abbruch = {});
    // The access token of the current session, or nothing without a session.
    QCoro::Task<std::optional<QString>> zugangsToken(Abbruch abbruch = {});
    // Refreshes the session now (one refresh at a time; callers share it).
    QCoro::Task<Sitzung> erneuern(Abbruch abbruch = {});
    // The bearer to repeat a request with that the server refused because `abgelehnt` has
    // expired: the current token when a refresh has replaced it meanwhile, otherwise the token
    // of one refresh shared by every caller. Nothing without a session or when `abgelehnt` was
    // no session's token. A refused refresh ends the session and is thrown.
    QCoro::Task<std::optional<QString>> nachAblehnung(QString abgelehnt, Abbruch abbruch = {});

    QCoro::Task<Sitzung> anmelden(QString email, QString passwort, Abbruch abbruch = {});
    // Signs out this device's session (scope local); a session that is due is refreshed first,
    // so that the server accepts the token and ends its session. The session is removed
    // locally in any case; a failure other than "session already gone" (or a refused refresh)
    // is thrown afterwards.
    QCoro::Task<void> abmelden(Abbruch abbruch = {});

    // PKCE (S256): makes and keeps a verifier and gives the challenge to send.
    QCoro::Task<PKCEAnfang> pkceBeginnen(Abbruch abbruch = {});
    // Exchanges an authorisation code with the kept verifier.
    QCoro::Task<Sitzung> codeEinloesen(QString code, Abbruch abbruch = {});
    // A session from a link address: tokens in the fragment, a "code", or a "token_hash" with
    // its "type" to verify. An error in the address throws AuthAntwortFehler.
    QCoro::Task<Sitzung> sitzungAusAdresse(QUrl adresse, Abbruch abbruch = {});

    QCoro::Task<AuthNutzer> nutzer(Abbruch abbruch = {});
    QCoro::Task<AuthNutzer> nutzerAendern(NutzerAenderung aenderung, Abbruch abbruch = {});

    // Assurance level of the current session (token claims and the user's verified factors).
    QCoro::Task<SicherheitsStufe> sicherheitsStufe(Abbruch abbruch = {});
    static SicherheitsStufe stufeAus(const Sitzung& sitzung);

    QCoro::Task<QList<Faktor>> faktoren(Abbruch abbruch = {});
    QCoro::Task<TOTPEinrichtung> totpEinrichten(std::optional<QString> name, std::optional<QString> aussteller,
                                                Abbruch abbruch = {});
    QCoro::Task<void> faktorEntfernen(QString faktorId, Abbruch abbruch = {});
    // Starts a challenge; gives its id.
    QCoro::Task<QString> herausfordern(QString faktorId, Abbruch abbruch = {});
    QCoro::Task<Sitzung> bestaetigen(QString faktorId, QString herausforderungsId, QString code, Abbruch abbruch = {});

Q_SIGNALS:
    // After the session changed; the new one is aktuelleSitzung().
    void ereignis(AuthEreignis art);

private:
    QCoro::Task<HTTPAntwort> anfrage(QByteArray methode, QString pfad, QByteArray query,
                                     std::optional<QByteArray> koerper, QString bearer, Abbruch abbruch);
    QCoro::Task<Sitzung> sitzungsAnfrage(QString pfad, QByteArray query, QByteArray koerper, AuthEreignis art,
                                         Abbruch abbruch);
    // The store's first read, shared by every caller; each waits through its own token.
    QCoro::Task<void> laden(Abbruch abbruch);
    // Runs `schritt(Abbruch)` in the client's own scope, to its end whoever waits for it; the
    // caller waits through its token.
    template <class F>
    QCoro::Task<void> eigenerSchritt(F schritt, Abbruch abbruch);
    // `neueTokens`: the session has just arrived from the server (its refresh is planned anew).
    // The session is stored and told in the client's own scope.
    QCoro::Task<void> setzen(Sitzung sitzung, AuthEreignis art, bool neueTokens, Abbruch abbruch);
    QDateTime faelligkeit(const Sitzung& sitzung, bool ebenErhalten) const;
    QCoro::Task<void> entfernen(Abbruch abbruch);
    QCoro::Task<Sitzung> erneuerungLaufen(QString erneuerungsToken, Abbruch abbruch);
    void erneuerungStarten(Versprechen<Sitzung> v, QString erneuerungsToken);
    Sitzung sitzungLesen(const QByteArray& bytes) const;
    void erneuerungPlanen();
    QCoro::Task<void> planLauf(Abbruch abbruch);
    QString verifiziererSchluessel() const { return m_speicherSchluessel + QStringLiteral("-code-verifier"); }

    ClientTransport& m_transport;
    SitzungsSpeicher& m_speicher;
    QString m_speicherSchluessel;
    Uhr& m_uhr;
    std::optional<Sitzung> m_sitzung;
    QDateTime m_faellig;            // on our clock: from then on the session is refreshed before use
    QDateTime m_letzteHintergrund;  // start of the last background refresh
    std::optional<Versprechen<bool>> m_laden;
    std::optional<Versprechen<Sitzung>> m_erneuerung;
    bool m_automatisch;
    AufgabenBereich m_plan{this};          // the background refresh of the current session
    AufgabenBereich m_erneuerungen{this};  // refreshes in flight; cancelled only with the client
    AufgabenBereich m_eigene{this};        // the store's first read and its writes; cancelled only with the client
};

// Reads an error answer of the authentication service.
class AuthAntwortFehler;
AuthAntwortFehler authFehlerAus(const HTTPAntwort& antwort);
