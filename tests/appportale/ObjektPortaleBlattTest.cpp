// The portal sheet offscreen on the demo: ticks, the plan's run behind its question, a failing
// run, ticks dropped after a run and on closing, the way to the data form, and the ImmoScout24
// placement.

#include "Aufbau.h"

#include "bereiche/portale/ObjektPortaleBlatt.h"
#include "kern/RivurFehler.h"
#include "portale/PortalAntworten.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

// The demo's portal operations, with ImmoScout24 sends and placements held until a test lets
// them go, and a scripted refusal of placements.
struct Skript final : ObjektPortalDaten {
    ObjektPortalDaten& demo;
    std::optional<Versprechen<bool>> halten;
    std::optional<std::optional<std::optional<QString>>> ablehnen;
    explicit Skript(ObjektPortalDaten& d) : demo(d) {}
    QCoro::Task<QList<PortalSyndikation>> syndikationenLaden(QUuid o, Abbruch ab) override {
        return demo.syndikationenLaden(o, ab);
    }
    QCoro::Task<void> einreihen(QUuid o, QString p, QString v, Abbruch ab) override {
        return demo.einreihen(o, p, v, ab);
    }
    QCoro::Task<void> syndikationLoeschen(QString id, Abbruch ab) override { return demo.syndikationLoeschen(id, ab); }
    QCoro::Task<Is24Antwort> is24Senden(QString a, QUuid o, std::optional<QString> e, Abbruch ab) override {
        if (halten) co_await halten->warten(ab);
        co_return co_await demo.is24Senden(a, o, e, ab);
    }
    QCoro::Task<DateiAntwort> dateiSenden(QUuid o, QString p, QString v, std::optional<QString> a,
                                          Abbruch ab) override {
        return demo.dateiSenden(o, p, v, a, ab);
    }
    QCoro::Task<QHash<QString, PortalKontaktPruefung>> kontaktPruefen(QUuid o, Abbruch ab) override {
        return demo.kontaktPruefen(o, ab);
    }
    QCoro::Task<Objekt> freigeben(QUuid o, Abbruch ab) override { return demo.freigeben(o, ab); }
    QCoro::Task<void> platzieren(QUuid o, QString e, std::optional<QString> p, Abbruch ab) override {
        if (halten) co_await halten->warten(ab);
        if (ablehnen) throw PlatzierungAbgelehnt(QStringLiteral("Nein"), *ablehnen);
        co_await demo.platzieren(o, e, p, ab);
    }
};

struct BlattAufbau {
    Aufbau a;
    Katalog katalog = Katalog::standard();
    Skript daten{a.dienste.dienste().objektPortale};
    std::shared_ptr<PortalLage> lage;
    QList<QString> bearbeitet;
    QPointer<ObjektPortaleBlatt> blatt;

    explicit BlattAufbau(std::function<void(Objekt&)> aendern = {}) {
        lage = std::make_shared<PortalLage>(PortalLage::Teile{.objektPortale = a.dienste.dienste().objektPortale,
                                                              .portale = a.portale,
                                                              .katalog = katalog,
                                                              .uhr = a.uhr});
        Objekt o = a.bestand.objekte.kopie().at(0);
        if (aendern) aendern(o);
        lage->laden(o);
        vor();
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(
            new ObjektPortaleBlattModell(o, lage, {.daten = daten, .katalog = katalog, .aktionen = a.aktionen}));
        blatt = new MitModellen<ObjektPortaleBlatt>(
            std::move(besitz), modell,
            ObjektPortaleBlatt::Teile{.bearbeiten = [this](const Katalog::ObjektAbschnitt& s) { bearbeitet << s.id; },
                                      .kontenSeite =
                                          [](QWidget* e) {
                                              auto* w = new QWidget(e);
                                              w->setObjectName(QStringLiteral("kontenSeite"));
                                              return w;
                                          },
                                      .uhr = a.uhr});
        blatt->show();
        vor();
    }
    ~BlattAufbau() { delete blatt.data(); }
    ObjektPortaleBlattModell& m() { return blatt->modell(); }
    void vor() {
        a.vor();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = QWidget>
    T* finden(const QString& name) const {
        for (T* w : blatt->findChildren<T*>(name))
            if (w->isVisibleTo(blatt)) return w;
        return nullptr;
    }
    const ObjektPortalStand::Zeile* zeile(const QString& id) const {
        for (const auto& z : lage->stand()->zeilen)
            if (z.id == id) return &z;
        return nullptr;
    }
};

}  // namespace

