// The office watermark page: its view model on the demo settings (load, logo fetch and upload,
// unsaved changes, saving, discarding, the text and colour rules), the page offscreen, and the
// drawing with its pieces rendered once.

#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "bereiche/wasserzeichen/WasserzeichenAnsicht.h"
#include "bereiche/wasserzeichen/WasserzeichenModell.h"
#include "daten/BildDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoExpose.h"
#include "design/AuswahlPille.h"
#include "design/Uebergang.h"
#include "kern/Aufgaben.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The demo settings with the loaded record scripted, the saves and uploads recorded.
class SkriptEinstellungen final : public ExposeEinstellungenDaten {
public:
    explicit SkriptEinstellungen(ExposeEinstellungenDaten& demo) : m_demo(demo) {}
    std::optional<JSONWert::Objekt> geladen;
    struct Upload {
        QByteArray daten;
        QString ordner, endung, typ;
    };
    QList<Upload> uploads;
    struct Speichern {
        bool an;
        std::optional<QString> logoPfad;
        JSONWert konfig;
    };
    QList<Speichern> gespeichert;

    QCoro::Task<ExposeEinstellungen> exposeEinstellungenLaden(Abbruch ab) override {
        ExposeEinstellungen e = co_await m_demo.exposeEinstellungenLaden(ab);
        if (geladen) co_return ExposeEinstellungen::aus(*geladen, Katalog::standard());
        co_return e;
    }
    QCoro::Task<void> exposeEinstellungenSpeichern(ExposeEinstellungen e, Abbruch ab) override {
        return m_demo.exposeEinstellungenSpeichern(e, ab);
    }
    QCoro::Task<void> wasserzeichenSpeichern(bool an, std::optional<QString> p, JSONWert k, Abbruch ab) override {
        co_await m_demo.wasserzeichenSpeichern(an, p, k, ab);
        gespeichert.append({an, p, k});
    }
    QCoro::Task<void> checklistenVorlageSpeichern(QList<CheckEintrag> e, Abbruch ab) override {
        return m_demo.checklistenVorlageSpeichern(e, ab);
    }
    QCoro::Task<QString> exposeDateiHochladen(QByteArray d, QString o, QString e, QString t, Abbruch ab) override {
        uploads.append({d, o, e, t});
        return m_demo.exposeDateiHochladen(d, o, e, t, ab);
    }

private:
    ExposeEinstellungenDaten& m_demo;
};

// Every path under "logos/" or "watermarks/" has an address on the test host.
class TestBilder final : public BildDaten {
public:
    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        if (!eintrag.startsWith(u"logos/") && !eintrag.startsWith(u"watermarks/")) return std::nullopt;
        const QUrl url(QStringLiteral("http://127.0.0.1:9/") + eintrag);
        return BildAdressen{url, url};
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch) override {
        co_return adressen(eintrag);
    }
};

QImage einfarbig(QSize groesse, QColor farbe) {
    QImage b(groesse, QImage::Format_ARGB32_Premultiplied);
    b.fill(farbe);
    return b;
}

QByteArray png(QColor farbe, QSize groesse = {40, 20}) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    einfarbig(groesse, farbe).save(&puffer, "PNG");
    return daten;
}

