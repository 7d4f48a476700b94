/*
 * Has the server render an exposé and returns the PDF, either downloaded from an address in the
 * answer or decoded from it. The work runs in three stages, each with its own error handling: the
 * function call, the reading of the answer and the fetching of the file. Failures of the function
 * are turned into errors by ExposeAntwort::fehler, time-outs and failed downloads get codes of
 * their own, and the rest goes through Backend::fehler.
 */
#include "backend/BackendExpose.h"

#include "kern/Abgefangen.h"
#include "backend/Backend.h"
#include "backend/BackendSaetzeObjekte.h"
#include "backend/FotoAbruf.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Base64.h"
#include "kern/Text.h"

// The downloader uses the network manager of the Backend's client, so the Backend has to outlive
// this object.
BackendExpose::BackendExpose(Backend& backend)
    : m_backend(backend), m_abruf(std::make_unique<FotoAbruf>(zeitLimit, &backend.client().transport().netz())) {}

// Defined here because the header only forward-declares FotoAbruf, and the unique_ptr needs the
// complete type to delete it.
BackendExpose::~BackendExpose() = default;

QCoro::Task<ExposeErgebnis> BackendExpose::exposeErstellen(QUuid objektID, ExposeVariante variante, Abbruch abbruch) {
    // Declared outside the try block because the checks after it need both.
    QByteArray koerper;
    int status = 0;
    try {
        const BackendSatz::ExposeRendern k{Kennung::klein(objektID), variante.variante, variante.key};
        FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(JSONWert::lesen(k.json()));
        anfrage.zeitLimit = zeitLimit;
        const FunktionsAntwort a =
            co_await m_backend.client().funktionen().aufrufen(QStringLiteral("expose-render-pdf"), anfrage, abbruch);
        koerper = a.koerper;
        status = a.status;
    } catch (const Abgebrochen&) {
        throw;
    } catch (const RivurFehler&) {
        // Already in its final form, so it is not mapped a second time.
        throw;
    } catch (const FunktionsHTTPFehler& f) {
        throw ExposeAntwort::fehler(f.status, f.koerper);
    } catch (const FunktionsRelaisFehler&) {
        // This failure is passed on without an answer, hence status 0 and an empty body.
        throw ExposeAntwort::fehler(0, {});
    } catch (const TransportFehler& f) {
        if (f.zeitUeberschritten || f.code == QNetworkReply::TimeoutError)
            throw RivurFehler::server(QStringLiteral("CLIENT_TIMEOUT"), ExposeTexte::zeit);
        throw abgefangen(Backend::fehler);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // Covers an answer that came back without an exception but with another status: 204 passes,
    // 302 is an error.
    if (status < 200 || status > 299) throw ExposeAntwort::fehler(status, koerper);

    ExposeAntwort antwort;
    try {
        antwort = ExposeAntwort::lesen(JSONWert::lesen(koerper));
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // Even a 2xx answer can carry an error code, and it takes precedence over any PDF in the same
    // answer.
    if (antwort.error_code) throw ExposeAntwort::fehler(status, koerper);

    QByteArray pdf;
    // The address comes before the Base64 text; if the download fails, the text is not tried.
    if (antwort.pdf_url) {
        try {
            // Only a secure address and only a 2xx answer give the file; an error page never does.
            pdf = co_await m_abruf->holen(*antwort.pdf_url, abbruch);
        } catch (const Abgebrochen&) {
            throw;
        } catch (const RivurFehler& f) {
            // A missing network keeps its own kind, so the caller can tell it from a failed
            // download.
            if (f.art() == RivurFehler::Art::keinNetz) throw;
            throw RivurFehler::server(QStringLiteral("DOWNLOAD_FEHLER"), ExposeTexte::download);
        }
    } else if (auto bytes = antwort.pdf_base64 ? Base64::streng(*antwort.pdf_base64) : std::nullopt) {
        pdf = std::move(*bytes);
    } else {
        // Reached with neither an address nor Base64 text that the strict decoder accepts.
        throw RivurFehler::server(QStringLiteral("EMPTY_RESPONSE"), ExposeTexte::leer);
    }
    // Name and map status are optional in the answer; without a status the map counts as left out.
    co_return ExposeErgebnis{pdf, antwort.filename.value_or(QStringLiteral("Expose.pdf")),
                             antwort.map_status.value_or(ExposeKarte::ausgelassen)};
}
