/*
 * Makes the painted calendar grids readable for assistive technology, since their appointments and
 * days are not widgets of their own. A factory gives each grid canvas an interface whose children
 * form a tree: columns with blocks in the time grid, day cells with chips in the month grid. The
 * child elements are made on demand, cached in the canvas interface and deleted with it. They
 * store just a position or an id and look the rest up in the grid, so a cached element follows
 * changes and turns invalid when its subject is gone.
 */
#include "bereiche/termine/KalenderZugang.h"

#include "bereiche/termine/Monatsraster.h"
#include "bereiche/termine/TerminBlock.h"
#include "bereiche/termine/Zeitraster.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLocale>
#include <QPointer>

#include <functional>
#include <optional>

// What the elements read of the grids beyond their public interface.
struct KalenderZugang {
    static int spalten(const Zeitraster& z) { return int(z.m_spalten.size()); }
    // Qt's value() returns a default-constructed column for a position that does not exist, so the
    // result is then an empty list.
    static QList<Termin> termine(const Zeitraster& z, int spalte) { return z.m_spalten.value(spalte).termine; }
    static QDateTime tag(const Zeitraster& z, int spalte) { return z.m_spalten.value(spalte).tag; }
    static double spaltenBreite(const Zeitraster& z) { return z.breite(); }
    static QString zeitzoneTag(const Zeitraster& z, int spalte) {
        // The date is taken in the grid's time zone. Midnight at UTC+2 is 22:00 UTC on the day
        // before, so reading the date in UTC would name the wrong day.
        const QDate d = tag(z, spalte).toTimeZone(z.m_rechnung.zeitzone()).date();
        return QLocale().toString(d, QStringLiteral("dddd, d. MMMM"));
    }
    // Checks the range itself, because an element may still hold a day position that the grid no
    // longer has.
    static void tagOeffnen(Monatsraster& m, int i) {
        if (m.m_rueckrufe.tagOeffnen && i >= 0 && i < m.m_tage.size()) m.m_rueckrufe.tagOeffnen(m.m_tage[i]);
    }
    static void oeffnen(Monatsraster& m, const Termin& t) {
        if (m.m_rueckrufe.oeffnen) m.m_rueckrufe.oeffnen(t);
    }
};

namespace {

// An element drawn by a grid: it lives in its grid's cache and reads the grid at every call.
class Element : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Element(QWidget* flaeche, QAccessible::Role rolle, QStringList aktionen)
        : m_flaeche(flaeche), m_rolle(rolle), m_aktionen(std::move(aktionen)) {}

    // No QObject stands behind a painted element. Qt therefore cannot tie its lifetime to one, and
    // Kinder has to delete it.
    QObject* object() const override { return nullptr; }
    // The canvas is usually no native window, so the handle comes from its top-level widget.
    QWindow* window() const override { return m_flaeche ? m_flaeche->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return m_rolle; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) s.invalid = true;
        return s;
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Takes screen coordinates, as rect() returns them. Children without a frame on screen have an
    // empty rectangle and are not hit.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* k = child(i); k && k->rect().contains(x, y)) return k;
        return nullptr;
    }
    QRect rect() const override {
        // The subclasses' rechteck() reads the grid without a null check and relies on this test.
        if (!isValid()) return {};
        const QRectF r = rechteck();
        return QRect(m_flaeche->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
    }
    void* interface_cast(QAccessible::InterfaceType art) override {
        // Elements without actions do not offer the interface at all. The cast matters: with two
        // base classes the action part has its own address, which would be lost in a void pointer
        // made from "this" directly.
        if (art == QAccessible::ActionInterface && !m_aktionen.isEmpty())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return m_aktionen; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // The frame on the canvas.
    virtual QRectF rechteck() const = 0;
    // Becomes null when the widget is destroyed, which window() tests for.
    QPointer<QWidget> m_flaeche;

private:
    QAccessible::Role m_rolle;
    QStringList m_aktionen;
};

// The children of a grid's canvas, made on first ask and kept by key until the canvas goes.
class Kinder {
public:
    // Registered interfaces belong to Qt's registry, so they are deleted through it by id and not
    // with delete.
    ~Kinder() {
        for (QAccessible::Id id : std::as_const(m_ids)) QAccessible::deleteAccessibleInterface(id);
    }
    // Returns the same pointer for the same key, which the indexOfChild() methods need, as they
    // compare pointers. "machen" runs before the call returns, so callers may capture by
    // reference. Keys are not removed when an appointment disappears: its element stays, reports
    // itself invalid, and serves again if the id comes back.
    QAccessibleInterface* holen(const QString& schluessel, const std::function<QAccessibleInterface*()>& machen) {
        auto it = m_ids.constFind(schluessel);
        if (it != m_ids.constEnd()) return QAccessible::accessibleInterface(*it);
        QAccessibleInterface* neu = machen();
        m_ids.insert(schluessel, QAccessible::registerAccessibleInterface(neu));
        return neu;
    }

private:
    QHash<QString, QAccessible::Id> m_ids;
};

// --- The time grid ---

class ZeitrasterZugang;

// A block knows its appointment by id, not by position, so it stays the same element when the
// appointment moves to another time or day.
class BlockElement final : public Element {
public:
    BlockElement(Zeitraster& raster, ZeitrasterZugang& flaeche, QUuid id);
    // Valid as long as the grid lives and still has a block for the id; text() and rect() test
    // this before they read the block.
    bool isValid() const override { return m_raster && m_raster->block(m_id).has_value(); }
    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text art) const override {
        if (art != QAccessible::Name || !isValid()) return {};
        return m_raster->block(m_id)->barrierefreiText();
    }
    void doAction(const QString& aktion) override {
        // The name is passed on unchanged and not compared with the element's own list; the grid
        // decides what to do with it.
        if (m_raster) m_raster->barrierefreiAktion(m_id, aktion);
    }

private:
    QRectF rechteck() const override { return m_raster->blockRechteck(m_id).value_or(QRectF()); }
    QPointer<Zeitraster> m_raster;
    // A plain reference is enough: the canvas interface owns the cache that deletes this element,
    // so it outlives it.
    ZeitrasterZugang& m_zugang;
    QUuid m_id;
};

