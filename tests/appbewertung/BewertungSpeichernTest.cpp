// The save bar on the demo data: saving with its history row once per answer, the exposé
// switch, and the history rows' texts, marks and dividers.

#include "Aufbau.h"

#include "bereiche/bewertung/BewertungSpeicherleiste.h"
#include "bereiche/bewertung/BewertungSpeicherleisteModell.h"
#include "demo/DemoBewertung.h"
#include "kern/RivurFehler.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTimeZone>

namespace {

// The demo listings, counting the listing writes.
class ZaehlendeObjekte final : public ObjekteDaten {
public:
    // Only a reference to the demo is kept, so the wrapped object must outlive this one. Reads and
    // the other changes pass straight through; formularAendern alone leaves a trace.
    explicit ZaehlendeObjekte(ObjekteDaten& demo) : m_demo(demo) {}
    // Entry i here belongs to entry i in staende: one call of formularAendern appends to both.
    QList<DatenPatch> geschrieben;
    QStringList staende;

    QCoro::Task<ObjektSeite> objektSeite(int s, int a, Abbruch ab) override { return m_demo.objektSeite(s, a, ab); }
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch ab) override { return m_demo.objektLaden(id, ab); }
    // The copies are taken before p and s are moved on; recording afterwards would store
    // moved-from values. Because the entry is made at the call and not at its end, a write that
    // then fails is counted as well.
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch p, QString s, Abbruch ab) override {
        geschrieben.append(p);
        staende.append(s);
        return m_demo.formularAendern(id, std::move(p), std::move(s), ab);
    }
    QCoro::Task<bool> objektLoeschen(QUuid id, bool p, bool e, Abbruch ab) override {
        return m_demo.objektLoeschen(id, p, e, ab);
    }
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch ab) override {
        return m_demo.objektWiederherstellen(id, ab);
    }
    QCoro::Task<Objekt> objektAnlegen(DatenPatch f, Abbruch ab) override {
        return m_demo.objektAnlegen(std::move(f), ab);
    }
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit s, bool p, Abbruch ab) override {
        return m_demo.sichtbarkeitAendern(id, s, p, ab);
    }
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion a, Abbruch ab) override {
        return m_demo.bilderAendern(id, std::move(a), ab);
    }
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> p, Abbruch ab) override {
        return m_demo.einheitenPlattformen(std::move(p), ab);
    }

private:
    ObjekteDaten& m_demo;
};

// Member order matters: objekte binds to a.objekteDaten, so a has to be constructed first and
// destroyed after it. The model gets schreiben by way of its sources, so the scope for its tasks
// belongs to this fixture and outlives a model that is destroyed early.
struct Leiste {
    Aufbau a;
    ZaehlendeObjekte objekte{a.objekteDaten};
    AufgabenBereich schreiben;
    QList<std::pair<QUuid, QString>> gespeichert;
    QList<Objekt> exposeGeaendert;
    QList<QString> gezeigt;

    // The callbacks capture this, so the Leiste must neither move nor end before the model. The
    // defaults describe a valuation without history and without a stored id, the state in which
    // the save button shows.
    std::unique_ptr<BewertungSpeicherleisteModell> bauen(const Objekt& ziel, BewertungsAntwort antwort,
                                                         QList<GespeicherteBewertung> verlauf = {},
                                                         std::optional<QString> gespeicherteID = std::nullopt) {
        return std::make_unique<BewertungSpeicherleisteModell>(
            ziel, std::move(antwort), fertigeEingabe(), std::move(gespeicherteID), std::move(verlauf),
            BewertungSpeicherleisteModell::Quellen{
                .bewertung = a.bewertung,
                .objekte = objekte,
                .aufgaben = schreiben,
                .zeigen = [this](const GespeicherteBewertung& g) { gezeigt.append(g.id); },
                .gespeichert =
                    [this](const Objekt& o, const QString& id) {
                        gespeichert.append({o.id(), id});
                    },
                .exposeGeaendert = [this](const Objekt& o) { exposeGeaendert.append(o); },
            });
    }

    // Counts in the demo's store, which is reached by a static call and not through the fixture.
    // Tests therefore compare with a count taken beforehand instead of an absolute number.
    qsizetype zeilen(const QUuid& id) { return DemoBewertung::speicher().kopie().value(id).size(); }
};

// The parsed result is read from the same JSON that is handed on as the raw one, so the two agree.
// The calculation takes the current time, so a test that compares the snapshot has to keep one
// answer rather than call this twice.
BewertungsAntwort demoAntwort() {
    const auto r = DemoBewertung::rechnen(fertigeEingabe(), QDateTime::currentDateTimeUtc());
    return BewertungsAntwort{BewertungsErgebnis::lesen(r.ergebnis), r.ergebnis, r.schnappschuss};
}

