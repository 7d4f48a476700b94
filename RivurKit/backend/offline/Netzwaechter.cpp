/*
 * Holds the current network state and passes changes of `offline` to listening streams. Updates
 * enter through pfadAktualisieren, either directly or from the Qt signals that plattformVerbinden
 * connects. State and listener table share one mutex, which is released before anything is sent.
 * m_selbst is a shared pointer to the watcher's address, cleared on destruction, through which a
 * listener's end callback learns whether the watcher still exists.
 */
#include "backend/offline/Netzwaechter.h"

#include <QNetworkInformation>
#include <QObject>

#include <vector>

Netzwaechter::~Netzwaechter() {
    *m_selbst = nullptr;
    // The source object is the context of the signal connections, so deleting it also disconnects
    // them.
    delete m_quelle;
}

Netzwaechter& Netzwaechter::geteilt() {
    static Netzwaechter* waechter = [] {
        auto* w = new Netzwaechter();  // lives for the whole process
        w->plattformVerbinden();
        return w;
    }();
    return *waechter;
}

bool Netzwaechter::offline() const {
    std::lock_guard sperre(m_sperre);
    return m_stand.offline;
}

bool Netzwaechter::sparsam() const {
    std::lock_guard sperre(m_sperre);
    return m_stand.sparsam;
}

int Netzwaechter::horcherAnzahl() const {
    std::lock_guard sperre(m_sperre);
    return static_cast<int>(m_stand.horcher.size());
}

Strom<bool> Netzwaechter::aenderungen() {
    auto [strom, sender] = Strom<bool>::paar();
    const QUuid id = QUuid::createUuid();
    auto horcher = std::make_shared<Horcher>(Horcher{sender, {}});
    {
        std::lock_guard sperre(m_sperre);
        m_stand.horcher.emplace(id, horcher);
    }
    // When the listener stops, it leaves the table (nothing when the watcher is gone).
    std::weak_ptr<Netzwaechter*> schwach = m_selbst;
    // The callback captures a weak pointer and the id, not the listener, which would otherwise own
    // itself through its guard.
    horcher->ende = sender.abbruch().beiAbbruch([schwach, id] {
        auto selbst = schwach.lock();
        if (!selbst || !*selbst) return;
        std::shared_ptr<Horcher> weg;
        {
            std::lock_guard sperre((*selbst)->m_sperre);
            auto it = (*selbst)->m_stand.horcher.find(id);
            if (it == (*selbst)->m_stand.horcher.end()) return;
            // Taken out of the table first, so the listener is not destroyed while m_sperre is
            // held.
            weg = std::move(it->second);
            (*selbst)->m_stand.horcher.erase(it);
        }
        // `weg` holds the guard that runs this very callback; it is released on return, which
        // the standard allows from inside the callback.
        weg->ende = {};
    });
    return std::move(strom);
}

void Netzwaechter::pfadAktualisieren(const Pfad& pfad) {
    // Only `unerfuellt` is offline; a path that is still waiting counts as online.
    const bool offline = pfad.status == Pfad::Status::unerfuellt;
    const bool sparsam = pfad.teuer || pfad.eingeschraenkt;
    std::vector<Strom<bool>::Sender> empfaenger;
    {
        std::lock_guard sperre(m_sperre);
        const bool vorher = m_stand.offline;
        m_stand.offline = offline;
        m_stand.sparsam = sparsam;
        // Listeners hear changes only: online to online sends nothing, nor does a change of
        // `sparsam` alone.
        if (vorher != offline)
            for (const auto& [id, h] : m_stand.horcher) empfaenger.push_back(h->sender);
    }
    // Sent from copies after unlocking, so a receiver that calls back into the watcher does not
    // meet its own lock.
    for (const auto& s : empfaenger) s.sendenNeuester(offline);
}

bool Netzwaechter::plattformVerbinden() {
    // A second call must not connect the signals twice.
    if (m_quelle) return true;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) return false;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info) return false;
    m_quelle = new QObject();
    const auto melden = [this, info] {
        Pfad p;
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected: p.status = Pfad::Status::unerfuellt; break;
        case QNetworkInformation::Reachability::Unknown: p.status = Pfad::Status::wartet; break;
        default: p.status = Pfad::Status::erfuellt; break;
        }
        p.teuer = info->isMetered();
        pfadAktualisieren(p);
    };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, m_quelle, melden);
    QObject::connect(info, &QNetworkInformation::isMeteredChanged, m_quelle, melden);
    // The signals report later changes only, so the present state is taken over once by hand.
    melden();
    return true;
}
