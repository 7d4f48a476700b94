// Writes one picture per component and scheme into <build>/galerie/ for a person to look at.

#include "DesignTest.h"

#include "design/AuswahlPille.h"
#include "design/Eingabe.h"
#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/Kennzahl.h"
#include "design/Knopftext.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Saves and restores the application's palette around the test and holds what the pictures share:
// the output folder and the clock handed to the animated components. ablegen() takes a finished
// widget tree, so a test only has to build one and pass it on.
class GalerieTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        RivurSchrift::registrieren();
        ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/../galerie");
        QDir().mkpath(ordner);
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        // The palette has to be read before anwenden() gets the application, so that TearDown()
        // can put back the state from before the test.
        m_vorher = app->palette();
        darstellung().anwenden(*app);
    }
    void TearDown() override {
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        // Cuts every connection from the appearance object to the application. This comes before
        // the palette is set back, so that a later change of scheme cannot reach the application
        // through a connection left over from this test.
        QObject::disconnect(&darstellung(), nullptr, app, nullptr);
        app->setPalette(m_vorher);
        DesignTest::TearDown();
    }

    // Shows `inhalt` on the screen background, paints it and writes <name>-<scheme>.png.
    void ablegen(const QString& name, QWidget* inhalt, QSize groesse, bool gold = false) {
        // The background lives on the stack and becomes the parent of the content, so the content
        // is deleted when this function returns. Callers pass a widget made with new and must not
        // touch it afterwards.
        RivurGrund grund(gold);
        auto* spalte = new QVBoxLayout(&grund);
        spalte->setContentsMargins(24, 24, 24, 24);
        inhalt->setParent(&grund);
        spalte->addWidget(inhalt);
        grund.resize(groesse);
        grund.show();
        // Let the repaint timers of finished animations run out (they switch the shake effect off).
        QTest::qWait(50);
        // Brings the layout up to date before painting, so that the picture does not depend on
        // whether a pending layout request has been handled yet.
        grund.layout()->activate();
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        grund.render(&bild);
        // The scheme is read from the appearance object, not passed in: "pille" becomes
        // pille-hell.png or pille-dunkel.png. The arguments are filled in together, so a percent
        // sign in the folder's path is not taken for a placeholder.
        const QString datei =
            QStringLiteral("%1/%2-%3.png")
                .arg(ordner, name, darstellung().dunkel() ? QStringLiteral("dunkel") : QStringLiteral("hell"));
        // A failed assertion leaves only this function, not the calling test: the colour check is
        // skipped and the test goes on with the next picture.
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
        // Not a blank picture: more than the background colours.
        QSet<QRgb> farben;
        // Every third pixel in both directions is enough to count colours: a picture of 480 by 300
        // gives 160 times 100 samples.
        for (int y = 0; y < bild.height(); y += 3)
            for (int x = 0; x < bild.width(); x += 3) farben.insert(bild.pixel(x, y));
        EXPECT_GT(farben.size(), 20) << datei.toStdString();
        grund.hide();
    }

    static QLabel* titel(const QString& t, QWidget* eltern) {
        auto* l = new QLabel(t, eltern);
        l->setFont(RivurSchrift::fussnote());
        leise(l);
        return l;
    }

    QString ordner;
    // Moves only when a test advances it. The components get it at construction; as a member it
    // outlives them, since ablegen() deletes each tree before it returns.
    TestUhr uhr;
    QPalette m_vorher;
};

