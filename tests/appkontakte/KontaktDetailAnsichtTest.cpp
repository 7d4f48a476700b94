/*
 * Shows a contact's detail page in a real window and works it as a user would, against the
 * services that SeitenAufbau provides. Each test prepares the data, builds a Seite around a
 * contact's id and then looks up the page's widgets by object name. The sheets the page would open
 * are replaced by Blaetter, which returns empty dialogs and keeps the arguments and callbacks, so
 * a test can play the user's choice itself. Answers arrive later, so results are awaited with
 * warten(); fades are brought to their end with ablaufen() followed by alleNachziehen().
 */
#include "SeitenAufbau.h"

#include "bereiche/kontakte/KontaktDetail.h"
#include "design/Grund.h"
#include "design/KleinerKnopf.h"
#include "design/Uebergang.h"
#include "teile/VerlaufKarteModell.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace {

// The sheets the page opens, recorded as plain dialogs.
struct Blaetter {
    QList<MailAuftrag> mails;
    std::function<void()> gesendet;
    // Empty until the page opens the picker. Calling it before that would throw, so the linking
    // test asserts it first.
    std::function<void(Objekt)> gewaehlt;
    QSet<QUuid> ausgeschlossen;
    int details = 0;

    // The functions capture this, so the Blaetter object must stay at its address as long as a
    // page can call them; Seite keeps it as a member for that. Each dialog gets the widget passed
    // in as its parent and is owned by it.
    KontaktDetailBlaetter bauen() {
        KontaktDetailBlaetter b;
        b.mail = [this](const MailAuftrag& a, std::function<void()> g, QWidget* e) {
            mails.append(a);
            gesendet = std::move(g);
            return new QDialog(e);
        };
        b.terminFormular = [](const TerminEingabe&, std::function<void(const std::optional<Termin>&)>, QWidget* e) {
            return new QDialog(e);
        };
        b.terminDetail = [this](const QUuid&, std::function<void()>, QWidget* e) {
            ++details;
            return new QDialog(e);
        };
        b.objektWahl = [this](QSet<QUuid> aus, std::function<void(Objekt)> g, QWidget* e) {
            ausgeschlossen = std::move(aus);
            gewaehlt = std::move(g);
            return new QDialog(e);
        };
        b.objektZeile = [](const Objekt& o, QWidget* e) -> QWidget* {
            auto* k = new QToolButton(e);
            k->setText(o.titel);
            return k;
        };
        return b;
    }
};

// fenster is declared after b and is therefore destroyed first, taking the page along while the
// records that the sheet functions write to still exist. The SeitenAufbau is only referenced and
// must outlive the Seite, so tests declare it first.
struct Seite {
    SeitenAufbau& u;
    Blaetter b;
    QWidget fenster;
    KontaktDetail* ansicht = nullptr;
    QList<Kontakt> bearbeitet;

    Seite(SeitenAufbau& aufbau, const QUuid& id) : u(aufbau) {
        ModellBesitz besitz;
        // The references m and verlauf remain valid when besitz is moved into the view below: the
        // models live on the heap and only their ownership changes hands.
        auto& m = besitz.nehmen(new KontaktDetailModell(id, u.quellen()));
        auto& verlauf = besitz.nehmen(new VerlaufKarteModell(VerlaufZiel::kontakt(id), {}, std::nullopt,
                                                             u.dienste.dienste().verlauf, Katalog::standard()));
        ansicht = new MitModellen<KontaktDetail>(
            std::move(besitz), m, verlauf, b.bauen(), [this](const Kontakt& k) { bearbeitet.append(k); }, &fenster);
        fenster.resize(800, 1400);
        // The window has no layout that would size the page, so it gets the window's size by hand.
        ansicht->resize(800, 1400);
        fenster.show();
        // An ASSERT cannot stand in a constructor, as it returns from the function. A window that
        // never appears is reported here, and the test runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    }
    template <class T = QWidget>
    T* kind(const QString& name) {
        // Searches anew on each call, so widgets the page has made or removed since are taken into
        // account. Null when no child has both this name and type T.
        return ansicht->findChild<T*>(name);
    }
    // A missing widget counts as not visible, so this can serve as a waiting condition before the
    // page has built the widget.
    bool sichtbar(const QString& name) {
        auto* w = kind(name);
        return w && w->isVisible();
    }
};

}  // namespace

