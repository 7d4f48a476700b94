/*
 * Passes the path of a stored image to two server functions, one that analyses it and one that
 * edits it, and decodes their answers. The finding from analysieren can be handed to bearbeiten as
 * part of the edit request. Both map failures with Backend::fehler, but bearbeiten first singles
 * out time-outs.
 */
#include "backend/BackendBildKi.h"

#include "kern/Abgefangen.h"
#include "backend/Backend.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKonto.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

QCoro::Task<Bildbefund> BackendBildKi::analysieren(QString pfad, Abbruch abbruch) {
    try {
        JSONSchreiber k;
        k.setzen(u"storagePath", pfad);
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(
            QStringLiteral("image-analyze"), FunktionsAnfrage::mitJSON(k.wert()), abbruch);
        co_return BackendSatz::BefundAntwort<Bildbefund>::lesen(JSONWert::lesen(a.koerper)).befund;
    } catch (...) {
        // Works on the exception being handled, so it has to be called inside the catch block.
        throw abgefangen(Backend::fehler);
    }
}

QCoro::Task<BildKiErgebnis> BackendBildKi::bearbeiten(QString pfad, QString modus, std::optional<QString> wunsch,
                                                      std::optional<Bildbefund> befund, QStringList entfernen,
                                                      std::optional<PlanWahl> plan, Abbruch abbruch) {
    try {
        // Path, mode and the list of ids to remove are set on each call; the wish, the finding and
        // the plan only when the caller gave them.
        BackendSatz::BildBearbeitung k;
        k.storagePath = pfad;
        k.mode = modus;
        if (wunsch) k.customPrompt = Text::getrimmt(*wunsch);
        if (befund) k.befund = befund->json();
        k.entfernenIds = entfernen;
        if (plan) {
            k.vermerk = plan->vermerk;
            k.korrektur = plan->korrektur;
            if (plan->lesung) k.lesung = plan->lesung->json();
        }
        FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(JSONWert::lesen(k.json()));
        // Set for this request alone; analysieren sends its request without setting a limit.
        anfrage.zeitLimit = zeitLimit;
        const FunktionsAntwort a =
            co_await m_backend.client().funktionen().aufrufen(QStringLiteral("image-enhance"), anfrage, abbruch);
        co_return BildKiErgebnis::lesen(JSONWert::lesen(a.koerper));
    } catch (const Abgebrochen&) {
        // A cancellation leaves before the handlers below, so it cannot turn into an error
        // message.
        throw;
    } catch (const TransportFehler& f) {
        // A time-out shows either in the client's own flag or in Qt's error code. Either one gives
        // CLIENT_TIMEOUT, while a refused connection takes the general mapping.
        if (f.zeitUeberschritten || f.code == QNetworkReply::TimeoutError)
            throw RivurFehler::server(QStringLiteral("CLIENT_TIMEOUT"), zeitText);
        throw abgefangen(Backend::fehler);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}
