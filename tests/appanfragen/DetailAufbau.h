/*
 * Builds an inquiry's detail, as model or as widget, on demo services and a clock that the test
 * moves by hand. A forwarding data source can stand in front of the demo and replace single
 * answers. The fixture passes its own members to what it builds, and its helpers push the clock on
 * in steps of 10 ms until waiting work is through.
 */
#pragma once

#include "AnfragenAufbau.h"

#include "bereiche/anfragen/AnfrageDetail.h"
#include "bereiche/anfragen/AnfrageDetailModell.h"
#include "modell/ModellBesitz.h"
#include "teile/VerlaufKarteModell.h"
#include "daten/AnfragenDaten.h"
#include "katalog/Katalog.h"
#include "demo/DemoDienste.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <memory>

// The demo's inquiries, with a list and a send's warning the test may set instead.
class SkriptDaten : public AnfragenDaten {
public:
    // Keeps a reference only, so the demo has to outlive this object.
    explicit SkriptDaten(DemoAnfragen& demo) : m_demo(demo) {}
    std::optional<QString> warnung;
    std::optional<QList<Anfrage>> liste;
    // Counted after the demo's send has returned: a send that throws leaves the number as it was.
    int gesendet = 0;
    QCoro::Task<MailErgebnis> mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) override {
        MailErgebnis e = co_await m_demo.mailSenden(an, entwurf, abbruch);
        ++gesendet;
        if (warnung) e.warnung = warnung;
        co_return e;
    }
    QCoro::Task<QList<Anfrage>> anfragenLaden(Abbruch ab) override {
        // An empty list counts as set and is returned as such; only nullopt asks the demo.
        if (liste) co_return *liste;
        co_return co_await m_demo.anfragenLaden(ab);
    }
    QCoro::Task<void> gelesenMarkieren(QUuid id, Abbruch ab) override { return m_demo.gelesenMarkieren(id, ab); }
    QCoro::Task<void> standSetzen(QUuid id, Anfrage::Stand s, Abbruch ab) override {
        return m_demo.standSetzen(id, s, ab);
    }
    QCoro::Task<void> zuweisen(QUuid id, std::optional<QUuid> m, Abbruch ab) override {
        return m_demo.zuweisen(id, m, ab);
    }
    QCoro::Task<void> loeschen(QUuid id, Abbruch ab) override { return m_demo.loeschen(id, ab); }
    QCoro::Task<Kontakt> alsKontaktUebernehmen(QUuid id, Abbruch ab) override {
        return m_demo.alsKontaktUebernehmen(id, ab);
    }
    QCoro::Task<QList<Makler>> maklerLaden(Abbruch ab) override { return m_demo.maklerLaden(ab); }
    QCoro::Task<QList<Nachricht>> mailsLaden(MailZiel z, Abbruch ab) override { return m_demo.mailsLaden(z, ab); }

private:
    DemoAnfragen& m_demo;
};

// The demo inquiries with everything an inquiry detail works on: the listings, the navigation,
// the application's scope for actions and a recording way to open addresses.
struct DetailAufbau : AnfragenAufbau {
    explicit DetailAufbau(std::chrono::milliseconds verzoegerung = 0ms) : AnfragenAufbau(verzoegerung) {}

    // Members are built in this order: objekte needs dienste and aktionen needs halter, so neither
    // pair may be swapped.
    DemoDienste dienste{bestand};
    ObjekteModell objekte{dienste.dienste().objekte, dienste.dienste().termine, uhr};
    Navigation navigation;
    QObject halter;
    AufgabenBereich aktionen{&halter};
    QList<QUrl> geoeffnet;
    bool oeffnenGelingt = true;

    AnfrageDetailQuellen quellen() {
        return {.anfragen = modell,
                .daten = daten,
                .objekte = objekte,
                .objekteDaten = dienste.dienste().objekte,
                .kontakte = kontakte,
                .navigation = navigation,
                .uhr = uhr,
                .aktionen = aktionen,
                .oeffnen = [this](const QUrl& url) {
                    // Recorded before the result is given, so a refused opening shows up in
                    // geoeffnet too.
                    geoeffnet.append(url);
                    return oeffnenGelingt;
                }};
    }
    std::unique_ptr<AnfrageDetailModell> detail(const QUuid& id) {
        return std::make_unique<AnfrageDetailModell>(id, quellen());
    }
    // The detail widget with the given sheets.
    AnfrageDetail* ansicht(const QUuid& id, AnfrageDetailBlaetter blaetter = {}, QWidget* eltern = nullptr) {
        ModellBesitz besitz;
        auto& m = besitz.nehmen(new AnfrageDetailModell(id, quellen()));
        // Comes second because it takes the agents' names from m. Both models are created with
        // new, so the references stay good when besitz is moved into the widget.
        auto& verlauf = besitz.nehmen(new VerlaufKarteModell(VerlaufZiel::anfrage(id), m.maklerNamen(), std::nullopt,
                                                             dienste.dienste().verlauf, Katalog::standard()));
        return new MitModellen<AnfrageDetail>(std::move(besitz), m, verlauf, std::move(blaetter), eltern);
    }
    void listingsLaden() {
        // The list comes in as a parameter, not as a capture: the lambda object is gone after this
        // statement, while parameters live on in the coroutine.
        Lauf l([](ObjekteModell& o) -> QCoro::Task<void> { co_await o.ladenAusfuehren({}); }(objekte));
        while (!l.fertig()) uhr.vorstellen(10ms);
    }
    // Lets the clock run on for `dauer`, the event loop with it.
    void ablaufen(std::chrono::milliseconds dauer) {
        // Whole steps only: 25 ms moves the clock by 30, and zero does nothing.
        for (auto t = 0ms; t < dauer; t += 10ms) {
            QCoreApplication::processEvents();
            uhr.vorstellen(10ms);
        }
    }
    // Lets the event loop and the demo's waits run until `fertig` holds.
    template <class F>
    bool warten(F fertig) {
        // Gives up after 500 steps, 5 s on the test clock. A condition that already holds returns
        // without moving the clock.
        for (int i = 0; i < 500 && !fertig(); ++i) {
            QCoreApplication::processEvents();
            uhr.vorstellen(10ms);
        }
        // Asked once more for what the last step brought, so `fertig` must bear repeated calls.
        return fertig();
    }
};
