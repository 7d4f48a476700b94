/*
 * Runs the sheet's model without its widgets, against the demo store, a test clock and a loader
 * whose fetches can be made to fail. A test builds an image set, writes it into a sample listing
 * with `mitSatz`, hands that to `modell` and in most cases loads the office settings through
 * `buero`. It then acts on the model and lets `ruhig` turn the clock until stamping and saving
 * have ended. What is checked is the model's own `stand()` and the listings that its callback
 * appended to `gespeichert`. In a set's `stempel` the key is the stamped copy's path and the value
 * the photo it was made from, so stamping a photo changes its path in `reihenfolge`.
 */
#include "support/Test.h"
#include "support/TestServer.h"
#include "support/TestUhr.h"

#include "backend/BildLader.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "daten/BildLadeDaten.h"
#include "daten/Dienste.h"
#include "daten/UploadStempel.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoExpose.h"
#include "demo/DemoObjekte.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/Bestaende.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QImage>

using namespace std::chrono_literals;

namespace {
// Addresses every entry at one loopback address per entry.
class ServerAdressen final : public BildDaten {
public:
    explicit ServerAdressen(QUrl basis) : m_basis(std::move(basis)) {}
    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        const QUrl u = m_basis.resolved(QUrl(QStringLiteral("bild/") + eintrag));
        return BildAdressen{u, u};
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch) override {
        co_return adressen(eintrag);
    }

private:
    QUrl m_basis;
};

// A loader over the demo's that fails the addresses in `scheitern`.
class ScheiternderLader final : public BildLadeDaten {
public:
    // Both references are kept, so the real loader and the clock must outlive this object; in
    // `Umfeld` they are declared before it.
    ScheiternderLader(BildLadeDaten& echt, Uhr& uhr) : m_echt(echt), m_uhr(uhr) {}
    // Compared as whole strings with `QUrl::toString()`, so an entry has to be written by the same
    // call, as `Umfeld::scheitern` does.
    QStringList scheitern;  // addresses

    // Passed on even for an address in `scheitern`: the failure concerns the raw bytes from
    // `daten`, not the decoded pictures.
    QCoro::Task<QImage> laden(QUrl a, double b, double h, Abbruch ab) override {
        return m_echt.laden(std::move(a), b, h, std::move(ab));
    }
    std::optional<QImage> ausSpeicher(const QUrl& a, double b, double h) const override {
        return m_echt.ausSpeicher(a, b, h);
    }
    QCoro::Task<QByteArray> daten(QUrl a, Abbruch ab) override {
        // Fails after a moment, as a fetch does.
        if (scheitern.contains(a.toString())) {
            // Waits on the test clock, not on real time, so a failing fetch stays pending until a
            // test moves the clock by 10 ms. `NichtsUndAus` relies on this to find its first run
            // still going.
            co_await m_uhr.warten(std::chrono::milliseconds(10), ab);
            throw RivurFehler::keinNetz();
        }
        co_return co_await m_echt.daten(std::move(a), std::move(ab));
    }
    QCoro::Task<void> vorladen(QUrl a, Abbruch ab) override { return m_echt.vorladen(std::move(a), std::move(ab)); }

private:
    BildLadeDaten& m_echt;
    Uhr& m_uhr;
};

// The order of the members matters: the store takes the clock, the services take the store, and
// state and loader take the services. A model from `modell` refers to several of them and its
// callback captures `this`, so it must be gone before the `Umfeld`; tests therefore declare it
// after `u`.
struct Umfeld {
    TestUhr uhr;
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/ordnenWz.json")};
    DemoBestand bestand{uhr, 20ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};
    ScheiternderLader lader{dienste.dienste().bildLader, uhr};
    // The listings handed to the models' callback, in order of arrival. Tests use its size as the
    // number of saves that came through.
    QList<Objekt> gespeichert;