// A column is known by its position. After a change of the shown period the same element stands
// for the new day in that place.
class SpaltenElement final : public Element {
public:
    SpaltenElement(Zeitraster& raster, ZeitrasterZugang& zugang, int spalte)
        : Element(&raster.flaeche(), QAccessible::Grouping, {}),
          m_raster(&raster),
          m_zugang(zugang),
          m_spalte(spalte) {}
    // When the grid goes from seven columns to one, the elements at positions 1 to 6 stay cached
    // but become invalid.
    bool isValid() const override { return m_raster && m_spalte < KalenderZugang::spalten(*m_raster); }
    QAccessibleInterface* parent() const override;
    int childCount() const override { return isValid() ? int(KalenderZugang::termine(*m_raster, m_spalte).size()) : 0; }
    QAccessibleInterface* child(int i) const override;
    int indexOfChild(const QAccessibleInterface* kind) const override;
    QString text(QAccessible::Text art) const override {
        if (art != QAccessible::Name || !isValid()) return {};
        return QStringLiteral("Neuer Termin am ") + KalenderZugang::zeitzoneTag(*m_raster, m_spalte);
    }
    void doAction(const QString&) override {}

private:
    QRectF rechteck() const override {
        const double w = KalenderZugang::spaltenBreite(*m_raster);
        // Columns lie side by side to the right of the gutter: with a width of 100, column 2
        // starts at the gutter plus 200. The top margin is left out.
        return {Zeitraster::rinne + m_spalte * w, Zeitraster::obenRand, w, Zeitraster::leinwandHoehe};
    }
    QPointer<Zeitraster> m_raster;
    ZeitrasterZugang& m_zugang;
    int m_spalte;
};

// The canvas: the widget's own element with the day columns as children.
class ZeitrasterZugang final : public QAccessibleWidget {
public:
    ZeitrasterZugang(QWidget* flaeche, Zeitraster* raster) : QAccessibleWidget(flaeche), m_raster(raster) {}

    int childCount() const override { return m_raster ? KalenderZugang::spalten(*m_raster) : 0; }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        // Keys share one cache, so a prefix keeps the kinds apart: "s" and the position for
        // columns, "b" and the id for blocks.
        return kinder.holen(QStringLiteral("s%1").arg(i),
                            [&] { return new SpaltenElement(*m_raster, const_cast<ZeitrasterZugang&>(*this), i); });
    }
    // The search goes through child(), which creates elements that are missing, and finds a match
    // because cached pointers do not change.
    int indexOfChild(const QAccessibleInterface* kind) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == kind) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* k = child(i); k->rect().contains(x, y)) return k;
        return nullptr;
    }
    // Does not check that the appointment exists, and it reads the grid pointer:
    // SpaltenElement::child() calls it with an id just taken from a living grid.
    QAccessibleInterface* block(const QUuid& id) const {
        return kinder.holen(QStringLiteral("b") + id.toString(QUuid::WithoutBraces),
                            [&] { return new BlockElement(*m_raster, const_cast<ZeitrasterZugang&>(*this), id); });
    }
    // The column an appointment stands in now.
    int spalteVon(const QUuid& id) const {
        // The columns are searched anew at each call, because an appointment may have moved since
        // its element was made. The first column that holds the id wins.
        for (int i = 0; i < childCount(); ++i)
            for (const Termin& t : KalenderZugang::termine(*m_raster, i))
                if (t.id == id) return i;
        return -1;
    }

    // Mutable, because Qt's child() is const while the first ask has to add an element.
    mutable Kinder kinder;

