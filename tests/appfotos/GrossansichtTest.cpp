#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/GrossansichtModell.h"
#include "teile/ZoomFlaeche.h"
#include "daten/BildDaten.h"
#include "daten/BildLadeDaten.h"
#include "design/Darstellung.h"
#include "design/Uebergang.h"
#include "kern/RivurFehler.h"
#include "kern/Versprechen.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Addresses by entry, asked for through the asynchronous lookup.
class Adressen final : public BildDaten {
public:
    QMap<QString, BildAdressen> eintraege;
    int gefragt = 0;
    std::optional<BildAdressen> adressen(const QString& e) const override {
        if (auto it = eintraege.find(e); it != eintraege.end()) return *it;
        return std::nullopt;
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString e, Abbruch) override {
        ++gefragt;
        co_return adressen(e);
    }
};

// Answers each address with an image of its own width, a failure, or a wait the test ends.
class Lader final : public BildLadeDaten {
public:
    QMap<QString, int> breiten;  // address → image width; missing: fails with keinNetz
    QMap<QString, Versprechen<QImage>> haengt;
    QStringList gefragt;  // "<address>@<side>"
    QCoro::Task<QImage> laden(QUrl adresse, double breite, double, Abbruch abbruch) override {
        gefragt << adresse.toString() + QLatin1Char('@') + QString::number(int(breite));
        if (haengt.contains(adresse.toString())) co_return co_await haengt[adresse.toString()].warten(abbruch);
        if (!breiten.contains(adresse.toString())) throw RivurFehler::keinNetz();
        QImage bild(breiten[adresse.toString()], breiten[adresse.toString()] * 3 / 4, QImage::Format_RGB32);
        bild.fill(Qt::gray);
        co_return bild;
    }
    std::optional<QImage> ausSpeicher(const QUrl&, double, double) const override { return std::nullopt; }
    QCoro::Task<QByteArray> daten(QUrl, Abbruch) override { co_return QByteArray(); }
    QCoro::Task<void> vorladen(QUrl, Abbruch) override { co_return; }
};

GrossZiel ziel(int anzahl, QString start = QStringLiteral("b0")) {
    GrossZiel z{QStringLiteral("Fotos"), {}, std::move(start)};
    for (int i = 0; i < anzahl; ++i)
        z.bilder.append({QStringLiteral("b%1").arg(i), QStringLiteral("p%1").arg(i),
                         QStringLiteral("Foto %1").arg(i + 1),
                         i == 1 ? std::optional<QString>(QStringLiteral("Blick in den Garten")) : std::nullopt});
    return z;
}

}  // namespace

// Paging by the model's one rule: counter, the ends without wrap-around, an unknown start,
// and `gewechselt` once per change and never for the start.
TEST(Grossansicht, BlaetternZaehlerUndEnden) {
    Adressen a;
    Lader l;
    struct Fall {
        int anzahl;
        QString start;
        QList<int> schritte;
        QString zaehler;
        bool zurueck, weiter;
        int wechsel;
    };
    const QList<Fall> faelle = {
        {12, QStringLiteral("b2"), {}, QStringLiteral("3 / 12"), true, true, 0},
        {12, QStringLiteral("b0"), {-1}, QStringLiteral("1 / 12"), false, true, 0},
        {12, QStringLiteral("b11"), {+1}, QStringLiteral("12 / 12"), true, false, 0},
        {12, QStringLiteral("gibtsnicht"), {+1}, QStringLiteral("2 / 12"), true, true, 1},
        {3, QStringLiteral("b0"), {+1, +1, +1, -1}, QStringLiteral("2 / 3"), true, true, 3},
        {1, QStringLiteral("b0"), {+1, -1}, QString(), false, false, 0},
    };
    for (const Fall& f : faelle) {
        GrossansichtModell m(ziel(f.anzahl, f.start), a, l);
        QSignalSpy wechsel(&m, &GrossansichtModell::gewechselt);
        for (int s : f.schritte) m.blaettern(s);
        EXPECT_EQ(m.zaehler(), f.zaehler) << f.start.toStdString();
        EXPECT_EQ(m.kannZurueck(), f.zurueck) << f.start.toStdString();
        EXPECT_EQ(m.kannWeiter(), f.weiter) << f.start.toStdString();
        EXPECT_EQ(wechsel.count(), f.wechsel) << f.start.toStdString();
    }
    GrossansichtModell m(ziel(12, QStringLiteral("b2")), a, l);
    EXPECT_EQ(m.zaehlerZugaenglich(), QStringLiteral("Bild 3 von 12"));
}

