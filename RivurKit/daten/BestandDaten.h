#pragma once

#include "bestand/BestandVorschau.h"
#include "kern/Abbruch.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

// The takeover of an OpenImmo package: the server's preview of its XML, the upload of one
// matched attachment, and the takeover of the listings with the uploaded attachments.
// Every operation fails with RivurFehler.
//
// Calling order: open the package (OpenImmoPaket), vorschau with its XML, match the preview's
// attachments, hochladen once per match (several at a time), uebernehmen once with the XML
// and every upload that succeeded.
class BestandDaten {
public:
    virtual ~BestandDaten() = default;

    // Counts the listings of the XML and names its attachments; stores nothing.
    virtual QCoro::Task<BestandVorschau> vorschau(QString xml, Abbruch abbruch) = 0;
    // Stores the bytes at `pfad` in the bucket "expose-uploads" with the media type `typ`. An
    // object that already exists at that path counts as success.
    virtual QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) = 0;
    // Creates the listings of the XML on the server; `dateien` maps an attachment's path as written
    // in the XML to its upload. Missing and failed attachments are not in the map.
    virtual QCoro::Task<BestandErgebnis> uebernehmen(QString xml, HochgeladeneDateien dateien, Abbruch abbruch) = 0;
};
