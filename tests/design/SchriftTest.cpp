/*
 * Checks the design tokens, fonts, form parts and symbols against the current appearance, partly
 * through reported properties and partly by painting widgets into images and measuring pixels. The
 * tests change text size, scheme or transparency through the shared darstellung() and expect
 * widgets that already exist to follow. Font registration is state of the whole process:
 * intermediate faces and the serif stay registered after a test, so the font tests leave usable
 * faces behind and do not count on a fresh start. Symbols are compared with a drawing made
 * directly from their SVG file.
 */
#include "DesignTest.h"

#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zwischenschnitt.h"

#include <QAccessible>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

class SchriftTest : public DesignTest {};

TEST_F(SchriftTest, SpacingRadiusAndTargetTokens) {
    // Gathered into one list so that a single comparison pins the whole scale, and a changed token
    // shows up next to its neighbours.
    const qreal abstaende[] = {Abstand::xxs, Abstand::xs,  Abstand::s,    Abstand::m,    Abstand::l,
                               Abstand::xl,  Abstand::xxl, Abstand::xxxl, Abstand::xxxxl};
    EXPECT_EQ(std::vector<qreal>(std::begin(abstaende), std::end(abstaende)),
              (std::vector<qreal>{4, 8, 12, 16, 20, 24, 32, 40, 48}));
    const qreal radien[] = {Radius::l, Radius::xl, Radius::m, Radius::s, Radius::m2};
    EXPECT_EQ(std::vector<qreal>(std::begin(radien), std::end(radien)), (std::vector<qreal>{20, 32, 16, 10, 16}));
    const qreal ziele[] = {Ziel::s, Ziel::l, Ziel::m};
    EXPECT_EQ(std::vector<qreal>(std::begin(ziele), std::end(ziele)), (std::vector<qreal>{28, 44, 36}));
}

TEST_F(SchriftTest, FontTokensFollowTheTextSize) {
    EXPECT_EQ(RivurSchrift::titel().weight(), QFont::DemiBold);
    EXPECT_EQ(RivurSchrift::ueberschrift().weight(), QFont::DemiBold);
    EXPECT_EQ(RivurSchrift::textBetont().weight(), QFont::Medium);
    EXPECT_EQ(RivurSchrift::etikett().weight(), QFont::Medium);
    EXPECT_EQ(RivurSchrift::text().pixelSize(), 13);
    EXPECT_LT(RivurSchrift::etikett().pixelSize(), RivurSchrift::text().pixelSize());
    EXPECT_GT(RivurSchrift::titel().pixelSize(), RivurSchrift::text().pixelSize());
    // From here on just the direction of the change is checked for the text fonts, so the scaling
    // table can be tuned without touching this test.
    darstellung().setzeTextgroesse(Textgroesse::ax1);
    EXPECT_GT(RivurSchrift::text().pixelSize(), 13);
    EXPECT_GT(RivurSchrift::serif(28, Textstil::titel1).pixelSize(), 28);
    // The number font does not follow the text size and ignores the text style.
    EXPECT_EQ(RivurSchrift::zahl(40).pixelSize(), 40);
    EXPECT_EQ(RivurSchrift::zahl(40).weight(), QFont::Light);
}

