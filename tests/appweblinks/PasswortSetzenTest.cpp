// The new-password page offscreen on the demo links: the hint and the button for each kind of
// entry, a failed and a successful save, the two headers.

#include "Aufbau.h"

#include "bereiche/weblinks/LinkKopf.h"
#include "bereiche/weblinks/PasswortSetzen.h"
#include "bereiche/weblinks/PasswortSetzenModell.h"
#include "design/Beschriftung.h"
#include "design/Zustandsknopf.h"
#include "modell/ModellBesitz.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Seite {
    Aufbau u;
    std::unique_ptr<PasswortSetzen> seite;
    explicit Seite(bool neu = true) {
        ModellBesitz besitz;
        auto& modell =
            besitz.nehmen(new PasswortSetzenModell(neu, u.dienste.dienste().links, u.uhr, u.zustand.aufgaben()));
        seite = std::make_unique<MitModellen<PasswortSetzen>>(std::move(besitz), modell, u.uhr);
        seite->resize(500, 500);
        seite->show();
        seite->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(seite.get()));
    }
    template <class T>
    T* kind(const QString& name) const {
        T* w = seite->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void tippen(const QString& name, const QString& text) {
        auto* feld = kind<QLineEdit>(name);
        feld->clear();
        // Committed as an input method does, so that letters beyond ASCII arrive too.
        QInputMethodEvent eingabe;
        eingabe.setCommitString(text);
        QCoreApplication::sendEvent(feld, &eingabe);
    }
    Beschriftung* hinweis() const { return kind<Beschriftung>(QStringLiteral("passwortHinweis")); }
    Zustandsknopf* knopf() const { return kind<Zustandsknopf>(QStringLiteral("passwortSpeichern")); }
};

}  // namespace

