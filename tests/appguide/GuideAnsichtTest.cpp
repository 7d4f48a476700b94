/*
 * Checks the guide panel from the inside out: first the text formatting and button titles of a
 * bubble, then the action cards, then the whole view with input, suggestions and scrolling. Most
 * tests build a fresh demo state, put a real widget over its guide model, and find the parts by
 * object name. They then click, type or send answer pieces, move the test clock on and compare
 * what the widgets show with what the model holds. Visibility checks need the outer widget shown
 * first, since Qt reports children of a hidden window as not visible.
 */
#include "Aufbau.h"

#include "bereiche/guide/GuideAktionKarte.h"
#include "bereiche/guide/GuideAnsicht.h"
#include "bereiche/guide/GuideBlase.h"
#include "design/Beschriftung.h"
#include "design/Bewegung.h"
#include "design/Knopf.h"
#include "design/MarkierText.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"

#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Each call makes a new id, so a test that needs the same answer twice has to keep the returned
// message.
GuideNachricht antwort(const QString& text) { return {QUuid::createUuid(), GuideNachricht::Rolle::assistent, text}; }

// Reads the links from the finished document, not from the markdown, so it sees what a reader
// could click. It gives one entry per fragment, in text order; a link whose text changes format
// midway would appear more than once.
QStringList anker(const QString& markdown) {
    QTextDocument d;
    GuideBlase::formatiert(markdown, d);
    QStringList ziele;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) ziele << it.fragment().charFormat().anchorHref();
    return ziele;
}

TEST(GuideBlase, NurErlaubteAdressenWerdenLinks) {
    EXPECT_EQ(anker(QStringLiteral("Siehe [Hilfe](https://rivur.de/hilfe).")), QStringList{"https://rivur.de/hilfe"});
    for (const char* boese : {"[x](javascript:alert(1))", "[x](file:///etc/passwd)", "[x](rivur://objekt)",
                              "[x][1]\n[1]: javascript:alert(1)"})
        EXPECT_TRUE(anker(QString::fromUtf8(boese)).isEmpty()) << boese;
    // The refused reference link also has to stay in the text exactly as written, with its
    // definition line, so nothing of the answer is lost.
    QTextDocument d;
    GuideBlase::formatiert(QStringLiteral("[x][1]\n[1]: javascript:alert(1)"), d);
    EXPECT_EQ(d.toPlainText(), QStringLiteral("[x][1]\n[1]: javascript:alert(1)"));
}

// A list item's marker becomes a bullet whose lines hang after it; a heading's "#" and a "*"
// inside a line stay as written, and the line after a list item starts at the margin again.
TEST(GuideBlase, InlineMarkdownUndAufzaehlung) {
    QTextDocument d;
    GuideBlase::formatiert(QStringLiteral("# Titel\n- **fett** und *schräg* mit `code`\n  * zwei\n5 * 3\n-kein Punkt"),
                           d);
    EXPECT_EQ(d.toPlainText(),
              QStringLiteral("# Titel\n\u2022 fett und schräg mit code\n\u2022 zwei\n5 * 3\n-kein Punkt"));
    // Blocks 1 and 2 are the two list items. A first-line indent of minus the left margin puts the
    // bullet at the edge and the wrapped lines behind it.
    for (const int nr : {1, 2}) {
        const QTextBlockFormat f = d.findBlockByNumber(nr).blockFormat();
        EXPECT_GT(f.leftMargin(), 0) << nr;
        EXPECT_EQ(f.textIndent(), -f.leftMargin()) << nr;
    }
    // The heading, "5 * 3" and "-kein Punkt": without a space after the dash the last line is no
    // list item.
    for (const int nr : {0, 3, 4}) EXPECT_EQ(d.findBlockByNumber(nr).blockFormat().leftMargin(), 0) << nr;
    const QTextBlock zweite = d.findBlockByNumber(1);
    // Both start false, so the test also fails when the word is not a fragment of its own, as when
    // the markers were left in the text.
    bool fett = false, schraeg = false;
    for (auto it = zweite.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text() == u"fett") fett = it.fragment().charFormat().fontWeight() == QFont::Bold;
        if (it.fragment().text() == u"schräg") schraeg = it.fragment().charFormat().fontItalic();
    }
    EXPECT_TRUE(fett);
    EXPECT_TRUE(schraeg);
}

