/*
 * Builds the deployment values from a lookup function and gives up with the name of the first
 * required key that is missing or unusable. Reading the bundled JSON resource is just such a
 * lookup passed to the same routine, so both ways apply the same checks. The web base comes from a
 * build-time macro instead, and the site's host and domain are derived from it on each call.
 */
#include "backend/Konfiguration.h"

#include "kern/Einstellungen.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <QFile>

#ifndef RIVUR_WEB_BASIS
#define RIVUR_WEB_BASIS "https://www.rivur-zovadadove.de"
#endif

QUrl Konfiguration::festeWebBasis() { return QUrl(QStringLiteral(RIVUR_WEB_BASIS)); }

QString Konfiguration::seitenHost() { return festeWebBasis().host(); }

QString Konfiguration::seitenDomain() {
    const QString host = seitenHost();
    return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

Konfiguration Konfiguration::lesen(const Nachschlagen& nachschlagen) {
    auto pflicht = [&](const QString& schluessel) {
        const auto roh = nachschlagen(schluessel);
        if (!roh) throw Problem{schluessel};
        const QString wert = Text::getrimmt(*roh);
        // A text still beginning with "$(" counts as a build placeholder nobody filled in, and is
        // refused like an empty one.
        if (wert.isEmpty() || wert.startsWith(QStringLiteral("$("))) throw Problem{schluessel};
        return wert;
    };

    const QString adresse = pflicht(QStringLiteral("SUPABASE_URL"));
    // The scheme is compared as written: QUrl would lower-case it.
    if (!adresse.startsWith(QStringLiteral("https:"))) throw Problem{QStringLiteral("SUPABASE_URL")};
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) throw Problem{QStringLiteral("SUPABASE_URL")};

    const QString schluessel = pflicht(QStringLiteral("SUPABASE_PUBLISHABLE_KEY"));

    // Neither version key is required: "1.4" and "27" give "1.4 (27)", and with both missing the
    // text is "0 (0)".
    const QString kurz = nachschlagen(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("0"));
    const QString build = nachschlagen(QStringLiteral("CFBundleVersion")).value_or(QStringLiteral("0"));

    return Konfiguration{url, schluessel, kurz + QStringLiteral(" (") + build + u')', festeWebBasis()};
}

Konfiguration Konfiguration::ausBundle(const QString& pfad) {
    std::optional<JSONWert::Objekt> liste;
    QFile datei(pfad);
    if (datei.open(QIODevice::ReadOnly)) {
        try {
            liste = JSONWert::lesen(datei.readAll()).objektWert();
        } catch (const Dekodierfehler&) {}
    }
    // If the resource could not be opened or parsed, each lookup finds nothing, so the failure
    // surfaces as a Problem for the first required key.
    return lesen([&](const QString& schluessel) -> std::optional<QString> {
        if (!liste) return std::nullopt;
        auto w = liste->wert(schluessel);
        return w ? w->textWert() : std::nullopt;
    });
}

QString Konfiguration::supportAdresse(const Einstellungen& einstellungen, const QString& host) {
    const auto gesetzt = einstellungen.text(QStringLiteral("RivurSupportAdresse"));
    if (gesetzt && !gesetzt->trimmed().isEmpty()) return gesetzt->trimmed();
    // The mail domain is the host without its web prefix.
    return QStringLiteral("support@") + (host.startsWith(QLatin1String("www.")) ? host.mid(4) : host);
}