    // The office settings sit in a store reached through a static function and so outlive a single
    // test. They are cleared before and after, or the empty watermark set by `NichtEingerichtet`
    // would reach the next test.
    Umfeld() { DemoExposeEinstellungen::speicher().setzen(std::nullopt); }
    ~Umfeld() { DemoExposeEinstellungen::speicher().setzen(std::nullopt); }

    Objekt beispiel() {
        // At least four photos, because `BeimOeffnen` picks out `reihenfolge[3]`.
        for (const Objekt& o : bestand.objekteListe())
            if (o.bildUebersicht && o.bildUebersicht->reihenfolge.size() >= 4) return o;
        ADD_FAILURE() << "kein Beispiel mit Fotos";
        return Objekt::leer(QUuid::createUuid());
    }
    // Every photo path of the sample listings, for sets larger than one listing's.
    QStringList allePfade() {
        QStringList p;
        // Paths shared by several listings are taken once, in order of first appearance. The tests
        // need them distinct, as they use them as map keys and mark single ones as failing.
        for (const Objekt& o : bestand.objekteListe())
            for (const QString& x : o.bildPfade())
                if (!p.contains(x)) p.append(x);
        return p;
    }
    void scheitern(const QString& pfad) {
        // Matches the `original` address of the demo's picture service, the one `modell` uses by
        // default. The path must be known to that service, since its answer is dereferenced
        // unchecked.
        lader.scheitern.append(dienste.dienste().bilder.adressen(pfad)->original.toString());
    }
    // The listing with this image set, also in the demo store, so that answers hold it too.
    Objekt mitSatz(const BildUebersicht& satz) {
        // The set is written as the listing's raw fields and then read back, so the model starts
        // from what the demo's own reader makes of them. Of `satz`, the order, stamps, watermark
        // choice, captions and `verwaist` are carried over; the hidden list is always emptied.
        Objekt o = beispiel();
        JSONWert::Objekt f = o.datenFelder();
        JSONWert::Liste reihe;
        for (const QString& p : satz.reihenfolge) reihe.append(JSONWert(p));
        JSONWert::Objekt stempel;
        for (auto it = satz.stempel.cbegin(); it != satz.stempel.cend(); ++it)
            stempel.setzen(it.key(), JSONWert(it.value()));
        JSONWert::Liste verwaist;
        f.setzen(QStringLiteral("imagesOrder"), JSONWert(reihe));
        f.setzen(QStringLiteral("imagesHidden"), JSONWert(JSONWert::Liste{}));
        f.setzen(QStringLiteral("watermarkSource"), JSONWert(stempel));
        // An unset choice is written as an explicit null, which replaces whatever the sample
        // listing held. Unset differs from off: with it unset, the office default decides.
        f.setzen(QStringLiteral("watermarkEnabled"),
                 satz.wasserzeichenAn ? JSONWert(*satz.wasserzeichenAn) : JSONWert());
        // Without captions in `satz` the field stays as the sample listing has it.
        if (satz.unterschriften) {
            JSONWert::Objekt texte;
            for (auto it = satz.unterschriften->cbegin(); it != satz.unterschriften->cend(); ++it)
                texte.setzen(it.key(), JSONWert(it.value()));
            f.setzen(QStringLiteral("imageCaptions"), JSONWert(texte));
        }
        o.daten = JSONWert(f);
        BildUebersicht gelesen = DemoObjekte::bildUebersichtLesen(o);
        // Set by hand after reading, because none of the fields written above carries it.
        gelesen.verwaist = satz.verwaist;
        EXPECT_EQ(gelesen.reihenfolge, satz.reihenfolge);
        o.bildUebersicht = gelesen;
        // Replaces the stored listing with the same id. Otherwise the answer to the first save
        // would be built on the old photos and undo the prepared set in the model.
        bestand.objekte.mit([&](QList<Objekt>& liste) {
            for (Objekt& x : liste)
                if (x.id() == o.id()) x = o;
        });
        return o;
    }
    // A null loader or address source means the default: the loader that can fail and the demo's
    // addresses. Whatever is passed instead is held by reference and must outlive the model.
    std::unique_ptr<FotosOrdnenModell> modell(const Objekt& o, BildLadeDaten* l = nullptr, BildDaten* b = nullptr) {
        const Dienste& d = dienste.dienste();
        return std::make_unique<FotosOrdnenModell>(
            FotosOrdnenTeile{d.objekte, b ? *b : d.bilder, l ? *l : lader, zustand.uploads(),
                             zustand.bestaende().uploadStempel(), zustand.aufgaben(), uhr},
            o, [this](const Objekt& neu) { gespeichert.append(neu); });
    }
    bool laufen(const std::function<bool()>& fertig) {
        // Stamping runs on the thread pool: real time passes too.
        QDeadlineTimer frist(20000);
        // The condition is tested before the clock moves, so one that already holds returns at
        // once and leaves the time untouched. Each turn then moves the test clock by 20 ms, enough
        // for a failing fetch's 10 ms, and runs the event loop for about 2 ms so that results from
        // the pool can arrive.
        while (!frist.hasExpired()) {
            if (fertig()) return true;
            uhr.vorstellen(20ms);
            QTest::qWait(2);
        }
        // One last look, for a condition that came true during the final turn before the deadline.
        return fertig();
    }
    bool ruhig(FotosOrdnenModell& m) {
        // Quiet means no stamp run, no operation under way and, once the office settings are
        // there, a usable switch. A model that was never opened has no settings and would keep the
        // switch off for good, hence the `!m.buero()` branch; `NachEinemErgebnis` needs it.
        const bool r =
            laufen([&] { return !m.stempelLaeuft() && m.laeuft() == 0 && (!m.buero() || m.schalterAktiv()); });
        if (!r)
            qWarning() << "stempelt" << (m.stempelt() ? m.stempelt()->first : -1) << m.laeuft() << m.schalterAktiv()
                       << m.meldung().value_or(QString()) << m.buero().has_value();
        return r;
    }
    void buero(FotosOrdnenModell& m) {
        m.erschienen();
        // `ASSERT_TRUE` returns from this helper alone; the calling test carries on after a
        // failure here.
        ASSERT_TRUE(laufen([&] { return m.buero().has_value(); }));
    }
};

