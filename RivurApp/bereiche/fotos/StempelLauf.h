#pragma once

#include "kern/Abbruch.h"
#include "model/BildAktion.h"
#include "model/BildUebersicht.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class BildDaten;
class BildLadeDaten;
class BildsatzKette;
class UploadStempel;

// One stamping run over photo paths of a listing's image set: the plan from the upload
// pipeline, then per photo, strictly in order, its address, its bytes through the image
// loader (an answer outside 2xx fails the photo) and the stamped copy; the results go to the
// chain of saves as one `stempeln` operation. It belongs to no screen: the screen that started
// it hears of it through `Rueckmeldung`, whose calls stop mattering once the screen is gone.
struct StempelLauf {
    struct Teile {
        UploadStempel& stempel;
        BildDaten& bilder;
        BildLadeDaten& lader;
    };
    struct Rueckmeldung {
        // Photos handled so far and in the run; none once the last photo is handled.
        std::function<void(std::optional<std::pair<int, int>>)> fortschritt;
        // Applies an operation with its local change (the screen's pipeline, else the chain).
        std::function<void(BildAktion, std::function<void(BildUebersicht&)>)> anwenden;
        // A message; `fehler` raises the screen's failure count.
        std::function<void(const QString& satz, bool fehler)> melden;
        // The run ended (also when cancelled).
        std::function<void()> ende;
    };

    static inline const QString nichtEingerichtet =
        QStringLiteral("Noch kein Wasserzeichen eingerichtet: Konto → Wasserzeichen.");
    // "Ein Foto blieb ohne Wasserzeichen." or "<n> Fotos blieben ohne Wasserzeichen."
    static QString fehlschlaege(int anzahl);

    // The local changes of the two watermark operations.
    static void eintragen(BildUebersicht& satz, const QList<StempelErgebnis>& ergebnisse, std::optional<bool> an);
    static void austragen(BildUebersicht& satz, const QStringList& pfade, std::optional<bool> an);

    static QCoro::Task<void> laufen(Teile teile, std::shared_ptr<BildsatzKette> kette, QStringList pfade,
                                    std::optional<bool> an, bool erzwingen, Rueckmeldung rueck, Abbruch abbruch);
};
