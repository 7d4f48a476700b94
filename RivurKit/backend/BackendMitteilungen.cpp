/*
 * Serves the notification list, its read and dismissed marks, the push device registration and a
 * live signal for new rows. The list, the marks and the device calls run as a coroutine inside
 * mitAbbildung, while neueMitteilungen deals with failures itself by ending its stream. Operations
 * on one row filter by its id; operations on the whole list first resolve the signed-in user and
 * refuse with keinZugriff when there is none. The stream carries no row data, so a reader answers
 * a signal by loading the list again. The only state is the reference to the backend.
 */
#include "backend/BackendMitteilungen.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetzeKonto.h"
#include "backend/client/BackendClient.h"
#include "kern/Text.h"

#include <QPointer>

using BackendAufruf::mitAbbildung;

namespace {

const QString tabelle = QStringLiteral("notifications");
// Names the column for the list, the bulk updates and the realtime filter text alike, so a rename
// here reaches all of them.
const QString empfaenger = QStringLiteral("recipient_id");

}  // namespace

QCoro::Task<QList<Mitteilung>> BackendMitteilungen::mitteilungenLaden(Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<Mitteilung>> {
        const std::optional<QUuid> nutzer = co_await m_b.nutzerID(abbruch);
        if (!nutzer) throw RivurFehler::keinZugriff();
        const QString nutzerText = Kennung::klein(*nutzer);
        // The loader captures copies of the backend pointer and the id text, so it refers to no
        // local of this coroutine.
        Backend* b = &m_b;
        Backend::Lader laden = [b, nutzerText](Abbruch ab) -> QCoro::Task<QByteArray> {
            const DatenAntwort a = co_await b->client()
                                       .daten()
                                       .auswaehlen(tabelle, Mitteilung::spalten)
                                       .gleich(empfaenger, nutzerText)
                                       .ordnen(QStringLiteral("created_at"), false, false)
                                       .grenze(hoechstens)
                                       .ausfuehren(ab);
            co_return a.koerper;
        };
        // Kept apart from the loader, which hands on the raw body: mitAblage gets the bytes and
        // the way to read them separately.
        std::function<QList<Mitteilung>(const JSONWert&)> lesen = [](const JSONWert& w) {
            return BackendSatz::listeLesen<Mitteilung>(w, [](const JSONWert& e) { return Mitteilung::lesen(e); });
        };
        co_return co_await m_b.mitAblage<QList<Mitteilung>>(QStringLiteral("glocke"), laden, lesen, abbruch);
    });
}

// Addresses one row by its id and so skips the user lookup that the bulk variant needs for its
// filter.
QCoro::Task<void> BackendMitteilungen::alsGelesenMarkieren(QUuid id, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        // The typed body is written to JSON and read back because the update builder is handed a
        // JSONWert.
        const JSONWert gelesen = JSONWert::lesen(BackendSatz::MitteilungGelesen().json());
        co_await m_b.client()
            .daten()
            .aktualisieren(tabelle, gelesen)
            .gleich(QStringLiteral("id"), Kennung::klein(id))
            .ausfuehren(abbruch);
    });
}

// Filters on the recipient and on read = false, so rows that are already read are not written
// again.
QCoro::Task<void> BackendMitteilungen::alleAlsGelesenMarkieren(Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const std::optional<QUuid> nutzer = co_await m_b.nutzerID(abbruch);
        if (!nutzer) throw RivurFehler::keinZugriff();
        const JSONWert gelesen = JSONWert::lesen(BackendSatz::MitteilungGelesen().json());
        co_await m_b.client()
            .daten()
            .aktualisieren(tabelle, gelesen)
            .gleich(empfaenger, Kennung::klein(*nutzer))
            .gleich(QStringLiteral("read"), QStringLiteral("false"))
            .ausfuehren(abbruch);
    });
}

// With erledigt set, the row gets the backend clock's current time. Otherwise dismissed_at stays
// unset, and the body must carry that as an explicit null to reopen the row, since a column left
// out of a partial update keeps its old value.
QCoro::Task<void> BackendMitteilungen::erledigtSetzen(QUuid id, bool erledigt, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        BackendSatz::MitteilungErledigt koerper;
        if (erledigt) koerper.dismissed_at = m_b.uhr().jetzt();
        const JSONWert werte = JSONWert::lesen(koerper.json());
        co_await m_b.client()
            .daten()
            .aktualisieren(tabelle, werte)
            .gleich(QStringLiteral("id"), Kennung::klein(id))
            .ausfuehren(abbruch);
    });
}

