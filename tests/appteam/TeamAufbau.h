/*
 * Puts the team view model on demo data and a hand-driven clock, so that a test can step through
 * loads and changes and then see which calls reached the data. A call runs from the model through
 * the counting wrapper, which notes it and passes it to the demo; the demo's answer waits for the
 * test clock. The sample office is reached without an instance, so each set-up resets it before
 * the model is made.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/team/TeamAnsichtModell.h"
#include "daten/TeamDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoTeam.h"
#include "katalog/Katalog.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

// The demo team, counted: every call is recorded before it is passed on.
class ZaehlTeam final : public TeamDaten {
public:
    explicit ZaehlTeam(TeamDaten& demo) : m_demo(demo) {}

    int mitgliederLaeufe = 0;
    QStringList eingeladen;
    QList<std::pair<QString, TeamAenderung>> aenderungen;
    QStringList entfernt;
    // Runs after the id is noted and before the demo is called, so a test can act at that moment;
    // empty means no hook.
    std::function<void()> beimEntfernen;
    // Instead of the demo's answer to an invitation (after the demo's own call).
    std::optional<EinladungErgebnis> einladeAntwort;

    QCoro::Task<QList<TeamMitglied>> mitglieder(Abbruch ab) override {
        ++mitgliederLaeufe;
        return m_demo.mitglieder(ab);
    }
    QCoro::Task<QList<TeamEinladung>> einladungen(Abbruch ab) override { return m_demo.einladungen(ab); }
    QCoro::Task<EinladungErgebnis> einladen(QString email, Abbruch ab) override {
        eingeladen << email;
        return einladenUeber(email, ab);
    }
    QCoro::Task<void> einladungZurueckziehen(QUuid id, Abbruch ab) override {
        return m_demo.einladungZurueckziehen(id, ab);
    }
    QCoro::Task<void> mitgliedEntfernen(QString userId, Abbruch ab) override {
        entfernt << userId;
        if (beimEntfernen) beimEntfernen();
        return m_demo.mitgliedEntfernen(userId, ab);
    }
    QCoro::Task<void> mitgliedAendern(QString userId, TeamAenderung a, Abbruch ab) override {
        aenderungen.append({userId, a});
        return m_demo.mitgliedAendern(userId, a, ab);
    }

private:
    // A coroutine of its own, since the answer can be exchanged only once the demo's has arrived.
    // If the demo's call throws, the exception passes through and einladeAntwort is not used.
    QCoro::Task<EinladungErgebnis> einladenUeber(QString email, Abbruch ab) {
        EinladungErgebnis e = co_await m_demo.einladen(email, ab);
        if (einladeAntwort) e = *einladeAntwort;
        co_return e;
    }
    TeamDaten& m_demo;
};

// The catalog without its team section: every fallback shows.
inline const Katalog& ohneTeam() {
    static const Katalog k = [] {
        Katalog c = Katalog::standard();
        c.team.reset();
        return c;
    }();
    return k;
}

inline TeamMitglied teamMitglied(QString id, QString name, QString rolle = QStringLiteral("broker"),
                                 std::optional<QString> chef = std::nullopt) {
    TeamMitglied m;
    m.userId = std::move(id);
    m.name = std::move(name);
    m.role = std::move(rolle);
    m.reportsTo = std::move(chef);
    return m;
}

// The demo team on a test clock (100 ms per demo step), the sample office restored, the view
// model over the counted source with the application's scope of its own.
struct TeamAufbau {
    // The objects below are built from ones declared before them, and members are destroyed in
    // reverse order, so the clock outlives its users.
    TestUhr uhr;
    DemoBestand bestand{uhr, 100ms, uhr.jetzt(), {}};
    DemoTeam demo{bestand};
    ZaehlTeam daten{demo};
    AufgabenBereich app;
    std::unique_ptr<TeamAnsichtModell> m;

    explicit TeamAufbau(const Katalog& katalog = ohneTeam()) {
        DemoTeam::buero().setzen(DemoTeam::beispiel());
        m = std::make_unique<TeamAnsichtModell>(daten, katalog, uhr, app);
    }
    // Ends the model first, then the application's scope, and runs the event loop once while the
    // data source and clock still exist.
    ~TeamAufbau() {
        m.reset();
        app.abbrechen();
        QCoreApplication::processEvents();
    }
    // Moves the clock on and lets queued wake-ups run.
    void vor(std::chrono::milliseconds dauer) {
        uhr.vorstellen(dauer);
        // A woken task may queue further work, which a later round picks up.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // The 100 ms are one demo step; with less the load would still be pending. A failed ASSERT
    // returns from this helper alone, and the calling test goes on.
    void geladen() {
        m->erscheinen();
        vor(100ms);
        ASSERT_EQ(m->inhalt(), TeamAnsichtModell::Inhalt::formular);
    }
    QStringList namen() const {
        QStringList n;
        for (int i = 0; i < m->liste().anzahl(); ++i) n << m->liste().eintrag(i).name;
        return n;
    }
    QStringList offen() const {
        QStringList n;
        for (int i = 0; i < m->offene().anzahl(); ++i) n << m->offene().eintrag(i).email;
        return n;
    }
};

inline const QString e2 = QStringLiteral("00000000-0000-4000-8000-0000000000e2");
inline const QString e3 = QStringLiteral("00000000-0000-4000-8000-0000000000e3");
