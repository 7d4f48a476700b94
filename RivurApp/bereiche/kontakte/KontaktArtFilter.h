#pragma once

#include "katalog/Katalog.h"

#include <QString>

#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QWidget;
class Werkzeugknopf;

// The contacts' "Filtern" button with its menu of kinds ("Alle Kontakte" and one checkable
// entry per catalog kind, the kind as the entry's data), shared by the list and the table.
struct KontaktArtFilter {
    Werkzeugknopf* knopf;
    QActionGroup* arten;

    static KontaktArtFilter bauen(const QList<KatalogEintrag>& arten, QWidget* eltern);
    // The chosen kind (none: all) as the entry's check and the button's symbol, each entry with
    // its text (`text`, with its count).
    void zeigen(const std::optional<QString>& art, const QList<KatalogEintrag>& katalog,
                const std::function<QString(const KatalogEintrag&)>& text) const;
    // The kind an entry stands for (none: all).
    static std::optional<QString> art(const QAction* eintrag);
};
