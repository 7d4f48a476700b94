#pragma once

#include "hochladen/UploadMeldung.h"
#include "kern/Abbruch.h"
#include "kern/Strom.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The sending side of the upload queue: who is signed in, and how one prepared file reaches
// the listing storage. Live over the transfer session, demo over the demo photo store.
class UploadDaten {
public:
    virtual ~UploadDaten() = default;

    // The signed-in user's id; none without one.
    virtual QCoro::Task<std::optional<QUuid>> nutzerID(Abbruch abbruch) = 0;
    // Sends the file `datei` to the storage path `pfad` as the transfer `schluessel`. Live: the
    // request is built for this attempt (after renewing the session when `frischt`), handed to
    // the transfer session while `nochGewollt()` holds, and nothing is returned: the outcome
    // comes through `meldungen()`. Demo: the bytes are stored and the outcome returned.
    // Throws a RivurFehler when the request cannot be built.
    virtual QCoro::Task<std::optional<UploadAusgang>> senden(QString schluessel, QString pfad, QString datei,
                                                             bool frischt, std::function<bool()> nochGewollt,
                                                             Abbruch abbruch) = 0;
    // The keys of the transfers the session still carries; empty in demo mode.
    virtual QCoro::Task<QSet<QString>> laufende(Abbruch abbruch) = 0;
    // Cancels the session's transfers whose key passes (and those without a key).
    virtual void abbrechen(std::function<bool(const QString&)> wo) = 0;
    // The session's outcomes; none in demo mode (outcomes are returned by `senden`).
    virtual Strom<UploadMeldung>* meldungen() = 0;
};
