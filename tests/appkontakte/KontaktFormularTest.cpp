/*
 * Checks the form for creating and editing a contact, first its model and then the sheet built on
 * it. The model keeps the typed values apart from the contact, reads the tag text into a list,
 * validates before sending and decides whether the sheet may close. A successful save updates the
 * shared contacts and reports the contact through a callback, which the fixture collects in
 * gespeichert. The last test works the real widgets, found by object name, and also checks layout
 * and scrolling.
 */
#include "SeitenAufbau.h"
#include "support/Warten.h"

#include "bereiche/kontakte/KontaktFormular.h"
#include "bereiche/kontakte/KontaktFormularModell.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "modell/ModellBesitz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace {

// Takes over the constructors of SeitenAufbau, so a test can pass a time here too. The callback
// below holds this pointer, so the fixture must live until a running save has reported, even when
// the form is already gone.
struct FormAufbau : SeitenAufbau {
    using SeitenAufbau::SeitenAufbau;
    QList<Kontakt> gespeichert;

    std::unique_ptr<KontaktFormularModell> formular(KontaktFormularZweck zweck) {
        return std::make_unique<KontaktFormularModell>(std::move(zweck), kontakte, daten, uhr, aktionen,
                                                       [this](const Kontakt& k) { gespeichert.append(k); });
    }
};

}  // namespace

// A new form: its title, "buyer", nothing to save; a name of blanks already holds a change.
TEST(KontaktFormularModell, NeuesFormular) {
    FormAufbau u;
    auto f = u.formular(KontaktFormularZweck::neu());
    EXPECT_EQ(KontaktFormularZweck::neu().id(), QStringLiteral("neu"));
    EXPECT_EQ(f->titel(), QStringLiteral("Neuer Kontakt"));
    EXPECT_EQ(f->eingabe().art, QStringLiteral("buyer"));
    EXPECT_FALSE(f->speichernMoeglich());
    EXPECT_TRUE(f->schliessenErlaubt());
    f->setzeName(QStringLiteral("   "));
    EXPECT_FALSE(f->speichernMoeglich());
    // The two rules look at the name differently: blanks are no name to save, yet they are typed
    // text that closing would lose.
    EXPECT_FALSE(f->schliessenErlaubt());
    // Kind, notes, tags and follow-up are no change of a new form.
    auto g = u.formular(KontaktFormularZweck::neu());
    g->setzeArt(QStringLiteral("seller"));
    g->setzeNotizen(QStringLiteral("x"));
    g->setzeSchlagwortText(QStringLiteral("y"));
    g->setzeWiedervorlageAn(true);
    EXPECT_TRUE(g->schliessenErlaubt());
}

