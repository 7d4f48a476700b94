// The portal card of a listing's page offscreen on the demo: its rows, the hints of projects
// and units (which load nothing), a first load that fails and its retry, and a new load when
// the listing's stored version changes.

#include "Aufbau.h"

#include "bereiche/portale/ObjektPortaleBlatt.h"
#include "bereiche/portale/ObjektPortaleKarte.h"
#include "ansicht/FehlerKarte.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// Holds a portal card wired to the demo, with callbacks that record what the card reports: the
// house to open and the listing saved. A test sets its inputs first, such as the whole-sale answer
// or a scripted failure, then calls zeigen(), which hands over the listing, shows the card and
// lets the load finish. Checks then go through finden(), which sees only widgets not hidden within
// the card, and through the card's own state. After each click that starts work, vor() has to run
// again before the result can be read.
struct KartenAufbau {
    Aufbau a;
    std::optional<bool> gesamt = false;
    QList<QUuid> haeuser;
    QList<Objekt> gespeichert;
    // Last member, so it is destroyed first, while the demo and the lists its callbacks write to
    // still exist.
    std::unique_ptr<ObjektPortaleKarte> k;

    KartenAufbau() {
        k = std::make_unique<ObjektPortaleKarte>(
            ObjektPortaleKarte::Teile{.lage = {.objektPortale = a.dienste.dienste().objektPortale,
                                               .portale = a.portale,
                                               .katalog = a.katalog,
                                               .uhr = a.uhr},
                                      .gesamtverkauf = [this](const Objekt&) { return gesamt; },
                                      .zumHaus = [this](const QUuid& h) { haeuser << h; },
                                      .objekte = a.dienste.dienste().objekte,
                                      .aktionen = a.aktionen,
                                      .gespeichert = [this](const Objekt& o) { gespeichert << o; },
                                      .bearbeiten = {}});
        k->resize(700, 600);
    }
    // Returns a copy, so a test can change role, data or version without touching the demo's
    // stock.
    Objekt beispiel(int n) const { return a.bestand.objekte.kopie().at(n); }
    void zeigen(const Objekt& o) {
        k->setzeObjekt(o);
        k->show();
        vor();
    }
    // Processing events does not by itself carry out every deleteLater(), so the deferred
    // deletions are sent explicitly. Otherwise replaced widgets could still be found by name.
    void vor() {
        a.vor();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = QWidget>
    T* finden(const QString& name) const {
        for (T* w : k->findChildren<T*>(name))
            if (w->isVisibleTo(k.get())) return w;
        return nullptr;
    }
};

}  // namespace

TEST(ObjektPortaleKarte, EinzelobjektZeigtSeinePortale) {
    KartenAufbau t;
    t.zeigen(t.beispiel(0));
    EXPECT_EQ(t.k->variante(), ObjektPortaleKarte::Variante::portale);
    ASSERT_NE(t.finden(QStringLiteral("portalZeile-immoscout24")), nullptr);
    EXPECT_EQ(t.finden(QStringLiteral("portalEtikett-immoscout24"))->accessibleName(),
              QStringLiteral("Veröffentlicht"));
    EXPECT_EQ(t.finden(QStringLiteral("portalEtikett-ebay_kleinanzeigen"))->accessibleName(),
              QStringLiteral("Übertragen"));
    // Every portal of the catalog has a row.
    EXPECT_EQ(t.k->lage()->stand()->zeilen.size(), t.a.katalog.portale->liste.size());
    auto* zeit = t.finden<QLabel>(QStringLiteral("portalNebenzeile-ebay_kleinanzeigen"));
    ASSERT_NE(zeit, nullptr);
    EXPECT_FALSE(zeit->text().isEmpty());

    KartenAufbau fehler;
    fehler.zeigen(fehler.beispiel(5));
    auto* linie = fehler.finden<QLabel>(QStringLiteral("portalNebenzeile-immoscout24"));
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(linie->text(), fehler.k->lage()->stand()->zeilen[0].fehler.value_or(linie->text()));
}

