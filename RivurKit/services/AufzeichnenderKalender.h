#pragma once

#include "kern/RivurFehler.h"
#include "services/KalenderDienst.h"

#include <QStringList>

// A calendar in memory that records every call (tests). `zugriff` is the user's answer;
// `scheitern` makes `abgleichen` fail.
class AufzeichnenderKalender final : public KalenderDienst {
public:
    QCoro::Task<bool> zugriffAnfragen() override {
        aufrufe << QStringLiteral("zugriff");
        co_return zugriff;
    }
    QCoro::Task<void> eintraegeEntfernen(QDateTime um) override {
        aufrufe << QStringLiteral("entfernen ") + um.toUTC().toString(Qt::ISODate);
        if (zugriff) eintraege.clear();
        co_return;
    }
    QCoro::Task<void> abgleichen(QList<KalenderEintrag> neu, QDateTime von, QDateTime bis) override {
        aufrufe << QStringLiteral("abgleichen %1 %2 %3")
                       .arg(neu.size())
                       .arg(von.toUTC().toString(Qt::ISODate), bis.toUTC().toString(Qt::ISODate));
        if (scheitern) throw RivurFehler::unbekannt(QStringLiteral("Kalender nicht beschreibbar"));
        if (zugriff) eintraege = std::move(neu);
        co_return;
    }

    bool zugriff = true;
    bool scheitern = false;
    QStringList aufrufe;
    QList<KalenderEintrag> eintraege;
};
