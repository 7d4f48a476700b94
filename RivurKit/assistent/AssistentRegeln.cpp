/*
 * Turns the assistant's answer text into checked actions and display text. Markers of the form
 * [[kind:payload]] are validated against the catalog's permitted sets in lesen, while vorschau
 * strips them from an answer that is still streaming. Actions then get the wording of a
 * confirmation card, and isoDatum serves markers, cards and the grouped history alike. For
 * rendering, sichereLinks keeps only link targets that linkZiel admits. Nothing here keeps state
 * between calls besides constant patterns and lists. Without a catalog the permitted sets are
 * empty and texts fall back to their keys.
 */
#include "assistent/AssistentRegeln.h"

#include "katalog/Katalog.h"
#include "kern/Mailto.h"
#include "kern/Zieladresse.h"
#include "kern/Platzhalter.h"
#include "kern/json/Streuwert.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

using Art = AssistentAktion::Art;

// ---- actions ----

namespace {
// Starting point of the factories below: fields that a kind does not set stay as the default
// constructor leaves them.
AssistentAktion mit(Art art) {
    AssistentAktion a;
    a.art = art;
    return a;
}
}  // namespace

AssistentAktion AssistentAktion::tour(QString id) {
    auto a = mit(Art::tour);
    a.id = std::move(id);
    return a;
}
AssistentAktion AssistentAktion::goto_(QString route) {
    auto a = mit(Art::goto_);
    a.route = std::move(route);
    return a;
}
AssistentAktion AssistentAktion::show(QString anker) {
    auto a = mit(Art::show);
    a.anker = std::move(anker);
    return a;
}
AssistentAktion AssistentAktion::find(QString route, QString label, std::optional<QString> schluessel) {
    auto a = mit(Art::find);
    a.route = std::move(route);
    a.label = std::move(label);
    a.schluessel = std::move(schluessel);
    return a;
}
AssistentAktion AssistentAktion::go(QString route) {
    auto a = mit(Art::go);
    a.route = std::move(route);
    return a;
}
AssistentAktion AssistentAktion::goFind(QString route, QString label, std::optional<QString> schluessel) {
    // Built through find, so both kinds carry the same three fields; only the kind is swapped
    // afterwards.
    auto a = find(std::move(route), std::move(label), std::move(schluessel));
    a.art = Art::goFind;
    return a;
}
AssistentAktion AssistentAktion::goDetail(QString id, std::optional<QString> abschnitt) {
    auto a = mit(Art::goDetail);
    a.id = std::move(id);
    a.abschnitt = std::move(abschnitt);
    return a;
}
AssistentAktion AssistentAktion::terminAnlegen(QString titel, QString beginn, std::optional<QString> ende,
                                               std::optional<QString> objektID) {
    auto a = mit(Art::terminAnlegen);
    a.titel = std::move(titel);
    a.beginn = std::move(beginn);
    a.ende = std::move(ende);
    a.objektID = std::move(objektID);
    return a;
}
AssistentAktion AssistentAktion::anfrageStand(QString anfrageID, QString status, std::optional<QString> name) {
    auto a = mit(Art::anfrageStand);
    a.anfrageID = std::move(anfrageID);
    a.status = std::move(status);
    a.name = std::move(name);
    return a;
}
AssistentAktion AssistentAktion::terminLoeschen(QString terminID, std::optional<QString> titel,
                                                std::optional<QString> beginn) {
    auto a = mit(Art::terminLoeschen);
    a.terminID = std::move(terminID);
    a.titel = std::move(titel);
    a.beginn = std::move(beginn);
    return a;
}
AssistentAktion AssistentAktion::terminVerschieben(QString terminID, QString beginn, std::optional<QString> ende,
                                                   std::optional<QString> titel) {
    auto a = mit(Art::terminVerschieben);
    a.terminID = std::move(terminID);
    a.beginn = std::move(beginn);
    a.ende = std::move(ende);
    a.titel = std::move(titel);
    return a;
}
AssistentAktion AssistentAktion::terminStand(QString terminID, QString status, std::optional<QString> titel) {
    auto a = mit(Art::terminStand);
    a.terminID = std::move(terminID);
    a.status = std::move(status);
    a.titel = std::move(titel);
    return a;
}

std::optional<QString> AssistentAktion::zielRoute() const {
    switch (art) {
    case Art::goto_:
    case Art::go: return route;
    // findLesen lets a marker without a route through, as in [[find:Speichern]], and the action
    // then holds an empty route. That counts as no target here.
    case Art::find:
    case Art::goFind: return route && !route->isEmpty() ? route : std::nullopt;
    default: return std::nullopt;
    }
}

QString AssistentAktion::name_(Art art) {
    // Indexed by the numeric value of the kind, so the order must match the declaration of Art. A
    // new kind needs its name at the same position, or every later name shifts.
    static const QStringList namen{"tour",
                                   "goto",
                                   "show",
                                   "find",
                                   "go",
                                   "goFind",
                                   "goDetail",
                                   "terminAnlegen",
                                   "anfrageStand",
                                   "terminLoeschen",
                                   "terminVerschieben",
                                   "terminStand"};
    return namen[static_cast<int>(art)];
}

// The one place that says which fields belong to a kind. The description and the hash both walk
// this list, so a field left out here is absent from both.
QList<std::pair<QString, std::optional<QString>>> AssistentAktion::felder() const {
    using F = QList<std::pair<QString, std::optional<QString>>>;
    switch (art) {
    case Art::tour: return F{{"id", id}};
    case Art::goto_:
    case Art::go: return F{{"route", route}};
    case Art::show: return F{{"anker", anker}};
    case Art::find:
    case Art::goFind: return F{{"route", route}, {"label", label}, {"schluessel", schluessel}};
    case Art::goDetail: return F{{"id", id}, {"abschnitt", abschnitt}};
    case Art::terminAnlegen: return F{{"titel", titel}, {"beginn", beginn}, {"ende", ende}, {"objektID", objektID}};
    case Art::anfrageStand: return F{{"anfrageID", anfrageID}, {"status", status}, {"name", name}};
    case Art::terminLoeschen: return F{{"terminID", terminID}, {"titel", titel}, {"beginn", beginn}};
    case Art::terminVerschieben: return F{{"terminID", terminID}, {"beginn", beginn}, {"ende", ende}, {"titel", titel}};
    case Art::terminStand: return F{{"terminID", terminID}, {"status", status}, {"titel", titel}};
    }
    return {};
}

