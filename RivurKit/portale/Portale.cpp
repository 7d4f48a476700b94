/*
 * Reads, writes and judges the link to each portal: stored configurations, the SFTP and
 * ImmoScout24 forms, the connection status and the return from a connect attempt. The forms hold
 * text as typed, and their `koerper` derives what is sent, with defaults applied and empty secrets
 * left out. The rules at the end work on credentials as loose JSON, so they ask `istGesetzt` and
 * `wertText` instead of relying on a type; the SFTP form fills itself through the same two. No
 * state is kept apart from the constant table of SFTP defaults.
 */
#include "portale/Portale.h"

#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Lesehilfe.h"

#include <QSet>

#include <cmath>

namespace {

// Missing credentials and an empty object stay distinct: the first gives no value, the second an
// empty hash. The values are kept as raw JSON, since their types are only judged when a rule reads
// them.
std::optional<PortalZugang> zugangLesen(const JSONLeser& l, const QString& schluessel) {
    const auto o = l.optObjekt(schluessel);
    if (!o) return std::nullopt;
    PortalZugang z;
    for (auto it = o->objekt().begin(); it != o->objekt().end(); ++it) z.insert(it.schluessel(), it.wert());
    return z;
}

std::optional<JSONWert> zugangWert(const std::optional<PortalZugang>& z, const QString& schluessel) {
    if (!z) return std::nullopt;
    auto it = z->constFind(schluessel);
    return it == z->constEnd() ? std::nullopt : std::optional<JSONWert>(*it);
}

// Only a JSON text counts here; a number or a missing key gives an empty string. Use
// `PortalRegeln::wertText` where numbers must be accepted as well.
QString zugangText(const std::optional<PortalZugang>& z, const QString& schluessel) {
    return zugangWert(z, schluessel).value_or(JSONWert()).textWert().value_or(QString());
}

// A decimal integer as typed: optional sign, digits, nothing else.
std::optional<qint64> ganzeZahl(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    // The sign is skipped for the digit check and applied again at the end: "+22" gives 22 and
    // "-5" gives -5, while a lone sign or "22a" gives nothing.
    qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < u'0' || text[j] > u'9') return std::nullopt;
    // Digits alone do not guarantee a value: a number too long for qint64 fails only in the
    // conversion.
    bool ok = false;
    const qint64 wert = text.mid(i).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return text[0] == u'-' ? -wert : wert;
}

}  // namespace

PortalKonfiguration PortalKonfiguration::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    PortalKonfiguration k;
    k.portal_id = l.text(QStringLiteral("portal_id"));
    k.display_name = l.optText(QStringLiteral("display_name"));
    k.is_active = l.wahr(QStringLiteral("is_active"));
    k.credentials = zugangLesen(l, QStringLiteral("credentials"));
    k.settings = l.optWert(QStringLiteral("settings"));
    return k;
}

JSONWert PortalKonfiguration::json() const {
    JSONSchreiber s;
    s.setzen(u"portal_id", portal_id).optional(u"display_name", display_name).setzen(u"is_active", is_active);
    // Credentials that are present but empty are written as an empty object, absent ones not at
    // all, which matches how `zugangLesen` tells the two apart.
    if (credentials) {
        JSONWert::Objekt o;
        for (auto it = credentials->cbegin(); it != credentials->cend(); ++it) o.setzen(it.key(), it.value());
        s.setzen(u"credentials", JSONWert(o));
    }
    s.optional(u"settings", settings);
    return s.wert();
}

PortalPruefung PortalPruefung::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    PortalPruefung p;
    // `success` wins over `ok` when both can be read: {"success": false, "ok": true} is a failed
    // check. With neither of them the check counts as failed too.
    p.ok = l.lockerWahr(QStringLiteral("success")).value_or(l.lockerWahr(QStringLiteral("ok")).value_or(false));
    p.meldung = l.lockerText(QStringLiteral("message"));
    return p;
}

