// Error mappings of the AI server functions and of the text-block endpoints.

#include "backend/Backend.h"

#include "backend/BackendSaetze.h"
#include "backend/client/ClientFehler.h"
#include "katalog/Katalog.h"

namespace {

// The "error" member of an AI function's error body; a body that does not decode has none.
std::optional<QString> kiFehlerText(const QByteArray& koerper) {
    try {
        return BackendSatz::KiFehlerKoerper::lesen(JSONWert::lesen(koerper)).error;
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
}

}  // namespace

// The catalog texts are read at the time of the error.
RivurFehler Backend::kiFehler(int status, const QByteArray& koerper) {
    const KatalogSchreibhilfe::Fehler& texte = Katalog::standard().schreibhilfe.fehler;
    if (status == 429)
        return RivurFehler::server(QStringLiteral("429"), texte.zuViele + QStringLiteral(". ") + texte.zuVieleText);
    if (status == 401) return RivurFehler::server(QStringLiteral("401"), texte.anmelden);
    const QString code = QString::number(status);
    if (std::optional<QString> text = kiFehlerText(koerper)) return RivurFehler::server(code, *text);
    return RivurFehler::server(code, QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (%1).").arg(code));
}

RivurFehler Backend::bausteinFehler(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const DatenFehler& f) {
        if (f.code == u"23505")
            return RivurFehler::server(QStringLiteral("23505"), Katalog::standard().textbausteine.verwaltung.doppelt);
        return Backend::fehler(std::current_exception());
    } catch (...) {
        return Backend::fehler(std::current_exception());
    }
}
