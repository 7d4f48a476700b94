#include "design/Knopfname.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

void knopfBenennen(QWidget* knopf, const QString& name, const QString& tipp) {
    if (!knopf) return;
    // The one place where a button's name becomes its tooltip.
    knopf->setToolTip(tipp.isEmpty() ? name : tipp);
    knopf->setAccessibleName(name);
}

namespace {

// Whether a label inside the button shows a text (a row or card that is one button).
bool zeigtBeschriftung(const QAbstractButton* k) {
    for (const QLabel* l : k->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().trimmed().isEmpty()) return true;
    return false;
}

// Whether the button shows no text of its own: a symbol alone.
bool nurSymbol(const QAbstractButton* k) {
    if (zeigtBeschriftung(k)) return false;
    if (const auto* t = qobject_cast<const QToolButton*>(k))
        return t->text().isEmpty() || (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull());
    if (qobject_cast<const QPushButton*>(k)) return k->text().isEmpty();
    // A button painted by its class: without a text of its own it shows what it paints.
    return k->text().isEmpty() && !k->icon().isNull();
}

QString name(const QAccessibleInterface* zugang) { return zugang ? zugang->text(QAccessible::Name) : QString(); }

QString beschreibung(const QAbstractButton* k) {
    if (!k->objectName().isEmpty()) return k->objectName();
    QString ort;
    for (const QWidget* w = k->parentWidget(); w && ort.isEmpty(); w = w->parentWidget())
        if (!w->objectName().isEmpty()) ort = w->objectName();
    return QStringLiteral("%1 in %2")
        .arg(QString::fromLatin1(k->metaObject()->className()), ort.isEmpty() ? QStringLiteral("?") : ort);
}

}  // namespace

QStringList unbenannteKnoepfe(const QWidget* wurzel) {
    QStringList fehlt;
    if (!wurzel || !wurzel->isVisible()) return fehlt;
    QList<QAbstractButton*> knoepfe = wurzel->findChildren<QAbstractButton*>();
    if (auto* selbst = qobject_cast<QAbstractButton*>(const_cast<QWidget*>(wurzel))) knoepfe.prepend(selbst);
    for (QAbstractButton* k : knoepfe) {
        if (!k->isVisible() || k->width() <= 0 || k->height() <= 0) continue;
        const QString n = name(QAccessible::queryAccessibleInterface(k));
        if (n.trimmed().isEmpty())
            fehlt << QStringLiteral("%1: ohne zugänglichen Namen").arg(beschreibung(k));
        else if (nurSymbol(k) && k->toolTip().trimmed().isEmpty())
            fehlt << QStringLiteral("%1: Symbol ohne Tooltip").arg(beschreibung(k));
    }
    return fehlt;
}
