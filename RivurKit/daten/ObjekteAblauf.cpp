/*
 * Runs the multi-step listing flows as coroutines over the single calls of ObjekteDaten. Both
 * saves pick a version and a test of what the caller saw, then hand over to one shared helper that
 * writes and, on a version conflict, reloads, tests and writes once more. Floor plans and pages go
 * strictly one call after another, while a page is decoded on the thread pool and its outcome
 * comes back as a value. Nothing is kept between calls; `daten` is held by reference and must
 * outlive the task.
 */
#include "daten/ObjekteAblauf.h"

#include "model/Anlage.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

namespace {

// The value a listing holds for a key, as the version check compares it.
std::optional<JSONWert> gehaltenerWert(const Objekt& objekt, const QString& schluessel) {
    return objekt.felder().wert(schluessel);
}

}  // namespace

bool istStandKonflikt(std::exception_ptr fehler) {
    try {
        // Rethrowing is how the type behind the pointer becomes visible, so `fehler` must not be
        // null. Abgebrochen needs its own handler ahead of the general one, which would catch it
        // too.
        std::rethrow_exception(fehler);
    } catch (const Abgebrochen&) {
        return false;
    } catch (...) {
        return RivurFehler::aus(std::current_exception()).istStandVeraltet();
    }
}

namespace {

// Saves with the version the caller holds. On a version conflict it reloads and saves once more with
// the fresh version, but only when `unveraendert` finds that the reload left the caller's values
// alone; otherwise the conflict stands.
QCoro::Task<Objekt> mitKonfliktpruefung(ObjekteDaten& daten, QUuid id, DatenPatch aenderung, QString version,
                                        std::function<bool(const Objekt& frisch)> unveraendert, Abbruch abbruch) {
    // A handler may not contain co_await, so the failure is parked here and the reload happens
    // after the try block.
    std::exception_ptr erster;
    try {
        co_return co_await daten.formularAendern(id, aenderung, version, abbruch);
    } catch (...) {
        erster = std::current_exception();
    }
    if (!istStandKonflikt(erster)) std::rethrow_exception(erster);

    const Objekt frisch = co_await daten.objektLaden(id, abbruch);
    // The caller gets the first conflict, as the reload itself did not fail.
    if (!unveraendert(frisch)) std::rethrow_exception(erster);
    const QString neueVersion = frisch.standRoh.value_or(QString());
    // Outside the try block on purpose: a second conflict goes straight to the caller, which
    // limits the flow to one retry.
    co_return co_await daten.formularAendern(id, aenderung, neueVersion, abbruch);
}

}  // namespace

QCoro::Task<Objekt> patchSpeichern(ObjekteDaten& daten, DatenPatch aenderung, Objekt objekt, Abbruch abbruch) {
    const QUuid id = objekt.id();
    const QString version = objekt.standRoh.value_or(QString());
    // Only the keys of the patch count. If it changes a price held as 300000 and the fresh listing
    // still has 300000, the save is repeated even when the title has changed meanwhile; with
    // 310000 the conflict stands.
    std::function<bool(const Objekt&)> unveraendert = [aenderung, objekt](const Objekt& frisch) {
        for (auto it = aenderung.cbegin(); it != aenderung.cend(); ++it)
            if (gehaltenerWert(frisch, it.key()) != gehaltenerWert(objekt, it.key())) return false;
        return true;
    };
    auto speichern = mitKonfliktpruefung(daten, id, aenderung, version, std::move(unveraendert), abbruch);
    co_return co_await std::move(speichern);
}

QCoro::Task<Objekt> verkaufsstandSetzen(ObjekteDaten& daten, Verkaufsstand stand, Objekt objekt, Abbruch abbruch) {
    const QUuid id = objekt.id();
    QString version;
    if (objekt.standRoh) {
        version = *objekt.standRoh;
    } else {
        const Objekt geladen = co_await daten.objektLaden(id, abbruch);
        version = geladen.standRoh.value_or(QString());
    }
    const DatenPatch aenderung = Anlage::verkaufsstandPatch(stand);
    const Verkaufsstand gehalten = objekt.verkaufsstand();
    // Compares the sale state as the listing reads it, not the keys of the patch, so other changed
    // values do not block the retry.
    std::function<bool(const Objekt&)> unveraendert = [gehalten](const Objekt& frisch) {
        return frisch.verkaufsstand() == gehalten;
    };
    auto speichern = mitKonfliktpruefung(daten, id, aenderung, version, std::move(unveraendert), abbruch);
    co_return co_await std::move(speichern);
}

QCoro::Task<Objekt> grundrisseEinsetzen(ObjekteDaten& daten, Objekt objekt, QStringList pfade, Abbruch abbruch,
                                        GrundrissEinsatz* stand) {
    const QUuid id = objekt.id();
    // Also guarantees that the loop runs at least once, without which `letztes` would be empty
    // when it is dereferenced at the end.
    if (pfade.isEmpty()) co_return co_await daten.objektLaden(id, abbruch);
    std::optional<Objekt> letztes;
    for (const QString& pfad : std::as_const(pfade)) {
        BildAktion aktion = BildAktion::GrundrissEinsetzen{pfad, 10000};
        letztes = co_await daten.bilderAendern(id, std::move(aktion), abbruch);
        // Reached only after an answer: if the third of three paths fails, `eingesetzt` has gone
        // up by 2 and `objekt` is the second answer. The count is added to, not reset, so callers
        // pass a fresh struct.
        if (stand) {
            stand->objekt = *letztes;
            ++stand->eingesetzt;
        }
    }
    co_return *letztes;
}

QCoro::Task<QList<Objekt>> alleObjekte(ObjekteDaten& daten, Abbruch abbruch) {
    constexpr int groesse = 100, hoechstSeiten = 10;
    QList<Objekt> alle;
    for (int seite = 0;; ++seite) {
        const ObjektSeite s = co_await daten.objektSeite(seite, groesse, abbruch);
        alle.append(s.objekte);
        // With 250 listings the third page brings 50 and ends the loop; with 200 the total is
        // reached after the second, which saves an empty request. With 1,500 the page numbered 9
        // is the last.
        if (s.objekte.size() < groesse || alle.size() >= s.gesamt || seite + 1 == hoechstSeiten) break;
    }
    co_return alle;
}

QCoro::Task<ObjektSeite> objektSeiteImHintergrund(QByteArray bytes, Abbruch abbruch) {
    // A token cancelled beforehand ends the call before any decode is queued.
    abbruch.pruefen();
    // A QFuture carries only QException; the outcome travels as a value instead.
    struct Ausgang {
        ObjektSeite seite;
        std::exception_ptr fehler;
    };
    QFuture<Ausgang> arbeit = QtConcurrent::run([bytes = std::move(bytes)] {
        Ausgang a;
        try {
            a.seite = ObjektSeite::ausBytes(bytes);
        } catch (...) {
            a.fehler = std::current_exception();
        }
        return a;
    });
    Ausgang a = co_await mitAbbruch(std::move(arbeit), abbruch);
    // Rethrown on the awaiting side, so the caller sees the decoder's own exception type.
    if (a.fehler) std::rethrow_exception(a.fehler);
    co_return std::move(a.seite);
}
