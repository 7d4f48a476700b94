// The portal state of a listing on the demo: its load, the contact check, failures, the
// newest-load rule, a cancelled load, and the rules of a row's second line and badge.

#include "Aufbau.h"

#include "bereiche/portale/PortalLage.h"
#include "daten/ObjektPortalDaten.h"
#include "kern/Format.h"

namespace {

// The demo's listing portals with the contact checks counted.
class ZaehlendeObjektPortale final : public ObjektPortalDaten {
public:
    // Keeps only a reference, so the wrapped demo must outlive this object.
    explicit ZaehlendeObjektPortale(ObjektPortalDaten& demo) : m_demo(demo) {}
    int kontaktPruefungen = 0;
    int zeilenLaden = 0;

    QCoro::Task<QList<PortalSyndikation>> syndikationenLaden(QUuid o, Abbruch ab) override {
        ++zeilenLaden;
        return m_demo.syndikationenLaden(o, ab);
    }
    QCoro::Task<void> einreihen(QUuid o, QString p, QString v, Abbruch ab) override {
        return m_demo.einreihen(o, p, v, ab);
    }
    QCoro::Task<void> syndikationLoeschen(QString id, Abbruch ab) override {
        return m_demo.syndikationLoeschen(id, ab);
    }
    QCoro::Task<Is24Antwort> is24Senden(QString a, QUuid o, std::optional<QString> e, Abbruch ab) override {
        return m_demo.is24Senden(a, o, e, ab);
    }
    QCoro::Task<DateiAntwort> dateiSenden(QUuid o, QString p, QString v, std::optional<QString> a,
                                          Abbruch ab) override {
        return m_demo.dateiSenden(o, p, v, a, ab);
    }
    QCoro::Task<QHash<QString, PortalKontaktPruefung>> kontaktPruefen(QUuid o, Abbruch ab) override {
        // This is a plain function that returns the demo's task, not a coroutine, so the count
        // rises at the call itself, even if the task is never awaited.
        ++kontaktPruefungen;
        return m_demo.kontaktPruefen(o, ab);
    }
    QCoro::Task<Objekt> freigeben(QUuid o, Abbruch ab) override { return m_demo.freigeben(o, ab); }
    QCoro::Task<void> platzieren(QUuid o, QString e, std::optional<QString> p, Abbruch ab) override {
        return m_demo.platzieren(o, e, p, ab);
    }

private:
    ObjektPortalDaten& m_demo;
};

// The member order matters: the counter wraps a service of the demo, and the state refers to both,
// so the state is destroyed first. It sits in a unique_ptr so that a test can destroy it early,
// while a load is still waiting.
struct Lage {
    Aufbau a;
    ZaehlendeObjektPortale objektPortale{a.dienste.dienste().objektPortale};
    std::unique_ptr<PortalLage> l = std::make_unique<PortalLage>(
        PortalLage::Teile{.objektPortale = objektPortale, .portale = a.portale, .katalog = a.katalog, .uhr = a.uhr});

    Objekt beispiel(int n) const { return a.bestand.objekte.kopie().at(n); }
    // Returns null before the first load and for a portal without a row. The pointer leads into
    // the current state's rows, so fetch it again after another load.
    const ObjektPortalStand::Zeile* zeile(const QString& portal) const {
        if (!l->stand()) return nullptr;
        for (const auto& z : l->stand()->zeilen)
            if (z.id == portal) return &z;
        return nullptr;
    }
};

}  // namespace

