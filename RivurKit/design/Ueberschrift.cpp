/*
 * Replaces a widget's accessibility element with one that has the heading role; a widget already
 * marked is left as it is.
 */
#include "design/Ueberschrift.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

class UeberschriftZugang final : public QAccessibleWidget {
public:
    explicit UeberschriftZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Heading) {}
    QString text(QAccessible::Text art) const override {
        // An accessible name set on the widget, and other kinds of text, go to Qt's own answer.
        if (art == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* l = qobject_cast<const QLabel*>(widget())) return l->text();
        return QAccessibleWidget::text(art);
    }
};

}  // namespace

void alsUeberschrift(QWidget* beschriftung) {
    // A label has its element from its first text on (Qt's own for labels); it is replaced.
    if (QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(beschriftung)) {
        if (alt->role() == QAccessible::Heading) return;
        // Qt keeps one element per object, so the old one must go before the new one is
        // registered.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
    }
    QAccessible::registerAccessibleInterface(new UeberschriftZugang(beschriftung));
}