// Unticking ImmoScout24 asks first; "Abbrechen" sends nothing; confirming withdraws, shows the
// line, counts the success and reloads the state, which then shows the portal as removed.
TEST(ObjektPortaleBlatt, ZurueckziehenMitFrage) {
    BlattAufbau t;
    auto* haken = t.finden<QCheckBox>(QStringLiteral("portalHaken-immoscout24"));
    ASSERT_TRUE(haken);
    EXPECT_TRUE(haken->isChecked());
    haken->click();
    t.vor();
    EXPECT_EQ(t.lage->auswahl().value(QStringLiteral("immoscout24"), true), false);
    auto* knopf = t.finden<Zustandsknopf>(QStringLiteral("portaleUebertragenKnopf"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->titel(), QStringLiteral("Änderungen veröffentlichen"));
    const auto frage = t.m().zurueckFrage(*t.lage->stand());
    ASSERT_TRUE(frage);
    EXPECT_EQ(frage->titel, ObjektPortalStand::text(QStringLiteral("zurueckTitel"),
                                                    {{QStringLiteral("namen"), QStringLiteral("ImmoScout24")}}));

    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    knopf->click();
    t.vor();
    EXPECT_EQ(t.m().knopf(), Knopfzustand::bereit());
    EXPECT_TRUE(t.m().meldungen().isEmpty());
    EXPECT_EQ(t.zeile(QStringLiteral("immoscout24"))->syndikation->status, QStringLiteral("published"));

    Dialoge::Vorgabe::antwort(QStringLiteral("zurueckziehen"));
    t.finden<Zustandsknopf>(QStringLiteral("portaleUebertragenKnopf"))->click();
    t.vor();
    t.vor();
    ASSERT_EQ(t.m().meldungen().size(), 1);
    EXPECT_EQ(t.m().meldungen()[0].text, QStringLiteral("Von ImmoScout24 entfernt"));
    EXPECT_EQ(t.m().erfolg(), 1);
    EXPECT_EQ(t.m().knopf(), Knopfzustand::fertig(ObjektPortaleBlattModell::fertigText));
    EXPECT_TRUE(t.lage->auswahl().isEmpty());
    EXPECT_TRUE(t.finden(QStringLiteral("portaleErgebnis")));
    EXPECT_EQ(PortalLage::etikett(*t.zeile(QStringLiteral("immoscout24"))).text, QStringLiteral("Entfernt"));
}

// A failing portal ends the run with "Nicht alles geklappt" and leaves the count of successes;
// while it runs every checkbox is disabled and the earlier lines are gone.
TEST(ObjektPortaleBlatt, FehlschlagUndGesperrteHaken) {
    BlattAufbau t;
    t.finden<QCheckBox>(QStringLiteral("portalHaken-immoscout24"))->click();
    t.vor();
    t.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("is24Senden"));
    t.daten.halten.emplace();
    t.m().ausfuehren(*t.lage->stand());
    t.vor();
    EXPECT_EQ(t.m().knopf(), Knopfzustand::arbeitet(ObjektPortaleBlattModell::laeuftText));
    EXPECT_FALSE(t.finden(QStringLiteral("portaleErgebnis")));
    for (QCheckBox* h : t.blatt->findChildren<QCheckBox*>())
        if (h->isVisibleTo(t.blatt)) {
            EXPECT_FALSE(h->isEnabled()) << h->objectName().toStdString();
        }
    t.daten.halten->erfuellen(true);
    t.daten.halten.reset();
    t.vor();
    t.vor();
    EXPECT_EQ(t.m().knopf(), Knopfzustand::fehler(ObjektPortaleBlattModell::fehlerText));
    EXPECT_EQ(t.m().erfolg(), 0);
    ASSERT_FALSE(t.m().meldungen().isEmpty());
    EXPECT_EQ(t.m().meldungen()[0].art, PortalMeldung::Art::fehler);
    EXPECT_TRUE(t.lage->auswahl().isEmpty());

    // A tick never carried out goes when the sheet closes.
    t.finden<QCheckBox>(QStringLiteral("portalHaken-immoscout24"))->click();
    t.vor();
    EXPECT_FALSE(t.lage->auswahl().isEmpty());
    t.finden<QAbstractButton>(QStringLiteral("portaleBlattFertig"))->click();
    EXPECT_TRUE(t.lage->auswahl().isEmpty());
}

