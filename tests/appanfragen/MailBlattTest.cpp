/*
 * Checks the mail sheet in two layers: first its model alone, for titles, input limits, sending
 * rules and the outcomes of a send, then the widget with real key events. Sends pass through a
 * counting wrapper into the demo, so a failure armed in the demo's store still reaches the model.
 * The demo's delay runs on the test clock, which lets a test look at the state during a send
 * before it waits for the end.
 */
#include "DetailAufbau.h"

#include "bereiche/anfragen/MailBlatt.h"
#include "bereiche/anfragen/MailBlattModell.h"
#include "design/Ruetteln.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>

namespace {

struct MailAufbau : DetailAufbau {
    // The delay keeps a send open until the clock moves; the checks made right after senden() rely
    // on that.
    MailAufbau() : DetailAufbau(20ms) {}
    SkriptDaten senden{daten};
    // Counts the model's callback, whereas senden.gesendet counts mails the demo took. The two are
    // checked separately.
    int gesendetRufe = 0;

    // The caller takes ownership, by unique_ptr or ModellBesitz. The callback captures this
    // fixture, so the model must go first; the tests declare the fixture before it.
    MailBlattModell* modell(MailZiel ziel = MailZiel::anfrage(AnfragenAufbau::anfrage(1)),
                            std::optional<QString> name = QStringLiteral("Jana Pfister")) {
        MailAuftrag a{ziel,
                      QStringLiteral("jana.pfister@beispielpost.de"),
                      std::move(name),
                      {QStringLiteral("Ihre Anfrage: Altbau"), QStringLiteral("Guten Tag Jana Pfister,\n\n")}};
        return new MailBlattModell(a, senden, aktionen, [this] { ++gesendetRufe; });
    }
};

// Counts characters as a reader sees them, by stepping over grapheme boundaries until none is
// left. An "e" with a combining mark gives 1 here, though its size() is 2.
qsizetype zeichen(const QString& text) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = 0;
    while (f.toNextBoundary() != -1) ++n;
    return n;
}

}  // namespace

// The target decides the title, and without a name the recipient line is the bare address with no
// separator.
TEST(MailBlattModell, TitelUndEmpfaenger) {
    MailAufbau u;
    std::unique_ptr<MailBlattModell> anfrage(u.modell());
    EXPECT_EQ(anfrage->titel(), QStringLiteral("Antworten"));
    EXPECT_EQ(anfrage->empfaengerZeile(), QStringLiteral("Jana Pfister · jana.pfister@beispielpost.de"));
    std::unique_ptr<MailBlattModell> kontakt(u.modell(MailZiel::kontakt(QUuid::createUuid()), std::nullopt));
    EXPECT_EQ(kontakt->titel(), QStringLiteral("Mail schreiben"));
    EXPECT_EQ(kontakt->empfaengerZeile(), QStringLiteral("jana.pfister@beispielpost.de"));
}

// The send button needs a visible character in both fields; an edit forbids closing the sheet
// other than through its buttons.
TEST(MailBlattModell, SendeRegelnUndSchliessen) {
    MailAufbau u;
    std::unique_ptr<MailBlattModell> m(u.modell());
    EXPECT_TRUE(m->sendenMoeglich());
    EXPECT_TRUE(m->schliessenErlaubt());
    // Blanks are no visible character but still an edit, so both sending and free closing are
    // lost.
    m->setzeBetreff(QStringLiteral("   "));
    EXPECT_FALSE(m->sendenMoeglich());
    EXPECT_FALSE(m->schliessenErlaubt());
    m->setzeBetreff(QStringLiteral("Termin"));
    m->setzeText(QStringLiteral(" \n\n "));
    EXPECT_FALSE(m->sendenMoeglich());
    m->setzeText(QStringLiteral("x"));
    EXPECT_TRUE(m->sendenMoeglich());
    // Typing the proposal back in frees the sheet again: what counts is the difference from the
    // proposal, not that an edit took place.
    m->setzeBetreff(m->vorschlag().betreff);
    m->setzeText(m->vorschlag().text);
    EXPECT_TRUE(m->schliessenErlaubt());
}

