/*
 * Sends a contract withdrawal to the server function and turns its answer into a receipt.
 * widerrufen builds the body with koerper, awaits the call and lets beleg judge the parsed answer.
 * An answer that arrives can still be a refusal, so success depends on its "ok" field. Host and
 * support address are fixed at construction.
 */
#include "backend/BackendWiderruf.h"

#include "kern/Abgefangen.h"
#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Einstellungen.h"
#include "kern/json/JSONKit.h"

namespace {

// An internet date-time, with or without fractional seconds, always with its zone.
std::optional<QDateTime> zeitpunkt(const QString& text) {
    // The zone is mandatory because Qt would read a time without one as local time, and the
    // receipt would then depend on the device's zone.
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!form.match(text).hasMatch()) return std::nullopt;
    // The pattern ignores case, so a lower-case t or z is raised to the standard form before
    // parsing. A time of 12:00:00+02:00 is returned as 10:00 UTC.
    QDateTime d = QDateTime::fromString(text.toUpper(), Qt::ISODateWithMs);
    // The pattern checks only digits and their places; a month 13 passes it and is stopped here.
    if (!d.isValid()) return std::nullopt;
    return d.toUTC();
}

}  // namespace

// m_support is computed from m_host, so m_host must stay declared before it in the class: members
// are initialised in declaration order.
BackendWiderruf::BackendWiderruf(Backend& backend, const Einstellungen& einstellungen)
    : m_backend(backend),
      m_host(backend.konfiguration().webBasis.host()),
      m_support(supportAdresse(einstellungen, m_host)) {}

QString BackendWiderruf::fehlerText(const QString& supportAdresse) {
    return QStringLiteral(
               "Das hat gerade nicht geklappt. Bitte versuchen Sie es gleich noch einmal oder schreiben Sie "
               "Ihren Widerruf an ") +
           supportAdresse + u'.';
}

JSONWert::Objekt BackendWiderruf::koerper(const QString& name, const QString& email, const QString& vertrag,
                                          const QString& host) {
    return {{QStringLiteral("name"), JSONWert(name)},
            {QStringLiteral("email"), JSONWert(email)},
            {QStringLiteral("vertrag"), JSONWert(vertrag)},
            {QStringLiteral("website"), JSONWert(QString())},
            {QStringLiteral("quelle"), JSONWert(JSONWert::Objekt{{QStringLiteral("host"), JSONWert(host)},
                                                                 {QStringLiteral("pfad"), JSONWert(u"/widerruf")}})}};
}

WiderrufBeleg BackendWiderruf::beleg(const JSONWert& antwort, const QString& supportAdresse) {
    const JSONLeser l(antwort);
    const bool ok = l.optWahr(QStringLiteral("ok")).value_or(false);
    const auto nummer = l.optText(QStringLiteral("nummer"));
    const auto zugang = l.optText(QStringLiteral("zugang"));
    const bool bestaetigt = l.optWahr(QStringLiteral("bestaetigt")).value_or(false);
    const auto fehler = l.optText(QStringLiteral("error"));
    // A missing "ok" counts as a refusal. The server's own sentence is preferred; fehlerText
    // stands in when the answer has none.
    if (!ok) throw RivurFehler::server(QStringLiteral("400"), fehler.value_or(fehlerText(supportAdresse)));
    WiderrufBeleg b;
    b.nummer = nummer;
    // A time that zeitpunkt can't read leaves zugang empty and does not fail the receipt, since
    // the withdrawal itself was accepted.
    if (zugang) b.zugang = zeitpunkt(*zugang);
    b.bestaetigt = bestaetigt;
    return b;
}

QCoro::Task<WiderrufBeleg> BackendWiderruf::widerrufen(QString name, QString email, QString vertrag, Abbruch abbruch) {
    JSONWert antwort;
    try {
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(
            QStringLiteral("vertrag-widerrufen"),
            FunktionsAnfrage::mitJSON(JSONWert(koerper(name, email, vertrag, m_host))), abbruch);
        antwort = JSONWert::lesen(a.koerper);
        // Called inside the try, so a refusal takes the same way out through abgefangen as a
        // failed call.
        co_return beleg(antwort, m_support);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}