// Each scope below builds one tree, hands it to ablegen() and thereby gives it up. The clock is
// not reset between scopes or schemes; it just runs on.
TEST_F(GalerieTest, Components) {
    for (bool d : {false, true}) {
        // The scheme is set before anything is built, because some content takes its colour at
        // construction, such as the symbol pixmaps at the end, and would not follow a later
        // change.
        dunkel(d);
        darstellung().setzeWenigerTransparenz(false);

        {  // Background with and without the gold glow.
            auto* leer = new QWidget;
            auto* s = new QVBoxLayout(leer);
            auto* t = new QLabel(QStringLiteral("Willkommen zurück"), leer);
            t->setFont(RivurSchrift::serif(28, Textstil::titel1));
            s->addWidget(t);
            s->addStretch();
            ablegen(QStringLiteral("grund-gold"), leer, QSize(640, 400), true);
            // A bare widget as content leaves nothing but the background to see, for comparison
            // with the gold one.
            ablegen(QStringLiteral("grund"), new QWidget, QSize(640, 400));
        }
        {  // Glass, tinted glass, the opaque form, cards and a glowing card.
            auto* w = new QWidget;
            auto* g = new QGridLayout(w);
            // Made without a parent: adding it to the grid, which already belongs to w, makes w
            // its parent and owner. The same holds for the other surfaces here.
            auto* glas = new GlasFlaeche(GlasFlaeche::Form::kapsel);
            glas->setMinimumSize(200, 44);
            auto* getoent = new GlasFlaeche(GlasFlaeche::Form::rechteck, 16);
            getoent->setzeTint(RivurFarbe::goldSchimmer.mit(0.18));
            getoent->setMinimumSize(200, 80);
            auto* kreis = new GlasFlaeche(GlasFlaeche::Form::kreis);
            kreis->setFixedSize(44, 44);
            auto* karte = new Karte(16, 16);
            auto* kl = new QVBoxLayout(karte);
            kl->addWidget(new QLabel(QStringLiteral("Karte mit 16 Radius und 16 Abstand")));
            auto* gluehend = new Karte(16, 16);
            gluehend->setzeGoldGluehen(true);
            gluehend->setMinimumSize(260, 120);
            g->addWidget(titel(QStringLiteral("Glas"), w), 0, 0);
            g->addWidget(glas, 1, 0);
            g->addWidget(kreis, 1, 1);
            g->addWidget(titel(QStringLiteral("Glas getönt"), w), 2, 0);
            g->addWidget(getoent, 3, 0);
            g->addWidget(titel(QStringLiteral("Karte"), w), 4, 0);
            g->addWidget(karte, 5, 0);
            g->addWidget(titel(QStringLiteral("Karte mit Gold"), w), 4, 1);
            g->addWidget(gluehend, 5, 1);
            ablegen(QStringLiteral("glas-karte"), w, QSize(640, 420));
        }
        {  // The same with reduce transparency.
            // Switched back at the end of this scope. The reset at the top of the loop runs just
            // once per scheme, so without the switch back all following pictures of this scheme
            // would show the opaque form too.
            darstellung().setzeWenigerTransparenz(true);
            auto* w = new QWidget;
            auto* g = new QVBoxLayout(w);
            auto* glas = new GlasFlaeche(GlasFlaeche::Form::kapsel);
            glas->setMinimumSize(200, 44);
            g->addWidget(titel(QStringLiteral("Glas undurchsichtig"), w));
            g->addWidget(glas);
            // The 2 matches the value paired with "Woche" in the list of entries.
            g->addWidget(new AuswahlPille({{1, QStringLiteral("Tag")}, {2, QStringLiteral("Woche")}}, 2, uhr, w));
            g->addWidget(new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Speichern"), uhr, w));
            g->addStretch();
            ablegen(QStringLiteral("undurchsichtig"), w, QSize(480, 300), true);
            darstellung().setzeWenigerTransparenz(false);
        }
        {  // Button styles and their states.
            auto* w = new QWidget;
            auto* g = new QVBoxLayout(w);
            g->addWidget(new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Objekt anlegen"), uhr, w));
            auto* gedrueckt = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Gedrückt"), uhr, w);
            g->addWidget(gedrueckt);
            auto* aus = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Deaktiviert"), uhr, w);
            aus->setEnabled(false);
            g->addWidget(aus);
            // This layout has no parent until addLayout() below hands it to the column; its
            // buttons are given w directly and so have an owner from the start.
            auto* zeile = new QHBoxLayout;
            auto* druck = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Filter"), uhr, w);
            druck->setzeSymbol(QStringLiteral("line.3.horizontal.decrease"));
            auto* verweis = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Passwort vergessen?"), uhr, w);
            farbeBinden(verweis, RivurFarbe::gold);
            auto* symbol = new RivurKnopf(RivurKnopf::Stil::verweis, QString(), uhr, w);
            symbol->setzeSymbol(QStringLiteral("xmark"));
            zeile->addWidget(druck);
            zeile->addWidget(verweis);
            zeile->addWidget(symbol);
            zeile->addStretch();
            g->addLayout(zeile);
            // Pressed and not released, so the button is still held down when the picture is
            // taken. The clock then moves on half a second, past the first moment of the press.
            QTest::mousePress(gedrueckt, Qt::LeftButton);
            uhr.vorstellen(500ms);
            ablegen(QStringLiteral("knoepfe"), w, QSize(480, 300));
        }
        {  // Working-state button in its four states.
            auto* w = new QWidget;
            auto* g = new QVBoxLayout(w);
            auto* bereit = new Zustandsknopf(QStringLiteral("Anmelden"), Knopfzustand::bereit(), {}, uhr, w);
            auto* arbeitet = new Zustandsknopf(QStringLiteral("Anmelden"),
                                               Knopfzustand::arbeitet(QStringLiteral("Wird angemeldet …")), {}, uhr, w);
            // This button and the next start out ready and are switched with setzeZustand() below,
            // so they pass through a change of state, while the working one is constructed in its
            // state.
            auto* fertig = new Zustandsknopf(QStringLiteral("Sichern"), Knopfzustand::bereit(), {}, uhr, w);
            auto* fehler = new Zustandsknopf(QStringLiteral("Senden"), Knopfzustand::bereit(), {}, uhr, w);
            for (auto* k : {bereit, arbeitet, fertig, fehler}) g->addWidget(k);
            fertig->setzeZustand(Knopfzustand::fertig(QStringLiteral("Gesichert")));
            fehler->setzeZustand(Knopfzustand::fehler(QStringLiteral("Senden fehlgeschlagen")));
            // The clock moves on in two steps, 2300 ms in all since the changes of state. The
            // picture shows the buttons as they look that long afterwards, not in the middle of
            // the change.
            uhr.vorstellen(300ms);
            uhr.vorstellen(2000ms);
            ablegen(QStringLiteral("zustandsknopf"), w, QSize(420, 300));
        }
        {  // Pill picker.
            auto* w = new QWidget;
            auto* g = new QVBoxLayout(w);
            g->addWidget(new AuswahlPille(
                {{1, QStringLiteral("Tag")}, {2, QStringLiteral("Woche")}, {3, QStringLiteral("Monat")}}, 2, uhr, w));
            g->addWidget(new AuswahlPille({{1, QStringLiteral("Aktiv")}, {2, QStringLiteral("Erledigt")}}, 1, uhr, w));
            // The selected entry is the one with the longest caption, so the picture shows how the
            // picker shares 420 pixels, less the margins, between unequal entries.
            g->addWidget(new AuswahlPille({{1, QStringLiteral("Schwärzen")},
                                           {2, QStringLiteral("Verpixeln")},
                                           {3, QStringLiteral("Sehr lange Beschriftung")}},
                                          3, uhr, w));
            ablegen(QStringLiteral("pille"), w, QSize(420, 220));
        }
        {  // Badges, on the background and on a photo.
            auto* w = new QWidget;
            auto* g = new QGridLayout(w);
            const TestStand staende[] = {TestStand::online, TestStand::entwurf, TestStand::offMarket,
                                         TestStand::archiviert, TestStand::gesperrt};
            auto* foto = new QLabel(w);
            QImage bild(300, 60, QImage::Format_RGB32);
            {
                // The painter sits in a scope of its own so that it has finished with the image
                // before the image is turned into a pixmap. A new QImage holds undefined pixels;
                // the gradient fills the whole rectangle, so none of them remain.
                QPainter p(&bild);
                QLinearGradient v(0, 0, 300, 60);
                v.setColorAt(0, QColor(96, 140, 170));
                v.setColorAt(1, QColor(210, 180, 130));
                p.fillRect(bild.rect(), v);
            }
            foto->setPixmap(QPixmap::fromImage(bild));
            // A layout on the label itself puts the badges on top of its pixmap, as children of
            // the photo.
            auto* fotoZeile = new QHBoxLayout(foto);
            // The left alignment keeps each badge at its own width instead of stretching it to its
            // column. The count must match the array, and the photo below spans the same five
            // columns.
            for (int i = 0; i < 5; ++i) g->addWidget(StandEtikett::fuer(staende[i], false, w), 0, i, Qt::AlignLeft);
            fotoZeile->addWidget(StandEtikett::fuer(TestStand::online, true, foto));
            fotoZeile->addWidget(StandEtikett::fuer(TestStand::gesperrt, true, foto));
            fotoZeile->addStretch();
            g->addWidget(foto, 1, 0, 1, 5);
            ablegen(QStringLiteral("etiketten"), w, QSize(560, 180));
        }
        {  // Form blocks and sheet buttons.
            auto* w = new QWidget;
            auto* g = new QVBoxLayout(w);
            auto* inhalt = new QWidget;
            auto* il = new QVBoxLayout(inhalt);
            auto* strasse = new QLineEdit;
            platzhalter(strasse, QStringLiteral("Straße und Hausnummer"));
            auto* titelFeld = feldMitTitel(strasse, QStringLiteral("Adresse"));
            // The title is looked up by its object name inside the wrapper that feldMitTitel()
            // returns; if that name changes there, findChild() gives null here.
            feldTitel(titelFeld->findChild<QWidget*>(QStringLiteral("feldTitel")));
            il->addWidget(titelFeld);
            auto* fehler = new QLabel(QStringLiteral("Bitte eine Postleitzahl angeben."));
            fehlerFarbe(fehler);
            il->addWidget(fehler);
            g->addWidget(formAbschnitt(QStringLiteral("Lage"), inhalt, w));
            auto* leiste = new QHBoxLayout;
            leiste->addWidget(new BlattSchliessen(QStringLiteral("Abbrechen"), {}, w));
            leiste->addStretch();
            leiste->addWidget(new BlattSichern(QStringLiteral("Sichern"), false, {}, uhr, w));
            leiste->addWidget(new BlattSichern(QStringLiteral("Sichern"), true, {}, uhr, w));
            g->addLayout(leiste);
            g->addWidget(new ZeilenLabel(QStringLiteral("info.circle"), QStringLiteral("Impressum"), w));
            g->addWidget(new ZeilenLabel(QStringLiteral("lock.shield"), QStringLiteral("Datenschutz"), w));
            ablegen(QStringLiteral("formular"), w, QSize(480, 320));
        }
        {  // Captions that fit.
            auto* w = new QWidget;
            auto* g = new QGridLayout(w);
            const QFont schrift = RivurSchrift::stil(Textstil::untertitel, QFont::Medium);
            const QFont kleiner = RivurSchrift::stil(Textstil::fussnote, QFont::Medium);
            int zeile = 0;
            // One row per width. The fixed width keeps the grid from giving a caption more room,
            // so in the last row the same text has to make do with 80 pixels instead of 220.
            for (int breite : {220, 120, 80}) {
                auto* eins = new Knopftext(QStringLiteral("Besichtigung planen"), schrift, kleiner, 1, w);
                eins->setFixedWidth(breite);
                auto* zwei = new Knopftext(QStringLiteral("Standard-Checkliste laden"), schrift, kleiner, 2, w);
                zwei->setFixedWidth(breite);
                g->addWidget(titel(QString::number(breite) + QStringLiteral(" px"), w), zeile, 0);
                g->addWidget(eins, zeile, 1);
                g->addWidget(zwei, zeile, 2);
                ++zeile;
            }
            ablegen(QStringLiteral("knopftext"), w, QSize(560, 200));
        }
        {  // Metrics.
            auto* w = new QWidget;
            auto* g = new QGridLayout(w);
            // Spans the three columns that the small metrics below fill.
            g->addWidget(new Kennzahl(1234, QStringLiteral("Objekte"), 76, uhr, w), 0, 0, 1, 3);
            g->addWidget(
                new KleineKennzahl(QStringLiteral("Online"), 42, QStringLiteral("checkmark.circle"), {}, uhr, w), 1, 0);
            g->addWidget(new KleineKennzahl(QStringLiteral("Entwürfe"), 7, QStringLiteral("doc.text"), {}, uhr, w), 1,
                         1);
            // No value instead of a number: the picture shows the metric without a count, which is
            // not the same as zero.
            g->addWidget(
                new KleineKennzahl(QStringLiteral("Anfragen"), std::nullopt, QStringLiteral("tray"), {}, uhr, w), 1, 2);
            ablegen(QStringLiteral("kennzahlen"), w, QSize(520, 260));
        }
        {  // Every registered symbol.
            auto* w = new QWidget;
            auto* g = new QGridLayout(w);
            g->setSpacing(6);
            QStringList namen = Symbole::namen();
            // Sorted, so a symbol's place in the picture does not depend on the order in which
            // namen() lists them.
            namen.sort();
            int i = 0;
            for (const QString& n : namen) {
                auto* l = new QLabel(w);
                // The colour is resolved now and painted into the pixmap, so it fits only the
                // scheme set at the top of the loop.
                l->setPixmap(QPixmap::fromImage(Symbole::bild(n, QSize(20, 20), RivurFarbe::text.jetzt())));
                l->setToolTip(n);
                // Sixteen symbols to a row: number 17, counted from zero, lands in row 1, column
                // 1.
                g->addWidget(l, i / 16, i % 16);
                ++i;
            }
            ablegen(QStringLiteral("symbole"), w, QSize(520, 400));
        }
    }
}

}  // namespace
