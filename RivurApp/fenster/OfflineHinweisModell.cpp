/*
 * Derives the banner's visibility and text from the network state and the clock, and runs the
 * reload it offers. Both are worked out at each call and nothing is stored, so a change of the
 * network state only has to be passed on as a signal.
 */
#include "fenster/OfflineHinweisModell.h"

#include "kern/Versuch.h"
#include "services/NetzLage.h"
#include "kern/WennAnders.h"

#include <QLocale>

OfflineHinweisModell::OfflineHinweisModell(NetzLage& status, NeuLaden neuLaden, Uhr& uhr, QObject* eltern)
    : QObject(eltern), m_status(status), m_neuLaden(std::move(neuLaden)), m_uhr(uhr) {
    connect(&m_status, &NetzLage::geaendert, this, &OfflineHinweisModell::geaendert);
}

QString OfflineHinweisModell::hinweisText(const std::optional<QDateTime>& stand, const QDateTime& jetzt) {
    if (!stand) return QStringLiteral("Keine Verbindung");
    const QDateTime ort = stand->toLocalTime();
    const QLocale locale;
    const QString zeit = locale.toString(ort.time(), QLocale::ShortFormat);
    // Both times are made local before their days are compared: at two hours ahead of UTC, 21:30
    // and 22:30 UTC fall on different days, and the date is shown.
    if (ort.date() == jetzt.toLocalTime().date()) return QStringLiteral("Offline, Stand ") + zeit;
    return QStringLiteral("Offline, Stand ") + locale.toString(ort.date(), QStringLiteral("d. MMM")) +
           QStringLiteral(", ") + zeit;
}

bool OfflineHinweisModell::sichtbar() const { return m_status.hinweisZeigen(); }

QString OfflineHinweisModell::text() const { return hinweisText(m_status.stand(), m_uhr.jetzt()); }

void OfflineHinweisModell::setzeFragt(bool wert) {
    setzeWennAnders(m_fragt, wert, this, &OfflineHinweisModell::fragtGeaendert);
}

void OfflineHinweisModell::nachfragen() {
    if (m_fragt) return;
    // Set before the task starts, so a second press is already turned away by the check above.
    setzeFragt(true);
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        // Failures stay with the reloaded models.
        (void)co_await versucht([&] { return m_neuLaden(ab); });
        // The signal this emits lets the banner enable its button again.
        setzeFragt(false);
    });
}
