/*
 * Turns the answers of the authentication client into one Sitzungsstand: signed out, second factor
 * needed, or signed in. At start, sitzungLaden reads the stored session, has sitzungPruefen ask
 * the server, and falls back to the stored state when that check fails without ending the session.
 * A sign-in goes through anmelden and, when a second factor is due, on to codePruefen with the
 * factor ID carried by the state. Both server paths settle the state in zustandNachAnmeldung,
 * while zustandAusSitzung judges from the session alone. Cancellation passes through sitzungLaden
 * unchanged, whereas abmelden swallows it so that its local clearing still runs.
 */
#include "backend/BackendAnmeldung.h"

#include "backend/Backend.h"
#include "backend/BackendAufruf.h"
#include "backend/BackendSaetzeKonto.h"
#include "backend/client/BackendClient.h"
#include "backend/offline/BildAblage.h"
#include "backend/offline/OfflineStatus.h"
#include "kern/Eingabe.h"
#include "kern/Text.h"
#include "kern/Versuch.h"

using BackendAufruf::anmeldungMitAbbildung;
using BackendAufruf::anmeldungWeiterwerfen;
using BackendAufruf::mitAbbildung;

namespace {

Nutzer nutzerAus(const AuthNutzer& n) { return Nutzer{n.id, n.email}; }

// Takes the first entry that meets both conditions: with an unverified "totp", a verified factor
// of another type and a verified "totp" in the list, the third is returned. An empty list gives
// nullopt.
std::optional<Faktor> ersterTotp(const QList<Faktor>& faktoren) {
    for (const Faktor& f : faktoren)
        if (f.typ == u"totp" && f.status == u"verified") return f;
    return std::nullopt;
}

// `fehler` must not be null, since rethrow_exception requires an exception; sitzungLaden calls
// this only after its catch has filled it. Errors that are not a RivurFehler, and RivurFehler with
// another reason, give false.
bool keinZweiterFaktor(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const RivurFehler& f) {
        return f.anmeldungsGrund() == RivurFehler::Anmeldung::keinZweiterFaktor;
    } catch (...) {
        return false;
    }
}

}  // namespace

Sitzungsstand BackendAnmeldung::zustandAusSitzung(const Sitzung& sitzung) {
    const std::optional<Faktor> faktor = ersterTotp(sitzung.nutzer.faktoren);
    if (faktor && Backend::aalAusToken(sitzung.zugangsToken) != QStringLiteral("aal2"))
        return Sitzungsstand::zweiterFaktor(faktor->id, sitzung.nutzer.email);
    return Sitzungsstand::angemeldet(nutzerAus(sitzung.nutzer));
}

QCoro::Task<Sitzungsstand> BackendAnmeldung::zustandNachAnmeldung(AuthNutzer nutzer, Abbruch abbruch) {
    AuthClient& auth = m_b.client().auth();
    const SicherheitsStufe stufe = co_await auth.sicherheitsStufe(abbruch);
    // Both levels count: next "aal2" with current "aal1" asks for the code, while "aal2" for both
    // means that the factor has already been given. Only in the first case is the factor list
    // requested.
    if (stufe.naechste == QStringLiteral("aal2") && stufe.aktuell != QStringLiteral("aal2")) {
        const QList<Faktor> faktoren = co_await auth.faktoren(abbruch);
        const std::optional<Faktor> faktor = ersterTotp(faktoren);
        // Throwing keeps the account from counting as signed in. sitzungLaden recognizes this
        // reason through keinZweiterFaktor and signs out; anmelden takes its new session back.
        if (!faktor) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::keinZweiterFaktor);
        co_return Sitzungsstand::zweiterFaktor(faktor->id, nutzer.email);
    }
    co_return Sitzungsstand::angemeldet(nutzerAus(nutzer));
}

QCoro::Task<Sitzungsstand> BackendAnmeldung::sitzungPruefen(Abbruch abbruch) {
    AuthClient& auth = m_b.client().auth();
    Sitzung sitzung = co_await auth.sitzung(abbruch);
    // Renews with less than 30 seconds left: 29,999 ms renews, 30,000 ms does not. An expired
    // session gives a negative difference and is renewed too.
    if (m_b.uhr().jetzt().msecsTo(sitzung.ablauf) < 30000) sitzung = co_await auth.erneuern(abbruch);
    co_return co_await zustandNachAnmeldung(sitzung.nutzer, abbruch);
}

QCoro::Task<Sitzungsstand> BackendAnmeldung::gespeicherterZustand(Abbruch abbruch) {
    const std::optional<Sitzung> sitzung = co_await m_b.client().auth().gespeicherteSitzung(abbruch);
    if (!sitzung) co_return Sitzungsstand::abgemeldet();
    co_return zustandAusSitzung(*sitzung);
}

