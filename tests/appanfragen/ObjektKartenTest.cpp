/*
 * Drives the two cards on a listing's page, one for appointments and one for inquiries, first
 * through their models and then as offscreen widgets. In the appointment tests the data source
 * holds back its answers: coming on screen, loading or switching the listing records a call, and
 * the test then fulfils or fails that call by its index, which lets it choose the order in which
 * answers arrive. The inquiry tests run on the demo data of the shared fixture instead and wait
 * for its loads to end. The models take references to the fixture's clock, data and state, so the
 * tests declare the fixture before any card.
 */
#include "DetailAufbau.h"

#include "bereiche/anfragen/ObjektAnfragenKarte.h"
#include "bereiche/anfragen/ObjektAnfragenKarteModell.h"
#include "bereiche/anfragen/ObjektTermineKarte.h"
#include "bereiche/anfragen/ObjektTermineKarteModell.h"
#include "ansicht/FehlerKarte.h"
#include "daten/TermineDaten.h"
#include "kern/Versprechen.h"
#include "model/Kalenderrechnung.h"
#include "zustand/TermineModell.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// Appointments of listings answered when the test says: each call waits on a promise of its own.
class GesteuerteTermine : public TermineDaten {
public:
    // Copies of a promise have to share one state: the coroutine waits on its local copy while the
    // test settles the one kept here.
    struct Ruf {
        QUuid objekt;
        Versprechen<QList<Termin>> antwort;
    };
    // Grows by one entry per load and is never cleared, so an index counts the loads since the
    // start of the test: rufe[2] is the third one, whichever listing it was for.
    QList<Ruf> rufe;
    // Empty until someone subscribes. A later subscription replaces the sender, so a test reaches
    // the latest stream.
    std::optional<Strom<Aenderung>::Sender> sender;

    // QCoro tasks start running at the call, so the entry is in rufe before the caller gets
    // control back. That is why the tests may count the calls straight after erscheinen() or
    // laden(), without turning the event loop.
    QCoro::Task<QList<Termin>> termineZumObjekt(QUuid objekt, Abbruch abbruch) override {
        Versprechen<QList<Termin>> v;
        rufe.append({objekt, v});
        co_return co_await v.warten(abbruch);
    }
    Strom<Aenderung> terminAenderungen() override {
        auto [strom, s] = Strom<Aenderung>::paar();
        sender.emplace(std::move(s));
        // A structured binding is not moved implicitly on return, so the move has to be spelled
        // out.
        return std::move(strom);
    }
    // These two answer at once with nothing, so the shared TermineModell gets no appointments from
    // its source. Whatever it holds in a test came from a card.
    QCoro::Task<QList<Termin>> kommendeTermine(QDateTime, int, Abbruch) override { co_return {}; }
    QCoro::Task<QList<Termin>> termine(QDateTime, QDateTime, Abbruch) override { co_return {}; }
    // The cards never change appointments.
    QCoro::Task<Termin> termin(QUuid, Abbruch) override { return keiner(); }
    QCoro::Task<Termin> terminAnlegen(TerminEingabe, Abbruch) override { return keiner(); }
    QCoro::Task<Termin> terminAendern(QUuid, TerminEingabe, Abbruch) override { return keiner(); }
    QCoro::Task<Termin> terminVerschieben(QUuid, TerminVerschiebung, Abbruch) override { return keiner(); }
    // The co_return makes this a coroutine, so the exception is stored in the task and comes out
    // where the task is awaited, not at the call.
    static QCoro::Task<Termin> keiner() {
        const RivurFehler fehler = RivurFehler::terminFehlt();
        if (!fehler.meldung().isEmpty()) throw fehler;
        co_return Termin{};
    }
    QCoro::Task<void> terminLoeschen(QUuid, Abbruch) override { co_return; }
};

// The fresh id makes two appointments with equal title and time different ones; the fields not set
// here keep their defaults.
Termin termin(const QDateTime& beginn, const QString& titel) {
    Termin t;
    t.id = QUuid::createUuid();
    t.titel = titel;
    t.beginn = beginn;
    return t;
}

// Members are built in the order they are declared, so termineDaten has to stand before termine,
// which takes a reference to it. The fixed time zone keeps day boundaries independent of the
// machine that runs the tests.
struct KartenAufbau : DetailAufbau {
    GesteuerteTermine termineDaten;
    TermineModell termine{termineDaten, objekte, Kalenderrechnung(QTimeZone("Europe/Berlin")), uhr.jetzt()};
    QUuid objekt = QUuid::createUuid();

