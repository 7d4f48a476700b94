#pragma once

#include "kern/Abbruch.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;

// Fetches the body of an image address (a signed or public storage address) with a plain
// GET: https only (http only to 127.0.0.1 and localhost). An answer outside 200–299 fails as
// RivurFehler server with the status as code ("Der Server hat abgelehnt (404)."), so that an
// error page that happens to decode as a picture is never taken for the photo. No answer
// fails as keinNetz, cancellation with Abgebrochen.
class FotoAbruf {
public:
    explicit FotoAbruf(std::chrono::milliseconds zeitLimit = std::chrono::seconds(60),
                       QNetworkAccessManager* netz = nullptr);
    ~FotoAbruf();
    FotoAbruf(const FotoAbruf&) = delete;
    FotoAbruf& operator=(const FotoAbruf&) = delete;

    QCoro::Task<QByteArray> holen(QUrl adresse, Abbruch abbruch);

private:
    std::chrono::milliseconds m_zeitLimit;
    QNetworkAccessManager* m_netz;
    bool m_eigenesNetz;
};
