/*
 * Keeps one sign-in session in memory and in the session store, and talks to the auth service to
 * sign in, refresh, sign out and manage second factors. Calls that need a session first wait for
 * the one-time load from the store, then refresh the tokens if they are due. A new session is
 * taken over by setzen() and a lost one dropped by entfernen(); both change memory first, replan
 * the background refresh and then touch the store. Concurrent callers share one load and one
 * refresh through promises, and that work runs in the client's own scopes.
 */
#include "backend/client/AuthClient.h"

#include "backend/client/ClientFehler.h"
#include "backend/client/SitzungsSpeicher.h"
#include "kern/json/JSONKit.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

const QByteArray jsonTyp = "application/json;charset=UTF-8";

QString pfadSegment(const QString& text) { return QString::fromLatin1(prozentKodiert(text)); }

}  // namespace

// Error bodies name their fields differently: "error_code" is preferred over "error" for the code,
// and the first non-empty text of four fields becomes the message. A body that is not JSON leaves
// the code empty and yields a general message with the HTTP status, so callers can still decide by
// status.
AuthAntwortFehler authFehlerAus(const HTTPAntwort& antwort) {
    std::optional<QString> code;
    QString nachricht;
    try {
        const JSONWert wert = JSONWert::lesen(antwort.koerper);
        if (const auto o = wert.objektWert()) {
            const JSONLeser l(wert);
            code = l.lockerText(QStringLiteral("error_code"));
            if (!code) code = l.lockerText(QStringLiteral("error"));
            for (const char* feld : {"msg", "message", "error_description", "error"}) {
                if (const auto t = l.lockerText(QString::fromLatin1(feld)); t && !t->isEmpty()) {
                    nachricht = *t;
                    break;
                }
            }
        }
    } catch (const Dekodierfehler&) {}
    if (nachricht.isEmpty()) nachricht = QStringLiteral("Der Anmeldedienst hat abgelehnt (%1).").arg(antwort.status);
    return AuthAntwortFehler(code, antwort.status, antwort.koerper, nachricht);
}

AuthClient::AuthClient(ClientTransport& transport, SitzungsSpeicher& speicher, QString speicherSchluessel, Uhr& uhr,
                       bool automatischErneuern)
    : m_transport(transport),
      m_speicher(speicher),
      m_speicherSchluessel(std::move(speicherSchluessel)),
      m_uhr(uhr),
      m_automatisch(automatischErneuern) {}

AuthClient::~AuthClient() {
    // Callers still waiting on a shared refresh or load end now; the work itself is cancelled
    // with the scopes.
    const auto weg = std::make_exception_ptr(Abgebrochen{});
    if (m_erneuerung) m_erneuerung->scheitern(weg);
    if (m_laden) m_laden->scheitern(weg);
}

// Cancels the running plan before starting another, so two refresh loops never compete. A refresh
// begun by the plan itself also arrives here through setzen() and cancels the very loop that waits
// for it; the refresh goes on, because it runs in `m_erneuerungen` and not in `m_plan`.
void AuthClient::erneuerungPlanen() {
    m_plan.abbrechen();
    if (!m_automatisch || !m_sitzung) return;
    m_plan.starten([this](Abbruch abbruch) { return planLauf(abbruch); });
}

// How long before its end a session counts as due: half its lifetime (seconds times 500 is half of
// it in milliseconds), capped at `ablaufSpielraum`. With a cap of 30 s, a session of 40 s is due
// 20 s early and one of 3600 s 30 s early. An unknown lifetime gets the full margin.
std::chrono::milliseconds AuthClient::spielraum(qint64 laufzeitSekunden) {
    const std::chrono::milliseconds voll = ablaufSpielraum;
    if (laufzeitSekunden <= 0) return voll;
    return std::min(voll, std::chrono::milliseconds(laufzeitSekunden * 500));
}

// A session received at 12:00:00 by our clock with a lifetime of 3600 s and a margin of 30 s is
// due at 12:59:30, whatever end it states itself.
QDateTime AuthClient::faelligkeit(const Sitzung& s, bool ebenErhalten) const {
    // A session just received is planned from its lifetime on our own clock, so that a clock
    // that is off against the server's moves nothing; a stored one only has its end.
    const QDateTime ende = ebenErhalten && s.laufzeit > 0 ? m_uhr.jetzt().addSecs(s.laufzeit) : s.ablauf;
    return ende.addMSecs(-spielraum(s.laufzeit).count());
}