// The settings are free-form JSON, so every level is checked before use. Without a boolean `ok`
// there is no result at all rather than a failed one; a message that is not a text is merely left
// out.
std::optional<PortalPruefung> letzterTest(const PortalKonfiguration& k) {
    if (!k.settings) return std::nullopt;
    const auto test = k.settings->wert(QStringLiteral("lastTest"));
    if (!test || !test->objektWert()) return std::nullopt;
    const auto ok = test->wert(QStringLiteral("ok"));
    if (!ok || !ok->wahrWert()) return std::nullopt;
    PortalPruefung p;
    p.ok = *ok->wahrWert();
    if (auto m = test->wert(QStringLiteral("message"))) p.meldung = m->textWert();
    return p;
}

// ---- SFTP form ----

const QHash<QString, std::pair<QString, int>>& SftpFormular::vorgaben() {
    // Built once and handed out by reference, so iterators from separate calls belong to the same
    // hash; the form's constructor compares constFind from one call with constEnd from another.
    static const QHash<QString, std::pair<QString, int>> v{
        {QStringLiteral("immowelt"), {QStringLiteral("ftp.immowelt.net"), 22}},
        {QStringLiteral("ebay_kleinanzeigen"), {QStringLiteral("ftp.kleinanzeigen.de"), 22}},
    };
    return v;
}

// Fills the form from stored credentials, then from the portal's defaults, then with an empty host
// and port 22. The password is not taken over, so it starts empty even on a connected portal;
// `fehlend` and `koerper` both allow for that.
SftpFormular::SftpFormular(const QString& portal, const std::optional<PortalZugang>& z) {
    const auto vorgabe = vorgaben().constFind(portal);
    const bool mitVorgabe = vorgabe != vorgaben().constEnd();
    const auto hostWert = zugangWert(z, QStringLiteral("host"));
    host = PortalRegeln::istGesetzt(hostWert) ? PortalRegeln::wertText(hostWert)
                                              : (mitVorgabe ? vorgabe->first : QString());
    // The stored port may be a number or a text: 2222 and "2222" both show as "2222". A stored 0
    // or empty text counts as not set and gives way to the default.
    const auto portWert = zugangWert(z, QStringLiteral("port"));
    port = PortalRegeln::istGesetzt(portWert) ? PortalRegeln::wertText(portWert)
                                              : QString::number(mitVorgabe ? vorgabe->second : 22);
    username = zugangText(z, QStringLiteral("username"));
    remoteDir = zugangText(z, QStringLiteral("remoteDir"));
    anbieterId = zugangText(z, QStringLiteral("anbieterId"));
}

SftpFormular::Koerper SftpFormular::koerper() const {
    Koerper k;
    k.host = Text::getrimmt(host);
    const auto zahl = ganzeZahl(port);
    // Both "70000" and an empty field end up as 22, so a port typed wrongly is not reported:
    // `fehlend` does not look at it either.
    k.port = zahl && *zahl >= 1 && *zahl <= 65535 ? *zahl : 22;  // outside the port range: the default
    k.username = Text::getrimmt(username);
    // An empty password is left unset, and its key is then missing from the JSON instead of being
    // sent as an empty text. A typed one goes out untrimmed, because spaces may belong to it.
    if (!password.isEmpty()) k.password = password;
    k.remoteDir = Text::getrimmt(remoteDir);
    k.anbieterId = Text::getrimmt(anbieterId);
    return k;
}

// Returns the field names in the order of the checks. Fields are trimmed as in `koerper`, so one
// holding only spaces is missing. The password may stay empty once the portal is connected, as the
// form does not show the stored one; port and remoteDir are not demanded.
QStringList SftpFormular::fehlend(bool verbunden) const {
    QStringList f;
    if (Text::getrimmt(host).isEmpty()) f << QStringLiteral("host");
    if (Text::getrimmt(username).isEmpty()) f << QStringLiteral("username");
    if (password.isEmpty() && !verbunden) f << QStringLiteral("password");
    if (Text::getrimmt(anbieterId).isEmpty()) f << QStringLiteral("anbieterId");
    return f;
}

