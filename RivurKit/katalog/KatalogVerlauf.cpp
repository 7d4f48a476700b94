/*
 * Fills two catalogue structs from parsed JSON: the texts and field descriptions of a change
 * history, and the texts, sale states and inherited field keys of project listings. Each static
 * reader starts with an empty value, opens a sub-reader per nested object and copies member by
 * member into it. The sale states read here are later searched by the label lookup at the end,
 * which changes nothing.
 */
#include "katalog/KatalogVerlauf.h"

using namespace KatalogLesen;

KatalogVerlauf KatalogVerlauf::lesen(const JSONLeser& l) {
    KatalogVerlauf v;
    v.ereignisse = textKarte(l, QStringLiteral("ereignisse"));
    const JSONLeser t = l.objektLeser(QStringLiteral("texte"));
    KATALOG_TEXT(t, v.texte, von);
    KATALOG_TEXT(t, v.texte, system);
    KATALOG_TEXT(t, v.texte, unbekannt);
    KATALOG_TEXT(t, v.texte, textGeaendert);
    KATALOG_TEXT(t, v.texte, titel);
    KATALOG_TEXT(t, v.texte, mehr);
    KATALOG_TEXT(t, v.texte, leer);
    KATALOG_TEXT(t, v.texte, ja);
    KATALOG_TEXT(t, v.texte, nein);
    // Read through t, not l: this map sits inside the "texte" object, beside the plain texts.
    v.texte.art = textKarte(t, QStringLiteral("art"));
    const JSONLeser arten = l.objektLeser(QStringLiteral("felder"));
    // The kinds come from the data itself, so a further kind under "felder" needs no change here.
    for (const QString& art : arten.objekt().schluessel()) {
        v.felder.insert(art, karte<Feld>(arten, art, [](const JSONLeser& f) {
                            Feld feld;
                            KATALOG_TEXT(f, feld, label);
                            // Without an "opts" object the optional stays unset. With one it is
                            // set even if all four members come back empty, and the defaulted
                            // comparison tells the two cases apart.
                            if (auto o = f.optObjekt(QStringLiteral("opts"))) {
                                Feld::Format fmt;
                                fmt.suffix = o->optText(QStringLiteral("suffix"));
                                fmt.format = o->optText(QStringLiteral("format"));
                                fmt.options = optTextKarte(*o, QStringLiteral("options"));
                                fmt.isDate = o->optWahr(QStringLiteral("isDate"));
                                feld.opts = fmt;
                            }
                            return feld;
                        }));
    }
    return v;
}

KatalogProjekt KatalogProjekt::lesen(const JSONLeser& l) {
    KatalogProjekt p;
    const JSONLeser a = l.objektLeser(QStringLiteral("anlage"));
    KATALOG_TEXT(a, p.anlage, leerTitel);
    KATALOG_TEXT(a, p.anlage, leerSatz);
    KATALOG_TEXT(a, p.anlage, nurGanz);
    KATALOG_TEXT(a, p.anlage, einheitDesHauses);
    KATALOG_TEXT(a, p.anlage, zumHaus);
    KATALOG_TEXT(a, p.anlage, anDiePortale);
    KATALOG_TEXT(a, p.anlage, fotosVomHaus);
    KATALOG_TEXT(a, p.anlage, ohnePreis);
    KATALOG_TEXT(a, p.anlage, frage);
    KATALOG_TEXT(a, p.anlage, einzelnName);
    KATALOG_TEXT(a, p.anlage, einzelnSatz);
    KATALOG_TEXT(a, p.anlage, ganzName);
    KATALOG_TEXT(a, p.anlage, ganzSatz);
    KATALOG_TEXT(a, p.anlage, vomHaus);
    KATALOG_TEXT(a, p.anlage, geerbtHinweis);
    KATALOG_TEXT(a, p.anlage, imWeb);
    KATALOG_TEXT(a, p.anlage, nichtEinzeln);
    KATALOG_TEXT(a, p.anlage, vermietet);
    KATALOG_TEXT(a, p.anlage, leerstehend);
    KATALOG_TEXT(a, p.anlage, nichtAngegeben);
    KATALOG_TEXT(a, p.anlage, doppelt);
    KATALOG_TEXT(a, p.anlage, kaltmiete);
    // leerTitel, leerSatz and geerbtHinweis exist in both structs, so reader and target must stay
    // paired: a with p.anlage, t with p.texte.
    const JSONLeser t = l.objektLeser(QStringLiteral("texte"));
    KATALOG_TEXT(t, p.texte, leerTitel);
    KATALOG_TEXT(t, p.texte, leerSatz);
    KATALOG_TEXT(t, p.texte, projektOffline);
    KATALOG_TEXT(t, p.texte, keineMitStand);
    KATALOG_TEXT(t, p.texte, verkaufsstand);
    KATALOG_TEXT(t, p.texte, vomProjekt);
    KATALOG_TEXT(t, p.texte, geerbtHinweis);
    KATALOG_TEXT(t, p.texte, fotosVomProjekt);
    KATALOG_TEXT(t, p.texte, zumProjekt);
    KATALOG_TEXT(t, p.texte, is24ImWeb);
    // Taken from the top-level object, unlike the texts above.
    KATALOG_TEXT(l, p, portalText);
    p.verkaufsstaende = liste<KatalogEintrag>(l, QStringLiteral("verkaufsstaende"), &KatalogEintrag::lesen);
    p.geerbteFelder = textListe(l, QStringLiteral("geerbteFelder"));
    return p;
}

QString KatalogProjekt::verkaufsstandTitel(const QString& stand) const {
    // The first entry with an exactly equal value wins, so list order decides between duplicates.
    // For "sold", an entry with the text "Verkauft" gives "Verkauft", and one without a text gives
    // "sold".
    for (const KatalogEintrag& e : verkaufsstaende)
        if (e.wert == stand) return e.text.value_or(e.wert);
    return stand;
}