QCoro::Task<void> AuthClient::planLauf(Abbruch abbruch) {
    // Every await below throws Abgebrochen once a new plan replaced this one or the client is gone.
    std::chrono::milliseconds warten{0};
    if (m_sitzung) {
        const QDateTime jetzt = m_uhr.jetzt();
        // At least half the lifetime or 30 s, whichever is less, even for a session that is due
        // already; and never two background refreshes within 30 s.
        qint64 ms = std::max(jetzt.msecsTo(m_faellig), static_cast<qint64>(spielraum(m_sitzung->laufzeit).count()));
        if (m_letzteHintergrund.isValid())
            ms = std::max(ms, jetzt.msecsTo(m_letzteHintergrund.addSecs(hintergrundAbstand.count())));
        warten = std::chrono::milliseconds(ms);
    }
    for (;;) {
        co_await m_uhr.warten(warten, abbruch);
        if (!m_sitzung) co_return;
        // Noted before the attempt, so that a failed refresh counts towards the spacing as well.
        // It is a member because the next plan is a new coroutine that must still know of this
        // one.
        m_letzteHintergrund = m_uhr.jetzt();
        try {
            // A new session plans the next refresh itself.
            co_await erneuern(abbruch);
            co_return;
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            // A failed refresh is tried again (below) while the session lasts.
        }
        // If the service refused the refresh token, the session has been removed and that removal
        // cancelled this plan, so the loop ends here. After a passing failure both are still in
        // place, and the next attempt follows after `wiederholNach`.
        abbruch.pruefen();
        if (!m_sitzung) co_return;
        warten = wiederholNach;
    }
}

// The common way to the auth service. `bearer` is the access token for calls on behalf of a user,
// and the transport's own key where no session is needed yet. An unsuccessful status is thrown as
// AuthAntwortFehler, so code behind the await deals with successful answers only.
QCoro::Task<HTTPAntwort> AuthClient::anfrage(QByteArray methode, QString pfad, QByteArray query,
                                             std::optional<QByteArray> koerper, QString bearer, Abbruch abbruch) {
    HTTPAnfrage a;
    a.methode = methode;
    a.pfad = QStringLiteral("/auth/v1") + pfad;
    a.query = query;
    a.kopf = {{"X-Supabase-Api-Version", "2024-01-01"}};
    if (methode != "GET") a.kopf.append(std::pair<QByteArray, QByteArray>("Content-Type", jsonTyp));
    if (koerper) a.koerper = *koerper;
    HTTPAntwort antwort = co_await m_transport.senden(std::move(a), bearer, abbruch);
    if (!antwort.erfolg()) throw authFehlerAus(antwort);
    co_return antwort;
}

Sitzung AuthClient::sitzungLesen(const QByteArray& bytes) const {
    try {
        return Sitzung::lesen(JSONWert::lesen(bytes), m_uhr.jetzt());
    } catch (const Dekodierfehler& f) {
        throw AuthFehler(QStringLiteral("Die Sitzung ist unlesbar: ") + f.text());
    }
}

// Runs a step in the client's scope while the caller merely waits on a promise. A caller that
// gives up thus ends its own wait, not a store write that is half done. The scope is checked
// first, because a promise whose step never ran would leave the caller waiting. Whatever the step
// throws, cancellation included, is handed to the caller.
template <class F>
QCoro::Task<void> AuthClient::eigenerSchritt(F schritt, Abbruch abbruch) {
    abbruch.pruefen();
    if (m_eigene.beendet()) throw Abgebrochen{};
    const Versprechen<bool> fertig;
    m_eigene.starten([schritt = std::move(schritt), fertig](Abbruch ab) mutable -> QCoro::Task<void> {
        try {
            co_await schritt(ab);
            fertig.erfuellen(true);
        } catch (...) {
            fertig.scheitern(std::current_exception());
        }
    });
    co_await fertig.warten(abbruch);
}