// Spinner while loading, "Kontakt nicht gefunden" once loaded without it.
TEST(KontaktDetailAnsicht, LadenUndNichtGefunden) {
    SeitenAufbau u;
    // The page is built before laden() and with a random id, so it passes through both states:
    // first loading, then loaded without a match.
    Seite s(u, QUuid::createUuid());
    EXPECT_TRUE(s.sichtbar(QStringLiteral("kontaktLaedt")));
    u.laden();
    EXPECT_TRUE(s.sichtbar(QStringLiteral("kontaktFehlt")));
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("kontaktFehltTitel"))->text(), QStringLiteral("Kontakt nicht gefunden"));
}

// The tiles by what is stored, the facts with "–", no tags and no notes block, the empty
// follow-up card, and the placeholders of the sections until they have loaded.
TEST(KontaktDetailAnsicht, KachelnFaktenUndAbschnitte) {
    struct Fall {
        std::optional<QString> email;
        bool mailKachel;
    };
    const Fall faelle[] = {
        {QStringLiteral("erika@beispiel.de"), true},
        {QStringLiteral("a@b.de?bcc=x@y.de"), false},
        {std::nullopt, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.email.value_or(QStringLiteral("<none>")).toStdString());
        // The placeholder checks need the sections' answers still outstanding; the two tests that
        // look at such an in-between state pass 100ms here.
        SeitenAufbau u(100ms);
        u.laden();
        KontaktEingabe e;
        e.email = f.email.value_or(QString());
        const Kontakt k = u.anlegen(e);
        Seite s(u, k.id);
        ASSERT_TRUE(s.sichtbar(QStringLiteral("kontaktName")));
        auto* anrufen = s.kind<QAbstractButton>(QStringLiteral("kachelAnrufen"));
        auto* mail = s.kind<QAbstractButton>(QStringLiteral("kachelEmail"));
        ASSERT_TRUE(anrufen && mail);
        // None of the cases stores a phone number, so this tile is off in all three.
        EXPECT_FALSE(anrufen->isEnabled());
        EXPECT_EQ(anrufen->accessibleDescription(), QStringLiteral("Nicht hinterlegt"));
        EXPECT_EQ(mail->isEnabled(), f.mailKachel);
        EXPECT_EQ(s.kind<QLabel>(QStringLiteral("faktTelefon"))->text(), QStringLiteral("–"));
        EXPECT_EQ(s.kind<QLabel>(QStringLiteral("faktEmail"))->text(), f.email.value_or(QStringLiteral("–")));
        // Tags and notes must not exist at all without content; a merely hidden block would fail
        // here.
        EXPECT_FALSE(s.kind(QStringLiteral("kontaktSchlagworte")));
        EXPECT_FALSE(s.kind(QStringLiteral("kontaktNotizenBlock")));
        EXPECT_EQ(s.kind<QLabel>(QStringLiteral("wiedervorlageText"))->text(),
                  QStringLiteral("Keine Wiedervorlage. Rivur erinnert dich am Morgen des Tages, den du hier wählst."));
        EXPECT_FALSE(s.kind(QStringLiteral("wiedervorlageErledigt")));
        EXPECT_EQ(s.kind<KleinerKnopfInhalt>(QStringLiteral("wiedervorlageMenueKnopf"))->titel(),
                  QStringLiteral("Erinnern"));
        // Sections before their answers.
        EXPECT_TRUE(s.sichtbar(QStringLiteral("objektPlatzhalter")));
        // Linking has to wait for the listings section to load, unlike planning an appointment,
        // which is possible at once.
        EXPECT_FALSE(s.kind<QAbstractButton>(QStringLiteral("verknuepfen"))->isEnabled());
        EXPECT_TRUE(s.sichtbar(QStringLiteral("terminPlatzhalter")));
        // The appointments' placeholder stands in a card, as the loaded rows will.
        EXPECT_TRUE(qobject_cast<Karte*>(s.kind(QStringLiteral("terminPlatzhalter"))->parentWidget()));
        EXPECT_TRUE(s.kind<QAbstractButton>(QStringLiteral("terminPlanen"))->isEnabled());
        if (f.mailKachel) {
            QTest::mouseClick(mail, Qt::LeftButton);
            ASSERT_EQ(u.geoeffnet.size(), 1);
            EXPECT_EQ(u.geoeffnet[0].toString(), QStringLiteral("mailto:erika@beispiel.de"));
        }
        ASSERT_TRUE(u.warten([&] { return s.sichtbar(QStringLiteral("termineLeer")); }));
        ASSERT_TRUE(u.warten([&] { return s.sichtbar(QStringLiteral("korrespondenzHinweis")); }));
        EXPECT_EQ(s.kind(QStringLiteral("mailSchreiben")) != nullptr, f.email.has_value());
        EXPECT_EQ(s.kind<QLabel>(QStringLiteral("korrespondenzHinweis"))->text(),
                  f.email
                      ? QStringLiteral("Hier steht, was du über Rivur schreibst. Antworten landen in deinem Postfach.")
                      : QStringLiteral("Für Mails über Rivur fehlt eine E-Mail-Adresse am Kontakt."));
        ASSERT_TRUE(u.warten([&] { return s.kind<QAbstractButton>(QStringLiteral("verknuepfen"))->isEnabled(); }));
        EXPECT_FALSE(s.kind(QStringLiteral("objektPlatzhalter")));
    }
}

