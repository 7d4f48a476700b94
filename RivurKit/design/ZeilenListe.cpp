/*
 * Gives each row of the list an accessible interface that carries the list's named actions. The
 * list's interface is built by a factory that the first constructed list installs; it makes a
 * row's interface when asked for that child and hands out the same one while the row lives. A row
 * keeps no actions of its own: it asks the list which ones it offers and passes the chosen name
 * back to be run. Actions may therefore be added, replaced or filtered at any time, and the next
 * question sees the change.
 */
#include "design/ZeilenListe.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// One row: no object of its own, so the list's interface owns and registers it.
class ZeileZugang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ZeileZugang(ZeilenListe* liste, const QModelIndex& index) : m_liste(liste), m_index(index) {}

    // Turns false by itself when the list is destroyed (QPointer) or the row leaves the model
    // (persistent index). The methods below that read the row check it first, because an assistive
    // tool may hold the interface longer than either lives.
    bool isValid() const override { return m_liste && m_index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_liste ? m_liste->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_liste.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text art) const override {
        if (!isValid()) return {};
        if (art == QAccessible::Name) {
            // A text made for screen readers wins; a model that gives none has the visible text
            // read out.
            const QString text = m_index.data(Qt::AccessibleTextRole).toString();
            return text.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : text;
        }
        if (art == QAccessible::Description) return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override {
        if (!isValid()) return {};
        // visualRect counts from the viewport's corner, while an accessible rect is in screen
        // coordinates.
        const QRect r = m_liste->visualRect(m_index);
        return QRect(m_liste->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        // The current row counts as focused only while the list itself has the keyboard focus.
        s.focused = m_liste->hasFocus() && m_liste->currentIndex() == m_index;
        s.selected = m_liste->selectionModel() && m_liste->selectionModel()->isSelected(m_index);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType art) override {
        // The action interface is a second base class, so it must be handed out by a cast to that
        // base; without this, Qt finds no actions on the row.
        return art == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return isValid() ? m_liste->zugangsAktionen(m_index) : QStringList(); }
    void doAction(const QString& name) override {
        if (isValid()) m_liste->zugangsAktionAusfuehren(name, m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The persistent index moves with its row: after an insertion above, the interface made for
    // row 2 matches the index of row 3.
    bool zeigtAuf(const QModelIndex& index) const { return m_index == index; }

private:
    QPointer<ZeilenListe> m_liste;
    QPersistentModelIndex m_index;
};

// The list: its children are the rows of the root, made when asked and kept while their row
// lives.
class ZeilenListeZugang : public QAccessibleWidget {
public:
    explicit ZeilenListeZugang(ZeilenListe* liste) : QAccessibleWidget(liste, QAccessible::List) {}
    // The row interfaces have no QObject whose end would remove them from Qt's registry, so they
    // are deleted here by id.
    ~ZeilenListeZugang() override {
        for (const QAccessible::Id id : std::as_const(m_zeilen)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override {
        const ZeilenListe* l = liste();
        return l && l->model() ? l->model()->rowCount(l->rootIndex()) : 0;
    }

    QAccessibleInterface* child(int zeile) const override {
        ZeilenListe* l = liste();
        // Also covers the empty list, where childCount is 0 and every row number is out of range.
        if (!l || !l->model() || zeile < 0 || zeile >= childCount()) return nullptr;
        const QModelIndex index = l->model()->index(zeile, l->modelColumn(), l->rootIndex());
        // Clears dead rows first, so the search below meets only interfaces whose row still
        // exists. The cast there holds because m_zeilen takes in nothing but the ids of the
        // ZeileZugang objects registered below.
        aufraeumen();
        for (const QAccessible::Id id : std::as_const(m_zeilen)) {
            auto* z = static_cast<ZeileZugang*>(QAccessible::accessibleInterface(id));
            if (z && z->zeigtAuf(index)) return z;
        }
        auto* neu = new ZeileZugang(l, index);
        m_zeilen.append(QAccessible::registerAccessibleInterface(neu));
        return neu;
    }

    int indexOfChild(const QAccessibleInterface* kind) const override {
        // Comparing pointers works because child returns the same object for the same row. Asking
        // also creates the interfaces of the rows before the match.
        for (int i = 0, n = childCount(); i < n; ++i)
            if (child(i) == kind) return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        ZeilenListe* l = liste();
        if (!l) return nullptr;
        const QModelIndex index = l->indexAt(l->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    ZeilenListe* liste() const { return static_cast<ZeilenListe*>(widget()); }
    // Rows that left the model lose their interface.
    void aufraeumen() const {
        // Runs from the end, so removing an entry shifts only those already looked at: with the
        // last two of three ids dead, i = 2 and i = 1 remove them and i = 0 keeps the first.
        for (qsizetype i = m_zeilen.size() - 1; i >= 0; --i) {
            QAccessibleInterface* z = QAccessible::accessibleInterface(m_zeilen[i]);
            if (z && z->isValid()) continue;
            QAccessible::deleteAccessibleInterface(m_zeilen[i]);
            m_zeilen.removeAt(i);
        }
    }

    // Mutable because the const child fills and clears it on demand.
    mutable QList<QAccessible::Id> m_zeilen;
};

// Qt asks with the object's class name and then with those of its base classes, so a subclass of
// the list is served too. A null answer leaves the object to other factories.
QAccessibleInterface* zugangFabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String(ZeilenListe::staticMetaObject.className()) && objekt && objekt->isWidgetType())
        return new ZeilenListeZugang(static_cast<ZeilenListe*>(objekt));
    return nullptr;
}

}  // namespace

ZeilenListe::ZeilenListe(QWidget* eltern) : QListView(eltern) {
    // The static initialiser runs once per process, so further lists don't install the factory
    // again.
    static const bool eingetragen = [] {
        QAccessible::installFactory(zugangFabrik);
        return true;
    }();
    Q_UNUSED(eingetragen);
}

// m_namen and m_aktionen run in parallel: the action at position i belongs to the name at position
// i, so both must change together. A known name keeps its place and only its action is replaced.
void ZeilenListe::zugangsAktion(const QString& name, Aktion aktion) {
    const qsizetype i = m_namen.indexOf(name);
    if (i >= 0) {
        m_aktionen[i] = std::move(aktion);
        return;
    }
    m_namen.append(name);
    m_aktionen.append(std::move(aktion));
}

QStringList ZeilenListe::zugangsAktionen(const QModelIndex& index) const {
    return !m_mit || m_mit(index) ? m_namen : QStringList();
}

bool ZeilenListe::zugangsAktionAusfuehren(const QString& name, const QModelIndex& index) {
    const qsizetype i = m_namen.indexOf(name);
    // The filter is asked again here, since a row may have stopped offering its actions after they
    // were listed. An index of another model is refused as well.
    if (i < 0 || !index.isValid() || index.model() != model() || (m_mit && !m_mit(index))) return false;
    m_aktionen[i](index);
    return true;
}
