#pragma once

#include "daten/BildLadeDaten.h"

#include <QCache>

#include <functional>

// Demo mode's images: files and the application's resources (qrc:) read directly, decoded on
// the thread pool and kept in memory; demo mode touches no network, so any other address fails
// as keinNetz.
class DemoBildLader final : public BildLadeDaten {
public:
    DemoBildLader();

    QCoro::Task<QImage> laden(QUrl adresse, double breite, double hoehe, Abbruch abbruch) override;
    std::optional<QImage> ausSpeicher(const QUrl& adresse, double breite, double hoehe) const override;
    QCoro::Task<QByteArray> daten(QUrl adresse, Abbruch abbruch) override;
    QCoro::Task<void> vorladen(QUrl adresse, Abbruch abbruch) override;

    // Awaited before each load the memory does not answer, with the address and the larger
    // side asked for: a pause or a failure put in from outside. None by default.
    std::function<QCoro::Task<void>(QUrl, double, Abbruch)> vorLaden;

private:
    mutable QCache<QString, QImage> m_speicher;
};
