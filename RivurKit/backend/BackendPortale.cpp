/*
 * Manages an office's portal accounts: reading the configurations, switching portals on and off,
 * testing and saving access data, and signing in to ImmoScout24. Most calls fetch the office id
 * first, build a body whose "action" selects the operation, and send it through portalFunktion,
 * which turns an error text in the answer into an exception. The tables are read directly for
 * configurations, the member's role and the running publications. Some reads answer a failure with
 * a fallback value instead of throwing, but they let a cancel through.
 */
#include "backend/BackendPortale.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Lesehilfe.h"

namespace {

// Receives the account data, ImmoScout24's own keys included; sign-in, status, check and
// disconnect go to is24Connect.
const QString portalConfig = QStringLiteral("portal-config");
const QString is24Connect = QStringLiteral("immoscout24-connect");

// Maps failures of the call but does not look into the answer. The name, body and signal are taken
// by value because the coroutine still needs them after it suspends.
QCoro::Task<QByteArray> rohAufrufen(Backend& backend, QString name, JSONWert koerper, Abbruch abbruch) {
    try {
        const FunktionsAntwort a = co_await backend.client().funktionen().aufrufen(
            name, FunktionsAnfrage::mitJSON(std::move(koerper)), abbruch);
        co_return a.koerper;
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

// Reads a check result, so that an answer of the wrong shape is mapped like a failed call.
PortalPruefung pruefung(const JSONWert& w) {
    return BackendAufruf::abgebildet([&] { return PortalPruefung::lesen(w); });
}

}  // namespace

QCoro::Task<JSONWert> BackendPortale::portalFunktion(QString name, JSONWert koerper, Abbruch abbruch) {
    const QByteArray bytes = co_await rohAufrufen(m_backend, name, std::move(koerper), abbruch);
    // The error text is looked for before the answer is used, since a call that went through can
    // still carry one: {"error":"x"} throws with "x", while an empty text counts as no error.
    std::optional<QString> fehler;
    try {
        fehler = JSONLeser::ausBytes(bytes).optText(QStringLiteral("error"));
    } catch (const Dekodierfehler&) {}
    if (fehler && !fehler->isEmpty()) throw RivurFehler::server(std::nullopt, *fehler);
    co_return BackendAufruf::abgebildet([&] { return JSONWert::lesen(bytes); });
}

QUrl BackendPortale::anmeldeAdresse(const JSONWert& antwort) {
    std::optional<QString> text;
    try {
        text = JSONLeser(antwort).optText(QStringLiteral("authorizeUrl"));
    } catch (const Dekodierfehler&) {
        throw abgefangen(Backend::fehler);
    }
    if (text && text->startsWith(QStringLiteral("https:"))) {
        const QUrl adresse(*text, QUrl::StrictMode);
        if (adresse.isValid() && !adresse.host().isEmpty()) return adresse;
    }
    throw RivurFehler::server(std::nullopt, keineAdresse);
}

QCoro::Task<QList<PortalKonfiguration>> BackendPortale::konfigurationen(Abbruch abbruch) {
    // Outside the try: a failure to find the office reaches the caller as bueroIDText throws it.
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    DatenAntwort antwort;
    try {
        antwort = co_await m_backend.client()
                      .daten()
                      .auswaehlen(QStringLiteral("portal_configurations"),
                                  QStringLiteral("portal_id, display_name, is_active, credentials, settings"))
                      .gleich(QStringLiteral("organization_id"), buero)
                      .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // A body that is no list is an error here, not an empty result, so an unreadable answer is not
    // shown as an office without portals.
    co_return BackendAufruf::abgebildet([&] {
        const auto liste = antwort.json().listenWert();
        if (!liste) throw Dekodierfehler({}, QStringLiteral("Liste erwartet"));
        return Lesehilfe::elemente<PortalKonfiguration>(
            *liste, [](const JSONWert& e) { return PortalKonfiguration::lesen(e); });
    });
}

// Gives false only when the member rows were read and none of them has the role owner or admin.
// What keeps the role from being read gives true, except a cancel or a failure of nutzerID, which
// is thrown.
QCoro::Task<bool> BackendPortale::darfAendern(Abbruch abbruch) {
    const std::optional<QUuid> nutzer = co_await m_backend.nutzerID(abbruch);
    if (!nutzer) co_return true;
    QString buero;
    try {
        buero = co_await m_backend.bueroIDText(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return true;
    }
    JSONWert zeilen;
    try {
        const DatenAntwort antwort = co_await m_backend.client()
                                         .daten()
                                         .auswaehlen(QStringLiteral("org_members"), QStringLiteral("role"))
                                         .gleich(QStringLiteral("organization_id"), buero)
                                         .gleich(QStringLiteral("user_id"), Kennung::klein(*nutzer))
                                         .gleich(QStringLiteral("status"), QStringLiteral("active"))
                                         .ausfuehren(abbruch);
        zeilen = antwort.json();
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return true;
    }
    if (zeilen.istNull()) co_return true;
    try {
        const auto liste = zeilen.listenWert();
        if (!liste) co_return true;
        // Stays false for an empty list, that is for a user with no active membership in this
        // office.
        bool darf = false;
        for (const JSONWert& z : *liste) {
            const auto rolle = JSONLeser(z).optText(QStringLiteral("role"));
            // Exact comparison: "Owner" does not match, and a missing role equals neither text.
            if (rolle == u"owner" || rolle == u"admin") darf = true;
        }
        co_return darf;
    } catch (const Dekodierfehler&) {
        co_return true;
    }
}

// An empty result means that the status could not be found out. A missing office still throws,
// because it is looked up before the try.
QCoro::Task<std::optional<Is24Status>> BackendPortale::is24Status(Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"status").setzen(u"organizationId", buero);
    try {
        const JSONWert antwort = co_await portalFunktion(is24Connect, k.wert(), abbruch);
        co_return Is24Status::lesen(antwort);
    } catch (const Abgebrochen&) {
        // Without this branch a cancelled request would look like an unknown status.
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Sends the flag and the display name but no access data.
QCoro::Task<void> BackendPortale::aktivSetzen(QString portal, QString name, bool aktiv, Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"aktiv")
        .setzen(u"organizationId", buero)
        .setzen(u"portalId", portal)
        .setzen(u"displayName", name);
    k.setzen(u"isActive", aktiv);
    co_await portalFunktion(portalConfig, k.wert(), abbruch);
}

// Answers 1 when the number cannot be found out, so a caller never takes a failed read for
// "nothing is running".
QCoro::Task<int> BackendPortale::laufendeObjekte(QString portal, Abbruch abbruch) {
    QString buero;
    try {
        buero = co_await m_backend.bueroIDText(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return 1;
    }
    try {
        const DatenAntwort antwort =
            co_await m_backend.client()
                .daten()
                .auswaehlen(QStringLiteral("portal_syndications"),
                            QStringLiteral("listing_id, portal_id, status, external_listing_id, last_synced_at, "
                                           "listings!inner(organization_id)"))
                .gleich(QStringLiteral("portal_id"), portal)
                .gleich(QStringLiteral("listings.organization_id"), buero)
                .ausfuehren(abbruch);
        const JSONWert w = antwort.json();
        if (w.istNull()) co_return 1;
        const auto liste = w.listenWert();
        if (!liste) co_return 1;
        const QList<PortalRegeln::Zeile> zeilen = Lesehilfe::elemente<PortalRegeln::Zeile>(
            *liste, [](const JSONWert& e) { return PortalRegeln::Zeile::lesen(e); });
        // The counting rule lies in PortalRegeln; an empty list that was read properly is passed
        // on to it and is not a failure.
        co_return PortalRegeln::laufend(portal, zeilen);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return 1;
    }
}

// Tries the access data of the form. The body has neither display name nor active flag, unlike
// those for connecting and saving.
QCoro::Task<PortalPruefung> BackendPortale::sftpTesten(QString portal, SftpFormular::Koerper formular,
                                                       Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"test")
        .setzen(u"organizationId", buero)
        .setzen(u"portalId", portal)
        .setzen(u"credentials", formular.json());
    co_return pruefung(co_await portalFunktion(portalConfig, k.wert(), abbruch));
}

// Sends the same fields as sftpSpeichern under another action, and returns the check result from
// the answer.
QCoro::Task<PortalPruefung> BackendPortale::sftpVerbinden(QString portal, QString name, SftpFormular::Koerper formular,
                                                          Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"verbinden")
        .setzen(u"isActive", true)
        .setzen(u"organizationId", buero)
        .setzen(u"portalId", portal);
    k.setzen(u"displayName", name).setzen(u"credentials", formular.json());
    co_return pruefung(co_await portalFunktion(portalConfig, k.wert(), abbruch));
}

// Reads no result from the answer: returning without an exception is the success.
QCoro::Task<void> BackendPortale::sftpSpeichern(QString portal, QString name, SftpFormular::Koerper formular,
                                                Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"save")
        .setzen(u"organizationId", buero)
        .setzen(u"portalId", portal)
        .setzen(u"displayName", name);
    k.setzen(u"isActive", true).setzen(u"credentials", formular.json());
    co_await portalFunktion(portalConfig, k.wert(), abbruch);
}

// The "start" body carries "weg" here and "sandbox" in is24EigenAnmelden; the answers of both go
// through anmeldeAdresse.
QCoro::Task<QUrl> BackendPortale::is24Anmelden(QString rueckkehr, Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"start")
        .setzen(u"weg", u"rivur")
        .setzen(u"returnUrl", rueckkehr)
        .setzen(u"organizationId", buero);
    co_return anmeldeAdresse(co_await portalFunktion(is24Connect, k.wert(), abbruch));
}

// Checks the existing connection, so the office id is the whole input.
QCoro::Task<PortalPruefung> BackendPortale::is24Pruefen(Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"pruefen").setzen(u"organizationId", buero);
    co_return pruefung(co_await portalFunktion(is24Connect, k.wert(), abbruch));
}