    std::unique_ptr<ObjektTermineKarteModell> karte() {
        return std::make_unique<ObjektTermineKarteModell>(objekt, termineDaten, termine, uhr);
    }
    // The call must have been recorded already, since the index is not checked here. Turning the
    // event loop afterwards lets the waiting coroutine resume, so a test can look at the card
    // right after this returns.
    void antworten(int ruf, QList<Termin> liste) {
        termineDaten.rufe[ruf].antwort.erfuellen(std::move(liste));
        QCoreApplication::processEvents();
    }
    // The counterpart of antworten() for a load that fails for want of a network; the same rule
    // for the index holds.
    void scheitern(int ruf) {
        termineDaten.rufe[ruf].antwort.scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
        QCoreApplication::processEvents();
    }
};

}  // namespace

// Upcoming from now on (the one starting now among them) earliest first, past ones most recent
// first (the one begun a minute ago among them).
TEST(ObjektTermineKarte, AnstehendUndVergangen) {
    KartenAufbau u;
    auto k = u.karte();
    // Building the model asks for nothing: it stays at the placeholder until erscheinen() starts
    // the first load.
    EXPECT_EQ(k->inhalt(), ObjektTermineKarteModell::Inhalt::platzhalter);
    k->erscheinen();
    ASSERT_EQ(u.termineDaten.rufe.size(), 1);
    EXPECT_EQ(u.termineDaten.rufe[0].objekt, u.objekt);
    const QDateTime jetzt = u.uhr.jetzt();
    const Termin vor2 = termin(jetzt.addDays(-2), QStringLiteral("vor zwei Tagen"));
    const Termin vor1 = termin(jetzt.addSecs(-60), QStringLiteral("vor einer Minute"));
    const Termin nun = termin(jetzt, QStringLiteral("jetzt"));
    const Termin morgen = termin(jetzt.addDays(1), QStringLiteral("morgen"));
    // The source delivers in ascending order, here -2 days, -60 seconds, 0 and +1 day. The cut at
    // 0 leaves the last two as they are and turns the first two round.
    u.antworten(0, {vor2, vor1, nun, morgen});
    EXPECT_EQ(k->inhalt(), ObjektTermineKarteModell::Inhalt::liste);
    EXPECT_EQ(k->anstehende(), (QList<Termin>{nun, morgen}));
    EXPECT_EQ(k->vergangene(), (QList<Termin>{vor1, vor2}));

    // A change notice names no listing here, yet the card loads again. The event loop has to turn
    // once for the notice to reach it, and the empty answer then replaces the four rows.
    u.termineDaten.sender->senden({});
    QCoreApplication::processEvents();
    ASSERT_EQ(u.termineDaten.rufe.size(), 2);
    u.antworten(1, {});
    EXPECT_EQ(k->inhalt(), ObjektTermineKarteModell::Inhalt::leer);
}

// A failed first load shows the error card; a failed reload after a successful one keeps the
// list and shows nothing.
TEST(ObjektTermineKarte, ErsterFehlerGegenSpaeterenFehler) {
    KartenAufbau u;
    auto k = u.karte();
    k->erscheinen();
    u.scheitern(0);
    EXPECT_EQ(k->inhalt(), ObjektTermineKarteModell::Inhalt::fehler);
    // The card puts its own sentence in front of the error's message, so the text tells what
    // failed as well as why.
    EXPECT_EQ(*k->fehler(),
              QStringLiteral("Termine konnten nicht geladen werden. ") + RivurFehler::keinNetz().meldung());
    k->laden();
    u.antworten(1, {termin(u.uhr.jetzt().addDays(1), QStringLiteral("a"))});
    EXPECT_EQ(k->inhalt(), ObjektTermineKarteModell::Inhalt::liste);
    EXPECT_FALSE(k->fehler());
    k->laden();
    u.scheitern(2);
    EXPECT_EQ(k->inhalt(), ObjektTermineKarteModell::Inhalt::liste);
    EXPECT_EQ(k->anstehende().size(), 1);
}