// The parsed ranges come from the demo result; the fixed 450000 becomes visible only once that
// result cannot be read. Passing std::nullopt as the currency gives a row without one.
GespeicherteBewertung eintrag(const QString& id, std::optional<QString> waehrung = QStringLiteral("EUR")) {
    return GespeicherteBewertung{
        id, QStringLiteral("2025-01-12T10:00:00Z"), waehrung, 450000, 1450, demoAntwort().roh, std::nullopt};
}

}  // namespace

// Saving writes one history row, then the snapshot under the reloaded listing's version, and
// reports the returned listing with "neu"; a JSON null snapshot sends nothing.
TEST(BewertungSpeicherleiste, SpeichernUndNullSchnappschuss) {
    Leiste l;
    const Objekt ziel = l.a.geladen(l.a.liste()[1].id());
    auto antwort = demoAntwort();
    const qsizetype vorher = l.zeilen(ziel.id());

    // Result and raw JSON are complete here and only the snapshot is a JSON null, so the null
    // alone keeps the save from storing anything. The button ends ready, neither done nor failed.
    auto ohne = l.bauen(ziel, BewertungsAntwort{antwort.ergebnis, antwort.roh, JSONWert(nullptr)});
    ohne->speichern();
    l.a.vor();
    EXPECT_EQ(ohne->knopf(), Knopfzustand::bereit());
    EXPECT_EQ(l.zeilen(ziel.id()), vorher);
    EXPECT_TRUE(l.objekte.geschrieben.isEmpty());

    auto m = l.bauen(ziel, antwort);
    // Set only after the first model has finished. The delay holds the save open, so the working
    // state can be seen before the clock moves on by 100 ms.
    l.a.objekteDaten.verzoegerung[ziel.id()] = 100ms;
    m->speichern();
    EXPECT_EQ(m->knopf(), Knopfzustand::arbeitet(m->x().text(u"saveToListing")));
    l.a.vor(100ms);
    EXPECT_EQ(m->knopf(), Knopfzustand::fertig(m->x().text(u"savedToast")));
    // One more than before both saves, which also confirms that the null snapshot added no row.
    EXPECT_EQ(l.zeilen(ziel.id()), vorher + 1);
    ASSERT_EQ(l.objekte.geschrieben.size(), 1);
    EXPECT_EQ(l.objekte.geschrieben[0], (DatenPatch{{QStringLiteral("valuation"), antwort.schnappschuss}}));
    // Nothing has changed the listing since it was loaded, so the reloaded version equals the one
    // in ziel. A listing without a version is written with an empty string.
    EXPECT_EQ(l.objekte.staende[0], ziel.standRoh.value_or(QString()));
    EXPECT_EQ(l.gespeichert, (QList<std::pair<QUuid, QString>>{{ziel.id(), QStringLiteral("neu")}}));
}

// The history row is stored when the reload fails: the button shows the failure with the
// sentence, and the next press reloads and writes without a second row.
TEST(BewertungSpeicherleiste, ZweiterDruckOhneZweiteZeile) {
    // Both places after the history insert where a save can break: the reload, and the write that
    // follows it. Each pass builds its own fixture, so button state and recorded calls start
    // fresh.
    for (const QString& operation : {QStringLiteral("objektLaden"), QStringLiteral("formularAendern")}) {
        SCOPED_TRACE(operation.toStdString());
        Leiste l;
        const Objekt ziel = l.a.geladen(l.a.liste()[1].id());
        const auto antwort = demoAntwort();
        auto m = l.bauen(ziel, antwort);
        const qsizetype vorher = l.zeilen(ziel.id());
        BewertungSpeicherleiste leiste(*m, Uhr::system());
        // Armed after ziel is loaded, so that the preparation cannot use it up. It hits a single
        // call: the second press below succeeds without anything being reset.
        l.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), operation);
        m->speichern();
        l.a.vor();
        EXPECT_EQ(m->knopf(), Knopfzustand::fehler(m->x().text(u"saveFailedToast")));
        EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
        // The bar itself is never shown, so isVisible() would be false in any case. isVisibleTo()
        // asks whether the label would appear once the bar does.
        EXPECT_TRUE(leiste.findChild<QLabel*>(QStringLiteral("speicherMeldung"))->isVisibleTo(&leiste));
        EXPECT_EQ(l.zeilen(ziel.id()), vorher + 1);
        // The model remembers the stored row, which is how the next press can leave out the
        // insert. The callback stays silent until the listing has been written too.
        EXPECT_TRUE(m->zeileGespeichert());
        EXPECT_TRUE(l.gespeichert.isEmpty());

        // Goes through the button and not through speichern(), so the widget's wiring is covered.
        // The message has to vanish at the press itself, before the clock advances.
        leiste.findChild<QAbstractButton*>(QStringLiteral("speicherKnopf"))->click();
        EXPECT_FALSE(m->meldung());
        l.a.vor();
        EXPECT_EQ(m->knopf().fall(), Knopfzustand::Fall::fertig);
        EXPECT_EQ(l.zeilen(ziel.id()), vorher + 1);
        // Counts reports, not writes: when formularAendern fails, the wrapper has recorded both
        // the failed attempt and the repeat, so geschrieben would hold two entries.
        EXPECT_EQ(l.gespeichert.size(), 1);
    }
    // A failed history insert stores nothing: the next press inserts it.
    Leiste l;
    const Objekt ziel = l.a.geladen(l.a.liste()[1].id());
    auto m = l.bauen(ziel, demoAntwort());
    const qsizetype vorher = l.zeilen(ziel.id());
    // The insert is the first step of a save. When it fails, the listing is not written either,
    // hence the empty geschrieben below.
    l.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("speichern"));
    m->speichern();
    l.a.vor();
    EXPECT_FALSE(m->zeileGespeichert());
    EXPECT_TRUE(l.objekte.geschrieben.isEmpty());
    m->speichern();
    l.a.vor();
    EXPECT_EQ(l.zeilen(ziel.id()), vorher + 1);
}

