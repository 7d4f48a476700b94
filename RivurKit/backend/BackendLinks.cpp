/*
 * Carries out what a link or its token asks for: it takes over a session, sets a new password,
 * confirms an address or accepts an invitation. Tokens go to server functions, and the status in
 * the answer decides the outcome, so a call that went through is not yet a success. Steps after a
 * confirmed result, such as refreshing the session or choosing the office, may fail without taking
 * it back. The office held by Backend is shared state: a new session clears it, a chosen office
 * sets it.
 */
#include "backend/BackendLinks.h"

#include "backend/Backend.h"
#include "backend/BackendAnmeldung.h"
#include "backend/BackendAufruf.h"
#include "backend/BackendSaetzeKonto.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

using BackendAufruf::anmeldungMitAbbildung;
using BackendAufruf::anmeldungWeiterwerfen;
using BackendAufruf::mitAbbildung;
using BackendAufruf::weiterwerfen;

namespace {

// The sentence of a refused password update, by the service's error code.
std::optional<RivurFehler> passwortAblehnung(const std::optional<QString>& code) {
    // A missing or unknown code gives nothing, and passwortSetzen then falls back to the general
    // mapping.
    if (!code) return std::nullopt;
    // The texts hold umlauts and quotation marks and must be read as UTF-8; the codes are plain
    // ASCII.
    const auto fehler = [](const char* c, const char* text) {
        return RivurFehler::server(QString::fromLatin1(c), QString::fromUtf8(text));
    };
    if (*code == u"current_password_required")
        return fehler("aktuell_fehlt",
                      "Ein neues Passwort setzt du nur über den Link aus der Mail »Passwort vergessen«.");
    if (*code == u"same_password") return fehler("gleich", "Das neue Passwort muss sich vom bisherigen unterscheiden.");
    if (*code == u"weak_password")
        return fehler("schwach", "Das Passwort ist zu schwach. Nimm mindestens 8 Zeichen mit Buchstaben und Ziffern.");
    if (*code == u"insufficient_aal")
        return fehler("zweite_stufe", "Bitte bestätige zuerst den Code aus deiner Authenticator-App.");
    return std::nullopt;
}

// The text of a refused invitation: "message" before "error"; nothing when the answer has neither.
std::optional<QString> einladungsText(const BackendSatz::EinladungAngenommen& a) {
    if (a.message) return a.message;
    return a.error;
}

}  // namespace

QCoro::Task<Sitzungsstand> BackendLinks::sitzungAusLink(QUrl link, Abbruch abbruch) {
    Sitzung sitzung;
    sitzung = co_await anmeldungMitAbbildung(m_b.client().auth().sitzungAusAdresse(link, abbruch));
    // A new session: the office is resolved anew on the next request.
    m_b.organisationSetzen(std::nullopt);
    // Runs after the office was cleared, so the state is not worked out with the office of an
    // earlier session. If this fails, the office stays cleared.
    co_return co_await anmeldungMitAbbildung([&]() -> QCoro::Task<Sitzungsstand> {
        co_return co_await m_anmeldung.zustandNachAnmeldung(sitzung.nutzer, abbruch);
    });
}

QCoro::Task<void> BackendLinks::passwortSetzen(QString passwort, Abbruch abbruch) {
    NutzerAenderung aenderung;
    aenderung.passwort = passwort;
    // Sent in the same change as the password, so the flag is not set by a refused one.
    // BackendKontoEinstellungen::ohnePasswort reads it.
    aenderung.daten = JSONWert(JSONWert::Objekt{{QStringLiteral("password_set"), JSONWert(true)}});
    try {
        co_await m_b.client().auth().nutzerAendern(aenderung, abbruch);
    } catch (const AuthAntwortFehler& f) {
        if (auto ablehnung = passwortAblehnung(f.fehlerCode)) throw *ablehnung;
        anmeldungWeiterwerfen(std::current_exception());
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<bool> BackendLinks::emailBestaetigen(QString token, Abbruch abbruch) {
    BackendSatz::EmailBestaetigt antwort;
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const FunktionsAnfrage anfrage =
            FunktionsAnfrage::mitJSON(JSONWert::lesen(BackendSatz::EmailBestaetigen{token}.json()));
        const FunktionsAntwort a =
            co_await m_b.client().funktionen().aufrufen(QStringLiteral("email-verification"), anfrage, abbruch);
        antwort = BackendSatz::EmailBestaetigt::lesen(JSONWert::lesen(a.koerper));
    });
    // An address confirmed earlier counts as success, so opening the same link twice gives true
    // both times.
    if (antwort.status != u"verified" && antwort.status != u"already_verified") co_return false;
    AuthClient& auth = m_b.client().auth();
    // The link may be opened where nobody is signed in; then there is no session to refresh.
    if (co_await auth.gespeicherteSitzung(abbruch)) {
        try {
            co_await auth.erneuern(abbruch);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            // The address is confirmed all the same; the session shows it after its next refresh.
        }
    }
    co_return true;
}

// Accepts the invitation first and then makes its office the active one. A refusal can arrive as
// an HTTP error or as a normal answer with another status; both end in an error with the server's
// own text where there is one.
QCoro::Task<QUuid> BackendLinks::einladungAnnehmen(QString token, Abbruch abbruch) {
    BackendSatz::EinladungAngenommen antwort;
    try {
        const FunktionsAnfrage anfrage =
            FunktionsAnfrage::mitJSON(JSONWert::lesen(BackendSatz::EinladungAnnehmen{token}.json()));
        const FunktionsAntwort a =
            co_await m_b.client().funktionen().aufrufen(QStringLiteral("accept-invitation"), anfrage, abbruch);
        antwort = BackendSatz::EinladungAngenommen::lesen(JSONWert::lesen(a.koerper));
    } catch (const FunktionsHTTPFehler& f) {
        std::optional<QString> text;
        try {
            text = einladungsText(BackendSatz::EinladungAngenommen::lesen(JSONWert::lesen(f.koerper)));
        } catch (...) {
            // An answer without a text of its own: the mapping below.
        }
        // Thrown from inside a handler, so the catch-all below does not catch it and the server's
        // text reaches the caller unmapped.
        if (text) throw RivurFehler::server(std::nullopt, *text);
        weiterwerfen(std::current_exception());
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
    // An accepted answer without an office id is refused too, since there would be no office to
    // return or activate.
    if (antwort.status != u"accepted" || !antwort.organization_id)
        throw RivurFehler::server(std::nullopt, einladungsText(antwort).value_or(einladungAbgelehnt));
    const QUuid buero = *antwort.organization_id;
    try {
        co_await aktivesBueroSetzen(buero, abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // The membership stands; the office is chosen at the next start.
    }
    co_return buero;
}

QCoro::Task<void> BackendLinks::aktivesBueroSetzen(QUuid buero, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        auto setzen = [buero](JSONWert::Objekt& p) {
            p.setzen(QStringLiteral("active_organization_id"), JSONWert(Kennung::klein(buero)));
        };
        co_await m_b.nutzerEinstellungenAendern(setzen, abbruch);
    });
    // Set only after the preference was stored: if storing fails, Backend keeps the office it had,
    // and memory and stored choice do not drift apart.
    m_b.organisationSetzen(buero);
}
