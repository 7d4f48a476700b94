#pragma once

#include "bildki/GrundrissZustand.h"
#include "daten/BildDaten.h"
#include "kern/Abbruch.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

// The bytes of the photo the studio edits, for its storage path: the image-address source
// gives the full-size address (a local file or a remote address); the preview address is
// never used.
namespace FotoQuelle {

// The body of a remote address; fails with RivurFehler (an answer outside 200–299 included).
using Holen = std::function<QCoro::Task<QByteArray>(QUrl adresse, Abbruch abbruch)>;

// Asks `bilder` for the path's addresses (private references are signed by the live source).
// Fails with keinZugriff, without touching file or network, when there is no address; a file
// that cannot be read fails with unbekannt and a German sentence. The bytes come back as read,
// not decoded.
QCoro::Task<QByteArray> quellDatenLaden(QString pfad, BildDaten& bilder, Holen holen, Abbruch abbruch);

// The condition judgement of the floor plan at `pfad` (kept per path for the run): a kept one is
// answered without loading, else the bytes come over quellDatenLaden and are judged. Nothing
// when they are no image; loading fails as quellDatenLaden does.
QCoro::Task<std::optional<GrundrissZustand>> grundrissZustandLaden(QString pfad, BildDaten& bilder, Holen holen,
                                                                   Katalog katalog, Abbruch abbruch);

}  // namespace FotoQuelle