TEST(PortalLage, DasErsteBeispielLaedtMitKontaktpruefung) {
    Lage t;
    EXPECT_FALSE(t.l->stand());
    t.l->laden(t.beispiel(0));
    // laden() sets the listing at once, before any event has run. The rows are read only after the
    // events.
    EXPECT_TRUE(t.l->objekt());
    t.a.vor();
    ASSERT_TRUE(t.l->geladen());
    ASSERT_TRUE(t.l->stand());
    EXPECT_FALSE(t.l->fehler());
    EXPECT_EQ(t.l->synds().size(), 2);
    const auto* is24 = t.zeile(QStringLiteral("immoscout24"));
    const auto* ka = t.zeile(QStringLiteral("ebay_kleinanzeigen"));
    ASSERT_TRUE(is24 && ka);
    EXPECT_EQ(PortalLage::etikett(*is24),
              (PortalLage::Etikett{QStringLiteral("Veröffentlicht"), PortalLage::Etikett::Farbe::erfolg}));
    EXPECT_EQ(PortalLage::etikett(*ka).text, QStringLiteral("Übertragen"));
    // Kleinanzeigen is a published file portal with a transfer time: one contact check.
    EXPECT_EQ(t.objektPortale.kontaktPruefungen, 1);

    // A listing without such a row is not checked.
    Lage ohne;
    ohne.l->laden(ohne.beispiel(5));
    ohne.a.vor();
    EXPECT_TRUE(ohne.l->geladen());
    EXPECT_EQ(ohne.objektPortale.kontaktPruefungen, 0);
    const auto* fehler = ohne.zeile(QStringLiteral("immoscout24"));
    ASSERT_TRUE(fehler);
    // The time is passed in, so the line is worked out against the test's clock.
    const auto zweite = PortalLage::nebenzeile(*fehler, ohne.a.uhr.jetzt());
    ASSERT_TRUE(zweite);
    EXPECT_EQ(zweite->farbe, PortalLage::Nebenzeile::Farbe::fehler);
}