SftpFormular SftpFormular::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    // Six texts passed by position: their order must follow the constructor's parameters, since a
    // swap would still compile.
    return SftpFormular(l.text(QStringLiteral("host")), l.text(QStringLiteral("port")),
                        l.text(QStringLiteral("username")), l.text(QStringLiteral("password")),
                        l.text(QStringLiteral("remoteDir")), l.text(QStringLiteral("anbieterId")));
}

JSONWert SftpFormular::json() const {
    JSONSchreiber s;
    s.setzen(u"host", host).setzen(u"port", port).setzen(u"username", username).setzen(u"password", password);
    s.setzen(u"remoteDir", remoteDir).setzen(u"anbieterId", anbieterId);
    return s.wert();
}

SftpFormular::Koerper SftpFormular::Koerper::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Koerper k;
    k.host = l.text(QStringLiteral("host"));
    k.port = l.ganz(QStringLiteral("port"));
    k.username = l.text(QStringLiteral("username"));
    k.password = l.optText(QStringLiteral("password"));
    k.remoteDir = l.text(QStringLiteral("remoteDir"));
    k.anbieterId = l.text(QStringLiteral("anbieterId"));
    return k;
}

JSONWert SftpFormular::Koerper::json() const {
    JSONSchreiber s;
    s.setzen(u"host", host).setzen(u"port", port).setzen(u"username", username).optional(u"password", password);
    s.setzen(u"remoteDir", remoteDir).setzen(u"anbieterId", anbieterId);
    return s.wert();
}

// ---- ImmoScout24 ----

Is24Status Is24Status::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Is24Status s;
    // Absence of this object carries meaning: `Is24Karte` and `PortalRegeln::verbunden` branch on
    // whether it is there. Once present, it must hold a boolean `sandbox` or reading fails.
    if (auto a = l.optObjekt(QStringLiteral("rivurApp"))) s.rivurApp = RivurApp{a->wahr(QStringLiteral("sandbox"))};
    s.weg = l.optText(QStringLiteral("weg"));
    s.aktiv = l.optWahr(QStringLiteral("aktiv"));
    s.verbundenAm = l.optText(QStringLiteral("verbundenAm"));
    if (auto p = l.optObjekt(QStringLiteral("letztePruefung")))
        s.letztePruefung = Pruefung{p->wahr(QStringLiteral("ok")), p->optText(QStringLiteral("at")),
                                    p->optText(QStringLiteral("message")), p->optText(QStringLiteral("code")),
                                    p->optGanz(QStringLiteral("anzahlObjekte"))};
    return s;
}

JSONWert Is24Status::json() const {
    JSONSchreiber s;
    if (rivurApp) s.setzen(u"rivurApp", JSONSchreiber().setzen(u"sandbox", rivurApp->sandbox));
    s.optional(u"weg", weg).optional(u"aktiv", aktiv).optional(u"verbundenAm", verbundenAm);
    if (letztePruefung) {
        JSONSchreiber p;
        p.setzen(u"ok", letztePruefung->ok)
            .optional(u"at", letztePruefung->at)
            .optional(u"message", letztePruefung->message);
        p.optional(u"code", letztePruefung->code).optional(u"anzahlObjekte", letztePruefung->anzahlObjekte);
        s.setzen(u"letztePruefung", p);
    }
    return s.wert();
}

// Derives the card's flags from the status; without one, only `verbindenFuehrt` is true. A failed
// last check matters only while a `weg` is set, so it cannot show a link as interrupted that does
// not exist.
Is24Karte::Is24Karte(const std::optional<Is24Status>& status) {
    const bool weg = status && status->weg;
    const bool gescheitert = status && status->letztePruefung && !status->letztePruefung->ok;
    verbunden = weg;
    bereit = status && status->rivurApp;
    unterbrochen = weg && gescheitert;
    // `unterbrochen` has to be tested first: it guarantees that both the status and its last check
    // exist before they are dereferenced.
    abgelaufen = unterbrochen && status->letztePruefung->code == u"VERBINDUNG_ABGELAUFEN";
    // `!weg` comes first because the later terms read through the status. For a `weg` of "eigen"
    // with a good last check, `verbunden` and `verbindenFuehrt` are both true and `neuVerbinden`
    // is false; for "rivur" in the same state the last two are reversed.
    verbindenFuehrt = !weg || unterbrochen || status->weg == u"eigen";
    neuVerbinden = weg && status->weg == u"rivur";
}

