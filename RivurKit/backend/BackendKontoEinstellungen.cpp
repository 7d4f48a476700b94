/*
 * Loads and changes the settings of the signed-in account over several routes: the preferences
 * row, the authentication client, a direct request for the password, and a table with two
 * procedures for the deletion request. Calls pass through the mapping helpers of BackendAufruf,
 * except where the raw answer or exception is looked at first, to name a refused password or to
 * notice that the backend has no deletion route. Setting up a second factor takes two calls in
 * order: faktorEinrichten delivers the secret, then faktorBestaetigen confirms the factor with a
 * code.
 */
#include "backend/BackendKontoEinstellungen.h"

#include "backend/Backend.h"
#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "kern/Einstellungen.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

using BackendAufruf::anmeldungMitAbbildung;
using BackendAufruf::anmeldungWeiterwerfen;
using BackendAufruf::mitAbbildung;
using BackendAufruf::weiterwerfen;

namespace {

const QString mitteilungenSchluessel = QStringLiteral("notifications");

// QHash has no fixed order, so the keys may be written in a different order each time; readers
// must go by key.
JSONWert alsObjekt(const QHash<QString, bool>& werte) {
    JSONWert::Objekt o;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) o.setzen(it.key(), JSONWert(it.value()));
    return JSONWert(o);
}

// A row of "konto_loeschantraege" {"id", "erstellt_am"}.
struct AntragZeile {
    QUuid id;
    // Kept as text so that a date that does not parse does not lose the request; loeschAntragLaden
    // then uses the current time.
    QString erstellt_am;
    static AntragZeile lesen(const JSONWert& wert) {
        const JSONLeser l(wert);
        return {l.kennung(QStringLiteral("id")), l.text(QStringLiteral("erstellt_am"))};
    }
};

// True when a call failed because the backend lacks the procedure: PGRST202 is PostgREST's code
// for a function it does not find, 42883 is PostgreSQL's undefined function. A missing table
// counts as well, since a procedure can exist without the table it works on. Other failures, also
// those that are not a DatenFehler, give false.
bool prozedurFehlt(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const DatenFehler& f) {
        return f.code == u"PGRST202" || f.code == u"42883" || Backend::tabelleFehlt(f);
    } catch (...) {
        return false;
    }
}

}  // namespace

// A blank setting counts as unset, and the fallback uses only the host of the web base, without
// scheme, port or path. The address is worked out once here; a later change of the setting does
// not reach this object.
BackendKontoEinstellungen::BackendKontoEinstellungen(Backend& backend, const Einstellungen& einstellungen)
    : m_b(backend) {
    const auto gesetzt = einstellungen.text(QStringLiteral("RivurSupportAdresse"));
    m_support = gesetzt && !gesetzt->trimmed().isEmpty()
                    ? gesetzt->trimmed()
                    : QStringLiteral("support@") + backend.konfiguration().webBasis.host();
}

QCoro::Task<QHash<QString, bool>> BackendKontoEinstellungen::mitteilungenLaden(Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QHash<QString, bool>> {
        const JSONWert::Objekt p = co_await m_b.nutzerEinstellungen(abbruch);
        // Reads the stored value by the same rule as mitteilungSetzen, so the switches shown and
        // the switches changed start from the same view of the row.
        co_return KontoRegeln::mitteilungsWahl(p.wert(mitteilungenSchluessel));
    });
}

QCoro::Task<QHash<QString, bool>> BackendKontoEinstellungen::mitteilungSetzen(QString schluessel, bool an,
                                                                              Abbruch abbruch) {
    // Shared with the change function below, which also copies key and value, so it refers to
    // nothing in this coroutine's frame. After the change it holds the full set that was written.
    auto werte = std::make_shared<QHash<QString, bool>>();
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        // Works on the row it is handed, not on switches loaded earlier, so one changed elsewhere
        // in the meantime is kept. The whole set goes back under its one key; the other
        // preferences of the row stay as they are.
        auto aendern = [werte, schluessel, an](JSONWert::Objekt& p) {
            *werte = KontoRegeln::mitteilungsWahl(p.wert(mitteilungenSchluessel));
            werte->insert(schluessel, an);
            p.setzen(mitteilungenSchluessel, alsObjekt(*werte));
        };
        co_await m_b.nutzerEinstellungenAendern(aendern, abbruch);
    });
    co_return QHash<QString, bool>(*werte);
}