// Where the system family has no face between regular and bold (DejaVu Sans on the test
// machines), the kit makes medium and semibold faces from the regular one: a label drawn medium
// carries more ink than a regular one and less than a semibold one, and semibold less than bold.
TEST_F(SchriftTest, MediumAndSemiboldAreDrawnBetweenRegularAndBold) {
    // A precondition of all that follows: on a machine whose system family brings its own medium
    // or semibold face, the test stops here.
    ASSERT_TRUE(Zwischenschnitt::fehlenSie());
    const QList<QByteArray> schnitte = Zwischenschnitt::machen();
    ASSERT_EQ(schnitte.size(), 2);
    // Registered as one collection, the tables both faces hold alike stored once.
    const QByteArray sammlung = Zwischenschnitt::sammlung(schnitte);
    EXPECT_TRUE(sammlung.startsWith("ttcf"));
    EXPECT_LT(sammlung.size(), schnitte[0].size() + schnitte[1].size());
    // One entry that is no font spoils the whole collection: the result is empty, not a collection
    // of the remaining face.
    EXPECT_TRUE(Zwischenschnitt::sammlung({schnitte[0], QByteArray("kein Schnitt")}).isEmpty());
    ASSERT_TRUE(Zwischenschnitt::registrieren(schnitte));
    // Ink of a label: the sum of how dark each pixel is.
    auto tinte = [](QFont::Weight w, Textstil stil) {
        // Black on white makes 255 minus the grey value the ink of a pixel: 0 for untouched
        // background, 255 for full black, and values between for smoothed edges.
        QLabel l(QStringLiteral("Übersicht 2 Anfragen, Ärger"));
        l.setFont(RivurSchrift::stil(stil, w));
        QPalette p = l.palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l.setPalette(p);
        const QImage b = malenAuf(l, QSize(300, 40), Qt::white);
        qint64 summe = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) summe += 255 - qGray(b.pixel(x, y));
        return summe;
    };
    for (const Textstil stil : {Textstil::beschriftung, Textstil::text, Textstil::titel3}) {
        SCOPED_TRACE(int(stil));
        // Each step up in weight must bring over 5 % more ink: with 100000 for regular, medium
        // needs more than 105000. A bare greater-than would also pass on rounding noise, or on a
        // slightly wider face of the same thickness.
        const qint64 regulaer = tinte(QFont::Normal, stil), mittel = tinte(QFont::Medium, stil),
                     halbfett = tinte(QFont::DemiBold, stil), fett = tinte(QFont::Bold, stil);
        EXPECT_GT(mittel, regulaer * 105 / 100);
        EXPECT_GT(halbfett, mittel * 105 / 100);
        EXPECT_GT(fett, halbfett * 105 / 100);
    }
    // QFontInfo tells which face was really chosen, while the QFont itself would just repeat the
    // weight asked for.
    EXPECT_EQ(QFontInfo(RivurSchrift::textBetont()).weight(), QFont::Medium);
    EXPECT_EQ(QFontInfo(RivurSchrift::titel()).weight(), QFont::DemiBold);
    // Made and registered again, the earlier faces give way: one face per weight.
    ASSERT_TRUE(Zwischenschnitt::registrieren(Zwischenschnitt::machen()));
    const QString familie = QFontInfo(RivurSchrift::text()).family();
    // Counts the upright styles of medium weight. If the second registration had left the first
    // faces in place, the family could list the weight twice.
    int mittlere = 0;
    for (const QString& s : QFontDatabase::styles(familie))
        mittlere += QFontDatabase::weight(familie, s) == QFont::Medium && !QFontDatabase::italic(familie, s);
    EXPECT_EQ(mittlere, 1);
    // Hostile or foreign tables make nothing: no outlines, a cut glyph table, weights outside.
    const QRawFont regulaer = Zwischenschnitt::systemSchnitt(QFont::Normal);
    // Hands out the real tables of the regular face. The failing cases below wrap it and spoil a
    // single table, leaving the others as they are.
    const auto echt = [&](const char* tag) { return regulaer.fontTable(tag); };
    // The control case: the same source, family and strength do build at weight 500, so each
    // refusal below comes from the one input that was changed.
    EXPECT_TRUE(Zwischenschnitt::bauen(echt, familie, 500, 0.06).has_value());
    // The limits themselves are refused too: 400 and 700 are the existing regular and bold, and a
    // made face must lie strictly between them.
    for (const int w : {400, 700, 900}) EXPECT_FALSE(Zwischenschnitt::bauen(echt, familie, w, 0.06).has_value());
    // qstrcmp gives 0 for equal strings, so each tag except glyf gets its real table and glyf gets
    // an empty one.
    EXPECT_FALSE(Zwischenschnitt::bauen([&](const char* t) { return qstrcmp(t, "glyf") ? echt(t) : QByteArray(); },
                                        familie, 500, 0.06));
    EXPECT_FALSE(Zwischenschnitt::bauen(
        [&](const char* t) { return qstrcmp(t, "glyf") ? echt(t) : echt(t).left(echt(t).size() / 2); }, familie, 500,
        0.06));
    // Eight bytes of loca hold two long or four short glyph offsets, far fewer than the font's
    // glyphs need, so the builder must notice the missing entries instead of reading past the end.
    EXPECT_FALSE(Zwischenschnitt::bauen([&](const char* t) { return qstrcmp(t, "loca") ? echt(t) : echt(t).left(8); },
                                        familie, 500, 0.06));
}

