// The publish card's model on the demo: releasing a draft, refusals for missing details with and
// without the listing's own list, another failure, a press while it works, the blocked line,
// and which card a listing gets.

#include "Aufbau.h"

#include "bereiche/portale/ObjektPortaleKarte.h"
#include "bereiche/portale/VeroeffentlichenModell.h"
#include "daten/ObjektPortalDaten.h"

namespace {

// The demo's listing portals; the release may be scripted (an error) or held.
class SkriptFreigabe final : public ObjektPortalDaten {
public:
    // Holds the demo by reference, so the demo portals must outlive this object. Apart from
    // `freigeben`, the overrides hand back the demo's task unchanged.
    explicit SkriptFreigabe(ObjektPortalDaten& demo) : m_demo(demo) {}
    // Runs inside `freigeben` before the demo is asked, so a function that throws fails the
    // release while the demo's listing stays untouched. It remains set until replaced, so later
    // releases fail as well.
    std::function<void()> scheitern;
    // While this holds a promise, `freigeben` waits for it. The gap between press and answer can
    // then be checked without racing the demo.
    std::optional<Versprechen<bool>> halten;
    // Counted on entry, before the hold and the scripted failure, so held and refused attempts are
    // included.
    int freigaben = 0;

    QCoro::Task<QList<PortalSyndikation>> syndikationenLaden(QUuid o, Abbruch ab) override {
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
        return m_demo.kontaktPruefen(o, ab);
    }
    QCoro::Task<Objekt> freigeben(QUuid o, Abbruch ab) override {
        ++freigaben;
        if (halten) {
            // The wait runs on a copy that lives in the coroutine's frame. The test can replace or
            // reset `halten` meanwhile, and fulfilling the member still wakes this copy.
            const Versprechen<bool> v = *halten;
            co_await v.warten(ab);
        }
        // Comes after the wait so that hold and failure can be combined: the press stays pending
        // first and fails once the promise is fulfilled.
        if (scheitern) scheitern();
        co_return co_await m_demo.freigeben(o, ab);
    }
    QCoro::Task<void> platzieren(QUuid o, QString e, std::optional<QString> p, Abbruch ab) override {
        return m_demo.platzieren(o, e, p, ab);
    }

private:
    ObjektPortalDaten& m_demo;
};

// Member order matters: `daten` is initialised from the services inside `a`, so `a` has to be
// declared first. The models made here refer to this object and must be destroyed before it.
struct Freigabe {
    Aufbau a;
    SkriptFreigabe daten{a.dienste.dienste().objektPortale};
    QList<Objekt> gespeichert;

    Objekt entwurf() const {
        // Picks the listing with the card's own rule instead of a fixed id. If no listing
        // qualifies, the result has a null id, which a test can assert on.
        for (const Objekt& o : a.bestand.objekte.kopie())
            if (ObjektPortaleKarte::veroeffentlichenFuer(o, false) == VeroeffentlichenModell::Art::entwurf) return o;
        return Objekt::leer(QUuid());
    }
    // The callback captures `this` and appends each listing the model reports, so `gespeichert`
    // shows how often and with what a release ended.
    std::unique_ptr<VeroeffentlichenModell> modell(
        const Objekt& o, VeroeffentlichenModell::Art art = VeroeffentlichenModell::Art::entwurf) {
        return std::make_unique<VeroeffentlichenModell>(
            VeroeffentlichenModell::Teile{.objektPortale = daten,
                                          .objekte = a.dienste.dienste().objekte,
                                          .katalog = a.katalog,
                                          .aktionen = a.aktionen,
                                          .gespeichert = [this](const Objekt& neu) { gespeichert << neu; }},
            o, art);
    }
    // Expected wording comes from the catalogue, so a changed text there does not break these
    // tests.
    QString text(const char* k) const { return a.katalog.veroeffentlichen->text(QString::fromLatin1(k)); }
};

}  // namespace

TEST(Veroeffentlichen, EinEntwurfGehtOnline) {
    Freigabe f;
    const Objekt o = f.entwurf();
    ASSERT_FALSE(o.id().isNull());
    auto m = f.modell(o);
    // Without the hold the second press might meet a finished release; with it the model is
    // certainly still busy.
    f.daten.halten = Versprechen<bool>();
    m->absenden();
    EXPECT_TRUE(m->knopf().laeuft());
    m->absenden();  // ignored while it works
    f.daten.halten->erfuellen(true);
    // Fulfilling the promise does not finish the release yet: the demo's own answer still has to
    // arrive.
    f.a.vor();
    // Two presses, one release: the press during work never reached the data source.
    EXPECT_EQ(f.daten.freigaben, 1);
    EXPECT_EQ(m->knopf(), Knopfzustand::fertig(f.text("submittedToast")));
    EXPECT_EQ(m->erfolg(), 1);
    EXPECT_FALSE(m->meldung());
    ASSERT_EQ(f.gespeichert.size(), 1);
    EXPECT_EQ(f.gespeichert[0].id(), o.id());
    EXPECT_EQ(f.gespeichert[0].verifizierung, QStringLiteral("VERIFIED"));
    // The released listing gets no publish card any more.
    EXPECT_FALSE(ObjektPortaleKarte::veroeffentlichenFuer(f.gespeichert[0], false));
}

