#include "backend/BackendOpenImmo.h"

#include "backend/Backend.h"
#include "backend/BackendUebernahme.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "kern/Text.h"

namespace {

const QString funktion = QStringLiteral("openimmo-import");

// Decodes inside the error mapping: an answer that does not read fails as unbekannt.
template<class T, class F>
T dekodiert(F lesen) {
    try {
        return lesen();
    } catch (...) {
        throw Backend::fehler(std::current_exception());
    }
}

}  // namespace

QCoro::Task<BestandVorschau> BackendOpenImmo::vorschau(QString xml, Abbruch abbruch) {
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    JSONSchreiber koerper;
    koerper.setzen(u"xml", xml);
    koerper.setzen(u"vorschau_fuer", buero);
    koerper.setzen(u"vorschau", true);
    const JSONWert antwort = co_await BackendUebernahme::aufrufen(m_backend, funktion, koerper.wert(), abbruch);
    co_return dekodiert<BestandVorschau>([&] { return BestandVorschau::lesen(antwort); });
}

QCoro::Task<void> BackendOpenImmo::hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) {
    co_await m_backend.dateiAblegen(pfad, daten, typ, abbruch);
}

QCoro::Task<QString> BackendOpenImmo::landProfil(QUuid nutzer, Abbruch abbruch) {
    try {
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("broker_profiles"), QStringLiteral("country_profile"))
                                   .gleich(QStringLiteral("user_id"), Kennung::gross(nutzer))
                                   .grenze(1)
                                   .ausfuehren(abbruch);
        const JSONWert zeilen = a.json();
        const auto liste = zeilen.listenWert();
        if (liste && !liste->empty()) {
            const auto land = JSONLeser(liste->at(0)).optText(QStringLiteral("country_profile"));
            if (land) co_return *land;
        }
    } catch (const Abgebrochen&) {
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
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        throw Backend::fehler(std::current_exception());
    }
    if (!nutzer) throw Backend::fehler(std::make_exception_ptr(RivurFehler::keinZugriff()));
    const QString land = co_await landProfil(*nutzer, abbruch);

    JSONSchreiber anhaenge;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) anhaenge.setzen(it.key(), it.value().json());
    JSONSchreiber koerper;
    koerper.setzen(u"xml", xml);
    koerper.setzen(u"organization_id", buero);
    koerper.setzen(u"country_profile", land);
    koerper.setzen(u"dateien", anhaenge);
    const JSONWert antwort = co_await BackendUebernahme::aufrufen(m_backend, funktion, koerper.wert(), abbruch);
    co_return dekodiert<BestandErgebnis>([&] { return BestandErgebnis::lesen(antwort); });
}