// Gives a readable form such as goDetail(id: "x", abschnitt: nil), where an absent value is told
// apart from an empty one, which appears as "".
QString AssistentAktion::beschreibung() const {
    QStringList teile;
    for (const auto& [label, wert] : felder()) {
        QString w = QStringLiteral("nil");
        if (wert) {
            w = *wert;
            // Backslashes are doubled before quotes are escaped; the other way round, the
            // backslash just added to a quote would be doubled as well.
            w.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            w = u'"' + w + u'"';
        }
        teile << label + QStringLiteral(": ") + w;
    }
    return name_(art) + u'(' + teile.join(QStringLiteral(", ")) + u')';
}

size_t qHash(const AssistentAktion& a, size_t seed) {
    Streuwert s(seed);
    // The kind goes in first, so find and goFind with equal fields feed different input. Labels
    // are left out because the kind already fixes them and their order.
    s << a.art;
    for (const auto& [label, wert] : a.felder()) s << wert;
    return s.wert();
}

// ---- reading answers ----

namespace {

// Tab and the Unicode space separators, the no-break space included, but no line breaks; those are
// istUmbruch's part.
bool istLeer(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }
bool istUmbruch(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

template <class P>
QString trimmen(const QString& text, P weg) {
    // For a text that is blank throughout, the first loop moves a up to e and the second stops at
    // once, which gives an empty result.
    qsizetype a = 0, e = text.size();
    while (a < e && weg(text[a])) ++a;
    while (e > a && weg(text[e - 1])) --e;
    return text.mid(a, e - a);
}
QString ohneLeer(const QString& t) { return trimmen(t, istLeer); }
QString ohneLeerUndUmbruch(const QString& t) {
    return trimmen(t, [](QChar c) { return istLeer(c) || istUmbruch(c); });
}
QString ohneLeerzeichenUndTab(const QString& t) {
    return trimmen(t, [](QChar c) { return c == u' ' || c == u'\t'; });
}

const QRegularExpression& markerMuster() {
    // The payload needs at least one character and ends at the first "]", so [[goto:]] is no
    // marker and stays in the text. Line breaks inside a payload are allowed. The kinds match in
    // lower case only.
    static const QRegularExpression m(QStringLiteral(R"(\[\[(tour|goto|show|find|go|act):([^\]]+)\]\])"));
    return m;
}
const QRegularExpression& offenMuster() {
    // A marker still being received: "[[" with no "]" anywhere behind it, up to the very end of
    // the text. It matches "[[", "[[fi" and "[[go:/ter" alike.
    static const QRegularExpression m(QStringLiteral(R"(\[\[[a-z]*:?[^\]]*\z)"),
                                      QRegularExpression::CaseInsensitiveOption);
    return m;
}
// Accepts only the dashed form without braces, with hex digits in either case.
bool istKennung(const QString& t) {
    static const QRegularExpression m(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
                                      QRegularExpression::CaseInsensitiveOption);
    return m.match(t).hasMatch();
}

QString aufraeumen(QString t) {
    // Blanks before a line break go first, since they would split a run of breaks: "a \n \n \nb"
    // becomes "a\n\n\nb" here and "a\n\nb" in the next step. Markers that stood on lines of their
    // own leave such gaps behind.
    static const QRegularExpression vorUmbruch(QStringLiteral("[ \\t]+\\n"));
    static const QRegularExpression viele(QStringLiteral("[\\n\\x{0B}\\x{0C}\\r\\x{85}\\x{2028}\\x{2029}]{3,}"));
    t.replace(vorUmbruch, QStringLiteral("\n"));
    // Runs of three or more line breaks of any kind become exactly two.
    t.replace(viele, QStringLiteral("\n\n"));
    return ohneLeerUndUmbruch(t);
}

// The catalog's permitted values as hash sets for quick lookups; bearbeiten is a map, because an
// edit section is replaced by its catalog value.
struct Mengen {
    QSet<QString> routen, touren, anker, abschnitte;
    KatalogTexte bearbeiten;
};

// An application route, never an address: anything with a scheme or a host part is refused.
bool istAppRoute(const QString& r) {
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return !r.startsWith(QStringLiteral("//")) && !r.startsWith(QStringLiteral("\\\\")) && !schema.match(r).hasMatch();
}
// Both tests must hold: a route listed in the catalog is still refused when it has a scheme or a
// host part.
bool routeErlaubt(const Mengen& m, const QString& r) { return m.routen.contains(r) && istAppRoute(r); }

struct Teilung {
    QString route, label;
    std::optional<QString> schluessel;
};
// Splits "route|label|key", where only the label may contain further bars.
// "/objekte|Preis|netto|feld" gives the route "/objekte", the label "Preis|netto" and the key
// "feld". A single part is the label alone, and two parts are route and label.
Teilung teilenA(const QString& p) {
    QStringList t = p.split(u'|');
    for (QString& s : t) s = ohneLeerzeichenUndTab(s);
    if (t.size() == 1) return {QString(), t[0], std::nullopt};
    if (t.size() == 2) return {t[0], t[1], std::nullopt};
    const QString letzter = t.last();
    // The last part is the key as soon as there are three. A closing bar, as in "/a|b|", leaves it
    // empty and therefore absent.
    return {t[0], ohneLeerzeichenUndTab(t.mid(1, t.size() - 2).join(u'|')),
            letzter.isEmpty() ? std::nullopt : std::optional(letzter)};
}

std::optional<AssistentAktion> findLesen(const Mengen& m, const QString& p, bool go) {
    const Teilung t = teilenA(p);
    // The label is required. The route may be absent, but one that is given must be permitted, or
    // the whole marker is refused.
    if (t.label.isEmpty()) return std::nullopt;
    if (!t.route.isEmpty() && !routeErlaubt(m, t.route)) return std::nullopt;
    return go ? AssistentAktion::goFind(t.route, t.label, t.schluessel)
              : AssistentAktion::find(t.route, t.label, t.schluessel);
}

// Reads three payload shapes in turn: "edit:" or "listing:" with an id and an optional section, a
// route with a label, and a bare route.
std::optional<AssistentAktion> goLesen(const Mengen& m, const QString& p) {
    const bool bearbeiten = p.startsWith(QStringLiteral("edit:"));
    if (bearbeiten || p.startsWith(QStringLiteral("listing:"))) {
        // 5 and 8 are the lengths of the two prefixes. value() returns an empty text for a part
        // that is not there, so "listing:" alone fails at the id check. Parts after the second are
        // ignored.
        const QStringList t = p.mid(bearbeiten ? 5 : 8).split(u':');
        const QString id = ohneLeer(t.value(0));
        const QString abschnitt = ohneLeer(t.value(1));
        if (!istKennung(id)) return std::nullopt;
        if (abschnitt.isEmpty()) return AssistentAktion::goDetail(id, std::nullopt);
        if (bearbeiten) {
            if (!m.bearbeiten.contains(abschnitt)) return std::nullopt;
            // An edit section is a key whose catalog value goes into the action, whereas a listing
            // section is passed on as written.
            return AssistentAktion::goDetail(id, m.bearbeiten.value(abschnitt));
        }
        if (!m.abschnitte.contains(abschnitt)) return std::nullopt;
        return AssistentAktion::goDetail(id, abschnitt);
    }
    // A bar turns go into goFind: [[go:/termine|Neu]] carries the route "/termine" and the label
    // "Neu", provided the route is permitted.
    if (p.contains(u'|')) return findLesen(m, p, true);
    const QString r = ohneLeer(p);
    if (!routeErlaubt(m, r)) return std::nullopt;
    return AssistentAktion::go(r);
}

// Reads "name|field|field…" by position. An unusable required field refuses the action, while an
// optional text or date that is empty or unreadable is just left out. Dates stay the texts they
// were; they are only tested for being readable in the zone.
std::optional<AssistentAktion> actLesen(const QString& p, const QTimeZone& zone) {
    QStringList t = p.split(u'|');
    for (QString& s : t) s = ohneLeerUndUmbruch(s);
    const QString name = t.value(0);
    const auto feld = [&](int i) { return t.value(i); };
    // The size test comes before the access by index, so a short marker yields nothing instead of
    // reading past the list.
    const auto optText = [&](int i) -> std::optional<QString> {
        if (i >= t.size() || t[i].isEmpty()) return std::nullopt;
        return t[i];
    };
    const auto datum = [&](int i) { return AssistentRegeln::isoDatum(feld(i), zone).has_value(); };
    const auto optDatum = [&](int i) -> std::optional<QString> {
        return datum(i) ? std::optional(feld(i)) : std::nullopt;
    };
    if (name == u"appointment") {
        if (feld(1).isEmpty() || !datum(2)) return std::nullopt;
        // Stricter than the other optional fields: a listing id that is present but malformed
        // refuses the whole appointment, so none is proposed without the listing it named.
        const auto objekt = optText(4);
        if (objekt && !istKennung(*objekt)) return std::nullopt;
        return AssistentAktion::terminAnlegen(feld(1), feld(2), optDatum(3), objekt);
    }
    if (name == u"inquiry") {
        // Compared exactly; other spellings or cases of a status refuse the marker.
        static const QStringList staende{"new", "contacted", "closed"};
        if (!istKennung(feld(1)) || !staende.contains(feld(2))) return std::nullopt;
        return AssistentAktion::anfrageStand(feld(1), feld(2), optText(3));
    }
    if (name == u"appointment-delete") {
        if (!istKennung(feld(1))) return std::nullopt;
        return AssistentAktion::terminLoeschen(feld(1), optText(2), optDatum(3));
    }
    if (name == u"appointment-reschedule") {
        if (!istKennung(feld(1)) || !datum(2)) return std::nullopt;
        return AssistentAktion::terminVerschieben(feld(1), feld(2), optDatum(3), optText(4));
    }
    if (name == u"appointment-status") {
        static const QStringList staende{"open", "confirmed", "cancelled", "completed"};
        if (!istKennung(feld(1)) || !staende.contains(feld(2))) return std::nullopt;
        return AssistentAktion::terminStand(feld(1), feld(2), optText(3));
    }
    return std::nullopt;
}

std::optional<AssistentAktion> markerLesen(const Mengen& m, const QString& art, const QString& p,
                                           const QTimeZone& zone) {
    if (art == u"tour") return m.touren.contains(p) ? std::optional(AssistentAktion::tour(p)) : std::nullopt;
    if (art == u"goto") return routeErlaubt(m, p) ? std::optional(AssistentAktion::goto_(p)) : std::nullopt;
    if (art == u"show") return m.anker.contains(p) ? std::optional(AssistentAktion::show(p)) : std::nullopt;
    if (art == u"find") return findLesen(m, p, false);
    if (art == u"go") return goLesen(m, p);
    // Only "act" gets this far, because the marker pattern admits no other kind. A kind added
    // there needs its own branch above, or its payload would be read as an act.
    return actLesen(p, zone);
}

const KatalogAssistent* standardKatalog() {
    const auto& k = Katalog::standard().assistent;
    return k ? &*k : nullptr;
}

}  // namespace

AssistentRegeln::Gelesen AssistentRegeln::lesen(const QString& antwort) {
    const KatalogAssistent* k = standardKatalog();
    // No catalog gives no permitted sets: tours, routes and anchors are then refused, while an act
    // or a find without a route can still pass.
    return lesen(antwort, k ? std::optional(k->gueltig) : std::nullopt);
}

AssistentRegeln::Gelesen AssistentRegeln::lesen(const QString& antwort,
                                                const std::optional<KatalogAssistent::Gueltig>& gueltig,
                                                const QTimeZone& zone) {
    Mengen m;
    if (gueltig) {
        m.routen = QSet<QString>(gueltig->routen.cbegin(), gueltig->routen.cend());
        m.touren = QSet<QString>(gueltig->touren.cbegin(), gueltig->touren.cend());
        m.anker = QSet<QString>(gueltig->anker.cbegin(), gueltig->anker.cend());
        m.abschnitte = QSet<QString>(gueltig->abschnitte.cbegin(), gueltig->abschnitte.cend());
        m.bearbeiten = gueltig->bearbeiten;
    }
    Gelesen g;
    QSet<QString> gesehen;
    auto it = markerMuster().globalMatch(antwort);
    // The limit counts accepted actions, so refused and repeated markers do not use it up.
    while (it.hasNext() && g.aktionen.size() < hoechstensAktionen) {
        const auto treffer = it.next();
        const QString art = treffer.captured(1);
        const QString nutzlast = ohneLeerUndUmbruch(treffer.captured(2));
        // Kind and trimmed payload together identify a marker: [[go:/a]] and [[go: /a ]] give one
        // action, whereas [[goto:/a]] is another one.
        const QString schluessel = art + u':' + nutzlast;
        if (gesehen.contains(schluessel)) continue;
        if (auto a = markerLesen(m, art, nutzlast, zone)) {
            g.aktionen << *a;
            gesehen.insert(schluessel);
        }
    }
    QString text = antwort;
    // Removes all finished markers, including those refused, repeated or beyond the limit, so
    // their raw form does not show. Matching ran on antwort, which stays unchanged.
    text.remove(markerMuster());
    g.text = aufraeumen(text);
    return g;
}

// Meant to be called on the growing text: "Weiter [[go:/ter" shows as "Weiter", so a marker does
// not flash up before it is complete. No actions are read here.
QString AssistentRegeln::vorschau(const QString& bisher) {
    QString t = bisher;
    t.remove(markerMuster());
    t.remove(offenMuster());
    return aufraeumen(t);
}

// ---- confirmation cards ----

AssistentRegeln::Karte AssistentRegeln::bestaetigung(const AssistentAktion& a) {
    return bestaetigung(a, standardKatalog());
}

AssistentRegeln::Karte AssistentRegeln::bestaetigung(const AssistentAktion& a, const KatalogAssistent* k,
                                                     const QTimeZone& zone) {
    // Looks a wording up by key and then fills in its placeholders. Without a catalog, or without
    // an entry in it, the key itself is shown, so the card is not left blank.
    const auto text = [&](const QString& key, const PlatzhalterWerte& werte = {}) {
        return Platzhalter::ersetzen(k ? k->karte.value(key, key) : key, werte);
    };
    // A status with no catalog wording appears as its raw value, for example "contacted".
    const auto anfrageStatus = [&](const QString& c) { return k ? k->anfrageStatus.value(c, c) : c; };
    const auto terminStatus = [&](const QString& c) { return k ? k->terminStatus.value(c, c) : c; };
    const auto zitat = [](const QString& t) { return QStringLiteral("\u201E") + t + QStringLiteral("\u201C"); };
    switch (a.art) {
    case Art::terminAnlegen: {
        // The empty defaults cover an action built without these fields; anzeigeDatum hands an
        // empty text back unchanged.
        QString t = zitat(a.titel.value_or(QString())) + QStringLiteral(" \u2014 ") +
                    anzeigeDatum(a.beginn.value_or(QString()), zone);
        if (a.objektID) t += text(QStringLiteral("amObjekt"));
        return {text(QStringLiteral("terminAnlegen")), t, text(QStringLiteral("bestaetigen"))};
    }
    case Art::anfrageStand: {
        // Without a name only the new status is shown, with no quotes and no arrow.
        QString t = a.name ? zitat(*a.name) + QStringLiteral(" \u2192 ") : QString();
        t += anfrageStatus(a.status.value_or(QString()));
        return {text(QStringLiteral("anfrageStatus")), t, text(QStringLiteral("bestaetigen"))};
    }
    case Art::terminLoeschen: {
        const QString titel = a.titel ? text(QStringLiteral("benanntLoeschen"), {{QStringLiteral("titel"), *a.titel}})
                                      : text(QStringLiteral("terminLoeschen"));
        // The date comes first when it is known; the notice that this cannot be undone is added in
        // either case.
        QString t = a.beginn ? anzeigeDatum(*a.beginn, zone) + QStringLiteral(" \u00B7 ") : QString();
        t += text(QStringLiteral("nichtRueckgaengig"));
        return {titel, t, text(QStringLiteral("endgueltigLoeschen"))};
    }
    case Art::terminVerschieben: {
        const QString titel = a.titel
                                  ? text(QStringLiteral("benanntVerschieben"), {{QStringLiteral("titel"), *a.titel}})
                                  : text(QStringLiteral("terminVerschieben"));
        return {titel,
                text(QStringLiteral("neueZeit"),
                     {{QStringLiteral("zeit"), anzeigeDatum(a.beginn.value_or(QString()), zone)}}),
                text(QStringLiteral("bestaetigen"))};
    }
    case Art::terminStand: {
        QString t = a.titel ? zitat(*a.titel) + QStringLiteral(" \u2192 ") : QString();
        t += terminStatus(a.status.value_or(QString()));
        return {text(QStringLiteral("terminStatus")), t, text(QStringLiteral("bestaetigen"))};
    }
    // The remaining kinds change no appointment or inquiry and get the general wording with an
    // empty detail.
    default: return {text(QStringLiteral("allgemein")), QString(), text(QStringLiteral("bestaetigen"))};
    }
}

// ---- dates ----

std::optional<QDateTime> AssistentRegeln::isoDatum(const QString& text, const QTimeZone& standard) {
    // Groups 1 to 5 are the date, hour and minute, 6 the seconds, 7 the fraction and 8 the zone. A
    // fraction is possible only after seconds. "2025-03-01T10:15" is accepted and read in the
    // standard zone, but a date without a time is not.
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?(Z|[+-]\d{2}:?\d{2})?$)"));
    const auto m = iso.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int jahr = m.captured(1).toInt(), monat = m.captured(2).toInt(), tag = m.captured(3).toInt();
    const int stunde = m.captured(4).toInt(), minute = m.captured(5).toInt();
    const int sekunde = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
    // Coarse ranges only: 24:00 and second 60 are refused here, while 31 April passes and fails at
    // the QDate check below.
    if (monat < 1 || monat > 12 || tag < 1 || tag > 31 || stunde > 23 || minute > 59 || sekunde > 59)
        return std::nullopt;
    QTimeZone zone = standard;
    if (m.hasCaptured(8)) {
        const QString z = m.captured(8);
        if (z == u"Z") {
            zone = QTimeZone::utc();
        } else {
            // "+02:00" and "+0200" both leave "0200", which gives 7200 seconds. "-03:30" gives
            // 10800 + 1800 = 12600, negated below.
            const QString ziffern = z.mid(1).remove(u':');
            if (ziffern.size() != 4) return std::nullopt;
            int versatz = ziffern.left(2).toInt() * 3600 + ziffern.right(2).toInt() * 60;
            if (z.startsWith(u'-')) versatz = -versatz;
            // Exactly 18 hours either way is still accepted.
            if (std::abs(versatz) > 18 * 3600) return std::nullopt;
            zone = QTimeZone(versatz);
            if (!zone.isValid()) return std::nullopt;
        }
    }
    const QDate datum(jahr, monat, tag);
    if (!datum.isValid()) return std::nullopt;
    QDateTime d(datum, QTime(stunde, minute, sekunde), zone);
    if (!d.isValid()) return std::nullopt;
    if (m.hasCaptured(7)) {
        bool ok = false;
        // Up to nine digits are rounded to milliseconds: ".5" adds 500. ".9996" rounds to 1000,
        // and adding it, rather than setting it as the millisecond part, carries over into the
        // next second.
        const double bruch = (QStringLiteral("0.") + m.captured(7)).toDouble(&ok);
        if (ok) d = d.addMSecs(std::llround(bruch * 1000.0));
    }
    return d;
}

