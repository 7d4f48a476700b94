#pragma once

#include "support/Warten.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include "teile/FotoStudioModell.h"
#include "daten/BildDaten.h"
#include "daten/FotoDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoFotos.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

// A JPEG of w × h with gradients and a little pattern.
inline QByteArray probeJpeg(int w, int h) {
    QImage bild(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bild.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, ((x / 8 + y / 8) % 2) * 120));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG", 90);
    return bytes;
}

// Addresses by path: "web:…" paths get a remote address, every other known path none.
class TestBilder final : public BildDaten {
public:
    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        if (!eintrag.startsWith(QLatin1String("web:"))) return std::nullopt;
        const QUrl u(QStringLiteral("https://bilder.example/") + eintrag.mid(4));
        return BildAdressen{u, u};
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch) override {
        co_return adressen(eintrag);
    }
};

// The demo store's photo upload, with a failure switched on per path ending.
class TestFotos final : public FotoDaten {
public:
    explicit TestFotos(FotoDaten& innen) : m_innen(innen) {}
    QStringList pfade;
    QString scheitertBei;  // a path ending whose upload fails
    QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch ab) override {
        pfade << pfad;
        if (!scheitertBei.isEmpty() && pfad.endsWith(scheitertBei))
            throw RivurFehler::server(std::nullopt, QStringLiteral("Speicher voll."));
        co_await m_innen.hochladen(pfad, daten, typ, ab);
    }

private:
    FotoDaten& m_innen;
};

// The preview renders as they happen: thread and recipe of each; `halten` holds them until
// released, so that a test can make changes while one runs. A job may still run on a pool thread
// after the test that started it ended, so what it records lives as long as the last job.
struct Aufzeichnung {
    struct Daten {
        QMutex mutex;
        QList<FotoRezept> rezepte;
        QList<QThread*> faeden;
        QList<std::pair<bool, std::optional<int>>> art;  // quality and size limit of each
        QSemaphore sperre{1000000};
        std::atomic<int> laufend{0};
    };
    std::shared_ptr<Daten> d = std::make_shared<Daten>();
    QList<FotoRezept>& rezepte = d->rezepte;
    QList<QThread*>& faeden = d->faeden;
    QList<std::pair<bool, std::optional<int>>>& art = d->art;
    std::atomic<int>& laufend = d->laufend;
    bool gehalten = false;

    ~Aufzeichnung() {
        if (gehalten) freigeben();
    }

    FotoVorschauRechner::Arbeit arbeit() {
        return [d = d](const FotoVorschauRechner::Auftrag& a) {
            ++d->laufend;
            d->sperre.acquire();
            d->sperre.release();
            {
                QMutexLocker l(&d->mutex);
                d->rezepte << a.rezept;
                d->faeden << QThread::currentThread();
                d->art << std::pair(a.hochwertig, a.maxKante);
            }
            --d->laufend;
            return Pixelbild(std::max(1, a.bild.breite / 4), std::max(1, a.bild.hoehe / 4), 128);
        };
    }
    int anzahl() {
        QMutexLocker l(&d->mutex);
        return int(d->rezepte.size());
    }
    void halten() {
        d->sperre.acquire(1000000);
        gehalten = true;
    }
    void freigeben() {
        d->sperre.release(1000000);
        gehalten = false;
    }
};

class StudioTest : public ::testing::Test {
protected:
    TestUhr uhr;
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoFotos demoFotos{bestand};
    TestFotos fotos{demoFotos};
    TestBilder bilder;
    Aufzeichnung aufzeichnung;
    AufgabenBereich dauer;
    // What the remote fetch answers.
    QHash<QString, QByteArray> netz;
    std::optional<RivurFehler> netzFehler;
    QList<FotoStudioWahl> wahlen;
    bool mitKatalog = true;
    bool echtRechnen = false;

    void SetUp() override {
        DemoBestand::dateiAblage().mit([](QHash<QString, QByteArray>& a) { a.clear(); });
    }

    FotoStudioModell::Teile teile() {
        FotoStudioModell::Holen holen = [this](QUrl adresse, Abbruch) -> QCoro::Task<QByteArray> {
            if (netzFehler) throw *netzFehler;
            co_return netz.value(adresse.path().mid(1));
        };
        std::optional<KatalogFotoStudio> k;
        if (mitKatalog) k = Katalog::standard().fotoStudio;
        return {
            bilder, fotos, holen, k, dauer, uhr, echtRechnen ? FotoVorschauRechner::Arbeit{} : aufzeichnung.arbeit()};
    }

    std::unique_ptr<FotoStudioModell> modell(const QString& pfad = QStringLiteral("web:a.jpg"),
                                             std::optional<StudioStart> start = std::nullopt) {
        StudioStart s = start.value_or(StudioStart{pfad, pfad, FotoRezept::neutral()});
        return std::make_unique<FotoStudioModell>(teile(), pfad, s, [this](const FotoStudioWahl& w) { wahlen << w; });
    }

    // A model whose photo (w × h) loaded and whose first renders ended.
    std::unique_ptr<FotoStudioModell> geladen(int w = 160, int h = 120) {
        netz.insert(QStringLiteral("a.jpg"), probeJpeg(w, h));
        auto m = modell();
        m->laden();
        EXPECT_TRUE(bisVerarbeitet([&] { return !m->laedt() && !m->rechnet(); }));
        return m;
    }
};
