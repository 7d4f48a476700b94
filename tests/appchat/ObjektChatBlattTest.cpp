// The chat sheet offscreen: states, the input panel, voice input, the take-over through the
// card, and the way in from the listing detail.

#include "Aufbau.h"

#include "bereiche/objekte/ObjektDetail.h"
#include "aufbau/ObjekteFabrik.h"
#include "bereiche/objektchat/ChatVorschlagKarte.h"
#include "bereiche/objektchat/ObjektChatBlatt.h"
#include "design/Scheibenknopf.h"
#include "design/AuswahlPille.h"
#include "design/Knopf.h"
#include "design/MarkierText.h"
#include "kern/Einstellungen.h"
#include "bereiche/objektchat/ChatVerlaufAnsicht.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Builds the chat sheet as a real widget tree offscreen and checks what a user would see and do
// there. The helper struct ties one fixture, one model and one sheet together; tests look widgets
// up by object name, click or type into them, step the fixture's clock and then compare the
// widgets with the model and with what the fakes recorded. Loading, sending and fades move on with
// the clock steps, so a check made too early sees the state in between, which several tests do on
// purpose. The last test takes the way through the detail view instead.
struct Blatt {
    explicit Blatt(Aufbau& a, std::optional<Objekt> o = std::nullopt) : a(a), modell(a.modell(std::move(o))) {
        blatt = std::make_unique<ObjektChatBlatt>(*modell, false, a.uhr);
    }
    Aufbau& a;
    // The sheet is built on a reference to this model, so the model has to be declared first:
    // members are destroyed in reverse order, and the sheet goes while its model still lives.
    std::unique_ptr<ObjektChatModell> modell;
    std::unique_ptr<ObjektChatBlatt> blatt;
    // Returns null when no child has both the name and the type T. Tests that use the result
    // without a check rely on the widget being there in that state.
    template <class T = QWidget>
    T* finden(const QString& name) {
        return blatt->findChild<T*>(name);
    }
    // Asks for visibility relative to the sheet, so it also works before the sheet has been shown.
    // A widget that does not exist counts as not visible, so a false result covers both hidden and
    // never built.
    bool sichtbar(const QString& name) {
        QWidget* w = finden(name);
        return w && w->isVisibleTo(blatt.get());
    }
    // Showing alone is not enough: the load and the change of state after it run on the fixture's
    // clock, and the four steps bring the sheet to rest before a test looks at it.
    void zeigen() {
        blatt->show();
        for (int i = 0; i < 4; ++i) a.vor();
    }
};

