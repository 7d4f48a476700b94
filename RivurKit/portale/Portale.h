#pragma once

#include "katalog/KatalogPortale.h"
#include "kern/json/JSONWert.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The office's portal accounts as they travel between the backend and the portal screens, and
// the pure rules over them. Stored passwords and tokens are never read back: only the
// presence of the token markers is judged.

// Stored access data of a portal account ("credentials").
using PortalZugang = QHash<QString, JSONWert>;

// One row of "portal_configurations".
struct PortalKonfiguration {
    QString portal_id;
    std::optional<QString> display_name;
    bool is_active = false;
    std::optional<PortalZugang> credentials;
    std::optional<JSONWert> settings;

    // "portal_id" and "is_active" required, the rest may be missing or null. Throws Dekodierfehler.
    static PortalKonfiguration lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;
    friend bool operator==(const PortalKonfiguration&, const PortalKonfiguration&) = default;
};

// The result of a connection test.
struct PortalPruefung {
    bool ok = false;
    std::optional<QString> meldung;

    // Lenient: "success" (a Bool), else "ok" (a Bool), else false; "message" when a text. Fails
    // only when the answer is not an object.
    static PortalPruefung lesen(const JSONWert& wert);
    friend bool operator==(const PortalPruefung&, const PortalPruefung&) = default;
};

// settings.lastTest of a configuration: present only when "ok" there is a Bool.
std::optional<PortalPruefung> letzterTest(const PortalKonfiguration& konfiguration);

struct SftpMailErgebnis;

// The SFTP access form of one file portal as the agent edits it; the port as typed.
struct SftpFormular {
    // The body that saving or testing sends; "password" left out when none.
    struct Koerper {
        QString host;
        qint64 port = 22;
        QString username;
        std::optional<QString> password;
        QString remoteDir;
        QString anbieterId;

        static Koerper lesen(const JSONWert& wert);
        JSONWert json() const;
        friend bool operator==(const Koerper&, const Koerper&) = default;
    };

    QString host, port, username, password, remoteDir, anbieterId;

    SftpFormular() = default;
    SftpFormular(QString host, QString port, QString username, QString password, QString remoteDir, QString anbieterId)
        : host(std::move(host)),
          port(std::move(port)),
          username(std::move(username)),
          password(std::move(password)),
          remoteDir(std::move(remoteDir)),
          anbieterId(std::move(anbieterId)) {}
    // The form the SFTP sheet opens with: stored values where set, the portal's defaults, the
    // password always empty.
    SftpFormular(const QString& portal, const std::optional<PortalZugang>& credentials);

    // The built-in defaults (host, port) of the file portals.
    static const QHash<QString, std::pair<QString, int>>& vorgaben();

    // Texts trimmed, the password as typed (none when empty), the port as a decimal number
    // from 1 to 65535, else 22.
    Koerper koerper() const;
    // The required keys still empty: "host", "username", "password" (only when not connected),
    // "anbieterId".
    QStringList fehlend(bool verbunden) const;
    // This form with what a pasted access mail names (see ZugangsMail.h).
    SftpMailErgebnis ausMail(const QString& mail) const;

    static SftpFormular lesen(const JSONWert& wert);
    JSONWert json() const;
    friend bool operator==(const SftpFormular&, const SftpFormular&) = default;
};

// What an access mail changed in a form: the new form, the keys taken over and whether the mail
// named port 21 (plain FTP), whose port the form replaces by 22.
struct SftpMailErgebnis {
    SftpFormular formular;
    QStringList gefunden;
    bool port21 = false;
};

// The ImmoScout24 connection of the office as the backend reports it.
struct Is24Status {
    struct RivurApp {
        bool sandbox = false;
        friend bool operator==(const RivurApp&, const RivurApp&) = default;
    };
    struct Pruefung {
        bool ok = false;
        std::optional<QString> at, message, code;
        std::optional<qint64> anzahlObjekte;
        friend bool operator==(const Pruefung&, const Pruefung&) = default;
    };