// The promise is kept after the read, so the store is read for a session at most once per client,
// and later calls pass straight through. It is set before the task starts, which lets callers
// arriving during the read join it. An unreadable entry is deleted and treated as no session.
QCoro::Task<void> AuthClient::laden(Abbruch abbruch) {
    abbruch.pruefen();
    if (!m_laden) {
        if (m_eigene.beendet()) throw Abgebrochen{};
        Versprechen<bool> v;
        m_laden = v;
        // Read in the client's own scope: a caller that gives up leaves the read to the others.
        m_eigene.starten([this, v](Abbruch ab) -> QCoro::Task<void> {
            std::optional<Sitzung> gelesen;
            bool unlesbar = false;
            if (const auto bytes = co_await m_speicher.lesen(m_speicherSchluessel, ab)) {
                try {
                    gelesen = sitzungLesen(*bytes);
                } catch (const AuthFehler&) {
                    unlesbar = true;
                }
            }
            if (unlesbar) co_await m_speicher.entfernen(m_speicherSchluessel, ab);  // not a session
            // A sign-in while the store was read wins.
            if (!m_sitzung) {
                m_sitzung = std::move(gelesen);
                if (m_sitzung) m_faellig = faelligkeit(*m_sitzung, false);
                erneuerungPlanen();
            }
            // Waiters are released before the event goes out, so a handler that asks for the
            // session finds the load already done.
            v.erfuellen(true);
            Q_EMIT ereignis(AuthEreignis::anfang);
        });
    }
    const Versprechen<bool> laufend = *m_laden;
    co_await laufend.warten(abbruch);
}

// Takes a session over in the order memory, store, event: whoever asks during the write already
// gets the new session, and the event is sent only once the write has succeeded. `neueTokens` is
// false when nothing but the user data changed; the due time and the running plan then stay as
// they are.
QCoro::Task<void> AuthClient::setzen(Sitzung sitzung, AuthEreignis art, bool neueTokens, Abbruch abbruch) {
    // A sign-in before the first load settles the load as well. Otherwise a later laden() would
    // still read the store and report `anfang` after the sign-in.
    if (!m_laden) {
        Versprechen<bool> v;
        v.erfuellen(true);
        m_laden = v;
    }
    m_sitzung = sitzung;
    if (neueTokens || !m_faellig.isValid()) {
        m_faellig = faelligkeit(sitzung, true);
        erneuerungPlanen();
    }
    // Named: gcc 12 destroys temporaries inside a co_await expression twice.
    auto schreiben = [this, json = sitzung.alsJSON(), art](Abbruch ab) -> QCoro::Task<void> {
        co_await m_speicher.schreiben(m_speicherSchluessel, json, ab);
        Q_EMIT ereignis(art);
    };
    co_await eigenerSchritt(std::move(schreiben), abbruch);
}

// Memory is cleared before the first await, so calls made while the store is still being emptied
// find no session. The event is sent only if there was one: when abmelden() runs into a refused
// refresh, that refresh has already come through here, and the second pass stays silent.
QCoro::Task<void> AuthClient::entfernen(Abbruch abbruch) {
    const bool hatte = m_sitzung.has_value();
    m_sitzung.reset();
    erneuerungPlanen();
    auto entfernen = [this, hatte](Abbruch ab) -> QCoro::Task<void> {
        co_await m_speicher.entfernen(m_speicherSchluessel, ab);
        if (hatte) Q_EMIT ereignis(AuthEreignis::abgemeldet);
    };
    co_await eigenerSchritt(std::move(entfernen), abbruch);
}

QCoro::Task<std::optional<Sitzung>> AuthClient::gespeicherteSitzung(Abbruch abbruch) {
    co_await laden(abbruch);
    co_return std::optional<Sitzung>(m_sitzung);  // a copy: QCoro moves from a returned lvalue
}

// Hands out the session only up to its due time, which lies before its actual end, so the token
// has some life left when the request reaches the server. From then on callers wait for the
// refresh, and its failure reaches them even if the old token would still last a few seconds.
QCoro::Task<Sitzung> AuthClient::sitzung(Abbruch abbruch) {
    co_await laden(abbruch);
    abbruch.pruefen();
    if (!m_sitzung) throw KeineSitzungFehler();
    if (m_uhr.jetzt() < m_faellig) co_return Sitzung(*m_sitzung);
    co_return co_await erneuern(abbruch);
}

