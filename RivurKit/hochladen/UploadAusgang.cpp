/*
 * Sorts the end of one storage upload into stored, sign in again, refused or try later, and words
 * errors for the user. aus looks at the transport error first, then reads the answer body and lets
 * its code replace the HTTP status. The checks that follow run from the narrowest to the widest,
 * so their order decides the outcome; what none of them claims is tried again later.
 */
#include "hochladen/UploadAusgang.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <charconv>

namespace {

// The storage's error body; nothing when it is no JSON object or a key holds no text.
struct Koerper {
    std::optional<QString> statusCode, error, message, key;
};

// A missing key leaves its field empty, but a key with a value that is not text discards the whole
// body: with a numeric statusCode the HTTP status alone counts.
std::optional<Koerper> koerperLesen(const QByteArray& daten) {
    if (daten.isEmpty()) return std::nullopt;
    QJsonParseError fehler{};
    const QJsonDocument dokument = QJsonDocument::fromJson(daten, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject()) return std::nullopt;
    const QJsonObject o = dokument.object();
    Koerper k;
    for (auto [schluessel, ziel] :
         {std::pair{"statusCode", &k.statusCode}, {"error", &k.error}, {"message", &k.message}, {"Key", &k.key}}) {
        const auto it = o.find(QLatin1String(schluessel));
        if (it == o.end()) continue;
        if (!it->isString()) return std::nullopt;
        *ziel = it->toString();
    }
    return k;
}

// An optional sign and decimal digits only, within 64 bits.
std::optional<qint64> ganzzahl(const QString& text) {
    QByteArray b = text.toLatin1();
    // An empty text is no number; characters outside Latin-1 do not survive as digits and fail the
    // check below.
    if (text.size() != b.size() || b.isEmpty()) return std::nullopt;
    // from_chars accepts a minus but no plus sign.
    if (b.front() == '+') b.remove(0, 1);
    const char* anfang = b.constData();
    const char* ende = anfang + b.size();
    const char* ziffern = (anfang != ende && *anfang == '-') ? anfang + 1 : anfang;
    if (ziffern == ende) return std::nullopt;
    for (const char* p = ziffern; p != ende; ++p)
        if (*p < '0' || *p > '9') return std::nullopt;
    qint64 wert = 0;
    const auto [zeiger, fehler] = std::from_chars(anfang, ende, wert);
    // Digits beyond 64 bits end here with a range error, so the caller keeps the HTTP status.
    if (fehler != std::errc{} || zeiger != ende) return std::nullopt;
    return wert;
}

}  // namespace

UploadAusgang UploadAusgang::aus(std::optional<int> status, const QByteArray& daten,
                                 const std::optional<RivurFehler>& fehler, const QString& objekt) {
    // A transport error outweighs any status or body that came with it.
    if (fehler) return spaeter(*fehler);
    const std::optional<Koerper> text = koerperLesen(daten);
    // No response counts as 0, which is neither a success nor a 4xx.
    const qint64 http = status.value_or(0);
    qint64 c = http;
    // HTTP 400 with the statusCode "403" goes on as 403; a code that is no whole number leaves 400
    // standing.
    if (text && text->statusCode)
        if (const auto zahl = ganzzahl(*text->statusCode)) c = *zahl;
    const QString notiz = text && text->message ? text->message->toLower() : QString();
    const auto erfolg = [](qint64 code) { return code >= 200 && code <= 299; };

    // Anything else with a success status (a portal's page, an empty answer) is not stored.
    if (erfolg(http) && erfolg(c) && text && !objekt.isEmpty() && text->key == objekt) return fertig();
    // Repeating an upload that had already arrived thus ends as stored. A 409 with another error
    // falls through to a later try.
    if (http >= 400 && http <= 499 && c == 409 && text && text->error == u"Duplicate") return fertig();
    // Has to come before the refusals: a 400 or 403 whose message speaks of the JWT asks for a new
    // sign-in instead of ending the part. The message was lowercased above, so "JWT" matches too.
    if (c == 401 || notiz.contains(u"jwt") || notiz.contains(u"\"exp\"")) return anmelden();
    if (c == 400 || c == 403 || c == 404) return abgelehnt(RivurFehler::keinZugriff());
    if (c == 413) return abgelehnt(RivurFehler::server(QStringLiteral("413"), QStringLiteral("Das Foto ist zu groß.")));
    // Server errors land here, and so does a success that does not name the object: a 200 with an
    // HTML page gives a later try showing 200.
    return spaeter(RivurFehler::unbekannt(QStringLiteral("Der Speicher antwortet gerade nicht (%1).").arg(c)));
}

#include "hochladen/UploadMeldung.h"

QString uploadSatz(const RivurFehler& f) {
    switch (f.art()) {
    case RivurFehler::Art::keinNetz:
        return QStringLiteral("Keine Verbindung. Prüfe dein Internet und versuch es noch einmal.");
    case RivurFehler::Art::keinZugriff:
        return QStringLiteral("Dafür fehlt dir der Zugriff. Melde dich ab und wieder an.");
    case RivurFehler::Art::unbekannt: return QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal.");
    // The one kind that shows its own text, such as the sentence for 413 set in aus.
    case RivurFehler::Art::server: return f.nachricht();
    case RivurFehler::Art::anmeldung:
        // Relies on an error of this kind carrying its reason.
        switch (*f.anmeldungsGrund()) {
        case RivurFehler::Anmeldung::eingabeUnvollstaendig: return QStringLiteral("Bitte gib E-Mail und Passwort ein.");
        case RivurFehler::Anmeldung::ungueltigeDaten: return QStringLiteral("E-Mail oder Passwort stimmt nicht.");
        case RivurFehler::Anmeldung::emailNichtBestaetigt:
            return QStringLiteral(
                "Deine E-Mail-Adresse ist noch nicht bestätigt. Prüfe dein Postfach, auch den Spam-Ordner.");
        case RivurFehler::Anmeldung::zuVieleVersuche:
            return QStringLiteral("Zu viele Versuche. Warte kurz und versuch es dann noch einmal.");
        case RivurFehler::Anmeldung::codeFalsch:
            return QStringLiteral("Der Code stimmt nicht. Nimm den aktuellen aus deiner Authenticator-App.");
        case RivurFehler::Anmeldung::keinZweiterFaktor:
            return QStringLiteral("Für dein Konto ist kein zweiter Faktor eingerichtet. Melde dich einmal im Web an.");
        }
    }
    // Reached only by a value that matches no case above.
    return QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal.");
}
