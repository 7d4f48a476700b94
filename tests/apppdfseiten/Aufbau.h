#pragma once

#include "support/Warten.h"
#include "support/MitschnittObjekte.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/FotoAbruf.h"
#include "bereiche/pdfseiten/PDFSeitenWerk.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "daten/BildDaten.h"
#include "daten/FotoDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "modell/ModellBesitz.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Versprechen.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSemaphore>
#include <QTemporaryDir>

using namespace std::chrono_literals;

// A PDF of `seiten` pages of exactly `punkte`, each with a frame and its number.
inline QByteArray pdfMit(int seiten, QSizeF punkte = {595, 842}) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter schreiber(&puffer);
        schreiber.setResolution(72);
        schreiber.setPageSize(QPageSize(punkte, QPageSize::Point, QString(), QPageSize::ExactMatch));
        schreiber.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter maler(&schreiber);
        for (int i = 0; i < seiten; ++i) {
            if (i > 0) schreiber.newPage();
            maler.drawRect(QRectF(20, 20, punkte.width() - 40, punkte.height() - 40));
            maler.drawText(QPointF(40, 60), QStringLiteral("Seite %1").arg(i + 1));
        }
    }
    return bytes;
}

// The result of a job on the PDF thread, waited for in the event loop: a blocking result()
// may take a job that has not started and run it here, beside the PDF thread.
template <class T>
T abwarten(QFuture<T> zukunft) {
    QFutureWatcher<T> waechter;
    QEventLoop schleife;
    QObject::connect(&waechter, &QFutureWatcherBase::finished, &schleife, &QEventLoop::quit);
    waechter.setFuture(zukunft);
    if (!zukunft.isFinished()) schleife.exec();
    return zukunft.result();
}

// Holds the one PDF thread in a job of another document until `freigeben` (or its end).
struct FadenSperre {
    std::shared_ptr<QSemaphore> los = std::make_shared<QSemaphore>();
    PDFSeitenWerk werk{pdfMit(1)};
    QFuture<std::optional<VorbereitetesFoto>> job = werk.umwandeln(0, false, [los = los](PdfDokument*, int) {
        los->acquire();
        return std::optional<QByteArray>();
    });
    bool frei = false;
    void freigeben() {
        if (!std::exchange(frei, true)) los->release();
    }
    ~FadenSperre() { freigeben(); }
};

// One fixed answer for every image entry; with `halten` set it comes at the clock's next turn,
// so a test sees the sheet while it loads.
class FesteAdressen final : public BildDaten {
public:
    explicit FesteAdressen(Uhr& uhr) : m_uhr(uhr) {}
    std::optional<BildAdressen> antwort;
    bool halten = false;
    std::optional<BildAdressen> adressen(const QString&) const override { return antwort; }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString, Abbruch ab) override {
        if (halten) co_await m_uhr.warten(0ms, ab);
        co_return antwort;
    }

private:
    Uhr& m_uhr;
};

// The demo's photo storage with its uploads recorded; `vorAufruf` may throw to let one fail,
// and while `halten` is set every upload waits for it.
class MitschnittFotos final : public FotoDaten {
public:
    explicit MitschnittFotos(FotoDaten& ziel) : m_ziel(ziel) {}
    QStringList pfade;
    QList<QByteArray> daten;
    std::function<void(const QString&)> vorAufruf;
    std::optional<Versprechen<bool>> halten;

    QCoro::Task<void> hochladen(QString pfad, QByteArray bytes, QString typ, Abbruch ab) override {
        EXPECT_EQ(typ, QStringLiteral("image/jpeg"));
        if (halten) {
            const Versprechen<bool> v = *halten;
            co_await v.warten(ab);
        }
        if (vorAufruf) vorAufruf(pfad);
        pfade << pfad;
        daten << bytes;
        co_await m_ziel.hochladen(pfad, bytes, typ, ab);
    }
    // The uploaded images without their previews.
    QStringList bilder() const {
        QStringList b;
        for (const QString& p : pfade)
            if (!p.endsWith(QLatin1String("__thumb.jpg"))) b << p;
        return b;
    }

private:
    FotoDaten& m_ziel;
};

struct AufbauArt {
    bool einheit = false;
    bool mitAdresse = true;
};