// The writes end after the bar is gone and then touch nothing.
TEST(BewertungSpeicherleiste, NachDemSchliessen) {
    Leiste l;
    const Objekt ziel = l.a.geladen(l.a.liste()[1].id());
    auto m = l.bauen(ziel, demoAntwort());
    const qsizetype vorher = l.zeilen(ziel.id());
    // Keeps the work on this listing unfinished until the model is destroyed; without the delay
    // the test might only see completed writes.
    l.a.objekteDaten.verzoegerung[ziel.id()] = 100ms;
    m->speichern();
    m->exposeSetzen(true);
    m.reset();
    l.a.vor(100ms);
    EXPECT_EQ(l.zeilen(ziel.id()), vorher + 1);
    // The snapshot and the exposé flag, one write each. Both lists of callbacks still exist at
    // this point, so their emptiness shows that the callbacks were not called.
    EXPECT_EQ(l.objekte.geschrieben.size(), 2);
    EXPECT_TRUE(l.gespeichert.isEmpty());
    EXPECT_TRUE(l.exposeGeaendert.isEmpty());
}

// The switch shows the listing's flag, then the value chosen; a failed write shows the opposite
// with the sentence, which the next save clears.
TEST(BewertungSpeicherleiste, ExposeSchalter) {
    Leiste l;
    Objekt ziel = l.a.geladen(l.a.liste()[0].id());
    ASSERT_TRUE(ziel.bewertung);
    // Set on the local copy only, so the switch takes its first state from the listing passed in.
    ziel.bewertung->imExpose = true;
    // One history row is needed, since without history the bar offers no switch.
    auto m = l.bauen(ziel, demoAntwort(), {eintrag(QStringLiteral("a"))});
    BewertungSpeicherleiste leiste(*m, Uhr::system());
    auto* schalter = leiste.findChild<QCheckBox*>(QStringLiteral("exposeSchalter"));
    ASSERT_TRUE(schalter);
    EXPECT_TRUE(schalter->isChecked());

    l.a.objekteDaten.verzoegerung[ziel.id()] = 100ms;
    // The new value shows at once, while the switch stays locked until the delayed write is
    // through, which rules out a second change in between.
    schalter->click();
    EXPECT_FALSE(schalter->isChecked());
    EXPECT_FALSE(schalter->isEnabled());
    l.a.vor(100ms);
    EXPECT_TRUE(schalter->isEnabled());
    ASSERT_EQ(l.exposeGeaendert.size(), 1);
    EXPECT_EQ(l.objekte.geschrieben.last(), (DatenPatch{{QStringLiteral("valuationInExpose"), JSONWert(false)}}));

    // The switch is off after the first write. This click turns it on, the write fails, and it
    // falls back to off; exposeGeaendert keeps its single entry from the successful change.
    l.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("formularAendern"));
    schalter->click();
    EXPECT_TRUE(schalter->isChecked());
    l.a.vor(100ms);
    EXPECT_FALSE(schalter->isChecked());
    EXPECT_FALSE(m->imExposeWert());
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(l.exposeGeaendert.size(), 1);
    // No clock step follows: the old message disappears as the save starts, whatever its outcome.
    m->speichern();
    EXPECT_FALSE(m->meldung());
}