BildUebersicht fotos(const QStringList& pfade) {
    BildUebersicht s;
    s.reihenfolge = pfade;
    return s;
}
}  // namespace

// The demo office stamps the unstamped photos as the sheet opens; the card then counts them.
TEST(WasserzeichenLauf, BeimOeffnen) {
    Umfeld u;
    Objekt b = u.beispiel();
    BildUebersicht s = *b.bildUebersicht;
    // With no stamps and no choice of its own, the listing leaves the decision to the office
    // default, and the opening has all its photos to deal with.
    s.stempel.clear();
    s.wasserzeichenAn.reset();
    s.verwaist = {s.reihenfolge[3]};
    auto m = u.modell(u.mitSatz(s));
    EXPECT_EQ(m->wasserzeichenText(), QStringLiteral("Vorgabe des Büros wird geladen …"));
    EXPECT_FALSE(m->schalterAktiv());
    m->erschienen();
    ASSERT_TRUE(u.laufen([&] { return m->buero().has_value(); }));
    ASSERT_TRUE(u.ruhig(*m));
    // A path in `verwaist` is never stamped.
    EXPECT_EQ(m->stand().stempel.size(), qsizetype(s.reihenfolge.size() - 1));
    EXPECT_FALSE(m->stand().stempel.contains(s.reihenfolge[3]));
    EXPECT_TRUE(m->fotos().eintrag(0).gestempelt);
    // The photo left out still counts in the total: a listing of four photos reads "3 von 4".
    EXPECT_EQ(m->wasserzeichenText(),
              QStringLiteral("%1 von %2 Fotos tragen es. Neue Fotos bekommen es beim Hochladen. Vorgabe des Büros.")
                  .arg(s.reihenfolge.size() - 1)
                  .arg(s.reihenfolge.size()));
    EXPECT_FALSE(m->meldung());
}