TEST(ObjektChatBlatt, LaedtZeigtGespraechUndKarte) {
    Aufbau a;
    Blatt b(a);
    // The clock has not moved yet, so the load is still open. The greeting must stay away although
    // the list is empty, since nobody knows yet whether the conversation is.
    EXPECT_TRUE(b.sichtbar(QStringLiteral("chatLaedt")));
    EXPECT_FALSE(b.sichtbar(QStringLiteral("chatBegruessung")));
    b.zeigen();
    EXPECT_FALSE(b.sichtbar(QStringLiteral("chatLaedt")));
    EXPECT_FALSE(b.sichtbar(QStringLiteral("chatBegruessung")));
    // The sheet opens at the end: the answer with its card is in view; the question above it
    // gets its bubble once scrolled to.
    const ChatNachrichten& n = b.modell->nachrichten();
    ASSERT_EQ(n.anzahl(), 2);
    ASSERT_TRUE(b.blatt->spalte()->blase(n.eintrag(1).id));
    EXPECT_TRUE(b.blatt->spalte()->blase(n.eintrag(1).id)->isVisible());
    EXPECT_EQ(b.blatt->spalte()->blase(n.eintrag(1).id)->accessibleName(),
              QStringLiteral("Antwort: ") + n.eintrag(1).content);
    // Scrolling to the top brings row 0 into view, and with it the question's bubble. The text
    // widget is looked up after this step because it may not exist before.
    b.blatt->spalte()->verticalScrollBar()->setValue(0);
    auto* frage = b.finden<MarkierText>(QStringLiteral("chatNutzerText"));
    ASSERT_TRUE(frage);
    EXPECT_TRUE(frage->isVisible());
    EXPECT_EQ(frage->text(), b.modell->nachrichten().eintrag(0).content);
    // The own bubble takes the width its text needs, up to the column less the inset: it is no
    // taller than its text at the widest the column allows.
    QWidget* eigene = b.blatt->spalte()->blase(n.eintrag(0).id);
    ASSERT_TRUE(eigene);
    EXPECT_EQ(frage->height(), frage->heightForWidth(eigene->width() - 48 - 24));
    EXPECT_TRUE(b.finden<ChatVorschlagKarte>(QStringLiteral("vorschlagKarte")));
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("chatTitel"))->text(), a.text(QStringLiteral("titel")));
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("chatModusHinweis"))->text(),
              Katalog::standard().objektChat->modus(QStringLiteral("ask"))->hinweis);
    // The hint cross-fades to the new mode's; at rest only the new text is left.
    const qsizetype texte = b.blatt->findChildren<QLabel*>().size();
    // The choice goes through the pill, not the model, so the next line proves that the widget
    // passes the new mode on at once, without a clock step.
    b.finden<AuswahlPille>(QStringLiteral("chatModus"))->waehlen(QStringLiteral("extend"));
    EXPECT_EQ(b.modell->modus(), ChatModus::extend);
    // During the fade the old and the new hint exist side by side, hence one label more than at
    // rest.
    EXPECT_EQ(b.blatt->findChildren<QLabel*>().size(), texte + 1);
    for (int i = 0; i < 6; ++i) a.vor();
    // A widget handed to deleteLater stays a child until its deferred delete is delivered. Sending
    // those events here lets the label count fall back to its value before the switch.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(b.blatt->findChildren<QLabel*>().size(), texte);
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("chatModusHinweis"))->text(),
              Katalog::standard().objektChat->modus(QStringLiteral("extend"))->hinweis);
    EXPECT_EQ(b.finden<ChatEingabe>(QStringLiteral("chatEingabe"))->placeholderText(),
              Katalog::standard().objektChat->modus(QStringLiteral("extend"))->platzhalter);
}

TEST(ObjektChatBlatt, LeeresGespraechZeigtBegruessung) {
    Aufbau a;
    Objekt anderes = a.objekt;
    // The fixture's usual listing already has two messages, so this loads the last one in the
    // store through the service: its conversation is empty, which the greeting needs.
    anderes = a.ausfuehren(a.dienste.dienste().objekte.objektLaden(a.bestand.objekte.kopie().last().id(), {}));
    Blatt b(a, anderes);
    b.zeigen();
    EXPECT_TRUE(b.sichtbar(QStringLiteral("chatBegruessung")));
    // The greeting is not a bubble of the column, so the count stays at zero while it shows.
    EXPECT_EQ(b.blatt->spalte()->blasenAnzahl(), 0);
}

