#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "demo/DemoAnfragen.h"
#include "demo/DemoBestand.h"
#include "kern/Aufgaben.h"
#include "zustand/AnfragenModell.h"
#include "zustand/KontakteModell.h"

#include <QTimeZone>

#include <chrono>

using namespace std::chrono_literals;

// The demo inquiries on a test clock. With a delay every demo call waits on the clock, so a test
// can let calls overlap and end in the order it chooses.
struct AnfragenAufbau {
    explicit AnfragenAufbau(std::chrono::milliseconds verzoegerung = 0ms)
        : bestand(uhr, verzoegerung, uhr.jetzt(), {}) {}

    TestUhr uhr{QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc())};
    DemoBestand bestand;
    DemoAnfragen daten{bestand};
    AnfragenModell modell;
    KontakteModell kontakte;

    static QUuid anfrage(int n) { return DemoAnfragen::kennung(n); }
    // Loads the samples (with a delay: advancing the clock until the load ends).
    void laden() {
        Lauf l(ladenAufgabe());
        while (!l.fertig()) uhr.vorstellen(10ms);
        ASSERT_TRUE(modell.laden().istFertig());
    }
    QCoro::Task<void> ladenAufgabe() { co_await modell.ladenAusfuehren(daten, {}); }
    Anfrage eintrag(int n) const { return *modell.anfrage(anfrage(n)); }

    // A started task whose end and failure the test reads.
    class Lauf {
    public:
        explicit Lauf(QCoro::Task<void> aufgabe)
            : m_z(std::make_shared<Z>()), m_lauf(huelle(m_z, std::move(aufgabe))) {}
        bool fertig() const { return m_z->fertig; }
        std::optional<RivurFehler> fehler() const { return m_z->fehler; }
        bool abgebrochen() const { return m_z->abgebrochen; }

    private:
        struct Z {
            bool fertig = false;
            std::optional<RivurFehler> fehler;
            bool abgebrochen = false;
        };
        static QCoro::Task<void> huelle(std::shared_ptr<Z> z, QCoro::Task<void> aufgabe) {
            try {
                co_await std::move(aufgabe);
            } catch (const RivurFehler& f) {
                z->fehler = f;
            } catch (const Abgebrochen&) {
                z->abgebrochen = true;
            }
            z->fertig = true;
        }
        std::shared_ptr<Z> m_z;
        QCoro::Task<void> m_lauf;
    };
};
