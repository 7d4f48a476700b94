#pragma once

#include "kern/json/JSONWert.h"

#include <QString>
#include <QStringList>

#include <optional>

// The server's answer to a website scan: the listing pages found and the agency's details.
struct WebsiteFund {
    struct Marke {
        std::optional<QString> companyName;
        std::optional<QString> phone;
        std::optional<QString> email;
        std::optional<QString> address;

        static Marke lesen(const JSONWert& json, const QString& pfad = {});
    };

    bool blocked = false;
    std::optional<QString> blockedReason;
    QString homepageUrl;
    QStringList listingUrls;
    std::optional<Marke> branding;
    std::optional<bool> renderAvailable;

    // The most listing pages one website import takes.
    static constexpr int hoechstens = 30;

    static WebsiteFund lesen(const JSONWert& json, const QString& pfad = {});
};

// A typed address as it is sent: trimmed, "https://" in front when it holds no "://".
QString linkBereinigt(const QString& eingabe);
// Whether a typed address may be sent: http(s) with a host that holds a "." inside.
bool linkGueltig(const QString& eingabe);
// Host and path of an address for display ("/" for the root); the text itself when it is no URL.
QString linkAnzeige(const QString& adresse);
