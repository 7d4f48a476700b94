// The second-factor setup sheet: the code entry, the demo's fixed code, a wrong code, the
// removal of an unconfirmed factor on every close (also one closed while its check runs), the
// copied key, the open button, the QR code and its read-back.

#include "Aufbau.h"

#include "teile/QRBild.h"
#include "bereiche/konto/ZweiFaktorBlatt.h"
#include "bereiche/konto/ZweiFaktorModell.h"
#include "demo/DemoKontoEinstellungen.h"
#include "katalog/Katalog.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// The demo account settings with the removals counted.
class ZaehlendesKonto final : public KontoEinstellungenDaten {
public:
    // Keeps a reference and no copy, so the wrapped source has to outlive this object. Blatt sees
    // to that by declaring demo ahead of konto.
    explicit ZaehlendesKonto(KontoEinstellungenDaten& d) : m_d(d) {}
    QStringList entfernt;
    // Hands on the demo's task as it is, without a coroutine of its own, so the timing and the
    // errors a test sees are the demo's.
    QCoro::Task<QHash<QString, bool>> mitteilungenLaden(Abbruch a) override { return m_d.mitteilungenLaden(a); }
    QCoro::Task<QHash<QString, bool>> mitteilungSetzen(QString s, bool an, Abbruch a) override {
        return m_d.mitteilungSetzen(s, an, a);
    }
    QCoro::Task<bool> ohnePasswort(Abbruch a) override { return m_d.ohnePasswort(a); }
    QCoro::Task<void> passwortAendern(QString n, std::optional<QString> alt, Abbruch a) override {
        return m_d.passwortAendern(n, alt, a);
    }
    QCoro::Task<QList<ZweiFaktor>> faktorenLaden(Abbruch a) override { return m_d.faktorenLaden(a); }
    QCoro::Task<ZweiFaktorEinrichtung> faktorEinrichten(Abbruch a) override { return m_d.faktorEinrichten(a); }
    QCoro::Task<void> faktorBestaetigen(QString id, QString code, Abbruch a) override {
        return m_d.faktorBestaetigen(id, code, a);
    }
    QCoro::Task<void> faktorEntfernen(QString id, Abbruch a) override {
        // Noted at the call, before the demo has answered. The list therefore shows requests made,
        // in order and with repeats, whether or not the removal succeeds.
        entfernt << id;
        return m_d.faktorEntfernen(id, a);
    }
    QCoro::Task<LoeschAntragStand> loeschAntragLaden(Abbruch a) override { return m_d.loeschAntragLaden(a); }
    QCoro::Task<void> loeschungBeantragen(std::optional<QString> g, Abbruch a) override {
        return m_d.loeschungBeantragen(g, a);
    }
    QCoro::Task<void> loeschAntragZurueckziehen(Abbruch a) override { return m_d.loeschAntragZurueckziehen(a); }

private:
    KontoEinstellungenDaten& m_d;
};

// The model on the demo account with a clock that moves when a test says so. The order of the
// fields matters: each takes references to ones above it, and destruction runs backwards, so
// modell goes before everything it refers to.
struct Blatt {
    TestUhr uhr;
    // With the 200 ms delay a started call stays open until the clock moves, which lets a test
    // look at the state in between.
    DemoBestand bestand{uhr, 200ms, uhr.jetzt(), {}};
    DemoKontoEinstellungen::Speicher speicher{"konto"};
    DemoKontoEinstellungen demo{bestand, speicher};
    ZaehlendesKonto konto{demo};
    AufgabenBereich aktionen;
    int fertig = 0;
    // Read through the callback at the moment the model asks, so a test may still change it after
    // construction.
    bool programm = true;
    ZweiFaktorModell modell;

    // The callbacks capture this, so a Blatt has to stay where it was built; a copy or a move
    // would leave them pointing at the old object.
    explicit Blatt(QString adresse = DemoKontoEinstellungen::einrichtungsAdresse())
        : modell({.konto = konto,
                  .einrichtung = {DemoKontoEinstellungen::neueFaktorID, DemoKontoEinstellungen::demoGeheimnis,
                                  std::move(adresse)},
                  .fertig = [this] { ++fertig; },
                  .katalog = Katalog::standard(),
                  .uhr = uhr,
                  .aktionen = aktionen,
                  .otpauthProgramm = [this] { return programm; }}) {}
    void vor(std::chrono::milliseconds d) {
        uhr.vorstellen(d);
        // Moving the clock does not by itself deliver queued events. Several rounds let work that
        // one round queues, such as a follow-up call after an answer, run as well.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
};

}  // namespace

