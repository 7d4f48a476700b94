#include "TestPfade.h"
#include "support/Kanarie.h"
#include "support/Test.h"
#include "support/Warten.h"

#include "design/Beschriftung.h"
#include "design/Knopfname.h"
#include "design/Kurzinfo.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QToolButton>
#include <QToolTip>

namespace {

// The tip label shown now, if any.
QLabel* tipp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// Asks `w` for its tooltip at its centre, as a hover does, and lays the tip label out and paints it.
QLabel* zeigen(QWidget& w, QPoint wo = {}) {
    QToolTip::hideText();
    if (wo.isNull()) wo = w.rect().center();
    QHelpEvent e(QEvent::ToolTip, wo, w.mapToGlobal(wo));
    QApplication::sendEvent(&w, &e);
    QLabel* l = nullptr;
    bis([&] { return (l = tipp()) != nullptr; }, 5000);
    if (l) (void)l->grab();
    return l;
}

}  // namespace

// A tooltip of outside text is shown as it stands, markup and entities included, and no picture
// it names is read; the same goes for an item model's tooltip.
TEST(Kurzinfo, FremderTextBleibtKlartext) {
    Kanarie kanarie(testOrdner() + QStringLiteral("/kanarie-tipp.png"));
    ASSERT_TRUE(kanarie.beobachtet());
    const QStringList texte{kanarie.html() + QStringLiteral("Stadthaus am Park"),
                            kanarie.entitaeten() + QStringLiteral("Grundriss.pdf"),
                            QStringLiteral("<b>fett</b> &amp; <a href=\"https://x.example\">Anna</a>")};
    QLabel w(QStringLiteral("Karte"));
    w.resize(200, 60);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const QString& text : texte) {
        SCOPED_TRACE(text.toStdString());
        Kurzinfo::setzen(w, text);
        EXPECT_EQ(w.toolTip(), text);
        QLabel* l = zeigen(w);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        EXPECT_EQ(l->text(), text);
    }
    // A symbol button named after outside text (a member's "Aktionen für …") takes the same path.
    QToolButton knopf;
    knopfBenennen(&knopf, texte[0]);
    knopf.resize(40, 40);
    knopf.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&knopf));
    EXPECT_EQ(knopf.accessibleName(), texte[0]);
    QLabel* kl = zeigen(knopf);
    ASSERT_TRUE(kl);
    EXPECT_EQ(kl->textFormat(), Qt::PlainText);
    EXPECT_EQ(kl->text(), texte[0]);

    QStandardItemModel modell;
    auto* zeile = new QStandardItem(QStringLiteral("Zeile"));
    zeile->setToolTip(texte[0]);
    modell.appendRow(zeile);
    QListView ansicht;
    ansicht.setModel(&modell);
    ansicht.resize(200, 100);
    ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    QLabel* l = zeigen(*ansicht.viewport(), ansicht.visualRect(modell.index(0, 0)).center());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    QToolTip::hideText();
    QCoreApplication::processEvents();
    EXPECT_FALSE(kanarie.geoeffnet());

    // Control: a rich text label reads the picture, as the tip label did.
    QLabel reich;
    reich.setTextFormat(Qt::RichText);
    reich.setText(texte[0]);
    (void)reich.grab();
    EXPECT_TRUE(kanarie.geoeffnet());
}

// One path for tooltips: no code of the application or the kit sets one past Kurzinfo, so none
// can skip the plain text rule.
TEST(Kurzinfo, JederTooltipGehtDurchKurzinfo) {
    QStringList stellen;
    int dateien = 0;
    for (const char* ordner : {"RivurApp", "RivurKit", "rundgang"}) {
        QDirIterator it(QStringLiteral(RIVUR_QUELLEN "/") + QLatin1String(ordner),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            if (pfad.endsWith(QStringLiteral("design/Kurzinfo.cpp"))) continue;
            QFile f(pfad);
            if (!f.open(QIODevice::ReadOnly)) continue;
            ++dateien;
            if (f.readAll().contains("setToolTip(")) stellen << pfad.mid(int(qstrlen(RIVUR_QUELLEN)) + 1);
        }
    }
    EXPECT_GT(dateien, 100);
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(QStringLiteral(", ")).toStdString();
}