TEST(ObjektPortaleKarte, ProjekteUndEinheitenZeigenHinweiseOhneLadung) {
    // One row of the table: the role and sale inputs, then the variant, hint and load they must
    // lead to. An empty hinweis means that no hint is looked for.
    struct Fall {
        const char* name;
        ObjektRolle rolle;
        bool ganz;                   // the project is sold as a whole
        std::optional<bool> gesamt;  // the whole-sale lookup of a unit
        ObjektPortaleKarte::Variante variante;
        QString hinweis;
        bool laedt;
    };
    // The same role appears with both outcomes. A project loads its portals only when sold as a
    // whole, and a unit gets the house hint only when the lookup answers true; with false it shows
    // the project hint.
    const QList<Fall> faelle{
        {"Projekt einzeln verkauft", ObjektRolle::projekt, false, false, ObjektPortaleKarte::Variante::projekt,
         QStringLiteral("portaleProjektHinweis"), false},
        {"Projekt im Ganzen", ObjektRolle::projekt, true, false, ObjektPortaleKarte::Variante::portale, {}, true},
        {"Einheit eines Einzelverkaufs", ObjektRolle::einheit, false, false, ObjektPortaleKarte::Variante::projekt,
         QStringLiteral("portaleProjektHinweis"), false},
        {"Einheit eines Hauses", ObjektRolle::einheit, false, true, ObjektPortaleKarte::Variante::einheit,
         QStringLiteral("portaleEinheitHinweis"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        KartenAufbau t;
        // Set before zeigen(), because the card's callback reads this member when it is asked.
        t.gesamt = f.gesamt;
        Objekt o = t.beispiel(0);
        o.rolle = f.rolle;
        if (f.ganz) {
            // The object taken out is a separate value, so the changed one has to be written back
            // into daten. With einzelverkauf at false the project counts as sold as a whole.
            JSONWert::Objekt d = o.daten.alsObjekt();
            d.setzen(QStringLiteral("einzelverkauf"), JSONWert(false));
            o.daten = JSONWert(d);
        }
        // The id is random, so the button's callback can only match it below by passing on this
        // unit's own projectID field.
        if (f.rolle == ObjektRolle::einheit) o.projektID = QUuid::createUuid();
        t.zeigen(o);
        EXPECT_EQ(t.k->variante(), f.variante);
        EXPECT_EQ(t.k->lage()->geladen(), f.laedt);
        if (!f.hinweis.isEmpty()) {
            EXPECT_NE(t.finden(f.hinweis), nullptr);
        }
        if (f.variante == ObjektPortaleKarte::Variante::einheit) {
            auto* knopf = t.finden<QAbstractButton>(QStringLiteral("portaleZumHaus"));
            ASSERT_NE(knopf, nullptr);
            knopf->click();
            EXPECT_EQ(t.haeuser, QList<QUuid>{*o.projektID});
        }
    }
}

TEST(ObjektPortaleKarte, ErsteLadungScheitertUndNeuerVersuch) {
    KartenAufbau t;
    // Scripted before zeigen(), since that starts the load. The failure is used up by one call,
    // which is why the retry below succeeds without further setup.
    t.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("syndikationenLaden"));
    t.zeigen(t.beispiel(0));
    auto* fehler = t.finden<FehlerKarte>(QStringLiteral("portaleFehler"));
    ASSERT_NE(fehler, nullptr);
    EXPECT_EQ(fehler->meldung(), RivurFehler::keinNetz().meldung());
    auto* erneut = fehler->findChild<QAbstractButton*>(QStringLiteral("erneutVersuchen"));
    ASSERT_NE(erneut, nullptr);
    erneut->click();
    t.vor();
    EXPECT_EQ(t.finden(QStringLiteral("portaleFehler")), nullptr);
    EXPECT_NE(t.finden(QStringLiteral("portalZeile-immoscout24")), nullptr);

    // A later failure keeps the rows; a new stored version loads again.
    t.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("syndikationenLaden"));
    Objekt neu = t.beispiel(0);
    // Apart from this field the listing is the sample already shown. The error found below shows
    // that handing it over started another load, which met the scripted failure.
    neu.standRoh = QStringLiteral("2026-03-02T10:00:00Z");
    t.k->setzeObjekt(neu);
    t.vor();
    EXPECT_TRUE(t.k->lage()->fehler());
    EXPECT_NE(t.finden(QStringLiteral("portalZeile-immoscout24")), nullptr);
    EXPECT_EQ(t.finden(QStringLiteral("portaleFehler")), nullptr);
}

TEST(ObjektPortaleKarte, EinEntwurfZeigtDieVeroeffentlichenKarteBisZurFreigabe) {
    KartenAufbau t;
    std::optional<Objekt> entwurf;
    // Picks a sample by the card's own rule instead of a fixed index. With several drafts the last
    // one wins.
    for (const Objekt& o : t.a.bestand.objekte.kopie())
        if (ObjektPortaleKarte::veroeffentlichenFuer(o, false) == VeroeffentlichenModell::Art::entwurf) entwurf = o;
    ASSERT_TRUE(entwurf);
    t.zeigen(*entwurf);
    auto* karte = t.finden(QStringLiteral("veroeffentlichenKarte"));
    ASSERT_NE(karte, nullptr);
    // Above the portal rows.
    EXPECT_LT(karte->y(), t.finden(QStringLiteral("portaleKarteTitel"))->y());
    auto* knopf = t.finden<QAbstractButton>(QStringLiteral("veroeffentlichenKnopf"));
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    t.vor();
    ASSERT_EQ(t.gespeichert.size(), 1);
    // The callback only records the released listing, so the test hands it back to the card as its
    // new listing. The draft card must then be gone both as a widget and from the accessor.
    t.k->setzeObjekt(t.gespeichert[0]);
    t.vor();
    EXPECT_EQ(t.finden(QStringLiteral("veroeffentlichenKarte")), nullptr);
    EXPECT_EQ(t.k->veroeffentlichen(), nullptr);
}

// "Bearbeiten" opens the portal sheet over the card's state once it has loaded; closing the
// sheet loads the state again.
TEST(ObjektPortaleKarte, BearbeitenOeffnetBlatt) {
    KartenAufbau t;
    t.k->setzeObjekt(t.beispiel(0));
    auto* knopf = t.k->findChild<QAbstractButton*>(QStringLiteral("portaleBearbeiten"));
    ASSERT_TRUE(knopf);
    // The listing is set, but no events have run and no state is loaded, so there is nothing the
    // sheet could open on. The same button object is checked again after the load.
    EXPECT_FALSE(knopf->isEnabled());
    t.k->show();
    t.vor();
    EXPECT_TRUE(knopf->isEnabled());
    knopf->click();
    ASSERT_TRUE(t.k->blatt());
    // Compares addresses: the sheet must work on the card's own state object, not on a second one
    // with equal content.
    EXPECT_EQ(&t.k->blatt()->modell().lage(), t.k->lage().get());
    // Read just before closing. Each load asks for the configurations once, so exactly one more
    // call means exactly one reload.
    const int vorher = t.a.portale.konfigAufrufe;
    t.k->blatt()->reject();
    t.vor();
    EXPECT_FALSE(t.k->blatt());
    EXPECT_EQ(t.a.portale.konfigAufrufe, vorher + 1);
}