// A due follow-up with a note: "Heute melden", "Erledigt" and "Verschieben"; choosing a day
// in the menu runs the change, a failure shows the line inside the card.
TEST(KontaktDetailAnsicht, WiedervorlageKarte) {
    SeitenAufbau u(100ms);
    u.laden();
    KontaktEingabe e;
    // Zero days from the test clock's now is today, which makes the follow-up due and gives the
    // heading "Heute melden".
    e.wiedervorlage = KontaktDetailModell::tagAbHeute(u.uhr.jetzt(), 0);
    e.wiedervorlageNotiz = QStringLiteral("Finanzierung klären");
    e.notizen = QStringLiteral("Sucht mit Garten");
    e.schlagworte = {QStringLiteral("Garten"), QStringLiteral("Kempten")};
    const Kontakt k = u.anlegen(e);
    Seite s(u, k.id);
    ASSERT_TRUE(s.sichtbar(QStringLiteral("wiedervorlageKopf")));
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("wiedervorlageKopf"))->text(), QStringLiteral("Heute melden"));
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("wiedervorlageText"))->text(), QStringLiteral("Finanzierung klären"));
    EXPECT_EQ(s.kind<KleinerKnopfInhalt>(QStringLiteral("wiedervorlageMenueKnopf"))->titel(),
              QStringLiteral("Verschieben"));
    EXPECT_TRUE(s.sichtbar(QStringLiteral("kontaktNotizenBlock")));
    EXPECT_EQ(s.kind(QStringLiteral("kontaktSchlagworte"))->accessibleName(),
              QStringLiteral("Schlagworte: Garten, Kempten"));

    // Fails the next change of a contact only; the click on "Erledigt" further down makes the same
    // kind of change and has to succeed.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kontaktAendern"));
    s.kind<QMenu>(QStringLiteral("wiedervorlageMenue"))
        ->findChild<QAction*>(QStringLiteral("wiedervorlage1"))
        ->trigger();
    // Lets the change begin but not finish, so that the locked button and the busy mark can be
    // seen before the failure arrives.
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.kind<QAbstractButton>(QStringLiteral("wiedervorlageErledigt"))->isEnabled());
    EXPECT_TRUE(s.sichtbar(QStringLiteral("wiedervorlageLaeuft")));
    ASSERT_TRUE(u.warten([&] { return s.sichtbar(QStringLiteral("kontaktMeldung")); }));
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("kontaktMeldung"))->text(), RivurFehler::keinNetz().meldung());
    // After the failure the card still shows the old follow-up, and the busy mark is gone.
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("wiedervorlageKopf"))->text(), QStringLiteral("Heute melden"));
    EXPECT_FALSE(s.kind(QStringLiteral("wiedervorlageLaeuft")));

    // Done: the card's new content fades in with the spring on the page's clock; the error
    // before changed no follow-up and faded nothing.
    auto deckkraft = [&] {
        auto* e =
            qobject_cast<QGraphicsOpacityEffect*>(s.kind(QStringLiteral("wiedervorlageInhalt"))->graphicsEffect());
        // Without an effect, or with a disabled one, the widget is painted as it is, so both count
        // as full opacity. That allows the exact comparison with 1.0 before and after the fade.
        return e && e->isEnabled() ? e->opacity() : 1.0;
    };
    EXPECT_EQ(deckkraft(), 1.0);
    QTest::mouseClick(s.kind<QAbstractButton>(QStringLiteral("wiedervorlageErledigt")), Qt::LeftButton);
    ASSERT_TRUE(u.warten([&] { return !u.kontakte.kontakt(k.id)->wiedervorlage; }));
    // The stored contact changes first; the page needs a turn of the event loop to take up the new
    // content and start the fade.
    QCoreApplication::processEvents();
    EXPECT_LT(deckkraft(), 0.5);
    u.ablaufen();
    Uebergang::alleNachziehen();
    EXPECT_EQ(deckkraft(), 1.0);
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("wiedervorlageKopf"))->text(), QStringLiteral("Wiedervorlage"));
    EXPECT_FALSE(s.kind(QStringLiteral("wiedervorlageErledigt")));
}

