/*
 * Exercises FotosOrdnenModell, which moves, hides, trashes and replaces the photos of a listing. A
 * change shows at once in stand(), while its save joins a chain that runs one after another;
 * laeuft() counts the saves still open. Saved listings go to a callback, which the tests collect
 * in `gespeichert`. The demo's waits follow a TestUhr that laufen() moves on, so a test can stop
 * between two saves and look at the state there. The cases cover failures, drags and closing while
 * saves are open.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/fotos/FotosOrdnenModell.h"
#include "daten/Dienste.h"
#include "daten/ExposeEinstellungenDaten.h"
#include "daten/UploadStempel.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/Bestaende.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

namespace {
// Stands first in the tests, so that it outlives the models: their callback captures `this` and
// writes to `gespeichert`. Its members build on one another from top to bottom, `zustand` taking
// the services, settings and clock above it.
struct Umfeld {
    TestUhr uhr;
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/ordnen.json")};
    // The wait of 100 ms passes on `uhr`, not in real time. With no wait, the states between two
    // saves could not be looked at.
    DemoBestand bestand{uhr, 100ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};
    QList<Objekt> gespeichert;

    // The uploads, stamps and tasks come from the app state, not from the model, so that queued
    // saves can go on after the model is destroyed; SchliessenMitWartendenSaves relies on that.
    FotosOrdnenTeile teile() {
        const Dienste& d = dienste.dienste();
        return FotosOrdnenTeile{
            d.objekte,          d.bilder, d.bildLader, zustand.uploads(), zustand.bestaende().uploadStempel(),
            zustand.aufgaben(), uhr};
    }
    // The first sample listing that has an image set with photos and floor plans.
    Objekt beispiel() {
        // Four photos are the least the tests need: AntwortWaehrendZiehen takes the tile at index
        // 3.
        for (const Objekt& o : bestand.objekteListe())
            if (o.bildUebersicht && o.bildUebersicht->reihenfolge.size() >= 4 &&
                !o.bildUebersicht->grundrisse.isEmpty())
                return o;
        // Marks the test as failed but does not end it, so a listing still has to be returned.
        ADD_FAILURE() << "kein Beispiel mit Fotos und Grundrissen";
        return Objekt::leer(QUuid::createUuid());
    }
    // On the heap, so that a test can destroy the model early with reset().
    std::unique_ptr<FotosOrdnenModell> modell(const Objekt& o) {
        return std::make_unique<FotosOrdnenModell>(teile(), o, [this](const Objekt& neu) { gespeichert.append(neu); });
    }
    // Lets the demo's waits pass until `fertig` holds.
    bool laufen(const std::function<bool()>& fertig) {
        // At most 400 steps of 50 ms, 20 seconds on the test clock. A step is shorter than the
        // demo's wait of 100 ms, and the condition is checked before each one, so the loop stops
        // between two saves instead of running past the first.
        for (int i = 0; i < 400; ++i) {
            if (fertig()) return true;
            // The clock first, then the events, so that what has just fallen due is handled before
            // the next check.
            uhr.vorstellen(50ms);
            QCoreApplication::processEvents();
        }
        // The loop checks before it steps, so the outcome of the last step is still to be checked.
        return fertig();
    }
    // Queues `mal` failures for the saving of images. With 1 the first save fails and the second
    // goes through; the text given here is what meldung() has to show.
    void scheitern(int mal) {
        for (int i = 0; i < mal; ++i)
            bestand.naechsterAufrufScheitert(
                RivurFehler::server(std::nullopt, QStringLiteral("Gespeichert wurde nichts.")),
                QStringLiteral("bilderAendern"));
    }
};

// A listing whose image set is given.
Objekt mitSatz(const Objekt& vorlage, BildUebersicht satz) {
    // Keeps the id and the other fields of the template, so that saving finds a listing the demo
    // knows.
    Objekt o = vorlage;
    o.bildUebersicht = std::move(satz);
    return o;
}
}  // namespace

// The opening set: the listing's image set, else its image paths as visible photos with the
// first as title photo, else nothing (the empty state).
TEST(FotosOrdnenModell, Start) {
    Umfeld u;
    Objekt leer = Objekt::leer(QUuid::createUuid());
    auto m = u.modell(leer);
    EXPECT_TRUE(m->stand().reihenfolge.isEmpty());
    EXPECT_EQ(m->fotos().anzahl(), 0);
    EXPECT_FALSE(m->erstesSichtbares());

    const Objekt b = u.beispiel();
    Objekt nurPfade = b;
    // Without an image set the model has to fall back to the paths, which are still there.
    nurPfade.bildUebersicht.reset();
    const QStringList pfade = nurPfade.bildPfade();
    ASSERT_FALSE(pfade.isEmpty());
    auto n = u.modell(nurPfade);
    EXPECT_EQ(n->stand().reihenfolge, pfade);
    EXPECT_TRUE(n->stand().versteckt.isEmpty());
    EXPECT_EQ(n->erstesSichtbares(), pfade.first());
    EXPECT_TRUE(n->fotos().eintrag(0).titel);
    EXPECT_EQ(n->fotos().eintrag(0).fotoEtikett(), QStringLiteral("Foto 1, Titelbild"));
}

// The chain of saves, case by case.
TEST(FotosOrdnenModell, KetteZweiSchnelle) {
    Umfeld u;
    const Objekt b = u.beispiel();
    auto m = u.modell(b);
    const QStringList anfang = m->stand().reihenfolge;
    const QString erstes = anfang[0];
    const QString zweites = anfang[1];
    // One place back: the first two photos swap, and the third, hidden next, keeps its index.
    m->ruecken(erstes, 1);
    m->ausblendenUmschalten(anfang[2], false);
    // Both show at once; two saves wait.
    EXPECT_EQ(m->stand().reihenfolge[0], zweites);
    EXPECT_TRUE(m->stand().versteckt.contains(anfang[2]));
    EXPECT_EQ(m->laeuft(), 2);
    ASSERT_TRUE(u.laufen([&] { return u.gespeichert.size() == 1; }));
    // The first answer holds only the move: it is not taken over.
    EXPECT_TRUE(m->stand().versteckt.contains(anfang[2]));
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    ASSERT_EQ(u.gespeichert.size(), 2);
    // The saves went out separately: the first answer holds the move alone, the second both
    // changes.
    EXPECT_FALSE(u.gespeichert[0].bildUebersicht->versteckt.contains(anfang[2]));
    EXPECT_TRUE(u.gespeichert[1].bildUebersicht->versteckt.contains(anfang[2]));
    // With the chain empty, the screen shows exactly what the last answer confirmed.
    EXPECT_EQ(m->stand(), *u.gespeichert[1].bildUebersicht);
    EXPECT_FALSE(m->meldung());
}

TEST(FotosOrdnenModell, KetteFehlschlaege) {
    struct Fall {
        const char* name;
        int scheitern;
        bool zweiteSichtbar;  // the second change on screen at the end
        int gespeichert;
    };
    // If just the first save fails, the hiding still goes through: 1 saved, photo hidden. If both
    // fail, 0 are saved and the opening set is back.
    for (const Fall& f : {Fall{"erste scheitert", 1, true, 1}, Fall{"beide scheitern", 2, false, 0}}) {
        Umfeld u;
        const Objekt b = u.beispiel();
        auto m = u.modell(b);
        const BildUebersicht anfang = m->stand();
        // Queued before the first change, so that its save already meets the failure.
        u.scheitern(f.scheitern);
        m->ruecken(anfang.reihenfolge[0], 1);
        m->ausblendenUmschalten(anfang.reihenfolge[2], false);
        // One save left means that the first was refused and the second is still open.
        ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 1; })) << f.name;
        // After the first failure: the confirmed set with the still queued change on top.
        EXPECT_EQ(m->stand().reihenfolge, anfang.reihenfolge) << f.name;
        EXPECT_TRUE(m->stand().versteckt.contains(anfang.reihenfolge[2])) << f.name;
        EXPECT_EQ(m->meldung(), QStringLiteral("Gespeichert wurde nichts.")) << f.name;
        EXPECT_EQ(m->fehlerZaehler(), 1) << f.name;
        ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; })) << f.name;
        // The refused move never comes back.
        EXPECT_EQ(m->stand().reihenfolge, anfang.reihenfolge) << f.name;
        EXPECT_EQ(m->stand().versteckt.contains(anfang.reihenfolge[2]), f.zweiteSichtbar) << f.name;
        // Counts every refused save, so 1 or 2, although the message is the same text.
        EXPECT_EQ(m->fehlerZaehler(), f.scheitern) << f.name;
        EXPECT_EQ(u.gespeichert.size(), f.gespeichert) << f.name;
        if (!f.zweiteSichtbar) {
            EXPECT_EQ(m->stand(), anfang) << f.name;
        }
    }
}

// An answer that arrives during a drag keeps the order on screen.
TEST(FotosOrdnenModell, AntwortWaehrendZiehen) {
    Umfeld u;
    auto m = u.modell(u.beispiel());
    const QStringList anfang = m->stand().reihenfolge;
    // Its save is still open when the drag begins, so the answer arrives in the middle of it.
    m->ausblendenUmschalten(anfang[1], false);
    const QList<BildUebersicht::Kachel> kacheln = m->stand().fotoKacheln();
    m->ziehenBeginnen(kacheln[3].id);
    // Entering the first tile with the fourth in hand turns 0, 1, 2, 3 into 3, 0, 1, 2 on screen,
    // before anything about it is saved.
    m->zug().betreten(kacheln[0].id);
    ASSERT_TRUE(m->zug().laeuft());
    EXPECT_EQ(m->stand().reihenfolge[0], anfang[3]);
    // The answer knows the old order; taking it over would throw the dragged photo back to index
    // 3.
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    EXPECT_EQ(m->stand().reihenfolge[0], anfang[3]);
    EXPECT_TRUE(m->stand().versteckt.contains(anfang[1]));
    // The end of the drag saves the dragged order.
    m->verschwunden();
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    EXPECT_EQ(u.gespeichert.last().bildUebersicht->reihenfolge[0], anfang[3]);
}

// Trash and back: a hidden photo leaves `versteckt`; a restored one goes to the end; a new
// version of a path no longer in the order changes nothing on screen and is still saved.
TEST(FotosOrdnenModell, PapierkorbUndFassung) {
    Umfeld u;
    auto m = u.modell(u.beispiel());
    const QStringList anfang = m->stand().reihenfolge;
    m->ausblendenUmschalten(anfang[1], false);
    m->inDenPapierkorb(anfang[1]);
    EXPECT_FALSE(m->stand().versteckt.contains(anfang[1]));
    EXPECT_FALSE(m->stand().reihenfolge.contains(anfang[1]));
    EXPECT_EQ(m->papierkorb().anzahl(), 1);
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    // Taken after the chain has run empty, so that a difference later could come from the new
    // version alone.
    const BildUebersicht vorher = m->stand();
    const int gespeichert = int(u.gespeichert.size());
    // The photo is in the trash and has no place in the order, so just the saved count shows the
    // new version: it rises by 1.
    m->kiErgebnis(anfang[1], QStringLiteral("objekt/neu.jpg"));
    EXPECT_EQ(m->stand(), vorher);
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    EXPECT_EQ(int(u.gespeichert.size()), gespeichert + 1);
    // It comes back under its old path, and at the end instead of its former index 1.
    m->zurueckholen(anfang[1]);
    EXPECT_EQ(m->stand().reihenfolge.last(), anfang[1]);
    EXPECT_EQ(m->papierkorb().anzahl(), 0);
}

// Closing the sheet with saves queued: they all run and the last listing reaches the opener.
TEST(FotosOrdnenModell, SchliessenMitWartendenSaves) {
    Umfeld u;
    const Objekt b = u.beispiel();
    auto m = u.modell(b);
    const QStringList anfang = m->stand().reihenfolge;
    // Two moves of the same photo, from index 0 to 1 to 2. The second save has to build on the
    // first, or it would end at 1.
    m->ruecken(anfang[0], 1);
    m->ruecken(anfang[0], 1);
    // Destroys the model while both saves are open; the callback must still get both answers.
    m.reset();
    ASSERT_TRUE(u.laufen([&] { return u.gespeichert.size() == 2; }));
    EXPECT_EQ(u.gespeichert.last().bildUebersicht->reihenfolge.indexOf(anfang[0]), 2);
}

// The context menu against photo states, and the operations of the commands.
TEST(FotosOrdnenModell, MenueUndBefehle) {
    Umfeld u;
    const Objekt b = u.beispiel();
    BildUebersicht s;
    // One photo for each state: plain, with a watermark, hidden, edited, and orphaned.
    s.reihenfolge = {QStringLiteral("o/a.jpg"), QStringLiteral("o/b-wz.jpg"), QStringLiteral("o/c.jpg"),
                     QStringLiteral("o/d-v2.jpg"), QStringLiteral("o/e.jpg")};
    s.versteckt = {QStringLiteral("o/c.jpg")};
    // Maps the stamped path to the one without a watermark. Its menu offers removing the mark, the
    // others' setting it, the orphaned one's neither.
    s.stempel = {{QStringLiteral("o/b-wz.jpg"), QStringLiteral("o/b.jpg")}};
    s.verwaist = {QStringLiteral("o/e.jpg")};
    // Maps an edited version to its original path, which serves as the tile's id further down.
    s.kennungen = {{QStringLiteral("o/d-v2.jpg"), QStringLiteral("o/d.jpg")}};
    using B = FotosOrdnenModell::Befehl;
    auto befehle = [](const QList<FotosOrdnenModell::MenueEintrag>& l) {
        QList<B> r;
        for (const auto& e : l) r.append(e.befehl);
        return r;
    };
    struct Fall {
        const char* name;
        // No map and an empty map differ: without a map the menu lacks the entry for the
        // description, with an empty one it is there.
        std::optional<QMap<QString, QString>> unterschriften;
        QString pfad;
        QList<B> erwartet;
    };
    const QList<Fall> faelle = {
        {"Titelbild ohne Beschreibungen",
         std::nullopt,
         QStringLiteral("o/a.jpg"),
         {B::ausblenden, B::alsGrundriss, B::bearbeiten, B::mitKi, B::wasserzeichenSetzen, B::papierkorb}},
        {"gestempelt, leere Beschreibungen",
         QMap<QString, QString>{},
         QStringLiteral("o/b-wz.jpg"),
         {B::alsTitelbild, B::ausblenden, B::alsGrundriss, B::beschreibung, B::bearbeiten, B::mitKi,
          B::wasserzeichenEntfernen, B::papierkorb}},
        {"bearbeitete Fassung",
         std::nullopt,
         QStringLiteral("o/d-v2.jpg"),
         {B::alsTitelbild, B::ausblenden, B::alsGrundriss, B::bearbeiten, B::mitKi, B::original, B::wasserzeichenSetzen,
          B::papierkorb}},
        {"verwaist",
         QMap<QString, QString>{{QStringLiteral("o/e.jpg"), QStringLiteral("Bad")}},
         QStringLiteral("o/e.jpg"),
         {B::alsTitelbild, B::ausblenden, B::alsGrundriss, B::beschreibung, B::bearbeiten, B::mitKi, B::papierkorb}},
    };
    for (const Fall& f : faelle) {
        // A copy per case, so that the captions of one case do not reach the next.
        BildUebersicht mit = s;
        mit.unterschriften = f.unterschriften;
        auto m = u.modell(mitSatz(b, mit));
        EXPECT_EQ(befehle(m->fotoMenue(f.pfad)), f.erwartet) << f.name;
    }
    auto m = u.modell(mitSatz(b, s));
    const auto verborgen = m->fotoMenue(QStringLiteral("o/c.jpg"));
    // Guards the index 1 used below; index 0 is the entry for the title photo.
    ASSERT_GE(verborgen.size(), 2);
    EXPECT_EQ(verborgen[1].text, QStringLiteral("Einblenden"));
    EXPECT_EQ(verborgen[1].symbol, QStringLiteral("eye"));

    // "Als Titelbild" on the hidden middle photo: shown, then first; two operations.
    const int schritt = m->schritt();
    m->alsTitelbild(QStringLiteral("o/c.jpg"));
    EXPECT_EQ(m->schritt(), schritt + 2);
    EXPECT_EQ(m->laeuft(), 2);
    // a, b, c, d, e has become c, a, b, d, e.
    EXPECT_EQ(m->stand().reihenfolge.first(), QStringLiteral("o/c.jpg"));
    EXPECT_FALSE(m->stand().versteckt.contains(QStringLiteral("o/c.jpg")));
    EXPECT_EQ(m->erstesSichtbares(), QStringLiteral("o/c.jpg"));
    // Moving the first forward or the last backward sends nothing.
    m->ruecken(m->stand().reihenfolge.first(), -1);
    m->ruecken(m->stand().reihenfolge.last(), 1);
    // Both moves would leave the list, so neither a save nor a step is added.
    EXPECT_EQ(m->laeuft(), 2);
    EXPECT_EQ(m->schritt(), schritt + 2);
    // Back to the original keeps the tile's identity and place.
    const int zeile = m->fotos().zeileVonId(QStringLiteral("o/d.jpg"));
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(m->fotos().eintrag(zeile).pfad, QStringLiteral("o/d-v2.jpg"));
    m->zurueckAufsOriginal(QStringLiteral("o/d-v2.jpg"));
    // The id stays o/d.jpg while the path goes from o/d-v2.jpg back to o/d.jpg, so the view keeps
    // the row instead of removing and inserting it.
    EXPECT_EQ(m->fotos().zeileVonId(QStringLiteral("o/d.jpg")), zeile);
    EXPECT_EQ(m->fotos().eintrag(zeile).pfad, QStringLiteral("o/d.jpg"));
    // Path and id are the same again, so the entry that linked them has to go.
    EXPECT_FALSE(m->stand().kennungen.contains(QStringLiteral("o/d-v2.jpg")));
    // An AI result with the photo's own path does nothing.
    const int laeuft = m->laeuft();
    // Same path in and out means nothing was changed, so no save may be queued, from either
    // source.
    m->kiErgebnis(QStringLiteral("o/a.jpg"), QStringLiteral("o/a.jpg"));
    m->studioErgebnis(QStringLiteral("o/a.jpg"),
                      FotoStudioZurueck{QStringLiteral("o/a.jpg"), QStringLiteral("o/a.jpg")});
    EXPECT_EQ(m->laeuft(), laeuft);
}

// A photo's spoken label and the viewer over all photos.
TEST(FotosOrdnenModell, EtikettUndGrossansicht) {
    Umfeld u;
    BildUebersicht s;
    s.reihenfolge = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    s.versteckt = {QStringLiteral("a"), QStringLiteral("c")};
    s.stempel = {{QStringLiteral("c"), QStringLiteral("c0")}};
    s.unterschriften =
        QMap<QString, QString>{{QStringLiteral("c"), QStringLiteral("Ansicht Süd")}, {QStringLiteral("b"), QString()}};
    auto m = u.modell(mitSatz(u.beispiel(), s));
    // Numbers count hidden photos too, but the title photo is the first visible one: "a" is
    // hidden, so "b" is Foto 2 and the title.
    EXPECT_EQ(m->fotos().eintrag(0).fotoEtikett(), QStringLiteral("Foto 1, ausgeblendet"));
    EXPECT_EQ(m->fotos().eintrag(1).fotoEtikett(), QStringLiteral("Foto 2, Titelbild"));
    // The parts come in a fixed order: number, caption, hidden, watermark. The empty caption of
    // "b" above adds no part and no stray comma.
    EXPECT_EQ(m->fotos().eintrag(2).fotoEtikett(),
              QStringLiteral("Foto 3, Ansicht Süd, ausgeblendet, mit Wasserzeichen"));
    EXPECT_TRUE(m->fotos().eintrag(1).mitZeile);
    m->grossOeffnen(m->fotos().eintrag(2).id);
    ASSERT_TRUE(m->gross());
    // The viewer holds hidden photos as well: 3, though just one is visible.
    EXPECT_EQ(m->gross()->bilder.size(), 3);
    EXPECT_EQ(m->gross()->bilder[2].name, QStringLiteral("Foto 3"));
    EXPECT_EQ(m->gross()->bilder[2].beschreibung, QStringLiteral("Ansicht Süd"));
    // The start is given as a tile's id, not as an index.
    EXPECT_EQ(m->gross()->start, m->fotos().eintrag(2).id);
}
