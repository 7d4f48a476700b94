/*
 * Converts the guide's messages, stored conversations and page context between JSON and plain
 * value types. Incoming rows pass through JSONLeser, with defaults for some absent fields, while
 * the page context is only written. The hash functions feed in the same fields that the defaulted
 * equality compares.
 */
#include "assistent/Assistent.h"

#include "katalog/Katalog.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

namespace {

// LF, VT, FF and CR as a range, then NEL and the Unicode line and paragraph separators.
bool istZeilenumbruch(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// White space and line breaks at both ends.
QString randlos(const QString& text) {
    qsizetype a = 0, e = text.size();
    while (a < e && (text[a].isSpace() || istZeilenumbruch(text[a]))) ++a;
    while (e > a && (text[e - 1].isSpace() || istZeilenumbruch(text[e - 1]))) --e;
    return text.mid(a, e - a);
}

}  // namespace

QString GuideNachricht::rohwert(Rolle rolle) {
    return rolle == Rolle::nutzer ? QStringLiteral("user") : QStringLiteral("assistant");
}

std::optional<GuideNachricht::Rolle> GuideNachricht::rolleAus(QStringView roh) {
    if (roh == u"user") return Rolle::nutzer;
    if (roh == u"assistant") return Rolle::assistent;
    return std::nullopt;
}

bool GuideNachricht::leerOderFehler() const {
    if (rolle == Rolle::nutzer) return false;
    // Trimming a copy lets "\n ⚠️ Fehler" count as failed too, and an answer of white space alone
    // count as empty. The sign must carry its variation selector U+FE0F; a bare U+26A0 does not
    // match.
    const QString t = randlos(inhalt);
    return t.isEmpty() || t.startsWith(QStringLiteral("\u26A0\uFE0F"));
}

size_t qHash(const GuideNachricht& n, size_t seed) {
    return (Streuwert(seed) << n.id << GuideNachricht::rohwert(n.rolle) << n.inhalt).wert();
}

Gespraech Gespraech::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    Gespraech g;
    g.id = l.kennung(QStringLiteral("id"));
    g.titel = l.optText(QStringLiteral("title"));
    g.kategorie = l.optText(QStringLiteral("category"));
    g.tags = l.optTexte(QStringLiteral("tags")).value_or(QStringList());
    // An absent status compares unequal to the text, so such a conversation counts as not
    // archived.
    g.archiviert = l.optText(QStringLiteral("status")) == QStringLiteral("archived");
    g.anzahl = l.optGanz(QStringLiteral("message_count")).value_or(0);
    g.zuletzt = l.optText(QStringLiteral("last_message_at"));
    g.angelegt = l.optText(QStringLiteral("created_at")).value_or(QString());
    return g;
}

size_t qHash(const Gespraech& g, size_t seed) {
    return (Streuwert(seed) << g.id << g.titel << g.kategorie << g.tags << g.archiviert << g.anzahl << g.zuletzt
                            << g.angelegt)
        .wert();
}

GespraechZusammenfassung GespraechZusammenfassung::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    // Filled by position, so the order must follow the declaration: title, category, tags.
    return {l.text(QStringLiteral("title")), l.optText(QStringLiteral("category")), l.optTexte(QStringLiteral("tags"))};
}

JSONWert GuideKontext::Seite::json() const {
    JSONWert::Liste aktionen;
    for (const QString& a : keyActions) aktionen.append(JSONWert(a));
    return JSONWert(JSONWert::Objekt{{QStringLiteral("pageId"), JSONWert(pageId)},
                                     {QStringLiteral("title"), JSONWert(title)},
                                     {QStringLiteral("purpose"), JSONWert(purpose)},
                                     {QStringLiteral("keyActions"), JSONWert(aktionen)}});
}

GuideKontext GuideKontext::aus(const QString& route, const std::optional<QString>& pathname,
                               const std::optional<QMap<QString, QString>>& state) {
    const auto& k = Katalog::standard().assistent;
    return aus(k ? &*k : nullptr, route, pathname, state);
}

GuideKontext GuideKontext::aus(const KatalogAssistent* katalog, const QString& route,
                               const std::optional<QString>& pathname,
                               const std::optional<QMap<QString, QString>>& state) {
    GuideKontext k{route, pathname.value_or(route), std::nullopt, state};
    // The page is looked up by the route, not the pathname: a pathname with a concrete id in it
    // still gets the description of its route. Without a catalog or a matching page the registry
    // stays empty and json() leaves it out.
    if (katalog)
        if (const auto s = katalog->seite(route)) k.registry = Seite{s->seite, s->titel, s->zweck, s->aktionen};
    return k;
}

JSONWert GuideKontext::json() const {
    JSONWert::Objekt o{{QStringLiteral("route"), JSONWert(route)}, {QStringLiteral("pathname"), JSONWert(pathname)}};
    if (registry) o.setzen(QStringLiteral("registry"), registry->json());
    // An empty map is still written, as an empty object; only an absent one drops the key.
    if (state) {
        JSONWert::Objekt s;
        for (auto it = state->cbegin(); it != state->cend(); ++it) s.setzen(it.key(), JSONWert(it.value()));
        o.setzen(QStringLiteral("state"), JSONWert(s));
    }
    return JSONWert(o);
}