// True only when the session's user metadata holds `password_set` as false;
// BackendLinks::passwortSetzen writes it as true. A missing flag, missing metadata or a session
// that cannot be obtained gives false, so in doubt the account counts as having a password.
QCoro::Task<bool> BackendKontoEinstellungen::ohnePasswort(Abbruch abbruch) {
    Sitzung sitzung;
    try {
        sitzung = co_await m_b.client().auth().sitzung(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return false;
    }
    const auto daten = sitzung.nutzer.roh.wert(QStringLiteral("user_metadata"));
    if (!daten) co_return false;
    const auto gesetzt = daten->wert(QStringLiteral("password_set"));
    co_return gesetzt && gesetzt->wahrWert() == false;
}

// Chooses the error in steps: first a reason KontoRegeln recognizes from code and message, then
// status 429, then the server's own code and message with the status filling the gaps. The order
// matters: a 429 whose body names a known reason gets the text of that reason.
RivurFehler BackendKontoEinstellungen::passwortFehler(int status, const QByteArray& koerper,
                                                      const std::optional<KatalogKonto>& konto) {
    std::optional<QString> fehlerCode, msg, message;
    std::optional<JSONWert> code;
    try {
        const JSONLeser l = JSONLeser::ausBytes(koerper);
        fehlerCode = l.optText(QStringLiteral("error_code"));
        code = l.optWert(QStringLiteral("code"));
        msg = l.optText(QStringLiteral("msg"));
        message = l.optText(QStringLiteral("message"));
    } catch (...) {
        // An answer that does not read has none of the four.
        fehlerCode = msg = message = std::nullopt;
        code = std::nullopt;
    }
    // `error_code` wins over `code`, and `code` counts only when it is text.
    const std::optional<QString> c = fehlerCode ? fehlerCode : (code ? code->textWert() : std::nullopt);
    const std::optional<QString> meldung = msg ? msg : message;
    if (const auto grund = KontoRegeln::fehlerCode(c, meldung))
        return RivurFehler::server(*grund,
                                   KontoRegeln::passwortFehlerText(*grund, konto).value_or(meldung.value_or(*grund)));
    if (status == 429) return RivurFehler::anmeldung(RivurFehler::Anmeldung::zuVieleVersuche);
    // Example: status 500 with a body that is not JSON leaves code and message empty. Unless
    // KontoRegeln finds a reason, the error carries the code "500" and the text "Der Server hat
    // abgelehnt (500)."
    return RivurFehler::server(c.value_or(QString::number(status)),
                               meldung.value_or(QStringLiteral("Der Server hat abgelehnt (%1).").arg(status)));
}

// Sends the request directly over the transport, so status and body of a refusal are at hand.
// Session and transport failures are mapped inside the wrapper; the refusal is thrown outside it,
// so the result of passwortFehler reaches the caller unchanged.
QCoro::Task<void> BackendKontoEinstellungen::passwortAendern(QString neu, std::optional<QString> aktuell,
                                                             Abbruch abbruch) {
    HTTPAntwort antwort;
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const Sitzung sitzung = co_await m_b.client().auth().sitzung(abbruch);
        HTTPAnfrage anfrage;
        anfrage.methode = "PUT";
        anfrage.pfad = QStringLiteral("/auth/v1/user");
        anfrage.kopf = {{"Content-Type", "application/json"}};
        JSONSchreiber k;
        k.setzen(u"password", neu);
        // An empty current password is left out of the body rather than sent as empty text.
        if (aktuell && !aktuell->isEmpty()) k.setzen(u"current_password", *aktuell);
        anfrage.koerper = k.bytes();
        anfrage.zeitLimit = passwortGrenze;
        antwort = co_await m_b.client().transport().senden(anfrage, sitzung.zugangsToken, abbruch);
    });
    if (antwort.erfolg()) co_return;
    throw passwortFehler(antwort.status, antwort.koerper, Katalog::standard().konto);
}

QCoro::Task<QList<ZweiFaktor>> BackendKontoEinstellungen::faktorenLaden(Abbruch abbruch) {
    QList<Faktor> faktoren;
    faktoren = co_await anmeldungMitAbbildung(m_b.client().auth().faktoren(abbruch));
    QList<ZweiFaktor> bestaetigt;
    // An unverified factor was started but never confirmed with a code, so it is not listed. A
    // creation date that does not parse only leaves the factor without a date.
    for (const Faktor& f : faktoren)
        if (f.typ == u"totp" && f.status == u"verified")
            bestaetigt.append(ZweiFaktor{f.id, f.name, f.erstellt ? RivurDatum::lesen(*f.erstellt) : std::nullopt});
    co_return bestaetigt;
}

