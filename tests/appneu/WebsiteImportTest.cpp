/*
 * Drives the website import, model and page, from the search for listing pages through the choice
 * of rows to the import in batches of four, with time standing still until a test advances it.
 * `WebAufbau` connects the model either to the demo services or to `WebsiteSkript`, whose answers
 * a test queues beforehand. A typical test queues a scan, calls `suchen`, advances the clock,
 * calls `importieren`, advances again and then compares the model's rows with what the script
 * recorded. A scan has to be queued before its search runs, because the script takes the front
 * entry without checking for an empty list.
 */
#include "Aufbau.h"

#include "bereiche/neu/WebsiteImport.h"
#include "bereiche/neu/WebsiteImportModell.h"
#include "kern/Aufgaben.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

using Fall = WebsiteImportModell::Schritt::Fall;
using Stand = WebsiteImportModell::Eintrag::Stand;

// A scan and page import a test scripts: each scan answers after its own delay on the test
// clock; each page import takes 100 ms and answers by the page's last letter ("a" created,
// "x" fails, anything else a draft); it records how many imports were in flight at each start.
class WebsiteSkript final : public ImportDaten {
public:
    explicit WebsiteSkript(TestUhr& uhr) : m_uhr(uhr) {}
    // Has no co_ keyword in its body, so it is a plain function and throws at the call itself
    // rather than at the await. The upload methods below are coroutines that finish without doing
    // anything.
    QCoro::Task<ImportAnmeldung> importAnmelden(QList<ImportDatei>, Abbruch) override { throw RivurFehler::keinNetz(); }
    QCoro::Task<void> importDateiHochladen(QString, QByteArray, QString, Abbruch) override { co_return; }
    QCoro::Task<void> importUploadsMelden(QString, QList<qint64>, Abbruch) override { co_return; }
    QCoro::Task<void> importAnstossen(QString, Abbruch) override { co_return; }
    QCoro::Task<void> importAbbrechen(QString, Abbruch) override { co_return; }
    QCoro::Task<std::optional<ImportJob>> importJobLesen(QString, Abbruch) override { co_return std::nullopt; }
    struct Scan {
        std::chrono::milliseconds dauer;
        std::optional<WebsiteFund> fund;  // none: the scan fails
    };
    // Consumed from the front, one entry per scan, so the order of appending is the order in which
    // the scans start.
    QList<Scan> scans;
    QList<int> imFlugBeimStart;
    QStringList importiert;
    int imFlug = 0;

    QCoro::Task<WebsiteFund> websiteDurchsuchen(QString, Abbruch ab) override {
        // The answer is taken before the wait. Two overlapping scans therefore get their entries
        // in starting order, even if the second one finishes first.
        const Scan s = scans.takeFirst();
        co_await m_uhr.warten(s.dauer, ab);
        if (!s.fund) throw RivurFehler::keinNetz();
        co_return *s.fund;
    }
    QCoro::Task<ImportJob> importSofort(QString url, Abbruch ab) override {
        // Appends the count before this import joins it: four started together log 0, 1, 2, 3. The
        // next batch logs 0 again if the whole previous one has ended.
        imFlugBeimStart.append(imFlug++);
        importiert.append(url);
        co_await m_uhr.warten(100ms, ab);
        // Counted down before the outcome is decided, so a page that throws below also leaves the
        // count.
        --imFlug;
        if (url.endsWith(u'x')) throw RivurFehler::keinNetz();
        ImportJob j = job(QStringLiteral("completed"));
        // Both kinds of success carry the same status; the object id alone makes the difference.
        // With an id the model's row ends as `angelegt`, without one as `entwurf`.
        if (url.endsWith(u'a')) j.ergebnisObjekt = QUuid::createUuid();
        co_return j;
    }

private:
    TestUhr& m_uhr;
};

