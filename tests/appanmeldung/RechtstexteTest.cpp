// The legal texts' pure parts: start destination, flow layout, callback lines, archive hint,
// word-by-word lines.

#include "Aufbau.h"

#include "teile/Fliesstext.h"
#include "teile/RechtstextAnsicht.h"
#include "teile/Rechtstexte.h"
#include "teile/Wortfluss.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

namespace {

// The public site as the start-up code names it.
const QString seite = QStringLiteral("www.beispiel-seite.de");

// A legal text with only slug and title filled in; a test that needs paragraphs adds them itself.
Katalog::Rechtstext text(const QString& slug, const QString& titel = QStringLiteral("T")) {
    Katalog::Rechtstext t;
    t.slug = slug;
    t.titel = titel;
    return t;
}

// Arranges words of the given ideal sizes with a gap of 4. A call without its own measuring
// function also checks that no word is measured again, so it suits only words that fit the width.
QList<Wortfluss::Eintrag> ordnen(const QList<QSizeF>& ideal, std::optional<qreal> breite,
                                 const Wortfluss::Messen& messen = {}) {
    int gefragt = 0;
    Wortfluss::Messen m = messen;
    // An empty std::function must not be called, so a counting one takes its place. It refers to
    // the local counter, which is enough because the arrangement is finished before this function
    // returns.
    if (!m)
        m = [&](int, std::optional<qreal>) {
            ++gefragt;
            return QSizeF();
        };
    auto e = Wortfluss::anordnung(ideal, m, breite, 4);
    if (!messen) {
        EXPECT_EQ(gefragt, 0);
    }
    return e;
}
}  // namespace

TEST(Rechtstexte, StartZielAlsTabelle) {
    Katalog k = Katalog::standard();
    // Two texts share the slug agb, and the first one has to win, which is why the table below
    // expects the entry at index 0.
    k.rechtstexte = QList<Katalog::Rechtstext>{text(QStringLiteral("agb"), QStringLiteral("AGB")),
                                               text(QStringLiteral("widerruf"), QStringLiteral("Widerrufsbelehrung")),
                                               text(QStringLiteral("agb"), QStringLiteral("zweite"))};
    struct Fall {
        std::optional<QString> wert;
        std::optional<RechtlichesZiel> ziel;
    };
    // "widerruf" leads to the withdrawal form although the catalog has a text with the same slug.
    // Slugs are compared with their case, so "AGB" finds nothing, just like an unknown value or no
    // setting at all.
    const QList<Fall> faelle{
        {std::nullopt, std::nullopt},
        {QStringLiteral("widerruf"), RechtlichesZiel::widerruf()},
        {QStringLiteral("agb"), RechtlichesZiel::zuText(k.rechtstexte->at(0))},
        {QStringLiteral("AGB"), std::nullopt},
        {QStringLiteral("gibt-es-nicht"), std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.value_or(QStringLiteral("(nichts)")).toStdString());
        Aufbau u;
        if (f.wert) u.einstellungen.setzen(QStringLiteral("RivurRechtliches"), *f.wert);
        EXPECT_EQ(Rechtstexte::startZiel(u.einstellungen, k), f.ziel);
    }
    // The catalog without legal texts.
    Aufbau u;
    u.einstellungen.setzen(QStringLiteral("RivurRechtliches"), QStringLiteral("agb"));
    // No list at all, as opposed to an empty one. Even a slug that was valid before must then lead
    // nowhere.
    k.rechtstexte.reset();
    EXPECT_EQ(Rechtstexte::startZiel(u.einstellungen, k), std::nullopt);
}