// Linking through the picker shows the row at once and excludes linked listings; the mail
// sheet opens with the proposal; "Bearbeiten" and Strg+E hand over the contact; deleting asks
// first and then leaves the path.
TEST(KontaktDetailAnsicht, BlaetterUndLoeschen) {
    SeitenAufbau u;
    u.laden();
    const QList<Objekt> alle = u.demoObjekte();
    KontaktEingabe e;
    e.email = QStringLiteral("erika@beispiel.de");
    const Kontakt k = u.anlegen(e);
    // Puts the contact on the navigation path, so that the deletion at the end can be seen to
    // empty it.
    u.navigation.setzeKontaktPfad({k.id});
    Seite s(u, k.id);
    ASSERT_TRUE(u.warten([&] { return s.kind<QAbstractButton>(QStringLiteral("verknuepfen"))->isEnabled(); }));
    // The row count before linking is the base for the later checks: one more after linking, the
    // same again after unlinking.
    const int zeilen = s.ansicht->findChildren<QWidget*>(QStringLiteral("objektZeile")).size();
    QTest::mouseClick(s.kind<QAbstractButton>(QStringLiteral("verknuepfen")), Qt::LeftButton);
    ASSERT_TRUE(s.b.gewaehlt);
    // The loop has no break, so neu ends as the last listing that is not excluded. If all were
    // excluded it would remain the first one, and the check after the loop would fail.
    Objekt neu = alle.first();
    for (const Objekt& o : alle)
        if (!s.b.ausgeschlossen.contains(o.id())) neu = o;
    EXPECT_FALSE(s.b.ausgeschlossen.contains(neu.id()));
    s.ansicht->offenesBlatt()->close();
    // Ends any fade still running, so that the one awaited below can only come from the new link.
    u.ablaufen();
    Uebergang::alleNachziehen();
    // Plays the user's choice in the picker. The stored callback is still callable although the
    // sheet has been closed.
    s.b.gewaehlt(neu);
    // The section with the new row fades in with the gentle motion.
    auto* objekte = s.kind(QStringLiteral("kontaktObjekte"));
    // Gives the section's effect only while it is enabled, so null means that no fade is running.
    // The section widget itself must survive the reload, as its pointer is captured once.
    auto blende = [objekte] {
        auto* e = qobject_cast<QGraphicsOpacityEffect*>(objekte->graphicsEffect());
        return e && e->isEnabled() ? e : nullptr;
    };
    ASSERT_TRUE(u.warten([&] { return blende() != nullptr; }));
    EXPECT_LT(blende()->opacity(), 0.5);
    u.ablaufen();
    Uebergang::alleNachziehen();
    EXPECT_FALSE(blende());
    EXPECT_EQ(s.ansicht->findChildren<QWidget*>(QStringLiteral("objektZeile")).size(), zeilen + 1);
    // A linked row opens by pressing and offers "Verknüpfung lösen" to assistive technology.
    QWidget* neueZeile = nullptr;
    // Rows share one object name, so the listing's id in the property tells them apart.
    for (QWidget* z : s.ansicht->findChildren<QWidget*>(QStringLiteral("objektZeile")))
        if (z->isVisible() && z->property("objektID").toUuid() == neu.id()) neueZeile = z;
    ASSERT_TRUE(neueZeile);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(neueZeile);
    ASSERT_TRUE(zugang && zugang->actionInterface());
    EXPECT_EQ(zugang->text(QAccessible::Name), neu.titel);
    // The order counts in this comparison: pressing comes first, unlinking second.
    EXPECT_EQ(zugang->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), QStringLiteral("Verknüpfung lösen")}));
    // Actions are addressed by the same text that actionNames() lists, so a changed label has to
    // be changed here too.
    zugang->actionInterface()->doAction(QStringLiteral("Verknüpfung lösen"));
    ASSERT_TRUE(
        u.warten([&] { return s.ansicht->findChildren<QWidget*>(QStringLiteral("objektZeile")).size() == zeilen; }));

    QTest::mouseClick(s.kind<QAbstractButton>(QStringLiteral("mailSchreiben")), Qt::LeftButton);
    ASSERT_EQ(s.b.mails.size(), 1);
    EXPECT_EQ(s.b.mails[0].vorschlag.text, QStringLiteral("Guten Tag Erika Muster,\n\n"));

    s.kind<QAbstractButton>(QStringLiteral("kontaktBearbeiten"))->click();
    ASSERT_EQ(s.bearbeitet.size(), 1);
    EXPECT_EQ(s.bearbeitet[0].id, k.id);
    // Qt delivers a shortcut only in the active window, so the window is activated and awaited
    // before Ctrl+E is sent.
    s.fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.fenster));
    s.kind(QStringLiteral("kontaktBearbeiten"))->setFocus();
    QTest::keyClick(s.kind(QStringLiteral("kontaktBearbeiten")), Qt::Key_E, Qt::ControlModifier);
    // One call from the button's click and one from the shortcut make two.
    EXPECT_EQ(s.bearbeitet.size(), 2);

    // The answer to the question is set before the click that raises it. Cancelling is tried
    // first, because after a real deletion there would be no contact left to keep.
    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    s.kind<QAbstractButton>(QStringLiteral("kontaktLoeschen"))->click();
    // Gives a deletion started by mistake the chance to run before the contact is looked up.
    u.ablaufen();
    EXPECT_TRUE(u.kontakte.kontakt(k.id));
    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    s.kind<QAbstractButton>(QStringLiteral("kontaktLoeschen"))->click();
    ASSERT_TRUE(u.warten([&] { return u.navigation.kontaktPfad().isEmpty(); }));
    EXPECT_FALSE(u.kontakte.kontakt(k.id));
    // The page outlives its contact and falls back to the same state as for an unknown id.
    EXPECT_TRUE(s.sichtbar(QStringLiteral("kontaktFehlt")));
}

