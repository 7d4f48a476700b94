// The AI image editing sheet offscreen on the demo data, driven by object name: a removal with
// its checklist and the divider, a dimensioned plan with its deviation and fix, the wish field,
// and closing while an edit runs.

#include "Aufbau.h"

#include "bereiche/bildki/BildKiAnsichten.h"
#include "bereiche/bildki/BildKiBlatt.h"
#include "bereiche/bildki/VorherNachher.h"
#include "design/Farbe.h"
#include "modell/BildKachelModell.h"
#include "modell/ModellBesitz.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Puts the sheet on top of an Aufbau. The models belong to the sheet from then on, so a test
// reaches the model through m() and not through a.m, which is null.
struct Blatt {
    Aufbau a;
    // Turns null when a test deletes the sheet itself, which keeps the delete in the destructor
    // harmless.
    QPointer<BildKiBlatt> blatt;

    explicit Blatt(AufbauArt art = {}) : a(std::move(art)) {
        // The sheet owns the models as the factory makes it.
        ModellBesitz besitz;
        // release() gives up ownership without deleting, so the model has one owner. The
        // references taken here are needed below, after besitz has been moved away.
        auto& modell = besitz.nehmen(a.m.release());
        auto& kacheln =
            besitz.nehmen(new BildKachelModell(a.dienste->dienste().bilder, a.dienste->dienste().bildLader));
        blatt = new MitModellen<BildKiBlatt>(std::move(besitz), modell, kacheln, a.uhr);
        blatt->resize(720, 900);
        blatt->show();
        // Lets what was queued by building and showing the sheet run before the test's first look.
        a.vor();
    }
    // Runs before the member a is destroyed, so sheet and models go while clock, store and
    // services still exist.
    ~Blatt() { delete blatt; }

    BildKiModell& m() { return blatt->modell(); }
    template <class T = QWidget>
    T* finden(const QString& name) {
        // Searches the whole tree below the sheet and gives null if no child has both this name
        // and type T, so a missing widget and one of another type look the same.
        return blatt->findChild<T*>(name);
    }
    // Clicks as a user would and then runs the answer through, so an edit that is not held has
    // finished on return. A failed ASSERT leaves this helper only; the test itself goes on.
    void klicken(const QString& name) {
        auto* k = finden<QAbstractButton>(name);
        ASSERT_NE(k, nullptr) << name.toStdString();
        ASSERT_TRUE(k->isVisible() && k->isEnabled()) << name.toStdString();
        QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
        a.vor();
    }
    // Collects what a reader would see below w; hidden labels are left out. w must not be null.
    QStringList texte(QWidget* w) {
        QStringList l;
        for (auto* label : w->findChildren<QLabel*>())
            if (label->isVisibleTo(blatt)) l << label->text();
        return l;
    }
};

// Drags with the left button at half height; von and nach are shares of the width, and values
// above 1 lie outside the widget.
void ziehen(QWidget* w, double von, double nach) {
    const auto senden = [w](QEvent::Type typ, double x, Qt::MouseButtons knoepfe) {
        const QPointF p(w->width() * x, w->height() / 2.0);
        QMouseEvent e(typ, p, w->mapToGlobal(p), Qt::LeftButton, knoepfe, {});
        // Sent directly to the widget, so points beyond its edge arrive as well and the effect can
        // be read without vor().
        QCoreApplication::sendEvent(w, &e);
    };
    senden(QEvent::MouseButtonPress, von, Qt::LeftButton);
    // A stop halfway, as in a real drag: from 0.5 to 0.8 it lies at 0.65.
    senden(QEvent::MouseMove, (von + nach) / 2, Qt::LeftButton);
    senden(QEvent::MouseMove, nach, Qt::LeftButton);
    // On release the left button is the one that changed, while none is held any more.
    senden(QEvent::MouseButtonRelease, nach, Qt::NoButton);
}

}  // namespace