// Long input is cut at the limits in characters a person sees, never inside one.
TEST(MailBlattModell, GrenzenNachSichtbarenZeichen) {
    MailAufbau u;
    std::unique_ptr<MailBlattModell> m(u.modell());
    // The setter returns the text it kept, which is how the cut can be seen here.
    EXPECT_EQ(m->setzeText(QString(25000, u'a')).size(), 20000);
    // 199 letters, then a letter with a combining mark and an emoji with a skin tone.
    const QString betreff =
        QString(199, u'b') + QStringLiteral("e\u0301") + QStringLiteral("\U0001F44D\U0001F3FD") + QString(49, u'c');
    // The input has 199 + 1 + 1 + 49 = 250 visible characters. The 200th is the "e" with its mark,
    // so the emoji and everything after it go, and 201 code units remain.
    const QString behalten = m->setzeBetreff(betreff);
    EXPECT_EQ(zeichen(behalten), 200);
    EXPECT_TRUE(behalten.endsWith(QStringLiteral("e\u0301")));
    // Here the emoji is the 200th character and stays whole with its four code units; only the x
    // is dropped.
    const QString emoji = m->setzeBetreff(QString(199, u'b') + QStringLiteral("\U0001F44D\U0001F3FD") + u'x');
    EXPECT_TRUE(emoji.endsWith(QStringLiteral("\U0001F44D\U0001F3FD")));
    EXPECT_EQ(m->setzeBetreff(QString(250, u'd')).size(), 200);
}

// Three outcomes of a send, each with a fresh fixture: clean, sent with a warning, and refused.
TEST(MailBlattModell, SendenSauberMitWarnungUndFehlern) {
    {
        MailAufbau u;
        std::unique_ptr<MailBlattModell> m(u.modell());
        QSignalSpy fertig(m.get(), &MailBlattModell::fertig);
        m->senden();
        // No event has been processed yet: the working state has to be there as soon as senden()
        // returns, which also shuts out a second send.
        EXPECT_EQ(m->knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird gesendet")));
        EXPECT_FALSE(m->schliessenErlaubt());
        EXPECT_FALSE(m->sendenMoeglich());
        ASSERT_TRUE(u.warten([&] { return fertig.size() == 1; }));
        EXPECT_EQ(u.gesendetRufe, 1);
        EXPECT_EQ(m->knopf(), Knopfzustand::fertig(QStringLiteral("Gesendet")));
    }
    {
        MailAufbau u;
        u.senden.warnung = QStringLiteral("Verlauf nicht erreichbar.");
        std::unique_ptr<MailBlattModell> m(u.modell());
        QSignalSpy fertig(m.get(), &MailBlattModell::fertig);
        m->setzeText(QStringLiteral("Geändert"));
        m->senden();
        ASSERT_TRUE(u.warten([&] { return m->warnung().has_value(); }));
        EXPECT_EQ(*m->warnung(),
                  QStringLiteral("Mail verschickt, aber nicht im Verlauf gespeichert. Verlauf nicht erreichbar."));
        // With a warning the mail is out all the same, so the callback runs, but `fertig` is not
        // emitted and the warning stays readable.
        EXPECT_EQ(u.gesendetRufe, 1);
        EXPECT_EQ(fertig.size(), 0);
        EXPECT_EQ(m->knopf(), Knopfzustand::bereit());
        // The button is back at ready, yet sending stays forbidden, as a second send would deliver
        // the mail twice. Closing is allowed despite the edited text.
        EXPECT_FALSE(m->sendenMoeglich());
        EXPECT_TRUE(m->schliessenErlaubt());
    }
    {
        MailAufbau u;
        std::unique_ptr<MailBlattModell> m(u.modell());
        QSignalSpy fehl(m.get(), &MailBlattModell::fehlgeschlagen);
        // The second round shows that a new attempt clears the old message at once and that the
        // counter goes on to 2, which tells two equal failures apart.
        for (int i = 1; i <= 2; ++i) {
            // Armed anew in each round, because an armed failure is used up by the call it meets.
            u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mailSenden"));
            m->senden();
            EXPECT_FALSE(m->meldung());
            ASSERT_TRUE(u.warten([&] { return m->fehlerZaehler() == i; }));
            EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
            EXPECT_EQ(m->knopf(), Knopfzustand::bereit());
        }
        EXPECT_EQ(fehl.size(), 2);
        EXPECT_EQ(u.gesendetRufe, 0);
        // The draft survives both failures, ready for another attempt.
        EXPECT_EQ(m->entwurf(), m->vorschlag());
    }
}

// The sheet offscreen: typing lands in the text at once, Strg+Return sends only while "Senden"
// is enabled, and Escape is refused after an edit.
TEST(MailBlatt, TastaturUndSchliessen) {
    MailAufbau u;
    QWidget fenster;
    fenster.resize(800, 700);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(u.modell());
    // The sheet itself runs on the system clock here, while the demo's send still waits for the
    // test clock.
    auto* blatt = new MitModellen<MailBlatt>(std::move(besitz), modell, Uhr::system(), &fenster);
    // open() returns at once, unlike exec(), so the test can go on sending keys.
    blatt->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(blatt));
    auto* text = blatt->findChild<QPlainTextEdit*>(QStringLiteral("mailText"));
    auto* betreff = blatt->findChild<QLineEdit*>(QStringLiteral("mailBetreff"));
    auto* senden = blatt->findChild<QPushButton*>(QStringLiteral("mailSenden"));
    ASSERT_TRUE(text && betreff && senden);
    EXPECT_EQ(blatt->windowTitle(), QStringLiteral("Antworten"));
    EXPECT_EQ(blatt->focusWidget(), text);
    QTest::keyClicks(blatt->focusWidget(), QStringLiteral("Hallo"));
    EXPECT_TRUE(blatt->modell().entwurf().text.endsWith(QStringLiteral("Hallo")));

    QTest::keyClick(blatt, Qt::Key_Escape);
    EXPECT_TRUE(blatt->isVisible());

    // Emptying the subject disables the button, and the shortcut below must then do nothing.
    betreff->selectAll();
    QTest::keyClick(betreff, Qt::Key_Delete);
    EXPECT_FALSE(senden->isEnabled());
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    // Lets anything the shortcut might have queued run first; otherwise the zero would prove
    // little.
    QCoreApplication::processEvents();
    EXPECT_EQ(u.senden.gesendet, 0);
    EXPECT_FALSE(blatt->modell().knopf().laeuft());

    QTest::keyClicks(betreff, QStringLiteral("Termin"));
    EXPECT_TRUE(senden->isEnabled());
    QPointer<MailBlatt> zeiger(blatt);
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(blatt->modell().knopf().laeuft());
    EXPECT_FALSE(senden->isEnabled());
    // Closing is refused while the send runs; after success the sheet goes away by itself.
    blatt->reject();
    EXPECT_TRUE(blatt->isVisible());
    ASSERT_TRUE(u.warten([&] { return !blatt->isVisible(); }));
    EXPECT_EQ(u.senden.gesendet, 1);
    EXPECT_EQ(u.gesendetRufe, 1);
    delete zeiger.data();
}

