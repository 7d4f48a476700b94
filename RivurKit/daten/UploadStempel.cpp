/*
 * Puts the office's watermark on photos. The office settings and the listing's switch lead to a
 * plan, with the logo image when the plan names one; from there one path stores a stamped copy and
 * its preview under a new name, while the other only returns the stamped result. Settings are kept
 * for a minute and logos by path until both are reset. The stamping itself runs on the thread
 * pool.
 */
#include "daten/UploadStempel.h"

#include "kern/Abgefangen.h"
#include "bilder/BildQuelle.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"
#include "model/WasserzeichenPfad.h"

#include <QtConcurrent/QtConcurrentRun>

UploadStempel::UploadStempel(ExposeEinstellungenDaten& einstellungen, BildDaten& bilder, FotoDaten& fotos, Lader lader,
                             Uhr& uhr)
    : m_einstellungen(einstellungen), m_bilder(bilder), m_fotos(fotos), m_lader(std::move(lader)), m_uhr(uhr) {}

// The image overview is asked first, then the form value `watermarkEnabled`. An empty result means
// the listing says nothing, which is not the same as false.
std::optional<bool> UploadStempel::objektSchalter(const std::optional<Objekt>& objekt) {
    if (!objekt) return std::nullopt;
    if (objekt->bildUebersicht && objekt->bildUebersicht->wasserzeichenAn)
        return objekt->bildUebersicht->wasserzeichenAn;
    if (const std::optional<JSONWert> w = objekt->daten.wert(QStringLiteral("watermarkEnabled"))) return w->wahrWert();
    return std::nullopt;
}

// Logos are kept by path alone, so a picture replaced under the same path shows up only after this
// call.
void UploadStempel::zuruecksetzen() {
    m_stand.reset();
    m_logos.clear();
}

QCoro::Task<ExposeEinstellungen> UploadStempel::bueroEinstellungen(Abbruch abbruch) {
    // Settings aged 59,999 ms are still used; at 60,000 ms they are loaded again.
    if (m_stand && m_stand->second.msecsTo(m_uhr.jetzt()) < 60000) {
        // Returned as a copy: handed to `co_return` as a non-const lvalue, the kept settings
        // would be moved out of the cache, and the next opening would read an empty office.
        ExposeEinstellungen kopie = m_stand->first;
        co_return kopie;
    }
    ExposeEinstellungen e = co_await m_einstellungen.exposeEinstellungenLaden(abbruch);
    // A failing load throws before this line, so no failure is cached and the next call asks
    // again. The time is taken after the answer, so a slow load does not shorten the minute.
    m_stand = std::pair{e, m_uhr.jetzt()};
    co_return e;
}

// Three outcomes: empty when there is nothing to stamp, a plan without an image when it names no
// logo, and a plan with its logo. A logo that is named but cannot be had is an error, not a plan
// without one.
QCoro::Task<std::optional<std::pair<Stempelplan, std::optional<QImage>>>> UploadStempel::stempelplan(
    std::optional<bool> objektWasserzeichen, bool erzwingen, Abbruch abbruch) {
    using Ergebnis = std::optional<std::pair<Stempelplan, std::optional<QImage>>>;
    const ExposeEinstellungen e = co_await bueroEinstellungen(abbruch);
    const std::optional<Stempelplan> plan = Stempelplan::aus(e, objektWasserzeichen, erzwingen);
    if (!plan) co_return Ergebnis{};
    if (!plan->logoPfad) co_return Ergebnis{std::pair{*plan, std::optional<QImage>{}}};
    if (const auto it = m_logos.constFind(*plan->logoPfad); it != m_logos.cend())
        co_return Ergebnis{std::pair{*plan, std::optional(*it)}};
    const std::optional<BildAdressen> adressen = m_bilder.adressen(*plan->logoPfad);
    if (!adressen) throw RivurFehler::unbekannt(QStringLiteral("Das Logo fehlt."));
    const QUrl adresse = adressen->original;
    const QByteArray bytes = co_await m_lader(adresse, abbruch);
    QImage logo;
    if (!logo.loadFromData(bytes) || logo.isNull())
        throw RivurFehler::unbekannt(QStringLiteral("Das Logo ließ sich nicht öffnen."));
    // Stored only once the image has decoded, so a broken download is fetched anew next time.
    m_logos.insert(*plan->logoPfad, logo);
    co_return Ergebnis{std::pair{*plan, std::optional(logo)}};
}

QCoro::Task<QString> UploadStempel::stempeln(QByteArray daten, QString pfad, Stempelplan plan,
                                             std::optional<QImage> logo, Abbruch abbruch) {
    // The closure holds its own copies, so the worker thread never reaches into the coroutine's
    // frame.
    QFuture<std::optional<VorbereitetesFoto>> arbeit =
        QtConcurrent::run([daten, plan, logo] { return plan.wasserzeichen.stempeln(daten, logo); });
    const std::optional<VorbereitetesFoto> foto = co_await mitAbbruch(std::move(arbeit), abbruch);
    if (!foto) throw RivurFehler::unbekannt(QStringLiteral("Das Foto ließ sich nicht stempeln."));
    // The stamped copy gets a path of its own with a new id; nothing is written to `pfad`.
    const QString neu = WasserzeichenPfad::stempelPfad(pfad, WasserzeichenPfad::neueKennung());
    const QString typ = QStringLiteral("image/jpeg");
    co_await m_fotos.hochladen(neu, foto->jpeg, typ, abbruch);
    const QString vorschau = BildQuelle::vorschauPfad(neu);
    co_await m_fotos.hochladen(vorschau, foto->vorschau, typ, abbruch);
    // Returned only after photo and preview are both stored, so a caller never receives a path
    // whose preview upload failed.
    co_return neu;
}

QCoro::Task<std::optional<VorbereitetesFoto>> UploadStempel::stempelFassung(QByteArray jpeg,
                                                                            std::optional<bool> objektWasserzeichen,
                                                                            Abbruch abbruch) {
    std::optional<std::pair<Stempelplan, std::optional<QImage>>> plan;
    try {
        plan = co_await stempelplan(objektWasserzeichen, false, abbruch);
    } catch (...) {
        const RivurFehler f = abgefangen();
        // A missing network is passed on, so the caller can tell it from "no stamp"; other
        // failures caught here yield an empty result.
        if (f.art() == RivurFehler::Art::keinNetz) throw f;
        co_return std::nullopt;
    }
    if (!plan) co_return std::nullopt;
    const Wasserzeichen w = plan->first.wasserzeichen;
    const std::optional<QImage> logo = plan->second;
    QFuture<std::optional<VorbereitetesFoto>> arbeit =
        QtConcurrent::run([jpeg, w, logo] { return w.stempeln(jpeg, logo); });
    // Outside the try block: a failure while stamping reaches the caller, and an empty result of
    // `stempeln` is handed on as it is.
    co_return co_await mitAbbruch(std::move(arbeit), abbruch);
}
