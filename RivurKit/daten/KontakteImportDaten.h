#pragma once

#include "kern/Abbruch.h"
#include "model/KontaktImport.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Importing a contact file in two steps: reading it (as often as the mapping changes), then
// creating the chosen contacts. Nothing is kept between the calls. Failures are RivurFehler.
class KontakteImportDaten {
public:
    // Contacts handled so far, total; called on the creating task, not necessarily the main thread.
    using Fortschritt = std::function<void(qint64 fertig, qint64 gesamt)>;

    virtual ~KontakteImportDaten() = default;

    // Reads the file `name` (with its extension) with the column mapping `spalten` (none for
    // the first reading).
    virtual QCoro::Task<GeleseneKontaktListe> dateiLesen(QString name, QByteArray daten, std::optional<KontaktSpalten> spalten,
                                                         Abbruch abbruch) = 0;
    // Creates the contacts in order, reporting progress.
    virtual QCoro::Task<KontakteImportErgebnis> kontakteAnlegen(QList<GelesenerKontakt> kontakte, Fortschritt fortschritt,
                                                                 Abbruch abbruch) = 0;
};