QString AssistentRegeln::anzeigeDatum(const QString& text, const QTimeZone& zone) {
    const auto d = isoDatum(text, zone);
    // An unreadable text is shown as it came instead of as nothing.
    if (!d) return text;
    // The text is read and shown with the same zone, so a time without an offset keeps its digits.
    // One with an offset is converted: "2025-01-31T23:30Z" appears as "01.02.2025, 00:30" in a
    // zone one hour ahead of UTC.
    return d->toTimeZone(zone).toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

QDateTime AssistentRegeln::zuletztDatum(const Gespraech& g, const QTimeZone& zone) {
    // The creation time stands in only when there is no last-message time at all. A text that
    // cannot be read yields the epoch, so the conversation sorts to the end of the history instead
    // of being dropped.
    return isoDatum(g.zuletzt ? *g.zuletzt : g.angelegt, zone)
        .value_or(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
}

// ---- history ----

QList<AssistentRegeln::Gruppe> AssistentRegeln::gruppen(const QList<Gespraech>& gespraeche, const QDateTime& jetzt,
                                                        const QTimeZone& zone) {
    return gruppen(gespraeche, jetzt, zone, standardKatalog());
}

QList<AssistentRegeln::Gruppe> AssistentRegeln::gruppen(const QList<Gespraech>& gespraeche, const QDateTime& jetzt,
                                                        const QTimeZone& zone, const KatalogAssistent* k) {
    // The position in this list is the bucket number used below; both orders must stay the same.
    static const QStringList schluessel{"today", "yesterday", "week", "older"};
    // Midnight in the given zone, so the groups follow calendar days there and not spans of 24
    // hours: 23:50 seen at 00:10 is already yesterday.
    const auto tagesbeginn = [&](const QDateTime& d) {
        return QDateTime(d.toTimeZone(zone).date(), QTime(0, 0), zone);
    };
    const QDateTime heute = tagesbeginn(jetzt);
    QList<QList<Gespraech>> listen(4);
    for (const Gespraech& g : gespraeche) {
        // Between two midnights a clock change can leave 23 or 25 hours. 82800 / 86400 is about
        // 0.96 and 90000 / 86400 about 1.04, and rounding makes both one day.
        const double tage = std::round(static_cast<double>(tagesbeginn(zuletztDatum(g, zone)).secsTo(heute)) / 86400.0);
        // Times in the future count as today. Two to six days back fall under "week", and seven or
        // more under "older".
        const int i = tage <= 0 ? 0 : tage == 1 ? 1 : tage <= 6 ? 2 : 3;
        listen[i] << g;
    }
    QList<Gruppe> aus;
    for (int i = 0; i < 4; ++i) {
        if (listen[i].isEmpty()) continue;
        // Newest first within the group; a stable sort keeps the incoming order for equal times.
        std::stable_sort(listen[i].begin(), listen[i].end(), [&](const Gespraech& a, const Gespraech& b) {
            return zuletztDatum(a, zone) > zuletztDatum(b, zone);
        });
        aus << Gruppe{schluessel[i], k ? k->verlauf.gruppen.value(schluessel[i], schluessel[i]) : schluessel[i],
                      listen[i]};
    }
    return aus;
}

std::optional<KatalogAssistent::Kategorie> AssistentRegeln::kategorie(const std::optional<QString>& schluessel) {
    const KatalogAssistent* k = standardKatalog();
    return k ? k->kategorie(schluessel) : std::nullopt;
}

bool AssistentRegeln::passt(const Gespraech& g, const QString& suche, const std::optional<QString>& thema) {
    // A conversation without a category counts as the standard one, so the filter for that topic
    // finds it too.
    if (thema && g.kategorie.value_or(standardKategorie) != *thema) return false;
    const QString s = ohneLeerUndUmbruch(suche).toLower();
    if (s.isEmpty()) return true;
    // Title and tags form one text, so a search may run across their border: "haus miete" finds
    // the title "Haus" with the tag "Miete". Both sides are in lower case.
    return (g.titel.value_or(QString()) + u' ' + g.tags.join(u' ')).toLower().contains(s);
}

std::optional<QList<GuideNachricht>> AssistentRegeln::zuSpeichern(const QList<GuideNachricht>& nachrichten,
                                                                  qsizetype gespeichert) {
    // gespeichert is the number of messages at the front that are already stored. Clamping turns a
    // count beyond the list into an empty rest, and a negative one into the whole list.
    const QList<GuideNachricht> neu = nachrichten.mid(std::clamp<qsizetype>(gespeichert, 0, nachrichten.size()));
    // Nothing is stored until the newest message is a usable answer, so a question whose answer
    // failed waits for a later call. The test for empty must stay first, because last() needs an
    // element.
    if (neu.isEmpty() || neu.last().rolle != GuideNachricht::Rolle::assistent || neu.last().leerOderFehler())
        return std::nullopt;
    QList<GuideNachricht> aus;
    // Failed answers in between are dropped but their questions kept: question, failed answer,
    // question, answer is stored as three messages.
    for (const GuideNachricht& n : neu)
        if (!n.leerOderFehler()) aus << n;
    return aus;
}

// ---- addresses ----

std::optional<QUrl> AssistentRegeln::linkZiel(const QString& adresse) {
    // White space, controls and invisible format characters anywhere make an address that
    // reads differently from what is shown: refused rather than cleaned.
    for (const QChar c : adresse) {
        const auto kat = c.category();
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c.isSpace() || kat == QChar::Other_Control ||
            kat == QChar::Other_Format || kat == QChar::Separator_Line || kat == QChar::Separator_Paragraph)
            return std::nullopt;
    }
    static const QRegularExpression schema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const auto m = schema.match(adresse);
    // An address without a scheme, such as a relative path, is refused as well.
    if (!m.hasMatch()) return std::nullopt;
    const QString art = m.captured(1).toLower();
    // Strict parsing rejects malformed input instead of repairing it, and the scheme that QUrl
    // finds must agree with the one read from the text.
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != art) return std::nullopt;
    // The two slashes are required because QUrl also takes "https:name" as valid and reads the
    // name as a path, not a host.
    if (art == u"https") {
        // The desktop's rule besides: plain http, like any other scheme, stays text.
        if (!adresse.mid(art.size() + 1).startsWith(QStringLiteral("//"))) return std::nullopt;
        return Zieladresse::zulaessig(url, Zieladresse::web);
    }
    if (art == u"mailto") {
        // One plain address, as `Mailto::an` takes it, and nothing the address carries besides
        // but a subject and a body of a single line: no attachment, no copy, no header.
        const QString an = url.path(QUrl::FullyDecoded);
        std::optional<QUrl> ziel = Mailto::an(an);
        // The rebuilt address must equal the decoded one, so an address that Mailto::an would
        // alter is refused rather than opened in a changed form.
        if (!ziel || ziel->path(QUrl::FullyDecoded) != an || an.startsWith(u'/')) return std::nullopt;
        QStringList felder;
        bool betreff = false, text = false;
        // The first usable subject and the first usable body are kept: "subject=A&cc=b&subject=C"
        // leaves "subject=A". A value of several lines is passed over without setting the flag, so
        // a later one can still take its place.
        for (const auto& [schluessel, wert] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
            const QString name = schluessel.toLower();
            // For names other than subject and body this refers to the body's flag, but the next
            // line skips them before the flag is written.
            bool& schon = name == u"subject" ? betreff : text;
            if ((name != u"subject" && name != u"body") || schon) continue;
            const bool eineZeile = std::none_of(wert.cbegin(), wert.cend(), [](QChar c) {
                return c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029);
            });
            if (!eineZeile) continue;
            schon = true;
            // The values were decoded above and must be encoded again; a "&" inside a subject
            // becomes "%26" and cannot start another field.
            felder << name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(wert));
        }
        if (!felder.isEmpty()) ziel->setQuery(felder.join(u'&'), QUrl::StrictMode);
        return Zieladresse::zulaessig(*ziel, Zieladresse::mail);
    }
    return std::nullopt;
}

