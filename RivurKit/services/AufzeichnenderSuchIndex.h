/*
 * Keeps search elements in a map and notes each deleting or adding call in aufrufe before it may
 * fail. With scheitern set, these calls throw before touching elemente, so the earlier content
 * remains for comparison.
 */
#pragma once

#include "kern/RivurFehler.h"
#include "services/SuchIndex.h"

#include <QMap>

// A desktop search index in memory that records every call (tests). `scheitern` makes the
// next writing calls fail until it is cleared.
class AufzeichnenderSuchIndex final : public SuchIndex {
public:
    bool verfuegbar() const override { return m_verfuegbar; }
    QCoro::Task<void> domaeneLoeschen(QString domaene) override {
        aufrufe << QStringLiteral("löschen %1").arg(domaene);
        if (scheitern) throw RivurFehler::unbekannt(QStringLiteral("Index nicht erreichbar"));
        for (auto it = elemente.begin(); it != elemente.end();) {
            // erase returns the next position, so the iterator moves on only when nothing was
            // removed.
            if (it->domaene == domaene)
                it = elemente.erase(it);
            else
                ++it;
        }
        co_return;
    }
    QCoro::Task<void> hinzufuegen(QList<SuchElement> neu) override {
        aufrufe << QStringLiteral("hinzufügen %1").arg(neu.size());
        if (scheitern) throw RivurFehler::unbekannt(QStringLiteral("Index nicht erreichbar"));
        // An element with a known kennung replaces the old one, so the map may grow by less than
        // the number noted.
        for (const auto& e : neu) elemente.insert(e.kennung, e);
        co_return;
    }
    QCoro::Task<void> allesLoeschen() override {
        aufrufe << QStringLiteral("alles löschen");
        if (scheitern) throw RivurFehler::unbekannt(QStringLiteral("Index nicht erreichbar"));
        elemente.clear();
        co_return;
    }

    // Only what verfuegbar answers; the writing calls do not look at it.
    bool m_verfuegbar = true;
    bool scheitern = false;
    QStringList aufrufe;
    QMap<QString, SuchElement> elemente;  // by identifier
};