TEST(ZweiFaktor, CodeEingabe) {
    struct Fall {
        QString eingabe, code;
        bool bereit;
    };
    // Digits are kept and cut at six, and six are needed to confirm. "24 68 10" loses its spaces
    // and is ready, "1234567" loses its 7, and "12ab34" leaves four digits, too few.
    for (const Fall& f : {Fall{QStringLiteral("24 68 10"), QStringLiteral("246810"), true},
                          Fall{QStringLiteral("1234567"), QStringLiteral("123456"), true},
                          Fall{QStringLiteral("12ab34"), QStringLiteral("1234"), false},
                          Fall{QStringLiteral("12345"), QStringLiteral("12345"), false}}) {
        Blatt b;
        b.modell.setzeCode(f.eingabe);
        EXPECT_EQ(b.modell.code(), f.code) << f.eingabe.toStdString();
        EXPECT_EQ(b.modell.kannBestaetigen(), f.bereit) << f.eingabe.toStdString();
    }
}

TEST(ZweiFaktor, DemoCodeBestaetigtUndSchliesst) {
    Blatt b;
    // The spy has to listen before the first confirmation, so that a close signalled too early
    // would be counted as well.
    QSignalSpy schliessen(&b.modell, &ZweiFaktorModell::schliessen);
    // A wrong code first: the field empties, the sentence stays while typing.
    b.modell.setzeCode(QStringLiteral("111111"));
    b.modell.bestaetigen();
    EXPECT_EQ(b.modell.knopf(), ZweiFaktorModell::Knopf::arbeitet);
    // Exactly the demo's delay: the check started above is answered in this step and the button
    // leaves its working state.
    b.vor(200ms);
    EXPECT_EQ(b.modell.knopf(), ZweiFaktorModell::Knopf::bereit);
    EXPECT_TRUE(b.modell.code().isEmpty());
    ASSERT_TRUE(b.modell.meldung());
    EXPECT_EQ(b.modell.fehlerZaehler(), 1);
    // Two digits are an unfinished entry, so this shows that typing alone does not clear the
    // sentence.
    b.modell.setzeCode(QStringLiteral("24"));
    EXPECT_TRUE(b.modell.meldung());

    b.modell.setzeCode(DemoKontoEinstellungen::demoCode);
    b.modell.bestaetigen();
    b.vor(200ms);
    EXPECT_EQ(b.modell.knopf(), ZweiFaktorModell::Knopf::fertig);
    EXPECT_EQ(b.fertig, 1);
    // The close is due 900 ms after the success: at 899 ms nothing may have been signalled, and
    // the last millisecond brings exactly one signal.
    b.vor(899ms);
    EXPECT_EQ(schliessen.count(), 0);
    b.vor(1ms);
    EXPECT_EQ(schliessen.count(), 1);
    // Cleaning up after a confirmed code must not ask for a removal. The 200 ms that follow would
    // bring out a late request or a second call of the finish callback.
    b.modell.aufraeumen();
    b.vor(200ms);
    EXPECT_TRUE(b.konto.entfernt.isEmpty());
    EXPECT_EQ(b.fertig, 1);
}

TEST(ZweiFaktor, SchliessenEntferntNurUnbestaetigte) {
    {
        Blatt b;
        b.modell.aufraeumen();
        // The second call must add nothing: the comparison with a list of one id fails on a
        // repeated removal as well as on a missing one.
        b.modell.aufraeumen();
        b.vor(200ms);
        EXPECT_EQ(b.konto.entfernt, QStringList{DemoKontoEinstellungen::neueFaktorID});
    }
    // Closed while the check runs: a confirmed factor stays, a refused one goes.
    for (bool richtig : {true, false}) {
        Blatt b;
        b.modell.setzeCode(richtig ? DemoKontoEinstellungen::demoCode : QStringLiteral("000000"));
        b.modell.bestaetigen();
        // The answer is still open here, so the model cannot know yet whether the factor is
        // confirmed. It has to put the decision off, which is why no removal is recorded on the
        // next line.
        b.modell.aufraeumen();
        EXPECT_TRUE(b.konto.entfernt.isEmpty());
        // The first step brings the answer to the check; the second leaves time for the removal
        // that follows a refusal.
        b.vor(200ms);
        b.vor(200ms);
        EXPECT_EQ(b.konto.entfernt.isEmpty(), richtig);
        EXPECT_EQ(b.fertig, richtig ? 1 : 0);
    }
}