// Finds the token for a second attempt after the server refused `abgelehnt`. No value means a
// repeat is pointless: there is no session, or the request was sent with the transport's own key.
// If two requests are refused with token A and the first has already brought in token B, the
// second gets B without another refresh; if that refresh is still running, it joins it.
QCoro::Task<std::optional<QString>> AuthClient::nachAblehnung(QString abgelehnt, Abbruch abbruch) {
    co_await laden(abbruch);
    abbruch.pruefen();
    if (!m_sitzung || abgelehnt == m_transport.schluessel()) co_return std::nullopt;
    if (m_sitzung->zugangsToken != abgelehnt)
        co_return std::optional<QString>(m_sitzung->zugangsToken);  // refreshed meanwhile
    const Sitzung s = co_await erneuern(abbruch);
    co_return std::optional<QString>(s.zugangsToken);
}

QCoro::Task<std::optional<QString>> AuthClient::zugangsToken(Abbruch abbruch) {
    co_await laden(abbruch);
    // Checked here because sitzung() throws without a session, whereas for this call that is an
    // ordinary answer. A failed refresh is still thrown.
    if (!m_sitzung) co_return std::nullopt;
    const Sitzung s = co_await sitzung(abbruch);
    co_return s.zugangsToken;
}

// Refreshes even if the session is not due yet; callers that want this only when needed go through
// sitzung().
QCoro::Task<Sitzung> AuthClient::erneuern(Abbruch abbruch) {
    co_await laden(abbruch);
    abbruch.pruefen();
    // No await stands between this check and the assignment below, so no other coroutine on the
    // same thread can slip in and start a second refresh with the same token.
    if (!m_erneuerung) {
        if (!m_sitzung) throw KeineSitzungFehler();
        Versprechen<Sitzung> v;
        m_erneuerung = v;
        // Runs on its own: a caller that gives up does not cancel the others' refresh.
        erneuerungStarten(v, m_sitzung->erneuerungsToken);
    }
    // Copied out of the member, which the refresh task clears when it ends, possibly while this
    // caller has yet to resume.
    const Versprechen<Sitzung> laufend = *m_erneuerung;
    const Sitzung s = co_await laufend.warten(abbruch);
    co_return s;
}

void AuthClient::erneuerungStarten(Versprechen<Sitzung> v, QString erneuerungsToken) {
    m_erneuerungen.starten([this, v, erneuerungsToken](Abbruch abbruch) -> QCoro::Task<void> {
        try {
            v.erfuellen(co_await erneuerungLaufen(erneuerungsToken, abbruch));
        } catch (const Abgebrochen&) {
            // The client is gone: the waiters end, nothing here is touched.
            v.scheitern(std::current_exception());
            throw;
        } catch (...) {
            v.scheitern(std::current_exception());
        }
        // Reached after success and failure alike, so a failed refresh is not remembered: the next
        // erneuern() sends a new request.
        m_erneuerung.reset();
    });
}

QCoro::Task<Sitzung> AuthClient::erneuerungLaufen(QString erneuerungsToken, Abbruch abbruch) {
    const QByteArray koerper = JSONSchreiber().setzen(u"refresh_token", erneuerungsToken).bytes();
    std::exception_ptr fehler;
    try {
        HTTPAntwort antwort = co_await anfrage("POST", QStringLiteral("/token"), "grant_type=refresh_token", koerper,
                                               m_transport.schluessel(), abbruch);
        Sitzung neu = sitzungLesen(antwort.koerper);
        // Signed out or signed in anew meanwhile: this answer belongs to a session that is gone.
        if (!m_sitzung || m_sitzung->erneuerungsToken != erneuerungsToken)
            throw AuthFehler(
                QStringLiteral("Die Erneuerung wurde verworfen, die Sitzung hat sich inzwischen geändert."));
        co_await setzen(neu, AuthEreignis::erneuert, true, abbruch);
        co_return neu;
    } catch (const AuthAntwortFehler& f) {
        // A refusal of the refresh token ends the session; busy or failing servers do not.
        if (f.status < 400 || f.status >= 500 || f.status == 408 || f.status == 429) throw;
        // Kept for later, because C++ allows no co_await inside a catch block and the removal
        // below has to wait for the store. A status of 400 gets this far and ends the session,
        // while 429 or 503 was rethrown above and leaves it in place for another attempt.
        fehler = std::current_exception();
    }
    co_await entfernen(abbruch);
    std::rethrow_exception(fehler);
}

