// Error mappings of the AI server functions and of the text-block endpoints.

#include "backend/Backend.h"

#include "backend/client/ClientFehler.h"
#include "model/JSONKit.h"

namespace {

// The catalog texts of these refusals (writing help: schreibhilfe.fehler; text blocks:
// textbausteine.verwaltung.doppelt). Read at the time of the error; until the catalog
// lookups are part of the kit these give the German texts of the shipped catalog.
QString schreibhilfeZuViele() { return QStringLiteral("Zu viele KI-Anfragen"); }
QString schreibhilfeZuVieleText() { return QStringLiteral("Bitte warte einen Moment und versuch es dann noch einmal"); }
QString schreibhilfeAnmelden() { return QStringLiteral("Bitte melde dich neu an, um die KI-Funktionen zu nutzen."); }
QString bausteinDoppelt() { return QStringLiteral("In dieser Gruppe gibt es schon einen Textbaustein mit diesem Namen."); }

// The "error" member of an AI function's error body; a body that does not decode has none.
std::optional<QString> kiFehlerText(const QByteArray& koerper) {
    try {
        return JSONLeser::ausBytes(koerper).optText(QStringLiteral("error"));
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
}

}  // namespace

RivurFehler Backend::kiFehler(int status, const QByteArray& koerper) {
    if (status == 429)
        return RivurFehler::server(QStringLiteral("429"), schreibhilfeZuViele() + QStringLiteral(". ") + schreibhilfeZuVieleText());
    if (status == 401) return RivurFehler::server(QStringLiteral("401"), schreibhilfeAnmelden());
    const QString code = QString::number(status);
    if (std::optional<QString> text = kiFehlerText(koerper)) return RivurFehler::server(code, *text);
    return RivurFehler::server(code, QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (%1).").arg(code));
}

RivurFehler Backend::bausteinFehler(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const DatenFehler& f) {
        if (f.code == u"23505") return RivurFehler::server(QStringLiteral("23505"), bausteinDoppelt());
        return Backend::fehler(std::current_exception());
    } catch (...) {
        return Backend::fehler(std::current_exception());
    }
}