private:
    QPointer<Zeitraster> m_raster;
};

BlockElement::BlockElement(Zeitraster& raster, ZeitrasterZugang& zugang, QUuid id)
    : Element(&raster.flaeche(), QAccessible::Button,
              {QStringLiteral("Öffnen"), QStringLiteral("15 Minuten länger"), QStringLiteral("15 Minuten kürzer")}),
      m_raster(&raster),
      m_zugang(zugang),
      m_id(id) {}

// An appointment no longer in any column reports the canvas as its parent, so the chain upwards
// does not break.
QAccessibleInterface* BlockElement::parent() const {
    const int i = m_zugang.spalteVon(m_id);
    return i < 0 ? static_cast<QAccessibleInterface*>(&m_zugang) : m_zugang.child(i);
}

QAccessibleInterface* SpaltenElement::parent() const { return &m_zugang; }

QAccessibleInterface* SpaltenElement::child(int i) const {
    // Guards the access to the grid, which may have been destroyed while the element is still
    // cached.
    if (!isValid()) return nullptr;
    const QList<Termin> liste = KalenderZugang::termine(*m_raster, m_spalte);
    return i >= 0 && i < liste.size() ? m_zugang.block(liste[i].id) : nullptr;
}

int SpaltenElement::indexOfChild(const QAccessibleInterface* kind) const {
    for (int i = 0; i < childCount(); ++i)
        if (child(i) == kind) return i;
    return -1;
}

// --- The month grid ---

class MonatsrasterZugang;

// A chip is known by day and id together. Its place in the day is looked up for each call, so it
// may change when other appointments come or go.
class ChipElement final : public Element {
public:
    ChipElement(Monatsraster& raster, MonatsrasterZugang& zugang, int tag, QUuid id)
        : Element(&raster, QAccessible::Button, {QAccessibleActionInterface::pressAction()}),
          m_raster(&raster),
          m_zugang(zugang),
          m_tag(tag),
          m_id(id) {}
    bool isValid() const override { return m_raster && index() >= 0; }
    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text art) const override {
        if (art != QAccessible::Name || !isValid()) return {};
        return m_raster->termineAm(m_tag).value(index()).titel;
    }
    void doAction(const QString& aktion) override {
        // Any action name but the press action is ignored, and so is a press on a chip that no
        // longer shows.
        if (aktion == pressAction() && isValid())
            KalenderZugang::oeffnen(*m_raster, m_raster->termineAm(m_tag).value(index()));
    }
    // The appointment's place in its day, while its chip shows.
    int index() const {
        if (!m_raster) return -1;
        const QList<Termin> liste = m_raster->termineAm(m_tag);
        // The place counts all appointments of the day, hidden ones included, because chip() is
        // asked with that number. An appointment without a chip gives -1, which makes the element
        // invalid.
        for (int j = 0; j < liste.size(); ++j)
            if (liste[j].id == m_id) return m_raster->chip(m_tag, j) ? j : -1;
        return -1;
    }

private:
    // rect() has already checked isValid(), so the index is at least 0 here.
    QRectF rechteck() const override { return m_raster->chip(m_tag, index()).value_or(QRectF()); }
    QPointer<Monatsraster> m_raster;
    MonatsrasterZugang& m_zugang;
    int m_tag;
    QUuid m_id;
};