// The form has a single token pair, and the sandbox switch decides under which keys it goes out.
// The pair of the other mode stays unset, so its keys are missing from the JSON. Both consumer
// secrets are passed on whatever the switch says.
Is24Formular::Koerper Is24Formular::koerper() const {
    Koerper k;
    k.consumerKey = nilWennLeer(consumerKey);
    k.consumerSecret = nilWennLeer(consumerSecret);
    k.consumerSecretSandbox = nilWennLeer(consumerSecretSandbox);
    (sandbox ? k.accessTokenSandbox : k.accessToken) = nilWennLeer(accessToken);
    (sandbox ? k.tokenSecretSandbox : k.tokenSecret) = nilWennLeer(tokenSecret);
    k.sandbox = sandbox;
    return k;
}

Is24Formular Is24Formular::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Is24Formular f;
    f.consumerKey = l.text(QStringLiteral("consumerKey"));
    f.consumerSecret = l.text(QStringLiteral("consumerSecret"));
    f.consumerSecretSandbox = l.text(QStringLiteral("consumerSecretSandbox"));
    f.accessToken = l.text(QStringLiteral("accessToken"));
    f.tokenSecret = l.text(QStringLiteral("tokenSecret"));
    f.sandbox = l.wahr(QStringLiteral("sandbox"));
    return f;
}

JSONWert Is24Formular::json() const {
    JSONSchreiber s;
    s.setzen(u"consumerKey", consumerKey)
        .setzen(u"consumerSecret", consumerSecret)
        .setzen(u"consumerSecretSandbox", consumerSecretSandbox);
    s.setzen(u"accessToken", accessToken).setzen(u"tokenSecret", tokenSecret).setzen(u"sandbox", sandbox);
    return s.wert();
}

Is24Formular::Koerper Is24Formular::Koerper::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Koerper k;
    k.consumerKey = l.optText(QStringLiteral("consumerKey"));
    k.consumerSecret = l.optText(QStringLiteral("consumerSecret"));
    k.consumerSecretSandbox = l.optText(QStringLiteral("consumerSecretSandbox"));
    k.accessToken = l.optText(QStringLiteral("accessToken"));
    k.accessTokenSandbox = l.optText(QStringLiteral("accessTokenSandbox"));
    k.tokenSecret = l.optText(QStringLiteral("tokenSecret"));
    k.tokenSecretSandbox = l.optText(QStringLiteral("tokenSecretSandbox"));
    k.sandbox = l.wahr(QStringLiteral("sandbox"));
    return k;
}

JSONWert Is24Formular::Koerper::json() const {
    JSONSchreiber s;
    s.optional(u"consumerKey", consumerKey)
        .optional(u"consumerSecret", consumerSecret)
        .optional(u"consumerSecretSandbox", consumerSecretSandbox);
    s.optional(u"accessToken", accessToken).optional(u"accessTokenSandbox", accessTokenSandbox);
    s.optional(u"tokenSecret", tokenSecret)
        .optional(u"tokenSecretSandbox", tokenSecretSandbox)
        .setzen(u"sandbox", sandbox);
    return s.wert();
}

Is24Ruecksprung Is24Ruecksprung::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Is24Ruecksprung r;
    r.error = l.optText(QStringLiteral("error"));
    r.schonVerbunden = l.optWahr(QStringLiteral("schonVerbunden"));
    if (auto g = l.optObjekt(QStringLiteral("geprueft")))
        r.geprueft = Geprueft{g->wahr(QStringLiteral("ok")), g->text(QStringLiteral("message"))};
    return r;
}

