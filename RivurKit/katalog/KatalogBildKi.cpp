/*
 * Builds the settings for image editing from one JSON object in a single pass. lesen fills a fresh
 * KatalogBildKi key by key, hands each list entry to a small lambda as its own reader, and returns
 * the result by value.
 */
#include "katalog/KatalogBildKi.h"

using namespace KatalogLesen;

KatalogBildKi KatalogBildKi::lesen(const JSONLeser& l) {
    KatalogBildKi k;
    k.modi = liste<Modus>(l, QStringLiteral("modi"), [](const JSONLeser& m) {
        Modus x;
        KATALOG_TEXT(m, x, modus);
        KATALOG_TEXT(m, x, titel);
        KATALOG_TEXT(m, x, text);
        KATALOG_TEXT(m, x, gruppe);
        return x;
    });
    k.gruppen = liste<Gruppe>(l, QStringLiteral("gruppen"), [](const JSONLeser& g) {
        return Gruppe{g.text(QStringLiteral("wert")), g.text(QStringLiteral("titel"))};
    });
    k.mitBefund = textListe(l, QStringLiteral("mitBefund"));
    k.vorgehakt = listenKarte(l, QStringLiteral("vorgehakt"));
    k.unsicherSchwelle = l.zahl(QStringLiteral("unsicherSchwelle"));
    k.arten = liste<Art>(l, QStringLiteral("arten"), [](const JSONLeser& a) {
        return Art{a.text(QStringLiteral("art")), a.text(QStringLiteral("titel"))};
    });
    k.druckKante = l.ganz(QStringLiteral("druckKante"));
    // Without this section the optional stays empty and schwellen() supplies the struct defaults.
    // With it all four values are taken from the section, so a finished read leaves no default
    // such as kante = 128 in s.
    if (auto g = l.optObjekt(QStringLiteral("grundrissZustand"))) {
        GrundrissSchwellen s;
        s.kante = g->ganz(QStringLiteral("kante"));
        s.papierAnteil = g->zahl(QStringLiteral("papierAnteil"));
        s.gelbAb = g->zahl(QStringLiteral("gelbAb"));
        s.grauUnter = g->zahl(QStringLiteral("grauUnter"));
        k.grundrissZustand = s;
    }
    k.texte = textKarte(l, QStringLiteral("texte"));
    return k;
}