TEST(ObjektChatBlatt, EingabeFeldUndKnoepfe) {
    Aufbau a;
    Blatt b(a);
    b.zeigen();
    auto* eingabe = b.finden<ChatEingabe>(QStringLiteral("chatEingabe"));
    auto* senden = b.finden<RivurKnopf>(QStringLiteral("chatSenden"));
    auto* mikrofon = b.finden<RivurKnopf>(QStringLiteral("chatMikrofon"));
    ASSERT_TRUE(eingabe && senden && mikrofon);
    // One line (and the prompt) in the middle of the field, no scroll bar up to five lines.
    {
        const QRect v = eingabe->viewport()->geometry();
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. With a field 44
        // high and a viewport from 10 with height 24, bottom is 33 and the space below is 44 - 33
        // - 1 = 10, equal to the space above.
        const int oben = v.top(), unten = eingabe->height() - v.bottom() - 1;
        EXPECT_GE(eingabe->height(), 44);
        EXPECT_LE(std::abs(oben - unten), 1) << oben << " " << unten;
        EXPECT_GT(oben, 4);
        EXPECT_EQ(eingabe->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Seven lines are past the limit of five, so the field stops growing and may scroll. It is
        // cleared afterwards because the button checks below start from an empty draft.
        eingabe->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
        EXPECT_EQ(eingabe->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        eingabe->clear();
    }
    // With an empty draft, audit mode offers the check button in the place of the send button.
    b.modell->setzeModus(ChatModus::audit);
    EXPECT_TRUE(b.sichtbar(QStringLiteral("chatPruefen")));
    EXPECT_FALSE(b.sichtbar(QStringLiteral("chatSenden")));
    // A draft of blanks and line breaks counts as empty, so the check button stays.
    eingabe->setPlainText(QStringLiteral(" \n "));
    EXPECT_TRUE(b.sichtbar(QStringLiteral("chatPruefen")));
    // Real text brings the send button back even in audit mode, so that a question of one's own
    // can still be sent.
    eingabe->setPlainText(QStringLiteral("Baujahr"));
    EXPECT_TRUE(b.sichtbar(QStringLiteral("chatSenden")));
    EXPECT_TRUE(senden->isEnabled());
    // Return breaks the line; Ctrl+Return sends.
    eingabe->moveCursor(QTextCursor::End);
    // setPlainText leaves the cursor at the start; without the move to the end the line break
    // would land before the word.
    QTest::keyClick(eingabe, Qt::Key_Return);
    EXPECT_EQ(eingabe->toPlainText(), QStringLiteral("Baujahr\n"));
    EXPECT_TRUE(a.chat.gesendet.isEmpty());
    // The send is recorded without waiting; the 400 ms hold back the reload that follows it. This
    // keeps the sheet in its sending state for the checks below.
    a.chat.verzoegerungen = {400ms};
    QTest::keyClick(eingabe, Qt::Key_Return, Qt::ControlModifier);
    a.vor(0ms);
    ASSERT_EQ(a.chat.gesendet.size(), 1);
    // The draft was "Baujahr" with a line break after it; the text goes out trimmed.
    EXPECT_EQ(a.chat.gesendet[0].text, QStringLiteral("Baujahr"));
    EXPECT_TRUE(eingabe->toPlainText().isEmpty());
    // While sending: field, buttons and microphone are off, the thinking line shows.
    EXPECT_TRUE(b.sichtbar(QStringLiteral("chatDenkt")));
    EXPECT_FALSE(eingabe->isEnabled());
    EXPECT_FALSE(b.finden<QAbstractButton>(QStringLiteral("chatPruefen"))->isEnabled());
    EXPECT_FALSE(mikrofon->isEnabled());
    // The shortcut is tried again while the field is disabled: it must not start or queue a second
    // send.
    QTest::keyClick(eingabe, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(a.chat.gesendet.size(), 1);
    // The thinking line fades out with the answer's reload, then is gone.
    for (int i = 0; i < 12; ++i) a.vor();
    EXPECT_FALSE(b.sichtbar(QStringLiteral("chatDenkt")));
    EXPECT_TRUE(eingabe->isEnabled());
    // The answer arrived with the reload and is in view at the end.
    ASSERT_EQ(b.modell->nachrichten().anzahl(), 4);
    // Rows 0 and 1 are the example's pair, row 2 is the new question and row 3 its answer.
    QWidget* antwort = b.blatt->spalte()->blase(b.modell->nachrichten().eintrag(3).id);
    ASSERT_TRUE(antwort);
    EXPECT_TRUE(antwort->isVisible());
}

TEST(ObjektChatBlatt, LeererEntwurfBlasstDenSendeknopfWieEinDeckkraftEffekt) {
    Aufbau a;
    Blatt b(a);
    b.zeigen();
    auto* senden = b.finden<Scheibenknopf>(QStringLiteral("chatSenden"));
    ASSERT_TRUE(senden);
    // The kit's send disc under an opacity effect of 0.35 (as the empty draft had it), then at 1.
    QWidget rahmen;
    // The frame is declared before the disc, so the disc is destroyed first and takes itself out
    // of its parent. The other way round the frame would delete a child that lives on the stack.
    Scheibenknopf vorbild(QStringLiteral("arrow.up"), 16, a.uhr, &rahmen);
    // Enabled and disabled buttons may be drawn differently, so the model disc copies the state
    // and the images differ by opacity alone.
    vorbild.setEnabled(senden->isEnabled());
    auto* effekt = new QGraphicsOpacityEffect(&vorbild);
    effekt->setOpacity(0.35);
    // The disc takes ownership of the effect. The pointer stays valid for the change to full
    // opacity further down.
    vorbild.setGraphicsEffect(effekt);
    rahmen.resize(senden->size());
    rahmen.show();
    // Draws into a transparent image without the window background, so the comparison sees the
    // button's own pixels. The effect sits on the child, which is why the frame is drawn and not
    // the disc itself.
    auto bild = [](QWidget& w) {
        QImage i(w.size(), QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        w.render(&i, QPoint(), QRegion(), QWidget::DrawChildren);
        return i;
    };
    const QImage blass = bild(*senden);
    EXPECT_EQ(blass, bild(rahmen));
    b.finden<ChatEingabe>(QStringLiteral("chatEingabe"))->setPlainText(QStringLiteral("Baujahr"));
    effekt->setOpacity(1.0);
    vorbild.setEnabled(senden->isEnabled());
    const QImage voll = bild(*senden);
    // Without this check the test would also pass if the draft made no difference to the button.
    EXPECT_NE(voll, blass);
    EXPECT_EQ(voll, bild(rahmen));
}

TEST(ObjektChatBlatt, AufnahmeLeisteZeitUndMikrofon) {
    Aufbau a;
    Blatt b(a);
    b.zeigen();
    auto* mikrofon = b.finden<RivurKnopf>(QStringLiteral("chatMikrofon"));
    EXPECT_EQ(mikrofon->accessibleName(), a.text(QStringLiteral("sprechen")));
    EXPECT_FALSE(b.sichtbar(QStringLiteral("chatAufnahmeLeiste")));
    // The click starts the recording as a task; the step of 0 ms lets it run without time passing.
    mikrofon->click();
    a.vor(0ms);
    EXPECT_TRUE(b.sichtbar(QStringLiteral("chatAufnahmeLeiste")));
    EXPECT_EQ(mikrofon->accessibleName(), a.text(QStringLiteral("stop")));
    EXPECT_EQ(mikrofon->symbol(), QStringLiteral("stop.fill"));
    EXPECT_FALSE(b.finden(QStringLiteral("chatEingabe"))->isEnabled());
    // The time shown follows the sound delivered, not the clock, which moves by just 100 ms here.
    // 59.5 seconds must read 0:59, so the value is cut and not rounded; the next 0.5 make it
    // exactly 1:00.
    a.ton->ton(59.5, -20);
    a.vor(100ms);
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("chatAufnahmeZeit"))->text(), QStringLiteral("0:59"));
    a.ton->ton(0.5, -20);
    a.vor(100ms);
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("chatAufnahmeZeit"))->text(), QStringLiteral("1:00"));
    // A running recording can be ended while a send runs (the send's reload held back).
    a.chat.verzoegerungen = {400ms};
    mikrofon->click();
    a.vor(0ms);
    a.vor(0ms);
    EXPECT_TRUE(b.modell->sendet());
    // The recording has ended, so there is nothing left to stop, and a new one may not start until
    // the send is done.
    EXPECT_FALSE(mikrofon->isEnabled());
    ASSERT_EQ(a.chat.gesendet.size(), 1);
    for (int i = 0; i < 6; ++i) a.vor();
    // The bar faded out and is gone.
    EXPECT_FALSE(b.sichtbar(QStringLiteral("chatAufnahmeLeiste")));
    EXPECT_TRUE(mikrofon->isEnabled());
    // The cross: gone, nothing sent.
    mikrofon->click();
    a.vor(0ms);
    b.finden<QAbstractButton>(QStringLiteral("chatAufnahmeVerwerfen"))->click();
    a.vor();
    EXPECT_FALSE(b.modell->rekorder().nimmtAuf());
    EXPECT_EQ(a.chat.gesendet.size(), 1);
}

