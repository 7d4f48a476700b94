#pragma once

#include "kern/Abbruch.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The bytes of the photo the studio edits, for its storage path: the image-address source
// gives the full-size address (a local file or a remote address); the preview address is
// never used.
namespace FotoQuelle {

// The full-size address of a storage path, or nothing when none can be formed.
using Adresse = std::function<QCoro::Task<std::optional<QUrl>>(QString pfad, Abbruch abbruch)>;
// The body of a remote address; fails with RivurFehler (an answer outside 200–299 included).
using Holen = std::function<QCoro::Task<QByteArray>(QUrl adresse, Abbruch abbruch)>;

// Fails with keinZugriff, without touching file or network, when there is no address; a file
// that cannot be read fails with unbekannt and a German sentence.
QCoro::Task<QByteArray> quellDatenLaden(QString pfad, Adresse adresse, Holen holen, Abbruch abbruch);

}  // namespace FotoQuelle
