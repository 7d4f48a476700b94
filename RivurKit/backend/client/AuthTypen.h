#pragma once

#include "kern/json/JSONWert.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// A second factor of the user.
struct Faktor {
    QString id;
    std::optional<QString> name;      // friendly_name
    QString typ;                      // "totp", "phone", ...
    QString status;                   // "verified" or "unverified"
    std::optional<QString> erstellt;  // created_at as the service writes it; anything but a text is absent

    static Faktor lesen(const JSONWert& wert);
};

// The user as the authentication service gives it; `roh` keeps every member.
struct AuthNutzer {
    QUuid id;
    std::optional<QString> email;
    QList<Faktor> faktoren;
    JSONWert roh;

    // Throws Dekodierfehler.
    static AuthNutzer lesen(const JSONWert& wert);
};

// A session: tokens, expiry and user. Stored as the service's own JSON.
struct Sitzung {
    QString zugangsToken;
    QString erneuerungsToken;
    QString tokenTyp;
    qint64 laufzeit = 0;  // expires_in, seconds
    QDateTime ablauf;     // expires_at
    AuthNutzer nutzer;

    // Reads a token answer or a stored session; without expires_at the expiry is `jetzt` plus
    // expires_in. Throws Dekodierfehler.
    static Sitzung lesen(const JSONWert& wert, const QDateTime& jetzt);
    QByteArray alsJSON() const;
};

enum class AuthEreignis { anfang, angemeldet, erneuert, abgemeldet, nutzerGeaendert, zweiterFaktorBestaetigt };

// Assurance level of a session: the current one from the access token, the next one reachable
// with the user's verified factors.
struct SicherheitsStufe {
    std::optional<QString> aktuell;
    std::optional<QString> naechste;
    QStringList methoden;  // amr methods of the token
};

// The start of a PKCE flow: the challenge to send; the verifier is kept by the client.
struct PKCEAnfang {
    QString herausforderung;  // code_challenge
    QString methode;          // "s256"
};

// A TOTP factor being enrolled.
struct TOTPEinrichtung {
    QString id;
    QString typ;
    std::optional<QString> name;
    QString qrCode;  // "data:image/svg+xml;utf-8,<svg...>"
    QString geheimnis;
    QString uri;
};

// A change of the user: left-out parts stay.
struct NutzerAenderung {
    std::optional<QString> email;
    std::optional<QString> passwort;
    std::optional<JSONWert> daten;  // user metadata ("data")
};

// The claims of a JWT's payload; nothing for a malformed token.
std::optional<JSONWert::Objekt> jwtNutzdaten(const QString& token);