// A sheet closed while its run waits takes its model with it; the run goes on in the state's
// scope, ends without the model and leaves the reloaded state.
TEST(ObjektPortaleBlatt, GehtWaehrendDerLaufWartet) {
    BlattAufbau t;
    t.finden<QCheckBox>(QStringLiteral("portalHaken-immoscout24"))->click();
    t.vor();
    t.daten.halten.emplace();
    t.m().ausfuehren(*t.lage->stand());
    t.vor();
    ASSERT_EQ(t.m().knopf(), Knopfzustand::arbeitet(ObjektPortaleBlattModell::laeuftText));
    QPointer<ObjektPortaleBlattModell> modell(&t.m());
    delete t.blatt.data();
    EXPECT_FALSE(modell);
    t.daten.halten->erfuellen(true);
    t.daten.halten.reset();
    t.vor();
    t.vor();
    EXPECT_TRUE(t.lage->auswahl().isEmpty());
    EXPECT_EQ(PortalLage::etikett(*t.zeile(QStringLiteral("immoscout24"))).text, QStringLiteral("Entfernt"));
}

// The links push the accounts page inside the sheet; "Zurück" returns to the form. Before the
// state has loaded only the progress shows.
TEST(ObjektPortaleBlatt, KontenSeiteUndLaden) {
    BlattAufbau t;
    auto* link = t.finden<QAbstractButton>(QStringLiteral("portaleKontenLink"));
    ASSERT_TRUE(link);
    link->click();
    EXPECT_TRUE(t.finden(QStringLiteral("kontenSeite")));
    t.finden<QAbstractButton>(QStringLiteral("portaleBlattZurueck"))->click();
    EXPECT_FALSE(t.finden(QStringLiteral("kontenSeite")));
    EXPECT_TRUE(t.finden(QStringLiteral("portaleBlattForm")));

    auto leer = std::make_shared<PortalLage>(PortalLage::Teile{.objektPortale = t.a.dienste.dienste().objektPortale,
                                                               .portale = t.a.portale,
                                                               .katalog = t.katalog,
                                                               .uhr = t.a.uhr});
    ObjektPortaleBlattModell ohneModell(
        Objekt::leer(QUuid::createUuid()), leer,
        {.daten = t.a.dienste.dienste().objektPortale, .katalog = t.katalog, .aktionen = t.a.aktionen});
    ObjektPortaleBlatt ohne(ohneModell, {.uhr = Uhr::system()});
    EXPECT_TRUE(ohne.findChild<QWidget*>(QStringLiteral("portaleBlattLaedt")));
    EXPECT_FALSE(ohne.findChild<QWidget*>(QStringLiteral("portaleUebertragenKnopf")));
}

// "Jetzt eintragen" closes the sheet, then opens the data form at the missing field's section.
TEST(ObjektPortaleBlatt, JetztEintragen) {
    const QString feld = QStringLiteral("livingArea");
    const auto abschnitt = Katalog::ObjektAbschnitt::mitFeld(Katalog::standard(), feld);
    ASSERT_TRUE(abschnitt);
    BlattAufbau t([&](Objekt& o) {
        o.portalLueckenServer = QMap<QString, QList<PortalLuecke>>{
            {QStringLiteral("immoscout24"), {PortalLuecke{feld, QStringLiteral("Wohnfläche")}}},
            {QStringLiteral("ebay_kleinanzeigen"),
             {PortalLuecke{QStringLiteral("keinFeld"), QStringLiteral("Etwas")}}}};
    });
    EXPECT_TRUE(
        t.finden<QLabel>(QStringLiteral("portalLuecken-immoscout24"))->text().contains(QStringLiteral("Wohnfläche")));
    // A gap whose field no section holds keeps its line and has no button.
    EXPECT_TRUE(t.finden(QStringLiteral("portalLuecken-ebay_kleinanzeigen")));
    EXPECT_FALSE(t.finden(QStringLiteral("portalJetztEintragen-ebay_kleinanzeigen")));
    auto* k = t.finden<QAbstractButton>(QStringLiteral("portalJetztEintragen-immoscout24"));
    ASSERT_TRUE(k);
    k->click();
    EXPECT_FALSE(t.blatt->isVisible());
    EXPECT_EQ(t.bearbeitet, QStringList{abschnitt->id});
}

