#pragma once

#include "katalog/KatalogObjekt.h"

#include <QList>
#include <QString>
#include <QStringList>

// The catalog lookups of the listing model, each in one place.
namespace ObjektKatalogTexte {
// The first entry whose `wert` equals the raw value: its text, or its `wert` without one;
// the raw value itself when no entry matches.
QString eintragText(const QList<KatalogEintrag>& liste, const QString& roh);
// Label of a marketing state from the catalog's "vermarktungsstaende".
QString vermarktungsstandTitel(const QString& roh);
// Label of a unit sale state from the catalog's project section.
QString verkaufsstandTitel(const QString& roh);
// The listing-data keys a unit takes over from its project.
QStringList geerbteFelder();
}  // namespace ObjektKatalogTexte
