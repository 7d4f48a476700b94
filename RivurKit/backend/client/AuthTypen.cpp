/*
 * Converts the authentication service's JSON into users, factors and sessions, and a session back
 * into that same JSON. One reader therefore serves both a fresh token answer and the stored copy:
 * Sitzung::lesen passes the user part to AuthNutzer::lesen, which passes each factor to
 * Faktor::lesen. Decoding a token's claims stands apart and reports failure by an empty result.
 */
#include "backend/client/AuthTypen.h"

#include "kern/json/JSONKit.h"

#include <QTimeZone>

Faktor Faktor::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Faktor f;
    f.id = l.text(QStringLiteral("id"));
    f.name = l.optText(QStringLiteral("friendly_name"));
    f.typ = l.text(QStringLiteral("factor_type"));
    f.status = l.text(QStringLiteral("status"));
    f.erstellt = l.lockerText(QStringLiteral("created_at"));
    return f;
}

AuthNutzer AuthNutzer::lesen(const JSONWert& wert) {
    const JSONLeser l(wert, QStringLiteral("user"));
    AuthNutzer n;
    n.id = l.kennung(QStringLiteral("id"));
    n.email = l.optText(QStringLiteral("email"));
    if (const auto faktoren = l.optListe(QStringLiteral("factors")))
        for (const JSONWert& f : *faktoren) n.faktoren.append(Faktor::lesen(f));
    // Sitzung::alsJSON writes this value back as "user", so members that are not read here survive
    // storing.
    n.roh = wert;
    return n;
}

Sitzung Sitzung::lesen(const JSONWert& wert, const QDateTime& jetzt) {
    const JSONLeser l(wert);
    Sitzung s;
    s.zugangsToken = l.text(QStringLiteral("access_token"));
    s.erneuerungsToken = l.text(QStringLiteral("refresh_token"));
    s.tokenTyp = l.optText(QStringLiteral("token_type")).value_or(QStringLiteral("bearer"));
    s.laufzeit = l.optGanz(QStringLiteral("expires_in")).value_or(0);
    // The absolute time wins, so a stored session read again later does not gain lifetime. Without
    // it, expires_in 3600 read at 12:00 UTC gives 13:00; with neither, the session ends at
    // `jetzt`.
    if (const auto bis = l.optGanz(QStringLiteral("expires_at")))
        s.ablauf = QDateTime::fromSecsSinceEpoch(*bis, QTimeZone::utc());
    else
        s.ablauf = jetzt.toUTC().addSecs(s.laufzeit);
    s.nutzer = AuthNutzer::lesen(l.wert(QStringLiteral("user")));
    return s;
}

QByteArray Sitzung::alsJSON() const {
    JSONSchreiber w;
    w.setzen(u"access_token", zugangsToken)
        .setzen(u"token_type", tokenTyp)
        .setzen(u"expires_in", laufzeit)
        .setzen(u"expires_at", ablauf.toSecsSinceEpoch())
        .setzen(u"refresh_token", erneuerungsToken)
        .setzen(u"user", nutzer.roh);
    return w.bytes();
}

std::optional<JSONWert::Objekt> jwtNutzdaten(const QString& token) {
    QStringList teile = token.split(u'.', Qt::SkipEmptyParts);
    if (teile.size() != 3) return std::nullopt;
    // Without the abort flag Qt would skip illegal characters and decode the rest.
    const auto bytes = QByteArray::fromBase64Encoding(
        teile[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) return std::nullopt;
    try {
        return JSONWert::lesen(*bytes).objektWert();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
