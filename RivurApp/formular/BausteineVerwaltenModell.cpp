#include "formular/BausteineVerwaltenModell.h"

#include "kern/TextFormat.h"
#include "zustand/BausteineModell.h"

#include <QPointer>

BausteineVerwaltenModell::BausteineVerwaltenModell(QString topf, BausteinZugang zugang, const Katalog& katalog,
                                                   QObject* eltern)
    : QObject(eltern), m_topf(std::move(topf)), m_zugang(zugang), m_texte(katalog.textbausteine) {
    connect(&m_zugang.modell, &BausteineModell::listeGeaendert, this, &BausteineVerwaltenModell::zustandGeaendert);
}

QString BausteineVerwaltenModell::einzeilig(const QString& text, bool nurErsteZeile) {
    QStringList zeilen;
    for (const QString& z : TextFormat::klartext(text).split(u'\n')) {
        const QString t = TextFormat::beschneiden(z);
        if (t.isEmpty()) continue;
        zeilen << t;
        if (nurErsteZeile) break;
    }
    return zeilen.join(u' ');
}

QList<Textbaustein> BausteineVerwaltenModell::zeilen() const { return m_zugang.modell.fuer(m_topf); }

std::optional<Textbaustein> BausteineVerwaltenModell::baustein(const QUuid& id) const {
    for (const Textbaustein& b : m_zugang.modell.liste())
        if (b.id == id) return b;
    return std::nullopt;
}

void BausteineVerwaltenModell::laden() {
    const BausteinZugang z = m_zugang;
    m_zugang.dauer.starten([z](Abbruch ab) { return z.modell.ladenAusfuehren(z.daten, ab); });
}

void BausteineVerwaltenModell::loeschen(const Textbaustein& b) {
    m_meldung.reset();
    emit zustandGeaendert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    QPointer<BausteineVerwaltenModell> selbst(this);
    const BausteinZugang z = m_zugang;
    const QUuid id = b.id;
    m_zugang.dauer.starten(
        [z, id, selbst](Abbruch ab) -> QCoro::Task<void> {
            co_await z.modell.loeschen(id, z.daten, ab);
            if (!selbst) co_return;
            ++selbst->m_geloescht;
            emit selbst->zustandGeaendert();
        },
        [selbst](const QString& satz) {
            if (!selbst) return;
            selbst->m_meldung = satz;
            ++selbst->m_fehlerZaehler;
            emit selbst->zustandGeaendert();
        });
}
