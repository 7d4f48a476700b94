#include "kern/Abbruch.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <list>
#include <mutex>

namespace Abbruchwecker {

namespace {

struct Eintrag {
    std::function<void()> wecken;
    QPointer<QObject> ziel;
    QThread* faden = nullptr;
    bool gelaufen = false;
    std::list<std::shared_ptr<Eintrag>>::iterator stelle;
};

// Every wake-up not run yet, in the order queued; the stop callbacks that queue them may run on
// any thread.
struct Warteliste {
    std::mutex sperre;
    std::list<std::shared_ptr<Eintrag>> eintraege;
};

Warteliste& warteliste() {
    static Warteliste liste;
    return liste;
}

// On the entry's thread: takes it off the list and runs it, once.
void laufen(const std::shared_ptr<Eintrag>& e) {
    std::function<void()> wecken;
    {
        Warteliste& l = warteliste();
        std::lock_guard sperre(l.sperre);
        if (e->gelaufen) return;
        e->gelaufen = true;
        l.eintraege.erase(e->stelle);
        wecken = std::move(e->wecken);
    }
    if (e->ziel) wecken();
}

// Held by the queued call: when Qt discards the call unrun (its target went first), the entry
// leaves the list with it instead of staying there for good.
struct Waechter {
    std::shared_ptr<Eintrag> e;
    ~Waechter() {
        std::function<void()> weg;
        Warteliste& l = warteliste();
        std::lock_guard sperre(l.sperre);
        if (!e || e->gelaufen) return;
        e->gelaufen = true;
        l.eintraege.erase(e->stelle);
        weg = std::move(e->wecken);
    }
};

}  // namespace

void einreihen(QObject* ziel, std::function<void()> wecken) {
    if (!ziel) return;
    auto e = std::make_shared<Eintrag>();
    e->wecken = std::move(wecken);
    e->ziel = ziel;
    e->faden = ziel->thread();
    {
        Warteliste& l = warteliste();
        std::lock_guard sperre(l.sperre);
        e->stelle = l.eintraege.insert(l.eintraege.end(), e);
    }
    auto w = std::make_shared<Waechter>();
    w->e = std::move(e);
    QMetaObject::invokeMethod(
        ziel, [w] { laufen(w->e); }, Qt::QueuedConnection);
}

bool ausfuehren() {
    QThread* hier = QThread::currentThread();
    bool gelaufen = false;
    for (;;) {
        std::shared_ptr<Eintrag> naechster;
        {
            Warteliste& l = warteliste();
            std::lock_guard sperre(l.sperre);
            for (const auto& e : l.eintraege)
                if (e->faden == hier) {
                    naechster = e;
                    break;
                }
        }
        if (!naechster) return gelaufen;
        laufen(naechster);
        gelaufen = true;
    }
}

}  // namespace Abbruchwecker