// Starts a new authenticator factor after clearing away unfinished ones. The new factor stays out
// of faktorenLaden until faktorBestaetigen succeeds. Calling this again tries to remove a factor
// still waiting for its code, so a secret handed out earlier should not be used after that.
QCoro::Task<ZweiFaktorEinrichtung> BackendKontoEinstellungen::faktorEinrichten(Abbruch abbruch) {
    AuthClient& auth = m_b.client().auth();
    QList<Faktor> faktoren;
    faktoren = co_await anmeldungMitAbbildung(auth.faktoren(abbruch));
    for (const Faktor& f : faktoren) {
        // Confirmed factors and other types must be skipped here, or starting a setup would remove
        // a second factor in use.
        if (f.typ != u"totp" || f.status != u"unverified") continue;
        try {
            co_await auth.faktorEntfernen(f.id, abbruch);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            // A leftover unconfirmed factor does not keep a new one from starting.
        }
    }
    TOTPEinrichtung neu;
    try {
        neu = co_await auth.totpEinrichten(faktorName, aussteller, abbruch);
    } catch (const AuthFehler&) {
        // The service started a factor but sent no authenticator data.
        throw RivurFehler::server(std::nullopt, ohneDaten);
    } catch (...) {
        anmeldungWeiterwerfen(std::current_exception());
    }
    // A call that succeeds can still lack the secret or its address; without both the user could
    // not finish the setup.
    if (neu.geheimnis.isEmpty() || neu.uri.isEmpty()) throw RivurFehler::server(std::nullopt, ohneDaten);
    co_return ZweiFaktorEinrichtung{neu.id, neu.geheimnis, neu.uri};
}

// A code is checked against a challenge, so one is requested first and its id passed on. Each
// attempt fetches a new challenge, so a mistyped code can be followed by another call with the
// same factor.
QCoro::Task<void> BackendKontoEinstellungen::faktorBestaetigen(QString faktorID, QString code, Abbruch abbruch) {
    co_await anmeldungMitAbbildung([&]() -> QCoro::Task<void> {
        AuthClient& auth = m_b.client().auth();
        const QString herausforderung = co_await auth.herausfordern(faktorID, abbruch);
        co_await auth.bestaetigen(faktorID, herausforderung, code, abbruch);
    });
}

QCoro::Task<void> BackendKontoEinstellungen::faktorEntfernen(QString faktorID, Abbruch abbruch) {
    co_await anmeldungMitAbbildung(
        [&]() -> QCoro::Task<void> { co_await m_b.client().auth().faktorEntfernen(faktorID, abbruch); });
}

QCoro::Task<LoeschAntragStand> BackendKontoEinstellungen::loeschAntragLaden(Abbruch abbruch) {
    const auto nutzer = co_await m_b.nutzerID(abbruch);
    if (!nutzer) throw RivurFehler::keinZugriff();
    QList<AntragZeile> zeilen;
    try {
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("konto_loeschantraege"), QStringLiteral("id,erstellt_am"))
                                   .gleich(QStringLiteral("user_id"), Kennung::gross(*nutzer))
                                   .gleich(QStringLiteral("status"), QStringLiteral("offen"))
                                   .grenze(1)
                                   .ausfuehren(abbruch);
        zeilen = BackendSatz::listeLesen<AntragZeile>(a.json(), &AntragZeile::lesen);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // A backend without the table is a state of its own and not an error. This has to be
        // tested before the general mapping, which would turn it into a failure.
        if (Backend::tabelleFehlt(std::current_exception())) co_return LoeschAntragStand::ohneAntragsweg();
        weiterwerfen(std::current_exception());
    }
    if (zeilen.isEmpty()) co_return LoeschAntragStand::keiner();
    co_return LoeschAntragStand::offen(RivurDatum::lesen(zeilen.first().erstellt_am).value_or(m_b.uhr().jetzt()));
}

QString BackendKontoEinstellungen::ohneAntragswegText(const QString& supportAdresse,
                                                      const std::optional<KatalogKonto>& konto) {
    if (konto) return konto->loeschen.text(QStringLiteral("bitteSchreiben"));
    return QStringLiteral("Bitte schreiben Sie an ") + supportAdresse + u'.';
}

QCoro::Task<void> BackendKontoEinstellungen::loeschungBeantragen(std::optional<QString> grund, Abbruch abbruch) {
    JSONWert::Objekt parameter;
    // A reason of blanks only counts as none, and `p_grund` is then left out of the parameters.
    if (grund)
        if (const auto g = nilWennLeer(Text::getrimmt(*grund)))
            parameter.setzen(QStringLiteral("p_grund"), JSONWert(*g));
    try {
        co_await m_b.client().daten().rpc(QStringLiteral("konto_loeschung_beantragen"), JSONWert(parameter), {},
                                          abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // Tested before the general mapping, so on a backend without the procedure the user learns
        // where to write instead of seeing a failed call.
        if (prozedurFehlt(std::current_exception()))
            throw RivurFehler::server(ohneAntragsweg, ohneAntragswegText(m_support, Katalog::standard().konto));
        weiterwerfen(std::current_exception());
    }
}

// The parameters are empty, so the procedure can tell whose request to withdraw only from the
// session the call is made with.
QCoro::Task<void> BackendKontoEinstellungen::loeschAntragZurueckziehen(Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        co_await m_b.client().daten().rpc(QStringLiteral("konto_loeschantrag_zurueckziehen"),
                                          JSONWert(JSONWert::Objekt()), {}, abbruch);
    });
}