TEST(PortalLage, EinFehlerBehaeltDieDatenUndNurDieNeuesteLadungSchreibt) {
    Lage t;
    t.l->laden(t.beispiel(0));
    t.a.vor();
    ASSERT_TRUE(t.l->geladen());
    const auto vorher = t.l->synds();

    // Fails the configurations rather than the rows: one failing request is enough to fail the
    // whole load, and then the rows of the earlier load stay too.
    t.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("konfigurationen"));
    t.l->laden(t.beispiel(0));
    t.a.vor();
    EXPECT_EQ(t.l->fehler(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(t.l->synds(), vorher);
    EXPECT_TRUE(t.l->stand());
    // A load that succeeds clears the error left by the one before.
    t.l->laden(t.beispiel(0));
    t.a.vor();
    EXPECT_FALSE(t.l->fehler());

    // Two loads answered in reverse order: the older answer is dropped.
    Versprechen<QList<PortalKonfiguration>> alt, neu;
    // The waiting answers are used in order: alt belongs to the load of sample 5, neu to the later
    // one of sample 0.
    t.a.portale.konfigWarten = {alt, neu};
    t.l->laden(t.beispiel(5));
    t.l->laden(t.beispiel(0));
    neu.erfuellen({});
    t.a.vor();
    EXPECT_EQ(t.l->objekt()->id(), t.beispiel(0).id());
    EXPECT_EQ(t.l->synds().size(), 2);
    // Marks the older answer. The newer one delivered an empty list, so a single entry in konfig()
    // would mean that the dropped load had written after all.
    PortalKonfiguration k;
    k.portal_id = QStringLiteral("immoscout24");
    alt.erfuellen({k});
    t.a.vor();
    EXPECT_TRUE(t.l->konfig().isEmpty());
    EXPECT_EQ(t.l->synds().size(), 2);
}

TEST(PortalLage, EineAbgebrocheneLadungAendertNichts) {
    Lage t;
    Versprechen<QList<PortalKonfiguration>> warten;
    t.a.portale.konfigWarten = {warten};
    t.l->laden(t.beispiel(0));
    EXPECT_TRUE(t.l->laedt());
    t.l->abbrechen();
    // The answer arrives after the cancel. It must leave no error and no data, and laedt() must
    // not stay true.
    warten.erfuellen({});
    t.a.vor();
    EXPECT_FALSE(t.l->fehler());
    EXPECT_FALSE(t.l->geladen());
    EXPECT_FALSE(t.l->laedt());
    EXPECT_FALSE(t.l->stand());

    // Gone while its requests wait: they end without touching it.
    Versprechen<QList<PortalKonfiguration>> w2;
    t.a.portale.konfigWarten = {w2};
    t.l->laden(t.beispiel(0));
    t.l.reset();
    w2.erfuellen({});
    t.a.vor();
    // The check follows from loaded rows, so zero shows that neither the cancelled load nor the
    // orphaned one got that far.
    EXPECT_EQ(t.objektPortale.kontaktPruefungen, 0);
}

TEST(PortalLage, ZweiteZeileUndEtikett) {
    const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    ObjektPortalStand::Zeile z;
    z.id = QStringLiteral("immowelt");
    z.name = QStringLiteral("Immowelt");
    // Not a readable date. The line then falls back to the current time, which is why the expected
    // text below is relativ(jetzt, jetzt).
    z.zuletztUebertragen = QStringLiteral("kein Datum");
    using F = PortalLage::Nebenzeile::Farbe;
    // Precedence: error, running while switched off, provider id, gaps, changed, transfer time.
    auto zeile = PortalLage::nebenzeile(z, jetzt);
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->farbe, F::leise);
    EXPECT_EQ(zeile->text, ObjektPortalStand::text(QStringLiteral("zuletztUebertragen"),
                                                   {{QStringLiteral("zeit"), Format::relativ(jetzt, jetzt)}}));
    // From here the row is built up from the lowest rank to the highest, and what was set earlier
    // stays set. Each check therefore shows that the new reason beats all those before it.
    z.geaendert = true;
    EXPECT_EQ(PortalLage::nebenzeile(z, jetzt)->text, ObjektPortalStand::text(QStringLiteral("geaendert")));
    // The line joins the labels, not the field keys: a and b give "Baujahr, Heizung".
    z.luecken = {PortalLuecke{QStringLiteral("a"), QStringLiteral("Baujahr")},
                 PortalLuecke{QStringLiteral("b"), QStringLiteral("Heizung")}};
    EXPECT_EQ(PortalLage::nebenzeile(z, jetzt)->text,
              ObjektPortalStand::text(QStringLiteral("pflichtFehlt"),
                                      {{QStringLiteral("name"), QStringLiteral("Immowelt")},
                                       {QStringLiteral("felder"), QStringLiteral("Baujahr, Heizung")}}));
    z.anbieterIdFehlt = true;
    EXPECT_EQ(PortalLage::nebenzeile(z, jetzt)->text, ObjektPortalStand::text(QStringLiteral("anbieterIdFehlt")));
    z.laeuftAusgeschaltet = true;
    EXPECT_EQ(PortalLage::nebenzeile(z, jetzt)->farbe, F::warnung);
    z.fehler = QStringLiteral("Kontingent erschöpft");
    EXPECT_EQ(PortalLage::nebenzeile(z, jetzt),
              (PortalLage::Nebenzeile{QStringLiteral("Kontingent erschöpft"), F::fehler}));
    // A row with none of these reasons has no second line at all, rather than an empty one.
    EXPECT_FALSE(PortalLage::nebenzeile(ObjektPortalStand::Zeile{}, jetzt));

    using E = PortalLage::Etikett::Farbe;
    // An untouched row is not connected, and that decides the badge. Once connected but without a
    // zustand it reads "Aus", in the same pale colour.
    ObjektPortalStand::Zeile b;
    EXPECT_EQ(PortalLage::etikett(b),
              (PortalLage::Etikett{ObjektPortalStand::text(QStringLiteral("nichtVerbunden")), E::blass}));
    b.verbunden = true;
    EXPECT_EQ(PortalLage::etikett(b), (PortalLage::Etikett{QStringLiteral("Aus"), E::blass}));
    // With a zustand set, the colour comes from ton: arbeitet gives warnung and fehler gives
    // fehler.
    b.zustand = QStringLiteral("Wird übertragen");
    b.ton = ObjektPortalRegeln::Ton::arbeitet;
    EXPECT_EQ(PortalLage::etikett(b).farbe, E::warnung);
    b.ton = ObjektPortalRegeln::Ton::fehler;
    EXPECT_EQ(PortalLage::etikett(b).farbe, E::fehler);
    // A zustand without a ton still gets a badge, in the quiet colour instead of the pale one used
    // for "Aus".
    b.ton.reset();
    EXPECT_EQ(PortalLage::etikett(b).farbe, E::leise);
}