// The listing changes while a retry for the one before runs: its answer never fills the card;
// of two loads only the newest answer counts.
TEST(ObjektTermineKarte, AntwortFuerDasVorigeObjektFaelltWeg) {
    KartenAufbau u;
    auto k = u.karte();
    k->erscheinen();
    u.scheitern(0);
    k->laden();  // the retry, for the first listing
    const QUuid zweites = QUuid::createUuid();
    // Switching the listing starts a load by itself. With the failed call 0 and the retry as call
    // 1, this one is call 2.
    k->setzeObjekt(zweites);
    ASSERT_EQ(u.termineDaten.rufe.size(), 3);
    EXPECT_EQ(u.termineDaten.rufe[2].objekt, zweites);
    const Termin neu = termin(u.uhr.jetzt().addDays(1), QStringLiteral("neu"));
    // The answers come in reverse: the new listing's first, then the late one for the old listing.
    // If the card took whatever came last, "alt" would end up in it.
    u.antworten(2, {neu});
    u.antworten(1, {termin(u.uhr.jetzt().addDays(2), QStringLiteral("alt"))});
    EXPECT_EQ(k->anstehende(), QList<Termin>{neu});

    // Calls 3 and 4 are for the same listing, so comparing the listing's id is not enough to sort
    // out the older answer. Call 4 answers first with nothing, and the two rows of call 3 must not
    // bring the list back.
    k->laden();
    k->laden();
    u.antworten(4, {});
    u.antworten(3, {neu, neu});
    EXPECT_EQ(k->inhalt(), ObjektTermineKarteModell::Inhalt::leer);
}

// Follows the form and the detail sheet through the model alone. erscheinen() is never called, so
// the loads counted here come from finishing the form and closing the sheet.
TEST(ObjektTermineKarte, FormularUndDetailblatt) {
    KartenAufbau u;
    // The form proposes the next full hour: 14:20 becomes 15:00.
    u.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(14, 20), QTimeZone("Europe/Berlin")));
    auto k = u.karte();
    k->terminAnlegen();
    ASSERT_TRUE(k->vorlage());
    const QUuid erste = k->vorlage()->id;
    // A reference into the open template. It must not be used once formularFertig() has cleared
    // the template, which is why the id above is copied.
    const TerminEingabe& e = k->vorlage()->eingabe;
    EXPECT_EQ(e.titel, QStringLiteral("Besichtigung"));
    EXPECT_EQ(e.beginn.toTimeZone(QTimeZone("Europe/Berlin")).time(), QTime(15, 0));
    EXPECT_FALSE(e.ende);
    EXPECT_EQ(e.objektID, u.objekt);
    EXPECT_FALSE(e.kontaktID);
    // No appointment means the form was cancelled: the template goes away and nothing is loaded.
    k->formularFertig(std::nullopt);
    EXPECT_FALSE(k->vorlage());
    EXPECT_TRUE(u.termineDaten.rufe.isEmpty());
    k->terminAnlegen();
    // Opening the form again makes a new id, so it counts as another form even though its content
    // may be the same.
    EXPECT_NE(k->vorlage()->id, erste);
    const Termin gespeichert = termin(u.uhr.jetzt().addDays(1), QStringLiteral("gespeichert"));
    // A saved appointment makes the card load, as the first call of this test.
    k->formularFertig(gespeichert);
    EXPECT_EQ(u.termineDaten.rufe.size(), 1);

    // The sheet is known by the appointment's id. The shared model's own source delivers nothing,
    // so it can find that id only if the card handed the appointment over.
    k->zeileOeffnen(gespeichert);
    EXPECT_EQ(k->blatt(), gespeichert.id);
    EXPECT_TRUE(std::any_of(u.termine.termine().begin(), u.termine.termine().end(),
                            [&](const Termin& t) { return t.id == gespeichert.id; }));
    k->blattGeschlossen();
    EXPECT_FALSE(k->blatt());
    EXPECT_EQ(u.termineDaten.rufe.size(), 2);
}

// The card offscreen: the placeholder row, then both sections with past rows dimmed.
TEST(ObjektTermineKarte, Ansicht) {
    KartenAufbau u;
    ModellBesitz besitz;
    // release() passes the model to besitz, which moves into the widget below. The model itself
    // stays where it is on the heap, so this reference remains valid after the move.
    auto& modell = besitz.nehmen(u.karte().release());
    auto* karte = new MitModellen<ObjektTermineKarte>(std::move(besitz), modell, ObjektKartenBlaetter{});
    // Declared after the fixture and therefore destroyed before it, so the card and its model are
    // gone before the data they refer to.
    std::unique_ptr<QWidget> halter(karte);
    karte->resize(600, 400);
    karte->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(karte));
    EXPECT_TRUE(karte->findChild<QWidget*>(QStringLiteral("terminPlatzhalter")));
    EXPECT_FALSE(karte->findChild<QPushButton*>(QStringLiteral("terminAnlegen"))->isVisible());
    // Showing the widget has started the load, so call 0 exists without a call to erscheinen() in
    // the test.
    u.antworten(0, {termin(u.uhr.jetzt().addDays(-1), QStringLiteral("gestern")),
                    termin(u.uhr.jetzt().addDays(1), QStringLiteral("morgen"))});
    EXPECT_TRUE(karte->findChild<QWidget*>(QStringLiteral("anstehend")));
    auto* vergangen = karte->findChild<QWidget*>(QStringLiteral("vergangen"));
    ASSERT_TRUE(vergangen);
    // findChild() finds hidden widgets too, so the placeholder has to be removed from the card,
    // not just hidden.
    EXPECT_FALSE(karte->findChild<QWidget*>(QStringLiteral("terminPlatzhalter")));
}

