#include "DetailAufbau.h"

#include "bereiche/anfragen/AnfrageDetail.h"
#include "design/Farbe.h"
#include "design/LangerText.h"
#include "model/Termin.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Sheets the detail opens, recorded as plain dialogs.
struct Blaetter {
    QList<MailAuftrag> mails;
    QList<TerminEingabe> termine;
    std::function<void()> gesendet;
    std::function<void(const std::optional<Termin>&)> terminFertig;

    AnfrageDetailBlaetter bauen() {
        AnfrageDetailBlaetter b;
        b.mail = [this](const MailAuftrag& a, std::function<void()> g, QWidget* e) {
            mails.append(a);
            gesendet = std::move(g);
            auto* d = new QDialog(e);
            d->setObjectName(QStringLiteral("mailBlatt"));
            return d;
        };
        b.termin = [this](const TerminEingabe& eingabe, std::function<void(const std::optional<Termin>&)> f,
                          QWidget* e) {
            termine.append(eingabe);
            terminFertig = std::move(f);
            auto* d = new QDialog(e);
            d->setObjectName(QStringLiteral("terminBlatt"));
            return d;
        };
        return b;
    }
};

template <class T = QWidget>
T* kind(QWidget& w, const QString& name) {
    return w.findChild<T*>(name);
}

}  // namespace