// Shared by the sign-ins with password, code and token hash. The session is taken over only once
// the answer has been read, so a refusal or an unreadable answer leaves the present session
// untouched.
QCoro::Task<Sitzung> AuthClient::sitzungsAnfrage(QString pfad, QByteArray query, QByteArray koerper, AuthEreignis art,
                                                 Abbruch abbruch) {
    HTTPAntwort antwort = co_await anfrage("POST", pfad, query, koerper, m_transport.schluessel(), abbruch);
    Sitzung s = sitzungLesen(antwort.koerper);
    co_await setzen(s, art, true, abbruch);
    co_return s;
}

// Does not wait for the stored session to load. If no load has begun, setzen() marks it as done;
// if one is running, it finds the new session and leaves it alone.
QCoro::Task<Sitzung> AuthClient::anmelden(QString email, QString passwort, Abbruch abbruch) {
    const QByteArray koerper = JSONSchreiber()
                                   .setzen(u"email", email)
                                   .setzen(u"password", passwort)
                                   .roh(u"gotrue_meta_security", "{}")
                                   .bytes();
    co_return co_await sitzungsAnfrage(QStringLiteral("/token"), "grant_type=password", koerper,
                                       AuthEreignis::angemeldet, abbruch);
}

// Once a session is loaded, it ends on this device whatever the server answers. Errors on the way
// are collected and thrown only after the removal, so a caller that catches one is signed out
// nevertheless.
QCoro::Task<void> AuthClient::abmelden(Abbruch abbruch) {
    co_await laden(abbruch);
    if (!m_sitzung) co_return;
    std::exception_ptr fehler;
    std::optional<QString> token;
    // An expired token would be refused, and the server's session and refresh token would stay
    // valid: refresh first. A refused refresh has ended the session already.
    try {
        token = (co_await sitzung(abbruch)).zugangsToken;
    } catch (const AuthAntwortFehler& f) {
        // A refusal such as 400 is no error here, since the session is already gone and that was
        // the aim. A 503 is kept and reported at the end; without a token the logout request below
        // is skipped.
        if (f.status < 400 || f.status >= 500 || f.status == 408 || f.status == 429) fehler = std::current_exception();
    } catch (const KeineSitzungFehler&) {
    } catch (...) {
        fehler = std::current_exception();
    }
    if (token) {
        try {
            co_await anfrage("POST", QStringLiteral("/logout"), "scope=local", std::nullopt, *token, abbruch);
        } catch (const AuthAntwortFehler& f) {
            // These three are taken to mean that the server no longer accepts the token or knows
            // the session, so there is nothing left to end.
            if (f.status != 401 && f.status != 403 && f.status != 404) fehler = std::current_exception();
        } catch (...) {
            fehler = std::current_exception();
        }
    }
    co_await entfernen(abbruch);
    if (fehler) std::rethrow_exception(fehler);
}

QCoro::Task<PKCEAnfang> AuthClient::pkceBeginnen(Abbruch abbruch) {
    abbruch.pruefen();
    // The generator fills whole 32-bit words, so the size must stay a multiple of four: 56 bytes
    // are 14 words. As hex they make 112 characters, within the 43 to 128 that PKCE permits for a
    // verifier.
    QByteArray zufall(56, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(zufall.data()),
                                         reinterpret_cast<quint32*>(zufall.data() + zufall.size()));
    const QByteArray verifizierer = zufall.toHex();
    // Stored before the challenge is handed out, because codeEinloesen() has nothing but the store
    // to get the verifier back from.
    co_await m_speicher.schreiben(verifiziererSchluessel(), verifizierer, abbruch);
    // Hashed is the hex text, not the random bytes, since that text is what is later sent as
    // `code_verifier` and must give the same hash on the server.
    const QByteArray hash = QCryptographicHash::hash(verifizierer, QCryptographicHash::Sha256);
    co_return PKCEAnfang{
        QString::fromLatin1(hash.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)),
        QStringLiteral("s256")};
}

