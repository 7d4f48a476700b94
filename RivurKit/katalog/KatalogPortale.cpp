/*
 * Decodes the portal list, the ImmoScout24 connection texts, the placement options and the
 * publication texts, and picks single texts from them. Decoding is strict: apart from a few
 * optional keys, a gap throws. The static lookups instead accept an absent section and answer with
 * a built-in path, an empty text or the caller's fallback.
 */
#include "katalog/KatalogPortale.h"

using namespace KatalogLesen;

std::optional<QString> KatalogPortale::Is24::Feld::hinweisFuer(const QString& feldSchluessel, bool sandbox) const {
    // The general hint is no fallback here: an accessToken field without hinweisLive yields
    // nullopt outside the sandbox, even if hinweis is set.
    if (feldSchluessel == QLatin1String("accessToken")) return sandbox ? hinweisSandbox : hinweisLive;
    return hinweis;
}

KatalogPortale KatalogPortale::lesen(const JSONLeser& l) {
    KatalogPortale p;
    // The qualification is needed because the member named liste hides the reader function inside
    // this class.
    p.liste = KatalogLesen::liste<Portal>(l, QStringLiteral("liste"), [](const JSONLeser& e) {
        Portal x;
        KATALOG_TEXT(e, x, id);
        KATALOG_TEXT(e, x, name);
        KATALOG_TEXT(e, x, kuerzel);
        // The object may be missing, but once it is there both host and port are required.
        if (auto s = e.optObjekt(QStringLiteral("standard")))
            x.standard = Portal::Standard{s->text(QStringLiteral("host")), s->ganz(QStringLiteral("port"))};
        return x;
    });
    p.texte = textKarte(l, QStringLiteral("texte"));
    KATALOG_TEXT(l, p, nurVerwalter);
    KATALOG_TEXT(l, p, titel);
    KATALOG_TEXT(l, p, untertitel);

    const JSONLeser i = l.objektLeser(QStringLiteral("is24"));
    KATALOG_TEXT(i, p.is24, verbinden);
    KATALOG_TEXT(i, p.is24, neuVerbinden);
    KATALOG_TEXT(i, p.is24, ruecksprungPfad);
    // Member names become the map keys and part of the error path, as in
    // "is24.felder.accessToken.label".
    p.is24.felder = karte<Is24::Feld>(i, QStringLiteral("felder"), [](const JSONLeser& f) {
        Is24::Feld x;
        KATALOG_TEXT(f, x, label);
        x.hinweis = f.optText(QStringLiteral("hinweis"));
        x.hinweisLive = f.optText(QStringLiteral("hinweisLive"));
        x.hinweisSandbox = f.optText(QStringLiteral("hinweisSandbox"));
        return x;
    });
    const JSONLeser k = i.objektLeser(QStringLiteral("karte"));
    // A reference, so that the macro writes straight into the result; a copy would lose the texts.
    Is24::Karte& c = p.is24.karte;
    KATALOG_TEXT(k, c, sandbox);
    KATALOG_TEXT(k, c, titel);
    KATALOG_TEXT(k, c, erklaerung);
    KATALOG_TEXT(k, c, freischaltung);
    c.voraussetzungen =
        KatalogLesen::liste<Is24::Voraussetzung>(k, QStringLiteral("voraussetzungen"), [](const JSONLeser& v) {
            return Is24::Voraussetzung{v.text(QStringLiteral("titel")), v.text(QStringLiteral("text"))};
        });
    KATALOG_TEXT(k, c, verbundenSeit);
    KATALOG_TEXT(k, c, verbunden);
    KATALOG_TEXT(k, c, verbundenEigen);
    KATALOG_TEXT(k, c, anzahlEins);
    KATALOG_TEXT(k, c, anzahlViele);
    KATALOG_TEXT(k, c, zuletztGeprueft);
    KATALOG_TEXT(k, c, uebernehmen);
    KATALOG_TEXT(k, c, wechselEigen);
    KATALOG_TEXT(k, c, abgelaufen);
    KATALOG_TEXT(k, c, abgelaufenText);
    KATALOG_TEXT(k, c, abgelehnt);
    KATALOG_TEXT(k, c, am);
    KATALOG_TEXT(k, c, trennen);
    KATALOG_TEXT(k, c, pruefen);
    KATALOG_TEXT(k, c, pruefenHinweis);
    KATALOG_TEXT(k, c, verbindenHinweis);
    KATALOG_TEXT(k, c, wartetHinweis);
    KATALOG_TEXT(k, c, eigenerSchluessel);
    // Read from the is24 object again, since this block is a sibling of karte and not nested in
    // it.
    const JSONLeser r = i.objektLeser(QStringLiteral("ruecksprung"));
    Is24::Ruecksprung& z = p.is24.ruecksprung;
    KATALOG_TEXT(r, z, arbeitet);
    KATALOG_TEXT(r, z, abgebrochen);
    KATALOG_TEXT(r, z, fehlt);
    KATALOG_TEXT(r, z, fehlgeschlagen);
    KATALOG_TEXT(r, z, schonVerbunden);
    KATALOG_TEXT(r, z, jetztVerbunden);
    KATALOG_TEXT(r, z, titelOk);
    KATALOG_TEXT(r, z, titelWarnung);
    KATALOG_TEXT(r, z, titelFehler);
    KATALOG_TEXT(r, z, zurueck);
    return p;
}

