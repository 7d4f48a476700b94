/*
 * Keeps the state of one reorder drag and moves the entry through the owner's hooks as targets are
 * entered. `beginnen` takes the order to compare with, `betreten` marks the drag as running, and
 * `beenden` clears everything before it saves.
 */
#include "bereiche/fotos/Zugordnung.h"

#include "kern/Uhr.h"
#include "kern/WennAnders.h"

Zugordnung::Zugordnung(Uhr& uhr, QObject* eltern) : QObject(eltern), m_uhr(uhr) {}

void Zugordnung::beginnen(const QString& id, Handlung handlung) {
    // The old drag has to end first, because its save still needs `m_vorher`, which is overwritten
    // below.
    beenden();
    setzeGezogen(id);
    m_vorher = handlung.ordnung ? handlung.ordnung() : QStringList();
    m_handlung = std::move(handlung);
}

void Zugordnung::betreten(const QString& ziel) {
    m_flaechen.insert(ziel);
    setzeLaeuft(true);
    if (!m_gezogen || *m_gezogen == ziel || !m_handlung) return;
    const QStringList ids = m_handlung->ordnung();
    const int von = ids.indexOf(*m_gezogen);
    const int nach = ids.indexOf(ziel);
    if (von < 0 || nach < 0) return;
    // In A B C D, dragging A onto C gives move(0, 3) and B C A D; dragging D onto B gives move(3,
    // 1) and A D B C.
    m_handlung->verschieben(von, von < nach ? nach + 1 : nach);
}

void Zugordnung::verlassen(const QString& ziel) {
    m_flaechen.remove(ziel);
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await m_uhr.warten(nachVerlassen, ab);
        // The set is read after the wait, so a target entered in between keeps the drag alive.
        if (m_flaechen.isEmpty()) beenden();
    });
}

void Zugordnung::beenden() {
    std::optional<Handlung> behalten;
    // A drag that never entered a target is not running and saves nothing. The hooks are copied
    // out because the state is reset before `sichern` runs.
    if (m_laeuft) behalten = m_handlung;
    setzeGezogen(std::nullopt);
    m_handlung.reset();
    setzeLaeuft(false);
    m_flaechen.clear();
    if (!behalten) return;
    if (behalten->ordnung() != m_vorher) behalten->sichern(m_vorher);
}

void Zugordnung::setzeGezogen(std::optional<QString> id) {
    setzeWennAnders(m_gezogen, std::move(id), this, &Zugordnung::gezogenGeaendert);
}

void Zugordnung::setzeLaeuft(bool laeuft) { setzeWennAnders(m_laeuft, laeuft, this, &Zugordnung::laeuftGeaendert); }