TEST(ObjektChatBlatt, FehlerMeldungUndRecorderHinweis) {
    Aufbau a;
    Blatt b(a);
    b.zeigen();
    // The microphone refuses to start; the notice line then carries the recorder's own text.
    a.ton->startGeht = false;
    b.finden<RivurKnopf>(QStringLiteral("chatMikrofon"))->click();
    a.vor(0ms);
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("chatMeldung"))->text(), Rekorder::startFehler);
    b.modell->setzeEntwurf(QStringLiteral("Frage"));
    // Arms a single failure for the next call of that name. The failed draft has to come back into
    // the field, as the last check shows.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("senden"));
    b.modell->sendenStarten();
    a.vor();
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("chatMeldung"))->text(), RivurFehler::keinNetz().meldung())
        << "the sheet's notice wins";
    EXPECT_EQ(b.finden<ChatEingabe>(QStringLiteral("chatEingabe"))->toPlainText(), QStringLiteral("Frage"));
}

TEST(ObjektChatBlatt, UebernahmeAktualisiertDieKarteAmPlatz) {
    Aufbau a;
    Blatt b(a);
    b.zeigen();
    const QUuid id = b.modell->nachrichten().eintrag(1).id;
    // The pointer is kept to prove later that the same widget is still in the column: a rebuilt
    // bubble would make the conversation jump.
    QWidget* blase = b.blatt->spalte()->blase(id);
    ASSERT_TRUE(blase);
    // A click on the row takes the parking price out of the selection, so the take-over is partial
    // and the saved form must lack that key.
    QTest::mouseClick(b.finden(QStringLiteral("vorschlagFeld-parkingPrice")), Qt::LeftButton);
    b.finden<QAbstractButton>(QStringLiteral("vorschlagUebernehmen"))->click();
    for (int i = 0; i < 6; ++i) a.vor();
    EXPECT_EQ(b.blatt->spalte()->blase(id), blase) << "the bubble is kept, its card changes";
    // Measured again with its decision line: as tall as its height for the column.
    EXPECT_EQ(blase->height(), blase->heightForWidth(blase->width()));
    EXPECT_TRUE(b.finden(QStringLiteral("vorschlagEntscheidung"))
                    ->accessibleName()
                    .startsWith(a.text(QStringLiteral("teilweise")) + QStringLiteral(" · ")));
    ASSERT_EQ(a.gespeichert.size(), 1);
    EXPECT_FALSE(a.gespeichert[0].formular->enthaelt(QStringLiteral("parkingPrice")));
    EXPECT_EQ(a.gespeichert[0].formular->wert(QStringLiteral("hasBasement")), JSONWert(true));
    // The heating's year: the count line drops by one.
    const QString vorher = b.finden<QLabel>(QStringLiteral("fehltZaehler"))->text();
    QTest::keyClicks(b.finden(QStringLiteral("fehltEingabe-heatingYear")), QStringLiteral("2015"));
    b.finden<QAbstractButton>(QStringLiteral("fehltUebernehmen-heatingYear"))->click();
    for (int i = 0; i < 6; ++i) a.vor();
    // The text was taken before the second take-over: 2 of 2 fields open, 1 of them required.
    // After the year is saved, the line must start with 1 of 2.
    EXPECT_EQ(vorher, a.text(QStringLiteral("offen"), {{QStringLiteral("offen"), QStringLiteral("2")},
                                                       {QStringLiteral("gesamt"), QStringLiteral("2")}}) +
                          QStringLiteral(" · ") +
                          a.text(QStringLiteral("pflichtOffen"), {{QStringLiteral("anzahl"), QStringLiteral("1")}}));
    EXPECT_TRUE(b.finden<QLabel>(QStringLiteral("fehltZaehler"))
                    ->text()
                    .startsWith(a.text(QStringLiteral("offen"), {{QStringLiteral("offen"), QStringLiteral("1")},
                                                                 {QStringLiteral("gesamt"), QStringLiteral("2")}})));
}

