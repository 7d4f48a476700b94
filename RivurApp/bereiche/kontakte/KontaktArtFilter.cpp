/*
 * Builds a filter button whose menu holds one exclusive choice, and keeps it in step with a kind
 * chosen elsewhere. bauen() makes the widgets once; zeigen() then sets symbol, checks and texts,
 * and art() turns a menu entry back into a kind.
 */
#include "bereiche/kontakte/KontaktArtFilter.h"

#include "design/Werkzeugknopf.h"

#include <QActionGroup>
#include <QMenu>

KontaktArtFilter KontaktArtFilter::bauen(const QList<KatalogEintrag>& arten, QWidget* eltern) {
    auto* knopf = new Werkzeugknopf(QStringLiteral("line.3.horizontal.decrease"), QStringLiteral("Filtern"), eltern);
    knopf->setObjectName(QStringLiteral("filtern"));
    knopf->setzeSchmalMoeglich(true);
    knopf->setPopupMode(QToolButton::InstantPopup);
    auto* menue = new QMenu(knopf);
    menue->setObjectName(QStringLiteral("filterMenue"));
    menue->addSection(QStringLiteral("Kontaktart"));
    auto* gruppe = new QActionGroup(menue);
    gruppe->setExclusive(true);
    auto* alle = menue->addAction(QStringLiteral("Alle Kontakte"));
    alle->setObjectName(QStringLiteral("art-alle"));
    alle->setCheckable(true);
    gruppe->addAction(alle);
    for (const KatalogEintrag& e : arten) {
        auto* a = menue->addAction(e.text.value_or(e.wert));
        a->setObjectName(QStringLiteral("art-") + e.wert);
        // The data tells a kind apart from "Alle Kontakte", which gets none; zeigen() and art()
        // both rely on that, so data on the first entry would turn it into a kind.
        a->setData(e.wert);
        a->setCheckable(true);
        gruppe->addAction(a);
    }
    knopf->setMenu(menue);
    return {knopf, gruppe};
}

void KontaktArtFilter::zeigen(const std::optional<QString>& art, const QList<KatalogEintrag>& katalog,
                              const std::function<QString(const KatalogEintrag&)>& text) const {
    knopf->setzeSymbol(art ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                           : QStringLiteral("line.3.horizontal.decrease"));
    for (QAction* a : arten->actions()) {
        if (!a->data().isValid()) {
            a->setChecked(!art);
            continue;
        }
        const QString wert = a->data().toString();
        // An entry whose kind is not in the passed catalog keeps the text it had.
        for (const KatalogEintrag& e : katalog)
            if (e.wert == wert) a->setText(text(e));
        a->setChecked(art == wert);
    }
}

std::optional<QString> KontaktArtFilter::art(const QAction* eintrag) {
    return eintrag->data().isValid() ? std::optional<QString>(eintrag->data().toString()) : std::nullopt;
}