TEST(Wortfluss, Anordnung) {
    using E = Wortfluss::Eintrag;
    const QList<QSizeF> drei{{100, 20}, {100, 30}, {100, 20}};
    // An entry holds index, x, y, width and height. The third word would end at 3 * 100 + 2 * 4 =
    // 308 and does not fit into 304, so it wraps. Its row starts at 30, the height of the tallest
    // word above it.
    EXPECT_EQ(ordnen(drei, 304), (QList<E>{{0, 0, 0, 100, 20}, {1, 104, 0, 100, 30}, {2, 0, 30, 100, 20}}));
    // With a given width the size keeps that width, although the longer row ends at 204. The
    // height is 30 + 20 = 50.
    EXPECT_EQ(Wortfluss::groesse(ordnen(drei, 304), 304), QSizeF(304, 50));
    // 308 is exactly what the three words need, so a row may be filled up to its last unit.
    EXPECT_EQ(ordnen(drei, 308), (QList<E>{{0, 0, 0, 100, 20}, {1, 104, 0, 100, 30}, {2, 208, 0, 100, 20}}));
    // Open width: one row, measured to the last child's right edge.
    EXPECT_EQ(Wortfluss::groesse(ordnen(drei, std::nullopt), std::nullopt), QSizeF(308, 30));
    // No children.
    EXPECT_EQ(Wortfluss::groesse(ordnen({}, 200), 200), QSizeF(200, 0));
    EXPECT_EQ(Wortfluss::groesse(ordnen({}, std::nullopt), std::nullopt), QSizeF(0, 0));

    // An over-wide word is asked again with the available width; that answer decides.
    QList<std::pair<int, qreal>> gefragt;
    // Records who was asked and with which width, then claims that whole width at a height of 40.
    // The width can be read without a check because the calls below always give one.
    const auto messen = [&](int i, std::optional<qreal> b) {
        gefragt.append({i, *b});
        return QSizeF(*b, 40);
    };
    // Only the middle word is wider than 200. It is asked with 200, answers 200 by 40 and gets a
    // row of its own at y 20; that row is then full, so the last word starts at 20 + 40 = 60.
    const auto e = ordnen({{50, 20}, {500, 20}, {50, 20}}, 200, messen);
    EXPECT_EQ(gefragt, (QList<std::pair<int, qreal>>{{1, 200}}));
    EXPECT_EQ(e, (QList<E>{{0, 0, 0, 50, 20}, {1, 0, 20, 200, 40}, {2, 0, 60, 50, 20}}));
    // The first child of a row stays, however wide.
    EXPECT_EQ(ordnen({{500, 20}}, 200, messen).first(), (E{0, 0, 0, 200, 40}));
}

TEST(Rechtstexte, RueckrufZeilen) {
    struct Fall {
        QString zeile;
        // The keyword in front of the colon, or nothing if the line is ordinary text.
        std::optional<QString> schluessel;
    };
    // A callback line starts with the keyword in exactly this case, the colon follows directly,
    // and something has to come after it, if only a blank: "Rückruf: " counts, "Rückruf:" does
    // not.
    const QList<Fall> faelle{
        {QStringLiteral("Rückruf: bitte unter 030 123"), QStringLiteral("Rückruf")},
        {QStringLiteral("Callback:x"), QStringLiteral("Callback")},
        {QStringLiteral("Rückruf: "), QStringLiteral("Rückruf")},
        {QStringLiteral("Rückruf:"), std::nullopt},
        {QStringLiteral("rückruf: bitte"), std::nullopt},
        {QStringLiteral("Ein Rückruf: bitte"), std::nullopt},
        {QStringLiteral("Callback : bitte"), std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile.toStdString());
        EXPECT_EQ(Rechtstexte::rueckruf(f.zeile), f.schluessel);
    }
    const QUrl adresse = Rechtstexte::rueckrufAdresse(seite);
    EXPECT_EQ(adresse.toString(), QStringLiteral("https://www.beispiel-seite.de/impressum#rueckruf"));
    EXPECT_EQ(Rechtstexte::rueckrufLabel(seite), QStringLiteral("Formular auf beispiel-seite.de"));
    EXPECT_EQ(Rechtstexte::rueckrufLabel(QStringLiteral("seite.de")), QStringLiteral("Formular auf seite.de"));

    // The words after the colon are not shown; the label is the link.
    const auto laeufe = Fliesstext::attributiert(
        QStringLiteral("Oben\nRückruf: 030 123 456 wählen und dann noch viel mehr Text dahinter\nCallback:x"), seite);
    // Runs without an address are plain text, the others are links. An ordinary line and the
    // keyword after it share one run with the line break inside. "Callback:x" is shown with a
    // blank after its colon although the source has none.
    const QList<Fliesstext::Lauf> erwartet{
        {QStringLiteral("Oben\nRückruf: "), std::nullopt},
        {Rechtstexte::rueckrufLabel(seite), adresse},
        {QStringLiteral("\nCallback: "), std::nullopt},
        {Rechtstexte::rueckrufLabel(seite), adresse},
    };
    EXPECT_EQ(laeufe, erwartet);
    // Neither plain http nor a javascript address may be opened; false reports the refusal.
    EXPECT_FALSE(Rechtstexte::oeffnen(QUrl(QStringLiteral("http://example.org/impressum"))));
    EXPECT_FALSE(Rechtstexte::oeffnen(QUrl(QStringLiteral("javascript:alert(1)"))));
}

