// The exposé protocols as every data source must keep them, against the demo and the live
// classes, then each side's own rules: the live PDF download and the settings row, the demo
// PDF and the demo office values.

#include "BackendUmgebung.h"

#include "backend/BackendExpose.h"
#include "backend/BackendExposeEinstellungen.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "demo/DemoExpose.h"

#include <QFile>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Rethrows the stored exception to get at its type. Only a RivurFehler is caught; another type
// leaves the helper and fails the test. A run without an error is recorded as a failure and yields
// a placeholder, so the caller's comparison can still go on.
template <class T>
RivurFehler fehlerVon(Lauf<T>& lauf) {
    EXPECT_TRUE(lauf.fertig());
    try {
        if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
    } catch (const RivurFehler& f) {
        return f;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

const QUuid buero = QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
const ExposeVariante magazin{"magazin", "magazin", "Magazin", "Viele Bilder"};
const QString render = QStringLiteral("/functions/v1/expose-render-pdf");
const QString tabelle = QStringLiteral("/rest/v1/expose_settings");

// The demo half of the contract. It has the same members as LiveSeite, so the typed tests compile
// against either. The order of the fields matters: bestand is built from uhr, and the two data
// sources from bestand.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoExpose expose{bestand};
    DemoExposeEinstellungen einstellungen{bestand};
    // The settings live in a static store shared by all tests of the process, so each new side
    // starts by clearing it.
    DemoSeite() { DemoExposeEinstellungen::speicher().setzen(std::nullopt); }

    // There is no server here: scripted answers are dropped and the number of requests is always
    // 0, which lets the shared tests call both without a special case.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    int gesendet() const { return 0; }
    QString serverAdresse() const { return {}; }

    // Moves the clock in steps of 100 ms, at most 100 times, so 10 s of test time. A single wait
    // of 450 ms, for example, ends with the fifth step. A task still open after that is returned
    // unfinished, and the caller has to check fertig().
    template <class T>
    Lauf<T> laufen(QCoro::Task<T> t) {
        Lauf<T> lauf(std::move(t));
        for (int i = 0; i < 100 && !lauf.fertig(); ++i) {
            abarbeiten();
            if (!lauf.fertig()) uhr.vorstellen(100ms);
        }
        return lauf;
    }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        // An exception of the task comes out through ergebnis, which the EXPECT_THROW checks of
        // the contract depend on.
        auto lauf = laufen(std::move(t));
        return ergebnis(lauf);
    }
};

// The live half: the real backend classes talking to the scripted test server. The environment u
// comes first because both data sources are built from its backend. The office is set in the
// constructor, so no lookup has to be scripted.
struct LiveSeite {
    BackendUmgebung u;
    BackendExpose expose{*u.backend};
    BackendExposeEinstellungen einstellungen{*u.backend};
    LiveSeite() { u.backend->organisationSetzen(buero); }

    void antwort(const QString& pfad, const QByteArray& koerper, int status = 200) {
        // The method is left open, so the same helper can script the search and the write of a
        // save, which go to the same path.
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }
    int gesendet() const { return static_cast<int>(u.server.anfragen().size()); }

    template <class T>
    Lauf<T> laufen(QCoro::Task<T> t) {
        return u.laufen(std::move(t));
    }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Compares the requests with the script after each call. laufen leaves this out, so tests
        // that expect an error call keineAbweichungen themselves.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

// gtest builds a new fixture for each test, so every test gets a fresh side. The base class
// depends on S, which is why the tests reach s through this->.
template <class S>
class ExposeVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(ExposeVertrag, Seiten);

TYPED_TEST(ExposeVertrag, exposeIstEinPdfMitNamen) {
    auto& s = this->s;
    // Only the live side uses this answer. The demo has to arrive at the same file name and map
    // state by itself.
    s.antwort(render, R"({"pdf_base64":")" + DemoExpose::pdf("Titel", "Magazin").toBase64() +
                          R"(","filename":"Expose-magazin.pdf","map_status":"embedded"})");
    const ExposeErgebnis e = s.ausfuehren(s.expose.exposeErstellen(QUuid::createUuid(), magazin, {}));
    EXPECT_TRUE(e.pdf.startsWith("%PDF-"));
    EXPECT_EQ(e.dateiname, "Expose-magazin.pdf");
    EXPECT_EQ(e.karte, ExposeKarte::eingebettet);
}

