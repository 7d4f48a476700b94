#pragma once

#include <QLayout>
#include <QList>

#include <utility>

// The layout of a bubble, its surface and the proposal card: the items one below the other,
// `abstand` apart (hidden ones left out), each the whole width inside the margins and as tall as
// its height for that width (its size hint's height when it has none), as a vertical box layout
// places them in a widget as tall as its height for its width. Measuring a width asks each item
// for its height at that width only, never for the size hints of all it holds (a box layout asks
// the whole tree for them first), and the height is kept per width until the layout is
// invalidated. With `anliegend` each item is as wide as its size hint, at most the width there
// is and at least its smallest size, and stands at the right edge (the agent's own bubble).
class ChatSaeule : public QLayout {
public:
    explicit ChatSaeule(QWidget* eltern = nullptr, int abstand = 0);
    ~ChatSaeule() override;

    void setzeAnliegend(bool ja);
    // Puts `w` in at `stelle` (as a vertical box layout's insertWidget).
    void einfuegen(int stelle, QWidget* w);
    // A layout as one of the items (as a box layout's addLayout).
    void anfuegen(QLayout* l);

    void setSpacing(int abstand) override;
    int spacing() const override { return m_abstand; }
    void addItem(QLayoutItem* element) override;
    int count() const override { return int(m_elemente.size()); }
    QLayoutItem* itemAt(int index) const override { return m_elemente.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rechteck) override;
    void invalidate() override;

private:
    // The width an item takes of `breite`, and its height there.
    int breiteFuer(QLayoutItem* element, int breite) const;
    static int hoeheVon(QLayoutItem* element, int breite);

    QList<QLayoutItem*> m_elemente;
    int m_abstand;
    bool m_anliegend = false;
    // Whether the items stand where the last pass put them.
    bool m_gelegt = false;
    mutable QList<std::pair<int, int>> m_hoehen;
};