// The dialog: arrow keys page and pass on at the ends, buttons disabled at 0.35, a click on
// the image toggles the bars, Escape only while they show, the window's close always.
TEST(Grossansicht, TastenLeistenUndSchliessen) {
    Adressen a;
    Lader l;
    for (int i = 0; i < 3; ++i) {
        const QString u = QStringLiteral("file:///b%1.jpg").arg(i);
        a.eintraege[QStringLiteral("p%1").arg(i)] = {QUrl(u), QUrl(u)};
        l.breiten[u] = 800;
    }
    TestUhr uhr;
    GrossansichtModell m(ziel(3), a, l);
    QSignalSpy wechsel(&m, &GrossansichtModell::gewechselt);
    Grossansicht g(m, uhr);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    EXPECT_GE(g.width(), 720);
    auto* zurueck = g.findChild<RunderKnopf*>(QStringLiteral("grossZurueck"));
    auto* weiter = g.findChild<RunderKnopf*>(QStringLiteral("grossWeiter"));
    auto* zaehler = g.findChild<QLabel*>(QStringLiteral("grossZaehler"));
    auto* text = g.findChild<QLabel*>(QStringLiteral("grossBeschreibung"));
    EXPECT_FALSE(zurueck->isEnabled());
    EXPECT_DOUBLE_EQ(zurueck->deckkraft(), 0.35);
    EXPECT_FALSE(text->isVisible());

    QKeyEvent links(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&g, &links);
    EXPECT_FALSE(links.isAccepted());
    QKeyEvent rechts(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&g, &rechts);
    EXPECT_TRUE(rechts.isAccepted());
    EXPECT_EQ(zaehler->text(), QStringLiteral("2 / 3"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("Blick in den Garten"));
    QTest::mouseClick(weiter, Qt::LeftButton);
    EXPECT_FALSE(weiter->isEnabled());
    EXPECT_EQ(wechsel.count(), 2);
    EXPECT_EQ(wechsel.last().first().toString(), QStringLiteral("b2"));

    // The page of the shown image loads; a click on it hides the bars.
    QVERIFY(bis([&] { return g.seite()->modell().geladen().has_value(); }));
    ZoomFlaeche* flaeche = g.seite()->flaeche();
    // Paging cross-faded: the page before stays under the new one until the fade ends.
    EXPECT_EQ(g.findChildren<GrossBildSeite*>().size(), 2);
    uhr.vorstellen(std::chrono::milliseconds(200));
    Uebergang::alleNachziehen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g.findChildren<GrossBildSeite*>(), QList<GrossBildSeite*>{g.seite()});
    QTest::mouseClick(flaeche->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(m.leiste());
    // The bars fade out on the short curve and are hidden at its end.
    auto* schliessen = g.findChild<RunderKnopf*>(QStringLiteral("grossSchliessen"));
    EXPECT_TRUE(schliessen->isVisible());
    uhr.vorstellen(std::chrono::milliseconds(100));
    Uebergang::alleNachziehen();
    EXPECT_TRUE(schliessen->isVisible());
    uhr.vorstellen(std::chrono::milliseconds(100));
    Uebergang::alleNachziehen();
    EXPECT_FALSE(schliessen->isVisible());
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_TRUE(g.isVisible());
    QTest::mouseClick(flaeche->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(m.leiste());
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());

    // With the bars hidden the window's close still closes.
    GrossansichtModell m2(ziel(1), a, l);
    Grossansicht g2(m2, uhr);
    g2.show();
    m2.leisteUmschalten();
    g2.reject();
    EXPECT_TRUE(g2.isVisible());
    g2.close();
    EXPECT_FALSE(g2.isVisible());
    // One image: no counter, no paging buttons, both arrows passed on.
    EXPECT_FALSE(m2.blaettern(+1));
    EXPECT_FALSE(m2.blaettern(-1));
}

// The page's loading order and its failures.
TEST(Grossansicht, SeiteLaden) {
    struct Fall {
        const char* name;
        std::optional<BildAdressen> adressen;
        QMap<QString, int> breiten;
        std::optional<int> breite;  // the image shown at the end
        std::optional<QString> fehler;
        QStringList gefragt;
    };
    const QUrl voll(QStringLiteral("file:///voll.jpg"));
    const QUrl klein(QStringLiteral("file:///klein.jpg"));
    const QString v = voll.toString(), k = klein.toString();
    const QString keinNetz = RivurFehler::keinNetz().meldung();
    const QList<Fall> faelle = {
        {"beide", BildAdressen{voll, klein}, {{v, 4000}, {k, 600}}, 4000, {}, {k + "@640", v + "@4096"}},
        {"vorschauFehlt", BildAdressen{voll, klein}, {{v, 4000}}, 4000, {}, {k + "@640", v + "@4096"}},
        {"vollFehlt", BildAdressen{voll, klein}, {{k, 600}}, 600, {}, {k + "@640", v + "@4096"}},
        {"nichts",
         BildAdressen{voll, klein},
         {},
         {},
         GrossBildSeiteModell::nichtGeladen + keinNetz,
         {k + "@640", v + "@4096"}},
        {"gleich", BildAdressen{voll, voll}, {{v, 4000}}, 4000, {}, {v + "@4096"}},
        {"keineAdresse", std::nullopt, {}, {}, GrossBildSeiteModell::nichtDa, {}},
    };
    for (const Fall& f : faelle) {
        Adressen a;
        Lader l;
        if (f.adressen) a.eintraege[QStringLiteral("p")] = *f.adressen;
        l.breiten = f.breiten;
        GrossBildSeiteModell m({QStringLiteral("1"), QStringLiteral("p"), QStringLiteral("Foto 1"), {}}, a, l);
        m.laden();
        QVERIFY(bis([&] { return m.fehler() || (m.geladen() && l.gefragt.size() == f.gefragt.size()); }));
        QTest::qWait(1);
        EXPECT_EQ(m.geladen() ? std::optional<int>(m.geladen()->width()) : std::nullopt, f.breite) << f.name;
        EXPECT_EQ(m.fehler(), f.fehler) << f.name;
        EXPECT_EQ(l.gefragt, f.gefragt) << f.name;
    }
}

// A retry asks the data source again; a cancelled load (page gone) changes nothing.
TEST(Grossansicht, NochmalUndAbbruch) {
    Adressen a;
    Lader l;
    GrossBildSeiteModell m({QStringLiteral("1"), QStringLiteral("p"), QStringLiteral("Foto 1"), {}}, a, l);
    m.laden();
    QVERIFY(bis([&] { return m.fehler().has_value(); }));
    a.eintraege[QStringLiteral("p")] = {QUrl(QStringLiteral("file:///x")), QUrl(QStringLiteral("file:///x"))};
    l.breiten[QStringLiteral("file:///x")] = 100;
    m.nochmal();
    EXPECT_FALSE(m.fehler());
    QVERIFY(bis([&] { return m.geladen().has_value(); }));
    EXPECT_EQ(a.gefragt, 2);
    EXPECT_EQ(m.versuch(), 1);

    Adressen a2;
    Lader l2;
    a2.eintraege[QStringLiteral("p")] = {QUrl(QStringLiteral("file:///h")), QUrl(QStringLiteral("file:///h"))};
    l2.haengt[QStringLiteral("file:///h")] = {};
    auto m2 = std::make_unique<GrossBildSeiteModell>(
        GrossZiel::Bild{QStringLiteral("1"), QStringLiteral("p"), QStringLiteral("Foto 1"), {}}, a2, l2);
    QSignalSpy geaendert(m2.get(), &GrossBildSeiteModell::geaendert);
    m2->laden();
    QVERIFY(bis([&] { return l2.gefragt.size() == 1; }));
    m2->laden();  // a second run cancels the first
    QVERIFY(bis([&] { return l2.gefragt.size() == 2; }));
    l2.haengt[QStringLiteral("file:///h")].scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
    QTest::qWait(5);
    // Only the second run reports; the cancelled one is quiet.
    EXPECT_EQ(geaendert.count(), 1);
    EXPECT_TRUE(m2->fehler().has_value());
    // A page that went while loading: its answer lands nowhere.
    l2.haengt[QStringLiteral("file:///h")] = {};
    m2->laden();
    QVERIFY(bis([&] { return l2.gefragt.size() == 3; }));
    m2.reset();
    l2.haengt[QStringLiteral("file:///h")].erfuellen(QImage(10, 10, QImage::Format_RGB32));
    QTest::qWait(5);
}

// The zoom surface's geometry: fit, maximum, double click around the point and back,
// centring, a resize refits, a swap within 0.02 of the aspect keeps the zoom.
TEST(Grossansicht, ZoomGeometrie) {
    TestUhr uhr;
    ZoomFlaeche z(uhr);
    z.wenigBewegung = [] { return true; };
    z.resize(1000, 800);
    z.show();
    QImage gross(4000, 2000, QImage::Format_RGB32);
    gross.fill(Qt::red);
    z.zeigen(gross);
    EXPECT_EQ(z.rahmen(), QSizeF(1000, 500));
    EXPECT_DOUBLE_EQ(z.vergroesserung(), 1);
    EXPECT_DOUBLE_EQ(z.hoechsteVergroesserung(), 8);
    // Smaller than the viewport vertically: centred.
    EXPECT_DOUBLE_EQ(z.ausschnitt().y(), -150);

    const QPointF punkt(250, 400);
    const QPointF dokument = z.ausschnitt().topLeft() + punkt / z.vergroesserung();
    QMouseEvent doppel(QEvent::MouseButtonDblClick, punkt, z.viewport()->mapToGlobal(punkt), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(z.viewport(), &doppel);
    EXPECT_DOUBLE_EQ(z.vergroesserung(), 2.5);
    const QRectF a = z.ausschnitt();
    EXPECT_NEAR(a.x() + punkt.x() / 2.5, dokument.x(), 1e-9);
    EXPECT_DOUBLE_EQ(a.height(), 320);
    EXPECT_GE(a.y(), 0);  // 500 high at 2.5 fills the viewport
    // Preview-to-full within 0.02: zoom kept; another aspect: refit.
    QImage fast(4010, 2000, QImage::Format_RGB32);
    z.zeigen(fast);
    EXPECT_DOUBLE_EQ(z.vergroesserung(), 2.5);
    EXPECT_EQ(z.ausschnitt(), a);
    z.zeigen(fast);  // the same image again does nothing
    EXPECT_DOUBLE_EQ(z.vergroesserung(), 2.5);
    z.doppelKlick(punkt);
    EXPECT_DOUBLE_EQ(z.vergroesserung(), 1);

    z.zoomen(2.5, punkt, false);
    z.resize(900, 800);
    EXPECT_DOUBLE_EQ(z.vergroesserung(), 1);
    EXPECT_DOUBLE_EQ(z.rahmen().width(), 900);
    QImage quadrat(1000, 1000, QImage::Format_RGB32);
    z.zeigen(quadrat);
    EXPECT_EQ(z.rahmen(), QSizeF(800, 800));
    EXPECT_DOUBLE_EQ(z.hoechsteVergroesserung(), 4);
    EXPECT_DOUBLE_EQ(z.ausschnitt().x(), -50);

    // Animated on the clock without reduce motion; pans stay inside the frame.
    z.wenigBewegung = [] { return false; };
    z.doppelKlick({450, 400});
    EXPECT_TRUE(z.zoomtNoch());
    uhr.vorstellen(std::chrono::seconds(2));
    EXPECT_DOUBLE_EQ(z.vergroesserung(), 2.5);
    z.verschieben({-100000, -100000});
    EXPECT_DOUBLE_EQ(z.ausschnitt().right(), 800);
    EXPECT_DOUBLE_EQ(z.ausschnitt().bottom(), 800);
}

// Panning at rest copies from one magnified picture, made once for the magnification (and not
// at every paint); what it paints is what smoothly scaling the image there gives.
TEST(Grossansicht, ZoomMaltAusEinemVergroessertenBild) {
    TestUhr uhr;
    ZoomFlaeche z(uhr);
    z.wenigBewegung = [] { return true; };
    z.resize(400, 300);
    z.show();
    QImage bild(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb(x * 255 / 1600, y * 255 / 1200, ((x / 37 + y / 29) % 2) * 200));
    z.zeigen(bild);
    z.zoomen(2.5, {200, 150}, false);
    QImage ziel(400, 300, QImage::Format_ARGB32_Premultiplied);
    auto malen = [&] {
        ziel.fill(Qt::black);
        QPainter p(&ziel);
        z.malen(p);
    };
    malen();  // the view alone at first
    z.rollen({0, 0});
    malen();  // panned out of it: now the whole magnified frame
    const qint64 vorlage = z.vergroessert().cacheKey();
    ASSERT_FALSE(z.vergroessert().isNull());
    for (int i = 0; i < 25; ++i) {
        z.rollen({(i % 5) * 60.0, (i / 5) * 45.0});
        malen();
        EXPECT_EQ(z.vergroessert().cacheKey(), vorlage) << i;
    }

    // The same pixels as the image scaled smoothly into the view (to rounding).
    z.rollen({40, 30});
    malen();
    QImage erwartet(400, 300, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&erwartet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double skala = 1600.0 / z.rahmen().width() / 2.5;
        p.drawImage(QRectF(0, 0, 400, 300), bild, QRectF(40 * 2.5 * skala, 30 * 2.5 * skala, 400 * skala, 300 * skala));
    }
    int abweichend = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb a = ziel.pixel(x, y), b = erwartet.pixel(x, y);
            abweichend += std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
                          std::abs(qBlue(a) - qBlue(b)) > 8;
        }
    EXPECT_LT(abweichend, 400 * 300 / 100);

    // Another magnification makes it anew.
    z.zoomen(3.0, {200, 150}, false);
    malen();
    EXPECT_NE(z.vergroessert().cacheKey(), vorlage);
}

// The counter rolls to its new number with the press motion: at the start it still shows the
// old number, at the end only the new one; under reduce motion it changes at once. Its text and
// spoken name are the new ones at once.
TEST(Grossansicht, ZaehlerRollt) {
    for (const bool reduziert : {false, true}) {
        Darstellung::aktuell().setzeWenigerBewegung(reduziert);
        Adressen a;
        Lader l;
        TestUhr uhr;
        GrossansichtModell m(ziel(3), a, l);
        Grossansicht g(m, uhr);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        Uebergang::alleAbschliessen();
        auto* zaehler = g.findChild<QLabel*>(QStringLiteral("grossZaehler"));
        const QImage vorher = zaehler->grab().toImage();
        auto rollt = [&] {
            const QList<Uebergang*> alle = zaehler->findChildren<Uebergang*>();
            return std::any_of(alle.cbegin(), alle.cend(),
                               [](const Uebergang* u) { return u->laeuft() && u->animation() == Bewegung::druck(); });
        };
        ASSERT_TRUE(m.blaettern(+1));
        EXPECT_EQ(zaehler->text(), QStringLiteral("2 / 3"));
        EXPECT_EQ(zaehler->accessibleName(), QStringLiteral("Bild 2 von 3"));
        EXPECT_EQ(rollt(), !reduziert);
        if (!reduziert) {
            EXPECT_EQ(zaehler->grab().toImage(), vorher);
        }
        uhr.vorstellen(std::chrono::seconds(1));
        Uebergang::alleNachziehen();
        EXPECT_FALSE(rollt());
        EXPECT_NE(zaehler->grab().toImage(), vorher) << reduziert;
    }
    Darstellung::aktuell().setzeWenigerBewegung(false);
}