QCoro::Task<Sitzung> AuthClient::codeEinloesen(QString code, Abbruch abbruch) {
    const auto verifizierer = co_await m_speicher.lesen(verifiziererSchluessel(), abbruch);
    if (!verifizierer || verifizierer->isEmpty())
        throw AuthFehler(QStringLiteral("Für diesen Code fehlt der PKCE-Prüfwert."));
    const QByteArray koerper =
        JSONSchreiber().setzen(u"auth_code", code).setzen(u"code_verifier", QString::fromLatin1(*verifizierer)).bytes();
    Sitzung s = co_await sitzungsAnfrage(QStringLiteral("/token"), "grant_type=pkce", koerper, AuthEreignis::angemeldet,
                                         abbruch);
    // Removed only after the exchange has succeeded; a failed request leaves the verifier in place
    // for another attempt.
    co_await m_speicher.entfernen(verifiziererSchluessel(), abbruch);
    co_return s;
}

// Turns the address of a sign-in link into a session. The forms are tried in a fixed order: error,
// complete tokens, code, token hash. An error therefore wins over anything else the link carries.
// For each name the fragment is searched before the query.
QCoro::Task<Sitzung> AuthClient::sitzungAusAdresse(QUrl adresse, Abbruch abbruch) {
    const QUrlQuery fragment(adresse.fragment(QUrl::FullyEncoded));
    const QUrlQuery query(adresse);
    auto wert = [&](const QString& name) -> std::optional<QString> {
        for (const QUrlQuery* q : {&fragment, &query})
            if (q->hasQueryItem(name)) {
                // Form encoding: "+" is a blank, "%2B" a plus.
                QString kodiert = q->queryItemValue(name, QUrl::FullyEncoded);
                // Done on the encoded text, because after decoding a blank and a real plus could
                // not be told apart: "a+b%2Bc" first becomes "a%20b%2Bc" and then "a b+c".
                kodiert.replace(u'+', QStringLiteral("%20"));
                return QUrl::fromPercentEncoding(kodiert.toLatin1());
            }
        return std::nullopt;
    };
    if (const auto fehler = wert(QStringLiteral("error")); fehler || wert(QStringLiteral("error_description"))) {
        const auto code = wert(QStringLiteral("error_code"));
        const QString text = wert(QStringLiteral("error_description")).value_or(fehler.value_or(QString()));
        // No HTTP answer stands behind it: status 0.
        throw AuthAntwortFehler(code ? code : fehler, 0, {},
                                text.isEmpty() ? QStringLiteral("Der Link ist ungültig.") : text);
    }
    if (const auto zugang = wert(QStringLiteral("access_token"))) {
        const auto erneuerung = wert(QStringLiteral("refresh_token"));
        const auto laufzeit = wert(QStringLiteral("expires_in"));
        if (!erneuerung || !laufzeit) throw AuthFehler(QStringLiteral("Der Link enthält keine vollständige Sitzung."));
        // The link carries no user, so it is fetched with the link's own token. If the server
        // refuses that token, the call ends here and the present session is unchanged.
        HTTPAntwort antwort = co_await anfrage("GET", QStringLiteral("/user"), {}, std::nullopt, *zugang, abbruch);
        // Put together under the field names of a session answer, so that sitzungLesen() can read
        // it like one from the token endpoint.
        JSONWert::Objekt o;
        o.setzen(QStringLiteral("access_token"), *zugang);
        o.setzen(QStringLiteral("refresh_token"), *erneuerung);
        o.setzen(QStringLiteral("token_type"), wert(QStringLiteral("token_type")).value_or(QStringLiteral("bearer")));
        o.setzen(QStringLiteral("expires_in"), laufzeit->toLongLong());
        if (const auto bis = wert(QStringLiteral("expires_at")))
            o.setzen(QStringLiteral("expires_at"), bis->toLongLong());
        try {
            o.setzen(QStringLiteral("user"), JSONWert::lesen(antwort.koerper));
        } catch (const Dekodierfehler& f) {
            throw AuthFehler(QStringLiteral("Der Nutzer ist unlesbar: ") + f.text());
        }
        Sitzung s = sitzungLesen(JSONWert(o).alsJSON());
        co_await setzen(s, AuthEreignis::angemeldet, true, abbruch);
        co_return s;
    }
    if (const auto code = wert(QStringLiteral("code"))) co_return co_await codeEinloesen(*code, abbruch);
    if (const auto hash = wert(QStringLiteral("token_hash"))) {
        const QByteArray koerper = JSONSchreiber()
                                       .setzen(u"token_hash", *hash)
                                       .setzen(u"type", wert(QStringLiteral("type")).value_or(QStringLiteral("email")))
                                       .roh(u"gotrue_meta_security", "{}")
                                       .bytes();
        co_return co_await sitzungsAnfrage(QStringLiteral("/verify"), {}, koerper, AuthEreignis::angemeldet, abbruch);
    }
    throw AuthFehler(QStringLiteral("Der Link enthält keine Anmeldung."));
}