TEST(ZweiFaktor, OeffnenNurFuerOtpauth) {
    struct Fall {
        QString adresse;
        bool programm, knopf;
    };
    // An address is offered when it is an otpauth address and a program for it exists. The last
    // case has the same good address as the first but no program; the upper-case form and the
    // https address yield nothing even with one.
    for (const Fall& f : {Fall{DemoKontoEinstellungen::einrichtungsAdresse(), true, true},
                          Fall{QStringLiteral("OTPAUTH://totp/x?secret=A"), true, false},
                          Fall{QStringLiteral("https://example.org/otp"), true, false},
                          Fall{DemoKontoEinstellungen::einrichtungsAdresse(), false, false}}) {
        Blatt b(f.adresse);
        b.programm = f.programm;
        EXPECT_EQ(b.modell.oeffenbareAdresse().has_value(), f.knopf) << f.adresse.toStdString();
    }
}

TEST(ZweiFaktor, BlattKopiertUndRaeumtAuf) {
    Blatt b;
    QStringList geoeffnet;
    // The opener passed in records the address, so the click further down starts no program. The
    // list is declared before the sheet because the callback refers to it.
    ZweiFaktorBlatt blatt(
        b.modell, [&](const QString& a) { geoeffnet << a; }, b.uhr);
    blatt.show();
    EXPECT_GE(blatt.minimumWidth(), 460);
    auto* kopieren = blatt.findChild<QAbstractButton*>(QStringLiteral("zweiFaktorKopieren"));
    ASSERT_TRUE(kopieren);
    // The label shows the key with spaces in it, while the clipboard must hold exactly
    // demoGeheimnis.
    EXPECT_TRUE(kopieren->text().contains(QLatin1Char(' ')));
    QTest::mouseClick(kopieren, Qt::LeftButton);
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(daten);
    EXPECT_EQ(daten->text(), DemoKontoEinstellungen::demoGeheimnis);
    // KDE's clipboard manager takes this hint as a sign to keep the entry out of its history.
    EXPECT_EQ(daten->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArrayLiteral("secret"));
    EXPECT_TRUE(b.modell.kopiert());

    auto* oeffnen = blatt.findChild<QAbstractButton*>(QStringLiteral("zweiFaktorOeffnen"));
    ASSERT_TRUE(oeffnen);
    QTest::mouseClick(oeffnen, Qt::LeftButton);
    EXPECT_EQ(geoeffnet, QStringList{DemoKontoEinstellungen::einrichtungsAdresse()});

    auto* code = blatt.findChild<QLineEdit*>(QStringLiteral("zweiFaktorCode"));
    ASSERT_TRUE(code);
    // Typed key by key into the real field: the letter is dropped as it comes, so "24" remains and
    // not just "2".
    QTest::keyClicks(code, QStringLiteral("2a4"));
    EXPECT_EQ(code->text(), QStringLiteral("24"));
    EXPECT_TRUE(blatt.findChild<QRBild*>(QStringLiteral("zweiFaktorQR"))->hatCode());

    // Escape closes it; the started factor goes.
    QTest::keyClick(&blatt, Qt::Key_Escape);
    b.vor(200ms);
    EXPECT_EQ(b.konto.entfernt, QStringList{DemoKontoEinstellungen::neueFaktorID});
}