QString KatalogPortale::is24StartAdresse(const std::optional<KatalogPortale>& portale, const QString& webBasis) {
    // Trims slashes at both ends only: "/office//" gives anfang 1 and ende 7, hence "office". For
    // "//" both indexes meet at 2 and the base becomes empty.
    qsizetype anfang = 0, ende = webBasis.size();
    while (anfang < ende && webBasis[anfang] == u'/') ++anfang;
    while (ende > anfang && webBasis[ende - 1] == u'/') --ende;
    // The built-in path stands in for a missing section only. No separator is inserted, so a
    // catalog path has to bring its own leading "/", and it must not carry a query, because one is
    // appended.
    const QString pfad = portale ? portale->is24.ruecksprungPfad : standardRuecksprungPfad;
    return webBasis.mid(anfang, ende - anfang) + pfad + QStringLiteral("?app=1");
}

KatalogObjektPortale KatalogObjektPortale::lesen(const JSONLeser& l) {
    KatalogObjektPortale o;
    o.texte = textKarte(l, QStringLiteral("texte"));
    o.meldungen = textKarte(l, QStringLiteral("meldungen"));
    // A missing object leaves platzierung unset. If present, it needs both arten and texte.
    if (auto p = l.optObjekt(QStringLiteral("platzierung"))) {
        Platzierung x;
        x.arten = liste<Platzierung::Art>(*p, QStringLiteral("arten"), [](const JSONLeser& a) {
            return Platzierung::Art{a.text(QStringLiteral("wert")), a.text(QStringLiteral("name"))};
        });
        x.texte = textKarte(*p, QStringLiteral("texte"));
        o.platzierung = x;
    }
    return o;
}

QString KatalogObjektPortale::planText(const std::optional<KatalogObjektPortale>& k, const QString& schluessel,
                                       const PlatzhalterWerte& werte) {
    // Replacement also runs on the empty text that a missing section or key produces.
    return Platzhalter::ersetzen(k ? k->texte.value(schluessel) : QString(), werte);
}

QString KatalogObjektPortale::meldung(const std::optional<KatalogObjektPortale>& k, const QString& schluessel,
                                      const QString& ersatz) {
    const QString t = k ? k->meldungen.value(schluessel) : QString();
    // A missing section, a missing key and an empty text all lead to the fallback.
    // KatalogPortale::text differs: it returns an empty text that is stored under the key.
    return t.isEmpty() ? ersatz : t;
}

KatalogVeroeffentlichen KatalogVeroeffentlichen::lesen(const JSONLeser& l) {
    return {textKarte(l, QStringLiteral("texte"))};
}
