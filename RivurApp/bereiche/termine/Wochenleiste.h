#pragma once

#include "model/Kalenderrechnung.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

// The narrow day view's strip of the chosen day's week, Monday to Sunday: the one-letter German
// weekday, the day number (a circle on the chosen day, gold for today) and a dot on days with
// appointments. A click chooses a day; a swipe of more than 24 points, more sideways than up or
// down, moves a week.
class Wochenleiste : public QWidget {
    Q_OBJECT
public:
    explicit Wochenleiste(QWidget* eltern = nullptr);

    void setzen(const QDateTime& anker, const Kalenderrechnung& rechnung,
                std::function<bool(const QDateTime&)> hatTermine, const QDateTime& jetzt);
    void setzeWaehlen(std::function<void(const QDateTime&)> waehlen) { m_waehlen = std::move(waehlen); }

    QList<QDateTime> tage() const;
    // The day a swipe with this translation chooses; none when it does not count.
    static std::optional<QDateTime> wischZiel(const QDateTime& anker, const QPointF& weg, const Kalenderrechnung& r);
    // The cell of a day, for clicks.
    QRectF zelle(int i) const;
    // "Montag, 3. März" in the user's locale.
    static QString barrierefreiText(const QDateTime& tag, const Kalenderrechnung& r);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QDateTime m_anker;
    Kalenderrechnung m_rechnung;
    QDateTime m_jetzt;
    std::function<bool(const QDateTime&)> m_hatTermine;
    std::function<void(const QDateTime&)> m_waehlen;
    std::optional<QPointF> m_druck;
};