// "topplace" is refused and the earlier choice stays; another placement is booked with every
// "{name}" replaced; "keine" removes; a row without the portal's id starts nothing.
TEST(ObjektPortaleBlatt, Platzierung) {
    BlattAufbau t;
    t.katalog.objektPortale->platzierung->texte.insert(QStringLiteral("gebuchtText"),
                                                       QStringLiteral("{name} gebucht ({name})"));
    const ObjektPortalStand::Zeile is24 = *t.zeile(QStringLiteral("immoscout24"));
    ASSERT_TRUE(is24.kennung);
    ASSERT_TRUE(t.m().platzierungZeigen(is24));
    auto* wahl = t.finden<QComboBox>(QStringLiteral("platzierungWahl"));
    ASSERT_TRUE(wahl);
    EXPECT_TRUE(wahl->isEnabled());
    EXPECT_EQ(wahl->currentText(), QStringLiteral("Platzierung wählen"));
    EXPECT_FALSE(t.m().platzierungZeigen(*t.zeile(QStringLiteral("ebay_kleinanzeigen"))));

    t.daten.halten.emplace();
    t.m().platzierungWaehlen(QStringLiteral("premiumplacement"), is24);
    t.vor();
    EXPECT_TRUE(t.lage->platzierungLaeuft());
    EXPECT_EQ(t.lage->platzierung(), QString());
    EXPECT_FALSE(t.finden<QComboBox>(QStringLiteral("platzierungWahl"))->isEnabled());
    t.daten.halten->erfuellen(true);
    t.daten.halten.reset();
    t.vor();
    EXPECT_FALSE(t.lage->platzierungLaeuft());
    EXPECT_EQ(t.lage->platzierung(), QStringLiteral("premiumplacement"));
    ASSERT_TRUE(t.lage->platzierungMeldung());
    EXPECT_EQ(t.lage->platzierungMeldung()->text, QStringLiteral("Premium-Platzierung gebucht (Premium-Platzierung)"));
    EXPECT_EQ(t.finden<QComboBox>(QStringLiteral("platzierungWahl"))->findData(QString()), -1);

    t.m().platzierungWaehlen(QStringLiteral("topplace"), is24);
    t.vor();
    EXPECT_EQ(t.lage->platzierung(), QStringLiteral("premiumplacement"));
    EXPECT_TRUE(t.lage->platzierungMeldung()->text.startsWith(QStringLiteral("Platzierung nicht möglich: ")));
    EXPECT_GT(t.lage->platzierungMeldung()->text.size(), QStringLiteral("Platzierung nicht möglich: ").size());
    EXPECT_EQ(t.finden<QLabel>(QStringLiteral("platzierungMeldung"))->text(), t.lage->platzierungMeldung()->text);

    t.m().platzierungWaehlen(QStringLiteral("keine"), is24);
    t.vor();
    EXPECT_EQ(t.lage->platzierung(), QStringLiteral("keine"));
    EXPECT_EQ(t.lage->platzierungMeldung()->text, QStringLiteral("Platzierung entfernt"));

    // The same value again, the empty value and a row without the portal's id send nothing.
    t.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("platzieren"));
    ObjektPortalStand::Zeile ohne = is24;
    ohne.kennung.reset();
    EXPECT_FALSE(t.m().platzierungAktiv(ohne));
    for (const auto& [wert, zeile] : {std::pair{QStringLiteral("keine"), is24}, std::pair{QString(), is24},
                                      std::pair{QStringLiteral("topplace"), ohne}}) {
        t.m().platzierungWaehlen(wert, zeile);
        t.vor();
        EXPECT_EQ(t.lage->platzierungMeldung()->text, QStringLiteral("Platzierung entfernt"));
    }
    // Any other failure goes back to the earlier choice with the error sentence.
    t.m().platzierungWaehlen(QStringLiteral("showcaseplacement"), is24);
    t.vor();
    EXPECT_EQ(t.lage->platzierung(), QStringLiteral("keine"));
    EXPECT_EQ(t.lage->platzierungMeldung()->text,
              QStringLiteral("Platzierung nicht möglich: ") + RivurFehler::keinNetz().meldung());
}

// A refusal that names the placement in force shows that one; one that says none is in force
// shows "keine".
TEST(ObjektPortaleBlatt, PlatzierungBestaetigt) {
    BlattAufbau t;
    const ObjektPortalStand::Zeile is24 = *t.zeile(QStringLiteral("immoscout24"));
    const QList<std::pair<std::optional<std::optional<QString>>, QString>> faelle = {
        {std::optional<QString>(QStringLiteral("unbekannt")), QStringLiteral("unbekannt")},
        {std::optional<QString>(), QStringLiteral("keine")},
        {std::nullopt, QStringLiteral("keine")},
    };
    for (const auto& [bestaetigt, erwartet] : faelle) {
        t.daten.ablehnen = bestaetigt;
        t.m().platzierungWaehlen(QStringLiteral("topplace"), is24);
        t.vor();
        EXPECT_EQ(t.lage->platzierung(), erwartet);
        EXPECT_EQ(t.lage->platzierungMeldung()->text, QStringLiteral("Platzierung nicht möglich: Nein"));
        // A confirmed value the catalog does not list is a choice of its own in the picker.
        auto* wahl = t.finden<QComboBox>(QStringLiteral("platzierungWahl"));
        ASSERT_TRUE(wahl);
        EXPECT_EQ(wahl->currentData().toString(), erwartet);
    }
}