JSONWert Is24Ruecksprung::json() const {
    JSONSchreiber s;
    s.optional(u"error", error).optional(u"schonVerbunden", schonVerbunden);
    if (geprueft)
        s.setzen(u"geprueft", JSONSchreiber().setzen(u"ok", geprueft->ok).setzen(u"message", geprueft->message));
    return s.wert();
}

// The first match wins, so the order is the rule: an error beats everything, and an existing
// connection beats a failed check. A failed check is only a warning and keeps its message even if
// empty. A passed check without a message falls through to the catalog's text for a new
// connection.
std::pair<Is24Ruecksprung::Stand, QString> Is24Ruecksprung::stand(const KatalogPortale::Is24::Ruecksprung& k) const {
    if (error && !error->isEmpty()) return {Stand::error, *error};
    // Compares the optional with true, so a missing value and false both go on to the check
    // result.
    if (schonVerbunden == true) return {Stand::ok, k.schonVerbunden};
    if (geprueft && !geprueft->ok) return {Stand::warn, geprueft->message};
    if (geprueft && !geprueft->message.isEmpty()) return {Stand::ok, geprueft->message};
    return {Stand::ok, k.jetztVerbunden};
}

QString rohText(Is24Ruecksprung::Stand stand) {
    // Without a default branch compilers can warn when an enumerator is added; the return below
    // covers values outside the enum. `is24RuecksprungStandAus` has to learn any new text as well.
    switch (stand) {
    case Is24Ruecksprung::Stand::ok: return QStringLiteral("ok");
    case Is24Ruecksprung::Stand::warn: return QStringLiteral("warn");
    case Is24Ruecksprung::Stand::error: return QStringLiteral("error");
    }
    return {};
}

std::optional<Is24Ruecksprung::Stand> is24RuecksprungStandAus(const QString& roh) {
    if (roh == u"ok") return Is24Ruecksprung::Stand::ok;
    if (roh == u"warn") return Is24Ruecksprung::Stand::warn;
    if (roh == u"error") return Is24Ruecksprung::Stand::error;
    return std::nullopt;
}

// ---- rules ----

namespace PortalRegeln {

Zeile Zeile::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    // Positional again: four neighbouring members are optional texts, so this order must stay that
    // of the struct.
    return Zeile{l.text(QStringLiteral("listing_id")), l.optText(QStringLiteral("portal_id")),
                 l.optText(QStringLiteral("status")), l.optText(QStringLiteral("external_listing_id")),
                 l.optText(QStringLiteral("last_synced_at"))};
}

JSONWert Zeile::json() const {
    JSONSchreiber s;
    s.setzen(u"listing_id", listing_id).optional(u"portal_id", portal_id).optional(u"status", status);
    s.optional(u"external_listing_id", external_listing_id).optional(u"last_synced_at", last_synced_at);
    return s.wert();
}

// Renders only booleans, numbers and texts; null, lists and objects become empty. A value can
// therefore be set according to `istGesetzt` and still have no text.
QString wertText(const std::optional<JSONWert>& w) {
    if (!w) return {};
    switch (w->art()) {
    case JSONWert::Art::wahr: return *w->wahrWert() ? QStringLiteral("true") : QStringLiteral("false");
    case JSONWert::Art::zahl: return JSONWert::zahlText(*w->zahlWert());
    case JSONWert::Art::text: return *w->textWert();
    default: return {};
    }
}

// Follows JavaScript's idea of a truthy value: false, 0, NaN, null and the empty text are not set,
// while "0", "false" and an empty list are.
bool istGesetzt(const std::optional<JSONWert>& w) {
    if (!w) return false;
    switch (w->art()) {
    case JSONWert::Art::wahr: return *w->wahrWert();
    // NaN compares unequal to 0 and would pass as set without the second test.
    case JSONWert::Art::zahl: return *w->zahlWert() != 0 && !std::isnan(*w->zahlWert());
    case JSONWert::Art::text: return !w->textWert()->isEmpty();
    case JSONWert::Art::liste:
    case JSONWert::Art::objekt: return true;
    case JSONWert::Art::null: return false;
    }
    return false;
}