namespace {

// What a position of the answer is to the link filter.
enum class Zone : unsigned char { text, maskiert, code, autolink };

// Characters that never stand in a kept address: they would let the renderer read the
// address differently from the filter (code spans, brackets, escapes, tags).
bool zielSauber(QStringView ziel) {
    for (const QChar c : ziel)
        if (c == u'`' || c == u'[' || c == u']' || c == u'<' || c == u'>' || c == u'\\') return false;
    return true;
}

// One gate for autolinks, inline targets and bare addresses, so all three follow the same rules.
bool erlaubtesZiel(const QString& ziel) { return zielSauber(ziel) && AssistentRegeln::linkZiel(ziel).has_value(); }

bool asciiBuchstabe(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool asciiAlnum(QChar c) { return asciiBuchstabe(c) || (c >= u'0' && c <= u'9'); }

bool istWww(QStringView t, qsizetype i) {
    return i + 4 <= t.size() && t.mid(i, 4).compare(u"www.", Qt::CaseInsensitive) == 0 &&
           (i == 0 || !asciiAlnum(t[i - 1]));
}

// The bare address in a word (text between white space) that a permissive renderer would turn
// into a link: from "scheme://" or "www." on, without trailing punctuation; nothing when there
// is none. `www` tells which kind it is.
std::optional<QString> nacktesZiel(QStringView wort) {
    for (qsizetype i = 0; i < wort.size(); ++i) {
        qsizetype anfang = -1;
        bool www = false;
        // Found at the colon, after which the scheme's letters are collected backwards. Without a
        // letter before the colon there is no scheme and the search goes on. The first start in
        // the word decides.
        if (wort[i] == u':' && i + 2 < wort.size() && wort[i + 1] == u'/' && wort[i + 2] == u'/') {
            anfang = i;
            while (anfang > 0 && asciiBuchstabe(wort[anfang - 1])) --anfang;
            if (anfang == i) continue;
        } else if (istWww(wort, i)) {
            anfang = i;
            www = true;
        } else {
            continue;
        }
        qsizetype ende = wort.size();
        while (ende > anfang && QStringView(u".,:;!?)\"'*_~").contains(wort[ende - 1])) --ende;
        const QString ziel = wort.mid(anfang, ende - anfang).toString();
        return www ? QStringLiteral("http://") + ziel : ziel;
    }
    return std::nullopt;
}

}  // namespace

QString AssistentRegeln::sichereLinks(const QString& markdown) {
    // One pass marks escapes, code spans and kept autolinks; brackets and parentheses are then
    // matched with stacks; the output is written in one more pass. Every step is linear and
    // iterative, so neither long nor deeply nested input costs more than its length.
    const QStringView t(markdown);
    const qsizetype n = t.size();
    // One mark for each UTF-16 unit of the input; the later passes consult it so that brackets in
    // code, autolinks or escapes are not taken for link syntax.
    std::vector<Zone> zone(static_cast<size_t>(n), Zone::text);

    // Backtick runs by length, for finding the run that closes a code span.
    QHash<qsizetype, std::pair<std::vector<qsizetype>, size_t>> laeufe;
    for (qsizetype i = 0; i < n;) {
        if (t[i] != u'`') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && t[j] == u'`') ++j;
        // Start positions are stored in ascending order under the run's length. The number beside
        // them is a cursor that only moves forward, which keeps the search for closing runs
        // linear.
        laeufe[j - i].first.push_back(i);
        i = j;
    }
    // The next ">" and "<" from each position: an autolink holds no "<", so the texts tried as
    // autolinks never overlap.
    std::vector<qsizetype> naechstesGroesser(static_cast<size_t>(n) + 1, -1),
        naechstesKleiner(static_cast<size_t>(n) + 1, -1);
    // Runs backwards, so each position can take over the answer of the one after it. The extra
    // last element stays -1 and makes the lookup at i + 1 valid for the final character.
    for (qsizetype i = n - 1; i >= 0; --i) {
        naechstesGroesser[size_t(i)] = t[i] == u'>' ? i : naechstesGroesser[size_t(i) + 1];
        naechstesKleiner[size_t(i)] = t[i] == u'<' ? i : naechstesKleiner[size_t(i) + 1];
    }

