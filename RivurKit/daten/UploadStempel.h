#pragma once

#include "daten/BildDaten.h"
#include "daten/ExposeEinstellungenDaten.h"
#include "daten/FotoDaten.h"
#include "kern/Abbruch.h"
#include "kern/Uhr.h"
#include "model/Objekt.h"
#include "wasserzeichen/Wasserzeichen.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The stamping inputs of the upload queue: the office settings (reused for 60 seconds), the
// stamping plan with its decoded logo (kept per storage path until sign-out), and stamping an
// already stored photo into a new stored copy.
class UploadStempel {
public:
    // Loads the bytes behind an image address.
    using Lader = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;

    UploadStempel(ExposeEinstellungenDaten& einstellungen, BildDaten& bilder, FotoDaten& fotos, Lader lader,
                  Uhr& uhr = Uhr::system());

    QCoro::Task<ExposeEinstellungen> bueroEinstellungen(Abbruch abbruch);
    // None when nothing is stamped; the logo image when the plan has a logo.
    QCoro::Task<std::optional<std::pair<Stempelplan, std::optional<QImage>>>> stempelplan(
        std::optional<bool> objektWasserzeichen, bool erzwingen, Abbruch abbruch);
    // Stores the stamped copy of a stored photo and its preview; returns the copy's path.
    QCoro::Task<QString> stempeln(QByteArray daten, QString pfad, Stempelplan plan, std::optional<QImage> logo,
                                  Abbruch abbruch);
    // The watermarked pair of an upload JPEG, or none when no watermark applies; only keinNetz
    // is thrown (any other failure uploads the photo without watermark).
    QCoro::Task<std::optional<VorbereitetesFoto>> stempelFassung(QByteArray jpeg,
                                                                 std::optional<bool> objektWasserzeichen,
                                                                 Abbruch abbruch);
    // A listing's own watermark switch: its image set's, else the Boolean "watermarkEnabled" of
    // its data; none when neither is set or the listing is not known.
    static std::optional<bool> objektSchalter(const std::optional<Objekt>& objekt);
    // Sign-out: settings and logos are loaded again on first use.
    void zuruecksetzen();

private:
    ExposeEinstellungenDaten& m_einstellungen;
    BildDaten& m_bilder;
    FotoDaten& m_fotos;
    Lader m_lader;
    Uhr& m_uhr;
    std::optional<std::pair<ExposeEinstellungen, QDateTime>> m_stand;
    QHash<QString, QImage> m_logos;
};