struct Aufbau {
    TestUhr uhr;
    // A delay, so that each call stays open until the clock moves.
    DemoBestand bestand{uhr, std::chrono::milliseconds(10), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    SkriptEinstellungen daten{dienste.dienste().exposeEinstellungen};
    TestBilder bilder;
    std::optional<KatalogWasserzeichen> katalog = Katalog::standard().wasserzeichen;
    AufgabenBereich aktionen;
    // The logo server: bytes by path; a path missing fails the fetch.
    QHash<QString, QByteArray> logos;
    QStringList geholt;
    std::optional<QImage> probe = einfarbig({300, 200}, QColor(40, 90, 160));
    std::unique_ptr<WasserzeichenModell> modell;

    Aufbau() { DemoExposeEinstellungen::speicher().setzen(std::nullopt); }
    ~Aufbau() { DemoExposeEinstellungen::speicher().setzen(std::nullopt); }
    WasserzeichenModell& m() {
        if (!modell)
            modell = std::make_unique<WasserzeichenModell>(
                WasserzeichenModell::Teile{.daten = daten,
                                           .bilder = bilder,
                                           .holen = [this](QUrl url, Abbruch) -> QCoro::Task<QByteArray> {
                                               const QString pfad = url.path().mid(1);
                                               geholt.append(pfad);
                                               if (!logos.contains(pfad)) throw RivurFehler::keinNetz();
                                               co_return logos.value(pfad);
                                           },
                                           .katalog = katalog,
                                           .uhr = uhr,
                                           .aktionen = aktionen,
                                           .probe = [this]() -> const std::optional<QImage>& { return probe; }});
        return *modell;
    }
    void vor(std::chrono::milliseconds dauer = 10ms) {
        uhr.vorstellen(dauer);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void geladen() {
        m().laden();
        vor();
        ASSERT_EQ(m().ansicht(), WasserzeichenModell::Ansicht::formular);
    }
};

// The largest difference of one channel between two images of one size.
int abweichung(const QImage& a, const QImage& b) {
    int groesste = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            groesste = std::max({groesste, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
        }
    return groesste;
}

QImage grund(int w, int h) {
    QImage b(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, qRgb((x * 255) / w, (y * 255) / h, 128));
    return b;
}

// The colour of the preview at a point.
QColor bei(const WasserzeichenModell& m, int x, int y) { return m.vorschau()->pixelColor(x, y); }

}  // namespace

// Settings without watermark keys: the defaults, the exposé logo drawn at the bottom right,
// nothing unsaved. A watermark logo path of spaces counts as none.
TEST(WasserzeichenModell, LadenOhneSchluesselNimmtVorgabenUndExposeLogo) {
    for (const auto& [name, extra] : std::vector<std::pair<const char*, JSONWert::Objekt>>{
             {"ohne", {}}, {"leer", {{QStringLiteral("watermark_logo_path"), u"   "}}}}) {
        SCOPED_TRACE(name);
        Aufbau a;
        JSONWert::Objekt werte{{QStringLiteral("logo_path"), u" logos/buero.png "}};
        for (const auto& [k, v] : extra) werte.setzen(k, v);
        a.daten.geladen = werte;
        a.logos.insert(QStringLiteral("logos/buero.png"), png(Qt::red));
        EXPECT_EQ(a.m().ansicht(), WasserzeichenModell::Ansicht::laedt);
        a.geladen();
        EXPECT_FALSE(a.m().an());
        EXPECT_FALSE(a.m().logoPfad());
        EXPECT_EQ(a.m().exposeLogo(), QStringLiteral("logos/buero.png"));
        EXPECT_EQ(a.m().konfig(), Wasserzeichen::standard());
        EXPECT_FALSE(a.m().geaendert());
        EXPECT_EQ(a.m().status().text, QStringLiteral("Alles gespeichert"));
        a.vor();
        EXPECT_EQ(a.geholt, QStringList{QStringLiteral("logos/buero.png")});
        ASSERT_TRUE(a.m().logoBild());
        ASSERT_TRUE(a.m().vorschau());
        EXPECT_EQ(a.m().vorschau()->size(), QSize(300, 200));
        // The logo (16 % of 300 = 48 px wide, margin 12) sits at the bottom right only.
        EXPECT_GT(bei(a.m(), 300 - 12 - 20, 200 - 12 - 10).red(), 150);
        EXPECT_EQ(bei(a.m(), 20, 20), QColor(40, 90, 160));
    }
}

TEST(WasserzeichenModell, LadefehlerZeigtSatzUndNaechstesLadenGelingt) {
    Aufbau a;
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("exposeEinstellungenLaden"));
    a.m().laden();
    a.vor();
    EXPECT_EQ(a.m().ansicht(), WasserzeichenModell::Ansicht::fehler);
    EXPECT_EQ(a.m().ladeFehler(), RivurFehler::keinNetz().meldung());
    a.m().laden();
    a.vor();
    EXPECT_EQ(a.m().ansicht(), WasserzeichenModell::Ansicht::formular);
    // The demo office: on, the text "© Musterbüro Zovadadove".
    EXPECT_TRUE(a.m().an());
    EXPECT_EQ(a.m().konfig().text.inhalt, QStringLiteral("© Musterbüro Zovadadove"));
}

// The logo limit, the type from the content, a failed upload; after an upload "Verwerfen"
// brings back the earlier logo path and its image.
TEST(WasserzeichenModell, LogoHochladenGrenzeTypUndVerwerfen) {
    Aufbau a;
    a.daten.geladen = JSONWert::Objekt{{QStringLiteral("watermark_logo_path"), u"logos/alt.png"}};
    a.logos.insert(QStringLiteral("logos/alt.png"), png(Qt::red));
    a.geladen();
    a.vor();
    ASSERT_TRUE(a.m().logoBild());
    EXPECT_EQ(a.m().logoBild()->pixelColor(0, 0), QColor(Qt::red));

    a.m().logoHochladen(QByteArray(WasserzeichenModell::logoMaxBytes + 1, 'x'));
    EXPECT_EQ(a.m().meldung(), a.katalog->text(QStringLiteral("logoMaxSize")));
    EXPECT_TRUE(a.daten.uploads.isEmpty());
    EXPECT_FALSE(a.m().laedtHoch());

    const QByteArray genau(WasserzeichenModell::logoMaxBytes, 'x');
    a.m().logoHochladen(genau);
    EXPECT_TRUE(a.m().laedtHoch());
    a.vor();
    ASSERT_EQ(a.daten.uploads.size(), 1);
    EXPECT_EQ(a.daten.uploads[0].daten, genau);  // unchanged
    EXPECT_EQ(a.daten.uploads[0].ordner, QStringLiteral("watermarks"));
    EXPECT_EQ(a.daten.uploads[0].endung, QStringLiteral("png"));  // no image type in the bytes
    EXPECT_EQ(a.daten.uploads[0].typ, QStringLiteral("image/png"));
    EXPECT_FALSE(a.m().laedtHoch());
    EXPECT_FALSE(a.m().meldung());  // a successful upload clears it
    ASSERT_TRUE(a.m().logoPfad());
    EXPECT_TRUE(a.m().logoPfad()->startsWith(u"watermarks/"));
    EXPECT_TRUE(a.m().geaendert());
    // The new path is fetched; the fetch fails, so the old image stays.
    a.vor();
    EXPECT_EQ(a.geholt.last(), *a.m().logoPfad());
    EXPECT_EQ(a.m().logoBild()->pixelColor(0, 0), QColor(Qt::red));

    const QByteArray jpeg = [] {
        QByteArray d;
        QBuffer b(&d);
        b.open(QIODevice::WriteOnly);
        einfarbig({8, 8}, Qt::green).save(&b, "JPEG");
        return d;
    }();
    a.logos.insert(QStringLiteral("watermarks/demo/%1.jpg").arg(a.uhr.jetzt().toSecsSinceEpoch()), jpeg);
    a.m().logoHochladen(jpeg);
    a.vor();
    a.vor();
    EXPECT_EQ(a.daten.uploads.last().endung, QStringLiteral("jpg"));
    EXPECT_EQ(a.daten.uploads.last().typ, QStringLiteral("image/jpeg"));
    EXPECT_GT(a.m().logoBild()->pixelColor(4, 4).green(), 200);

    a.m().verwerfen();
    EXPECT_EQ(a.m().logoPfad(), QStringLiteral("logos/alt.png"));
    EXPECT_FALSE(a.m().geaendert());
    a.vor();
    EXPECT_EQ(a.m().logoBild()->pixelColor(0, 0), QColor(Qt::red));

    // A failed upload: the sentence, the path kept.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("exposeDateiHochladen"));
    a.m().logoHochladen(png(Qt::blue));
    a.vor();
    EXPECT_EQ(a.m().meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.m().logoPfad(), QStringLiteral("logos/alt.png"));
    EXPECT_FALSE(a.m().laedtHoch());
}

// Hostile files picked as the logo: read off the main thread, each refused with its sentence
// (a huge file with the catalog's size text), nothing uploaded; a sound logo is (the control).
TEST(WasserzeichenModell, LogoDateiFeindlich) {
    Aufbau a;
    a.geladen();
    a.vor();
    const QString ordner = testOrdner() + QStringLiteral("/logo-feindlich");
    const auto faelle = feindlicheDateien(ordner, QStringLiteral(".png"));
    const QStringList saetze{
        QStringLiteral("„rohr.png“ ist keine Datei."), QStringLiteral("„null.png“ ist keine Datei."),
        a.katalog->text(QStringLiteral("logoMaxSize")), QStringLiteral("„ordner.png“ ist keine Datei.")};
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].fall);
        a.m().logoDateiHochladen(faelle[i].pfad);
        ASSERT_TRUE(bis([&] { return !a.m().laedtHoch(); }));
        EXPECT_EQ(a.m().meldung(), saetze[i]);
    }
    EXPECT_TRUE(a.daten.uploads.isEmpty());
    a.m().logoDateiHochladen(guteDatei(ordner, QStringLiteral("gut.png"), png(Qt::red)));
    ASSERT_TRUE(bis([&] {
        a.vor();
        return a.daten.uploads.size() == 1 && !a.m().laedtHoch();
    }));
    EXPECT_FALSE(a.m().meldung());
}

