/*
 * Reads four catalog sections from JSON and answers small lookups on them. Each lesen fills a
 * fresh value from the reader it is given, and the lookups then only search the lists and maps
 * filled there. The three text methods share one rule: a key without an entry stands in for its
 * own text, so a gap in the catalog shows up as the key instead of an empty string.
 */
#include "katalog/KatalogAssistent.h"

using namespace KatalogLesen;

KatalogChat KatalogChat::lesen(const JSONLeser& l) {
    KatalogChat c;
    c.modi = liste<Modus>(l, QStringLiteral("modi"), [](const JSONLeser& m) {
        Modus x;
        KATALOG_TEXT(m, x, id);
        KATALOG_TEXT(m, x, titel);
        KATALOG_TEXT(m, x, hinweis);
        KATALOG_TEXT(m, x, platzhalter);
        return x;
    });
    c.stufen = textKarte(l, QStringLiteral("stufen"));
    c.texte = textKarte(l, QStringLiteral("texte"));
    c.alias = textKarte(l, QStringLiteral("alias"));
    KATALOG_TEXT(l, c, miete);
    c.schluessel = textListe(l, QStringLiteral("schluessel"));
    return c;
}

// The placeholders are replaced after the fallback, so a missing key passes through the
// replacement too.
QString KatalogChat::text(const QString& key, const PlatzhalterWerte& werte) const {
    return Platzhalter::ersetzen(texte.value(key, key), werte);
}

// Ids are compared exactly, including case; of two modes with one id the first is found.
std::optional<KatalogChat::Modus> KatalogChat::modus(const QString& id) const {
    for (const Modus& m : modi)
        if (m.id == id) return m;
    return std::nullopt;
}

KatalogAssistent KatalogAssistent::lesen(const JSONLeser& l) {
    KatalogAssistent a;
    a.texte = textKarte(l, QStringLiteral("texte"));
    a.routen = textKarte(l, QStringLiteral("routen"));
    a.karte = textKarte(l, QStringLiteral("karte"));
    a.anfrageStatus = textKarte(l, QStringLiteral("anfrageStatus"));
    a.terminStatus = textKarte(l, QStringLiteral("terminStatus"));
    // The history is read member by member: texts are its texts, "gruppen" its group titles.
    const JSONLeser v = l.objektLeser(QStringLiteral("verlauf"));
    // Members that are not text are skipped, not refused. That is how the "gruppen" object passes
    // through this loop without effect and is picked up below.
    for (auto it = v.objekt().begin(); it != v.objekt().end(); ++it) {
        if (auto t = it.wert().textWert()) a.verlauf.texte.insert(it.schluessel(), *t);
    }
    // Group titles are optional: if "gruppen" is missing or not an object the map stays empty, and
    // single titles that are not text are left out.
    if (auto g = v.objekt().wert(QStringLiteral("gruppen")); g && g->objektWert()) {
        for (const auto& [k, w] : g->alsObjekt())
            if (auto t = w.textWert()) a.verlauf.gruppen.insert(k, *t);
    }
    a.kategorien = liste<Kategorie>(l, QStringLiteral("kategorien"), [](const JSONLeser& k) {
        return Kategorie{k.text(QStringLiteral("schluessel")), k.text(QStringLiteral("titel"))};
    });
    a.seiten = liste<Seite>(l, QStringLiteral("seiten"), [](const JSONLeser& s) {
        Seite x;
        KATALOG_TEXT(s, x, route);
        KATALOG_TEXT(s, x, seite);
        KATALOG_TEXT(s, x, titel);
        KATALOG_TEXT(s, x, zweck);
        x.aktionen = textListe(s, QStringLiteral("aktionen"));
        x.fragen = textListe(s, QStringLiteral("fragen"));
        return x;
    });
    // Read through a reader of its own because key names repeat: "routen" is a text map in the
    // section itself but a list of texts in here. Reading it through `l` would reach the other
    // one.
    const JSONLeser g = l.objektLeser(QStringLiteral("gueltig"));
    a.gueltig.routen = textListe(g, QStringLiteral("routen"));
    a.gueltig.touren = textListe(g, QStringLiteral("touren"));
    a.gueltig.anker = textListe(g, QStringLiteral("anker"));
    a.gueltig.abschnitte = textListe(g, QStringLiteral("abschnitte"));
    a.gueltig.bearbeiten = textKarte(g, QStringLiteral("bearbeiten"));
    return a;
}

QString KatalogAssistent::text(const QString& key, const PlatzhalterWerte& werte) const {
    return Platzhalter::ersetzen(texte.value(key, key), werte);
}

std::optional<KatalogAssistent::Kategorie> KatalogAssistent::kategorie(const std::optional<QString>& key) const {
    if (key)
        for (const Kategorie& k : kategorien)
            if (k.schluessel == *key) return k;
    // Reached without a key and also with an unknown one, so both end in the category "sonstiges".
    // The result is empty only when the catalog has no such category, which callers must still
    // allow for.
    for (const Kategorie& k : kategorien)
        if (k.schluessel == QLatin1String("sonstiges")) return k;
    return std::nullopt;
}

std::optional<KatalogAssistent::Seite> KatalogAssistent::seite(const QString& route) const {
    // The whole route must match as written; no prefix or trailing slash is evened out, so "/a/"
    // does not find a page listed as "/a".
    for (const Seite& s : seiten)
        if (s.route == route) return s;
    return std::nullopt;
}

KatalogEinblick KatalogEinblick::lesen(const JSONLeser& l) {
    KatalogEinblick e;
    e.abschnitte = liste<Abschnitt>(l, QStringLiteral("abschnitte"), [](const JSONLeser& a) {
        return Abschnitt{a.text(QStringLiteral("schluessel")), a.text(QStringLiteral("titel")),
                         a.text(QStringLiteral("hinweis"))};
    });
    e.standard = textListe(l, QStringLiteral("standard"));
    e.texte = textKarte(l, QStringLiteral("texte"));
    return e;
}

// Same fallback and replacement as KatalogChat::text, on this section's own texts.
QString KatalogEinblick::text(const QString& key, const PlatzhalterWerte& werte) const {
    return Platzhalter::ersetzen(texte.value(key, key), werte);
}

KatalogObjektLinks KatalogObjektLinks::lesen(const JSONLeser& l) {
    KatalogObjektLinks o;
    // The limits are catalog data and are taken over as they stand.
    o.pinMin = l.ganz(QStringLiteral("pinMin"));
    o.pinMax = l.ganz(QStringLiteral("pinMax"));
    o.bezeichnungMax = l.ganz(QStringLiteral("bezeichnungMax"));
    KATALOG_TEXT(l, o, hinweisOeffentlich);
    KATALOG_TEXT(l, o, hinweisPrivat);
    return o;
}