// The faces registered from their file are read from one mapping of it, whichever weights are
// drawn: the font database's own way mapped the whole file once per face.
TEST_F(SchriftTest, FacesFromTheirFileShareOneMapping) {
    ASSERT_TRUE(Zwischenschnitt::fehlenSie());
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("Schnitte.ttc"));
    {
        // The inner block closes the file, so its contents are flushed to disk before
        // registrierenAus reads them.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // write returns -1 on failure and 0 for an empty collection; the lower bound stops the
        // test in both cases, before the file is registered.
        ASSERT_GT(f.write(Zwischenschnitt::sammlung(Zwischenschnitt::machen())), 10000);
    }
    ASSERT_TRUE(Zwischenschnitt::registrierenAus(datei));
    // Drawing in both weights makes the font engine open both faces. Counting the mappings without
    // this could pass simply because a face had not been loaded yet.
    for (const QFont::Weight w : {QFont::Medium, QFont::DemiBold}) {
        QLabel l(QStringLiteral("Übersicht 2 Anfragen"));
        l.setFont(RivurSchrift::stil(Textstil::text, w));
        malenAuf(l, QSize(200, 24), Qt::white);
        EXPECT_EQ(QFontInfo(l.font()).weight(), w);
    }
    // Linux lists each mapped region of the process here, one per line with the file's path at the
    // end.
    QFile karte(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(karte.open(QIODevice::ReadOnly));
    // The list holds raw bytes, so the path is compared in the file system's encoding and not as a
    // QString.
    const QByteArray pfad = QFile::encodeName(datei);
    int abbildungen = 0;
    for (const QByteArray& zeile : karte.readAll().split('\n')) abbildungen += zeile.endsWith(pfad);
    EXPECT_EQ(abbildungen, 1);
    // The faces made in memory again, as the other tests expect them.
    ASSERT_TRUE(Zwischenschnitt::registrieren(Zwischenschnitt::machen()));
}

TEST_F(SchriftTest, SerifRegistrationOnceAndRetriedWhenTheFileIsMissing) {
    // Cleared by hand because an earlier test or the fixture may have registered the serif
    // already, and then the call with the missing file would prove nothing.
    RivurSchrift::registriert = false;
    // A file that cannot be loaded must leave the flag false; if it were set here, the next call
    // would return without registering anything.
    RivurSchrift::registrieren(QStringLiteral(":/schriften/gibt-es-nicht.ttf"));
    EXPECT_FALSE(RivurSchrift::registriert);
    const int vorher = int(QFontDatabase::families().size());
    RivurSchrift::registrieren();
    EXPECT_TRUE(RivurSchrift::registriert);
    EXPECT_TRUE(QFontDatabase::families().contains(RivurSchrift::serifFamilie));
    const int nachEinmal = int(QFontDatabase::families().size());
    RivurSchrift::registrieren();
    EXPECT_EQ(QFontDatabase::families().size(), nachEinmal);
    // Not strictly greater: the family may have been in the database before the flag was cleared,
    // in which case registering it again adds no new name.
    EXPECT_GE(nachEinmal, vorher);
    EXPECT_EQ(QFontInfo(RivurSchrift::serif(28, Textstil::titel1)).family(), RivurSchrift::serifFamilie);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/schriften/OFL.txt")));
}