WebsiteFund fund(int n, std::optional<QString> firma = std::nullopt, const QString& stamm = QStringLiteral("s")) {
    WebsiteFund f;
    for (int i = 0; i < n; ++i) f.listingUrls.append(QStringLiteral("https://makler.de/%1/%2").arg(stamm).arg(i));
    if (firma) f.branding = WebsiteFund::Marke{firma, {}, {}, {}};
    return f;
}

// The order of the members matters, because they are built in the order they are declared: the
// script takes the clock from `basis`, and the model takes references to `basis`, `skript` and
// `aufgaben`. The model stands last, so it is also destroyed before the things it refers to.
struct WebAufbau {
    explicit WebAufbau(bool demo = false)
        : basis(QStringLiteral("website"), demo),
          modell(WebsiteImportModell::Teile{
              demo ? static_cast<ImportDaten&>(basis.dienste.dienste().kiImport) : static_cast<ImportDaten&>(skript),
              basis.dienste.dienste().objekte, nullptr, aufgaben}) {
        // Lets a test search straight away; with an address of blanks `suchen` would start no
        // scan.
        modell.setzeAdresse(QStringLiteral("makler.de"));
    }
    ImportAufbau basis;
    WebsiteSkript skript{basis.uhr};
    AufgabenBereich aufgaben;
    WebsiteImportModell modell;

    // Advances the clock and then delivers pending deleteLater requests by hand. Without this a
    // `findChild` after a rebuild could still return a widget that is about to go.
    void vor(std::chrono::milliseconds d = 0ms) {
        basis.vor(d);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Queues the answer first, then searches, then advances by exactly the scan's 10 ms, so the
    // model has its rows when this returns.
    void gefunden(WebsiteFund f) {
        skript.scans.append({10ms, std::move(f)});
        modell.suchen();
        vor(10ms);
    }
    QStringList urls() const {
        QStringList u;
        for (const auto& e : modell.eintraege()) u.append(e.url);
        return u;
    }
};

}  // namespace

TEST(WebsiteImport, DemoVierSeitenWerdenEntwuerfe) {
    WebAufbau a(true);
    // The demo has listings of its own, so the test compares the growth and not the total.
    const qsizetype vorher = a.basis.bestand.objekteListe().size();
    a.modell.suchen();
    EXPECT_EQ(a.modell.schritt().fall, Fall::sucht);
    a.vor(1500ms);
    ASSERT_EQ(a.modell.schritt().fall, Fall::gefunden);
    EXPECT_EQ(a.modell.kopf(), QStringLiteral("Allgäu Heim Immobilien: 4 Objektseiten"));
    EXPECT_EQ(a.modell.startText(), QStringLiteral("4 Objekte importieren"));
    a.modell.importieren();
    EXPECT_EQ(a.modell.startText(), QStringLiteral("Wird importiert"));
    // Bounded to ten steps, so an import that never ends fails the expectation below instead of
    // hanging the test.
    for (int i = 0; i < 10 && a.modell.laeuft(); ++i) a.vor(1000ms);
    EXPECT_FALSE(a.modell.laeuft());
    for (const auto& e : a.modell.eintraege()) EXPECT_EQ(e.stand.fall, Stand::Fall::entwurf) << e.url.toStdString();
    EXPECT_EQ(a.basis.bestand.objekteListe().size(), vorher + 4);
}