TYPED_TEST(ExposeVertrag, einstellungenLadenUndSpeichern) {
    auto& s = this->s;
    s.antwort(tabelle, R"([{"id":"r1","agent_name":"Lena Berger","watermark_enabled":true,"show_legal":false}])");
    ExposeEinstellungen e = s.ausfuehren(s.einstellungen.exposeEinstellungenLaden({}));
    EXPECT_FALSE(e.text("agent_name").isEmpty());
    EXPECT_TRUE(e.wasserzeichenAktiv());
    // Every catalog default is present.
    for (auto it = Katalog::standard().exposeEinstellungen->vorgaben.cbegin();
         it != Katalog::standard().exposeEinstellungen->vorgaben.cend(); ++it)
        EXPECT_TRUE(e.werte.enthaelt(it.key())) << it.key().toStdString();

    e.setzeText("agent_name", "  Jonas Keller ");
    // Each save needs two answers on the live side, one for the search for the row and one for the
    // write. The write must return a row, since an empty list there counts as a refusal.
    s.antwort(tabelle, R"([{"id":"r1"}])");
    s.antwort(tabelle, R"([{"id":"r1"}])");
    s.ausfuehren(s.einstellungen.exposeEinstellungenSpeichern(e, {}));
    s.antwort(tabelle, R"([{"id":"r1"}])");
    s.antwort(tabelle, R"([{"id":"r1"}])");
    s.ausfuehren(s.einstellungen.wasserzeichenSpeichern(false, std::nullopt, JSONWert(JSONWert::Objekt{}), {}));
    s.antwort(tabelle, R"([{"id":"r1"}])");
    s.antwort(tabelle, R"([{"id":"r1"}])");
    s.ausfuehren(s.einstellungen.checklistenVorlageSpeichern({CheckEintrag::neu("Grundbuch")}, {}));

    s.antwort(QStringLiteral("/storage/v1/object/expose-uploads/logos/") + Kennung::klein(buero), R"({"Key":"k"})");
    // Run with laufen, which does not compare requests with the script: the live file name ends in
    // a random part that cannot be written down beforehand.
    const auto lauf = s.laufen(s.einstellungen.exposeDateiHochladen("png", "logos", "png", "image/png", {}));
    ASSERT_TRUE(lauf.fertig());
    if constexpr (std::is_same_v<TypeParam, DemoSeite>) {
        const QString pfad = *lauf.stand->wert;
        EXPECT_TRUE(pfad.startsWith("logos/") && pfad.endsWith(".png")) << pfad.toStdString();
    }
}

TYPED_TEST(ExposeVertrag, einAbgebrochenerAufrufSendetNichts) {
    auto& s = this->s;
    // Cancelled before the first call, so every method has to notice it before it sends anything;
    // the count of 0 at the end covers all three calls.
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.expose.exposeErstellen(QUuid::createUuid(), magazin, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.einstellungen.exposeEinstellungenLaden(quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.einstellungen.checklistenVorlageSpeichern({}, quelle.abbruch())), Abgebrochen);
    EXPECT_EQ(s.gesendet(), 0);
}

// ---- live ----

struct LiveExpose : LiveSeite, testing::Test {
    void erwarte(TestErwartung e) { u.server.erwarte(std::move(e)); }
    // Scripts one render call and also fixes its body. The id is expected in lower case although
    // erstellen() writes it in capitals; a QUuid keeps no letter case, so the spelling comes from
    // the code that builds the request.
    void renderAntwort(int status, const QByteArray& koerper) {
        TestErwartung e;
        e.methode = "POST";
        e.pfad = render;
        e.json = JSONWert::lesen(
            R"({"listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","variant":"magazin","variantKey":"magazin"})");
        e.antwort = TestAntwort::json(status, koerper);
        erwarte(e);
    }
    QCoro::Task<ExposeErgebnis> erstellen() {
        return expose.exposeErstellen(QUuid::fromString(QStringLiteral("6F1C2A3B-0000-4000-8000-00000000ABCD")),
                                      magazin, {});
    }
    QByteArray adresse(const QString& pfad) const {
        return u.server.adresse().resolved(QUrl(pfad)).toString().toUtf8();
    }
};