// Asks the server on each call and does not update the user held in the session, so the two can
// differ until the session is next replaced.
QCoro::Task<AuthNutzer> AuthClient::nutzer(Abbruch abbruch) {
    const Sitzung s = co_await sitzung(abbruch);
    HTTPAntwort antwort = co_await anfrage("GET", QStringLiteral("/user"), {}, std::nullopt, s.zugangsToken, abbruch);
    try {
        co_return AuthNutzer::lesen(JSONWert::lesen(antwort.koerper));
    } catch (const Dekodierfehler& f) {
        throw AuthFehler(QStringLiteral("Der Nutzer ist unlesbar: ") + f.text());
    }
}

QCoro::Task<AuthNutzer> AuthClient::nutzerAendern(NutzerAenderung aenderung, Abbruch abbruch) {
    const Sitzung s = co_await sitzung(abbruch);
    JSONSchreiber w;
    w.optional(u"email", aenderung.email).optional(u"password", aenderung.passwort);
    if (aenderung.daten) w.setzen(u"data", *aenderung.daten);
    HTTPAntwort antwort = co_await anfrage("PUT", QStringLiteral("/user"), {}, w.bytes(), s.zugangsToken, abbruch);
    AuthNutzer n;
    try {
        n = AuthNutzer::lesen(JSONWert::lesen(antwort.koerper));
    } catch (const Dekodierfehler& f) {
        throw AuthFehler(QStringLiteral("Der Nutzer ist unlesbar: ") + f.text());
    }
    // Looks at the member again instead of reusing `s`: during the request the session may have
    // been refreshed or ended, and writing `s` back would revive old tokens. Only the user is
    // exchanged, so the refresh plan is left alone.
    if (m_sitzung) {
        Sitzung neu = *m_sitzung;
        neu.nutzer = n;
        co_await setzen(neu, AuthEreignis::nutzerGeaendert, false, abbruch);
    }
    co_return n;
}

// Works without a request: the current level and the methods come from the access token's claims,
// the factors from the user kept in the session. A token with "aal1" and one verified factor gives
// "aal1" as current and "aal2" as next level, so the second factor is still to be asked for.
// Without a verified factor both levels are equal, and both are empty if the token cannot be read.
SicherheitsStufe AuthClient::stufeAus(const Sitzung& sitzung) {
    SicherheitsStufe stufe;
    if (const auto claims = jwtNutzdaten(sitzung.zugangsToken)) {
        if (const auto aal = claims->wert(QStringLiteral("aal"))) stufe.aktuell = aal->textWert();
        if (const auto amr = claims->wert(QStringLiteral("amr")); amr && amr->listenWert()) {
            const JSONWert::Liste methoden = amr->alsListe();
            for (const JSONWert& e : methoden) {
                // An entry may be a plain text such as "password" or an object whose "method"
                // holds the text; other shapes are passed over.
                if (const auto t = e.textWert())
                    stufe.methoden << *t;
                else if (const auto m = e.wert(QStringLiteral("method")); m && m->textWert())
                    stufe.methoden << *m->textWert();
            }
        }
    }
    const bool bestaetigt = std::any_of(sitzung.nutzer.faktoren.begin(), sitzung.nutzer.faktoren.end(),
                                        [](const Faktor& f) { return f.status == u"verified"; });
    stufe.naechste = bestaetigt ? std::optional<QString>(QStringLiteral("aal2")) : stufe.aktuell;
    return stufe;
}