// The demo's larger site: six pages in two batches; the first comes back created by the server
// (green, a listing of the demo's own), the rest become drafts; the fifth and sixth wait while
// the first batch runs.
TEST(WebsiteImport, DemoGrossbueroInZweiLaeufen) {
    WebAufbau a(true);
    const qsizetype vorher = a.basis.bestand.objekteListe().size();
    a.modell.setzeAdresse(QStringLiteral("grossbuero.example.de"));
    a.modell.suchen();
    a.vor(1500ms);
    ASSERT_EQ(a.modell.schritt().fall, Fall::gefunden);
    ASSERT_EQ(a.modell.eintraege().size(), 6);
    a.modell.importieren();
    // Advances by 0 ms: queued work gets to run, but the clock stands still, so the first batch
    // can be seen in flight. Index 3 is the last page of that batch and index 4 the first of the
    // next.
    a.vor();
    EXPECT_EQ(a.modell.eintraege().at(3).stand.fall, Stand::Fall::laeuft);
    EXPECT_EQ(a.modell.eintraege().at(4).stand.fall, Stand::Fall::wartet);
    for (int i = 0; i < 10 && a.modell.laeuft(); ++i) a.vor(1000ms);
    EXPECT_FALSE(a.modell.laeuft());
    EXPECT_EQ(a.modell.eintraege().first().stand.fall, Stand::Fall::angelegt);
    for (qsizetype i = 1; i < 6; ++i) EXPECT_EQ(a.modell.eintraege().at(i).stand.fall, Stand::Fall::entwurf);
    EXPECT_EQ(a.basis.bestand.objekteListe().size(), vorher + 6) << "the server's listing joins the demo's too";
}

// The first 30 of 45 pages are chosen in advance, indices 0 to 29. The button's text follows the
// choice, while the run itself takes 30 pages at the most.
TEST(WebsiteImport, AuswahlUndKnopftext) {
    WebAufbau a;
    a.gefunden(fund(45, QStringLiteral("Makler AG")));
    EXPECT_EQ(a.modell.kopf(), QStringLiteral("Makler AG: 45 Objektseiten"));
    EXPECT_EQ(a.modell.gewaehlteAnzahl(), 30);
    EXPECT_TRUE(a.modell.eintraege().at(29).gewaehlt);
    EXPECT_FALSE(a.modell.eintraege().at(30).gewaehlt);
    EXPECT_EQ(a.modell.startText(), QStringLiteral("30 Objekte importieren"));
    // Row 40 makes the choice 31. As the run takes the first 30 chosen in list order, this row is
    // the one that drops out.
    a.modell.waehlen(40, true);
    EXPECT_EQ(a.modell.startText(), QStringLiteral("31 Objekte importieren"));
    a.modell.importieren();
    // The first 30 chosen, in list order; the 31st and everything not chosen are gone.
    QStringList erwartet;
    for (int i = 0; i < 30; ++i) erwartet.append(QStringLiteral("https://makler.de/s/%1").arg(i));
    EXPECT_EQ(a.urls(), erwartet);
    // 30 pages in batches of four make 8 batches of 100 ms each, so 20 steps leave ample room.
    for (int i = 0; i < 20; ++i) a.vor(100ms);
    EXPECT_EQ(a.skript.importiert, erwartet);
    EXPECT_FALSE(a.modell.laeuft());

    WebAufbau b;
    b.gefunden(fund(1));
    EXPECT_EQ(b.modell.kopf(), QStringLiteral("1 Objektseiten"));
    EXPECT_EQ(b.modell.startText(), QStringLiteral("1 Objekt importieren"));
    b.modell.waehlen(0, false);
    // Zero takes the plural; the singular is for exactly one.
    EXPECT_EQ(b.modell.startText(), QStringLiteral("0 Objekte importieren"));
    b.modell.importieren();  // nothing chosen: nothing starts
    EXPECT_EQ(b.modell.schritt().fall, Fall::gefunden);
    EXPECT_TRUE(b.skript.importiert.isEmpty());

    // Blanks only: the button stays enabled, the search shakes.
    WebAufbau c;
    c.modell.setzeAdresse(QStringLiteral("   "));
    c.modell.suchen();
    EXPECT_EQ(c.modell.falsch(), 1);
    EXPECT_EQ(c.modell.schritt().fall, Fall::eingabe);
}

