#pragma once

#include "kern/Abbruch.h"
#include "model/KontaktImport.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Reading a contact file and creating the contacts read from it. Failures are RivurFehler.
class KontakteImportDaten {
public:
    // (contacts handled so far, total); called on the operation's own task after each batch.
    using Fortschritt = std::function<void(qint64, qint64)>;

    virtual ~KontakteImportDaten() = default;

    // Reads the file (name with extension, the whole bytes) with the agent's column mapping, or
    // none for a first reading.
    virtual QCoro::Task<GeleseneKontaktListe> dateiLesen(QString name, QByteArray daten,
                                                         std::optional<KontaktSpalten> spalten, Abbruch abbruch) = 0;
    // Creates the contacts in order. Fails only when nothing was created and something failed.
    virtual QCoro::Task<KontakteImportErgebnis> kontakteAnlegen(QList<GelesenerKontakt> kontakte,
                                                                Fortschritt fortschritt, Abbruch abbruch) = 0;
};