// Switching on: progress, one operation with the results, one message for the failures.
TEST(WasserzeichenLauf, Einschalten) {
    struct Fall {
        const char* name;
        int fotos;
        int scheitern;
        std::optional<QString> meldung;
    };
    // The count in the first row is 0 for "nothing to stamp": the set still gets one photo,
    // through `std::max(1, f.fotos)`, but one that already has a stamp.
    const QList<Fall> faelle = {
        {"alle gestempelt", 0, 0, std::nullopt},
        {"fuenf, zwei scheitern", 5, 2, QStringLiteral("2 Fotos blieben ohne Wasserzeichen.")},
        {"eines scheitert", 3, 1, QStringLiteral("Ein Foto blieb ohne Wasserzeichen.")},
        {"alle scheitern", 2, 2, QStringLiteral("2 Fotos blieben ohne Wasserzeichen.")},
    };
    for (const Fall& f : faelle) {
        Umfeld u;
        const QStringList alle = u.allePfade();
        ASSERT_GE(alle.size(), 5);
        BildUebersicht s = fotos(alle.mid(0, std::max(1, f.fotos)));
        if (f.fotos == 0) s.stempel = {{s.reihenfolge[0], QStringLiteral("roh.jpg")}};
        s.wasserzeichenAn = false;
        for (int i = 0; i < f.scheitern; ++i) u.scheitern(s.reihenfolge[i]);
        auto m = u.modell(u.mitSatz(s));
        u.buero(*m);
        QList<std::pair<int, int>> fortschritt;
        // Connected before the switch is thrown, so that the starting pair is caught as well.
        // `geaendert` can fire without progress, so a pair equal to the last one is skipped.
        QObject::connect(m.get(), &FotosOrdnenModell::geaendert, [&] {
            if (m->stempelt() && (fortschritt.isEmpty() || fortschritt.last() != *m->stempelt()))
                fortschritt.append(*m->stempelt());
        });
        m->wasserzeichenSchalten(true);
        ASSERT_TRUE(u.ruhig(*m)) << f.name;
        EXPECT_EQ(m->stand().wasserzeichenAn, std::optional(true)) << f.name;
        EXPECT_EQ(m->meldung(), f.meldung) << f.name;
        EXPECT_EQ(m->fehlerZaehler(), f.meldung ? 1 : 0) << f.name;
        // The choice and all stamps of a run go out in one save, however many photos there are or
        // fail.
        EXPECT_EQ(u.gespeichert.size(), 1) << f.name;
        if (f.fotos == 0) {
            EXPECT_TRUE(fortschritt.isEmpty()) << f.name;
            continue;
        }
        ASSERT_FALSE(fortschritt.isEmpty()) << f.name;
        // Failed photos count as done. With five photos and two failures the progress goes from
        // (0, 5) to (5, 5), while three stamps are left; with two out of two failing it still ends
        // at (2, 2).
        EXPECT_EQ(fortschritt.first(), std::pair(0, f.fotos)) << f.name;
        EXPECT_EQ(fortschritt.last(), std::pair(f.fotos, f.fotos)) << f.name;
        EXPECT_EQ(int(m->stand().stempel.size()), f.fotos - f.scheitern) << f.name;
        for (int i = 0; i < f.scheitern; ++i) {
            EXPECT_TRUE(m->stand().reihenfolge.contains(s.reihenfolge[i])) << f.name;
        }
    }
}