TEST(Rechtstexte, HinweisZeilen) {
    // The text has four lines, of which two are left: each is trimmed at both ends, tabs and the
    // no-break space included, and dropped if nothing remains.
    EXPECT_EQ(Rechtstexte::hinweisZeilen(QStringLiteral("Archiv\n\n \t Fassung vom 1. März \u00a0\n  \t ")),
              (QStringList{QStringLiteral("Archiv"), QStringLiteral("Fassung vom 1. März")}));
    // No text gives an empty list and not a list with one empty line.
    EXPECT_EQ(Rechtstexte::hinweisZeilen(QString()), QStringList());
}

TEST(Fliesstext, ZeilenNachLaenge) {
    // One character below the limit: lines of 40 characters or more are set word by word, shorter
    // ones stay a single text.
    const QString neununddreissig = QString(38, u'a') + QStringLiteral("é");  // 39 characters
    // The double blank counts towards the 40 characters but must not produce an empty word, so
    // eight words are expected.
    const QString vierzig = QStringLiteral("Dies ist eine  Zeile mit genau vierzig Z");
    // Guards the test data: if the sentence were edited, it might no longer lie exactly on the
    // limit.
    ASSERT_EQ(vierzig.size(), 40);
    // A decomposed accent counts as one character: 39 characters in 40 code units.
    const QString zerlegt = QString(38, u'a') + QStringLiteral("e\u0301");
    // With 9 + 60 = 69 characters this line is well over the limit, yet it stays one text, because
    // a callback line shows its keyword and the link label in place of the words.
    const QString rueckruf = QStringLiteral("Rückruf: ") + QString(60, u'x');
    const Fliesstext f(neununddreissig + u'\n' + vierzig + u'\n' + zerlegt + u'\n' + rueckruf, seite);
    ASSERT_EQ(f.zeilen().size(), 4);
    EXPECT_FALSE(f.zeilen()[0].wortweise);
    EXPECT_TRUE(f.zeilen()[1].wortweise);
    EXPECT_EQ(
        f.zeilen()[1].woerter,
        (QStringList{QStringLiteral("Dies"), QStringLiteral("ist"), QStringLiteral("eine"), QStringLiteral("Zeile"),
                     QStringLiteral("mit"), QStringLiteral("genau"), QStringLiteral("vierzig"), QStringLiteral("Z")}));
    EXPECT_FALSE(f.zeilen()[2].wortweise);
    EXPECT_FALSE(f.zeilen()[3].wortweise);
}

