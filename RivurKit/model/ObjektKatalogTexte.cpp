/*
 * Both title functions run the same linear search over a list from the application's standard
 * catalog, so a state it does not know appears as its raw value rather than as an empty label.
 */
#include "model/ObjektKatalogTexte.h"

#include "katalog/Katalog.h"

namespace ObjektKatalogTexte {

QString eintragText(const QList<KatalogEintrag>& liste, const QString& roh) {
    for (const KatalogEintrag& e : liste)
        if (e.wert == roh) return e.text.value_or(e.wert);
    return roh;
}

QString vermarktungsstandTitel(const QString& roh) { return eintragText(Katalog::standard().vermarktungsstaende, roh); }

QString verkaufsstandTitel(const QString& roh) { return eintragText(Katalog::standard().projekt.verkaufsstaende, roh); }

QStringList geerbteFelder() { return Katalog::standard().projekt.geerbteFelder; }

}  // namespace ObjektKatalogTexte