TEST(BildKiBlatt, EntfernenMitChecklisteVergleichUndUebernahme) {
    Blatt b;
    EXPECT_EQ(b.blatt->windowTitle(), QStringLiteral("KI-Bildbearbeitung"));
    EXPECT_GE(b.blatt->minimumWidth(), 620);
    EXPECT_GE(b.blatt->minimumHeight(), 640);
    EXPECT_EQ(b.blatt->windowModality(), Qt::WindowModal);
    // The catalog's photo modes as cards; the plan modes are not among them.
    EXPECT_NE(b.finden(QStringLiteral("bildKiModus-stage_living")), nullptr);
    EXPECT_EQ(b.finden(QStringLiteral("bildKiModus-grundriss_bemasst")), nullptr);
    // The message widget exists from the start and is merely hidden, so its visibility is checked
    // and not its presence.
    EXPECT_FALSE(b.finden(QStringLiteral("bildKiMeldung"))->isVisibleTo(b.blatt));

    b.klicken(QStringLiteral("bildKiModus-remove_furniture"));
    auto* liste = b.finden(QStringLiteral("bildKiCheckliste"));
    ASSERT_NE(liste, nullptr);
    for (const char* id : {"o1", "o2", "o3", "o4"})
        EXPECT_NE(liste->findChild<QAbstractButton*>(QStringLiteral("bildKiObjekt-") + QLatin1String(id)), nullptr)
            << id;
    // o5 gets no row to tick; what stays in the picture is named in one line of text instead.
    EXPECT_EQ(liste->findChild<QAbstractButton*>(QStringLiteral("bildKiObjekt-o5")), nullptr);
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("bildKiBleibt"))->text(), QStringLiteral("Heizkörper · Fenster"));
    auto* unsicher = liste->findChild<QLabel*>(QStringLiteral("bildKiUnsicher-o3"));
    ASSERT_NE(unsicher, nullptr);
    // Drawn in amber, not in the row button's text colour.
    EXPECT_EQ(unsicher->palette().color(unsicher->foregroundRole()), RivurFarbe::warnung.jetzt());
    EXPECT_EQ(liste->findChild<QLabel*>(QStringLiteral("bildKiUnsicher-o1")), nullptr);
    // Fetched once and read again after several clicks, so this relies on the button staying the
    // same object while ticks change.
    auto* los = b.finden<QAbstractButton>(QStringLiteral("bildKiLos"));
    // The three are the preselected o1, o2 and o4; the uncertain o3 has to be ticked by hand.
    EXPECT_EQ(los->text(), QStringLiteral("3 Objekte entfernen"));
    b.klicken(QStringLiteral("bildKiObjekt-o3"));
    EXPECT_EQ(los->text(), QStringLiteral("4 Objekte entfernen"));
    EXPECT_TRUE(b.finden<QAbstractButton>(QStringLiteral("bildKiObjekt-o3"))->isChecked());
    // From four ticks, o3 and then o1 are taken away, which leaves o2 and o4.
    b.klicken(QStringLiteral("bildKiObjekt-o3"));
    b.klicken(QStringLiteral("bildKiObjekt-o1"));
    EXPECT_EQ(los->text(), QStringLiteral("2 Objekte entfernen"));

    b.klicken(QStringLiteral("bildKiLos"));
    // The analysis is recorded in a list of its own, so the removal is the first entry here.
    ASSERT_EQ(b.a.daten->aufrufe.size(), 1);
    EXPECT_EQ(b.a.daten->aufrufe[0].entfernen, (QStringList{QStringLiteral("o2"), QStringLiteral("o4")}));
    auto* vergleich = b.finden<VorherNachher>(QStringLiteral("bildKiVergleich"));
    ASSERT_NE(vergleich, nullptr);
    EXPECT_TRUE(vergleich->isVisibleTo(b.blatt));
    EXPECT_FALSE(b.finden(QStringLiteral("bildKiOriginalBild"))->isVisibleTo(b.blatt));

    ziehen(vergleich, 0.5, 0.8);
    EXPECT_NEAR(b.m().vergleich(), 0.8, 0.01);
    // The pointer ends at 1.4 of the width, and the divider stops at the right edge, 1.0.
    ziehen(vergleich, 0.3, 1.4);
    EXPECT_EQ(b.m().vergleich(), 1.0);
    vergleich->setFocus();
    // One key press moves the divider by a tenth, here from 1.0 to 0.9.
    QTest::keyClick(vergleich, Qt::Key_Left);
    EXPECT_NEAR(b.m().vergleich(), 0.9, 1e-9);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(vergleich);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Slider);
    EXPECT_EQ(zugang->text(QAccessible::Value), QStringLiteral("90 Prozent Vorher"));
    ASSERT_NE(zugang->valueInterface(), nullptr);
    // The accessible value uses the model's scale from 0 to 1, although the spoken text is in
    // percent. 0.25 is exact in binary, so plain equality holds.
    zugang->valueInterface()->setCurrentValue(0.25);
    EXPECT_EQ(b.m().vergleich(), 0.25);

    // Copied before the click, so the expected path does not depend on what accepting does to the
    // phase.
    const QString pfad = b.m().phase().ergebnis->enhancedPath;
    b.klicken(QStringLiteral("bildKiUebernehmen"));
    EXPECT_EQ(b.a.uebernommen, QStringList{pfad});
    EXPECT_TRUE(pfad.contains(QStringLiteral("__ki_")));
    // Closing hides the sheet but does not delete it here; otherwise the pointer would be null on
    // this line.
    EXPECT_FALSE(b.blatt->isVisible());
}

