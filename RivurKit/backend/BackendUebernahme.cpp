/*
 * Looks up the active office and calls server functions with a JSON body, keeping no state;
 * whatever either coroutine catches leaves through abgefangen.
 */
#include "backend/BackendUebernahme.h"

#include "kern/Abgefangen.h"
#include "backend/client/BackendClient.h"
#include "backend/client/FunktionenClient.h"

QCoro::Task<QUuid> BackendUebernahme::buero(Backend& backend, Abbruch abbruch) {
    std::optional<QUuid> id;
    try {
        id = co_await backend.organisationsID(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // Stands outside the try, so the missing office is mapped once, here, and not a second time by
    // the handler above.
    if (!id) throw Backend::fehler(std::make_exception_ptr(RivurFehler::keinZugriff()));
    co_return *id;
}

QCoro::Task<JSONWert> BackendUebernahme::aufrufen(Backend& backend, QString funktion, JSONWert koerper,
                                                  Abbruch abbruch) {
    try {
        FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(std::move(koerper));
        const FunktionsAntwort antwort = co_await backend.client().funktionen().aufrufen(funktion, anfrage, abbruch);
        co_return JSONWert::lesen(antwort.koerper);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}