QCoro::Task<void> BackendPortale::is24Trennen(Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"trennen").setzen(u"organizationId", buero);
    co_await portalFunktion(is24Connect, k.wert(), abbruch);
}

// Needs no office lookup: the token and the verifier are the whole input. It calls rohAufrufen
// directly, so an "error" text in the answer is not thrown but left to Is24Ruecksprung::lesen.
QCoro::Task<Is24Ruecksprung> BackendPortale::is24Abschliessen(QString oauthToken, QString verifier, Abbruch abbruch) {
    JSONSchreiber k;
    k.setzen(u"action", u"callback").setzen(u"oauthToken", oauthToken).setzen(u"verifier", verifier);
    const QByteArray bytes = co_await rohAufrufen(m_backend, is24Connect, k.wert(), abbruch);
    co_return BackendAufruf::abgebildet([&] { return Is24Ruecksprung::lesen(JSONWert::lesen(bytes)); });
}

// Goes to portalConfig like the SFTP data, but with the keys under "is24" instead of "credentials"
// and with a fixed portal id and name.
QCoro::Task<void> BackendPortale::is24SchluesselSpeichern(Is24Formular::Koerper schluessel, Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"save").setzen(u"portalId", PortalRegeln::is24ID).setzen(u"organizationId", buero);
    k.setzen(u"displayName", u"ImmoScout24").setzen(u"isActive", true).setzen(u"is24", schluessel.json());
    co_await portalFunktion(portalConfig, k.wert(), abbruch);
}