// Nine pages make batches of 4, 4 and 1. The last letters mix the three outcomes, with a failure
// in both of the full batches.
TEST(WebsiteImport, RundenZuViertUndDieDreiAusgaenge) {
    WebAufbau a;
    WebsiteFund f;
    f.listingUrls = {QStringLiteral("p1a"), QStringLiteral("p2x"), QStringLiteral("p3e"),
                     QStringLiteral("p4a"), QStringLiteral("p5e"), QStringLiteral("p6x"),
                     QStringLiteral("p7a"), QStringLiteral("p8e"), QStringLiteral("p9a")};
    a.gefunden(f);
    a.modell.importieren();
    a.vor();
    EXPECT_EQ(a.skript.imFlugBeimStart, (QList<int>{0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.modell.eintraege().at(i).stand.fall, Stand::Fall::laeuft);
    EXPECT_EQ(a.modell.eintraege().at(4).stand.fall, Stand::Fall::wartet);
    // One step per batch: the next batch starts its 100 ms when the one before has ended, so three
    // batches need three steps.
    a.vor(100ms);
    a.vor(100ms);
    a.vor(100ms);
    // The 0 at the fifth and ninth place shows that nothing was in flight when a new batch began.
    // Refilling a slot as soon as one page ended could log a higher number there.
    EXPECT_EQ(a.skript.imFlugBeimStart, (QList<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_FALSE(a.modell.laeuft());
    const auto& e = a.modell.eintraege();
    EXPECT_EQ(e.at(0).stand.fall, Stand::Fall::angelegt);
    EXPECT_EQ(e.at(1).stand, (Stand{Stand::Fall::fehler, RivurFehler::keinNetz().meldung()}));
    EXPECT_EQ(e.at(2).stand.fall, Stand::Fall::entwurf);
    // A failing page stopped neither its batch nor the next.
    EXPECT_EQ(e.at(8).stand.fall, Stand::Fall::angelegt);
}

TEST(WebsiteImport, MisslungeneSuchenLassenDieListe) {
    WebAufbau a;
    a.gefunden(fund(3, QStringLiteral("Makler AG")));
    const QStringList alt = a.urls();
    // Carries five addresses on purpose: the block has to win over them, and the old list has to
    // stay.
    WebsiteFund gesperrt = fund(5);
    gesperrt.blocked = true;
    const std::pair<std::optional<WebsiteFund>, QString> faelle[] = {
        {gesperrt, WebsiteImportModell::gesperrt},
        {fund(0), WebsiteImportModell::nichtsGefunden},
        {std::nullopt, RivurFehler::keinNetz().meldung()},
    };
    // The three failures follow one another on the same model, so the second and third searches
    // also show that a new search can start from the error state.
    for (const auto& [antwort, text] : faelle) {
        a.skript.scans.append({10ms, antwort});
        a.modell.suchen();
        a.vor(10ms);
        EXPECT_EQ(a.modell.schritt(), (WebsiteImportModell::Schritt{Fall::fehler, text}));
        EXPECT_EQ(a.urls(), alt);
        EXPECT_EQ(a.modell.kopf(), QStringLiteral("Makler AG: 3 Objektseiten"));
    }
}

TEST(WebsiteImport, SpaeteSuchantwortWirdVerworfen) {
    // A scan started before the run answers during it: the run's rows stay and get their outcomes.
    WebAufbau a;
    a.gefunden(fund(2, std::nullopt, QStringLiteral("alt")));
    // Takes 50 ms against the 100 ms of a page import, so the answer falls in the middle of the
    // run. Its six pages under another stem would be noticed in the list.
    a.skript.scans.append({50ms, fund(6, std::nullopt, QStringLiteral("neu"))});
    a.modell.suchen();
    a.modell.importieren();
    const QStringList lauf = a.urls();
    a.vor(50ms);
    EXPECT_EQ(a.urls(), lauf);
    EXPECT_EQ(a.modell.schritt().fall, Fall::importiert);
    // Now 150 ms after the start, which is past the 100 ms of both pages.
    a.vor(100ms);
    EXPECT_FALSE(a.modell.laeuft());
    EXPECT_EQ(a.urls(), lauf);
    for (const auto& e : a.modell.eintraege()) EXPECT_EQ(e.stand.fall, Stand::Fall::entwurf);

    // Of two scans the one started last decides, also when the older answers later.
    WebAufbau b;
    b.skript.scans.append({80ms, fund(7, std::nullopt, QStringLiteral("erste"))});
    b.skript.scans.append({10ms, fund(2, std::nullopt, QStringLiteral("zweite"))});
    b.modell.suchen();
    b.modell.suchen();
    b.vor(10ms);
    // The clock stands at 90 ms, past the 80 ms of the older scan. Its seven pages must not
    // replace the two of the newer one.
    b.vor(80ms);
    EXPECT_EQ(b.modell.eintraege().size(), 2);
    EXPECT_TRUE(b.modell.eintraege().first().url.contains(QLatin1String("zweite")));
}

TEST(WebsiteImport, SeiteZeigtWahlUndAusgang) {
    WebAufbau a;
    bool fertig = false;
    WebsiteImport seite(a.modell, a.basis.uhr, [&] { fertig = true; });
    seite.resize(560, 700);
    seite.show();
    auto* suchen = seite.findChild<QAbstractButton*>(QStringLiteral("websiteSuchen"));
    ASSERT_TRUE(suchen);
    EXPECT_TRUE(suchen->isEnabled());
    WebsiteFund f;
    f.listingUrls = {QStringLiteral("https://makler.de/a"), QStringLiteral("https://makler.de/e")};
    // A failed search hides the button; Return in the field searches again.
    a.skript.scans.append({10ms, std::nullopt});
    a.modell.suchen();
    a.vor(10ms);
    ASSERT_EQ(a.modell.schritt().fall, Fall::fehler);
    EXPECT_TRUE(suchen->isHidden());
    a.gefunden(f);
    EXPECT_TRUE(suchen->isHidden());
    auto* wahl = seite.findChild<QAbstractButton*>(QStringLiteral("websiteWahl1"));
    ASSERT_TRUE(wahl);
    // Measured while the row has its choice button, for the comparison at the end of the test.
    const int gefundenHoehe = seite.findChild<QWidget*>(QStringLiteral("websiteZeile0"))->sizeHint().height();
    EXPECT_EQ(wahl->accessibleName(), QStringLiteral("Ausgewählt"));
    wahl->click();
    a.vor();
    auto* start = seite.findChild<QAbstractButton*>(QStringLiteral("websiteStarten"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->text(), QStringLiteral("1 Objekt importieren"));
    // Looked up again, since the page may have replaced the row after the click and the old
    // pointer might no longer be valid.
    wahl = seite.findChild<QAbstractButton*>(QStringLiteral("websiteWahl1"));
    wahl->click();
    a.vor();
    seite.findChild<QAbstractButton*>(QStringLiteral("websiteStarten"))->click();
    a.vor(100ms);
    a.vor();
    auto* entwurf = seite.findChild<QLabel*>(QStringLiteral("websiteEntwurf"));
    ASSERT_TRUE(entwurf);
    EXPECT_EQ(entwurf->text(), QStringLiteral("Als Entwurf angelegt, bitte prüfen"));
    auto* knopf = seite.findChild<QAbstractButton*>(QStringLiteral("websiteFertig"));
    ASSERT_TRUE(knopf);
    knopf->click();
    EXPECT_TRUE(fertig);

    // A row with its state symbol keeps the height of the row with its choice button.
    a.skript.scans.append({10ms, std::nullopt});
    // Emits the field's signal directly, which stands in for pressing Return and needs no keyboard
    // focus. The failing scan is queued first, and because a failed search keeps the list, row 0
    // still shows its import outcome afterwards.
    seite.findChild<QLineEdit*>(QStringLiteral("websiteAdresse"))->returnPressed();
    EXPECT_EQ(a.modell.schritt().fall, Fall::sucht) << "Return searches while the button is hidden";
    a.vor(10ms);
    ASSERT_EQ(a.modell.schritt().fall, Fall::fehler);
    a.vor();
    EXPECT_GE(seite.findChild<QWidget*>(QStringLiteral("websiteZeile0"))->sizeHint().height(), gefundenHoehe);
}