TEST_F(SchriftTest, RowLabelTitlesStartAtTheSamePlace) {
    // Two symbols of different width: if the title were placed after the symbol's own width, the
    // two labels would start at different columns.
    ZeilenLabel schmal(QStringLiteral("info.circle"), QStringLiteral("Impressum"));
    ZeilenLabel breit(QStringLiteral("square.split.2x1"), QStringLiteral("Datenschutz"));
    // The title starts at 24 + 8 whatever the symbol; paint both and find the first text pixel.
    auto ersterText = [&](ZeilenLabel& l) {
        // The scan begins at column 28, inside the 8 px gap after the 24 px symbol column, so a
        // title that starts too early is found and fails the lower bound of 32. The upper bound of
        // 34 leaves room for the blank space a letter carries on its left.
        const QImage b = malenAuf(l, QSize(200, 24), Qt::white);
        for (int x = 28; x < 200; ++x)
            for (int y = 0; y < 24; ++y)
                if (abstand(pixel(b, x, y), RivurFarbe::text.fuer(false)) < 120) return x;
        return -1;
    };
    const int a = ersterText(schmal), b = ersterText(breit);
    EXPECT_GE(a, 32);
    EXPECT_LE(a, 34);
    EXPECT_GE(b, 32);
    EXPECT_LE(b, 34);
}

TEST_F(SchriftTest, FieldTitleIsSmallAndQuiet) {
    QLabel l(QStringLiteral("Straße"));
    feldTitel(&l);
    EXPECT_EQ(l.font().weight(), QFont::Medium);
    EXPECT_EQ(l.palette().color(QPalette::WindowText), RivurFarbe::textBlass.fuer(false));
    dunkel();
    EXPECT_EQ(l.palette().color(QPalette::WindowText), RivurFarbe::textBlass.fuer(true));  // follows the scheme
}

// Fonts set once on a widget follow a later change of the user's text size.
TEST_F(SchriftTest, FontsSetOnWidgetsFollowALaterTextSizeChange) {
    QLabel titel(QStringLiteral("Straße"));
    feldTitel(&titel);
    TestUhr uhr;
    RivurKnopf haupt(RivurKnopf::Stil::haupt, QStringLiteral("Speichern"), uhr);
    // Read before the change, as both widgets are kept and not built again: what is tested is that
    // their existing fonts are replaced.
    const int titelVorher = titel.font().pixelSize(), hauptVorher = haupt.font().pixelSize();
    darstellung().setzeTextgroesse(Textgroesse::ax2);
    EXPECT_GT(titel.font().pixelSize(), titelVorher);
    EXPECT_EQ(titel.font().pixelSize(), RivurSchrift::stil(Textstil::fussnote).pixelSize());
    EXPECT_EQ(titel.font().weight(), QFont::Medium);
    EXPECT_GT(haupt.font().pixelSize(), hauptVorher);
    // Compares the whole font, not just its size, so a family or weight lost while following the
    // text size would show as well.
    EXPECT_EQ(haupt.font(), RivurKnopf::hauptSchrift());
}

class EingabeTest : public DesignTest {};

TEST_F(EingabeTest, SectionHeaderIsQuietAndAlwaysPresent) {
    // The section comes back without a parent, so the test owns it, and deleting it takes its
    // children along.
    std::unique_ptr<QWidget> a(formAbschnitt(QString(), new QLineEdit));
    auto* kopf = a->findChild<QLabel*>(QStringLiteral("formAbschnittKopf"));
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(kopf->text(), QString());
    // isVisibleTo asks whether the label would show once its section does; isVisible would be
    // false here, since the section is never shown.
    EXPECT_TRUE(kopf->isVisibleTo(a.get()));
    EXPECT_EQ(kopf->textFormat(), Qt::PlainText);
    EXPECT_EQ(kopf->palette().color(QPalette::WindowText), RivurFarbe::textLeise.fuer(false));
    // In the type of the form card's and the account pages' section headers.
    EXPECT_EQ(kopf->font().pixelSize(), RivurSchrift::fussnote().pixelSize());
    // A title with markup must come out as typed, because it may hold text that is not meant to be
    // formatted.
    std::unique_ptr<QWidget> b(formAbschnitt(QStringLiteral("<b>Adresse</b>"), new QLineEdit));
    EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("formAbschnittKopf"))->text(), QStringLiteral("<b>Adresse</b>"));
}

