/*
 * Saves listing changes under a version check and inserts floor plans, reaching the backend only
 * through the `daten` passed in. Each save tries once with the known version; on a conflict it
 * reloads, compares what the caller held with the fresh listing, and either writes again with the
 * fresh version or rethrows the first error.
 */
#include "daten/ObjekteDaten.h"

#include "model/Anlage.h"
#include "kern/RivurFehler.h"

namespace {

// The value a listing holds for a key, as the version check compares it.
std::optional<JSONWert> gehaltenerWert(const Objekt& objekt, const QString& schluessel) { return objekt.felder().wert(schluessel); }

}  // namespace

bool ObjekteDaten::istStandKonflikt(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const Abgebrochen&) {
        return false;
    } catch (...) {
        const RivurFehler f = RivurFehler::aus(std::current_exception());
        // Kind and code must both match; a server error with another code is an ordinary failure
        // and leads to no reload.
        return f.art() == RivurFehler::Art::server && f.code() == standVeraltet;
    }
}

QCoro::Task<Objekt> ObjekteDaten::patchSpeichern(ObjekteDaten& daten, DatenPatch aenderung, Objekt objekt, Abbruch abbruch) {
    const QUuid id = objekt.id();
    const QString version = objekt.standRoh.value_or(QString());
    std::exception_ptr erster;
    try {
        // Awaited inside the try block so that a failure lands in the handler; it is kept there
        // because co_await is not allowed in a handler.
        co_return co_await daten.formularAendern(id, aenderung, version, abbruch);
    } catch (...) {
        erster = std::current_exception();
    }
    if (!istStandKonflikt(erster)) std::rethrow_exception(erster);

    const Objekt frisch = co_await daten.objektLaden(id, abbruch);
    // One changed key with a different value is enough to give up; differences in keys outside the
    // patch are ignored.
    for (auto it = aenderung.cbegin(); it != aenderung.cend(); ++it)
        if (gehaltenerWert(frisch, it.key()) != gehaltenerWert(objekt, it.key())) std::rethrow_exception(erster);
    const QString neueVersion = frisch.standRoh.value_or(QString());
    co_return co_await daten.formularAendern(id, aenderung, neueVersion, abbruch);
}

QCoro::Task<Objekt> ObjekteDaten::verkaufsstandSetzen(ObjekteDaten& daten, Verkaufsstand stand, Objekt objekt, Abbruch abbruch) {
    const QUuid id = objekt.id();
    QString version;
    if (objekt.standRoh) {
        version = *objekt.standRoh;
    } else {
        // Loaded only for its version; the later comparison still uses the sale state of `objekt`.
        const Objekt geladen = co_await daten.objektLaden(id, abbruch);
        version = geladen.standRoh.value_or(QString());
    }
    const DatenPatch aenderung = Anlage::verkaufsstandPatch(stand);
    std::exception_ptr erster;
    try {
        co_return co_await daten.formularAendern(id, aenderung, version, abbruch);
    } catch (...) {
        erster = std::current_exception();
    }
    if (!istStandKonflikt(erster)) std::rethrow_exception(erster);

    const Objekt frisch = co_await daten.objektLaden(id, abbruch);
    // If someone else has set another sale state meanwhile, writing again would silently replace
    // it, so the conflict stands.
    if (frisch.verkaufsstand() != objekt.verkaufsstand()) std::rethrow_exception(erster);
    const QString neueVersion = frisch.standRoh.value_or(QString());
    co_return co_await daten.formularAendern(id, aenderung, neueVersion, abbruch);
}

QCoro::Task<Objekt> ObjekteDaten::grundrisseEinsetzen(ObjekteDaten& daten, Objekt objekt, QStringList pfade, Abbruch abbruch) {
    const QUuid id = objekt.id();
    // Without this return `letztes` would stay empty and could not be dereferenced below.
    if (pfade.isEmpty()) co_return co_await daten.objektLaden(id, abbruch);
    std::optional<Objekt> letztes;
    for (const QString& pfad : std::as_const(pfade)) {
        BildAktion aktion = BildAktion::GrundrissEinsetzen{pfad, 10000};
        // Each insertion waits for the previous answer, which keeps the order of `pfade`; a
        // failure skips the remaining paths.
        letztes = co_await daten.bilderAendern(id, std::move(aktion), abbruch);
    }
    co_return *letztes;
}
