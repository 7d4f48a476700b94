/*
 * Wires the image AI sheet's model to demo data so that a test can steer each answer and read back
 * what was asked. Aufbau builds upwards from clock and store to services, the recording wrapper
 * and then the model, whose callbacks write into plain lists. An edit from the model reaches
 * SkriptBildKi, which notes its arguments, waits if held, then answers from the script or passes
 * the call to the demo. Waiting steps continue when vor() moves the clock and runs the event loop,
 * so a test acts, calls vor() and then looks.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/bildki/BildKiModell.h"
#include "daten/BildKiDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"
#include "kern/Versprechen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <deque>
#include <variant>

using namespace std::chrono_literals;

// The demo's image AI with its calls recorded; edits may be scripted (a result or an error,
// taken in order) and held until a test lets them go.
class SkriptBildKi final : public BildKiDaten {
public:
    explicit SkriptBildKi(BildKiDaten& demo) : m_demo(demo) {}

    struct Aufruf {
        QString pfad, modus;
        std::optional<QString> wunsch;
        bool mitBefund = false;
        QStringList entfernen;
        std::optional<PlanWahl> plan;
    };
    using Antwort = std::variant<BildKiErgebnis, RivurFehler>;

    QStringList analysen;
    QList<Aufruf> aufrufe;
    // Taken from the front, one per edit; once empty, edits go to the demo again.
    std::deque<Antwort> antworten;
    bool analyseScheitert = false;
    // While set, each edit waits for it.
    std::optional<Versprechen<bool>> halten;

    QCoro::Task<Bildbefund> analysieren(QString pfad, Abbruch ab) override {
        // Noted before the possible throw, so a failed analysis is recorded too.
        analysen << pfad;
        if (analyseScheitert) throw RivurFehler::keinNetz();
        co_return co_await m_demo.analysieren(pfad, ab);
    }
    QCoro::Task<BildKiErgebnis> bearbeiten(QString pfad, QString modus, std::optional<QString> wunsch,
                                           std::optional<Bildbefund> befund, QStringList entfernen,
                                           std::optional<PlanWahl> plan, Abbruch ab) override {
        // Recorded before any waiting, so a test can check the request while the edit is still
        // held.
        aufrufe.append({pfad, modus, wunsch, befund.has_value(), entfernen, plan});
        if (halten) {
            // A copy in the coroutine's own frame, so the wait does not depend on the member being
            // left alone meanwhile.
            const Versprechen<bool> v = *halten;
            co_await v.warten(ab);
        }
        // The script is read after the wait, so an answer pushed while the edit is held still
        // counts.
        if (antworten.empty()) co_return co_await m_demo.bearbeiten(pfad, modus, wunsch, befund, entfernen, plan, ab);
        // Copied out first, because pop_front() destroys the element.
        Antwort a = antworten.front();
        antworten.pop_front();
        if (auto* f = std::get_if<RivurFehler>(&a)) throw *f;
        co_return std::get<BildKiErgebnis>(a);
    }

private:
    BildKiDaten& m_demo;
};

// ok follows from the count alone: pruefung(2) is not ok and lists "Abweichung 1" and "Abweichung
// 2", pruefung(0, 0) is ok with nothing checked.
inline BildKiErgebnis::Pruefung pruefung(int abweichungen, qint64 geprueft = 10) {
    BildKiErgebnis::Pruefung p;
    p.ok = abweichungen == 0;
    p.geprueft = geprueft;
    for (int i = 0; i < abweichungen; ++i)
        p.abweichungen.append({QStringLiteral("mass"), QStringLiteral("Abweichung %1").arg(i + 1)});
    return p;
}

inline BildKiErgebnis ergebnis(const QString& modus, std::optional<BildKiErgebnis::Pruefung> p = std::nullopt,
                               const QString& pfad = QStringLiteral("neu.jpg")) {
    BildKiErgebnis e;
    e.mode = modus;
    e.enhancedPath = pfad;
    e.pruefung = std::move(p);
    return e;
}

// How a test's sheet is opened.
struct AufbauArt {
    bool grundriss = false;
    bool mitKatalog = true;
    bool mitDazu = false;
    QString pfad = QStringLiteral("demo-1.jpg");
    QString kennung;  // empty: the path itself
    std::chrono::milliseconds verzoegerung = 0ms;
};

// The demo store on a test clock (no delay unless asked), settings in a file of their own and
// the sheet's model over them; the catalog with or without its AI image section.
struct Aufbau {
    TestUhr uhr;
    std::unique_ptr<DemoBestand> bestand;
    std::unique_ptr<DemoDienste> dienste;
    std::unique_ptr<SkriptBildKi> daten;
    // A fresh name for each instance, so two setups in one test do not share settings; the
    // destructor removes the file.
    Einstellungen einstellungen{QDir::tempPath() + QStringLiteral("/bildki-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json")};
    Katalog ohneAbschnitt = [] {
        Katalog k = Katalog::standard();
        k.bildKi.reset();
        return k;
    }();
    // Owned here and not by the model, so it is still there after a test resets m.
    AufgabenBereich aktionen;
    QStringList uebernommen, dazu;
    int geschlossen = 0;
    // Declared last and so destroyed first, before the data, settings and task scope it was built
    // on.
    std::unique_ptr<BildKiModell> m;

    explicit Aufbau(AufbauArt art = {}) {
        bestand = std::make_unique<DemoBestand>(uhr, art.verzoegerung, uhr.jetzt(), DemoBestand::Optionen{});
        dienste = std::make_unique<DemoDienste>(*bestand);
        daten = std::make_unique<SkriptBildKi>(dienste->dienste().bildKi);
        BildKiModell::Eingang e{.pfad = art.pfad,
                                .quelle = art.pfad,
                                .kennung = art.kennung.isEmpty() ? art.pfad : art.kennung,
                                .grundriss = art.grundriss};
        e.uebernehmen = [this](const QString& p) { uebernommen << p; };
        // Without mitDazu the callback stays empty, which is a case of its own for the model.
        if (art.mitDazu) e.dazu = [this](const QString& p) { dazu << p; };
        m = std::make_unique<BildKiModell>(
            BildKiModell::Teile{.daten = *daten,
                                .katalog = art.mitKatalog ? Katalog::standard() : ohneAbschnitt,
                                .einstellungen = einstellungen,
                                .aktionen = aktionen},
            std::move(e));
        QObject::connect(m.get(), &BildKiModell::schliessen, [this] { ++geschlossen; });
    }
    ~Aufbau() { QFile::remove(einstellungen.datei()); }

    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer = 0ms) {
        // Six rounds, because one wake-up may queue the next. The duration counts per round:
        // vor(1s) moves the clock by 6 s in all.
        for (int i = 0; i < 6; ++i) {
            uhr.vorstellen(dauer);
            QCoreApplication::processEvents();
            // processEvents() can leave deleteLater() objects waiting, so their deletion is
            // delivered explicitly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Needs m, so it must not be called once a test has reset it or a sheet has taken it over.
    BildKiModell::Phase::Art art() const { return m->phase().art; }
};