// A failed send shakes the message on the sheet's clock: the offset follows the track as the
// test clock moves and holds while it stands, and the shake ends with the clock.
TEST(MailBlatt, FehlerRuetteltAufDerUhrDesBlatts) {
    MailAufbau u;
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(u.modell());
    // Declared after the fixture, whose clock it uses, and therefore destroyed before it.
    MitModellen<MailBlatt> blatt(std::move(besitz), modell, u.uhr);
    blatt.show();
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mailSenden"));
    blatt.modell().senden();
    ASSERT_TRUE(u.warten([&] { return blatt.modell().fehlerZaehler() == 1; }));
    auto* effekt = blatt.findChild<Ruetteleffekt*>();
    ASSERT_TRUE(effekt);
    ASSERT_EQ(effekt->ausloeser(), 1);
    // The first number is the total time since the shake began, reached in steps of 60 ms, and
    // only labels a failure; the second is the offset expected then.
    for (const auto& [ms, versatz] : {std::pair{60, 6.0}, {120, -5.0}, {180, 3.0}}) {
        u.uhr.vorstellen(60ms);
        EXPECT_DOUBLE_EQ(effekt->versatz(), versatz) << ms;
        QTest::qWait(20);  // the machine's time moves on, the sheet's does not
        EXPECT_DOUBLE_EQ(effekt->versatz(), versatz) << ms;
    }
    // At 180 + 200 = 380 ms the track is over and the offset is back at exactly zero.
    u.uhr.vorstellen(200ms);
    EXPECT_EQ(effekt->versatz(), 0);
}
