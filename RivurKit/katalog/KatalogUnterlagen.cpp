/*
 * Decodes four catalog sections into plain structs, mostly text maps and text lists. No key is
 * read through an optional reader, so a section is either filled completely or the exception
 * leaves lesen. Only the valuation section keeps some values as raw JSON for later use.
 */
#include "katalog/KatalogUnterlagen.h"

using namespace KatalogLesen;

KatalogImportPruefung KatalogImportPruefung::lesen(const JSONLeser& l) {
    KatalogImportPruefung k;
    k.grundfelder = textKarte(l, QStringLiteral("grundfelder"));
    k.stand = textKarte(l, QStringLiteral("stand"));
    k.zuerst = l.ganz(QStringLiteral("zuerst"));
    k.texte = textKarte(l, QStringLiteral("texte"));
    return k;
}

KatalogUnterlagen KatalogUnterlagen::lesen(const JSONLeser& l) {
    KatalogUnterlagen k;
    k.texte = textKarte(l, QStringLiteral("texte"));
    k.gruppen = textKarte(l, QStringLiteral("gruppen"));
    k.uebernahme = textKarte(l, QStringLiteral("uebernahme"));
    k.angenommen = textListe(l, QStringLiteral("angenommen"));
    k.maxBytes = l.ganz(QStringLiteral("maxBytes"));
    k.textbausteine = textKarte(l, QStringLiteral("textbausteine"));
    return k;
}

// Since texte and pdfLabels keep whatever kind they have, code using them must handle each kind.
// For leer, a temporary reader is built just for the check in its constructor; it gets the path so
// that the error names the key.
KatalogBewertung KatalogBewertung::lesen(const JSONLeser& l) {
    KatalogBewertung k;
    // Both trees take any JSON value, null included; only a missing key fails.
    k.texte = l.wert(QStringLiteral("texte"));
    k.objektarten = textListe(l, QStringLiteral("objektarten"));
    k.zustaende = textListe(l, QStringLiteral("zustaende"));
    k.energieklassen = textListe(l, QStringLiteral("energieklassen"));
    k.laender = textListe(l, QStringLiteral("laender"));
    k.teile = textListe(l, QStringLiteral("teile"));
    // Checks only that each weight is a number, not its range, the sum or a match with teile.
    k.gewichte = zahlKarte(l, QStringLiteral("gewichte"));
    k.denkschritte = textListe(l, QStringLiteral("denkschritte"));
    // Read leniently later; only a value that is not an object fails.
    k.leer = l.wert(QStringLiteral("leer"));
    (void)JSONLeser(k.leer, l.pfad(QStringLiteral("leer")));
    k.pdfLabels = l.wert(QStringLiteral("pdfLabels"));
    return k;
}

KatalogCheckliste KatalogCheckliste::lesen(const JSONLeser& l) {
    // Initializers in braces run left to right, so a fault in standard is reported before one in
    // meldungen.
    return {textListe(l, QStringLiteral("standard")), textKarte(l, QStringLiteral("meldungen"))};
}
