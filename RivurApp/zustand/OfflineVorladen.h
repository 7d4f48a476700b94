#pragma once

#include "bilder/BildQuelle.h"
#include "kern/Abbruch.h"
#include "kern/Uhr.h"
#include "model/Objekt.h"
#include "model/Termin.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QUuid>

#include <functional>
#include <optional>

// Fetches ahead what a session without a network needs: the appointments around today, the
// contacts list, the watermark settings, the listings of the coming week's appointments and the
// first listings of the list, and their preview images. The live reads keep their answers in
// the offline store, the images land in the image disk cache. At most one run every six hours;
// without a live backend (demo mode) it does nothing.
class OfflineVorladen {
public:
    struct Quellen {
        // When the stored copy of a listing was written; empty in demo mode, which ends every run.
        std::function<QCoro::Task<std::optional<QDateTime>>(QUuid, Abbruch)> gespeichertAm;
        std::function<bool()> angemeldet;
        std::function<bool()> offline;
        std::function<bool()> sparsam;
        std::function<QCoro::Task<QList<Termin>>(QDateTime, QDateTime, Abbruch)> termine;
        // Loads the contacts when they were never loaded.
        std::function<QCoro::Task<void>(Abbruch)> kontakteLaden;
        // Fetches and keeps the office's watermark settings; empty while no upload queue exists.
        std::function<QCoro::Task<void>(Abbruch)> stempelLaden;
        // The listings list in its order, and the change time of a listing the list model holds.
        std::function<QList<QUuid>()> listenIDs;
        std::function<std::optional<QDateTime>(QUuid)> bekannt;
        std::function<QCoro::Task<Objekt>(QUuid, Abbruch)> objektLaden;
        std::function<QCoro::Task<std::optional<BildAdressen>>(QString, Abbruch)> bildAdresse;
        std::function<QCoro::Task<void>(QUrl, Abbruch)> bildVorladen;
    };

    static constexpr qint64 abstandSekunden = 21600;
    static constexpr int hoechstensObjekte = 30;
    static constexpr int ersteAusListe = 20;
    static constexpr int bilderJeObjekt = 8;

    OfflineVorladen(Quellen quellen, Uhr& uhr) : m_quellen(std::move(quellen)), m_uhr(uhr) {}

    Quellen& quellen() { return m_quellen; }
    // The time at which the last run passed its gate.
    const std::optional<QDateTime>& letztesVorladen() const { return m_letztes; }

    // Never fails; cancellation ends the run quietly.
    QCoro::Task<void> ausfuehren(Abbruch abbruch);

    // The listings to fetch: appointment listings of the coming week (strictly after a day ago,
    // strictly before seven days ahead) in order, then the first of the list, each once, at most 30.
    static QList<QUuid> kandidaten(const QList<Termin>& termine, const QList<QUuid>& liste, const QDateTime& jetzt);

private:
    bool weiter() const;

    Quellen m_quellen;
    Uhr& m_uhr;
    std::optional<QDateTime> m_letztes;
};