    for (qsizetype i = 0; i < n;) {
        const QChar c = t[i];
        // The character behind a backslash is marked and skipped, so it cannot open a code span,
        // an autolink or a bracket. Code spans are jumped over as a whole below, which leaves
        // backslashes inside them literal. A backslash at the very end stays plain text.
        if (c == u'\\' && i + 1 < n) {
            zone[size_t(i) + 1] = Zone::maskiert;
            i += 2;
            continue;
        }
        if (c == u'`') {
            qsizetype j = i;
            while (j < n && t[j] == u'`') ++j;
            // Looks for the next run of the same length. In "``a`b``" the run at 0 passes over the
            // single backtick at 3 and closes with the run at 5, so positions 0 to 6 become code.
            // An escaped backtick can shorten a run to a length not recorded; the lookup then adds
            // an empty entry and the run stays literal.
            auto& [starts, zeiger] = laeufe[j - i];
            while (zeiger < starts.size() && starts[zeiger] < j) ++zeiger;
            if (zeiger < starts.size()) {
                const qsizetype ende = starts[zeiger] + (j - i);
                for (qsizetype k = i; k < ende; ++k) zone[size_t(k)] = Zone::code;
                i = ende;
            } else {
                i = j;  // no closing run: literal backticks
            }
            continue;
        }
        if (c == u'<') {
            const qsizetype z = naechstesGroesser[size_t(i) + 1];
            const qsizetype weiter = naechstesKleiner[size_t(i) + 1];
            // Holds when a ">" follows with no other "<" before it and the text between is an
            // allowed address. Otherwise the "<" keeps its text mark and is escaped when the
            // output is written.
            if (z > i && (weiter < 0 || weiter > z) && erlaubtesZiel(markdown.mid(i + 1, z - i - 1))) {
                for (qsizetype k = i; k <= z; ++k) zone[size_t(k)] = Zone::autolink;
                i = z + 1;
                continue;
            }
        }
        ++i;
    }