TEST(Fliesstext, SatzLeererUndMehrzeiligerText) {
    const QFont schrift = RivurSchrift::klein();
    // The height of one row in the font used below; the expected heights are multiples of it.
    const qreal zeile = QFontMetricsF(schrift).height();

    // Empty text still makes one line, with a blank as its accessible text and a height above 0,
    // so the paragraph does not collapse.
    Fliesstext leer{QString(), seite};
    ASSERT_EQ(leer.zeilen().size(), 1);
    EXPECT_GT(leer.setzen(300, schrift), 0);
    ASSERT_EQ(leer.plaetze().size(), 1);
    EXPECT_EQ(leer.plaetze()[0].text, QStringLiteral(" "));

    // Two words on separate lines with an empty line between them: three lines, the middle one high.
    Fliesstext drei(QStringLiteral("Eins\n\nZwei"), seite);
    drei.setzen(300, schrift);
    ASSERT_EQ(drei.plaetze().size(), 3);
    // The empty line in the middle keeps the height of a full row; 1 is the allowance for
    // rounding.
    EXPECT_GE(drei.plaetze()[1].rechteck.height(), zeile - 1);

    // A long line is one accessible element named by the whole line; its words wrap in rows.
    const QString lang = QStringLiteral("Der Widerruf ist binnen vierzehn Tagen ohne Angabe von Gründen möglich.");
    Fliesstext wortweise(lang, seite);
    const qreal hoch = wortweise.setzen(120, schrift);
    ASSERT_EQ(wortweise.plaetze().size(), 1);
    EXPECT_EQ(wortweise.plaetze()[0].text, lang);
    EXPECT_GT(hoch, 2 * zeile);
    // setzen() may be called again on the same text with another width; the new layout replaces
    // the old one, and more room means fewer rows.
    EXPECT_LT(wortweise.setzen(2000, schrift), hoch);

    // The words' widths decide the rows: two words fit in their widths and the gap, not in less.
    const QString a = QStringLiteral("Widerrufsbelehrungen"), b = QStringLiteral("Vertragsbedingungen");
    const QFontMetricsF fm(schrift);
    // The exact width that both words need in one row. The tests below stay 3 above and 3 below
    // it, so that rounding in the text widths cannot decide the result.
    const qreal summe = fm.horizontalAdvance(a) + Fliesstext::wortAbstand + fm.horizontalAdvance(b);
    Fliesstext zwei(a + u' ' + b, seite);
    // The words have 20 and 19 letters, which makes exactly 40 characters with the blank. A
    // shorter pair would not be set word by word, and the two heights would say nothing about the
    // wrapping.
    ASSERT_TRUE(zwei.zeilen()[0].wortweise);
    EXPECT_NEAR(zwei.setzen(summe + 3, schrift), zeile, 0.5);
    EXPECT_NEAR(zwei.setzen(summe - 3, schrift), 2 * zeile, 0.5);
    // Text of other scripts is shaped and set the same way.
    const QString arabisch = QStringLiteral("السلام عليكم ورحمة الله وبركاته يا أصدقائي الأعزاء");
    Fliesstext fremd(arabisch, seite);
    ASSERT_TRUE(fremd.zeilen()[0].wortweise);
    EXPECT_GT(fremd.setzen(600, schrift), 0);
    // The same text needs more rows at 60 than at 600. Whichever width was set last, the element's
    // name stays the whole line.
    EXPECT_GT(fremd.setzen(60, schrift), fremd.setzen(600, schrift));
    EXPECT_EQ(fremd.plaetze()[0].text, arabisch);

    // A callback line is one text with its link rectangle.
    Fliesstext rueckruf(QStringLiteral("Rückruf: ") + QString(50, u'x'), seite);
    rueckruf.setzen(600, schrift);
    // The 50 letters after the keyword are replaced by the label, so the line has one link, and
    // its accessible text ends with that label.
    ASSERT_EQ(rueckruf.verweise().size(), 1);
    EXPECT_EQ(rueckruf.verweise()[0].adresse, Rechtstexte::rueckrufAdresse(seite));
    EXPECT_EQ(rueckruf.plaetze()[0].text, QStringLiteral("Rückruf: ") + Rechtstexte::rueckrufLabel(seite));
}