// Editing: the tags as one text, re-spacing it is no change; the tag text is read at saving;
// a kind the catalog does not list is kept.
TEST(KontaktFormularModell, BearbeitenUndSchlagworte) {
    FormAufbau u;
    u.laden();
    KontaktEingabe e;
    e.art = QStringLiteral("gutachter");
    e.schlagworte = {QStringLiteral("Garten"), QStringLiteral("Kempten")};
    const Kontakt k = u.anlegen(e);
    auto f = u.formular(KontaktFormularZweck::bearbeiten(k));
    EXPECT_EQ(KontaktFormularZweck::bearbeiten(k).id(), Kennung::gross(k.id));
    EXPECT_EQ(f->titel(), QStringLiteral("Kontakt bearbeiten"));
    EXPECT_EQ(f->schlagwortText(), QStringLiteral("Garten, Kempten"));
    EXPECT_TRUE(f->schliessenErlaubt());
    // The lists are compared, not the texts: both spellings read as "Garten" and "Kempten".
    f->setzeSchlagwortText(QStringLiteral("Garten ,Kempten"));
    EXPECT_TRUE(f->schliessenErlaubt());

    struct Fall {
        QString text;
        QStringList tags;
    };
    // The text is split at commas, each part trimmed and empty parts dropped. "  Garten ,, Kempten
    // ," gives four parts, two of them empty, so two tags remain. Order and duplicates are kept,
    // and commas alone give an empty list.
    const Fall faelle[] = {
        {QStringLiteral("  Garten ,, Kempten ,"), {QStringLiteral("Garten"), QStringLiteral("Kempten")}},
        {QStringLiteral("See, See"), {QStringLiteral("See"), QStringLiteral("See")}},
        {QStringLiteral(" , "), {}},
    };
    for (const Fall& fall : faelle) {
        f->setzeSchlagwortText(fall.text);
        EXPECT_EQ(f->fertigeEingabe().schlagworte, fall.tags) << fall.text.toStdString();
    }

    // The loop left a text without tags in the field; without this line the save would clear the
    // contact's tags.
    f->setzeSchlagwortText(QStringLiteral("Garten, Kempten"));
    f->setzeTelefon(QStringLiteral("0831 1"));
    f->speichern();
    ASSERT_TRUE(u.warten([&] { return u.gespeichert.size() == 1; }));
    ASSERT_EQ(u.daten.gesendet.size(), 1);
    EXPECT_EQ(u.daten.gesendet[0].art, QStringLiteral("gutachter"));
    EXPECT_EQ(u.daten.gesendet[0].schlagworte, k.schlagworte);
    EXPECT_EQ(u.gespeichert[0].id, k.id);
    EXPECT_EQ(u.gespeichert[0].telefon, QStringLiteral("0831 1"));
    // The shared contacts carry the new number as well, so other pages see it without loading
    // again.
    EXPECT_EQ(u.kontakte.kontakt(k.id)->telefon, QStringLiteral("0831 1"));
}

// The follow-up switch, the quick choices and the day picker (never before today).
TEST(KontaktFormularModell, Wiedervorlage) {
    FormAufbau u;
    auto f = u.formular(KontaktFormularZweck::neu());
    const QDateTime jetzt = u.uhr.jetzt();
    f->setzeWiedervorlageAn(true);
    // Switching on proposes tomorrow, so the date is not left empty.
    EXPECT_EQ(f->eingabe().wiedervorlage, KontaktDetailModell::tagAbHeute(jetzt, 1));
    f->setzeWiedervorlageNotiz(QStringLiteral("Rückruf"));
    f->schnellwahlWaehlen(7);
    EXPECT_EQ(f->eingabe().wiedervorlage, KontaktDetailModell::tagAbHeute(jetzt, 7));
    // Switching off drops date and note together. Switching on again therefore starts at tomorrow,
    // not at the seven days chosen before, and with an empty note.
    f->setzeWiedervorlageAn(false);
    EXPECT_FALSE(f->eingabe().wiedervorlage);
    EXPECT_TRUE(f->eingabe().wiedervorlageNotiz.isEmpty());
    f->setzeWiedervorlageAn(true);
    EXPECT_EQ(f->eingabe().wiedervorlage, KontaktDetailModell::tagAbHeute(jetzt, 1));
    EXPECT_TRUE(f->eingabe().wiedervorlageNotiz.isEmpty());
    // The test clock stands at 2 March 2026, so this day lies in the past and is raised to the
    // start of today.
    f->setzeWiedervorlageTag(QDate(2026, 2, 1));
    EXPECT_EQ(f->eingabe().wiedervorlage, KontaktDetailModell::tagAbHeute(jetzt, 0));
    // A later day is taken as it is, here the one on which the clocks change, and still begins at
    // midnight in Berlin.
    f->setzeWiedervorlageTag(QDate(2026, 3, 29));
    EXPECT_EQ(f->eingabe().wiedervorlage, QDateTime(QDate(2026, 3, 29), QTime(0, 0), QTimeZone("Europe/Berlin")));
}

