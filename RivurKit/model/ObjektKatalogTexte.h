#pragma once

#include <QString>

// The catalog texts the listing model shows, each in one place.
namespace ObjektKatalogTexte {
// Label of a marketing state from the catalog's "vermarktungsstaende"; the raw text without an entry.
QString vermarktungsstandTitel(const QString& roh);
}  // namespace ObjektKatalogTexte
