/*
 * Fills the photo studio and watermark structs from JSON and resolves ids to display texts.
 * lookTitel and reglerText search only what lesen stored and fall back to the id, so an unknown id
 * is shown as it stands.
 */
#include "katalog/KatalogFoto.h"
#include "kern/json/Streuwert.h"

using namespace KatalogLesen;

KatalogFotoStudio KatalogFotoStudio::lesen(const JSONLeser& l) {
    KatalogFotoStudio k;
    const auto regler = [](const JSONLeser& r) {
        return Regler{r.text(QStringLiteral("regler")), r.zahl(QStringLiteral("min")), r.zahl(QStringLiteral("max"))};
    };
    k.ton = liste<Regler>(l, QStringLiteral("ton"), regler);
    k.detail = liste<Regler>(l, QStringLiteral("detail"), regler);
    k.looks = liste<Look>(l, QStringLiteral("looks"), [](const JSONLeser& e) {
        return Look{e.text(QStringLiteral("id")), e.text(QStringLiteral("titel"))};
    });
    k.formate = liste<Format>(l, QStringLiteral("formate"), [](const JSONLeser& e) {
        return Format{e.text(QStringLiteral("id")), e.optZahl(QStringLiteral("verhaeltnis"))};
    });
    k.maxVerpixelt = l.ganz(QStringLiteral("maxVerpixelt"));
    k.texte = textKarte(l, QStringLiteral("texte"));
    k.werkzeuge = textKarte(l, QStringLiteral("werkzeuge"));
    // The key "regler" has two uses: inside a ton or detail entry it holds a single text, while
    // here on the section it is the map that reglerText searches first.
    k.regler = textKarte(l, QStringLiteral("regler"));
    return k;
}

QString KatalogFotoStudio::lookTitel(const QString& id) const {
    for (const Look& l : looks)
        if (l.id == id) return l.titel;
    return id;
}

QString KatalogFotoStudio::reglerText(const QString& id) const {
    // The iterator tests for presence, not content, so an empty text in regler still wins over one
    // in texte.
    if (auto it = regler.constFind(id); it != regler.constEnd()) return *it;
    return texte.value(id, id);
}

size_t qHash(const KatalogFotoStudio::Regler& r, size_t seed) noexcept {
    return (Streuwert(seed) << r.regler << r.min << r.max).wert();
}

KatalogWasserzeichen KatalogWasserzeichen::lesen(const JSONLeser& l) {
    return {textListe(l, QStringLiteral("anker")), textKarte(l, QStringLiteral("texte"))};
}
