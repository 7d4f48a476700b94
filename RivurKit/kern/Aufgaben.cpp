#include "kern/Aufgaben.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QThread>
#include <QStringList>

#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(aufgabenProtokoll, "rivur.aufgaben")

AufgabenBereich::Zaehler::Zaehler(const std::shared_ptr<Zustand>& z, Ort ort) : zustand(z) {
    ++zustand->laufend;
    ++zustand->alle->zahl;
    stelle = zustand->alle->orte.insert(zustand->alle->orte.end(), ort);
}

AufgabenBereich::Zaehler::~Zaehler() {
    --zustand->laufend;
    --zustand->alle->zahl;
    zustand->alle->orte.erase(stelle);
}

void AufgabenBereich::abbrechen() {
    m_zustand->quelle.abbrechen();
    m_zustand->lebendig = false;
    auto neu = std::make_shared<Zustand>();
    neu->handler = m_zustand->handler;
    neu->alle = m_alle;
    m_zustand = std::move(neu);
    if (m_beendet) m_zustand->quelle.abbrechen();
}

namespace {

// What ended scopes left running, checked once control is back at the event loop.
struct Offen {
    std::vector<std::function<void()>> pruefungen;
    bool eingereiht = false;
};
thread_local Offen offen;

}  // namespace

void AufgabenBereich::losgelasseneMelden() {
    offen.eingereiht = false;
    for (auto& pruefen : std::exchange(offen.pruefungen, {})) pruefen();
}

void AufgabenBereich::beenden() {
    // A second end (the destructor after `beenden()`) has nothing left to start or to let go.
    if (std::exchange(m_beendet, true)) return;
    abbrechen();
    if (m_alle->zahl == 0) return;
    {
        const QSignalBlocker stumm(m_besitzerObjekt);
        // The cancelled waits of the kit wake at once, each throwing Abgebrochen into its task.
        while (m_alle->zahl > 0 && Abbruchwecker::ausfuehren()) {}
    }
    if (m_alle->zahl == 0) return;
    // What is left awaits something that ignores its token, or it is the task this end was
    // called from, which runs on when the end returns and meets its cancelled token at its next
    // await. Waiting for either here would need an event loop inside an owner's end, which
    // delivers whatever is pending to objects half destroyed; the tasks keep what they need
    // themselves, and what still runs once control is back at the event loop was let go.
    offen.pruefungen.push_back([alle = m_alle] {
        if (alle->zahl == 0) return;
        QStringList orte;
        for (const Ort& o : alle->orte) {
            const QString datei = QString::fromUtf8(o.datei);
            orte << QStringLiteral("%1:%2").arg(datei.mid(datei.lastIndexOf(u'/') + 1)).arg(o.zeile);
        }
        qCWarning(aufgabenProtokoll,
                  "Aufgabenbereich: %d Aufgabe(n) bei ihrem Abbruch nicht beendet und losgelöst (gestartet in %s); "
                  "sie warten auf etwas, das ihren Abbruch nicht beachtet",
                  alle->zahl, qPrintable(orte.join(QStringLiteral(", "))));
    });
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread()) {
        losgelasseneMelden();
        return;
    }
    if (std::exchange(offen.eingereiht, true)) return;
    QMetaObject::invokeMethod(
        app, [] { losgelasseneMelden(); }, Qt::QueuedConnection);
}
