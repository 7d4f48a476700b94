#pragma once

#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QUuid>

#include <functional>
#include <optional>

class QSpacerItem;
class QVBoxLayout;

// A conversation column: a scroll area of bubble widgets anchored at the bottom, one bubble
// per message id, reused while its id stays. A conversation holds a few hundred messages at
// most and its answers carry cards with their own state, so its bubbles are real widgets rather
// than an item view's painted rows; only the ones that come into view are made: a conversation
// opens with its newest `schritt` bubbles, and scrolling to the top adds the next older ones
// above, keeping the view where it was. Widgets put above (`obenEinfuegen`) stand over a
// stretch, those put below (`untenAnfuegen`) follow the bubbles.
class BlasenSpalte : public QScrollArea {
    Q_OBJECT
public:
    // Makes the bubble of row `zeile`; `erneuern` brings a kept bubble up to its row.
    using Bauen = std::function<QWidget*(int zeile, QWidget* eltern)>;
    using Erneuern = std::function<void(QWidget* blase, int zeile)>;

    static constexpr qsizetype schritt = 12;
    // Scrolled this close to the top, older bubbles are added.
    static constexpr int obenNah = 24;

    // `grund` (none: a plain widget) is the scroll area's content; the column lies in it,
    // centred and at most `hoechstens` wide.
    BlasenSpalte(Bauen bauen, Erneuern erneuern, QWidget* eltern = nullptr, QWidget* grund = nullptr,
                 int hoechstens = QWIDGETSIZE_MAX);

    QWidget* spalte() const { return m_spalte; }
    QVBoxLayout* spalteLayout() const { return m_layout; }
    void obenEinfuegen(QWidget* w);
    void untenAnfuegen(QWidget* w);

    // The messages' ids in order: bubbles of ids gone are deleted, new ones made where they are
    // in view, kept ones brought up to their row and moved to their place.
    void abgleichen(const QList<QUuid>& ids);
    // The row's bubble, when it has one, is brought up to its row.
    void zeileGeaendert(int zeile);
    QWidget* blase(const QUuid& id) const { return m_blasen.value(id); }
    qsizetype blasenAnzahl() const { return m_blasen.size(); }
    void nachUnten();

private:
    void aelterZeigen();
    // Makes the bubbles before `bis` back to where they fill `hoehe` pixels (not yet in the
    // layout); returns the first one's index.
    qsizetype aelterBauen(qsizetype bis, int hoehe);

    Bauen m_bauen;
    Erneuern m_erneuern;
    QWidget* m_spalte = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QSpacerItem* m_dehnung = nullptr;
    QList<QUuid> m_ids;
    QHash<QUuid, QWidget*> m_blasen;
    // Messages before this index have no bubble yet.
    qsizetype m_ab = 0;
    // Older bubbles were put above: the next range change keeps the view where it was.
    std::optional<std::pair<int, int>> m_halten;
};
