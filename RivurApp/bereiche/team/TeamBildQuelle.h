#pragma once

#include "kern/Aufgaben.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <functional>
#include <optional>

class BildDaten;

// The member pictures of the team screens: the preview of a stored profile photo, found
// through the image data source and fetched once per path. Nothing is reported on failure;
// the picture then stays the initials.
class TeamBildQuelle : public QObject {
    Q_OBJECT
public:
    using Holen = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;

    TeamBildQuelle(BildDaten& daten, Holen holen, QObject* eltern = nullptr);

    // The loaded picture of `pfad`; none without a path, without addresses, while it loads and
    // after a failed load. The first ask starts the load.
    std::optional<QImage> bild(const std::optional<QString>& pfad);

signals:
    void geladen(const QString& pfad);

private:
    BildDaten& m_daten;
    Holen m_holen;
    QHash<QString, QImage> m_bilder;
    QSet<QString> m_gefragt;
    AufgabenBereich m_bereich{this};
};