// A failed fetch keeps the logo the preview had; "Exposé-Logo nehmen" clears the own logo.
TEST(WasserzeichenModell, LogoAbrufScheitertBehaeltBild) {
    Aufbau a;
    a.daten.geladen = JSONWert::Objekt{{QStringLiteral("watermark_logo_path"), u"logos/eigen.png"},
                                       {QStringLiteral("logo_path"), u"logos/expose.png"}};
    a.logos.insert(QStringLiteral("logos/eigen.png"), png(Qt::red));
    a.geladen();
    a.vor();
    ASSERT_TRUE(a.m().logoBild());
    a.m().exposeLogoNehmen();  // logos/expose.png is not on the server
    EXPECT_FALSE(a.m().logoPfad());
    EXPECT_TRUE(a.m().geaendert());
    a.vor();
    EXPECT_EQ(a.geholt.last(), QStringLiteral("logos/expose.png"));
    ASSERT_TRUE(a.m().logoBild());
    EXPECT_EQ(a.m().logoBild()->pixelColor(0, 0), QColor(Qt::red));
}

// The office switch alone is an unsaved change and leaves the preview as it is; a change of
// the configuration redraws it at once.
TEST(WasserzeichenModell, SchalterAenderungOhneNeueVorschau) {
    Aufbau a;
    a.geladen();
    const QImage vorher = *a.m().vorschau();
    a.m().setzeAn(!a.m().an());
    EXPECT_TRUE(a.m().geaendert());
    EXPECT_EQ(a.m().status().text, QStringLiteral("Ungespeicherte Änderungen"));
    EXPECT_EQ(*a.m().vorschau(), vorher);
    Wasserzeichen k = a.m().konfig();
    k.text.groesse = 12;
    a.m().setzeKonfig(k);
    EXPECT_NE(*a.m().vorschau(), vorher);
    a.m().verwerfen();
    EXPECT_FALSE(a.m().geaendert());
    EXPECT_EQ(*a.m().vorschau(), vorher);
}