// Validation sends nothing; a failed save keeps every field and can be tried again; a new
// contact is told once with its new id.
TEST(KontaktFormularModell, SpeichernUndFehler) {
    FormAufbau u(100ms);
    u.laden();
    auto f = u.formular(KontaktFormularZweck::neu());
    QSignalSpy fertig(f.get(), &KontaktFormularModell::fertig);
    f->setzeName(QStringLiteral("Erika Muster"));
    // Without an "@" the check stops the save before any call starts, so the form does not go into
    // its working state.
    f->setzeEmail(QStringLiteral("erika.beispiel.de"));
    f->speichern();
    EXPECT_EQ(f->meldung(), QStringLiteral("Die E-Mail-Adresse sieht unvollständig aus."));
    EXPECT_EQ(f->fehlerZaehler(), 1);
    EXPECT_FALSE(f->arbeitet());
    // Lets a call that was started by mistake run, so that the count of zero below means
    // something.
    u.ablaufen();
    EXPECT_EQ(u.daten.aufrufe, 0);

    f->setzeEmail(QStringLiteral("erika@beispiel.de"));
    // The trailing comma shows the difference between text and tags: after the failure the field
    // still reads "Garten,", while the saved contact has the one tag "Garten".
    f->setzeSchlagwortText(QStringLiteral("Garten,"));
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kontaktAnlegen"));
    f->speichern();
    EXPECT_TRUE(f->arbeitet());
    // The sentence from the failed check is gone as soon as a new attempt starts.
    EXPECT_FALSE(f->meldung());
    EXPECT_FALSE(f->schliessenErlaubt());
    ASSERT_TRUE(u.warten([&] { return !f->arbeitet(); }));
    EXPECT_EQ(f->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(f->fehlerZaehler(), 2);
    EXPECT_EQ(f->eingabe().email, QStringLiteral("erika@beispiel.de"));
    EXPECT_EQ(f->schlagwortText(), QStringLiteral("Garten,"));
    EXPECT_TRUE(u.gespeichert.isEmpty());
    // Taken after the failure, so the check below proves that only the successful attempt added a
    // contact.
    const int vorher = u.kontakte.liste().size();

    f->speichern();
    ASSERT_TRUE(u.warten([&] { return fertig.count() == 1; }));
    ASSERT_EQ(u.gespeichert.size(), 1);
    EXPECT_FALSE(u.gespeichert[0].id.isNull());
    EXPECT_EQ(u.gespeichert[0].schlagworte, QStringList{QStringLiteral("Garten")});
    EXPECT_EQ(u.kontakte.liste().size(), vorher + 1);
    // A new contact goes to the front of the list.
    EXPECT_EQ(u.kontakte.liste().first().id, u.gespeichert[0].id);
}

// A save still ends and reports the contact after the sheet has gone.
TEST(KontaktFormularModell, SpeichernUeberlebtDasBlatt) {
    FormAufbau u(100ms);
    u.laden();
    auto f = u.formular(KontaktFormularZweck::neu());
    f->setzeName(QStringLiteral("Max"));
    f->speichern();
    // Destroys the model while its call is still under way. The rest of the save may only use what
    // the fixture owns: the contacts, the data layer and the callback.
    f.reset();
    ASSERT_TRUE(u.warten([&] { return u.gespeichert.size() == 1; }));
    EXPECT_EQ(u.gespeichert[0].name, QStringLiteral("Max"));
}

// The sheet by object name: focus in "Name", "Speichern" follows the name, Escape is refused
// while the form holds changes, the follow-up rows show with the switch, a failed check
// shows its line.
TEST(KontaktFormularAnsicht, FelderUndSchliessen) {
    FormAufbau u;
    // Parent of the sheet and declared after the fixture, so it is destroyed first and takes the
    // sheet with it while the fixture still exists.
    QWidget fenster;
    fenster.show();
    QList<Kontakt> gespeichert;
    ModellBesitz besitz;
    // Ownership passes from the unique_ptr to besitz and then to the sheet, so the model lives as
    // long as the widgets that refer to it.
    auto& modell = besitz.nehmen(u.formular(KontaktFormularZweck::neu()).release());
    auto* f =
        new MitModellen<KontaktFormular>(std::move(besitz), modell, Katalog::standard().kontaktarten, u.uhr, &fenster);
    // open() returns at once, whereas exec() would block the test here.
    f->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    auto* name = f->findChild<QLineEdit*>(QStringLiteral("kontaktName"));
    auto* speichern = f->findChild<QPushButton*>(QStringLiteral("kontaktSpeichernKnopf"));
    auto* art = f->findChild<QComboBox*>(QStringLiteral("kontaktArt"));
    ASSERT_TRUE(name && speichern && art);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Neuer Kontakt"));
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(art->currentData().toString(), QStringLiteral("buyer"));
    EXPECT_FALSE(speichern->isEnabled());
    QTest::keyClicks(name, QStringLiteral("  "));
    EXPECT_FALSE(speichern->isEnabled());
    // The two blanks already count as a change, so Escape must leave the sheet open.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClicks(name, QStringLiteral("Erika"));
    EXPECT_TRUE(speichern->isEnabled());

    auto* schalter = f->findChild<QCheckBox*>(QStringLiteral("wiedervorlageSchalter"));
    auto* zeilen = f->findChild<QWidget*>(QStringLiteral("wiedervorlageZeilen"));
    auto* am = f->findChild<QDateTimeEdit*>(QStringLiteral("wiedervorlageAm"));
    ASSERT_TRUE(schalter && zeilen && am);
    EXPECT_FALSE(zeilen->isVisible());
    schalter->click();
    EXPECT_TRUE(zeilen->isVisible());
    // Tomorrow by the test clock; the earliest day on offer is today, 2 March.
    EXPECT_EQ(am->date(), QDate(2026, 3, 3));
    EXPECT_EQ(am->minimumDate(), QDate(2026, 3, 2));
    for (const char* name : {"schnellwahl1", "schnellwahl3", "schnellwahl7"}) {
        auto* knopf = f->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(knopf) << name;
        EXPECT_FALSE(knopf->isFlat()) << name << " is a bordered button, not a bare label";
    }
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("schnellwahl7")), Qt::LeftButton);
    // Seven days from 2 March, not from the 3 March shown before.
    EXPECT_EQ(am->date(), QDate(2026, 3, 9));
    // With the follow-up rows open the form stays inside its scroll area at the sheet's least
    // width (it was cut against the scroll bar), and the cards' fields start in one column.
    f->resize(f->minimumWidth(), f->height());
    auto* flaeche = f->findChild<QScrollArea*>();
    ASSERT_TRUE(flaeche && flaeche->widget());
    // The layout follows the resize only when events are handled, so the widths are waited for.
    EXPECT_TRUE(bis([&] { return flaeche->widget()->width() <= flaeche->viewport()->width(); }))
        << flaeche->widget()->width() << " > " << flaeche->viewport()->width();
    // The fields sit in different cards, so their positions are mapped to the sheet to share one
    // origin.
    const auto links = [f](const char* name) {
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->mapTo(f, QPoint(0, 0)).x() : -1;
    };
    EXPECT_EQ(links("kontaktName"), links("kontaktEmail"));
    EXPECT_EQ(links("kontaktName"), links("wiedervorlageAm"));

    // No "@", so saving ends at the check and the sheet stays open with the sentence.
    QTest::keyClicks(f->findChild<QLineEdit*>(QStringLiteral("kontaktEmail")), QStringLiteral("erika"));
    QTest::mouseClick(speichern, Qt::LeftButton);
    auto* meldung = f->findChild<QLabel*>(QStringLiteral("formularMeldung"));
    ASSERT_TRUE(meldung);
    EXPECT_TRUE(meldung->isVisible());
    EXPECT_EQ(meldung->text(), QStringLiteral("Die E-Mail-Adresse sieht unvollständig aus."));
    // The sentence is scrolled into view below the open follow-up rows.
    auto* rolle = f->findChild<QScrollArea*>();
    ASSERT_TRUE(rolle);
    // Measured in the viewport's coordinates, and the whole line has to lie inside; a partly
    // visible one does not count.
    const auto inSicht = [&] {
        const QRect zeile(meldung->mapTo(rolle->viewport(), QPoint(0, 0)), meldung->size());
        return rolle->viewport()->rect().contains(zeile);
    };
    ASSERT_TRUE(bis(inSicht));
    // And stays there when the sheet gets lower.
    f->resize(f->width(), f->minimumHeight());
    // A lower sheet shrinks the viewport, which could push the line out of view unless the form
    // scrolls again.
    ASSERT_TRUE(bis(inSicht));

    // The cancel button closes the sheet although it holds changes, unlike Escape above.
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("kontaktAbbrechen")), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}
