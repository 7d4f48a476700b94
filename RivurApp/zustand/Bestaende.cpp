/*
 * Owns the shared stores and the upload queue and connects them. The queue reaches the listings
 * and the stamping through hooks, and reports a listing it changed back through a signal. Resets
 * and full reloads go to the stores from here.
 */
#include "zustand/Bestaende.h"

#include "hochladen/UploadPaket.h"

#include <QCoreApplication>
#include <QStandardPaths>

// m_termine is given m_objekte, so the listings must stay declared before it.
Bestaende::Bestaende(const Umgebung& umgebung, std::function<void(bool)> wachHalten, QObject* eltern)
    : QObject(eltern),
      m_dienste(umgebung.dienste),
      m_objekte(umgebung.dienste.objekte, umgebung.dienste.termine, umgebung.uhr),
      m_termine(umgebung.dienste.termine, m_objekte, Kalenderrechnung(), umgebung.uhr.jetzt()),
      m_mitteilungen(umgebung.uhr) {
    // Created before the queue, whose stamping hook dereferences it.
    m_uploadStempel = std::make_unique<UploadStempel>(m_dienste.exposeEinstellungen, m_dienste.bilder, m_dienste.fotos,
                                                      umgebung.bildHolen, umgebung.uhr);
    UploadUmgebung u(umgebung.uhr);
    u.ordner = uploadOrdner();
    u.bekanntesObjekt = [this](QUuid id) { return m_objekte.objekt(id); };
    u.stempelFassung = [this](QByteArray jpeg, QUuid objekt, Abbruch abbruch) {
        // The listing's switch is looked up when a picture is stamped, so a change made after
        // queueing still counts.
        return m_uploadStempel->stempelFassung(std::move(jpeg), UploadStempel::objektSchalter(m_objekte.objekt(objekt)),
                                               std::move(abbruch));
    };
    u.wachHalten = std::move(wachHalten);
    m_uploads = std::make_unique<UploadWarteschlange>(m_dienste.uploads, m_dienste.objekte, std::move(u));
    // Puts the listing the queue reports into the store without another load.
    connect(m_uploads.get(), &UploadWarteschlange::objektEingetragen, this,
            [this](const Objekt& o) { m_objekte.ersetzen(o); });
}

Bestaende::~Bestaende() = default;

QString Bestaende::uploadOrdner() {
    // The application's own folder below the user's data folder (the earlier layout beside it).
    return UploadOrdner::einrichten(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
                                        QCoreApplication::organizationName(),
                                    QCoreApplication::applicationName());
}

void Bestaende::zuruecksetzen() {
    // The queue goes first because its hooks use the stores emptied after it.
    m_uploads->zuruecksetzen();
    m_uploadStempel->zuruecksetzen();
    m_objekte.zuruecksetzen();
    m_termine.zuruecksetzen();
    m_bausteine.zuruecksetzen();
    m_kontakte.zuruecksetzen();
    m_anfragen.zuruecksetzen();
    m_mitteilungen.zuruecksetzen();
}

QCoro::Task<void> Bestaende::allesNeuLaden(Abbruch abbruch) {
    // The loads run at the same time; each model keeps its own failure.
    auto objekte = m_objekte.ladenAusfuehren(abbruch);
    auto anfragen = m_anfragen.ladenAusfuehren(m_dienste.anfragen, abbruch);
    auto mitteilungen = m_mitteilungen.ladenAusfuehren(m_dienste.mitteilungen, abbruch);
    // A contacts list nobody asked for stays unloaded, and so do the appointments.
    auto kontakte = m_kontakte.laden().istNochNicht()   ? []() -> QCoro::Task<void> { co_return; }()
                                                        : m_kontakte.ladenAusfuehren(m_dienste.kontakte, abbruch);
    // A store never asked for gets a task that ends at once, so the loop below can treat all five
    // alike.
    auto termine = m_termine.ladeStand().istNochNicht() ? []() -> QCoro::Task<void> { co_return; }()
                                                        : m_termine.laden(abbruch);
    // All of them end before this returns, also when one of them is cancelled.
    std::exception_ptr abgebrochen;
    // The tasks are already running here. Each is awaited inside its own try, so one exception
    // does not leave the others unawaited.
    for (auto* aufgabe : {&objekte, &anfragen, &mitteilungen, &kontakte, &termine}) {
        try {
            co_await std::move(*aufgabe);
        } catch (...) {
            // If several throw, the last one is kept and rethrown after the loop.
            abgebrochen = std::current_exception();
        }
    }
    if (abgebrochen) std::rethrow_exception(abgebrochen);
}
