/*
 * Turns a storage path into an image in one cancellable task: look up the address, fetch the
 * bytes, scale them down on a worker thread, then store image and state together. Each change of
 * state is announced with geaendert.
 */
#include "teile/ProfilBildModell.h"

#include "daten/BildDaten.h"
#include "fotostudio/FotoVorbereitung.h"
#include "kern/MitAbbruch.h"
#include "kern/Versuch.h"

#include <QtConcurrent/QtConcurrentRun>

ProfilBildModell::ProfilBildModell(BildDaten& daten, Holen holen, int kante, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_holen(std::move(holen)), m_kante(kante) {}

void ProfilBildModell::setzePfad(const std::optional<QString>& pfad) {
    // m_pfad starts out empty, so without m_gesetzt a first call without a path would look like a
    // repeat and announce nothing.
    if (m_gesetzt && m_pfad == pfad) return;
    m_gesetzt = true;
    m_pfad = pfad;
    // The earlier load is cancelled first, because both tasks would write m_bild and m_zustand.
    m_aufgaben.abbrechen();
    m_bild = QImage();
    const std::optional<BildAdressen> adressen = pfad ? m_daten.adressen(*pfad) : std::nullopt;
    if (!adressen || !m_holen) {
        m_zustand = Zustand::platzhalter;
        emit geaendert();
        return;
    }
    m_zustand = Zustand::laedt;
    emit geaendert();
    m_aufgaben.starten(
        [this, holen = m_holen, url = adressen->original, kante = m_kante](Abbruch ab) -> QCoro::Task<void> {
            auto rechnen = [&]() -> QCoro::Task<std::optional<QImage>> {
                const QByteArray bytes = co_await holen(url, ab);
                co_return co_await mitAbbruch(QtConcurrent::run(FotoVorbereitung::herunterrechnen, bytes, kante), ab);
            };
            // On a failure no picture: the initials stay (below).
            const std::optional<QImage> bild = (co_await versucht(rechnen)).wertWennOk().value_or(std::nullopt);
            if (bild && !bild->isNull()) {
                m_bild = *bild;
                m_zustand = Zustand::bild;
            } else
                m_zustand = Zustand::gescheitert;
            emit geaendert();
        });
}