TEST(ObjektAnfragenKarte, ZaehlenUndUmschalten) {
    // For zero the text is empty rather than "0 Anfragen"; one has a singular form of its own.
    EXPECT_EQ(ObjektAnfragenKarteModell::anzahlText(0), QString());
    EXPECT_EQ(ObjektAnfragenKarteModell::anzahlText(1), QStringLiteral("1 Anfrage"));
    EXPECT_EQ(ObjektAnfragenKarteModell::anzahlText(2), QStringLiteral("2 Anfragen"));

    DetailAufbau u;
    u.laden();
    const QUuid objekt = u.eintrag(1).objektID;
    ObjektAnfragenKarteModell m(objekt, u.modell, u.daten, u.aktionen);
    const QList<Anfrage> eigene = m.anfragen();
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(eigene.isEmpty());
    for (const Anfrage& a : eigene) EXPECT_EQ(a.objektID, objekt);
    EXPECT_FALSE(m.umschaltText());

    // Six and seven inquiries of one listing, among those of another.
    for (int n : {6, 7}) {
        SCOPED_TRACE(n);
        SkriptDaten skript(u.daten);
        // Once liste is filled, the scripted source answers with it instead of the demo inquiries.
        skript.liste.emplace();
        // For n = 6 the indices run from 0 to 7, and 1 and 5 go to other listings, which leaves 6.
        // For n = 7 they run to 8, the same two drop out, and 7 are left.
        for (int i = 0; i < n + 2; ++i) {
            // Every fourth from the second belongs to another listing: two of them.
            Anfrage a = u.eintrag(1);
            // The entries are copies of one demo inquiry and would otherwise share its id.
            a.id = QUuid::createUuid();
            if (i % 4 == 1) a.objektID = QUuid::createUuid();
            skript.liste->append(a);
        }
        // A model of its own that was never loaded, because erscheinen() would not load into the
        // fixture's model, which already is.
        AnfragenModell anfragen;
        ObjektAnfragenKarteModell k(objekt, anfragen, skript, u.aktionen);
        k.erscheinen();
        ASSERT_TRUE(u.warten([&] { return anfragen.laden().istFertig(); }));
        const int eigen = int(k.anfragen().size());
        EXPECT_EQ(eigen, n);
        // Six rows is the limit: up to there the card shows them all and offers no switch. The
        // seventh brings the switch, whose text counts all seven and not the one hidden row.
        if (eigen <= 6) {
            EXPECT_FALSE(k.umschaltText());
            EXPECT_EQ(k.gezeigt().size(), eigen);
            continue;
        }
        EXPECT_EQ(k.gezeigt().size(), 6);
        EXPECT_EQ(k.umschaltText(), QStringLiteral("Alle ") + QString::number(eigen) + QStringLiteral(" zeigen"));
        k.umschalten();
        EXPECT_EQ(k.gezeigt().size(), eigen);
        EXPECT_EQ(k.umschaltText(), QStringLiteral("Weniger zeigen"));
        k.umschalten();
        EXPECT_EQ(k.gezeigt().size(), 6);
    }
}

