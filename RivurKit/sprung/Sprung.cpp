/*
 * Translates between addresses and typed places in the application. `Sprung` reads and writes
 * "rivur:" addresses, `AppLink` recognises https links of the web domain, and both readers answer
 * nothing for an address they do not know. `SprungPost` passes a jump on to the one registered
 * handler. Its handler and its single waiting jump are shared static state without a lock, so its
 * functions have to stay on one thread.
 */
#include "sprung/Sprung.h"

#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONWert.h"

#include <QRegularExpression>

namespace {

// `QUuid::fromString` also takes other spellings, such as one with braces, and answers a null UUID
// for text it cannot read. The pattern therefore settles the hyphenated form first, in either
// letter case.
std::optional<QUuid> uuidAus(const QString& text) {
    static const QRegularExpression muster(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (!muster.match(text).hasMatch()) return std::nullopt;
    return QUuid::fromString(text);
}

// `uuidAus` refuses braces, so they must be left out for a written address to be readable again.
QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toLower(); }

}  // namespace

std::optional<Sprung> Sprung::lesen(const QString& adresse) {
    // QUrl lower-cases scheme and host, so both are checked on the raw text first.
    static const QRegularExpression kopf(QStringLiteral("^([^:/?#]+)://([^/?#]*)"));
    const auto treffer = kopf.match(adresse);
    if (!treffer.hasMatch() || treffer.captured(1) != QStringLiteral("rivur")) return std::nullopt;
    // The group runs up to the next slash, question mark or hash, so a port or user name stays
    // part of it: "objekt:80" equals none of the hosts below.
    const QString host = treffer.captured(2);
    if (host.isEmpty()) return std::nullopt;
    const QUrl url(adresse);
    if (!url.isValid()) return std::nullopt;

    const QString pfad = url.path(QUrl::FullyEncoded);
    // Only the last path segment is tried as the identifier. An empty path or a trailing slash
    // gives an empty segment and so no identifier.
    const QString letzter = pfad.section(QLatin1Char('/'), -1);
    const std::optional<QUuid> id = uuidAus(letzter);

    if (host == QStringLiteral("neu")) return neuesObjekt();
    if (host == QStringLiteral("objekte")) return ziel(MitteilungsZiel::objekte());
    if (host == QStringLiteral("kontakte")) return ziel(MitteilungsZiel::kontakte());
    // Requests and appointments are jumps even without a readable identifier; the target then
    // carries none.
    if (host == QStringLiteral("anfrage")) return ziel(MitteilungsZiel::anfrage(id));
    if (host == QStringLiteral("termin")) return ziel(MitteilungsZiel::termin(id));
    if (!id) return std::nullopt;
    if (host == QStringLiteral("kamera")) return kamera(*id);
    if (host == QStringLiteral("objekt")) return ziel(MitteilungsZiel::objekt(*id, false));
    if (host == QStringLiteral("fehlt")) return ziel(MitteilungsZiel::objekt(*id, true));
    if (host == QStringLiteral("kontakt")) return ziel(MitteilungsZiel::kontakt(*id));
    return std::nullopt;
}

std::optional<Sprung> Sprung::lesen(const QUrl& adresse) { return lesen(adresse.toString(QUrl::FullyEncoded)); }

QUrl Sprung::url() const {
    QString host;
    std::optional<QUuid> id;
    if (const auto* k = als<Kamera>()) {
        host = QStringLiteral("kamera");
        id = k->id;
    } else if (als<NeuesObjekt>()) {
        host = QStringLiteral("neu");
    } else if (const auto* z = als<MitteilungsZiel>()) {
        if (const auto* o = z->als<MitteilungsZiel::Objekt>()) {
            host = o->fehlt ? QStringLiteral("fehlt") : QStringLiteral("objekt");
            id = o->id;
        } else if (const auto* a = z->als<MitteilungsZiel::Anfrage>()) {
            host = QStringLiteral("anfrage");
            id = a->id;
        } else if (const auto* t = z->als<MitteilungsZiel::Termin>()) {
            host = QStringLiteral("termin");
            id = t->id;
        } else if (const auto* kt = z->als<MitteilungsZiel::Kontakt>()) {
            host = QStringLiteral("kontakt");
            id = kt->id;
        } else if (z->als<MitteilungsZiel::Objekte>()) {
            host = QStringLiteral("objekte");
        } else {
            // Takes whatever target the branches above did not match, so a new kind of
            // `MitteilungsZiel` needs its own branch before this one or it is written as the
            // contact list.
            host = QStringLiteral("kontakte");
        }
    }
    QUrl url;
    url.setScheme(QStringLiteral("rivur"));
    url.setHost(host);
    if (id) url.setPath(QLatin1Char('/') + idText(*id));
    // The substitute is a file address, which `lesen` refuses because of its scheme.
    if (!url.isValid()) return QUrl::fromLocalFile(QStringLiteral("/"));
    return url;
}

namespace {
// A static inside a function is built on first use, so the slot is ready even for a call made
// while other statics are still being initialised.
SprungPost::Empfaenger& empfaengerSlot() {
    static SprungPost::Empfaenger e;
    return e;
}
std::optional<Sprung>& wartendSlot() {
    static std::optional<Sprung> w;
    return w;
}
}  // namespace