// A day cell can be pressed to open the day and has the visible chips as its children.
class TagElement final : public Element {
public:
    TagElement(Monatsraster& raster, MonatsrasterZugang& zugang, int tag)
        : Element(&raster, QAccessible::Cell, {QAccessibleActionInterface::pressAction()}),
          m_raster(&raster),
          m_zugang(zugang),
          m_tag(tag) {}
    bool isValid() const override { return m_raster && m_tag < m_raster->tage().size(); }
    QAccessibleInterface* parent() const override;
    // The chips that show.
    QList<Termin> chips() const {
        QList<Termin> liste;
        if (!isValid()) return liste;
        const QList<Termin> alle = m_raster->termineAm(m_tag);
        // With five appointments of which the first three have a chip, the cell has three
        // children; the other two are not offered as elements.
        for (int j = 0; j < alle.size(); ++j)
            if (m_raster->chip(m_tag, j)) liste.append(alle[j]);
        return liste;
    }
    int childCount() const override { return int(chips().size()); }
    QAccessibleInterface* child(int i) const override;
    int indexOfChild(const QAccessibleInterface* kind) const override {
        // Compares positions among the visible chips, which can differ from ChipElement::index()
        // when an earlier appointment has no chip.
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == kind) return i;
        return -1;
    }
    QString text(QAccessible::Text art) const override {
        if (art != QAccessible::Name || !isValid()) return {};
        return m_raster->barrierefreiText(m_tag);
    }
    void doAction(const QString& aktion) override {
        // Testing the grid pointer is enough here, since tagOeffnen() checks the day's range.
        if (aktion == pressAction() && m_raster) KalenderZugang::tagOeffnen(*m_raster, m_tag);
    }

private:
    QRectF rechteck() const override { return m_raster->zelle(m_tag); }
    QPointer<Monatsraster> m_raster;
    MonatsrasterZugang& m_zugang;
    int m_tag;
};

// The month grid paints on itself, so the interface belongs to the grid widget and not to a
// separate canvas.
class MonatsrasterZugang final : public QAccessibleWidget {
public:
    explicit MonatsrasterZugang(Monatsraster* raster) : QAccessibleWidget(raster), m_raster(raster) {}

    int childCount() const override { return m_raster ? int(m_raster->tage().size()) : 0; }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        // The key is the cell's position, not its date: after paging to another month the same
        // elements describe the new days.
        return kinder.holen(QStringLiteral("t%1").arg(i),
                            [&] { return new TagElement(*m_raster, const_cast<MonatsrasterZugang&>(*this), i); });
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == kind) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* k = child(i); k->rect().contains(x, y)) return k;
        return nullptr;
    }
    QAccessibleInterface* chip(int tag, const QUuid& id) const {
        // The day is part of the key, as in "c5:" followed by the id. An appointment listed on two
        // days thus gets two elements, each with its own cell as parent and its own frame.
        return kinder.holen(QStringLiteral("c%1:").arg(tag) + id.toString(QUuid::WithoutBraces), [&] {
            return new ChipElement(*m_raster, const_cast<MonatsrasterZugang&>(*this), tag, id);
        });
    }

    mutable Kinder kinder;

private:
    QPointer<Monatsraster> m_raster;
};

// Defined after MonatsrasterZugang, because the bodies need the complete class. If the day has
// left the grid, child() returns null.
QAccessibleInterface* ChipElement::parent() const { return m_zugang.child(m_tag); }
QAccessibleInterface* TagElement::parent() const { return &m_zugang; }

QAccessibleInterface* TagElement::child(int i) const {
    // One copy of the visible chips serves both the range check and the access, so the two cannot
    // disagree.
    const QList<Termin> liste = chips();
    return i >= 0 && i < liste.size() ? m_zugang.chip(m_tag, liste[i].id) : nullptr;
}

// Qt asks with the object's class name and then with those of its base classes; null lets it go
// on.
QAccessibleInterface* fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("Monatsraster"))
        if (auto* m = qobject_cast<Monatsraster*>(objekt)) return new MonatsrasterZugang(m);
    // The canvas is a plain QWidget, so its object name tells it apart. A rename there must be
    // repeated here, or the time grid loses its elements.
    if (klasse == QLatin1String("QWidget") && objekt->objectName() == QLatin1String("zeitrasterFlaeche")) {
        // The canvas sits in the scroll view's viewport; its grid is further up.
        for (QObject* o = objekt->parent(); o; o = o->parent())
            if (auto* z = qobject_cast<Zeitraster*>(o)) return new ZeitrasterZugang(static_cast<QWidget*>(objekt), z);
    }
    return nullptr;
}

}  // namespace

// May be called repeatedly: the static initialiser installs the factory the first time. Call it
// before a grid's interface is first asked for, because Qt keeps the interface it has made for an
// object.
void kalenderZugangAnmelden() {
    static const bool angemeldet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    Q_UNUSED(angemeldet);
}