// A null catalog section makes the titles fall back on fixed words: a known route gives "Zu " and
// its path, while an unknown route, a search or a highlight gives no title at all.
TEST(GuideBlase, KnopfTitelOhneAssistentenabschnitt) {
    const QString id = Kennung::klein(QUuid::createUuid());
    EXPECT_EQ(GuideBlase::knopfTitel(AssistentAktion::goDetail(id, std::nullopt), nullptr),
              QStringLiteral("Objekt öffnen"));
    EXPECT_EQ(GuideBlase::knopfTitel(AssistentAktion::goto_(QStringLiteral("/kontakte")), nullptr),
              QStringLiteral("Zu /kontakte"));
    EXPECT_EQ(GuideBlase::knopfTitel(AssistentAktion::goto_(QStringLiteral("/konto/team")), nullptr),
              QStringLiteral("Zu /konto/team"));
    EXPECT_FALSE(GuideBlase::knopfTitel(AssistentAktion::goto_(QStringLiteral("/irgendwo")), nullptr));
    EXPECT_FALSE(GuideBlase::knopfTitel(AssistentAktion::find(QString(), QStringLiteral("x"), std::nullopt), nullptr));
    EXPECT_FALSE(GuideBlase::knopfTitel(AssistentAktion::show(QStringLiteral("a")), nullptr));
}

// With the catalog the button names its target, never a bare "Schließen".
TEST(GuideBlase, KnopfTitelNenntDasZiel) {
    const auto& k = Katalog::standard().assistent;
    // Without the assistant section the pointer below would have nothing to point at, so the test
    // stops here.
    ASSERT_TRUE(k);
    const KatalogAssistent* katalog = &*k;
    EXPECT_EQ(GuideBlase::knopfTitel(AssistentAktion::goto_(QStringLiteral("/kontakte")), katalog),
              QStringLiteral("Öffnen: Kontakte"));
    EXPECT_EQ(GuideBlase::knopfTitel(AssistentAktion::goto_(QStringLiteral("/konto/expose")), katalog),
              QStringLiteral("Öffnen: Exposé-Einstellungen"));
}

TEST(GuideBlase, InhaltJeNachArtUndZustand) {
    Aufbau a;
    const QString mitMarkern = QStringLiteral("**Hallo** [[goto:/kontakte]]");
    GuideBlase nutzer(*a.guide, {QUuid::createUuid(), GuideNachricht::Rolle::nutzer, mitMarkern}, false, false, a.uhr);
    // The agent's own words are shown raw: neither the bold marks nor the goto marker are
    // interpreted, although both would be in an answer.
    EXPECT_EQ(nutzer.findChild<MarkierText*>(QStringLiteral("guideNutzerText"))->text(), mitMarkern);

    // The warning sign is recognised behind leading spaces too, and turns the answer into a label
    // in the error colour.
    GuideBlase warn(*a.guide, antwort(QStringLiteral("  \u26A0\uFE0F Keine Verbindung.")), false, false, a.uhr);
    ASSERT_TRUE(warn.findChild<Beschriftung*>(QStringLiteral("guideWarnung")));
    EXPECT_EQ(warn.findChild<Beschriftung*>(QStringLiteral("guideWarnung"))->farbe(), RivurFarbe::fehler);

    const QString mitKarte = QStringLiteral(
        "Bitte bestätigen. [[act:appointment|Besichtigung|2026-03-03T10:00]] "
        "[[goto:/kontakte]]");
    // So far the answer is nothing but the start of a marker. With that hidden there is no text to
    // show, so the thinking label stands in for it.
    GuideBlase laufend(*a.guide, antwort(QStringLiteral("[[act:appoi")), true, false, a.uhr);
    EXPECT_TRUE(laufend.findChild<Beschriftung*>(QStringLiteral("guideDenkt")));
    // The same bubble now gets the full text while still streaming. The markers vanish from the
    // text, but the card has to wait for the end of the answer, so nothing can be confirmed while
    // the answer still grows.
    laufend.aktualisieren(antwort(mitKarte), true);
    EXPECT_FALSE(laufend.findChild<GuideAktionKarte*>());
    auto* text = laufend.findChild<GuideText*>(QStringLiteral("guideAntwortText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toPlainText().trimmed(), QStringLiteral("Bitte bestätigen."));

    // The same text, finished: the act marker becomes a card and the goto marker a button, each
    // numbered from 0.
    GuideBlase fertig(*a.guide, antwort(mitKarte), false, false, a.uhr);
    EXPECT_TRUE(fertig.findChild<GuideAktionKarte*>(QStringLiteral("guideAktionKarte0")));
    EXPECT_TRUE(fertig.findChild<RivurKnopf*>(QStringLiteral("guideKnopf0")));

    // The fourth argument makes the bubble read-only, which drops both the card and the row of
    // buttons.
    GuideBlase nurLesen(*a.guide, antwort(mitKarte), false, true, a.uhr);
    EXPECT_FALSE(nurLesen.findChild<GuideAktionKarte*>());
    EXPECT_FALSE(nurLesen.findChild<QWidget*>(QStringLiteral("guideKnoepfe")));
}

namespace {

// The document as blocks of fragments with their formats.
QStringList abbild(const QTextDocument& d) {
    QStringList bloecke;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        QString block;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            block += QStringLiteral("[%1|%2%3%4%5]")
                         .arg(it.fragment().text(), f.fontWeight() == QFont::Bold ? u"b" : u"",
                              f.fontItalic() ? u"i" : u"", f.fontFixedPitch() ? u"c" : u"", f.anchorHref());
        }
        bloecke << block;
    }
    return bloecke;
}

}  // namespace

