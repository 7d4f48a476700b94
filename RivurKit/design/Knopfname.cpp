/*
 * Gives buttons their names and finds those that lack one. The naming side writes the tooltip and
 * the accessible name together; the checking side walks a shown widget tree, asks each visible
 * button for its accessible name and tooltip, and asks delegates for the buttons they paint.
 * Painted buttons are no widgets, so both their tooltips and the check rest on the list the
 * delegate returns for an item.
 */
#include "design/Knopfname.h"

#include "design/Kurzinfo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

void knopfBenennen(QWidget* knopf, const QString& name, const QString& tipp) {
    if (!knopf) return;
    // A button's name becomes its tooltip here, as plain text like every tooltip.
    Kurzinfo::setzen(*knopf, tipp.isEmpty() ? name : tipp);
    knopf->setAccessibleName(name);
}

namespace {

// Whether a label inside the button shows a text (a row or card that is one button).
bool zeigtBeschriftung(const QAbstractButton* k) {
    // The search goes through all levels below the button; hidden or blank labels do not count.
    for (const QLabel* l : k->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().trimmed().isEmpty()) return true;
    return false;
}

// Whether a button's text says nothing by itself: empty, or signs alone ("‹", "…", "+").
bool ohneWort(const QString& text) {
    // One letter or digit is enough: "+" and an empty text give true, "+1" gives false.
    for (const QChar c : text)
        if (c.isLetterOrNumber()) return false;
    return true;
}

// Whether the button shows no text of its own: a symbol alone.
bool nurSymbol(const QAbstractButton* k) {
    if (zeigtBeschriftung(k)) return false;
    // In icon-only style a tool button does not show its text, so even a worded text counts as a
    // symbol once an icon is set.
    if (const auto* t = qobject_cast<const QToolButton*>(k))
        return ohneWort(t->text()) || (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull());
    if (qobject_cast<const QPushButton*>(k)) return ohneWort(k->text());
    // A button painted by its class: without a text of its own it shows what it paints.
    return k->text().isEmpty() && !k->icon().isNull();
}

// A widget without an accessible interface counts as unnamed.
QString name(const QAccessibleInterface* zugang) { return zugang ? zugang->text(QAccessible::Name) : QString(); }

QString beschreibung(const QAbstractButton* k) {
    if (!k->objectName().isEmpty()) return k->objectName();
    QString ort;
    for (const QWidget* w = k->parentWidget(); w && ort.isEmpty(); w = w->parentWidget())
        if (!w->objectName().isEmpty()) ort = w->objectName();
    return QStringLiteral("%1 in %2")
        .arg(QString::fromLatin1(k->metaObject()->className()), ort.isEmpty() ? QStringLiteral("?") : ort);
}

QString ortVon(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty()) return w->objectName();
    return QStringLiteral("?");
}

// The painted buttons of the rows a view shows that have no name.
void gemalteOhneNamen(const QAbstractItemView* sicht, QStringList& fehlt) {
    // The interface is no QObject, hence dynamic_cast; a view whose delegate does not implement it
    // is skipped.
    const auto* knoepfe = dynamic_cast<const GemalteKnoepfe*>(sicht->itemDelegate());
    const QAbstractItemModel* modell = sicht->model();
    if (!knoepfe || !modell) return;
    const QRect sichtbar = sicht->viewport()->rect();
    // Only column 0 directly below the root index is checked; child rows of a tree are not
    // entered.
    for (int zeile = 0; zeile < modell->rowCount(sicht->rootIndex()); ++zeile) {
        const QModelIndex index = modell->index(zeile, 0, sicht->rootIndex());
        QStyleOptionViewItem option;
        option.initFrom(sicht->viewport());
        option.rect = sicht->visualRect(index);
        option.widget = sicht;
        // Rows scrolled out of the viewport are skipped, so the result depends on the scroll
        // position.
        if (!option.rect.intersects(sichtbar)) continue;
        for (const GemalterKnopf& k : knoepfe->gemalteKnoepfe(option, index))
            if (k.ort.intersects(sichtbar) && k.name.trimmed().isEmpty())
                fehlt << QStringLiteral("gemalter Knopf in %1, Zeile %2: ohne Namen").arg(ortVon(sicht)).arg(zeile + 1);
    }
}

}  // namespace

bool gemalteKurzinfo(const GemalteKnoepfe& knoepfe, QHelpEvent* e, QAbstractItemView* sicht,
                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    // False leaves the event to the caller, which can then fall back to its default handling.
    if (!e || !sicht || e->type() != QEvent::ToolTip) return false;
    for (const GemalterKnopf& k : knoepfe.gemalteKnoepfe(option, index))
        if (k.ort.contains(e->pos()) && !k.name.trimmed().isEmpty()) {
            // `ort` is in viewport coordinates, so the viewport must be the widget passed along
            // with it; only the tip's position is global.
            Kurzinfo::zeigen(e->globalPos(), k.name, sicht->viewport(), k.ort);
            return true;
        }
    return false;
}

QStringList unbenannteKnoepfe(const QWidget* wurzel) {
    QStringList fehlt;
    // A null or hidden root gives an empty list too, so the widget has to be on screen before an
    // empty result means anything.
    if (!wurzel || !wurzel->isVisible()) return fehlt;
    QList<QAbstractButton*> knoepfe = wurzel->findChildren<QAbstractButton*>();
    // findChildren leaves out the root itself, so it is put in front by hand; the same holds for
    // the views below.
    if (auto* selbst = qobject_cast<QAbstractButton*>(const_cast<QWidget*>(wurzel))) knoepfe.prepend(selbst);
    for (QAbstractButton* k : knoepfe) {
        if (!k->isVisible() || k->width() <= 0 || k->height() <= 0) continue;
        const QString n = name(QAccessible::queryAccessibleInterface(k));
        // The missing name is tested first, so a button gets at most one line even if its tooltip
        // is missing too.
        if (n.trimmed().isEmpty())
            fehlt << QStringLiteral("%1: ohne zugänglichen Namen").arg(beschreibung(k));
        else if (nurSymbol(k) && k->toolTip().trimmed().isEmpty())
            fehlt << QStringLiteral("%1: Symbol ohne Tooltip").arg(beschreibung(k));
    }
    QList<QAbstractItemView*> sichten = wurzel->findChildren<QAbstractItemView*>();
    if (auto* selbst = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(wurzel))) sichten.prepend(selbst);
    for (const QAbstractItemView* s : sichten)
        if (s->isVisible()) gemalteOhneNamen(s, fehlt);
    return fehlt;
}