// Twelve appointments: the eight earliest as rows with dividers between them, the past ones
// dimmed; choosing a row opens its detail and closing it reloads the section.
TEST(KontaktDetailAnsicht, TermineKarte) {
    SeitenAufbau u;
    u.laden();
    const Kontakt k = u.anlegen({});
    QList<Termin> termine;
    // Appointment 0 began yesterday, 1 on 2 March at 08:00, and each later one a day after the one
    // before, so 11 falls on 12 March. The list is already in order of time, and the eight
    // earliest are 0 to 7.
    for (int i = 0; i < 12; ++i) {
        Termin t;
        t.id = QUuid::createUuid();
        t.titel = QStringLiteral("Termin %1").arg(i);
        // Yesterday, today at 08:00 (before the clock's 10:00), then one a day ahead.
        t.beginn = i == 0 ? u.uhr.jetzt().addDays(-1)
                          : QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone("Europe/Berlin")).addDays(i - 1);
        t.kontaktID = k.id;
        termine.append(t);
    }
    // Stored before the page is built, so that its first load already finds them.
    u.bestand.termine.mit([&](QList<Termin>& alle) { alle.append(termine); });
    Seite s(u, k.id);
    ASSERT_TRUE(u.warten([&] { return s.sichtbar(QStringLiteral("termineKarte")); }));
    const QList<QAbstractButton*> zeilen = s.ansicht->findChildren<QAbstractButton*>(QStringLiteral("terminZeile"));
    ASSERT_EQ(zeilen.size(), 8);
    QStringList titel;
    for (auto* z : zeilen) titel.append(z->accessibleName());
    // Each row reads with its title and its day, as the row shows them.
    EXPECT_TRUE(titel.first().startsWith(QStringLiteral("Termin 0, "))) << titel.first().toStdString();
    EXPECT_TRUE(titel.last().startsWith(QStringLiteral("Termin 7, "))) << titel.last().toStdString();
    EXPECT_GT(titel.last().size(), QStringLiteral("Termin 7, ").size());
    // Numbers 0 and 1 lie before the clock's now; number 2, on 3 March at 08:00, is the first
    // still to come.
    EXPECT_TRUE(zeilen[0]->property("vergangen").toBool());
    EXPECT_TRUE(zeilen[1]->property("vergangen").toBool());
    EXPECT_FALSE(zeilen[2]->property("vergangen").toBool());
    // Dividers stand between rows only: eight rows have seven gaps.
    EXPECT_EQ(s.ansicht->findChildren<QWidget*>(QStringLiteral("terminTrenner")).size(), 7);

    // Taken after the first load and before the click, so that the difference of one below is the
    // reload caused by closing the sheet.
    const int gefragt = u.daten.termineGefragt;
    QTest::mouseClick(zeilen[2], Qt::LeftButton);
    ASSERT_EQ(s.b.details, 1);
    ASSERT_TRUE(s.ansicht->offenesBlatt());
    s.ansicht->offenesBlatt()->reject();
    ASSERT_TRUE(u.warten([&] { return u.daten.termineGefragt == gefragt + 1; }));
}