    std::optional<RivurApp> rivurApp;
    std::optional<QString> weg;  // "rivur" or "eigen"; absent when not connected
    std::optional<bool> aktiv;
    std::optional<QString> verbundenAm;
    std::optional<Pruefung> letztePruefung;

    static Is24Status lesen(const JSONWert& wert);
    JSONWert json() const;
    friend bool operator==(const Is24Status&, const Is24Status&) = default;
};

// The six flags of the ImmoScout24 card.
struct Is24Karte {
    bool verbunden = false, bereit = false, unterbrochen = false, abgelaufen = false, verbindenFuehrt = false,
         neuVerbinden = false;
    explicit Is24Karte(const std::optional<Is24Status>& status);
    friend bool operator==(const Is24Karte&, const Is24Karte&) = default;
};

// The own-keys form of ImmoScout24; one token pair serves the environment `sandbox` names.
struct Is24Formular {
    struct Koerper {
        std::optional<QString> consumerKey, consumerSecret, consumerSecretSandbox, accessToken, accessTokenSandbox,
            tokenSecret, tokenSecretSandbox;
        bool sandbox = false;

        static Koerper lesen(const JSONWert& wert);
        JSONWert json() const;
        friend bool operator==(const Koerper&, const Koerper&) = default;
    };

    QString consumerKey, consumerSecret, consumerSecretSandbox, accessToken, tokenSecret;
    bool sandbox = false;

    Koerper koerper() const;
    static Is24Formular lesen(const JSONWert& wert);
    JSONWert json() const;
    friend bool operator==(const Is24Formular&, const Is24Formular&) = default;
};

// The server's verdict after an ImmoScout24 sign-in came back.
struct Is24Ruecksprung {
    struct Geprueft {
        bool ok = false;
        QString message;
        friend bool operator==(const Geprueft&, const Geprueft&) = default;
    };
    enum class Stand { ok, warn, error };

    std::optional<QString> error;
    std::optional<bool> schonVerbunden;
    std::optional<Geprueft> geprueft;

    static Is24Ruecksprung lesen(const JSONWert& wert);
    JSONWert json() const;
    // What the return page shows.
    std::pair<Stand, QString> stand(const KatalogPortale::Is24::Ruecksprung& katalog) const;
    friend bool operator==(const Is24Ruecksprung&, const Is24Ruecksprung&) = default;
};

QString rohText(Is24Ruecksprung::Stand stand);
std::optional<Is24Ruecksprung::Stand> is24RuecksprungStandAus(const QString& roh);

namespace PortalRegeln {

inline const QString is24ID = QStringLiteral("immoscout24");

// One row of "portal_syndications" as read for the switch-off warning.
struct Zeile {
    QString listing_id;
    std::optional<QString> portal_id, status, external_listing_id, last_synced_at;
    static Zeile lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;
    friend bool operator==(const Zeile&, const Zeile&) = default;
};

// The text of a stored value: a Bool as "true"/"false", a whole number below 1e15 as digits,
// another number in its shortest form, a text itself; anything else "".
QString wertText(const std::optional<JSONWert>& wert);
// The truth of a stored value: true, a number other than 0 and NaN, a non-empty text, any list
// or object.
bool istGesetzt(const std::optional<JSONWert>& wert);

bool verbunden(const QString& portal, const std::optional<PortalZugang>& credentials,
               const std::optional<Is24Status>& is24);
bool hatZugang(const std::optional<PortalZugang>& credentials, bool sandbox);
bool anbieterFehlt(const QString& portal, const std::optional<PortalZugang>& credentials);
bool laeuft(const Zeile& zeile, const std::optional<QString>& portal);
// The number of distinct listings that run on the portal.
int laufend(const QString& portal, const QList<Zeile>& zeilen);
QString abschaltText(const QString& name, int laufend);

}  // namespace PortalRegeln
