#include "kern/Aufgaben.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QTimer>

#include <atomic>
#include <utility>

namespace {

std::atomic<long long> endFristMs{2000};

}  // namespace

std::chrono::milliseconds AufgabenBereich::endFrist() { return std::chrono::milliseconds(endFristMs.load()); }

void AufgabenBereich::setzeEndFrist(std::chrono::milliseconds frist) { endFristMs.store(frist.count()); }

void AufgabenBereich::abbrechen() {
    m_zustand->quelle.abbrechen();
    m_zustand->lebendig = false;
    auto neu = std::make_shared<Zustand>();
    neu->handler = m_zustand->handler;
    neu->alle = m_alle;
    m_zustand = std::move(neu);
    if (m_beendet) m_zustand->quelle.abbrechen();
}

void AufgabenBereich::beenden() {
    // A second end (the destructor after `beenden()`) has nothing left to start or to wait for.
    if (std::exchange(m_beendet, true)) return;
    abbrechen();
    if (m_alle->zahl == 0) return;
    const QSignalBlocker stumm(m_besitzerObjekt);
    // The cancelled waits of the kit wake at once, each throwing Abgebrochen into its task.
    while (m_alle->zahl > 0 && Abbruchwecker::ausfuehren()) {}
    if (m_alle->zahl == 0 || !QCoreApplication::instance()) {
        if (m_alle->zahl > 0)
            qWarning("Aufgabenbereich: %d Aufgaben ohne Ereignisschleife nicht beendet", m_alle->zahl);
        return;
    }
    // What is left awaits something that ignores its token: its result comes from the event loop.
    QEventLoop schleife;
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
    frist.start(endFrist());
    m_alle->schleife = &schleife;
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
    m_alle->schleife = nullptr;
    if (m_alle->zahl > 0)
        qWarning(
            "Aufgabenbereich: %d Aufgaben nach %lld ms nicht beendet; sie warten auf etwas, das ihren Abbruch "
            "nicht beachtet, und laufen weiter",
            m_alle->zahl, static_cast<long long>(endFrist().count()));
}
