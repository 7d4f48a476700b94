#include "demo/DemoKontakte.h"

#include "daten/KontakteAblauf.h"

#include <QSet>

namespace {

// Changes every stored contact whose id is listed, under one hold of the contacts' lock, and
// counts them; refuses with `keiner` when ids were given and none matched.
template <class Aendern>
MehrfachErgebnis jedenAendern(DemoBestand& bestand, const QList<QUuid>& ids, const QString& keiner, Aendern aendern) {
    if (ids.isEmpty()) return {};
    const QSet<QUuid> gesucht(ids.cbegin(), ids.cend());
    const qint64 gezaehlt = bestand.kontakte.mit([&](QList<Kontakt>& kontakte) {
        qint64 n = 0;
        for (Kontakt& k : kontakte) {
            if (!gesucht.contains(k.id)) continue;
            aendern(k);
            ++n;
        }
        return n;
    });
    if (gezaehlt == 0) throw RivurFehler::server(std::nullopt, keiner);
    return {gezaehlt, ids.size() - gezaehlt};
}

}  // namespace

QCoro::Task<MehrfachErgebnis> DemoKontakteMehrfach::artSetzen(QList<QUuid> ids, QString art, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("artSetzen"), abbruch);
    co_return jedenAendern(m_bestand, ids, keinerGeaendert(), [&](Kontakt& k) { k.art = art; });
}

QCoro::Task<MehrfachErgebnis> DemoKontakteMehrfach::schlagworteAendern(QList<Kontakt> kontakte, QStringList hinzufuegen,
                                                                       QStringList entfernen, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("schlagworteAendern"), abbruch);
    QList<QUuid> ids;
    for (const Kontakt& k : std::as_const(kontakte)) ids.append(k.id);
    // The stored tags count, not those of the copies handed in.
    co_return jedenAendern(m_bestand, ids, keineSchlagworteGeaendert(), [&](Kontakt& k) {
        k.schlagworte = Schlagworte::entfernen(entfernen, Schlagworte::hinzufuegen(hinzufuegen, k.schlagworte));
    });
}

QCoro::Task<MehrfachErgebnis> DemoKontakteMehrfach::loeschen(QList<QUuid> ids, Abbruch abbruch) {
    co_return co_await mehrereLoeschen(m_kontakte, std::move(ids), abbruch);
}