    // Checks the bounds as well, so callers may ask about the position just past the end.
    const auto frei = [&](qsizetype i) { return i >= 0 && i < n && zone[size_t(i)] == Zone::text; };
    std::vector<qsizetype> partner(static_cast<size_t>(n), -1);  // "[" <-> "]", "(" -> ")"
    {
        // Square and round brackets are matched independently, each closing one with the latest
        // open one of its kind. In "[a [b](c)](d)" the pairs are 0 and 9, 3 and 5, 6 and 8, 10 and
        // 12. Unmatched ones keep -1.
        std::vector<qsizetype> eckig, rund;
        for (qsizetype i = 0; i < n; ++i) {
            if (!frei(i)) continue;
            const QChar c = t[i];
            if (c == u'[') {
                eckig.push_back(i);
            } else if (c == u']' && !eckig.empty()) {
                partner[size_t(eckig.back())] = i;
                partner[size_t(i)] = eckig.back();
                eckig.pop_back();
            } else if (c == u'(') {
                rund.push_back(i);
            } else if (c == u')' && !rund.empty()) {
                partner[size_t(rund.back())] = i;
                rund.pop_back();
            }
        }
    }

    // Hides the file's alias Art for actions until the end of this function.
    enum class Art : unsigned char { offen, text, label, link };
    std::vector<Art> art(static_cast<size_t>(n), Art::offen);   // of a "[" once it was read
    std::vector<qsizetype> zielZu(static_cast<size_t>(n), -1);  // of a "]": the ")" of its target

