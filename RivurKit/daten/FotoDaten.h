#pragma once

#include "kern/Abbruch.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

// Stores images (edited, stamped and page images) and listing documents directly in the
// listing storage, the bucket "expose-uploads". Fails with RivurFehler.
class FotoDaten {
public:
    virtual ~FotoDaten() = default;

    // Stores `daten` under `pfad` (relative to the bucket) with the media type `typ`. An
    // existing object is never replaced; finding one counts as success.
    virtual QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) = 0;

    // The bucket every path of this protocol is relative to.
    static inline const QString eimer = QStringLiteral("expose-uploads");
};