// The filter on a null dismissed_at leaves rows dismissed earlier with their original time; the
// rows it does match share one timestamp taken before the request.
QCoro::Task<void> BackendMitteilungen::alleErledigen(Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const std::optional<QUuid> nutzer = co_await m_b.nutzerID(abbruch);
        if (!nutzer) throw RivurFehler::keinZugriff();
        BackendSatz::MitteilungErledigt koerper;
        koerper.dismissed_at = m_b.uhr().jetzt();
        const JSONWert werte = JSONWert::lesen(koerper.json());
        co_await m_b.client()
            .daten()
            .aktualisieren(tabelle, werte)
            .gleich(empfaenger, Kennung::klein(*nutzer))
            .ist(QStringLiteral("dismissed_at"), IstWert::null)
            .ausfuehren(abbruch);
    });
}

QCoro::Task<void> BackendMitteilungen::mitteilungLoeschen(QUuid id, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        co_await m_b.client()
            .daten()
            .loeschen(tabelle)
            .gleich(QStringLiteral("id"), Kennung::klein(id))
            .ausfuehren(abbruch);
    });
}

Strom<MitteilungsDaten::Neu> BackendMitteilungen::neueMitteilungen() {
    Backend* b = &m_b;
    // Captures the backend pointer instead of this, so the running stream depends on the backend's
    // lifetime and not on this object's.
    return Strom<Neu>::aus([b](Strom<Neu>::Sender sender, Abbruch ab) -> QCoro::Task<void> {
        std::optional<QUuid> nutzer;
        // Cancellation must reach the stream as such; a failed user lookup just ends it, as does
        // having no signed-in user.
        try {
            nutzer = co_await b->nutzerID(ab);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            co_return;
        }
        if (!nutzer) co_return;
        // A QPointer turns null when the client is destroyed, which can happen while the loop
        // below is suspended.
        QPointer<EchtzeitClient> echtzeit = &b->client().echtzeit();
        // The random suffix gives each stream its own channel name, for example
        // user-notifications-3f2a91bc, so two readers of the same user do not share one.
        const QString name = QStringLiteral("user-notifications-") + Kennung::klein(QUuid::createUuid()).left(8);
        const std::shared_ptr<EchtzeitKanal> kanal = echtzeit->kanal(name);
        EchtzeitFilter filter;
        filter.ereignis = QStringLiteral("INSERT");
        filter.tabelle = tabelle;
        filter.filter = empfaenger + QStringLiteral("=eq.") + Kennung::klein(*nutzer);
        // Taken before subscribing, so a reader for the inserts already exists when the channel
        // goes live.
        Strom<EchtzeitAenderung> einfuegungen = kanal->aenderungen(filter);
        // Runs on every way out once the channel exists: cancellation, failure and the normal end
        // of the loop. It does nothing if the client is already gone.
        auto weg = [&] {
            if (echtzeit) echtzeit->entfernen(kanal);
        };
        try {
            co_await echtzeit->abonnieren(kanal, ab);
            // A change and a `neuLaden` (changes dropped unread) alike tell the reader to load again.
            while (const auto neu = co_await einfuegungen.naechster(ab)) sender.sendenNeuester({});
        } catch (const Abgebrochen&) {
            weg();
            throw;
        } catch (...) {
            // A refused subscription or a failed channel ends the stream without an error.
        }
        weg();
    });
}

QCoro::Task<void> BackendMitteilungen::geraetMelden(PushGeraet geraet, Abbruch abbruch) {
    // Stands outside mitAbbildung, so this error leaves the method exactly as thrown here.
    if (geraet.token.isEmpty()) throw RivurFehler::unbekannt(QStringLiteral("Kein Geräte-Token"));
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        // Positional initialisation: the values must stay in the field order of GeraetMelden,
        // token first and build last.
        const BackendSatz::GeraetMelden werte{geraet.token, PushGeraet::rohText(geraet.plattform),
                                              PushGeraet::rohText(geraet.umgebung), geraet.version, geraet.build};
        const JSONWert argumente = JSONWert::lesen(werte.json());
        co_await m_b.client().daten().rpc(QStringLiteral("geraet_melden"), argumente, std::chrono::milliseconds(0),
                                          abbruch);
    });
}

// The token alone names the registration to remove; no user id is looked up or sent.
QCoro::Task<void> BackendMitteilungen::geraetAbmelden(QString token, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const BackendSatz::GeraetAbmelden werte{token};
        const JSONWert argumente = JSONWert::lesen(werte.json());
        co_await m_b.client().daten().rpc(QStringLiteral("geraet_abmelden"), argumente, std::chrono::milliseconds(0),
                                          abbruch);
    });
}