TEST(PasswortSetzen, HinweisUndKnopfJeEingabe) {
    struct Fall {
        const char* was;
        QString passwort, wiederholt, hinweis;
        bool fehlerFarbe, aktiv;
    };
    const QString mindestens = QStringLiteral("Mindestens 8 Zeichen.");
    const QString ungleich = QStringLiteral("Die beiden Passwörter stimmen nicht überein.");
    const Fall faelle[] = {
        {"sieben Zeichen in beiden", QStringLiteral("abcdefg"), QStringLiteral("abcdefg"), mindestens, false, false},
        {"acht, Wiederholung anders", QStringLiteral("abcdefgh"), QStringLiteral("abcdefgX"), ungleich, true, false},
        {"zu kurz, Wiederholung leer", QStringLiteral("abc"), QString(), mindestens, false, false},
        {"nur Gross und klein anders", QStringLiteral("Abcdefgh"), QStringLiteral("abcdefgh"), ungleich, true, false},
        {"acht Buchstaben mit Umlauten", QStringLiteral("äöüÄÖÜßé"), QStringLiteral("äöüÄÖÜßé"), mindestens, false,
         true},
        // Eight UTF-16 units, but the accent joins its letter: seven characters.
        {"kombinierender Akzent", QStringLiteral("abcdefe\u0301"), QStringLiteral("abcdefe\u0301"), mindestens, false,
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Seite s;
        s.tippen(QStringLiteral("passwortNeu"), f.passwort);
        s.tippen(QStringLiteral("passwortWiederholt"), f.wiederholt);
        EXPECT_EQ(s.hinweis()->text(), f.hinweis);
        EXPECT_EQ(s.hinweis()->farbe(), f.fehlerFarbe ? RivurFarbe::fehler : RivurFarbe::textBlass);
        EXPECT_EQ(s.knopf()->isEnabled(), f.aktiv);
        // Return in the second field saves only valid entries.
        QTest::keyClick(s.kind<QLineEdit>(QStringLiteral("passwortWiederholt")), Qt::Key_Return);
        EXPECT_EQ(s.knopf()->zustand().laeuft(), f.aktiv);
    }
}

TEST(PasswortSetzen, FehlerBleibtBeimTippenErfolgSchliesstNach1_2s) {
    Seite s;
    QSignalSpy fertig(&s.seite->modell(), &PasswortSetzenModell::fertig);
    QTRY_VERIFY(s.kind<QLineEdit>(QStringLiteral("passwortNeu"))->hasFocus());
    s.tippen(QStringLiteral("passwortNeu"), QStringLiteral("geheim123"));
    QTest::keyClick(s.kind<QLineEdit>(QStringLiteral("passwortNeu")), Qt::Key_Return);
    EXPECT_TRUE(s.kind<QLineEdit>(QStringLiteral("passwortWiederholt"))->hasFocus());
    s.tippen(QStringLiteral("passwortWiederholt"), QStringLiteral("geheim123"));

    s.u.scheitert(QStringLiteral("passwortSetzen"));
    QTest::mouseClick(s.knopf(), Qt::LeftButton);
    EXPECT_EQ(s.knopf()->sichtbarerText(), QStringLiteral("Wird gespeichert"));
    s.u.vor(100ms);
    EXPECT_EQ(s.knopf()->sichtbarerText(), QStringLiteral("Erneut versuchen"));
    EXPECT_EQ(s.hinweis()->text(), keinNetz);
    EXPECT_EQ(s.hinweis()->farbe(), RivurFarbe::fehler);
    // Typing keeps the sentence and the entries; a mismatch does not replace it.
    s.tippen(QStringLiteral("passwortWiederholt"), QStringLiteral("geheim12"));
    EXPECT_EQ(s.hinweis()->text(), keinNetz);
    s.tippen(QStringLiteral("passwortWiederholt"), QStringLiteral("geheim123"));
    EXPECT_EQ(s.kind<QLineEdit>(QStringLiteral("passwortNeu"))->text(), QStringLiteral("geheim123"));

    QTest::mouseClick(s.knopf(), Qt::LeftButton);
    EXPECT_EQ(s.hinweis()->text(), QStringLiteral("Mindestens 8 Zeichen."));
    s.u.vor(100ms);
    EXPECT_EQ(s.knopf()->sichtbarerText(), QStringLiteral("Gespeichert"));
    EXPECT_EQ(s.knopf()->zustand().fall(), Knopfzustand::Fall::fertig);
    // A second press while it shows "Gespeichert" saves nothing more.
    s.seite->modell().speichern();
    EXPECT_EQ(s.knopf()->zustand().fall(), Knopfzustand::Fall::fertig);
    s.u.vor(1199ms);
    EXPECT_EQ(fertig.count(), 0);
    s.u.vor(1ms);
    EXPECT_EQ(fertig.count(), 1);
}

TEST(PasswortSetzen, KopfNachLinkart) {
    Seite neu(true);
    EXPECT_EQ(neu.kind<QLabel>(QStringLiteral("linkKopfTitel"))->text(), QStringLiteral("Neues Passwort"));
    EXPECT_EQ(neu.kind<QLabel>(QStringLiteral("linkKopfSatz"))->text(),
              QStringLiteral("Wähle ein neues Passwort für dein Konto."));
    EXPECT_EQ(neu.kind<LinkKopf>(QStringLiteral("linkKopf"))->symbol(), QStringLiteral("key"));
    Seite festlegen(false);
    EXPECT_EQ(festlegen.kind<QLabel>(QStringLiteral("linkKopfTitel"))->text(), QStringLiteral("Passwort festlegen"));
    EXPECT_EQ(festlegen.kind<QLabel>(QStringLiteral("linkKopfSatz"))->text(),
              QStringLiteral("Damit meldest du dich künftig mit E-Mail und Passwort an."));
    EXPECT_EQ(festlegen.kind<QLineEdit>(QStringLiteral("passwortNeu"))->accessibleName(),
              QStringLiteral("Neues Passwort"));
}

TEST(LinkKopf, OhneSatzKeineZeile) {
    LinkKopf kopf(QStringLiteral("key"), QStringLiteral("Titel"), std::nullopt);
    EXPECT_EQ(kopf.findChild<QLabel*>(QStringLiteral("linkKopfSatz")), nullptr);
    kopf.setzen(QStringLiteral("envelope"), QStringLiteral("Titel"), QStringLiteral("Ein Satz."));
    ASSERT_NE(kopf.findChild<QLabel*>(QStringLiteral("linkKopfSatz")), nullptr);
    const int mitSatz = kopf.sizeHint().height();
    kopf.setzen(QStringLiteral("envelope"), QStringLiteral("Titel"), std::nullopt);
    EXPECT_EQ(kopf.findChild<QLabel*>(QStringLiteral("linkKopfSatz")), nullptr);
    EXPECT_LT(kopf.sizeHint().height(), mitSatz);
}