// The detail's chat button opens the sheet; a take-over reaches the detail's listing.
TEST(ObjektChatBlatt, AusDemObjektDetail) {
    Aufbau a;
    QTemporaryDir ordner;
    // The settings live in a temporary folder, so the test leaves the user's own untouched. The
    // folder is declared first and therefore outlives them.
    Einstellungen einstellungen(ordner.path() + QStringLiteral("/e.json"));
    Umgebung u = Umgebungen::demo(a.dienste.dienste(), einstellungen, a.uhr);
    // The fake sound source has to be set before the environment is moved into the app state; a
    // change to the local variable after that would not reach it.
    u.tonaufnahme = [] { return std::make_unique<FalscheTonaufnahme>(); };
    AppZustand zustand(std::move(u));
    ObjektDetail detail(objektDetailTeile(zustand, a.uhr), a.objekt.id());
    detail.resize(1000, 800);
    detail.show();
    // Waits for the listing for at most six steps, so a load that never ends fails the next line
    // instead of hanging the test.
    for (int i = 0; i < 6 && !detail.modell().geladen(); ++i) a.vor();
    ASSERT_TRUE(detail.modell().geladen());
    auto* chat = detail.findChild<QToolButton*>(QStringLiteral("chat"));
    auto* sprache = detail.findChild<QToolButton*>(QStringLiteral("sprache"));
    ASSERT_TRUE(chat && sprache);
    EXPECT_TRUE(chat->isVisibleTo(&detail));
    EXPECT_TRUE(sprache->isVisibleTo(&detail));
    chat->click();
    auto* blatt = detail.findChild<ObjektChatBlatt*>(QStringLiteral("chatBlatt"));
    ASSERT_TRUE(blatt);
    for (int i = 0; i < 6; ++i) a.vor();
    EXPECT_EQ(blatt->modell().nachrichten().anzahl(), 2);
    blatt->findChild<QAbstractButton*>(QStringLiteral("vorschlagUebernehmen"))->click();
    for (int i = 0; i < 6; ++i) a.vor();
    // The sheet is still open here: the saved listing reaches the detail's model directly, without
    // waiting for the sheet to close.
    EXPECT_EQ(detail.modell().geladen()->formular->wert(QStringLiteral("hasBasement")), JSONWert(true));
    blatt->findChild<QAbstractButton*>(QStringLiteral("chatFertig"))->click();
    // The closed sheet is deleted later; with the event delivered, the search by name must find
    // nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(detail.findChild<ObjektChatBlatt*>(QStringLiteral("chatBlatt")));

    // The voice entry: mode extend and a recording once loaded.
    sprache->click();
    // The first sheet is gone and the old pointer with it, so the new one is looked up again.
    blatt = detail.findChild<ObjektChatBlatt*>(QStringLiteral("chatBlatt"));
    ASSERT_TRUE(blatt);
    for (int i = 0; i < 6; ++i) a.vor();
    EXPECT_EQ(blatt->modell().modus(), ChatModus::extend);
    EXPECT_TRUE(blatt->modell().rekorder().nimmtAuf());
}

}  // namespace
