#pragma once

#include <QLayout>
#include <QList>

#include <optional>

// A flow layout: items left to right, wrapping to a new row when the next item would pass the
// right edge. Every row is as tall as its tallest item, whose neighbours are centred on it.
// Items are measured by their size hint on every pass; nothing is cached between passes.
class Umbruch : public QLayout {
public:
    // `zeilenAbstand` is the gap between rows; without it rows are `abstand` apart.
    explicit Umbruch(qreal abstand, std::optional<qreal> zeilenAbstand = std::nullopt, QWidget* eltern = nullptr);
    ~Umbruch() override;

    qreal abstand() const { return m_abstand; }
    qreal zeilenAbstand() const { return m_zeilenAbstand.value_or(m_abstand); }

    // The size needed for a proposed width (none: every item in one row).
    QSizeF groesseFuer(std::optional<qreal> breite) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_elemente.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rechteck) override;

private:
    QList<QLayoutItem*> m_elemente;
    qreal m_abstand;
    std::optional<qreal> m_zeilenAbstand;
};