// While an answer grows only its changed lines are written again; after each element the text
// reads as the whole preview formatted anew, also when a closer arrives, a partial marker
// hides, the text shrinks or an earlier line changes.
TEST(GuideBlase, WachsenderTextGleichtDemGanzNeuGeschriebenen) {
    Aufbau a;
    const QUuid id = QUuid::createUuid();
    GuideBlase blase(*a.guide, {id, GuideNachricht::Rolle::assistent, QString()}, true, false, a.uhr);
    // In order: an open bold, its closer, a new line with an open italic, a marker cut short, the
    // finished marker with code and a link, a shorter text, and last a changed first line. The
    // order matters, since each piece is applied on top of the one before.
    const QStringList stuecke{
        QStringLiteral("Hallo **Wel"),
        QStringLiteral("Hallo **Welt** und"),
        QStringLiteral("Hallo **Welt** und\nzweite *Zei"),
        QStringLiteral("Hallo **Welt** und\nzweite *Zeile* [[goto:/kon"),
        QStringLiteral("Hallo **Welt** und\nzweite *Zeile* [[goto:/kontakte]]\n\n`code` [Link](https://rivur.de)"),
        QStringLiteral("Hallo **Welt** und\nzweite"),
        QStringLiteral("Anders\n\nganz **neu**"),
    };
    for (const QString& s : stuecke) {
        blase.aktualisieren({id, GuideNachricht::Rolle::assistent, s}, true);
        // Looked up again for each piece, so the check does not depend on the same text widget
        // being kept.
        auto* text = blase.findChild<GuideText*>(QStringLiteral("guideAntwortText"));
        ASSERT_TRUE(text) << s.toStdString();
        // The yardstick: an empty document that gets the preview in one go and so carries nothing
        // over from earlier pieces.
        QTextDocument neu;
        GuideBlase::formatiert(AssistentRegeln::vorschau(s), neu);
        EXPECT_EQ(abbild(*text->document()), abbild(neu)) << s.toStdString();
    }
}

// Measuring an answer at another width leaves its text laid out at the width on screen, so
// no line runs past the bubble's edge.
TEST(GuideBlase, MessenBeiAndererBreiteSchneidetNichts) {
    Aufbau a;
    GuideBlase blase(*a.guide,
                     antwort(QStringLiteral("Ein langer Satz, der in einer schmalen Blase umbricht. ").repeated(6)),
                     false, false, a.uhr);
    // Narrow enough for the repeated sentence to wrap; at a width where it fits one line, both
    // measurements could agree by chance.
    blase.resize(320, 400);
    blase.show();
    a.vor();
    auto* text = blase.findChild<GuideText*>(QStringLiteral("guideAntwortText"));
    ASSERT_TRUE(text);
    const int breite = text->width();
    ASSERT_GT(breite, 0);
    const int schmal = text->heightForWidth(breite);
    // Measures at twice the width, as a layout may do when it tries out sizes. The next two checks
    // then need the document back at the width on screen and the first height unchanged.
    EXPECT_GT(text->heightForWidth(breite * 2), 0);
    EXPECT_EQ(text->document()->textWidth(), breite);
    EXPECT_EQ(text->heightForWidth(breite), schmal);
}