// The sheet over the account sheet is lower than its content at full size: the code field and
// "Bestätigen" still stand in view without scrolling, also with an error sentence above the button.
TEST(ZweiFaktor, BestaetigenOhneRollenInSicht) {
    struct Fall {
        QSize groesse;
        bool fehler;
    };
    for (const Fall& f : {Fall{{520, 620}, false}, Fall{{520, 620}, true}, Fall{{520, 596}, true}}) {
        Blatt b;
        ZweiFaktorBlatt blatt(b.modell, {}, b.uhr);
        blatt.setMinimumSize(0, 0);  // the size a sheet over a sheet gets, below its own minimum
        blatt.resize(f.groesse);
        blatt.show();
        if (f.fehler) {
            b.modell.setzeCode(QStringLiteral("111111"));
            b.modell.bestaetigen();
            b.vor(200ms);
            ASSERT_TRUE(b.modell.meldung());
        }
        // Lets the pending layout run before positions are read; otherwise they could still be
        // those from before the error line.
        QCoreApplication::processEvents();
        auto* rollen = blatt.findChild<QScrollArea*>();
        ASSERT_TRUE(rollen);
        auto* knopf = blatt.findChild<QWidget*>(QStringLiteral("zweiFaktorBestaetigen"));
        auto* meldung = blatt.findChild<QWidget*>(QStringLiteral("zweiFaktorMeldung"));
        QWidget* sicht = rollen->viewport();
        // Both rectangles need the same coordinates, so the button's corner is mapped into the
        // viewport. contains() then asks for the whole button, not just a part of it.
        const QRect knopfOrt(knopf->mapTo(sicht, QPoint(0, 0)), knopf->size());
        SCOPED_TRACE(testing::Message() << f.groesse.height() << (f.fehler ? " mit Fehler" : ""));
        // Rules out that the button is in view merely because the area has scrolled to it.
        EXPECT_EQ(rollen->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(sicht->rect().contains(knopfOrt)) << knopfOrt.bottom() << " > " << sicht->height();
        EXPECT_EQ(meldung->isVisible(), f.fehler);
        if (f.fehler) {
            EXPECT_TRUE(sicht->rect().contains(QRect(meldung->mapTo(sicht, QPoint(0, 0)), meldung->size())));
        }
        // The room for the button must not come from squeezing the QR code below 150 pixels.
        EXPECT_GE(blatt.findChild<QWidget*>(QStringLiteral("zweiFaktorQR"))->width(), 150);
    }
}

// The plate keeps its size when the error line comes: at the sheet's own minimum and in the
// lower room of the smallest window.
TEST(ZweiFaktor, QRBleibtMitFehlerzeileGleichGross) {
    for (const QSize groesse : {QSize(460, 640), QSize(460, 596)}) {
        Blatt b;
        ZweiFaktorBlatt blatt(b.modell, {}, b.uhr);
        // Checked before the resize below, as this is the size the sheet gives itself.
        EXPECT_EQ(blatt.size(), QSize(460, 640));
        // resize() does not go below a widget's minimum, so without this line a height of 596
        // would not be reached.
        blatt.setMinimumSize(0, 0);
        blatt.resize(groesse);
        blatt.show();
        QCoreApplication::processEvents();
        auto* qr = blatt.findChild<QWidget*>(QStringLiteral("zweiFaktorQR"));
        const int vorher = qr->width();
        b.modell.setzeCode(QStringLiteral("111111"));
        b.modell.bestaetigen();
        b.vor(200ms);
        ASSERT_TRUE(b.modell.meldung());
        // The error line has to be laid out before the second measurement; without this the old
        // width could be read again and the comparison would prove nothing.
        QCoreApplication::processEvents();
        SCOPED_TRACE(groesse.height());
        EXPECT_EQ(qr->width(), vorher);
        EXPECT_GE(vorher, 150);
    }
}

TEST(QRBild, ZuLangerTextZeigtDieFlaeche) {
    const QImage bild = QRBild::module(DemoKontoEinstellungen::einrichtungsAdresse());
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.width(), bild.height());
    EXPECT_EQ(bild.pixelIndex(0, 0), 0);  // the quiet zone
    // The largest QR code holds 2953 bytes, and lower-case letters need byte mode, so 5000 of them
    // cannot fit. The null image is how module() reports that.
    EXPECT_TRUE(QRBild::module(QString(5000, QLatin1Char('x'))).isNull());
    QRBild zuLang(QString(5000, QLatin1Char('x')));
    EXPECT_FALSE(zuLang.hatCode());
    // The field says why no code is there: its face holds more than the field colour.
    zuLang.resize(220, 220);
    const QImage gemalt = zuLang.grab().toImage();
    // One pixel inside the field stands for its colour; the loop counts all that differ from it.
    // More than 50 are asked for, so a few stray pixels do not pass as a written reason.
    const QRgb flaeche = gemalt.pixel(20, 20);
    int andere = 0;
    for (int y = 0; y < gemalt.height(); ++y)
        for (int x = 0; x < gemalt.width(); ++x) andere += gemalt.pixel(x, y) != flaeche;
    EXPECT_GT(andere, 50);
}

// The code on screen reads back as the enrolment address: a grab of the sheet through zbarimg.
TEST(QRBild, GrabLiestSichZurueck) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing tool fails the test and does not skip it, so the read-back cannot drop out
    // unnoticed.
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools) fehlt";
    Blatt b;
    ZweiFaktorBlatt blatt(
        b.modell, [](const QString&) {}, b.uhr);
    blatt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blatt));
    auto* qr = blatt.findChild<QRBild*>(QStringLiteral("zweiFaktorQR"));
    ASSERT_TRUE(qr && qr->hatCode());
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("blatt.png"));
    ASSERT_TRUE(blatt.grab().save(datei));
    QProcess lesen;
    // --raw prints the data without the name of the code type in front, and -q leaves out the
    // statistics, so the output can be compared with the address.
    lesen.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), datei});
    // This waits in real time, not on the test clock, and is also false when the program could not
    // be started.
    ASSERT_TRUE(lesen.waitForFinished(20000));
    EXPECT_EQ(lesen.exitCode(), 0) << lesen.readAllStandardError().toStdString();
    // trimmed() takes off the line break that zbarimg puts after the data.
    EXPECT_EQ(QString::fromUtf8(lesen.readAllStandardOutput()).trimmed(),
              DemoKontoEinstellungen::einrichtungsAdresse());
}