TEST_F(LiveExpose, pdfAusDerAdresseNurBeiZweihundertern) {
    // The answer holds both an address and an embedded PDF, and the address wins. It names neither
    // a file nor a map state, so the defaults "Expose.pdf" and ausgelassen apply.
    renderAntwort(200, R"({"pdf_url":")" + adresse("/dateien/e.pdf") + R"(","pdf_base64":"JVBERi0xLjQ="})");
    TestErwartung laden;
    laden.methode = "GET";
    laden.pfad = QStringLiteral("/dateien/e.pdf");
    laden.antwort = TestAntwort::text(200, "%PDF-geladen", "application/pdf");
    erwarte(laden);
    const ExposeErgebnis e = ausfuehren(erstellen());
    EXPECT_EQ(e.pdf, "%PDF-geladen");
    EXPECT_EQ(e.dateiname, "Expose.pdf");
    EXPECT_EQ(e.karte, ExposeKarte::ausgelassen);

    // An error page is never the PDF, whatever it holds.
    for (int status : {404, 500, 302}) {
        // The render call is scripted anew in each round because every expectation serves one
        // request. The 302 is in the list to show that a redirect counts as a failed download too.
        renderAntwort(200, R"({"pdf_url":")" + adresse("/dateien/e.pdf") + R"("})");
        laden.antwort = TestAntwort::text(status, "%PDF-fehlerseite", "application/pdf");
        erwarte(laden);
        auto lauf = laufen(erstellen());
        EXPECT_EQ(fehlerVon(lauf), RivurFehler::server("DOWNLOAD_FEHLER", ExposeTexte::download)) << status;
    }
    u.keineAbweichungen();
}

TEST_F(LiveExpose, eineUnsichereAdresseWirdNichtGeholt) {
    for (const char* url : {"http://cdn.example.org/e.pdf", "file:///etc/passwd", "ftp://127.0.0.1/e.pdf"}) {
        renderAntwort(200, QByteArray(R"({"pdf_url":")") + url + R"("})");
        auto lauf = laufen(erstellen());
        EXPECT_EQ(fehlerVon(lauf), RivurFehler::server("DOWNLOAD_FEHLER", ExposeTexte::download)) << url;
    }
    // Three render calls and nothing more: no download reached the test server. The ftp address
    // shows that a local host is not enough, the scheme has to fit as well.
    EXPECT_EQ(u.server.anfragen().size(), 3);
    u.keineAbweichungen();
}

TEST_F(LiveExpose, antwortenOhneBrauchbaresPdf) {
    struct Fall {
        int status;
        QByteArray koerper;
        // Empty means that no exact error is compared, only that its kind is unbekannt, as for a
        // map state the client does not know.
        std::optional<RivurFehler> fehler;
    };
    // The base64 must be exact: a line break inside it is refused, and so are the 11 characters
    // without the closing "=", as 11 is no multiple of 4. An error code beats a PDF in the same
    // answer. With an empty or unreadable body the status decides, so 503 and 401 get errors of
    // their own.
    const Fall faelle[] = {
        {200, R"({"pdf_base64":"JVBE\nRi0xLjQ="})", RivurFehler::server("EMPTY_RESPONSE", ExposeTexte::leer)},
        {200, R"({"pdf_base64":"JVBERi0xLjQ"})", RivurFehler::server("EMPTY_RESPONSE", ExposeTexte::leer)},
        {200, R"({"filename":"a.pdf"})", RivurFehler::server("EMPTY_RESPONSE", ExposeTexte::leer)},
        {200, R"({"pdf_base64":"JVBERi0xLjQ=","error_code":"X","error":"E"})", RivurFehler::server("X", "E")},
        {503, "", RivurFehler::server("SERVER_GRENZE", ExposeTexte::grenze)},
        {401, "", RivurFehler::keinZugriff()},
        {500, "kein JSON", RivurFehler::server(std::nullopt, ExposeTexte::keineVerbindung)},
        {200, R"({"pdf_base64":"JVBERi0xLjQ=","map_status":"irgendwie"})", std::nullopt},
    };
    for (const Fall& f : faelle) {
        renderAntwort(f.status, f.koerper);
        auto lauf = laufen(erstellen());
        const RivurFehler fehler = fehlerVon(lauf);
        if (f.fehler)
            EXPECT_EQ(fehler, *f.fehler) << f.koerper.toStdString();
        else
            EXPECT_EQ(fehler.art(), RivurFehler::Art::unbekannt);
    }
    renderAntwort(
        200, R"({"pdf_base64":"JVBERi0xLjQ=","filename":"../Expose Lindenstraße.pdf","map_status":"fallback_text"})");
    const ExposeErgebnis e = ausfuehren(erstellen());
    // The 12 characters stand for 9 bytes, less one for the "=", which leaves the 8 bytes of
    // "%PDF-1.4".
    EXPECT_EQ(e.pdf, "%PDF-1.4");
    EXPECT_EQ(e.dateiname, "../Expose Lindenstraße.pdf");  // cut to its last component when it is written
    EXPECT_EQ(e.karte, ExposeKarte::alsText);
}

TEST_F(LiveExpose, speichernLegtAnOderVerweigert) {
    // A save first looks for the office's row. Without one it creates the row by POST, with one it
    // changes it by PATCH.
    TestErwartung suche;
    suche.methode = "GET";
    suche.pfad = tabelle;
    suche.query = QList<std::pair<QString, QString>>{
        {"select", "id"}, {"organization_id", "eq." + Kennung::klein(buero)}, {"limit", "1"}};
    suche.antwort = TestAntwort::json(200, "[]");
    erwarte(suche);
    TestErwartung anlegen;
    anlegen.methode = "POST";
    anlegen.pfad = tabelle;
    // Only id and text of each entry are sent; the true and false given below are missing from the
    // expected body. The office id belongs to the new row.
    anlegen.json =
        JSONWert::lesen(R"({"checklist_template":[{"id":"c1","text":"Grundbuch"},{"id":"c2","text":"Energieausweis"}],
        "organization_id":")" +
                        Kennung::klein(buero).toUtf8() + R"("})");
    anlegen.antwort = TestAntwort::json(201, "");
    erwarte(anlegen);
    ausfuehren(
        einstellungen.checklistenVorlageSpeichern({{"c1", "Grundbuch", true}, {"c2", "Energieausweis", false}}, {}));

    // The same expectation is used again with another answer: a row exists now, so the save has to
    // take the PATCH path.
    suche.antwort = TestAntwort::json(200, R"([{"id":"r1"}])");
    erwarte(suche);
    TestErwartung aendern;
    aendern.methode = "PATCH";
    aendern.pfad = tabelle;
    // The missing logo is sent as an explicit null rather than left out, because a PATCH leaves
    // fields it does not name as they are.
    aendern.json =
        JSONWert::lesen(R"({"watermark_enabled":true,"watermark_logo_path":null,"watermark_config":{"text":{}}})");
    // A PATCH that returns no row has changed nothing. The save must report this as kein_recht
    // instead of passing it off as a success.
    aendern.antwort = TestAntwort::json(200, "[]");
    erwarte(aendern);
    auto lauf = laufen(einstellungen.wasserzeichenSpeichern(true, std::nullopt, JSONWert::lesen(R"({"text":{}})"), {}));
    EXPECT_EQ(fehlerVon(lauf), RivurFehler::server("kein_recht", ExposeEinstellungenDaten::keinRecht));
    u.keineAbweichungen();
}

