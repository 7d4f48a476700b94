/*
 * Carries an AI import through its server calls, with website reading beside it. Files are
 * registered by name, type and size, their bytes are uploaded, the finished uploads are reported
 * by index, and the job is started; its row can then be read by the job ID that ties the later
 * steps together. A link can take a shorter way, one multipart request whose answer is already a
 * job. Starting and cancelling swallow failures other than cancellation, while the other calls run
 * inside BackendAufruf::mitAbbildung and report theirs.
 */
#include "backend/BackendImport.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/BackendSaetzeObjekte.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "backend/client/SpeicherClient.h"
#include "kern/Text.h"

#include <QUuid>

namespace {

const QString intake = QStringLiteral("ai-expose-intake");

// Registration and start go to the same server function and differ by the query item "etappe".
// With the default empty etappe the item is left out, as in the website request.
FunktionsAnfrage mitKoerper(const QByteArray& json, QString etappe = {}) {
    FunktionsAnfrage a = FunktionsAnfrage::mitJSON(JSONWert::lesen(json));
    if (!etappe.isEmpty()) a.query.append({QStringLiteral("etappe"), etappe});
    return a;
}

}  // namespace

QCoro::Task<ImportAnmeldung> BackendImport::importAnmelden(QList<ImportDatei> dateien, Abbruch abbruch) {
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<ImportAnmeldung> {
        BackendSatz::ImportAnmeldung koerper;
        // Only the byte count is sent at this stage; the content follows file by file through
        // importDateiHochladen.
        for (const ImportDatei& d : dateien) koerper.dateien.append({d.name, d.typ, d.daten.size()});
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(
            intake, mitKoerper(koerper.json(), QStringLiteral("anmelden")), abbruch);
        co_return ImportAnmeldung::lesen(JSONWert::lesen(a.koerper));
    });
}

// The path is checked in full before a byte is sent. "a/b.pdf" passes; "/a", "a//b.pdf" and an
// empty path each split into at least one empty segment and throw.
QCoro::Task<void> BackendImport::importDateiHochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) {
    // The path comes from the server's answer: a "." or ".." segment would leave the bucket.
    for (const QString& teil : pfad.split(u'/'))
        if (teil.isEmpty() || teil == QLatin1String(".") || teil == QLatin1String(".."))
            throw RivurFehler::unbekannt(QStringLiteral("Der Ablageort der Datei ist nicht erlaubt."));
    co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<void> {
        co_await m_backend.client().speicher().hochladen(QStringLiteral("expose-uploads"), pfad, daten, typ.toUtf8(),
                                                         3600, true, {}, abbruch);
    });
}

QCoro::Task<void> BackendImport::importUploadsMelden(QString jobID, QList<qint64> indizes, Abbruch abbruch) {
    co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<void> {
        const BackendSatz::UploadsGemeldet p{jobID, indizes};
        co_await m_backend.client().daten().rpc(QStringLiteral("import_uploads_gemeldet"), JSONWert::lesen(p.json()),
                                                {}, abbruch);
    });
}

// Returning normally does not prove that the job started, since a refused or failed request ends
// the same way. A caller has to read the job with importJobLesen to know. Cancellation is rethrown
// so that the caller's own flow stops.
QCoro::Task<void> BackendImport::importAnstossen(QString jobID, Abbruch abbruch) {
    try {
        const BackendSatz::ImportAnstossen k{jobID};
        co_await m_backend.client().funktionen().aufrufen(intake, mitKoerper(k.json(), QStringLiteral("anstossen")),
                                                          abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // The job's state tells the outcome.
    }
}

// As with starting, a normal return only means the request was tried; cancellation of this call
// itself still reaches the caller.
QCoro::Task<void> BackendImport::importAbbrechen(QString jobID, Abbruch abbruch) {
    try {
        const BackendSatz::ImportAbbrechen p{jobID};
        co_await m_backend.client().daten().rpc(QStringLiteral("import_job_abbrechen"), JSONWert::lesen(p.json()), {},
                                                abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // Best effort.
    }
}

// An ID without a row gives nullopt, which is a regular result; a failed request throws instead.
// The two must stay distinct, or a lost connection would look like a missing job.
QCoro::Task<std::optional<ImportJob>> BackendImport::importJobLesen(QString jobID, Abbruch abbruch) {
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<std::optional<ImportJob>> {
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("import_jobs"), ImportJob::spalten().join(u','))
                                   .gleich(QStringLiteral("id"), jobID)
                                   .grenze(1)
                                   .ausfuehren(abbruch);
        const QList<ImportJob> zeilen =
            BackendSatz::listeLesen<ImportJob>(a.json(), [](const JSONWert& w) { return ImportJob::lesen(w); });
        if (zeilen.isEmpty()) co_return std::nullopt;
        co_return zeilen.first();
    });
}

QCoro::Task<WebsiteFund> BackendImport::websiteDurchsuchen(QString adresse, Abbruch abbruch) {
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<WebsiteFund> {
        const BackendSatz::WebseiteLesen k{linkBereinigt(adresse)};
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(QStringLiteral("crawl-website"),
                                                                                     mitKoerper(k.json()), abbruch);
        co_return WebsiteFund::lesen(JSONWert::lesen(a.koerper));
    });
}

// Body and boundary are returned together because the content type header must name the very
// boundary used between the parts. Each part opens with "--" and the boundary, and a blank line
// separates its header from the value.
BackendImport::Formular BackendImport::sofortFormular(const QString& link) {
    Formular f;
    f.grenze = "rivur-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
    const auto teil = [&](const char* name, const QByteArray& wert) {
        f.koerper +=
            "--" + f.grenze + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + wert + "\r\n";
    };
    teil("url", linkBereinigt(link).toUtf8());
    // A new UUID is made for each form, so two imports of the same link carry different values.
    teil("fortschritt", QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toUtf8());
    teil("options", R"({"locale":"de-DE"})");
    // The extra "--" after the boundary marks the end of the form; without it the multipart body
    // is incomplete.
    f.koerper += "--" + f.grenze + "--\r\n";
    return f;
}

QCoro::Task<ImportJob> BackendImport::importSofort(QString link, Abbruch abbruch) {
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<ImportJob> {
        const Formular f = sofortFormular(link);
        FunktionsAnfrage anfrage;
        // The form goes out as raw bytes, so the content type has to be set by hand. No "etappe"
        // is added, unlike in registration and start.
        anfrage.roh = f.koerper;
        anfrage.inhaltsTyp = "multipart/form-data; boundary=" + f.grenze;
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(intake, anfrage, abbruch);
        co_return ImportJob::ausSofortAntwort(a.koerper);
    });
}