// Header, footer and a widget at the header's end stand where a card's rows begin and end: the
// profile's address eye in the column of the eyes on the rows.
TEST_F(EingabeTest, SectionWithFooterAndHeaderWidgetLinesUpWithTheCardsRows) {
    // Stands in for a card: rows inset by Abstand::m on both sides, with a field that stretches
    // and a 44 px widget at the end, the same size as the one given to the header.
    auto* karte = new QWidget;
    auto* zeilen = new QVBoxLayout(karte);
    zeilen->setContentsMargins(int(Abstand::m), 6, int(Abstand::m), 6);
    auto* reihe = new QHBoxLayout;
    auto* feld = new QLineEdit;
    auto* zeilenAuge = new QWidget;
    zeilenAuge->setFixedSize(44, 44);
    reihe->addWidget(feld, 1);
    reihe->addWidget(zeilenAuge);
    zeilen->addLayout(reihe);
    auto* auge = new QWidget;
    auge->setFixedSize(44, 44);
    const FormAbschnitt a =
        formAbschnitt(QStringLiteral("Adresse"), karte, QStringLiteral("Nur fürs Büro."), nullptr, auge);
    std::unique_ptr<QWidget> halter(a.abschnitt);
    halter->resize(420, 300);
    halter->show();
    // Lays the section out at once; otherwise the positions read below could still be those from
    // before the resize.
    halter->layout()->activate();

    // Left edges are taken from the contents rectangle, so a label indented through its margins
    // counts from where its text begins. Mapping to the common holder makes widgets with different
    // parents comparable.
    const auto links = [&](QWidget* w) { return w->mapTo(halter.get(), w->contentsRect().topLeft()).x(); };
    const auto rechts = [&](QWidget* w) { return w->mapTo(halter.get(), w->rect().topRight()).x(); };
    EXPECT_EQ(auge->parentWidget(), a.kopf->parentWidget());
    EXPECT_EQ(rechts(auge), rechts(zeilenAuge));
    EXPECT_EQ(links(a.kopf), links(feld));
    EXPECT_EQ(links(a.fuss), links(feld));
    EXPECT_LT(a.kopf->mapTo(halter.get(), QPoint()).y(), karte->y());
    EXPECT_GT(a.fuss->y(), karte->geometry().bottom());
    for (Beschriftung* text : {a.kopf, a.fuss}) {
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->font().pixelSize(), RivurSchrift::fussnote().pixelSize());
        EXPECT_EQ(text->palette().color(QPalette::WindowText), RivurFarbe::textLeise.fuer(false));
    }
    EXPECT_EQ(a.fuss->text(), QStringLiteral("Nur fürs Büro."));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(a.kopf)->role(), QAccessible::Heading);

    // Without a title or a widget the section has no header, without a text no footer.
    const FormAbschnitt leer = formAbschnitt(QString(), new QLineEdit, QString(), nullptr);
    std::unique_ptr<QWidget> leerHalter(leer.abschnitt);
    EXPECT_FALSE(leer.kopf->isVisibleTo(leer.abschnitt));
    EXPECT_FALSE(leer.fuss->isVisibleTo(leer.abschnitt));
}

TEST_F(EingabeTest, FieldWithTitleShowsTheTitleOnceAndKeepsTheLabelForAssistiveTechnology) {
    auto* feld = new QLineEdit;
    std::unique_ptr<QWidget> h(feldMitTitel(feld, QStringLiteral("Postleitzahl")));
    EXPECT_EQ(feld->accessibleName(), QStringLiteral("Postleitzahl"));
    // The visible title is drawn by a widget that is not a QLabel; a label beside the field's
    // accessible name would make screen readers read the title twice.
    EXPECT_TRUE(h->findChildren<QLabel*>().isEmpty());  // no second readable label
    EXPECT_NE(h->findChild<QWidget*>(QStringLiteral("feldTitel")), nullptr);
    // The mask drops the vertical part of the alignment, which does not matter here.
    EXPECT_EQ(feld->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeading);
    platzhalter(feld, QStringLiteral("z. B. 10115"));
    EXPECT_EQ(feld->placeholderText(), QStringLiteral("z. B. 10115"));
    EXPECT_EQ(feld->palette().color(QPalette::PlaceholderText), RivurFarbe::textLeise.fuer(false));
    QLabel fehler(QStringLiteral("Pflichtfeld"));
    fehlerFarbe(&fehler);
    EXPECT_EQ(fehler.palette().color(QPalette::WindowText), RivurFarbe::fehler.fuer(false));
}

