#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Einstellungen;

// The deployment values: backend address and publishable key (from the build's information
// resource), the version text and the fixed web base.
struct Konfiguration {
    // Reading failed: the information-list key whose value is missing or unusable.
    struct Problem {
        QString schluessel;
        bool operator==(const Problem&) const = default;
    };

    QUrl supabaseURL;
    QString veroeffentlichterSchluessel;
    QString appVersion;
    QUrl webBasis;

    using Nachschlagen = std::function<std::optional<QString>(const QString& schluessel)>;

    // From the application's information resource (":/info/Info.json"; an entry counts only
    // when it is a JSON text). Throws Problem.
    static Konfiguration ausBundle(const QString& pfad = QStringLiteral(":/info/Info.json"));
    // From any lookup. Throws Problem.
    static Konfiguration lesen(const Nachschlagen& nachschlagen);
    // The web base fixed in the build.
    static QUrl festeWebBasis();
    // The public web site: its host (that of the web base) and its domain (the host without "www.").
    static QString seitenHost();
    static QString seitenDomain();
    // The support address: the setting "RivurSupportAdresse", else "support@" and `host` without
    // its "www.".
    static QString supportAdresse(const Einstellungen& einstellungen, const QString& host);

    bool operator==(const Konfiguration&) const = default;
};