// The demo store (with its developments) on a test clock, the PDF in a file of its own and the
// sheet's model over recording data sources.
struct Aufbau {
    TestUhr uhr;
    std::unique_ptr<DemoBestand> bestand;
    std::unique_ptr<DemoDienste> dienste;
    std::unique_ptr<MitschnittObjekte> objekte;
    std::unique_ptr<MitschnittFotos> fotos;
    FesteAdressen adressen{uhr};
    FotoAbruf abruf;
    QTemporaryDir ordner;
    Objekt objekt = Objekt::leer(QUuid());
    QList<Objekt> gespeichert;
    int geschlossen = 0;
    QStringList knopfTexte;
    std::unique_ptr<UnterlagenPDFSeitenModell> besitz;
    UnterlagenPDFSeitenModell* m = nullptr;

    explicit Aufbau(const QByteArray& pdf, AufbauArt art = {}) {
        bestand = std::make_unique<DemoBestand>(uhr, 0ms, uhr.jetzt(), DemoBestand::Optionen{.projekt = true});
        dienste = std::make_unique<DemoDienste>(*bestand);
        objekte = std::make_unique<MitschnittObjekte>(dienste->dienste().objekte);
        fotos = std::make_unique<MitschnittFotos>(dienste->dienste().fotos);
        const QList<Objekt> alle = warteAuf(dienste->dienste().objekte.objektSeite(0, 100, {})).objekte;
        for (const Objekt& o : alle)
            if (o.istEinheit() == art.einheit && !o.istProjekt()) {
                objekt = o;
                break;
            }
        EXPECT_FALSE(objekt.id().isNull());
        const QString datei = ordner.filePath(QStringLiteral("dokument.pdf"));
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(pdf), pdf.size());
        EXPECT_TRUE(f.flush()) << f.errorString().toStdString();
        f.close();
        if (art.mitAdresse) adressen.antwort = BildAdressen{QUrl::fromLocalFile(datei), QUrl::fromLocalFile(datei)};
        const Unterlage unterlage = Unterlage::neu(QStringLiteral("Plan.pdf"), QStringLiteral("application/pdf"),
                                                   pdf.size(), QStringLiteral("property-documents/plan.pdf"));
        besitz = std::make_unique<UnterlagenPDFSeitenModell>(
            UnterlagenPDFSeitenModell::Teile{adressen, *fotos, *objekte,
                                             [this](QUrl u, Abbruch ab) { return abruf.holen(u, ab); }},
            objekt, unterlage, [this](const Objekt& o) { gespeichert << o; });
        m = besitz.get();
        QObject::connect(m, &UnterlagenPDFSeitenModell::schliessen, [this] { ++geschlossen; });
        QObject::connect(m, &UnterlagenPDFSeitenModell::geaendert, [this] {
            if (knopfTexte.isEmpty() || knopfTexte.last() != m->knopfText()) knopfTexte << m->knopfText();
        });
    }

    // Hands the model to a sheet's owner, which holds it from then on.
    ModellBesitz abgeben() {
        ModellBesitz b;
        b.nehmen(besitz.release());
        return b;
    }

    // Lets the event loop and the clock run until `fertig` holds (at most the test's time limit).
    template <class F>
    bool bis(F fertig) {
        QDeadlineTimer frist(testFrist);
        while (!fertig() && !frist.hasExpired()) {
            uhr.vorstellen(0ms);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return fertig();
    }
    // Lets the event loop run for a while.
    void ruhen(int ms = 200) {
        QDeadlineTimer frist(ms);
        while (!frist.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    bool geladen() {
        m->laden();
        return bis([this] { return !m->laedt(); });
    }
    // Loaded with the document open; a failure says what the loading ended with.
    testing::AssertionResult geoeffnet() {
        if (!geladen()) return testing::AssertionFailure() << "lädt nach der Frist noch";
        if (!m->werk())
            return testing::AssertionFailure() << "nicht geöffnet: " << m->fehler().value_or(QString()).toStdString();
        return testing::AssertionSuccess();
    }
    bool durch() {
        m->uebernehmen();
        return bis([this] { return !m->laeuft(); });
    }
    // The image actions sent, in order.
    QStringList bildAktionen() const {
        QStringList a;
        for (const QString& aufruf : objekte->aufrufe)
            if (aufruf.startsWith(QLatin1String("bilder "))) a << aufruf.mid(7);
        return a;
    }
};