TEST(BildKiBlatt, BemassterPlanMitAbweichungUndNachbessern) {
    Blatt b({.grundriss = true, .mitDazu = true, .pfad = QStringLiteral("demo-plan-dg.jpg")});
    EXPECT_EQ(b.blatt->windowTitle(), QStringLiteral("Grundriss aufarbeiten"));
    EXPECT_NE(b.finden(QStringLiteral("bildKiModus-grundriss_3d")), nullptr);
    EXPECT_NE(b.finden(QStringLiteral("bildKiVermerk")), nullptr);

    b.klicken(QStringLiteral("bildKiModus-grundriss_bemasst"));
    auto* pruefung = b.finden(QStringLiteral("bildKiPruefung"));
    ASSERT_NE(pruefung, nullptr);
    EXPECT_TRUE(b.texte(pruefung).contains(QStringLiteral("· Maß 4,12 statt 4,21")));
    EXPECT_TRUE(b.texte(pruefung).contains(QStringLiteral("1 von 18 Angaben weichen ab:")));
    auto* uebernehmen = b.finden<QAbstractButton>(QStringLiteral("bildKiUebernehmen"));
    // A deviation locks accepting until the user confirms having seen it, and taking the tick back
    // locks it again.
    EXPECT_FALSE(uebernehmen->isEnabled());
    auto* gesehen = b.finden<QCheckBox>(QStringLiteral("bildKiGesehen"));
    // click() acts at once, so the button's state can be read without vor().
    gesehen->click();
    EXPECT_TRUE(uebernehmen->isEnabled());
    gesehen->click();
    EXPECT_FALSE(uebernehmen->isEnabled());

    b.klicken(QStringLiteral("bildKiNachbessern"));
    ASSERT_EQ(b.a.daten->aufrufe.size(), 2);
    // The correction carries the bare deviation, without the "· " that the label puts in front.
    EXPECT_EQ(b.a.daten->aufrufe[1].plan->korrektur, QStringList{QStringLiteral("Maß 4,12 statt 4,21")});
    // The second answer has no deviation left, so there is nothing to confirm and nothing more to
    // fix.
    EXPECT_EQ(b.finden(QStringLiteral("bildKiGesehen")), nullptr);
    EXPECT_EQ(b.finden<QLabel>(QStringLiteral("bildKiPruefKopf"))->text(),
              QStringLiteral("Alle 18 Angaben übernommen."));
    // Looked up anew, since the button found earlier may have been replaced along with the old
    // result.
    uebernehmen = b.finden<QAbstractButton>(QStringLiteral("bildKiUebernehmen"));
    EXPECT_TRUE(uebernehmen->isEnabled());
    EXPECT_EQ(b.finden(QStringLiteral("bildKiNachbessern")), nullptr);
}

TEST(BildKiBlatt, WunschfeldUndMeldung) {
    Blatt b;
    // Queued before the wish is sent, so that edit fails with it. The tags in the message are
    // there for the plain text check below.
    b.a.daten->antworten.push_back(RivurFehler::server(QStringLiteral("500"), QStringLiteral("<b>Kaputt</b>")));
    auto* feld = b.finden<QPlainTextEdit>(QStringLiteral("bildKiWunsch"));
    auto* senden = b.finden<QAbstractButton>(QStringLiteral("bildKiSenden"));
    EXPECT_FALSE(senden->isEnabled());
    feld->setFocus();
    feld->insertPlainText(QStringLiteral("Wände"));
    // Shift+Return breaks the line, while Return alone sends. Had this one sent, more than one
    // call would be recorded below.
    QTest::keyClick(feld, Qt::Key_Return, Qt::ShiftModifier);
    feld->insertPlainText(QStringLiteral("weiß"));
    EXPECT_EQ(b.m().wunsch(), QStringLiteral("Wände\nweiß"));
    EXPECT_TRUE(senden->isEnabled());
    QTest::keyClick(feld, Qt::Key_Return);
    b.a.vor();
    ASSERT_EQ(b.a.daten->aufrufe.size(), 1);
    EXPECT_EQ(b.a.daten->aufrufe[0].wunsch, QStringLiteral("Wände\nweiß"));
    auto* meldung = b.finden<QLabel>(QStringLiteral("bildKiMeldung"));
    EXPECT_TRUE(meldung->isVisibleTo(b.blatt));
    EXPECT_EQ(meldung->text(), QStringLiteral("Bearbeitung fehlgeschlagen: <b>Kaputt</b>"));
    // With automatic detection a label would render the tags in bold; as plain text they show as
    // typed.
    EXPECT_EQ(meldung->textFormat(), Qt::PlainText);
    // Back in the choice with the wish kept.
    EXPECT_EQ(b.finden<QPlainTextEdit>(QStringLiteral("bildKiWunsch"))->toPlainText(), QStringLiteral("Wände\nweiß"));
}

TEST(BildKiBlatt, SchliessenWaehrendDerBearbeitungZeigtDanachNichts) {
    Blatt b;
    // Set before the click, because klicken() calls vor() and the edit would otherwise be finished
    // on return.
    b.a.daten->halten = Versprechen<bool>();
    b.klicken(QStringLiteral("bildKiModus-twilight"));
    EXPECT_TRUE(b.finden(QStringLiteral("bildKiArbeit"))->isVisibleTo(b.blatt));
    // "Schließen" works while the run works.
    b.klicken(QStringLiteral("bildKiSchliessen"));
    EXPECT_FALSE(b.blatt->isVisible());
    // Destroys sheet and models while the edit still waits. The data object belongs to b.a and
    // stays, so the promise can still be kept afterwards.
    delete b.blatt;
    b.a.daten->halten->erfuellen(true);
    b.a.vor();
    EXPECT_TRUE(b.a.uebernommen.isEmpty());
    // The sheet's pointer is null by now, so the application's top-level windows are searched for
    // one that came back.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<BildKiBlatt*>(w) && w->isVisible());
}