// Coming on screen loads only a model never loaded; leaving the listing while that load runs
// leaves no failure behind (the load goes on in the model's own task). The error card shows
// only while none of the listing's inquiries is in the list, and its retry loads again.
TEST(ObjektAnfragenKarte, LadenFehlerUndVerlassen) {
    // The delay keeps the load running long enough to be seen and to outlive the card in the block
    // below.
    DetailAufbau u(20ms);
    const QUuid objekt = QUuid::createUuid();
    {
        // Destroyed at the end of the block, while the load it started is still under way.
        auto k = std::make_unique<ObjektAnfragenKarteModell>(objekt, u.modell, u.daten, u.aktionen);
        k->erscheinen();
        EXPECT_TRUE(u.modell.laden().istLaedt());
        EXPECT_EQ(k->inhalt(), ObjektAnfragenKarteModell::Inhalt::leer);
    }
    ASSERT_TRUE(u.warten([&] { return !u.modell.laden().istLaedt(); }));
    EXPECT_TRUE(u.modell.laden().istFertig());

    const QUuid eigenes = u.eintrag(1).objektID;
    // Two cards on the same inquiry model: this listing has inquiries in it, the random one has
    // none. A single failed load therefore shows both outcomes.
    ObjektAnfragenKarteModell mit(eigenes, u.modell, u.daten, u.aktionen);
    ObjektAnfragenKarteModell ohne(objekt, u.modell, u.daten, u.aktionen);
    // Applies to one call of that name, so the retry further down gets through.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("anfragenLaden"));
    AnfragenAufbau::Lauf l(u.ladenAufgabe());
    ASSERT_TRUE(u.warten([&] { return l.fertig(); }));
    ASSERT_TRUE(u.modell.laden().istFehler());
    // The failed reload leaves the inquiries loaded before in place, so this card still has its
    // rows.
    EXPECT_EQ(mit.inhalt(), ObjektAnfragenKarteModell::Inhalt::liste);
    EXPECT_EQ(ohne.inhalt(), ObjektAnfragenKarteModell::Inhalt::fehler);
    EXPECT_EQ(ohne.fehlerText(), RivurFehler::keinNetz().meldung());
    // No automatic retry in the failed state; the error card's retry loads.
    ohne.erscheinen();
    EXPECT_TRUE(u.modell.laden().istFehler());
    ohne.erneut();
    ASSERT_TRUE(u.warten([&] { return u.modell.laden().istFertig(); }));
    EXPECT_EQ(ohne.inhalt(), ObjektAnfragenKarteModell::Inhalt::leer);
}

// The card offscreen: rows without listing title, a row opens the detail sheet, "Fertig" closes
// it and clears the open inquiry.
TEST(ObjektAnfragenKarte, BlattMitFertig) {
    DetailAufbau u;
    u.laden();
    ObjektKartenBlaetter blaetter;
    // Stands in for the page that supplies the detail view. The close callback is ignored, so the
    // sheet has to be closed by its own button.
    blaetter.anfrageDetail = [&u](const QUuid& id, std::function<void()>, QWidget* e) -> QWidget* {
        return u.ansicht(id, {}, e);
    };
    ModellBesitz besitz;
    auto* m = &besitz.nehmen(new ObjektAnfragenKarteModell(u.eintrag(1).objektID, u.modell, u.daten, u.aktionen));
    QWidget fenster;
    fenster.resize(700, 600);
    // The window owns the card and is declared after the fixture, so the card is deleted first.
    auto* karte = new MitModellen<ObjektAnfragenKarte>(std::move(besitz), *m, blaetter, u.uhr, &fenster);
    karte->resize(600, 500);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    const QString anzahl = karte->findChild<QLabel*>(QStringLiteral("anfragenAnzahl"))->text();
    EXPECT_EQ(anzahl, ObjektAnfragenKarteModell::anzahlText(int(m->anfragen().size())));
    const QUuid erste = m->anfragen().first().id;
    // A row is found by its object name, which ends in the inquiry's id without braces.
    auto* zeile = karte->findChild<QWidget*>(QStringLiteral("anfrage_") + erste.toString(QUuid::WithoutBraces));
    ASSERT_TRUE(zeile);
    QTest::mouseClick(zeile, Qt::LeftButton);
    EXPECT_EQ(m->offen(), erste);
    ASSERT_TRUE(karte->blatt());
    EXPECT_GE(karte->blatt()->minimumWidth(), 520);
    EXPECT_GE(karte->blatt()->minimumHeight(), 600);
    EXPECT_TRUE(karte->blatt()->findChild<QWidget*>(QStringLiteral("anfrageDetail")));
    QTest::mouseClick(karte->blatt()->findChild<QPushButton*>(QStringLiteral("anfrageBlattFertig")), Qt::LeftButton);
    EXPECT_FALSE(m->offen());
    // The same row pointer is used again: opening and closing the sheet must not rebuild the rows,
    // and the same inquiry must open a second time.
    QTest::mouseClick(zeile, Qt::LeftButton);
    EXPECT_EQ(m->offen(), erste);
}
