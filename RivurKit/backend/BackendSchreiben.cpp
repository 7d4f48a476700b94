/*
 * Streams the text of "ai-writing-assist" to the reader while it is being written. The request
 * opens one event stream, SchreibStrom reads its lines one by one, and the pieces are gathered in
 * `bisher`.
 */
#include "backend/BackendSchreiben.h"

#include "kern/Abgefangen.h"
#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/FunktionenClient.h"

using namespace std::chrono_literals;

Strom<QString> BackendSchreiben::schreiben(SchreibAuftrag auftrag) {
    return Strom<QString>::aus([this, auftrag](Strom<QString>::Sender sender, Abbruch abbruch) -> QCoro::Task<void> {
        try {
            FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(auftrag.json());
            anfrage.zeitLimit = 120s;
            StromAntwort antwort =
                co_await m_backend.client().funktionen().strom(QStringLiteral("ai-writing-assist"), anfrage, abbruch);
            QString bisher;
            while (const std::optional<QString> zeile = co_await antwort.zeilen.naechster(abbruch)) {
                const SchreibStrom::Ereignis e = SchreibStrom::lesen(*zeile);
                if (e.art == SchreibStrom::Ereignis::Art::ende) {
                    // The end event stops the line stream at once instead of waiting for the
                    // server to close it.
                    antwort.zeilen.stoppen();
                    break;
                }
                if (e.art != SchreibStrom::Ereignis::Art::stueck) continue;
                bisher += e.text;
                // Sends the whole text so far: the pieces "Hau" and "s" arrive as "Hau", then
                // "Haus".
                sender.senden(bisher);
            }
            if (auftrag.titelKuerzen()) {
                const QString kurz = TitelKuerzen::kuerzen(bisher, TitelKuerzen::titelGrenze);
                // The shortened title follows as one more value that replaces the last.
                if (!kurz.isEmpty() && kurz != bisher) sender.senden(kurz);
            }
        } catch (const Abgebrochen&) {
            // Must stand before catch (...), which would map a cancellation to an ordinary error.
            throw;
        } catch (const FunktionsHTTPFehler& f) {
            throw Backend::kiFehler(f.status, f.koerper);
        } catch (...) {
            throw abgefangen(Backend::fehler);
        }
    });
}
