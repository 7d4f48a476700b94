#pragma once

#include <QListView>
#include <QStringList>

#include <functional>

// A list view whose rows offer named actions to assistive technology: a row's accessible
// interface lists the actions given here (the press action among them, when given) and runs them
// on that row. What a touch screen does with a swipe, a screen reader does with these.
class ZeilenListe : public QListView {
    Q_OBJECT
public:
    using Aktion = std::function<void(const QModelIndex&)>;
    explicit ZeilenListe(QWidget* eltern = nullptr);

    // Adds or replaces the action `name` of every row.
    void zugangsAktion(const QString& name, Aktion aktion);
    QStringList zugangsAktionen() const { return m_namen; }
    // Only the rows `mit` holds for offer the actions (every row when not given).
    void zugangsAktionenNur(std::function<bool(const QModelIndex&)> mit) { m_mit = std::move(mit); }
    QStringList zugangsAktionen(const QModelIndex& index) const;
    // Runs `name` on `index`; false when there is no such action or no such row.
    bool zugangsAktionAusfuehren(const QString& name, const QModelIndex& index);

private:
    QStringList m_namen;
    QList<Aktion> m_aktionen;
    std::function<bool(const QModelIndex&)> m_mit;
};