// Token and secret must both be set for the chosen mode; a complete sandbox pair does not count
// for live operation, nor the reverse.
bool hatZugang(const std::optional<PortalZugang>& z, bool sandbox) {
    if (!z) return false;
    return istGesetzt(
               zugangWert(z, sandbox ? QStringLiteral("accessTokenSandboxEnc") : QStringLiteral("accessTokenEnc"))) &&
           istGesetzt(
               zugangWert(z, sandbox ? QStringLiteral("tokenSecretSandboxEnc") : QStringLiteral("tokenSecretEnc")));
}

bool verbunden(const QString& portal, const std::optional<PortalZugang>& z, const std::optional<Is24Status>& is24) {
    if (portal == is24ID) {
        // With `rivurApp` in the status, `weg` alone decides and stored tokens are ignored.
        // Otherwise the stored tokens decide, for the mode named by the credentials' own `sandbox`
        // value.
        if (is24 && is24->rivurApp) return is24->weg.has_value();
        return hatZugang(z, istGesetzt(zugangWert(z, QStringLiteral("sandbox"))));
    }
    return istGesetzt(zugangWert(z, QStringLiteral("host")));
}

bool anbieterFehlt(const QString& portal, const std::optional<PortalZugang>& z) {
    // A portal without a host is not connected yet, so nothing is reported as missing there. After
    // that an id of 4711 stored as a number is accepted, while one of only spaces counts as
    // missing.
    if (portal == is24ID || !istGesetzt(zugangWert(z, QStringLiteral("host")))) return false;
    return Text::getrimmt(wertText(zugangWert(z, QStringLiteral("anbieterId")))).isEmpty();
}

// A failed transfer does not prove that the ad is offline: an earlier one may have put it there. A
// row in "error" thus still counts as running if it holds proof of a former success.
bool laeuft(const Zeile& z, const std::optional<QString>& portal) {
    if (z.status == u"published" || z.status == u"queued") return true;
    if (z.status != u"error") return false;
    // The portal passed in takes precedence over the row's own. If neither names one, the row is
    // judged as ImmoScout24.
    const std::optional<QString> p = portal ? portal : z.portal_id;
    const bool is24 = !p || p->isEmpty() || *p == is24ID;
    // ImmoScout24 proves itself by the external id, other portals by the time of the last sync. A
    // row in "error" with a sync time but no external id runs on "immowelt" and does not on
    // ImmoScout24.
    const std::optional<QString>& beweis = is24 ? z.external_listing_id : z.last_synced_at;
    return beweis && !beweis->isEmpty();
}

// Counts listings, not rows: two running rows of one listing give 1. The row's portal_id is not
// compared with `portal`, so the caller must pass only rows of that portal.
int laufend(const QString& portal, const QList<Zeile>& zeilen) {
    QSet<QString> objekte;
    for (const Zeile& z : zeilen)
        if (laeuft(z, portal)) objekte.insert(z.listing_id);
    return static_cast<int>(objekte.size());
}

// Only 1 takes the singular; 0 would read "laufen noch 0 Anzeigen". The name is joined on rather
// than passed through arg, so a "%1" inside it stays untouched.
QString abschaltText(const QString& name, int n) {
    return QStringLiteral("Bei ") + name + u' ' +
           (n == 1 ? QStringLiteral("läuft noch 1 Anzeige") : QStringLiteral("laufen noch %1 Anzeigen").arg(n)) +
           QStringLiteral(" aus Rivur. ") +
           QStringLiteral(
               "Ausschalten nimmt sie dort nicht herunter, und solange das Portal aus ist, lassen sie sich am "
               "Objekt ") +
           QStringLiteral(
               "nicht zurückziehen. Wenn du sie loswerden willst: erst am Objekt unter »Portale« abwählen, dann "
               "ausschalten.");
}

}  // namespace PortalRegeln
