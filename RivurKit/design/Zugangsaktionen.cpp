/*
 * Lets a marked widget answer accessibility questions with an interface that offers its QActions
 * by their text. Attaching installs the factory once, marks the widget with a dynamic property and
 * drops an interface of another kind made earlier; the factory then builds the new one on the next
 * question. Names are worked out anew each time, so the widget's current actions count.
 */
#include "design/Zugangsaktionen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QWidget>

namespace {

constexpr const char* merkmal = "rivurZugangsaktionen";

class MitAktionen : public QAccessibleWidget {
public:
    explicit MitAktionen(QWidget* w)
        : QAccessibleWidget(w, qobject_cast<QAbstractButton*>(w) ? QAccessible::Button : QAccessible::Grouping) {}

    QString text(QAccessible::Text art) const override {
        QString t = QAccessibleWidget::text(art);
        // A button without an accessible name of its own is called by its label.
        if (art == QAccessible::Name && t.isEmpty())
            if (auto* knopf = qobject_cast<QAbstractButton*>(widget())) t = knopf->text();
        return t;
    }

    QStringList actionNames() const override {
        QStringList namen;
        if (!widget()->isEnabled()) return namen;
        if (qobject_cast<QAbstractButton*>(widget())) namen << pressAction();
        for (QAction* a : eigene()) namen << a->text();
        return namen;
    }

    void doAction(const QString& name) override {
        if (!widget()->isEnabled()) return;
        // The press name is taken before the widget's own actions are searched, and on a widget
        // that is no button it does nothing.
        if (name == pressAction()) {
            if (auto* knopf = qobject_cast<QAbstractButton*>(widget())) knopf->click();
            return;
        }
        // Uses the same filter as the listing, so an action hidden or disabled since then is not
        // run. Where two share a text, the first one runs.
        for (QAction* a : eigene())
            if (a->text() == name) {
                a->trigger();
                return;
            }
    }

private:
    QList<QAction*> eigene() const {
        QList<QAction*> liste;
        for (QAction* a : widget()->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->text().isEmpty()) liste << a;
        return liste;
    }
};

QAccessibleInterface* fabrik(const QString&, QObject* objekt) {
    // Decides by the property instead of the class name, so a widget of any class can be marked.
    if (!objekt || !objekt->isWidgetType() || !objekt->property(merkmal).toBool()) return nullptr;
    return new MitAktionen(static_cast<QWidget*>(objekt));
}

}  // namespace

namespace Zugangsaktionen {

void anbringen(QWidget& ziel) {
    static const bool eingetragen = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    Q_UNUSED(eingetragen);
    // Must be set before the query below, because the factory passes over unmarked widgets.
    ziel.setProperty(merkmal, true);
    // An interface made before (a change event of the widget's construction asks for one) is
    // dropped, so the next question gets this one.
    QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(&ziel);
    // A second call for the same widget finds the right kind already and keeps it.
    if (alt && !dynamic_cast<MitAktionen*>(alt)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

}  // namespace Zugangsaktionen
