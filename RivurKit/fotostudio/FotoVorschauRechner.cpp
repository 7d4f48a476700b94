#include "fotostudio/FotoVorschauRechner.h"

#include "kern/MitAbbruch.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdint>

struct FotoVorschauRechner::Zustand {
    Arbeit arbeit;
    std::uint64_t neueste = 0;          // number of the newest request
    std::optional<QFuture<void>> lauf;  // the render running on the worker, if any
    std::uint64_t laufNummer = 0;       // the request it belongs to
};

FotoVorschauRechner::FotoVorschauRechner(Arbeit arbeit) : m_zustand(std::make_shared<Zustand>()) {
    m_zustand->arbeit = arbeit ? std::move(arbeit) : [](const Auftrag& a) {
        return FotoRechner::rendern(a.bild, a.rezept, a.maxKante, a.hochwertig, a.autoKurven);
    };
}

QCoro::Task<Pixelbild> FotoVorschauRechner::rendern(Auftrag auftrag, Abbruch abbruch) {
    // The state outlives this object while a render is under way.
    std::shared_ptr<Zustand> z = m_zustand;
    const std::uint64_t nummer = ++z->neueste;
    // A finished render counts as over even before its own caller has resumed.
    while (z->lauf && !z->lauf->isFinished()) {
        QFuture<void> laufend = *z->lauf;
        co_await mitAbbruch(laufend, abbruch);
        if (nummer != z->neueste) throw Abgebrochen{};
    }
    abbruch.pruefen();
    Arbeit arbeit = z->arbeit;
    auto auftragGeteilt = std::make_shared<const Auftrag>(std::move(auftrag));
    QFuture<Pixelbild> zukunft = QtConcurrent::run([arbeit, auftragGeteilt] { return arbeit(*auftragGeteilt); });
    z->lauf = QFuture<void>(zukunft);
    z->laufNummer = nummer;
    Pixelbild ergebnis = co_await mitAbbruch(zukunft, abbruch);
    if (z->laufNummer == nummer) z->lauf.reset();
    co_return ergebnis;
}