// A running text of three lines whose middle one is a callback line: the reader shows every
// line, the callback line as its keyword and the link label, drawn in the tint and opening the
// callback address.
TEST(RechtstextAnsicht, RueckrufZeileImAbsatz) {
    Katalog::Rechtstext t = text(QStringLiteral("impressum"), QStringLiteral("Impressum"));
    // The heading and the three lines of the paragraph make four accessible lines, with the
    // callback line at index 2 and the telephone line at index 1.
    t.absaetze = {{QStringLiteral("ueberschrift"), QStringLiteral("Kontakt")},
                  {QStringLiteral("absatz"), QStringLiteral("Telefon: 030 123 456\nRückruf: werktags von 9 bis 17 "
                                                            "Uhr\nE-Mail: info@example.org")}};
    RechtstextAnsicht leser(t, seite);
    leser.resize(600, 400);
    leser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&leser));
    const QString rueckruf = QStringLiteral("Rückruf: ") + Rechtstexte::rueckrufLabel(seite);
    EXPECT_EQ(leser.zugangsZeilen(), (QStringList{QStringLiteral("Kontakt"), QStringLiteral("Telefon: 030 123 456"),
                                                  rueckruf, QStringLiteral("E-Mail: info@example.org")}));
    EXPECT_TRUE(rueckruf.startsWith(QStringLiteral("Rückruf: Formular auf ")));

    const QRectF zeile = leser.zugang()[2].rechteck;
    ASSERT_GT(zeile.height(), 0);
    const QFontMetricsF fm(RivurSchrift::klein());
    // The place of the label is worked out from the text widths in the reader's font and not asked
    // from the reader, so the checks below test its click area and its drawing independently.
    const qreal linkAnfang = zeile.left() + fm.horizontalAdvance(QStringLiteral("Rückruf: "));
    const qreal linkEnde = linkAnfang + fm.horizontalAdvance(Rechtstexte::rueckrufLabel(seite));
    const QPoint mitte(int((linkAnfang + linkEnde) / 2), int(zeile.center().y()));
    // The middle of the label gives the address. Two pixels into the keyword and the line above
    // give none, so the link covers only the label and not the whole row.
    EXPECT_EQ(leser.verweisBei(mitte), Rechtstexte::rueckrufAdresse(seite));
    EXPECT_FALSE(leser.verweisBei(QPoint(int(zeile.left()) + 2, int(zeile.center().y()))));
    EXPECT_FALSE(leser.verweisBei(leser.zugang()[1].rechteck.center().toPoint()));

    // The label is drawn in the tint; the keyword is not.
    const QImage bild = leser.viewport()->grab().toImage();
    const QColor gold = RivurFarbe::gold.jetzt();
    // Counts the pixels of the callback line between two x positions whose differences from the
    // tint in red, green and blue add up to less than 30. The line's coordinates are used directly
    // as image pixels, which holds at a device pixel ratio of 1.
    auto goldPunkte = [&](qreal von, qreal bis) {
        int n = 0;
        for (int y = int(zeile.top()); y < int(zeile.bottom()); ++y)
            for (int x = int(von); x < int(bis); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (std::abs(c.red() - gold.red()) + std::abs(c.green() - gold.green()) +
                        std::abs(c.blue() - gold.blue()) <
                    30)
                    ++n;
            }
        return n;
    };
    // Smoothed edges of letters are mixed with the background and mostly miss the tint, so a lower
    // bound is checked and not an exact number.
    EXPECT_GT(goldPunkte(linkAnfang, linkEnde), 20);
    // Stops 2 pixels before the label, so that the edge of its first letter cannot be counted as
    // part of the keyword.
    EXPECT_EQ(goldPunkte(zeile.left(), linkAnfang - 2), 0);
}