// A save sends its snapshot: an edit during the save stays unsaved; "Gespeichert" for 1.4 s;
// a failure says "Erneut versuchen" with the sentence and keeps the form.
TEST(WasserzeichenModell, SpeichernMitSchnappschussUndFehler) {
    Aufbau a;
    a.daten.geladen = JSONWert::Objekt{
        {QStringLiteral("watermark_config"), JSONWert(JSONWert::Objekt{{QStringLiteral("tileGapPct"), 40}})}};
    a.geladen();
    EXPECT_EQ(a.m().konfig().kachelAbstand, 40);
    a.m().setzeAn(true);
    a.m().speichern();
    EXPECT_EQ(a.m().knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert")));
    Wasserzeichen k = a.m().konfig();
    k.rand = 9;
    a.m().setzeKonfig(k);
    a.vor();
    a.vor();  // the demo's save reads the settings again
    ASSERT_EQ(a.daten.gespeichert.size(), 1);
    EXPECT_TRUE(a.daten.gespeichert[0].an);
    EXPECT_FALSE(a.daten.gespeichert[0].logoPfad);
    const Wasserzeichen gesendet = Wasserzeichen::ausKonfiguration(a.daten.gespeichert[0].konfig);
    EXPECT_EQ(gesendet.rand, Wasserzeichen::standard().rand);
    EXPECT_EQ(gesendet.kachelAbstand, 40);
    EXPECT_EQ(a.m().knopf(), Knopfzustand::fertig(QStringLiteral("Gespeichert")));
    EXPECT_TRUE(a.m().geaendert());
    EXPECT_EQ(a.m().status().text, QStringLiteral("Ungespeicherte Änderungen"));
    a.vor(1390ms);
    EXPECT_EQ(a.m().knopf().fall(), Knopfzustand::Fall::fertig);
    a.vor(10ms);
    EXPECT_EQ(a.m().knopf(), Knopfzustand::bereit());

    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("wasserzeichenSpeichern"));
    a.m().speichern();
    a.vor();
    a.vor();
    EXPECT_EQ(a.m().knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(a.m().meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.m().status().symbol, QStringLiteral("exclamationmark.circle"));
    EXPECT_EQ(a.m().konfig().rand, 9);
    EXPECT_TRUE(a.m().geaendert());
    a.m().speichern();
    a.vor();
    a.vor();
    EXPECT_FALSE(a.m().geaendert());
    EXPECT_FALSE(a.m().meldung());
    // What the demo stored is what the page loads next.
    a.daten.geladen.reset();
    a.m().setzeAn(false);
    a.m().laden();
    a.vor();
    EXPECT_EQ(a.m().konfig().rand, 9);
    EXPECT_EQ(a.m().konfig().kachelAbstand, 40);
    EXPECT_TRUE(a.m().an());
    EXPECT_FALSE(a.m().geaendert());
}

// The page goes while the save waits for its answer (the save runs on in the state's scope,
// which outlives the page) and while "Gespeichert" stands (a wait in the page's own scope):
// either way the answer and the clock coming afterwards reach nothing.
TEST(WasserzeichenModell, EndeWaehrendSpeichernUndGespeichert) {
    for (const bool gespeichert : {false, true}) {
        SCOPED_TRACE(gespeichert ? "Gespeichert steht" : "Speichern wartet");
        Aufbau a;
        a.geladen();
        a.m().setzeAn(true);
        a.m().speichern();
        if (gespeichert) {
            a.vor();
            a.vor();
            ASSERT_EQ(a.m().knopf(), Knopfzustand::fertig(QStringLiteral("Gespeichert")));
            a.vor(500ms);
        }
        a.modell.reset();
        a.vor();
        a.vor();
        a.vor(2000ms);
        EXPECT_EQ(a.daten.gespeichert.size(), 1);
        EXPECT_EQ(a.aktionen.unbeendet(), 0);
    }
}

TEST(WasserzeichenModell, TextKuerzenFarbenUndProzente) {
    EXPECT_EQ(WasserzeichenModell::inhaltGekuerzt(QString(200, u'a')), QString(160, u'a'));
    const QString emoji = QString(159, u'a') + QString::fromUtf8("😀") + u'b';
    const QString gekuerzt = WasserzeichenModell::inhaltGekuerzt(emoji);
    EXPECT_EQ(gekuerzt.size(), 160);
    EXPECT_EQ(gekuerzt.back(), QChar::ReplacementCharacter);
    const QString ganz = QString(158, u'a') + QString::fromUtf8("😀");
    EXPECT_EQ(WasserzeichenModell::inhaltGekuerzt(ganz), ganz);

    for (const auto& [ein, aus] : std::vector<std::pair<const char*, const char*>>{
             {"#abc", "#aabbcc"}, {"#ABC", "#AABBCC"}, {"#a1b2c3", "#a1b2c3"}, {"abc", "abc"}, {"", ""}})
        EXPECT_EQ(WasserzeichenModell::hexAusgeschrieben(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;

    for (const auto& [wert, prozent] :
         std::vector<std::pair<double, int>>{{0.85, 85}, {0.05, 5}, {0.125, 13}, {0.8, 80}, {1, 100}})
        EXPECT_EQ(WasserzeichenModell::prozent(wert), prozent) << wert;

    // "#abc" shows as #aabbcc and stays stored as it is until a colour is picked; a text that
    // is no colour shows white.
    Aufbau a;
    a.geladen();
    Wasserzeichen k = a.m().konfig();
    k.text.farbe = QStringLiteral("#abc");
    a.m().setzeKonfig(k);
    EXPECT_EQ(a.m().textFarbe(), QColor(0xaa, 0xbb, 0xcc));
    EXPECT_EQ(a.m().konfig().text.farbe, QStringLiteral("#abc"));
    a.m().setzeTextFarbe(QColor(0x12, 0xAB, 0xEF));
    EXPECT_EQ(a.m().konfig().text.farbe, QStringLiteral("#12abef"));
    k.text.farbe = QStringLiteral("rot");
    a.m().setzeKonfig(k);
    EXPECT_EQ(a.m().textFarbe(), QColor(Qt::white));
    a.m().setzeInhalt(QString(200, u'x'));
    EXPECT_EQ(a.m().konfig().text.inhalt, QString(160, u'x'));
}

TEST(WasserzeichenModell, OhneKatalogZeigtSchluessel) {
    Aufbau a;
    a.katalog.reset();
    EXPECT_EQ(a.m().text(QStringLiteral("enableLabel")), QStringLiteral("enableLabel"));
    a.m().logoHochladen(QByteArray(WasserzeichenModell::logoMaxBytes + 1, 'x'));
    EXPECT_EQ(a.m().meldung(), QStringLiteral("logoMaxSize"));
}

TEST(WasserzeichenModell, ProbeBildIstMitgeliefert) {
    const auto& probe = WasserzeichenModell::probeBild();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->size(), QSize(1600, 1067));
    EXPECT_EQ(&probe, &WasserzeichenModell::probeBild());
}

// The page offscreen: the states, sliders with their value texts, the anchor grid, the logo
// and text controls, the save bar.
TEST(WasserzeichenAnsicht, FormularUndSteuerelemente) {
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau a;
    a.daten.geladen = JSONWert::Objekt{
        {QStringLiteral("watermark_enabled"), true},
        {QStringLiteral("watermark_config"),
         JSONWert(JSONWert::Objekt{
             {QStringLiteral("opacity"), 0.85},
             {QStringLiteral("text"),
              JSONWert(JSONWert::Objekt{{QStringLiteral("enabled"), true}, {QStringLiteral("color"), u"#abc"}})}})}};
    WasserzeichenAnsicht seite(a.m(), a.uhr);
    seite.resize(520, 1600);
    seite.show();
    const auto kind = [&](const QString& n) {
        auto* w = seite.findChild<QWidget*>(n);
        EXPECT_NE(w, nullptr) << n.toStdString();
        return w;
    };
    EXPECT_TRUE(kind(QStringLiteral("wasserzeichenLaedt"))->isVisible());
    a.vor();
    ASSERT_TRUE(kind(QStringLiteral("wasserzeichenFormular"))->isVisible());
    EXPECT_EQ(seite.windowTitle(), a.katalog->text(QStringLiteral("settingsTitle")));

    // Opacity 0.85 reads "85 %"; one step down stores 0.8.
    auto* deckkraft = qobject_cast<QSlider*>(kind(QStringLiteral("wzLogoDeckkraft")));
    EXPECT_EQ(qobject_cast<QLabel*>(kind(QStringLiteral("wzLogoDeckkraftWert")))->text(), QStringLiteral("85 %"));
    EXPECT_EQ(qobject_cast<QLabel*>(kind(QStringLiteral("wzLogoGroesseWert")))->text(), QStringLiteral("16 %"));
    deckkraft->setValue(deckkraft->value() - 1);
    EXPECT_DOUBLE_EQ(a.m().konfig().deckkraft, 0.8);
    EXPECT_EQ(qobject_cast<QLabel*>(kind(QStringLiteral("wzLogoDeckkraftWert")))->text(), QStringLiteral("80 %"));
    EXPECT_TRUE(seite.property("zurueckGesperrt").toBool());
    auto* speichern = qobject_cast<QAbstractButton*>(kind(QStringLiteral("wzSpeichern")));
    EXPECT_TRUE(speichern->isEnabled());

    // The anchor grid: row 2, column 0 is "bottom-left"; tiled dims it and marks nothing.
    auto* zelle = qobject_cast<QAbstractButton*>(kind(QStringLiteral("wzLogoAnker-bottom-left")));
    auto* alt = qobject_cast<QAbstractButton*>(kind(QStringLiteral("wzLogoAnker-bottom-right")));
    EXPECT_TRUE(alt->isChecked());
    QTest::mouseClick(zelle, Qt::LeftButton);
    EXPECT_EQ(a.m().konfig().anker, QStringLiteral("bottom-left"));
    EXPECT_TRUE(zelle->isChecked());
    EXPECT_FALSE(alt->isChecked());
    qobject_cast<QCheckBox*>(kind(QStringLiteral("wzLogoAnkerKachel")))->click();
    EXPECT_TRUE(a.m().konfig().gekachelt);
    EXPECT_FALSE(kind(QStringLiteral("wzLogoAnker"))->isEnabled());
    // The grid dims to 0.4 with the gentle motion on the clock.
    auto* dimmung = qobject_cast<QGraphicsOpacityEffect*>(kind(QStringLiteral("wzLogoAnker"))->graphicsEffect());
    ASSERT_NE(dimmung, nullptr);
    a.uhr.vorstellen(60ms);
    Uebergang::alleNachziehen();
    EXPECT_GT(dimmung->opacity(), 0.4);
    EXPECT_LT(dimmung->opacity(), 1.0);
    a.uhr.vorstellen(2000ms);
    Uebergang::alleNachziehen();
    EXPECT_DOUBLE_EQ(dimmung->opacity(), 0.4);
    EXPECT_FALSE(zelle->isChecked());
    EXPECT_EQ(a.m().konfig().anker, QStringLiteral("bottom-left"));
    qobject_cast<QCheckBox*>(kind(QStringLiteral("wzLogoAnkerKachel")))->click();
    EXPECT_TRUE(zelle->isChecked());

    // The logo part off hides its controls and keeps their values.
    qobject_cast<QCheckBox*>(kind(QStringLiteral("wzLogoAn")))->click();
    EXPECT_FALSE(kind(QStringLiteral("wzLogoDetails"))->isVisible());
    EXPECT_DOUBLE_EQ(a.m().konfig().deckkraft, 0.8);
    qobject_cast<QCheckBox*>(kind(QStringLiteral("wzLogoAn")))->click();
    EXPECT_TRUE(kind(QStringLiteral("wzLogoDetails"))->isVisible());

    // No logo at all: "uploadLogo", no exposé button, the "noLogoBody" footer.
    auto* waehlen = qobject_cast<QAbstractButton*>(kind(QStringLiteral("wzLogoWaehlen")));
    EXPECT_EQ(waehlen->text(), a.katalog->text(QStringLiteral("uploadLogo")));
    EXPECT_FALSE(kind(QStringLiteral("wzExposeLogo"))->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(kind(QStringLiteral("wzAbschnittLogoFuss")))->text(),
              a.katalog->text(QStringLiteral("noLogoBody")));

    // The text field keeps 160 units; the colour well shows #aabbcc and stores the pick.
    auto* feld = qobject_cast<QLineEdit*>(kind(QStringLiteral("wzTextInhalt")));
    feld->clear();
    QTest::keyClicks(feld, QString(170, u'w'));
    EXPECT_EQ(feld->text(), QString(160, u'w'));
    EXPECT_EQ(a.m().konfig().text.inhalt, QString(160, u'w'));
    Dialoge::Vorgabe::farbe(QColor(0x10, 0x20, 0x30));
    qobject_cast<QAbstractButton*>(kind(QStringLiteral("wzTextFarbe")))->click();
    EXPECT_EQ(a.m().konfig().text.farbe, QStringLiteral("#102030"));
    qobject_cast<AuswahlPille*>(kind(QStringLiteral("wzTextSchrift")))->waehlen(QStringLiteral("mono"));
    EXPECT_EQ(a.m().konfig().text.schrift, QStringLiteral("mono"));

    // The office switch off: the preview dims with the gentle motion on the clock, passing
    // through the values between, and ends dimmed.
    QWidget* vorschau = kind(QStringLiteral("wzVorschau"));
    const auto mitte = [&] {
        Uebergang::alleNachziehen();
        return vorschau->grab().toImage().pixelColor(vorschau->width() / 2, vorschau->height() / 2);
    };
    const QColor hell = mitte();
    auto* an = qobject_cast<QCheckBox*>(kind(QStringLiteral("wzAn")));
    EXPECT_TRUE(an->isChecked());
    an->click();
    EXPECT_FALSE(a.m().an());
    EXPECT_EQ(mitte(), hell);
    a.uhr.vorstellen(60ms);
    const QColor unterwegs = mitte();
    a.uhr.vorstellen(2000ms);
    const QColor gedimmt = mitte();
    EXPECT_NE(gedimmt, hell);
    EXPECT_NE(unterwegs, hell);
    EXPECT_NE(unterwegs, gedimmt);
    EXPECT_EQ(mitte(), gedimmt);

    // Saving: "Gespeichert", then "Alles gespeichert" and a disabled button.
    QTest::mouseClick(speichern, Qt::LeftButton);
    a.vor();
    a.vor();
    EXPECT_EQ(qobject_cast<QLabel*>(kind(QStringLiteral("wzStatus")))->text(), QStringLiteral("Alles gespeichert"));
    EXPECT_FALSE(seite.property("zurueckGesperrt").toBool());
    a.vor(1400ms);
    EXPECT_FALSE(speichern->isEnabled());
    ASSERT_EQ(a.daten.gespeichert.size(), 1);
    EXPECT_FALSE(a.daten.gespeichert[0].an);

    // A logo picked in the file dialog is uploaded; "Verwerfen" takes it back.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("logo.png"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(Qt::red));
    f.close();
    Dialoge::Vorgabe::dateien({datei});
    waehlen->click();
    EXPECT_FALSE(waehlen->isEnabled());
    // The file is read on a worker thread, then uploaded on the test clock.
    ASSERT_TRUE(bis([&] {
        a.vor();
        return waehlen->isEnabled();
    }));
    EXPECT_EQ(waehlen->text(), a.katalog->text(QStringLiteral("uploadOther")));
    EXPECT_TRUE(seite.property("zurueckGesperrt").toBool());
    seite.verwerfen();
    EXPECT_FALSE(a.m().logoPfad());
    EXPECT_EQ(waehlen->text(), a.katalog->text(QStringLiteral("uploadLogo")));
    EXPECT_EQ(feld->text(), QString(160, u'w'));
    Dialoge::Vorgabe::zuruecksetzen();
}

// The load runs when the page becomes current: a repeated show event keeps the edits, a page
// put aside and shown again loads anew; a failed load shows "Nicht geladen".
TEST(WasserzeichenAnsicht, LadenWennAktuell) {
    Aufbau a;
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("exposeEinstellungenLaden"));
    WasserzeichenAnsicht seite(a.m(), a.uhr);
    seite.resize(520, 900);
    seite.show();
    a.vor();
    ASSERT_TRUE(seite.findChild<QWidget*>(QStringLiteral("wasserzeichenFehler"))->isVisible());
    EXPECT_EQ(seite.findChild<QLabel*>(QStringLiteral("wasserzeichenFehlerText"))->text(),
              RivurFehler::keinNetz().meldung());
    seite.hide();
    seite.show();
    a.vor();
    ASSERT_EQ(a.m().ansicht(), WasserzeichenModell::Ansicht::formular);
    a.m().setzeAn(!a.m().an());
    QShowEvent nochmal;
    QCoreApplication::sendEvent(&seite, &nochmal);
    a.vor();
    EXPECT_TRUE(a.m().geaendert());
    seite.hide();
    seite.show();
    a.vor();
    EXPECT_FALSE(a.m().geaendert());
}

// The drawing renders the text, its shadow and the logo once and places them on every tile: the
// result is the same as drawing each piece in place (one position drawn by hand here), and a
// tiled part repeats exactly the pixels of the single one.
TEST(Wasserzeichen, StueckeWieAnOrtGezeichnet) {
    constexpr int W = 800, H = 500;
    Wasserzeichen w;
    w.anker = QStringLiteral("top-left");
    w.hinterlegt = true;
    w.deckkraft = 0.7;
    w.text.an = true;
    w.text.inhalt = QStringLiteral("Ägy ©");
    w.text.anker = QStringLiteral("top-left");
    w.text.fett = false;
    w.text.hinterlegt = true;
    w.text.deckkraft = 0.8;
    w.text.farbe = QStringLiteral("#ffcc00");
    w.text.rand = 10;
    w.text.groesse = 6;
    QImage logo(60, 30, QImage::Format_ARGB32_Premultiplied);
    logo.fill(QColor(20, 40, 200));

    const auto malen = [&](const Wasserzeichen& z, const std::optional<QImage>& l) {
        QImage b = grund(W, H);
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        z.zeichnen(p, l, W, H);
        return b;
    };

    // By hand, as each piece is drawn in place.
    QImage hand = grund(W, H);
    {
        QPainter p(&hand);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const auto hinterlegen = [&p](QRectF r, double g, double grenze, double deckkraft) {
            r.adjust(-g, -g, g, g);
            const double radius = std::max(0.0, std::min({r.width() / 2, grenze, r.height() / 2}));
            p.save();
            p.setOpacity(0.5 * deckkraft);
            QPainterPath pfad;
            pfad.addRoundedRect(r, radius, radius);
            p.fillPath(pfad, QColor::fromRgbF(0, 0, 0, 0.55));
            p.restore();
        };
        // Logo: 16 % of 800 = 128 × 64 at the margin 32.
        hinterlegen(QRectF(32, 32, 128, 64), 14, 13, 0.7);
        p.save();
        p.setOpacity(0.7);
        p.drawImage(QRectF(32, 32, 128, 64), logo);
        p.restore();
        // Text: 48 px at the margin 80.
        QFont schrift(QStringLiteral("HelveticaNeue"));
        schrift.setPixelSize(48);
        schrift.setBold(false);
        schrift.setStyleHint(QFont::SansSerif);
        const QFontMetricsF masse(schrift);
        const double tw = std::ceil(masse.horizontalAdvance(w.text.inhalt));
        hinterlegen(QRectF(80, 80, tw, std::ceil(1.2 * 48)), 13, 12, 0.8);
        p.save();
        p.setOpacity(0.8);
        p.setFont(schrift);
        p.setPen(QColor::fromRgbF(0, 0, 0, 0.45));
        p.drawText(QPointF(80, 80 + masse.ascent() - 2), w.text.inhalt);
        p.setPen(QColor(0xff, 0xcc, 0x00));
        p.drawText(QPointF(80, 80 + masse.ascent()), w.text.inhalt);
        p.restore();
    }
    const QImage einzeln = malen(w, logo);
    EXPECT_LE(abweichung(einzeln, hand), 3);

    // Tiled: the first tile of each part lies at its margin, like the single one.
    Wasserzeichen k = w;
    k.gekachelt = true;
    k.text.gekachelt = true;
    k.kachelAbstand = 60;
    const QImage gekachelt = malen(k, logo);
    const QRect erstesLogo(32 - 14, 32 - 14, 128 + 28, 64 + 28);
    EXPECT_EQ(gekachelt.copy(erstesLogo), einzeln.copy(erstesLogo));

    // On a plain ground every tile is the same pixels: the next logo column (step 128 + 480)
    // and the next text column (step 96 + 96 + the text's width) repeat the first.
    const auto flach = [&](const Wasserzeichen& z) {
        QImage b(W, H, QImage::Format_RGB32);
        b.fill(QColor(90, 120, 90));
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        z.zeichnen(p, logo, W, H);
        return b;
    };
    Wasserzeichen nurLogo = k;
    nurLogo.text.an = false;
    const QImage logos = flach(nurLogo);
    EXPECT_EQ(logos.copy(erstesLogo), logos.copy(erstesLogo.translated(608, 0)));
    EXPECT_NE(logos.copy(erstesLogo), logos.copy(erstesLogo.translated(300, 0)));
    Wasserzeichen nurText = k;
    nurText.logoAn = false;
    const QImage texte = flach(nurText);
    QFont schrift(QStringLiteral("HelveticaNeue"));
    schrift.setPixelSize(48);
    schrift.setStyleHint(QFont::SansSerif);
    const int tw = int(std::ceil(QFontMetricsF(schrift).horizontalAdvance(w.text.inhalt)));
    const QRect ersterText(80 - 17, 80 - 17, tw + 34, 58 + 34);
    EXPECT_EQ(texte.copy(ersterText), texte.copy(ersterText.translated(192 + tw, 0)));
}

// The preview's row-by-row drawing gives the pixels of copying the photo and drawing over it, also
// for tiles cut by the edges; kept pieces follow a changed opacity, and a preview drawn over the
// last one gives the same pixels as one drawn anew.
TEST(Wasserzeichen, UeberGrundWieDarueberGezeichnet) {
    constexpr int W = 700, H = 433;
    const QImage foto = grund(W, H).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage logo(90, 40, QImage::Format_ARGB32_Premultiplied);
    logo.fill(QColor(20, 40, 200, 160));
    const auto darueber = [&](const Wasserzeichen& z) {
        QImage b = foto;
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        z.zeichnen(p, logo, W, H);
        return b;
    };
    Wasserzeichen gekachelt;
    gekachelt.gekachelt = gekachelt.hinterlegt = true;
    gekachelt.kachelAbstand = 7;
    gekachelt.text = {true, QStringLiteral("Ägy © Büro"), QStringLiteral("center"), 9,    0.6,
                      4,    QStringLiteral("#33aa77"),    QStringLiteral("serif"),  true, true,
                      true};
    Wasserzeichen ecken = gekachelt;
    ecken.gekachelt = ecken.text.gekachelt = false;
    ecken.anker = QStringLiteral("top-left");
    ecken.rand = 0;
    ecken.text.anker = QStringLiteral("bottom-right");
    ecken.text.rand = 0;
    ecken.text.groesse = 30;
    Wasserzeichen nurText = ecken;
    nurText.logoAn = false;
    nurText.text.hinterlegt = false;
    for (const Wasserzeichen& z : {gekachelt, ecken, nurText}) {
        Wasserzeichen::Stuecke stuecke;
        QImage bild;
        z.zeichnenUeber(bild, foto, logo, &stuecke);
        ASSERT_EQ(bild.size(), foto.size());
        EXPECT_EQ(bild, darueber(z)) << z.anker.toStdString();
        Wasserzeichen blasser = z;
        blasser.deckkraft = 0.3;
        blasser.text.deckkraft = 0.35;
        z.zeichnenUeber(bild, foto, logo, &stuecke);
        blasser.zeichnenUeber(bild, foto, logo, &stuecke);
        EXPECT_EQ(bild, darueber(blasser)) << z.anker.toStdString();
        EXPECT_NE(bild, darueber(z));
        // Drawn over the last preview: tiles that moved leave the photo where they were; a copy
        // held elsewhere keeps its pixels; a preview painted on since is composed whole.
        Wasserzeichen anders = blasser;
        anders.text.groesse += 5;
        anders.groesse += 10;
        const QImage gehalten = bild;
        anders.zeichnenUeber(bild, foto, logo, &stuecke);
        EXPECT_EQ(bild, darueber(anders)) << z.anker.toStdString();
        EXPECT_EQ(gehalten, darueber(blasser));
        {
            QPainter p(&bild);
            p.fillRect(QRect(0, 0, W, H), Qt::red);
        }
        anders.zeichnenUeber(bild, foto, logo, &stuecke);
        EXPECT_EQ(bild, darueber(anders)) << z.anker.toStdString();
    }
}

// A tile is composed from the parts that do not change with its opacity; for every opacity the
// page offers (and a few it does not), in several colours, with and without backdrop and
// antialiasing, that gives exactly the pixels of painting it at that opacity.
TEST(Wasserzeichen, KachelGemischtWieGemalt) {
    const auto glyphen = [](const QColor& farbe) {
        QImage b(230, 60, QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::transparent);
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f;
        f.setPixelSize(40);
        f.setBold(true);
        p.setFont(f);
        p.setPen(farbe);
        p.drawText(QPointF(3, 45), QStringLiteral("Ägy © Büro"));
        return b;
    };
    const auto schatten = [](const QImage& g) {
        QImage s(g.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                s.setPixel(x, y, qRgba(0, 0, 0, (qAlpha(g.pixel(x, y)) * 115 + 127) / 255));
        return s;
    };
    QImage logo(120, 50, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(20, 40, 200, 170));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2.5, 1.5, 70, 47));
        p.fillRect(QRect(80, 10, 40, 30), QColor(240, 200, 60));
    }
    logo = logo.scaled(97, 41, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QList<double> deckkraefte;
    for (int p = 10; p <= 100; p += 5) deckkraefte.append(p / 100.0);
    deckkraefte << 0.05 << 0.123 << 0.999;
    using Bau = Wasserzeichen::Kachelbau;
    const QRect textRahmen = QRect(0, 0, 236, 58).adjusted(-17, -17, 17, 17);
    for (const QColor& farbe : {QColor(Qt::white), QColor(Qt::black), QColor(0x33, 0xaa, 0x77), QColor(255, 0, 128)}) {
        const QImage g = glyphen(farbe);
        const QList<Bau::Lage> lagen{{schatten(g), QPoint(-3, -5)}, {g, QPoint(-3, -2)}};
        for (const auto hinweise :
             {QPainter::RenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing), QPainter::RenderHints()}) {
            const Bau mitGrund(textRahmen, Bau::Grund{QRectF(0, 0, 236, 58), 17, 20.5}, lagen, hinweise);
            const Bau ohneGrund(QRect(-3, -5, 230, 63), std::nullopt, lagen, hinweise);
            const Bau logoKachel(QRect(-11, -11, 119, 63), Bau::Grund{QRectF(0, 0, 97, 41), 11, 8.2},
                                 {{logo, QPoint(0, 0)}}, hinweise);
            for (const Bau* bau : {&mitGrund, &ohneGrund, &logoKachel})
                for (double d : deckkraefte) {
                    const QImage gemalt = bau->malen(d);
                    ASSERT_FALSE(gemalt.isNull());
                    ASSERT_EQ(bau->mischen(d), gemalt) << farbe.name().toStdString() << " " << d;
                }
        }
    }
    // The opacity is really applied: two opacities give different tiles.
    const Bau bau(textRahmen, Bau::Grund{QRectF(0, 0, 236, 58), 17, 20.5}, {{glyphen(Qt::white), QPoint(0, 0)}},
                  QPainter::Antialiasing);
    EXPECT_NE(bau.mischen(0.5), bau.mischen(0.55));
}