TEST_F(EingabeTest, SheetButtons) {
    // Declared before the buttons whose callbacks hold references to them, so the counters outlive
    // both.
    int geschlossen = 0, gesichert = 0;
    BlattSchliessen schliessen(QStringLiteral("Abbrechen"), [&] { ++geschlossen; });
    EXPECT_EQ(schliessen.text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(schliessen.shortcut().isEmpty());
    schliessen.click();
    EXPECT_EQ(geschlossen, 1);

    BlattSichern sichern(
        QStringLiteral("Sichern"), false, [&] { ++gesichert; }, Uhr::system());
    EXPECT_FALSE(sichern.arbeitet());
    sichern.knopf()->click();
    EXPECT_EQ(gesichert, 1);
    // Working swaps the current widget of the stack for one with the spinner. As that page
    // contains no button, a second save cannot be started by clicking while the first is running.
    sichern.setzeArbeitet(true);
    EXPECT_TRUE(sichern.arbeitet());
    EXPECT_EQ(sichern.currentWidget()->findChild<QWidget*>(QStringLiteral("blattSichernKreisel"))->parentWidget(),
              sichern.currentWidget());
    EXPECT_TRUE(sichern.currentWidget()->findChildren<QAbstractButton*>().isEmpty());  // no text, no button
}

class SymboleTest : public DesignTest {};

TEST_F(SymboleTest, EveryRegisteredSymbolHasItsFileAndDraws) {
    const QStringList namen = Symbole::namen();
    EXPECT_GE(namen.size(), 150);
    for (const char* n : {"square.grid.2x2", "house", "person.2", "tray", "calendar", "magnifyingglass", "sparkles",
                          "checkmark", "wifi.slash"})
        EXPECT_TRUE(Symbole::bekannt(QString::fromLatin1(n))) << n;
    const QColor rot(200, 0, 0);
    for (const QString& n : namen) {
        ASSERT_TRUE(QFile::exists(Symbole::datei(n))) << n.toStdString();
        const QImage b = Symbole::bild(n, QSize(24, 24), rot);
        int getoent = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const QColor c = pixel(b, x, y);
                // Weighs errors far more than hits: a well-covered pixel in the tint adds 1, one
                // in another colour takes away 100, so 60 right pixels and a single wrong one give
                // -40 and fail. Thin edge pixels with alpha of 200 or less are left out.
                if (c.alpha() > 200) getoent += abstand(QColor(c.red(), c.green(), c.blue()), rot) < 3 ? 1 : -100;
            }
        EXPECT_GT(getoent, 5) << n.toStdString();
    }
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/symbole/LICENSE.txt")));
}

TEST_F(SymboleTest, ASymbolReadOnceDrawsAsAFreshlyReadOneAtEverySizeAndColour) {
    // The file as read from scratch, drawn and tinted: what every later size and colour must give.
    auto frisch = [](const QString& name, int seite, const QColor& farbe) {
        QFile f(Symbole::datei(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray svg = f.readAll();
        // A filled symbol uses the outline's file with the first fill attribute from the svg tag
        // on turned from none to black; the 11 is the length of fill="none". Black is just a
        // placeholder, as the tint replaces it.
        if (Symbole::gefuellt(name))
            svg.replace(svg.indexOf("fill=\"none\"", svg.indexOf("<svg")), 11, "fill=\"#000\"");
        QImage b(seite, seite, QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::transparent);
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(svg).render(&p, QRectF(0, 0, seite, seite));
        // SourceIn keeps the coverage of what was drawn and takes the colour from the fill. With a
        // tint of alpha 128, a fully covered pixel ends at 128 and a half covered one at about 64.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, seite, seite), farbe);
        return b;
    };
    // The last pair repeats the first, so the 20 px red drawing is asked for again after other
    // sizes and colours and must not have been altered by them.
    for (const char* n : {"house", "bell.fill"})
        for (const auto& [seite, farbe] : {std::pair(20, QColor(200, 0, 0)), std::pair(16, QColor(0, 90, 200, 128)),
                                           std::pair(48, QColor(200, 0, 0)), std::pair(20, QColor(200, 0, 0))}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(n)).arg(seite).toStdString());
            EXPECT_EQ(Symbole::bild(QLatin1String(n), QSize(seite, seite), farbe),
                      frisch(QLatin1String(n), seite, farbe));
        }
}

