/*
 * Checks the targets of the bridge and the sheet that stands in for an area which is not native
 * yet. A target carries an id text, a title and a stage number, and is compared and hashed by
 * value. The sheet is built from such a target, takes its title and the stage in its text from it,
 * and is closed here by a real mouse click on its button.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "design/Blatt.h"
#include "fenster/Bruecke.h"

#include <QLabel>
#include <QAbstractButton>
#include <QTest>

namespace {
// A UUID whose text has upper-case hexadecimal letters when written the platform's way.
const QUuid O = QUuid::fromString(QStringLiteral("ABCDEF01-2345-4678-9ABC-DEF012345678"));
// A second id, to show that equality looks at the object and not only at the kind of target.
const QUuid P = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000002"));
}  // namespace

TEST(Bruecke, Ziele) {
    struct Fall {
        BrueckenZiel ziel;
        QString id, titel;
        int etappe;
    };
    // The ids are paths with the UUID in lower case and without braces. Targets without an object
    // have a fixed path.
    const QList<Fall> faelle{
        {BrueckenZiel::objektBearbeiten(O), QStringLiteral("objekte/abcdef01-2345-4678-9abc-def012345678/bearbeiten"),
         QStringLiteral("Bearbeiten"), 1},
        {BrueckenZiel::expose(O), QStringLiteral("objekte/abcdef01-2345-4678-9abc-def012345678/expose"),
         QStringLiteral("Exposé"), 3},
        {BrueckenZiel::kontakte(), QStringLiteral("kontakte"), QStringLiteral("Kontakte"), 1},
        {BrueckenZiel::termine(), QStringLiteral("termine"), QStringLiteral("Termine"), 1},
        {BrueckenZiel::neuesObjekt(), QStringLiteral("objekte/neu"), QStringLiteral("Neues Objekt"), 2},
        {BrueckenZiel::konto(), QStringLiteral("konto"), QStringLiteral("Konto"), 4},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(f.ziel.id(), f.id);
        EXPECT_EQ(f.ziel.titel(), f.titel);
        EXPECT_EQ(f.ziel.etappe(), f.etappe);
    }
    EXPECT_EQ(BrueckenZiel::expose(O), BrueckenZiel::expose(O));
    // Equal targets must have equal hashes, or a QHash or QSet would not find them again.
    EXPECT_EQ(qHash(BrueckenZiel::expose(O)), qHash(BrueckenZiel::expose(O)));
    EXPECT_FALSE(BrueckenZiel::expose(O) == BrueckenZiel::expose(P));
    // The same object with a different kind of target is a different target, and the id texts have
    // to differ as well.
    EXPECT_FALSE(BrueckenZiel::expose(O) == BrueckenZiel::objektBearbeiten(O));
    EXPECT_NE(BrueckenZiel::expose(O).id(), BrueckenZiel::objektBearbeiten(O).id());
}

TEST(Bruecke, BlattZeigtEtappeUndSchliesst) {
    TestUhr uhr;
    BrueckenBlatt blatt(BrueckenZiel::neuesObjekt(), uhr);
    blatt.show();
    EXPECT_EQ(blatt.windowTitle(), QStringLiteral("Neues Objekt"));
    auto* kopf = blatt.findChild<BlattKopf*>();
    // The header is dereferenced below, so the test stops here if there is none.
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->accessibleName(), QStringLiteral("Neues Objekt"));
    // The button has to be a direct child of the header, not just somewhere in the sheet.
    EXPECT_EQ(blatt.findChild<QAbstractButton*>(QStringLiteral("brueckeFertig"))->parentWidget(), kopf);
    EXPECT_EQ(BlattKopf::versetzt(&blatt), std::nullopt);
    EXPECT_EQ(blatt.findChild<QLabel*>(QStringLiteral("brueckeTitel"))->text(), QStringLiteral("Neues Objekt"));
    // The 2 in the text is the stage of neuesObjekt, as in the table of the test above.
    EXPECT_EQ(
        blatt.findChild<QLabel*>(QStringLiteral("brueckeText"))->text(),
        QStringLiteral("Dieser Bereich wird in Etappe 2 nativ. In Vorabversionen öffnet er sich hier aus dem Web."));
    EXPECT_GE(blatt.minimumWidth(), 900);
    EXPECT_GE(blatt.minimumHeight(), 640);
    QTest::mouseClick(blatt.findChild<QAbstractButton*>(QStringLiteral("brueckeFertig")), Qt::LeftButton);
    EXPECT_FALSE(blatt.isVisible());
    // The button closes the sheet as Rejected, so a caller must not wait for Accepted to learn
    // that the user is done.
    EXPECT_EQ(blatt.result(), QDialog::Rejected);
}