// A text whose line would be wider than the image inside its margins shrinks to fit, at any
// image size; a text that fits keeps its size.
TEST(Wasserzeichen, TextBleibtImBild) {
    struct Fall {
        const char* name;
        QByteArray text;
    };
    const Fall faelle[] = {
        {"Büro, unten rechts", R"({"enabled":true,"content":"© Musterbüro Zovadadove","anchor":"bottom-right",
                                   "sizePct":4,"backdrop":true})"},
        {"groesste Schrift", R"({"enabled":true,"content":"© Musterbüro Zovadadove","anchor":"bottom-right",
                                 "sizePct":30,"backdrop":true})"},
        {"Mitte, ohne Grund", R"({"enabled":true,"content":"Ein ziemlich langer Hinweis im Bild","anchor":"center",
                                  "sizePct":12,"bold":false})"},
    };
    for (const Fall& f : faelle) {
        for (const QSize groesse : {QSize(320, 240), QSize(4000, 3000)}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(groesse.width()));
            const Wasserzeichen w =
                Wasserzeichen::ausKonfiguration(JSONWert::lesen(R"({"logoEnabled":false,"text":)" + f.text + "}"));
            QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
            bild.fill(QColor(128, 128, 128));
            {
                QPainter p(&bild);
                p.setRenderHint(QPainter::Antialiasing);
                w.zeichnen(p, std::nullopt, groesse.width(), groesse.height());
            }
            // The columns of half the margin at either edge stay untouched; something is drawn.
            const int m = int(std::round(groesse.width() * 0.04));
            int gezeichnet = 0;
            bool amRand = false;
            for (int y = 0; y < bild.height(); ++y) {
                const auto* z = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
                for (int x = 0; x < bild.width(); ++x) {
                    if (z[x] == qRgb(128, 128, 128)) continue;
                    ++gezeichnet;
                    amRand = amRand || x < m / 2 || x >= bild.width() - m / 2;
                }
            }
            EXPECT_GT(gezeichnet, 0);
            EXPECT_FALSE(amRand);
        }
    }
}