TEST_F(LiveExpose, hochladenMitZufallImNamen) {
    // Both calls get the same arguments, even the same timestamp, so only the random part after
    // the "-" can make the paths differ. Without it, two uploads in the same millisecond would
    // collide.
    const QString a = BackendExposeEinstellungen::dateiPfad("logos", buero, 1766743200123, "png");
    const QString b = BackendExposeEinstellungen::dateiPfad("logos", buero, 1766743200123, "png");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("logos/" + Kennung::klein(buero) + "/1766743200123-")) << a.toStdString();
    EXPECT_TRUE(a.endsWith(".png"));

    // Answers any request, since the random names rule out an expectation with a fixed path.
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(200, R"({"Key":"k"})"); });
    const QString p1 = ausfuehren(einstellungen.exposeDateiHochladen("1", "watermarks", "png", "image/png", {}));
    const QString p2 = ausfuehren(einstellungen.exposeDateiHochladen("2", "watermarks", "png", "image/png", {}));
    EXPECT_NE(p1, p2);
    ASSERT_EQ(u.server.anfragen().size(), 2);
    // The returned path leaves out the storage prefix; prefix and path together must give the
    // address that was really used.
    EXPECT_EQ(u.server.anfragen()[0].pfad, "/storage/v1/object/expose-uploads/" + p1);
}