// The detail driven by object name: the states, the tiles by phone and e-mail with their hints,
// the reply sheet, the pickers and the take-over.
TEST(AnfrageDetailAnsicht, KachelnPickerUndBlaetter) {
    DetailAufbau u;
    Blaetter b;
    QWidget fenster;
    fenster.resize(800, 900);
    auto* ansicht = u.ansicht(AnfragenAufbau::anfrage(2), b.bauen(), &fenster);  // no telephone
    ansicht->resize(800, 900);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_TRUE(kind(*ansicht, QStringLiteral("anfrageLaedt"))->isVisible());
    u.laden();
    ASSERT_TRUE(u.warten([&] { return kind(*ansicht, QStringLiteral("anfrageName")) != nullptr; }));
    EXPECT_EQ(kind<QLabel>(*ansicht, QStringLiteral("anfrageName"))->text(), QStringLiteral("Markus Seitz"));
    EXPECT_TRUE(
        kind<QLabel>(*ansicht, QStringLiteral("anfrageAnkunft"))->text().startsWith(QStringLiteral("Anfrage ")));
    // The arrival line in the secondary grey at the footnote's regular weight, not the light face.
    auto* ankunft = kind<QLabel>(*ansicht, QStringLiteral("anfrageAnkunft"));
    EXPECT_EQ(ankunft->palette().color(QPalette::WindowText), RivurFarbe::textLeise.jetzt());
    EXPECT_GE(ankunft->font().weight(), QFont::Normal);

    auto* anrufen = kind<QAbstractButton>(*ansicht, QStringLiteral("kachelAnrufen"));
    auto* sms = kind<QAbstractButton>(*ansicht, QStringLiteral("kachelNachricht"));
    auto* antworten = kind<QAbstractButton>(*ansicht, QStringLiteral("kachelAntworten"));
    ASSERT_TRUE(anrufen && sms && antworten);
    EXPECT_FALSE(anrufen->isEnabled());
    EXPECT_FALSE(sms->isEnabled());
    EXPECT_EQ(anrufen->accessibleDescription(), QStringLiteral("Nicht hinterlegt"));
    EXPECT_TRUE(antworten->isEnabled());
    EXPECT_TRUE(antworten->accessibleDescription().isEmpty());

    QTest::mouseClick(antworten, Qt::LeftButton);
    ASSERT_TRUE(u.warten([&] { return b.mails.size() == 1; }));
    ASSERT_TRUE(ansicht->mailBlatt());
    EXPECT_EQ(b.mails[0].empfaengerName, QStringLiteral("Markus Seitz"));
    b.gesendet();
    EXPECT_EQ(ansicht->modell().erfolgZaehler(), 1);
    ansicht->mailBlatt()->reject();

    // The state picker: "Neu", "Kontaktiert", "Geschlossen"; the agent picker starts on "Niemand".
    auto* stand = kind<QComboBox>(*ansicht, QStringLiteral("standWahl"));
    auto* wer = kind<QComboBox>(*ansicht, QStringLiteral("zustaendigWahl"));
    ASSERT_TRUE(stand && wer);
    EXPECT_EQ(stand->count(), 3);
    EXPECT_EQ(stand->itemText(2), QStringLiteral("Geschlossen"));
    EXPECT_EQ(wer->currentText(), QStringLiteral("Niemand"));
    EXPECT_EQ(wer->count(), u.modell.makler().size() + 1);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("standSetzen"));
    emit stand->activated(2);
    ASSERT_TRUE(u.warten([&] { return ansicht->modell().fehlerZaehler() == 1; }));
    QCoreApplication::processEvents();
    stand = kind<QComboBox>(*ansicht, QStringLiteral("standWahl"));
    EXPECT_EQ(stand->currentText(), u.eintrag(2).stand == Anfrage::Stand::kontaktiert ? QStringLiteral("Kontaktiert")
                                                                                      : QStringLiteral("Neu"));
    auto* meldung = kind<QLabel>(*ansicht, QStringLiteral("anfrageMeldung"));
    EXPECT_EQ(meldung->text(), RivurFehler::keinNetz().meldung());
    EXPECT_TRUE(meldung->isVisible());

    // The take-over, then the viewing plan opens the form; each press a new template.
    QTest::mouseClick(kind(*ansicht, QStringLiteral("uebernehmen")), Qt::LeftButton);
    ASSERT_TRUE(u.warten([&] { return kind(*ansicht, QStringLiteral("besichtigungPlanen")) != nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(kind<QLabel>(*ansicht, QStringLiteral("anfrageMeldung"))->isVisible());
    QTest::mouseClick(kind(*ansicht, QStringLiteral("besichtigungPlanen")), Qt::LeftButton);
    ASSERT_EQ(b.termine.size(), 1);
    QDialog* erstes = ansicht->terminBlatt();
    ASSERT_TRUE(erstes);
    EXPECT_TRUE(b.termine[0].titel.startsWith(QStringLiteral("Besichtigung: ")));
    QTest::mouseClick(kind(*ansicht, QStringLiteral("besichtigungPlanen")), Qt::LeftButton);
    EXPECT_EQ(b.termine.size(), 2);
    EXPECT_NE(ansicht->terminBlatt(), erstes);
    b.terminFertig(std::nullopt);
    EXPECT_FALSE(ansicht->terminBlatt());
}

// A deletion asked through the question seam; cancelling keeps the inquiry.
TEST(AnfrageDetailAnsicht, LoeschenNachRueckfrage) {
    DetailAufbau u;
    u.laden();
    QWidget fenster;
    auto* ansicht = u.ansicht(AnfragenAufbau::anfrage(4), {}, &fenster);
    fenster.resize(700, 800);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // Without a name: the initials of "Interessent"; without a telephone no call.
    EXPECT_EQ(kind<QLabel>(*ansicht, QStringLiteral("anfrageName"))->text(), QStringLiteral("Interessent"));
    auto* loeschen = kind<QPushButton>(*ansicht, QStringLiteral("anfrageLoeschen"));
    ASSERT_TRUE(loeschen);
    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    QTest::mouseClick(loeschen, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(u.modell.anfrage(AnfragenAufbau::anfrage(4)));
    bool geschlossen = false;
    QObject::connect(ansicht, &AnfrageDetail::geschlossen, [&] { geschlossen = true; });
    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    QTest::mouseClick(loeschen, Qt::LeftButton);
    ASSERT_TRUE(u.warten([&] { return geschlossen; }));
    EXPECT_FALSE(u.modell.anfrage(AnfragenAufbau::anfrage(4)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(kind(*ansicht, QStringLiteral("anfrageFehlt"))->isVisible());
}

// In a short, narrow column a refused change brings its message line into view, below the
// sections that were just laid out again.
TEST(AnfrageDetailAnsicht, MeldungImBlickNachFehlschlag) {
    DetailAufbau u;
    u.laden();
    QWidget fenster;
    auto* ansicht = u.ansicht(AnfragenAufbau::anfrage(3), {}, &fenster);
    fenster.resize(300, 420);
    ansicht->resize(300, 420);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ASSERT_TRUE(u.warten([&] { return kind(*ansicht, QStringLiteral("standWahl")) != nullptr; }));
    auto* stand = kind<QComboBox>(*ansicht, QStringLiteral("standWahl"));
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("standSetzen"));
    emit stand->activated(2);
    ASSERT_TRUE(u.warten([&] { return ansicht->modell().fehlerZaehler() == 1; }));
    auto* rolle = kind<QScrollArea>(*ansicht, QStringLiteral("anfrageRolle"));
    auto* meldung = kind<QLabel>(*ansicht, QStringLiteral("anfrageMeldung"));
    ASSERT_TRUE(rolle && meldung);
    const auto imBlick = [&] {
        const QRect ort(meldung->mapTo(rolle->viewport(), QPoint(0, 0)), meldung->size());
        return meldung->isVisible() && rolle->viewport()->rect().contains(ort);
    };
    ASSERT_TRUE(u.warten([&] { return rolle->verticalScrollBar()->value() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(imBlick());
    // The column never grows wider than its view, whatever the longest name of a choice.
    EXPECT_LE(rolle->widget()->width(), rolle->viewport()->width());
}

// An inquiry whose message is five megabytes (in paragraphs, or one unbroken word) opens at once:
// the detail and its correspondence lay out only the message's first part, "Weiterlesen" adds the
// next, and the texts for assistive technology and the list stay short.
TEST(AnfrageDetailAnsicht, FuenfMegabyteNachricht) {
    const QString absatz = QStringLiteral("Guten Tag, wir möchten die Wohnung gern besichtigen. ").repeated(60) + u'\n';
    for (const QString& riesig :
         {absatz.repeated(5 * 1024 * 1024 / absatz.size() + 1), QString(5 * 1024 * 1024, u'x')}) {
        SCOPED_TRACE(riesig.at(0).toLatin1());
        DetailAufbau u;
        u.bestand.anfragen.mit([&](QList<Anfrage>& l) {
            for (Anfrage& a : l)
                if (a.id == AnfragenAufbau::anfrage(2)) a.nachricht = riesig;
        });
        Blaetter b;
        QWidget fenster;
        fenster.resize(800, 900);
        auto* ansicht = u.ansicht(AnfragenAufbau::anfrage(2), b.bauen(), &fenster);
        ansicht->resize(800, 900);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        u.laden();
        ASSERT_TRUE(u.warten([&] { return kind(*ansicht, QStringLiteral("anfrageNachrichtText")) != nullptr; }));
        QCoreApplication::processEvents();
        (void)fenster.grab();
        const QList<LangerText*> texte = ansicht->findChildren<LangerText*>();
        ASSERT_GE(texte.size(), 1);
        for (LangerText* t : texte) {
            EXPECT_EQ(t->text().size(), riesig.size());
            EXPECT_LE(t->gezeigt(), LangerText::teilGroesse);
        }
        auto* nachricht =
            qobject_cast<LangerText*>(kind(*ansicht, QStringLiteral("anfrageNachrichtText"))->parentWidget());
        ASSERT_TRUE(nachricht);
        auto* weiter = nachricht->findChild<QAbstractButton*>(QStringLiteral("langerTextWeiter"));
        ASSERT_TRUE(weiter) << nachricht->gezeigt() << " " << nachricht->children().size();
        weiter->click();
        QCoreApplication::processEvents();
        (void)fenster.grab();
        EXPECT_GT(nachricht->gezeigt(), LangerText::teilGroesse / 2);
        EXPECT_LE(nachricht->gezeigt(), 2 * LangerText::teilGroesse);
        for (QWidget* w : ansicht->findChildren<QWidget*>()) EXPECT_LT(w->accessibleName().size(), 2000);
    }
}

// The detail goes while its load still waits on the demo: the view with every child on it goes
// first, while both models stand, then the models with their tasks; the clock running on
// afterwards wakes nothing.
TEST(AnfrageDetailAnsicht, GehtWaehrendSeinLadenNochWartet) {
    DetailAufbau u(20ms);
    u.laden();
    QWidget fenster;
    fenster.resize(700, 800);
    QPointer<AnfrageDetail> ansicht = u.ansicht(AnfragenAufbau::anfrage(1), {}, &fenster);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QCoreApplication::processEvents();
    QPointer<AnfrageDetailModell> modell(&ansicht->modell());
    ASSERT_TRUE(modell->verlaufLaedt());
    auto* verlauf = kind(*ansicht, QStringLiteral("anfrageVerlauf"));
    ASSERT_TRUE(verlauf);
    bool modellBeimKind = false;
    QObject::connect(verlauf, &QObject::destroyed, [&] { modellBeimKind = !modell.isNull(); });
    delete ansicht.data();
    EXPECT_TRUE(modellBeimKind);
    EXPECT_FALSE(modell);
    u.ablaufen(200ms);
}