// A run in which every photo fails and no choice is given applies nothing; a second run while
// one is going does nothing; switching off with no stamp still records "off".
TEST(WasserzeichenLauf, NichtsUndAus) {
    Umfeld u;
    const QStringList alle = u.allePfade();
    BildUebersicht s = fotos(alle.mid(0, 2));
    s.wasserzeichenAn = false;
    for (const QString& p : s.reihenfolge) u.scheitern(p);
    auto m = u.modell(u.mitSatz(s));
    u.buero(*m);
    // No choice is passed, so with every photo failing there is nothing to save. Had the second
    // call been accepted, its `true` would show up below as a changed choice and a saved listing.
    m->stempeln(s.reihenfolge, std::nullopt, true);
    m->stempeln(s.reihenfolge, true, true);  // ignored: a run is going
    EXPECT_FALSE(m->schalterAktiv());
    ASSERT_TRUE(u.ruhig(*m));
    EXPECT_EQ(m->laeuft(), 0);
    EXPECT_TRUE(u.gespeichert.isEmpty());
    EXPECT_EQ(m->stand().wasserzeichenAn, std::optional(false));
    EXPECT_EQ(m->meldung(), QStringLiteral("2 Fotos blieben ohne Wasserzeichen."));
    EXPECT_EQ(m->wasserzeichenText(), QStringLiteral("Aus. Neue Fotos kommen ohne Wasserzeichen."));

    // The stored choice is already off, yet an operation is filed at once. It also clears the
    // message left by the failed run.
    m->wasserzeichenSchalten(false);
    EXPECT_EQ(m->laeuft(), 1);
    ASSERT_TRUE(u.ruhig(*m));
    EXPECT_EQ(u.gespeichert.size(), 1);
    EXPECT_FALSE(m->meldung());
}

// Without a usable office watermark, switching on records "on" and says so; the card reads
// "not set up" afterwards.
TEST(WasserzeichenLauf, NichtEingerichtet) {
    Umfeld u;
    // Starts from the demo's values and empties the watermark block alone. This has to happen
    // before `buero`, which makes the model read the settings.
    JSONWert::Objekt werte = DemoExposeEinstellungen::demoWerte();
    werte.setzen(QStringLiteral("watermark_config"), JSONWert(JSONWert::Objekt{}));
    DemoExposeEinstellungen::speicher().setzen(ExposeEinstellungen::aus(werte, Katalog::standard()));
    const QStringList alle = u.allePfade();
    BildUebersicht s = fotos(alle.mid(0, 2));
    s.wasserzeichenAn = false;
    auto m = u.modell(u.mitSatz(s));
    u.buero(*m);
    EXPECT_FALSE(m->wasserzeichenEingerichtet());
    m->wasserzeichenSchalten(true);
    ASSERT_TRUE(u.ruhig(*m));
    EXPECT_EQ(m->stand().wasserzeichenAn, std::optional(true));
    EXPECT_EQ(m->meldung(), StempelLauf::nichtEingerichtet);
    // The missing setup is reported as a message but not counted as an error, unlike photos that
    // fail.
    EXPECT_EQ(m->fehlerZaehler(), 0);
    EXPECT_EQ(m->wasserzeichenText(), QStringLiteral("An, aber noch nicht eingerichtet: Konto → Wasserzeichen."));
    // The single-photo entry then changes nothing and says nothing.
    m->wasserzeichenSetzen(s.reihenfolge[0]);
    ASSERT_TRUE(u.ruhig(*m));
    EXPECT_FALSE(m->meldung());
    EXPECT_EQ(u.gespeichert.size(), 1);
}