QCoro::Task<Sitzungsstand> BackendAnmeldung::sitzungLaden(Abbruch abbruch) {
    std::optional<Sitzung> gespeichert;
    try {
        gespeichert = co_await m_b.client().auth().gespeicherteSitzung(abbruch);
    } catch (const Abgebrochen&) {
        // Must stand before the general handler, which would otherwise turn a cancelled start into
        // "signed out".
        throw;
    } catch (...) {
        co_return Sitzungsstand::abgemeldet();
    }
    if (!gespeichert) co_return Sitzungsstand::abgemeldet();
    if (m_b.offline()) co_return zustandAusSitzung(*gespeichert);

    // The error is kept for later because C++ allows no co_await inside a catch handler, and
    // signing out has to wait.
    std::exception_ptr fehler;
    try {
        // The check runs on the Abbruch that mitZeitgrenze hands in, not directly on the caller's.
        auto pruefen = [this](Abbruch ab) { return sitzungPruefen(ab); };
        co_return co_await mitZeitgrenze(m_b.uhr(), pruefGrenze, pruefen, abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        fehler = std::current_exception();
    }
    // A second factor that the account cannot give ends the session as well: it must never
    // count as signed in.
    if (Backend::sitzungVorbei(fehler) || keinZweiterFaktor(fehler)) {
        co_await abmelden(abbruch);
        co_return Sitzungsstand::abgemeldet();
    }
    // Reached for failures that say nothing against the session, such as a passed time limit. The
    // session is read anew, as `gespeichert` dates from before the check.
    try {
        co_return co_await gespeicherterZustand(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return Sitzungsstand::abgemeldet();
    }
}

QCoro::Task<Sitzungsstand> BackendAnmeldung::anmelden(QString email, QString passwort, Abbruch abbruch) {
    // Only the address is trimmed; spaces in the password are part of it and go out as typed.
    const QString adresse = Text::getrimmt(email);
    if (!Eingabe::istEmail(adresse) || passwort.isEmpty())
        throw RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig);
    AuthClient& auth = m_b.client().auth();
    Sitzung sitzung;
    sitzung = co_await anmeldungMitAbbildung(auth.anmelden(adresse, passwort, abbruch));
    // An office set before this sign-in must not carry over to the new user.
    m_b.organisationSetzen(std::nullopt);
    std::exception_ptr fehler;
    try {
        co_return co_await zustandNachAnmeldung(sitzung.nutzer, abbruch);
    } catch (...) {
        fehler = std::current_exception();
    }
    // The password was accepted but the state could not be settled: the new session goes again,
    // to its end also when the caller has given up (then only the caller's wait ends).
    const Versprechen<bool> weg;
    m_abmeldungen.starten([&auth, weg](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await auth.abmelden(ab);
        } catch (...) {
            // The session is removed locally in any case.
        }
        // Fulfilled after a failed sign-out as well, otherwise the wait below would have nothing
        // to end it.
        weg.erfuellen(true);
    });
    if (!m_abmeldungen.beendet()) co_await weg.warten(abbruch);
    anmeldungWeiterwerfen(fehler);
}

QCoro::Task<Sitzungsstand> BackendAnmeldung::codePruefen(QString code, QString faktorID, Abbruch abbruch) {
    const QString ziffern = Eingabe::code(code);
    if (ziffern.size() != 6) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig);
    co_return co_await anmeldungMitAbbildung([&]() -> QCoro::Task<Sitzungsstand> {
        AuthClient& auth = m_b.client().auth();
        // The order is fixed: the challenge's ID is needed to confirm the code, and the session is
        // read only after the confirmation.
        const QString herausforderung = co_await auth.herausfordern(faktorID, abbruch);
        co_await auth.bestaetigen(faktorID, herausforderung, ziffern, abbruch);
        const Sitzung sitzung = co_await auth.sitzung(abbruch);
        co_return Sitzungsstand::angemeldet(nutzerAus(sitzung.nutzer));
    });
}

QCoro::Task<void> BackendAnmeldung::abmelden(Abbruch abbruch) {
    m_b.organisationSetzen(std::nullopt);
    try {
        co_await m_b.client().auth().abmelden(abbruch);
    } catch (...) {
        // The stored session is gone in any case; what is kept on this computer goes next.
    }
    // A store that cannot be emptied is only logged, so the image cache, signed addresses and
    // status below are still cleared.
    try {
        m_b.ablage().leeren();
    } catch (...) {
        qCWarning(fehlerProtokoll, "Abmelden: die Ablage ließ sich nicht leeren: %s",
                  qPrintable(protokollText(std::current_exception())));
    }
    m_b.bildAblage().leeren();
    m_b.signierSpeicher().leeren();
    // Qt keeps no HTTP cache of its own for the client's requests: there is no URL cache.
    m_b.status().setzeStand(std::nullopt);
}

QCoro::Task<void> BackendAnmeldung::passwortZuruecksetzen(QString email, Abbruch abbruch) {
    const QString adresse = Text::getrimmt(email);
    if (!Eingabe::istEmail(adresse)) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig);
    // The body is built inside the lambda, so errors from building it go through mitAbbildung like
    // those of the call.
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const BackendSatz::PasswortZuruecksetzen koerper =
            BackendSatz::PasswortZuruecksetzen::aus(adresse, m_b.konfiguration().webBasis);
        const FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(JSONWert::lesen(koerper.json()));
        co_await m_b.client().funktionen().aufrufen(QStringLiteral("password-reset"), anfrage, abbruch);
    });
}