QCoro::Task<SicherheitsStufe> AuthClient::sicherheitsStufe(Abbruch abbruch) {
    const Sitzung s = co_await sitzung(abbruch);
    co_return stufeAus(s);
}

// Uses the server's list, not the one in the session, so a factor added or removed elsewhere shows
// up as well.
QCoro::Task<QList<Faktor>> AuthClient::faktoren(Abbruch abbruch) {
    const AuthNutzer n = co_await nutzer(abbruch);
    co_return n.faktoren;
}

// Only registers the factor. To confirm it, its id goes to herausfordern() and then, with a code
// from the authenticator app, to bestaetigen().
QCoro::Task<TOTPEinrichtung> AuthClient::totpEinrichten(std::optional<QString> name, std::optional<QString> aussteller,
                                                        Abbruch abbruch) {
    const Sitzung s = co_await sitzung(abbruch);
    JSONSchreiber w;
    w.optional(u"friendly_name", name).setzen(u"factor_type", u"totp").optional(u"issuer", aussteller);
    HTTPAntwort antwort = co_await anfrage("POST", QStringLiteral("/factors"), {}, w.bytes(), s.zugangsToken, abbruch);
    try {
        const JSONLeser l = JSONLeser::ausBytes(antwort.koerper);
        const JSONLeser totp = l.objektLeser(QStringLiteral("totp"));
        TOTPEinrichtung e;
        e.id = l.text(QStringLiteral("id"));
        e.typ = l.optText(QStringLiteral("type")).value_or(QStringLiteral("totp"));
        e.name = l.optText(QStringLiteral("friendly_name"));
        e.qrCode = QStringLiteral("data:image/svg+xml;utf-8,") + totp.text(QStringLiteral("qr_code"));
        e.geheimnis = totp.text(QStringLiteral("secret"));
        e.uri = totp.text(QStringLiteral("uri"));
        co_return e;
    } catch (const Dekodierfehler& f) {
        throw AuthFehler(QStringLiteral("Die Faktor-Antwort ist unlesbar: ") + f.text());
    }
}

QCoro::Task<void> AuthClient::faktorEntfernen(QString faktorId, Abbruch abbruch) {
    const Sitzung s = co_await sitzung(abbruch);
    co_await anfrage("DELETE", QStringLiteral("/factors/") + pfadSegment(faktorId), {}, std::nullopt, s.zugangsToken,
                     abbruch);
}

// The returned id stands for one challenge of this factor; bestaetigen() needs it together with
// the same factor id.
QCoro::Task<QString> AuthClient::herausfordern(QString faktorId, Abbruch abbruch) {
    const Sitzung s = co_await sitzung(abbruch);
    HTTPAntwort antwort =
        co_await anfrage("POST", QStringLiteral("/factors/") + pfadSegment(faktorId) + QStringLiteral("/challenge"), {},
                         QByteArray("{}"), s.zugangsToken, abbruch);
    try {
        co_return JSONLeser::ausBytes(antwort.koerper).text(QStringLiteral("id"));
    } catch (const Dekodierfehler& f) {
        throw AuthFehler(QStringLiteral("Die Antwort ist unlesbar: ") + f.text());
    }
}

QCoro::Task<Sitzung> AuthClient::bestaetigen(QString faktorId, QString herausforderungsId, QString code,
                                             Abbruch abbruch) {
    const Sitzung s = co_await sitzung(abbruch);
    const QByteArray koerper =
        JSONSchreiber().setzen(u"challenge_id", herausforderungsId).setzen(u"code", code).bytes();
    HTTPAntwort antwort =
        co_await anfrage("POST", QStringLiteral("/factors/") + pfadSegment(faktorId) + QStringLiteral("/verify"), {},
                         koerper, s.zugangsToken, abbruch);
    // The answer is a complete new session, so its tokens replace the old ones and the refresh is
    // planned anew. A refused code has already thrown in anfrage(), with the previous session
    // still in place.
    Sitzung neu = sitzungLesen(antwort.koerper);
    co_await setzen(neu, AuthEreignis::zweiterFaktorBestaetigt, true, abbruch);
    co_return neu;
}