// A download answered 404 with a picture as its body is a failed photo, never stamped.
TEST(WasserzeichenLauf, FehlerAntwortMitBild) {
    Umfeld u;
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer puffer(&jpeg);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG");
    TestServer server;
    // Both paths get the same valid JPEG and differ in status alone, so a loader that went by
    // whether the body decodes would let the 404 through.
    server.setzeStandard([jpeg](const TestAnfrage& a) {
        return TestAntwort::text(a.pfad.endsWith(QStringLiteral("fehlt.jpg")) ? 404 : 200, jpeg, "image/jpeg");
    });
    ServerAdressen adressen(server.adresse());
    BildLader::Teile teile;
    teile.offline = [] { return false; };
    BildLader lader(teile);
    BildUebersicht s = fotos({QStringLiteral("o/fehlt.jpg"), QStringLiteral("o/gut.jpg")});
    s.wasserzeichenAn = false;
    auto m = u.modell(u.mitSatz(s), &lader, &adressen);
    u.buero(*m);
    m->wasserzeichenSchalten(true);
    // Waits for the message too, so a run that ends without one fails here at the deadline.
    ASSERT_TRUE(u.laufen([&] { return !m->stempelt() && m->laeuft() == 0 && m->schalterAktiv() && m->meldung(); }));
    EXPECT_EQ(m->meldung(), QStringLiteral("Ein Foto blieb ohne Wasserzeichen."));
    EXPECT_EQ(m->stand().stempel.size(), 1);
    EXPECT_TRUE(m->stand().reihenfolge.contains(QStringLiteral("o/fehlt.jpg")));
    // The good photo's raw path has given way to its stamped copy, while the failed one above
    // keeps its own.
    EXPECT_FALSE(m->stand().reihenfolge.contains(QStringLiteral("o/gut.jpg")));
}

// An AI result while the watermark applies: the new photo is stamped once its save has ended;
// when that save fails it stays out of the order and nothing is stamped; with the watermark
// off nothing is stamped.
TEST(WasserzeichenLauf, NachEinemErgebnis) {
    struct Fall {
        const char* name;
        std::optional<bool> an;
        bool scheitert;
        bool gestempelt;
    };
    for (const Fall& f : {Fall{"an", true, false, true}, Fall{"Speichern scheitert", true, true, false},
                          Fall{"aus", false, false, false}}) {
        Umfeld u;
        const QStringList alle = u.allePfade();
        ASSERT_GE(alle.size(), 3);
        // The result is `alle[2]`, which is not in this set, so finding it later can only come
        // from `kiErgebnis`.
        BildUebersicht s = fotos(alle.mid(0, 2));
        s.stempel = {};
        s.wasserzeichenAn = f.an;
        auto m = u.modell(u.mitSatz(s));
        // No opening run: the listing's own choice decides.
        const QString alt = m->stand().reihenfolge[0];
        const QString id = m->fotos().eintrag(0).id;
        const QString neu = alle[2];
        // Armed before `kiErgebnis`, as that call starts the save which is to fail.
        if (f.scheitert) u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bilderAendern"));
        m->kiErgebnis(alt, neu);
        // The new photo takes the old one's place and tile id at once, before its save has ended.
        EXPECT_EQ(m->stand().reihenfolge[0], neu) << f.name;
        EXPECT_EQ(m->fotos().eintrag(0).id, id) << f.name;
        ASSERT_TRUE(u.ruhig(*m)) << f.name;
        bool vonNeu = false;
        // A stamped result no longer stands in the order under its own path; it is found as the
        // source of its stamped copy, hence the search through the values.
        for (auto it = m->stand().stempel.cbegin(); it != m->stand().stempel.cend(); ++it)
            vonNeu = vonNeu || it.value() == neu;
        EXPECT_EQ(vonNeu, f.gestempelt) << f.name;
        // Either form counts as kept: the plain path in the case "aus", the stamp's source in
        // "an". After the failed save neither may be left, as the change is taken back.
        EXPECT_EQ(m->stand().reihenfolge.contains(neu) || vonNeu, !f.scheitert) << f.name;
    }
}