TEST(Veroeffentlichen, AblehnungenUndFehler) {
    Freigabe f;
    Objekt o = f.entwurf();
    // Without its own list the model has to take the gaps from the refusal itself.
    o.einreichen.reset();
    {
        auto m = f.modell(o);
        f.daten.scheitern = [] { throw PflichtangabenFehlen({QStringLiteral("Baujahr"), QStringLiteral("Heizung")}); };
        m->absenden();
        f.a.vor();
        EXPECT_EQ(m->knopf(), Knopfzustand::fehler(f.text("blockedToast")));
        // The message is the catalogue text, a space and the labels joined by a comma and a space,
        // so two labels give "... Baujahr, Heizung".
        EXPECT_EQ(m->meldung(),
                  (VeroeffentlichenModell::Meldung{f.text("missingBeforeSubmit") + QStringLiteral(" Baujahr, Heizung"),
                                                   VeroeffentlichenModell::Ton::warnung}));
        const auto l = m->luecken();
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[1].label, QStringLiteral("Heizung"));
        // A refusal names labels only, so the gap built from it has no field key.
        EXPECT_TRUE(l[1].feld.isEmpty());
        EXPECT_TRUE(f.gespeichert.isEmpty());

        // Another failure: a new press clears the message first.
        f.daten.scheitern = [] { throw RivurFehler::keinNetz(); };
        // A fresh promise keeps the second press pending, so the cleared message can be seen
        // before the new failure sets another.
        f.daten.halten = Versprechen<bool>();
        m->absenden();
        EXPECT_FALSE(m->meldung());
        f.daten.halten->erfuellen(true);
        f.a.vor();
        EXPECT_EQ(m->knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
        EXPECT_EQ(m->meldung(), (VeroeffentlichenModell::Meldung{RivurFehler::keinNetz().meldung(),
                                                                 VeroeffentlichenModell::Ton::fehler}));
        // `fehlend` stays from the last refusal for missing details.
        EXPECT_EQ(m->luecken().size(), 2);
    }
    {
        // The listing's own list wins, also when empty; a listed field opens its section.
        f.daten.halten.reset();
        f.daten.scheitern = [] { throw PflichtangabenFehlen({}); };
        Objekt mit = o;
        // One known and one unknown field key. The unknown one stays in the model's list, but no
        // section is found for it below.
        mit.einreichen = QList<PortalLuecke>{{QStringLiteral("objectType"), QStringLiteral("Objektart")},
                                             {QStringLiteral("gibtEsNicht"), QStringLiteral("Sonstiges")}};
        auto m = f.modell(mit);
        // Open gaps in the listing's own list block the button before any request is made.
        EXPECT_FALSE(m->knopfAktiv());
        EXPECT_EQ(m->luecken(), *mit.einreichen);
        const auto abschnitt = Katalog::ObjektAbschnitt::mitFeld(f.a.katalog, QStringLiteral("objectType"));
        ASSERT_TRUE(abschnitt);
        EXPECT_EQ(abschnitt->id, QStringLiteral("basis"));
        EXPECT_EQ(Katalog::ObjektAbschnitt::mitFeld(f.a.katalog, QStringLiteral("objectTitle"))->id,
                  QStringLiteral("texte"));
        EXPECT_FALSE(Katalog::ObjektAbschnitt::mitFeld(f.a.katalog, QStringLiteral("gibtEsNicht")));
        // An empty list is not the same as a missing one: it enables the button and still takes
        // precedence over the refusal's labels.
        mit.einreichen = QList<PortalLuecke>{};
        auto leer = f.modell(mit);
        EXPECT_TRUE(leer->knopfAktiv());
        leer->absenden();
        f.a.vor();
        EXPECT_TRUE(leer->luecken().isEmpty());
        // With no labels to join, only the catalogue text and the separating space remain.
        EXPECT_EQ(leer->meldung()->text, f.text("missingBeforeSubmit") + u' ');
    }
}

TEST(Veroeffentlichen, GesperrtUndWelcheKarte) {
    Freigabe f;
    Objekt o = f.entwurf();
    // Without a date the line leaves out the bracket altogether.
    o.gesperrtSeit.reset();
    auto ohne = f.modell(o, VeroeffentlichenModell::Art::gesperrt);
    EXPECT_EQ(ohne->gesperrtZeile(), QStringLiteral("Dieses Objekt ist offline."));
    // Chosen close to midnight: 23:30 UTC on 14 February is 00:30 on the 15th in Central European
    // winter time (UTC+1). The expected 15.02.2026 fails if the UTC day is printed.
    o.gesperrtSeit = QDateTime(QDate(2026, 2, 14), QTime(23, 30), QTimeZone::utc());
    auto mit = f.modell(o, VeroeffentlichenModell::Art::gesperrt);
    EXPECT_EQ(mit->gesperrtZeile(), QStringLiteral("Dieses Objekt ist offline (seit 15.02.2026)."));
    EXPECT_TRUE(mit->luecken().isEmpty());
    mit->absenden();
    // A press on the blocked card is ignored and never reaches the release.
    EXPECT_EQ(f.daten.freigaben, 0);

    using A = VeroeffentlichenModell::Art;
    // The blocked card appears for false and for an unset value, and only true suppresses it. The
    // draft card below is stricter and needs false.
    EXPECT_EQ(ObjektPortaleKarte::veroeffentlichenFuer(o, false), A::gesperrt);
    EXPECT_EQ(ObjektPortaleKarte::veroeffentlichenFuer(o, std::nullopt), A::gesperrt);
    EXPECT_FALSE(ObjektPortaleKarte::veroeffentlichenFuer(o, true));
    o.gesperrtSeit.reset();
    // Spelled differently from the "VERIFIED" a release yields, yet it still counts as released,
    // so letter case must not decide here.
    o.verifizierung = QStringLiteral("Verified");
    EXPECT_FALSE(ObjektPortaleKarte::veroeffentlichenFuer(o, false));
    o.verifizierung = QString();
    EXPECT_EQ(ObjektPortaleKarte::veroeffentlichenFuer(o, false), A::entwurf);
    EXPECT_FALSE(ObjektPortaleKarte::veroeffentlichenFuer(o, std::nullopt));  // no draft card while open
}
