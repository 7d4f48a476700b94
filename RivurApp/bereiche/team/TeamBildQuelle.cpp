/*
 * Loads profile photo previews in the background and keeps the decoded images by path. bild()
 * answers from that store or starts a load; when the image is in, geladen tells listeners to ask
 * again.
 */
#include "bereiche/team/TeamBildQuelle.h"

#include "daten/BildDaten.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>

namespace {
// Avatars are drawn at most this many pixels wide.
constexpr int hoechstSeite = 160;
}  // namespace

TeamBildQuelle::TeamBildQuelle(BildDaten& daten, Holen holen, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_holen(std::move(holen)) {}

std::optional<QImage> TeamBildQuelle::bild(const std::optional<QString>& pfad) {
    if (!pfad) return std::nullopt;
    if (const auto it = m_bilder.constFind(*pfad); it != m_bilder.constEnd()) return *it;
    if (m_gefragt.contains(*pfad) || !m_holen) return std::nullopt;
    // Marked before the address lookup and not taken back, so a path without addresses or with a
    // failed load is not tried again by this object.
    m_gefragt.insert(*pfad);
    const std::optional<BildAdressen> adressen = m_daten.adressen(*pfad);
    if (!adressen) return std::nullopt;
    m_bereich.starten([selbst = QPointer<TeamBildQuelle>(this), holen = m_holen, url = adressen->vorschau,
                       pfad = *pfad](Abbruch ab) -> QCoro::Task<void> {
        QByteArray bytes;
        try {
            bytes = co_await holen(url, ab);
        } catch (const Abgebrochen&) {
            // Cancellation is passed on, unlike other errors, so that the task ends as cancelled.
            throw;
        } catch (...) {
            co_return;  // the initials stay
        }
        // The object may have been destroyed during the wait.
        if (!selbst) co_return;
        QBuffer puffer(&bytes);
        QImageReader leser(&puffer);
        leser.setAutoTransform(true);
        const QSize groesse = leser.size();
        // A 640 x 320 photo is read as 320 x 160: the shorter side becomes 160, so a square crop
        // is still filled.
        if (groesse.isValid() && std::max(groesse.width(), groesse.height()) > hoechstSeite)
            leser.setScaledSize(groesse.scaled(hoechstSeite, hoechstSeite, Qt::KeepAspectRatioByExpanding));
        const QImage bild = leser.read();
        if (bild.isNull()) co_return;
        selbst->m_bilder.insert(pfad, bild);
        emit selbst->geladen(pfad);
    });
    return std::nullopt;
}