// Stamping and unstamping keep every photo's caption, on screen and in the saved listing.
TEST(WasserzeichenLauf, UnterschriftenBleiben) {
    Umfeld u;
    const QStringList alle = u.allePfade();
    ASSERT_GE(alle.size(), 3);
    BildUebersicht s = fotos(alle.mid(0, 3));
    s.wasserzeichenAn = false;
    // The middle photo has no caption, so captions that slip by one place would show. Captions are
    // keyed by path and stamping changes the path, so they have to move along with it.
    s.unterschriften =
        QMap<QString, QString>{{alle[0], QStringLiteral("Wohnbereich")}, {alle[2], QStringLiteral("Küche")}};
    auto m = u.modell(u.mitSatz(s));
    u.buero(*m);
    const auto texte = [](const BildUebersicht& b) {
        QStringList t;
        for (const QString& p : b.reihenfolge) t.append(b.unterschrift(p).value_or(QString()));
        return t;
    };
    const QStringList erwartet{QStringLiteral("Wohnbereich"), QString(), QStringLiteral("Küche")};
    m->wasserzeichenSchalten(true);
    ASSERT_TRUE(u.ruhig(*m));
    ASSERT_EQ(m->stand().stempel.size(), 3);
    EXPECT_EQ(texte(m->stand()), erwartet);
    ASSERT_FALSE(u.gespeichert.isEmpty());
    ASSERT_TRUE(u.gespeichert.last().bildUebersicht);
    EXPECT_EQ(texte(*u.gespeichert.last().bildUebersicht), erwartet);
    m->grossOeffnen(m->fotos().eintrag(0).id);
    ASSERT_TRUE(m->gross());
    EXPECT_EQ(m->gross()->bilder.value(0).beschreibung, std::optional(QStringLiteral("Wohnbereich")));

    m->wasserzeichenSchalten(false);
    ASSERT_TRUE(u.ruhig(*m));
    // Switching off puts the raw paths back in their old order, not just the flag.
    EXPECT_EQ(m->stand().reihenfolge, s.reihenfolge);
    EXPECT_EQ(texte(m->stand()), erwartet);
    EXPECT_EQ(texte(*u.gespeichert.last().bildUebersicht), erwartet);
}

// The studio's copy of a stamped photo takes that photo's tile (and then its own stamp) once
// saved, in the sheet and in the listing the server hands back.
TEST(WasserzeichenLauf, StudioKopieEinesGestempelten) {
    Umfeld u;
    const QStringList alle = u.allePfade();
    ASSERT_GE(alle.size(), 2);
    BildUebersicht s = fotos(alle.mid(0, 2));
    s.wasserzeichenAn = true;
    auto m = u.modell(u.mitSatz(s));
    u.buero(*m);
    ASSERT_TRUE(u.ruhig(*m));
    const QString gestempelt = m->stand().reihenfolge[0];
    ASSERT_TRUE(m->stand().stempel.contains(gestempelt));
    const QString id = m->fotos().eintrag(0).id;

    // The studio stored its copy (as the save does) and hands the result over.
    const StudioStart start = m->stand().studioStart(gestempelt);
    // The studio starts from the photo beneath the watermark, not from the stamped copy.
    EXPECT_EQ(start.quelle, alle[0]);
    FotoRezept rezept = FotoRezept::neutral();
    rezept.autoTone = true;
    const StudioErgebnis e(start.original, start.quelle, rezept.bearbeiteterPfad(start.quelle), rezept);
    const std::optional<BildAdressen> adressen = u.dienste.dienste().bilder.adressen(alle[0]);
    ASSERT_TRUE(adressen);
    const QUrl& a = adressen->original;
    // The demo's pictures may be files or built-in resources. `QFile` opens a resource by a
    // leading colon, so `qrc:/a/b.jpg` has to be read as `:/a/b.jpg`.
    QFile datei(a.isLocalFile() ? a.toLocalFile() : QStringLiteral(":") + a.path());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << a.toString().toStdString();
    const QByteArray bytes = datei.readAll();
    // The bytes are stored under the new path first, so that it names an existing picture by the
    // time the model hears of it.
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) { ablage.insert(e.newPath, bytes); });
    m->studioErgebnis(gestempelt, e);
    EXPECT_EQ(m->fotos().eintrag(0).pfad, e.newPath);
    ASSERT_TRUE(u.ruhig(*m));

    // Two outcomes are right: the copy itself stands first, or its stamped version does, with the
    // copy as the stamp's source.
    const auto zeigtKopie = [&](const BildUebersicht& b) {
        const QString p = b.reihenfolge.value(0);
        return p == e.newPath || b.stempel.value(p) == e.newPath;
    };
    EXPECT_TRUE(zeigtKopie(m->stand())) << m->stand().json().alsJSON().toStdString();
    EXPECT_EQ(m->fotos().eintrag(0).id, id);
    ASSERT_TRUE(u.gespeichert.last().bildUebersicht);
    EXPECT_TRUE(zeigtKopie(*u.gespeichert.last().bildUebersicht));
}