// Five of seven rows with four dividers, the current one marked with the eye; rent ranges for
// a rent valuation; a row without currency in euros; an unreadable result shows its sale price
// or "–"; an unreadable date an empty line.
TEST(BewertungSpeicherleiste, Verlauf) {
    Leiste l;
    Objekt ziel = l.a.geladen(l.a.liste()[0].id());
    ASSERT_TRUE(ziel.bewertung);
    ziel.bewertung->art = QStringLiteral("sale");
    QList<GespeicherteBewertung> verlauf;
    // The ids run from v0 to v6 and the first five are shown, so the current v2 is among the
    // visible rows.
    for (int i = 0; i < 7; ++i) verlauf.append(eintrag(QStringLiteral("v%1").arg(i)));
    auto m = l.bauen(ziel, demoAntwort(), verlauf, QStringLiteral("v2"));
    BewertungSpeicherleiste leiste(*m, Uhr::system());
    const auto zeilen = m->zeilen();
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(leiste.findChildren<QWidget*>(QStringLiteral("verlaufTrenner")).size(), 4);
    // Dividers stand between rows, so the last row has none: five rows give four.
    EXPECT_FALSE(zeilen.last().trenner);
    for (const auto& z : zeilen)
        EXPECT_EQ(z.aktuell, z.eintrag.id == QStringLiteral("v2")) << z.eintrag.id.toStdString();
    auto* aktuell = leiste.findChild<QAbstractButton*>(QStringLiteral("verlauf-v2"));
    ASSERT_TRUE(aktuell);
    EXPECT_TRUE(aktuell->isChecked());
    EXPECT_FALSE(leiste.findChild<QAbstractButton*>(QStringLiteral("verlauf-v1"))->isChecked());
    // With a stored id the badge takes the place of the save button.
    EXPECT_TRUE(leiste.findChild<QWidget*>(QStringLiteral("speicherBadge"))->isVisibleTo(&leiste));
    EXPECT_FALSE(leiste.findChild<QWidget*>(QStringLiteral("speicherKnopf"))->isVisibleTo(&leiste));
    // A checkable button would normally switch itself off when clicked again. The current row has
    // to stay marked and still report its id.
    aktuell->click();
    EXPECT_TRUE(aktuell->isChecked());
    EXPECT_EQ(l.gezeigt, QStringList{QStringLiteral("v2")});

    const BewertungFormat euro{QStringLiteral("EUR")};
    const auto e = eintrag(QStringLiteral("x"), std::nullopt);
    const auto r = *e.ergebnis();
    EXPECT_EQ(BewertungSpeicherleisteModell::spannenText(e, false),
              euro.betrag(r.saleRangeMin) + QStringLiteral(" – ") + euro.betrag(r.saleRangeMax));
    EXPECT_EQ(BewertungSpeicherleisteModell::spannenText(e, true),
              euro.betrag(r.rentRangeMin) + QStringLiteral(" – ") + euro.betrag(r.rentRangeMax));
    auto chf = eintrag(QStringLiteral("c"), QStringLiteral("CHF"));
    EXPECT_TRUE(BewertungSpeicherleisteModell::spannenText(chf, false).contains(QStringLiteral("CHF")));
    GespeicherteBewertung kaputt = e;
    // A JSON string in place of the result object cannot be parsed. Even with rent requested, the
    // text falls back to the sale price of 450000, not to the rent of 1450.
    kaputt.result = JSONWert(QStringLiteral("kaputt"));
    EXPECT_EQ(BewertungSpeicherleisteModell::spannenText(kaputt, true), euro.betrag(450000));
    kaputt.sale_price.reset();
    EXPECT_EQ(BewertungSpeicherleisteModell::spannenText(kaputt, false), QStringLiteral("–"));

    EXPECT_EQ(BewertungSpeicherleisteModell::datumText(e), QStringLiteral("12. Jan. 2025"));
    kaputt.created_at = QStringLiteral("gestern");
    EXPECT_EQ(BewertungSpeicherleisteModell::datumText(kaputt), QString());

    // Rent: every row with the rent range; no history: no switch and no rows.
    ziel.bewertung->art = QStringLiteral("rent");
    // The same entry gives a rent range here because the kind comes from the listing's valuation
    // and not from the history row.
    auto miete = l.bauen(ziel, demoAntwort(), {e});
    EXPECT_EQ(miete->zeilen().first().spanne, BewertungSpeicherleisteModell::spannenText(e, true));
    auto leer = l.bauen(ziel, demoAntwort());
    BewertungSpeicherleiste ohne(*leer, Uhr::system());
    EXPECT_FALSE(ohne.findChild<QWidget*>(QStringLiteral("speicherVerlauf"))->isVisibleTo(&ohne));
    EXPECT_TRUE(ohne.findChild<QWidget*>(QStringLiteral("speicherKnopf"))->isVisibleTo(&ohne));
}
