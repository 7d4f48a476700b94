/*
 * Moves a table's column arrangement between its header and the settings, and builds the menu that
 * hides or shows columns; menu changes reach the settings only if `geaendert` sees to it, for
 * instance through `merken`.
 */
#include "modell/SpaltenAnordnung.h"

#include "design/Tabelle.h"
#include "kern/Einstellungen.h"

#include <QMenu>

namespace SpaltenAnordnung {

void laden(Tabelle& tabelle, const Einstellungen& einstellungen, const QString& schluessel, int fest) {
    if (auto stand = einstellungen.daten(schluessel)) tabelle.anordnungLaden(*stand);
    // Must follow the restore, which may itself have hidden `fest`.
    tabelle.kopf()->setSectionHidden(fest, false);
}

void merken(const Tabelle& tabelle, Einstellungen& einstellungen, const QString& schluessel) {
    einstellungen.setzenDaten(schluessel, tabelle.anordnung());
}

QMenu* menu(Tabelle& tabelle, const QStringList& kennungen, int fest, Fest wie, std::function<void()> geaendert,
            QWidget* eltern) {
    TabellenKopf& kopfzeile = *tabelle.kopf();
    auto* m = new QMenu(eltern);
    m->setObjectName(QStringLiteral("spaltenMenu"));
    QAbstractItemModel* modell = kopfzeile.model();
    const int anzahl = modell ? modell->columnCount() : 0;
    QHeaderView* k = &kopfzeile;
    // Without a model the menu stays empty; a column beyond the end of `kennungen` gets no entry.
    for (int s = 0; s < anzahl && s < kennungen.size(); ++s) {
        if (s == fest && wie == Fest::fehlt) continue;
        QAction* a = m->addAction(modell->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString());
        a->setObjectName(QStringLiteral("spalte-") + kennungen[s]);
        a->setCheckable(true);
        // Set before the connect below, so filling the menu does not call `geaendert`.
        a->setChecked(!kopfzeile.isSectionHidden(s));
        if (s == fest) {
            a->setEnabled(false);
            continue;
        }
        // With `m` as context the connection ends with the menu.
        QObject::connect(a, &QAction::toggled, m, [k, s, geaendert](bool an) {
            k->setSectionHidden(s, !an);
            if (geaendert) geaendert();
        });
    }
    return m;
}

}  // namespace SpaltenAnordnung