// The card agrees with the photos at every opening: after the first opening has stamped them,
// after one is hidden, and when the sheet is opened again on the saved listing.
TEST(WasserzeichenLauf, KarteBeimWiederOeffnen) {
    Umfeld u;
    Objekt b = u.beispiel();
    BildUebersicht s = *b.bildUebersicht;
    s.stempel.clear();
    s.wasserzeichenAn.reset();
    const auto pruefen = [](FotosOrdnenModell& m, const char* wann) {
        const BildUebersicht& satz = m.stand();
        qsizetype gestempelt = 0;
        // Counted from the set itself rather than taken from the model, so the card's text is held
        // against the actual stamps.
        for (const QString& p : satz.reihenfolge) gestempelt += satz.stempel.contains(p) ? 1 : 0;
        EXPECT_TRUE(m.mitWasserzeichen()) << wann;
        EXPECT_EQ(gestempelt, satz.reihenfolge.size()) << wann;
        EXPECT_TRUE(
            m.wasserzeichenText().startsWith(QStringLiteral("%1 von %1 Fotos tragen es.").arg(satz.reihenfolge.size())))
            << wann << ": " << m.wasserzeichenText().toStdString();
    };
    Objekt zuletzt = b;
    {
        auto m = u.modell(u.mitSatz(s));
        u.buero(*m);
        ASSERT_TRUE(u.ruhig(*m));
        pruefen(*m, "erste Öffnung");
        ASSERT_FALSE(u.gespeichert.isEmpty());
        // Taken before the action, so the wait below ends with the listing this action saved and
        // not with an earlier one.
        const qsizetype vorher = u.gespeichert.size();
        m->ausblendenUmschalten(m->stand().reihenfolge.first(), true);
        ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0 && u.gespeichert.size() > vorher; }));
        ASSERT_TRUE(u.ruhig(*m));
        pruefen(*m, "nach dem Ausblenden");
        // A stamped photo taken back from the trash still carries the watermark, and says so.
        const QString foto = m->stand().reihenfolge.last();
        const QString quelle = m->stand().stempel.value(foto);
        ASSERT_FALSE(quelle.isEmpty());
        // The first pass puts the photo in the trash, the second takes it back; each waits for its
        // own save.
        for (const bool zurueck : {false, true}) {
            const qsizetype bisher = u.gespeichert.size();
            if (zurueck)
                m->zurueckholen(foto);
            else
                m->inDenPapierkorb(foto);
            ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0 && u.gespeichert.size() > bisher; }));
            ASSERT_TRUE(u.ruhig(*m));
        }
        EXPECT_EQ(m->stand().reihenfolge.last(), foto);  // the same stamped copy, not stamped again
        EXPECT_EQ(m->stand().stempel.value(foto), quelle);
        pruefen(*m, "aus dem Papierkorb zurück");
        m->verschwunden();
        // Just the saved listing leaves this block. The first model is destroyed with it, so the
        // second opening can build on nothing but what was saved.
        zuletzt = u.gespeichert.last();
    }
    auto wieder = u.modell(zuletzt);
    u.buero(*wieder);
    ASSERT_TRUE(u.ruhig(*wieder));
    pruefen(*wieder, "zweite Öffnung");
}