TEST(GuideAktionKarte, ErfolgZeigtErstDenKnopfDannDieZeile) {
    Aufbau a;
    // One day after the test clock's now, written as local time, because the marker text and the
    // action have to carry the same start.
    const QString beginn = AssistentZeit::lokal(a.uhr.jetzt().addDays(1));
    const auto aktion =
        AssistentAktion::terminAnlegen(QStringLiteral("Besichtigung"), beginn, std::nullopt, std::nullopt);
    const GuideNachricht n = antwort(QStringLiteral("[[act:appointment|Besichtigung|") + beginn + "]]");
    GuideAktionKarte karte(*a.guide, aktion, n, a.uhr);
    karte.show();
    auto* knopf = karte.findChild<Zustandsknopf*>(QStringLiteral("karteKnopf"));
    auto* erledigt = karte.findChild<Beschriftung*>(QStringLiteral("karteErledigt"));
    EXPECT_FALSE(erledigt->isVisible());
    knopf->click();
    // The button has to be busy right after the click, before the clock moves, or a second click
    // could get through.
    EXPECT_TRUE(knopf->zustand().laeuft());
    // At most 600 ms of test time; the loop stops as soon as the button is no longer busy, so the
    // done state is caught before it gives way to the line.
    for (int i = 0; i < 6 && knopf->zustand().laeuft(); ++i) a.vor();
    EXPECT_EQ(knopf->zustand().fall(), Knopfzustand::Fall::fertig);
    EXPECT_FALSE(erledigt->isVisible()) << "the button shows its done state first";
    // Half a second lets the done state run out; the empty step after it gives wake-ups queued
    // meanwhile their turn.
    a.vor(500ms);
    a.vor(0ms);
    EXPECT_TRUE(erledigt->isVisible());
    EXPECT_TRUE(karte.fertig());

    // A new card of the same answer and action starts done.
    GuideAktionKarte wieder(*a.guide, aktion, n, a.uhr);
    wieder.show();
    EXPECT_TRUE(wieder.findChild<Beschriftung*>(QStringLiteral("karteErledigt"))->isVisible());
    EXPECT_FALSE(wieder.findChild<Zustandsknopf*>(QStringLiteral("karteKnopf"))->isVisible());
}

// A confirmed change is made even when its card goes while it runs.
TEST(GuideAktionKarte, BestaetigtesUeberlebtDieKarte) {
    Aufbau a;
    const QString beginn = AssistentZeit::lokal(a.uhr.jetzt().addDays(2));
    const auto aktion = AssistentAktion::terminAnlegen(QStringLiteral("Übergabe"), beginn, std::nullopt, std::nullopt);
    const GuideNachricht n = antwort(QStringLiteral("[[act:appointment|Übergabe|") + beginn + "]]");
    // Counts in the demo data itself, since the card is gone by the time the result is checked.
    const auto anzahl = [&] {
        return a.bestand.termine.mit([](const QList<Termin>& l) {
            return std::count_if(l.begin(), l.end(),
                                 [](const Termin& t) { return t.titel == QStringLiteral("Übergabe"); });
        });
    };
    ASSERT_EQ(anzahl(), 0);
    auto karte = std::make_unique<GuideAktionKarte>(*a.guide, aktion, n, a.uhr);
    karte->show();
    karte->findChild<Zustandsknopf*>(QStringLiteral("karteKnopf"))->click();
    // Destroyed right after the click, before the clock moves, so the change is still waiting on
    // its demo step.
    karte.reset();
    for (int i = 0; i < 6; ++i) a.vor();
    // Exactly one: the change is neither dropped with the card nor made twice.
    EXPECT_EQ(anzahl(), 1);
    EXPECT_TRUE(a.guide->istErledigt(n, aktion));
}

