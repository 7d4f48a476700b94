#pragma once

#include "services/SuchIndex.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

#include <coroutine>
#include <deque>
#include <optional>

// One record offered to the desktop search.
struct SuchEintrag {
    QString adresse;  // the record's jump address; the item's unique identifier
    QString titel;
    std::optional<QString> zeile;
    QStringList worte;
    std::optional<QString> telefon;
    std::optional<QString> email;

    friend bool operator==(const SuchEintrag&, const SuchEintrag&) = default;
};

size_t qHash(const SuchEintrag& eintrag, size_t seed = 0) noexcept;

// Writes the signed-in agent's listings and contacts into the desktop search index, one group
// at a time, and skips a group whose list is unchanged since its last successful write.
// Operations run one after another; none fails towards the caller. Main thread only.
class DesktopSuche {
public:
    enum class Gruppe { objekte, kontakte };
    static QString text(Gruppe gruppe);

    // Without an index, or when the index is not available, every operation does nothing.
    explicit DesktopSuche(SuchIndex* index);

    // Replaces the group's items by these entries.
    QCoro::Task<void> eintragen(QList<SuchEintrag> eintraege, Gruppe gruppe);
    // Removes every item of the application and forgets what was written.
    QCoro::Task<void> leeren();

    static SuchElement element(const SuchEintrag& eintrag, Gruppe gruppe);
    static size_t streuwert(const QList<SuchEintrag>& eintraege);

    bool hatIndex() const { return m_index != nullptr; }

private:
    // One operation at a time: a later caller waits until the running one has ended.
    QCoro::Task<void> anstellen();
    void freigeben();

    SuchIndex* m_index = nullptr;
    QMap<Gruppe, size_t> m_zuletzt;
    bool m_belegt = false;
    std::deque<std::coroutine_handle<>> m_wartende;
};