// Nobody is signed in and no office is set, so both calls must fail before a request is sent.
TEST(LiveExposeOhneBuero, keinZugriffOhneAnfrage) {
    BackendUmgebung u(false);
    BackendExposeEinstellungen daten{*u.backend};
    auto laden = u.laufen(daten.exposeEinstellungenLaden({}));
    EXPECT_EQ(fehlerVon(laden), RivurFehler::keinZugriff());
    auto hoch = u.laufen(daten.exposeDateiHochladen("x", "logos", "png", "image/png", {}));
    EXPECT_EQ(fehlerVon(hoch), RivurFehler::keinZugriff());
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

// ---- demo ----

TEST(DemoExpose, titelUndPdf) {
    Objekt o = Objekt::leer(QUuid::createUuid());
    // A title of nothing but spaces counts as missing. That differs from having no object at all,
    // which gives the shorter "Objekt".
    o.titel = "   ";
    EXPECT_EQ(DemoExpose::titel(o), "Objekt ohne Titel");
    EXPECT_EQ(DemoExpose::titel(std::nullopt), "Objekt");
    // The heading is one line: up to 38 characters whole, a longer one cut to 36 and " …".
    o.titel = QString(38, u'a');
    EXPECT_EQ(DemoExpose::titel(o), o.titel);
    // The cut falls inside the second word: 17 letters, a space and 18 letters make 36, and the
    // space with "…" brings the heading back to 38.
    o.titel = QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick");
    EXPECT_EQ(DemoExpose::titel(o), QStringLiteral("Lichtdurchflutete Dachgeschosswohnun …"));
    const QByteArray pdf = DemoExpose::pdf("Titel", "Magazin");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // "/Type /Page" is also found inside "/Type /Pages", so those hits are taken off: with one
    // page tree node, 3 - 1 = 2 real pages.
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    // With a photo the cover carries it as an image.
    QImage foto(300, 200, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    const QByteArray mitFoto = DemoExpose::pdf("Titel", "Magazin", foto);
    EXPECT_TRUE(mitFoto.contains("/Subtype /Image"));
    // An image can be embedded without ever being drawn, so the test also looks for the operator
    // that paints it on the page.
    EXPECT_TRUE(mitFoto.contains("/Foto Do"));
}

// A picture uploaded in demo mode is served again from its path (the design page shows it).
TEST(DemoExpose, hochgeladenesBildIstDa) {
    DemoSeite s;
    QTemporaryDir basis;
    // Built on an empty folder and without any link to s, so the picture can be found only through
    // the returned path.
    DemoBilder bilder(basis.path());
    const QString pfad =
        s.ausfuehren(s.einstellungen.exposeDateiHochladen("PNG-Bytes", "agents", "png", "image/png", {}));
    const std::optional<BildAdressen> adressen = bilder.adressen(pfad);
    ASSERT_TRUE(adressen) << pfad.toStdString();
    QFile datei(adressen->original.toLocalFile());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), "PNG-Bytes");
}

TEST(DemoExpose, einstellungenAusDemoWertenBisZumErstenSpeichern) {
    DemoSeite s;
    const ExposeEinstellungen start = s.ausfuehren(s.einstellungen.exposeEinstellungenLaden({}));
    EXPECT_EQ(start.text("commission_text"),
              "Käuferprovision: 3,57 % inkl. ges. MwSt., zahlbar bei notarieller Beurkundung.");
    // Saves the watermark fields alone. The other values, such as the agent's name, must survive
    // this first save instead of being lost.
    s.ausfuehren(s.einstellungen.wasserzeichenSpeichern(false, std::nullopt, JSONWert(JSONWert::Objekt{}), {}));
    const ExposeEinstellungen nachWz = s.ausfuehren(s.einstellungen.exposeEinstellungenLaden({}));
    EXPECT_EQ(nachWz.text("agent_name"), start.text("agent_name"));
    EXPECT_EQ(nachWz.werte.wert("watermark_logo_path"), JSONWert());
    EXPECT_FALSE(nachWz.wasserzeichenAktiv());

    // Saving the whole settings replaces everything: only agent_name is set here, and loading must
    // return just that, with no demo values filled in again.
    ExposeEinstellungen ohne;
    ohne.setzeText("agent_name", "Nur ich");
    s.ausfuehren(s.einstellungen.exposeEinstellungenSpeichern(ohne, {}));
    EXPECT_EQ(s.ausfuehren(s.einstellungen.exposeEinstellungenLaden({})), ohne);

    const QString a = s.ausfuehren(s.einstellungen.exposeDateiHochladen("x", "watermarks", "png", "image/png", {}));
    EXPECT_TRUE(a.startsWith("watermarks/demo/"));
    // Empties the shared store again, so that a later test in the same process does not start with
    // these settings.
    DemoExposeEinstellungen::speicher().setzen(std::nullopt);
}

}  // namespace
