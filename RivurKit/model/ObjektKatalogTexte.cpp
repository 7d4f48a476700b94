#include "model/ObjektKatalogTexte.h"

namespace ObjektKatalogTexte {

QString vermarktungsstandTitel(const QString& roh) {
    // German fallback until the catalog is wired in.
    if (roh == QStringLiteral("akquise")) return QStringLiteral("Akquise");
    if (roh == QStringLiteral("in_vermarktung")) return QStringLiteral("In Vermarktung");
    if (roh == QStringLiteral("reserviert")) return QStringLiteral("Reserviert");
    if (roh == QStringLiteral("verkauft")) return QStringLiteral("Verkauft");
    return roh;
}

}  // namespace ObjektKatalogTexte
