/*
 * Stands in for the calendar service by keeping entries in a list and noting each asynchronous
 * call as text in aufrufe. A call is noted before zugriff or scheitern is looked at, so refused
 * and failing calls show up too. Times are noted in UTC, which keeps the texts independent of the
 * machine's time zone.
 */
#pragma once

#include "kern/RivurFehler.h"
#include "services/KalenderDienst.h"

#include <QStringList>

#include <algorithm>

// A calendar in memory that records every call (tests). `zugriff` is the user's answer;
// `scheitern` makes `abgleichen` fail.
// `belegt` holds the busy times of the other calendars, answered when they overlap the span.
class AufzeichnenderKalender final : public KalenderDienst {
public:
    Erlaubnis erlaubnis() const override { return zugriff ? Erlaubnis::erteilt : Erlaubnis::verweigert; }
    QCoro::Task<QList<Belegt>> belegteZeiten(QDateTime von, QDateTime bis) override {
        aufrufe
            << QStringLiteral("belegt %1 %2").arg(von.toUTC().toString(Qt::ISODate), bis.toUTC().toString(Qt::ISODate));
        QList<Belegt> treffer;
        if (!zugriff || bis <= von) co_return treffer;
        // Touching is not overlapping: for 10:00 to 12:00, a time ending at 10:00 is left out,
        // while 11:30 to 13:00 is returned whole, not clipped.
        for (const Belegt& b : belegt)
            if (b.beginn < bis && b.ende > von) treffer.append(b);
        std::stable_sort(treffer.begin(), treffer.end(),
                         [](const Belegt& a, const Belegt& b) { return a.beginn < b.beginn; });
        co_return treffer;
    }
    QCoro::Task<bool> zugriffAnfragen() override {
        aufrufe << QStringLiteral("zugriff");
        co_return zugriff;
    }
    QCoro::Task<void> spiegelEntfernen(QDateTime um) override {
        aufrufe << QStringLiteral("entfernen ") + um.toUTC().toString(Qt::ISODate);
        if (zugriff) eintraege.clear();
        co_return;
    }
    QCoro::Task<int> abgleichen(QList<KalenderAbgleich::Eintrag> neu, QDateTime von, QDateTime bis) override {
        aufrufe << QStringLiteral("abgleichen %1 %2 %3")
                       .arg(neu.size())
                       .arg(von.toUTC().toString(Qt::ISODate), bis.toUTC().toString(Qt::ISODate));
        // Tested before zugriff, so it throws even when access is refused; eintraege stays as it
        // was.
        if (scheitern) throw RivurFehler::unbekannt(QStringLiteral("Kalender nicht beschreibbar"));
        if (!zugriff) co_return 0;
        const int n = int(neu.size());
        // Replaces the whole list whatever the span, so the result is the number of entries now
        // held, not of changes.
        eintraege = std::move(neu);
        co_return n;
    }

    bool zugriff = true;
    bool scheitern = false;
    QStringList aufrufe;
    QList<Belegt> belegt;
    QList<KalenderAbgleich::Eintrag> eintraege;
};