// Sends the entered keys along, so they can be tried before they are saved.
QCoro::Task<PortalPruefung> BackendPortale::is24SchluesselTesten(Is24Formular::Koerper schluessel, Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"test").setzen(u"portalId", PortalRegeln::is24ID).setzen(u"organizationId", buero);
    k.setzen(u"is24", schluessel.json());
    co_return pruefung(co_await portalFunktion(portalConfig, k.wert(), abbruch));
}

QCoro::Task<QUrl> BackendPortale::is24EigenAnmelden(QString rueckkehr, bool sandbox, Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"start")
        .setzen(u"returnUrl", rueckkehr)
        .setzen(u"sandbox", sandbox)
        .setzen(u"organizationId", buero);
    co_return anmeldeAdresse(co_await portalFunktion(is24Connect, k.wert(), abbruch));
}

// Counterpart to is24SchluesselTesten that sends no keys, only the return address and the sandbox
// flag.
QCoro::Task<PortalPruefung> BackendPortale::is24SchluesselPruefen(QString rueckkehr, bool sandbox, Abbruch abbruch) {
    const QString buero = co_await m_backend.bueroIDText(abbruch);
    JSONSchreiber k;
    k.setzen(u"action", u"pruefeSchluessel")
        .setzen(u"returnUrl", rueckkehr)
        .setzen(u"sandbox", sandbox)
        .setzen(u"organizationId", buero);
    co_return pruefung(co_await portalFunktion(is24Connect, k.wert(), abbruch));
}