    QString aus;
    aus.reserve(n + n / 8);
    qsizetype wortEnde = -1;  // the word last looked at ends here
    bool wortGut = false;     // its bare address, when it has one, is allowed
    for (qsizetype i = 0; i < n;) {
        const QChar c = t[i];
        // Copied unchanged: an added backslash would be visible inside code and would break an
        // address.
        if (zone[size_t(i)] == Zone::code || zone[size_t(i)] == Zone::autolink) {
            aus += c;
            ++i;
            continue;
        }
        // The pair is written together, so the escaped character is not examined and escaped a
        // second time.
        if (c == u'\\' && i + 1 < n && zone[size_t(i) + 1] == Zone::maskiert) {
            aus += c;
            aus += t[i + 1];
            i += 2;
            continue;
        }
        const bool bild = c == u'!' && i + 1 < n && t[i + 1] == u'[' && frei(i + 1);
        if (c == u'[' || bild) {
            const qsizetype auf = bild ? i + 1 : i;
            const qsizetype zu = partner[size_t(auf)];
            // An inline link needs a matched "]", directly followed by a "(" that has its own ")".
            // The order matters: an unmatched bracket has partner -1 and fails first, and frei
            // guards the access at zu + 1.
            if (zu > auf && frei(zu + 1) && t[zu + 1] == u'(' && partner[size_t(zu) + 1] > zu + 1) {
                const qsizetype schluss = partner[size_t(zu) + 1];
                // Only a link (never an image) whose whole target is an allowed address stays.
                const bool behalten = !bild && erlaubtesZiel(markdown.mid(zu + 2, schluss - zu - 2));
                art[size_t(auf)] = behalten ? Art::link : Art::label;
                zielZu[size_t(zu)] = schluss;
                if (behalten) aus += u'[';
                // Continues inside the label, so links, tags and bare addresses nested there are
                // filtered as well. For a dropped link or an image neither the bracket nor the "!"
                // is written.
                i = auf + 1;
                continue;
            }
            if (bild) {
                // No image after all: the "!" is text, and the next round escapes the bracket
                // behind it.
                aus += c;
                ++i;
                continue;
            }
            // Brackets of no inline link (references, definitions, text) stay literal text.
            art[size_t(auf)] = Art::text;
            aus += QStringLiteral("\\[");
            ++i;
            continue;
        }
        if (c == u']') {
            const qsizetype auf = partner[size_t(i)];
            const Art a = auf >= 0 ? art[size_t(auf)] : Art::offen;
            if (a == Art::link || a == Art::label) {
                const qsizetype schluss = zielZu[size_t(i)];
                // Copies from "]" through ")" as it stands, since the target was already checked
                // at the opening bracket. For a dropped link the same stretch is skipped:
                // "[a](x:y)" comes out as "a".
                if (a == Art::link) aus += markdown.mid(i, schluss - i + 1);
                i = schluss + 1;
                continue;
            }
            aus += QStringLiteral("\\]");
            ++i;
            continue;
        }
        if (c == u'<') {
            aus += QStringLiteral("\\<");  // never raw HTML or an autolink of another scheme
            ++i;
            continue;
        }
        if (c == u':' || c == u'.') {
            // A bare address becomes a link only when it passes the gate: otherwise the mark
            // the renderer starts it from is escaped.
            const bool start =
                c == u':' ? (i + 2 < n && t[i + 1] == u'/' && t[i + 2] == u'/' && i > 0 && asciiBuchstabe(t[i - 1]))
                          : (i >= 3 && istWww(t, i - 3));
            if (start) {
                // The word is examined once and the verdict reused for later marks in it. Scanning
                // again at each mark would make a long word with many of them cost far more than
                // its length.
                if (i >= wortEnde) {
                    qsizetype a = i, e = i;
                    while (a > 0 && !t[a - 1].isSpace()) --a;
                    while (e < n && !t[e].isSpace()) ++e;
                    const auto ziel = nacktesZiel(t.mid(a, e - a));
                    wortGut = ziel && erlaubtesZiel(*ziel);
                    wortEnde = e;
                }
                if (!wortGut) {
                    aus += u'\\';
                    aus += c;
                    ++i;
                    continue;
                }
            }
        }
        aus += c;
        ++i;
    }
    return aus;
}

QString AssistentZeit::lokal(const QDateTime& zeit, const QTimeZone& zone) {
    // Wall time in the zone, without an offset or milliseconds. isoDatum reads this form back when
    // given the same zone: 08:00 UTC is written as 10:00:00 in a zone two hours ahead.
    return zeit.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}