TEST(GuideAktionKarte, FehlerZeigtDenSatzUndBietetNochmal) {
    Aufbau a;
    // A fresh random id matches no appointment in the demo data, so each deletion fails in the
    // same way.
    const auto aktion =
        AssistentAktion::terminLoeschen(Kennung::klein(QUuid::createUuid()), QStringLiteral("Alt"), std::nullopt);
    GuideAktionKarte karte(*a.guide, aktion, antwort(QStringLiteral("löschen?")), a.uhr);
    karte.show();
    auto* knopf = karte.findChild<Zustandsknopf*>(QStringLiteral("karteKnopf"));
    auto* fehler = karte.findChild<Beschriftung*>(QStringLiteral("karteFehler"));
    // The second round starts from the error state and shows that the retry button really runs the
    // action again: the counter goes from 1 to 2, and sentence and title stay.
    for (int versuch = 1; versuch <= 2; ++versuch) {
        knopf->click();
        for (int i = 0; i < 10 && knopf->zustand().laeuft(); ++i) a.vor();
        EXPECT_EQ(knopf->zustand().fall(), Knopfzustand::Fall::bereit);
        EXPECT_TRUE(fehler->isVisible());
        EXPECT_EQ(fehler->text(), RivurFehler::terminFehlt().meldung());
        EXPECT_EQ(karte.fehlerZaehler(), versuch);
        EXPECT_EQ(knopf->titel(), a.guide->text(QStringLiteral("nochmal")));
    }
}

TEST(GuideAnsicht, SendenUndVorschlaege) {
    Aufbau a;
    GuideAnsicht ansicht(*a.guide, a.uhr, {});
    ansicht.resize(400, 700);
    ansicht.show();
    auto* eingabe = ansicht.findChild<GuideEingabe*>(QStringLiteral("guideEingabe"));
    auto* senden = ansicht.findChild<RivurKnopf*>(QStringLiteral("guideSenden"));
    ASSERT_TRUE(ansicht.findChild<QWidget*>(QStringLiteral("guideBegruessung")));
    // The greeting follows the page the agent is on.
    const auto erste = [&] { return ansicht.findChild<RivurKnopf*>(QStringLiteral("guideFrage0"))->text(); };
    EXPECT_EQ(erste(), a.guide->seite().value().fragen.value(0));
    a.zustand.navigation().setzeBereich(Navigation::Bereich::termine);
    EXPECT_EQ(a.guide->seite().value().route, QStringLiteral("/termine"));
    EXPECT_EQ(erste(), a.guide->seite().value().fragen.value(0));
    // The explain card names the page.
    EXPECT_EQ(ansicht.findChild<RivurKnopf*>(QStringLiteral("guideErklaeren"))->text(),
              QStringLiteral("\u201E") + a.guide->seite()->titel + QStringLiteral("\u201C erklären"));
    // Spaces and line breaks alone count as empty, for the button as well as for the Return key.
    eingabe->setPlainText(QStringLiteral("  \n "));
    EXPECT_FALSE(senden->isEnabled());
    QTest::keyClick(eingabe, Qt::Key_Return);
    EXPECT_TRUE(a.guide->nachrichten().isEmpty());

    // A suggested question keeps the text being typed.
    eingabe->setPlainText(QStringLiteral("Entwurf"));
    auto* frage = ansicht.findChild<RivurKnopf*>(QStringLiteral("guideFrage0"));
    ASSERT_TRUE(frage);
    frage->click();
    // Two messages at once: the question and the answer that is still to be filled.
    EXPECT_EQ(a.guide->nachrichten().size(), 2);
    EXPECT_EQ(eingabe->toPlainText(), QStringLiteral("Entwurf"));
    EXPECT_FALSE(ansicht.findChild<QWidget*>(QStringLiteral("guideBegruessung")));
    auto* stopp = ansicht.findChild<RivurKnopf*>(QStringLiteral("guideStopp"));
    EXPECT_TRUE(stopp->isVisible());
    // The stop button fades in in place of the send button and settles fully drawn.
    auto* blende = qobject_cast<QGraphicsOpacityEffect*>(stopp->graphicsEffect());
    ASSERT_TRUE(blende);
    // Hardly any test time has passed since the click, so the fade is still near its start.
    EXPECT_LT(blende->opacity(), 0.5);
    // The duration is in seconds, the clock takes milliseconds; 50 ms more puts it surely past the
    // end. A curve of 0.25 s would give 300 ms.
    a.uhr.vorstellen(std::chrono::milliseconds(int(Bewegung::sanft().dauer() * 1000) + 50));
    Uebergang::alleNachziehen();
    // A disabled effect means the button is drawn directly again, not through a leftover opacity
    // layer.
    EXPECT_FALSE(blende->isEnabled());
    QTest::keyClick(eingabe, Qt::Key_Return);
    EXPECT_EQ(a.guide->nachrichten().size(), 2) << "no send while an answer arrives";
    EXPECT_EQ(eingabe->toPlainText(), QStringLiteral("Entwurf"));
    a.senden(QStringLiteral("Eine Antwort"));
    a.ende();
    // With the answer ended, the same key now sends the draft kept all along: two more messages,
    // and the input is cleared.
    QTest::keyClick(eingabe, Qt::Key_Return);
    EXPECT_EQ(a.guide->nachrichten().size(), 4);
    EXPECT_TRUE(eingabe->toPlainText().isEmpty());
    EXPECT_EQ(ansicht.findChildren<GuideBlase*>().size(), 4);
}