void SprungPost::senden(const Sprung& sprung) {
    if (empfaengerSlot()) {
        empfaengerSlot()(sprung);
        return;
    }
    wartendSlot() = sprung;
}

void SprungPost::empfangen(Empfaenger empfaenger) {
    empfaengerSlot() = std::move(empfaenger);
    if (wartendSlot()) {
        // Copied and cleared before the call, so a handler that itself uses the post box finds it
        // empty and the same jump is not delivered twice.
        const Sprung s = *wartendSlot();
        wartendSlot().reset();
        // An empty `std::function` throws when called, and callers may register one.
        if (empfaengerSlot()) empfaengerSlot()(s);
    }
}

std::optional<Sprung> SprungPost::wartend() { return wartendSlot(); }

void SprungPost::leeren() {
    empfaengerSlot() = nullptr;
    wartendSlot().reset();
}

std::optional<QString> AppLink::abfragewert(const QString& name, const QUrlQuery& abfrage) {
    for (const auto& [n, w] : abfrage.queryItems(QUrl::FullyDecoded)) {
        if (n != name) continue;
        const QString getrimmt = w.trimmed();
        // The first item of the name decides, even when it is blank: "token=&token=x" gives
        // nothing, not "x".
        if (getrimmt.isEmpty()) return std::nullopt;
        return getrimmt;
    }
    return std::nullopt;
}

std::optional<QString> AppLink::PasswortNeu::konto() const {
    // The fragment is parsed like a query, since the token may stand behind the hash; it wins over
    // one in the query proper.
    const QUrlQuery fragment(adresse.fragment(QUrl::FullyEncoded));
    const QUrlQuery abfrage(adresse);
    std::optional<QString> token = abfragewert(QStringLiteral("access_token"), fragment);
    if (!token) token = abfragewert(QStringLiteral("access_token"), abfrage);
    if (!token) return std::nullopt;
    const QStringList teile = token->split(u'.');
    // A JSON Web Token consists of header, claims and signature, joined by dots; the claims in the
    // middle are the part read here.
    if (teile.size() != 3) return std::nullopt;
    // Without the abort option Qt skips characters that are not Base64 and would decode a damaged
    // token to some other bytes.
    const auto bytes = QByteArray::fromBase64Encoding(
        teile[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) return std::nullopt;
    try {
        const auto email = JSONWert::lesen(*bytes).wert(QLatin1StringView("email"));
        const auto text = email ? email->textWert() : std::nullopt;
        if (!text || text->trimmed().isEmpty()) return std::nullopt;
        return text->trimmed();
    } catch (const Dekodierfehler&) {
        // Not a token of the kind the service writes: the question then names no account.
        return std::nullopt;
    }
}

std::optional<AppLink> AppLink::lesen(const QUrl& adresse, const QString& webDomain) {
    // `port()` gives -1 when the address names none, so an absent port and an explicit 443 pass,
    // while 8443 does not.
    if (adresse.scheme() != u"https" || !adresse.userInfo().isEmpty() ||
        adresse.authority(QUrl::FullyEncoded).contains(u'@') || (adresse.port() != -1 && adresse.port() != 443))
        return std::nullopt;
    const QString host = adresse.host().toLower();
    if (host.isEmpty()) return std::nullopt;
    // The whole host is compared, so other subdomains are refused. `webDomain` has to be given in
    // lower case, because the host was lowered above.
    if (host != webDomain && host != QStringLiteral("www.") + webDomain) return std::nullopt;
    if (!adresse.isValid()) return std::nullopt;
    const QUrlQuery abfrage(adresse);
    const QString pfad = adresse.path(QUrl::FullyDecoded);
    // Keeps the whole address, because `konto` later reads the token from its fragment or query.
    if (pfad == QStringLiteral("/reset-password")) return AppLink(PasswortNeu{adresse});
    if (pfad == QStringLiteral("/verify-email")) {
        if (auto v = abfragewert(QStringLiteral("v"), abfrage)) return AppLink(EmailBestaetigen{*v});
        return std::nullopt;
    }
    if (pfad == QStringLiteral("/einladung")) {
        if (auto t = abfragewert(QStringLiteral("token"), abfrage)) return AppLink(Einladung{*t});
        return std::nullopt;
    }
    if (pfad == QStringLiteral("/passwort-festlegen")) return AppLink(PasswortFestlegen{});
    if (pfad == QStringLiteral("/portale/immoscout-verbinden")) {
        // Recognised by its path alone, with the token and verifier left empty when they are
        // missing. "denied" needs a value to count: "?denied=abc" marks the return as cancelled,
        // "?denied=" does not.
        return AppLink(Is24Ruecksprung{abfragewert(QStringLiteral("oauth_token"), abfrage),
                                       abfragewert(QStringLiteral("oauth_verifier"), abfrage),
                                       abfragewert(QStringLiteral("denied"), abfrage).has_value()});
    }
    return std::nullopt;
}