TEST_F(SymboleTest, UnknownNameFallsBackVisibly) {
    EXPECT_FALSE(Symbole::bekannt(QStringLiteral("gibt.es.nicht")));
    EXPECT_EQ(Symbole::datei(QStringLiteral("gibt.es.nicht")), QString());
    const QImage b = Symbole::bild(QStringLiteral("gibt.es.nicht"), QSize(24, 24), Qt::black);
    int sichtbar = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) sichtbar += pixel(b, x, y).alpha() > 0;
    // An unknown name must leave something to see, since an empty image would hide a misspelt
    // name. This holds in release builds as well; the colour is checked in debug builds alone.
    EXPECT_GT(sichtbar, 20);
#ifndef NDEBUG
    EXPECT_GT(pixel(b, 1, 12).red(), 200);  // magenta box in debug builds
    EXPECT_GT(pixel(b, 1, 12).blue(), 200);
#endif
}

}  // namespace

namespace {
// Counts the appearance changes its change event hears of.
class Zuhoerer : public QWidget {
public:
    int wechsel = 0;

protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // Qt sends change events for fonts, palettes and more through the same function, so the
        // type has to be tested or the counts would come out too high.
        if (Darstellung::istWechsel(e)) ++wechsel;
    }
};
}  // namespace

// A change of the current appearance reaches every widget's change event, also a hidden child;
// another instance's changes reach none.
TEST_F(SchriftTest, ChangesReachEveryWidgetsChangeEvent) {
    Zuhoerer oben;
    auto* kind = new Zuhoerer;
    // Neither widget is ever shown, so the counts below also prove that delivery does not depend
    // on visibility.
    kind->setParent(&oben);
    darstellung().setzeWenigerTransparenz(true);
    EXPECT_EQ(oben.wechsel, 1);
    EXPECT_EQ(kind->wechsel, 1);
    darstellung().setzeWenigerTransparenz(true);  // no change, no event
    EXPECT_EQ(oben.wechsel, 1);

    // A separate settings file keeps this second instance's text size out of the settings the
    // fixture works with. It is declared first because the Darstellung built on it must be
    // destroyed before it.
    Einstellungen andere(testOrdner() + QStringLiteral("/andere-darstellung.json"));
    Darstellung fremd(andere);
    fremd.setzeTextgroesse(Textgroesse::ax3);
    EXPECT_EQ(oben.wechsel, 1);
    EXPECT_EQ(kind->wechsel, 1);
}

// Plain Qt widgets bound to a colour or the field title font follow a change of scheme and of
// text size, and stop doing so with the widget.
TEST_F(SchriftTest, BoundColourAndTitleFontFollowTheAppearance) {
    QLabel leise, titel;
    farbeBinden(&leise, RivurFarbe::textLeise);
    feldTitel(&titel);
    // Kept from the light scheme, to show first that the colour changes and at the end that
    // switching back restores exactly this one.
    const QColor hell = leise.palette().color(QPalette::WindowText);
    EXPECT_EQ(hell, RivurFarbe::textLeise.jetzt());
    const int klein = titel.font().pixelSize();

    dunkel();
    EXPECT_NE(leise.palette().color(QPalette::WindowText), hell);
    EXPECT_EQ(leise.palette().color(QPalette::WindowText), RivurFarbe::textLeise.jetzt());
    EXPECT_EQ(titel.palette().color(QPalette::WindowText), RivurFarbe::textBlass.jetzt());
    darstellung().setzeTextgroesse(Textgroesse::ax2);
    EXPECT_GT(titel.font().pixelSize(), klein);

    {
        // Deleted while its binding is still in force, so the scheme change after this block would
        // touch freed memory if the binding outlived the widget.
        auto* weg = new QLabel;
        farbeBinden(weg, RivurFarbe::gold);
        delete weg;
    }
    dunkel(false);  // reaches no deleted widget
    EXPECT_EQ(leise.palette().color(QPalette::WindowText), hell);
}
