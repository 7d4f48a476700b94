/*
 * Previews and carries out the takeover of an OpenImmo XML text into the agent's office. Both
 * steps look up the office first and then call the same server function with different bodies.
 * Attachments are uploaded separately, and the takeover receives the map of uploaded files, so the
 * uploads have to come before it.
 */
#include "backend/BackendOpenImmo.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/BackendSaetzeObjekte.h"
#include "backend/BackendUebernahme.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "kern/Text.h"

namespace {

const QString funktion = QStringLiteral("openimmo-import");

}  // namespace

QCoro::Task<BestandVorschau> BackendOpenImmo::vorschau(QString xml, Abbruch abbruch) {
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    const JSONWert koerper = JSONWert::lesen(BackendSatz::OpenImmoVorschau{xml, Kennung::klein(buero)}.json());
    const JSONWert antwort = co_await BackendUebernahme::aufrufen(m_backend, funktion, koerper, abbruch);
    // Only the reading is wrapped here; an answer of the wrong shape is mapped like other backend
    // failures.
    co_return BackendAufruf::abgebildet([&] { return BestandVorschau::lesen(antwort); });
}

QCoro::Task<void> BackendOpenImmo::hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) {
    co_await m_backend.dateiAblegen(pfad, daten, typ, abbruch);
}

// No row, a null column and a failed read all end at standardLand.
QCoro::Task<QString> BackendOpenImmo::landProfil(QUuid nutzer, Abbruch abbruch) {
    try {
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("broker_profiles"), QStringLiteral("country_profile"))
                                   .gleich(QStringLiteral("user_id"), Kennung::gross(nutzer))
                                   .grenze(1)
                                   .ausfuehren(abbruch);
        const auto zeilen =
            BackendSatz::listeLesen<BackendSatz::LaenderProfil>(a.json(), &BackendSatz::LaenderProfil::lesen);
        if (!zeilen.isEmpty() && zeilen.first().country_profile) co_return *zeilen.first().country_profile;
    } catch (const Abgebrochen&) {
        // A cancel must stop the takeover, not let it go on with the default country.
        throw;
    } catch (...) {
        // An unreadable profile never fails the takeover.
    }
    co_return standardLand;
}

QCoro::Task<BestandErgebnis> BackendOpenImmo::uebernehmen(QString xml, HochgeladeneDateien dateien, Abbruch abbruch) {
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    std::optional<QUuid> nutzer;
    try {
        nutzer = co_await m_backend.nutzerID(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // Backend::fehler takes an exception pointer, so the missing user is wrapped in one to pass
    // through the same mapping.
    if (!nutzer) throw Backend::fehler(std::make_exception_ptr(RivurFehler::keinZugriff()));
    const QString land = co_await landProfil(*nutzer, abbruch);

    BackendSatz::OpenImmoUebernahme koerper{xml, Kennung::klein(buero), land, {}};
    // The files keep their keys from the upload map; with no uploads the object stays empty.
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
        koerper.dateien.setzen(it.key(), it.value().json().wert());
    const JSONWert antwort =
        co_await BackendUebernahme::aufrufen(m_backend, funktion, JSONWert::lesen(koerper.json()), abbruch);
    co_return BackendAufruf::abgebildet([&] { return BestandErgebnis::lesen(antwort); });
}