namespace {

const QString kurzeFrage = QStringLiteral("Wen sollte ich heute anrufen?");
const QString langeFrage = QStringLiteral(
    "Welche meiner Objekte in Kempten haben seit mehr als drei Wochen keine neue Anfrage mehr "
    "bekommen, und was sollte ich an ihren Exposés ändern?");

// The panel with a past conversation: each question followed by a short answer.
void gespraechZeigen(Aufbau& a, GuideAnsicht& ansicht, const QStringList& fragen) {
    ansicht.resize(500, 700);
    ansicht.show();
    QList<GuideNachricht> n;
    for (const QString& f : fragen) {
        n.append({QUuid::createUuid(), GuideNachricht::Rolle::nutzer, f});
        n.append(antwort(QStringLiteral("Gern, hier ist eine kurze Antwort.")));
    }
    Gespraech g;
    g.id = QUuid::createUuid();
    g.anzahl = n.size();
    a.guide->fortsetzen(g, n);
    a.vor();
}

// Matches the exact text and returns the first hit, or null if no bubble shows that question. The
// answers all read alike, so this suits questions only.
GuideBlase* frageBlase(GuideAnsicht& ansicht, const QString& frage) {
    for (auto* b : ansicht.findChildren<GuideBlase*>())
        if (b->nachricht().inhalt == frage) return b;
    return nullptr;
}

}  // namespace

// The agent's bubble is as wide as its text: a short question stays on one line with room
// beside it, a long one takes the column less the 48 px inset and wraps.
TEST(GuideBlase, EigeneFrageSoBreitWieIhrText) {
    Aufbau a;
    GuideAnsicht ansicht(*a.guide, a.uhr, {});
    gespraechZeigen(a, ansicht, {kurzeFrage, langeFrage});
    for (const auto& [frage, lang] : {std::pair{kurzeFrage, false}, std::pair{langeFrage, true}}) {
        SCOPED_TRACE(frage.toStdString());
        GuideBlase* blase = frageBlase(ansicht, frage);
        ASSERT_TRUE(blase);
        auto* karte = blase->findChild<QWidget*>(QStringLiteral("guideBlaseKarte"));
        auto* text = blase->findChild<MarkierText*>(QStringLiteral("guideNutzerText"));
        ASSERT_TRUE(karte && text);
        // At the largest width Qt allows nothing wraps, so this is the height of a single line in
        // the current font.
        const int eineZeile = text->heightForWidth(QWIDGETSIZE_MAX);
        EXPECT_EQ(karte->geometry().right(), blase->rect().right()) << "at the trailing side";
        if (lang) {
            // A bubble 460 px wide, for example, leaves the card 412 px. The short question has to
            // stay below that limit, the long one has to fill it.
            EXPECT_EQ(karte->width(), blase->width() - 48);
            EXPECT_GT(text->height(), eineZeile);
        } else {
            EXPECT_LT(karte->width(), blase->width() - 48);
            EXPECT_EQ(text->height(), eineZeile);
            // The text widget may not be narrower than the drawn sentence, or it would wrap after
            // all.
            EXPECT_GE(text->width(), int(text->fontMetrics().horizontalAdvance(frage)));
        }
    }
}

