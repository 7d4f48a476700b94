/*
 * Turns caught exceptions into RivurFehler values. Both mappings rethrow the pointer and let the
 * order of the catch blocks pick the case: a finished RivurFehler passes through unchanged, client
 * errors are read by their status or code, and the remainder goes to RivurFehler::aus. Sign-in has
 * its own mapping because its error codes need finer answers; the two share the transport helper.
 * tabelleFehlt works on the same exceptions but only answers whether a table is missing.
 */
#include "backend/Backend.h"

#include "backend/BackendSaetze.h"
#include "backend/client/ClientFehler.h"
#include "kern/json/JSONKit.h"

namespace {

// The error body of a refused server function; a body that does not decode has neither part.
BackendSatz::FehlerKoerper fehlerKoerperLesen(const QByteArray& koerper) {
    try {
        return BackendSatz::FehlerKoerper::lesen(JSONWert::lesen(koerper));
    } catch (const Dekodierfehler&) {
        return {};
    }
}

// A transport error that means "no network" is keinNetz, any other one unbekannt.
RivurFehler transportFehler(const TransportFehler& t) {
    if (t.istKeinNetz()) return RivurFehler::keinNetz();
    return RivurFehler::unbekannt(t.beschreibung);
}

}  // namespace

RivurFehler Backend::fehler(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const RivurFehler& f) {
        return f;
    } catch (const FunktionsHTTPFehler& f) {
        const BackendSatz::FehlerKoerper antwort = fehlerKoerperLesen(f.koerper);
        // A 401 means no access whatever the body says, a 403 only when its body has no code. With
        // a code, the 403 falls through and keeps the server's own reason.
        if (f.status == 401) return RivurFehler::keinZugriff();
        if (f.status == 403 && !antwort.code) return RivurFehler::keinZugriff();
        const QString status = QString::number(f.status);
        // Code and text fall back separately: status 500 with an undecodable body gives "500" and
        // "Der Server hat abgelehnt (500).".
        return RivurFehler::server(
            antwort.code ? *antwort.code : status,
            antwort.error ? *antwort.error : QStringLiteral("Der Server hat abgelehnt (%1).").arg(status));
    } catch (const DatenFehler& f) {
        if (f.code == u"42501" || f.code == u"PGRST301") return RivurFehler::keinZugriff();
        return RivurFehler::server(f.code, f.nachricht);
    } catch (const TransportFehler& t) {
        return transportFehler(t);
    } catch (...) {
        return RivurFehler::aus(std::current_exception());
    }
}

RivurFehler Backend::anmeldeFehler(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const RivurFehler& f) {
        return f;
    } catch (const AuthAntwortFehler& f) {
        using A = RivurFehler::Anmeldung;
        const QString code = f.fehlerCode.value_or(QString());
        if (code == u"invalid_credentials") return RivurFehler::anmeldung(A::ungueltigeDaten);
        if (code == u"email_not_confirmed") return RivurFehler::anmeldung(A::emailNichtBestaetigt);
        if (code == u"over_request_rate_limit") return RivurFehler::anmeldung(A::zuVieleVersuche);
        if (code == u"mfa_verification_failed" || code == u"mfa_challenge_expired" ||
            code == u"mfa_verification_rejected")
            return RivurFehler::anmeldung(A::codeFalsch);
        if (code == u"mfa_factor_not_found") return RivurFehler::anmeldung(A::keinZweiterFaktor);
        // The status is coarser than the code and so comes second: "email_not_confirmed" sent with
        // a 400 would otherwise be reported as wrong credentials.
        if (f.status == 400 || f.status == 401 || f.status == 422) return RivurFehler::anmeldung(A::ungueltigeDaten);
        if (f.status == 429) return RivurFehler::anmeldung(A::zuVieleVersuche);
        return RivurFehler::server(QString::number(f.status), f.nachricht);
    } catch (const TransportFehler& t) {
        return transportFehler(t);
    } catch (...) {
        return RivurFehler::aus(std::current_exception());
    }
}

bool Backend::tabelleFehlt(const DatenFehler& f) {
    // PostgreSQL and PostgREST each have their own code for an unknown table. The message is
    // searched only under other codes, in lower case so that capitals do not matter.
    if (f.code == u"42P01" || f.code == u"PGRST205") return true;
    const QString klein = f.nachricht.toLower();
    return klein.contains(u"does not exist") || klein.contains(u"could not find the table");
}

bool Backend::tabelleFehlt(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const DatenFehler& f) {
        return tabelleFehlt(f);
    } catch (...) {
        return false;
    }
}
