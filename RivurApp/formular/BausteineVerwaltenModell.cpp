/*
 * Gives the management sheet its view of the shared block list, filtered to one topf, and keeps no
 * copy of it. Loading and deleting run in the longer-lived scope of BausteinZugang; changes to the
 * list return through listeGeaendert, while the outcome of a deletion is kept here as a sentence
 * or a count.
 */
#include "formular/BausteineVerwaltenModell.h"

#include "kern/TextFormat.h"
#include "kern/Versuch.h"
#include "zustand/BausteineModell.h"

BausteineVerwaltenModell::BausteineVerwaltenModell(QString topf, BausteinZugang zugang, const Katalog& katalog,
                                                   QObject* eltern)
    : QObject(eltern), m_topf(std::move(topf)), m_zugang(zugang), m_texte(katalog.textbausteine) {
    // Passes the shared model's signal on, so changes made by other forms also redraw this sheet.
    connect(&m_zugang.modell, &BausteineModell::listeGeaendert, this, &BausteineVerwaltenModell::zustandGeaendert);
}

QString BausteineVerwaltenModell::einzeilig(const QString& text, bool nurErsteZeile) {
    QStringList zeilen;
    // Formatting goes first, then blank lines: "A", "", " B " becomes "A B", or just "A" with
    // nurErsteZeile.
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
    // Searches the whole list, not just this topf, so a block moved to another group is still
    // found.
    for (const Textbaustein& b : m_zugang.modell.liste())
        if (b.id == id) return b;
    return std::nullopt;
}

void BausteineVerwaltenModell::laden() {
    const BausteinZugang z = m_zugang;
    m_zugang.dauer.starten([z](Abbruch ab) { return z.modell.ladenAusfuehren(z.daten, ab); });
}

void BausteineVerwaltenModell::loeschen(const Textbaustein& b) {
    // Clears the last failure before the new attempt, so an old sentence does not stand beside it.
    m_meldung.reset();
    emit zustandGeaendert();
    const BausteinZugang z = m_zugang;
    const QUuid id = b.id;
    // Runs in the state's scope, which outlives this model's screen; what follows is the model's.
    m_zugang.dauer.starten(
        this,
        [z, id](Abbruch ab) -> QCoro::Task<Versuch<void>> {
            // versucht() turns a failure into a value, so both outcomes reach the one handler
            // below.
            co_return co_await versucht(z.modell.loeschen(id, z.daten, ab));
        },
        [this](Versuch<void> geloescht) {
            if (geloescht) {
                ++m_geloescht;
            } else {
                m_meldung = geloescht.fehler().meldung();
                ++m_fehlerZaehler;
            }
            emit zustandGeaendert();
        });
}