// A streamed piece of an answer changes only the answer: the questions above it are not asked
// for their sizes again (a long question that did make the column measure every row at its
// own width laid the growing answer out twice more at each piece).
TEST(GuideAnsicht, GestreamteStueckeMessenFruehereFragenNicht) {
    Aufbau a;
    GuideAnsicht ansicht(*a.guide, a.uhr, {});
    gespraechZeigen(a, ansicht, {kurzeFrage, langeFrage});
    a.guide->senden(QStringLiteral("Und morgen?"), QStringLiteral("chat"));
    // A first piece before the count is taken, so that the sizes asked for when the new question's
    // rows are added do not count.
    a.senden(QStringLiteral("Morgen"));
    const auto fragen = [&] {
        int summe = 0;
        for (const QString& f : {kurzeFrage, langeFrage})
            if (GuideBlase* b = frageBlase(ansicht, f))
                summe += b->findChild<MarkierText*>(QStringLiteral("guideNutzerText"))->groessenFragen();
        return summe;
    };
    ASSERT_TRUE(frageBlase(ansicht, kurzeFrage) && frageBlase(ansicht, langeFrage));
    const int vorher = fragen();
    QString stand = QStringLiteral("Morgen");
    for (int i = 0; i < 12; ++i) {
        stand += QStringLiteral(" stehen zwei Besichtigungen und ein Rückruf an.");
        // Every third piece ends its line, four in all, so the answer grows by wrapping and by new
        // lines too.
        if (i % 3 == 2) stand += u'\n';
        a.senden(stand);
    }
    // Proves that the pieces really arrived; without that an unchanged count would say nothing.
    ASSERT_EQ(a.guide->nachrichten().last().inhalt, stand);
    EXPECT_EQ(fragen(), vorher);
}

// A long conversation opens with its newest bubbles only; scrolling to the top adds the older
// ones above without moving what is on screen; a new conversation starts anew.
TEST(GuideAnsicht, BlasenEntstehenBeimHochrollen) {
    Aufbau a;
    GuideAnsicht ansicht(*a.guide, a.uhr, {});
    ansicht.resize(400, 600);
    ansicht.show();
    QList<GuideNachricht> lang;
    // Even numbers are the agent's, odd ones the assistant's, so the newest message, 39, is an
    // answer.
    for (int i = 0; i < 40; ++i)
        lang.append({QUuid::createUuid(), i % 2 ? GuideNachricht::Rolle::assistent : GuideNachricht::Rolle::nutzer,
                     QStringLiteral("Nachricht %1").arg(i)});
    Gespraech g;
    g.id = QUuid::createUuid();
    g.anzahl = lang.size();
    a.guide->fortsetzen(g, lang);
    QCoreApplication::processEvents();
    const auto blasen = [&] { return ansicht.findChildren<GuideBlase*>().size(); };
    const qsizetype anfangs = blasen();
    EXPECT_GT(anfangs, 0);
    EXPECT_LT(anfangs, lang.size());
    auto* flaeche = ansicht.findChild<QScrollArea*>(QStringLiteral("guideSpalte"));
    ASSERT_TRUE(flaeche);
    QScrollBar* bar = flaeche->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "anchored at the newest message";
    // Each round scrolls to the top once to bring in older bubbles. The limit of ten keeps the
    // test from hanging if none are added; the count after the loop then fails.
    for (int runde = 0; runde < 10 && blasen() < lang.size(); ++runde) {
        bar->setValue(0);
        // Two passes, so that work queued during the first, such as a new layout, is also done
        // before the position is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Older bubbles added above push the content down. If the bar stayed at 0, the view would
        // have jumped to the oldest of them.
        EXPECT_GT(bar->value(), 0) << "the view stays on the message it showed";
    }
    EXPECT_EQ(blasen(), lang.size());

    a.guide->neuesGespraech();
    QCoreApplication::processEvents();
    EXPECT_EQ(blasen(), 0);
}

}  // namespace
