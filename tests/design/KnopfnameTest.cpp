#include "DesignTest.h"

#include "design/Knopfname.h"
#include "design/Werkzeugknopf.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace {

class KnopfnameTest : public DesignTest {};

}  // namespace

// One setter names a symbol button for the eye and for assistive technology alike; the check the
// screen tour runs finds every shown button that a user cannot tell by a name.
TEST_F(KnopfnameTest, SymbolButtonsAreNamedAndTheCheckFindsTheUnnamed) {
    QWidget leiste;
    leiste.setObjectName(QStringLiteral("leiste"));
    auto* reihe = new QHBoxLayout(&leiste);
    auto* benannt = new QToolButton(&leiste);
    benannt->setObjectName(QStringLiteral("benannt"));
    benannt->setIcon(QIcon(QPixmap(16, 16)));
    knopfBenennen(benannt, QStringLiteral("Assistent"), QStringLiteral("Rivur-Guide (Strg+J)"));
    EXPECT_EQ(benannt->toolTip(), QStringLiteral("Rivur-Guide (Strg+J)"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(benannt)->text(QAccessible::Name), QStringLiteral("Assistent"));
    auto* werkzeug = new Werkzeugknopf(QStringLiteral("trash"), QStringLiteral("Objekt löschen"), &leiste);
    werkzeug->setToolButtonStyle(Qt::ToolButtonIconOnly);
    werkzeug->setzeTitel(QStringLiteral("Reaktivieren"));
    EXPECT_EQ(werkzeug->toolTip(), QStringLiteral("Reaktivieren"));
    EXPECT_EQ(werkzeug->accessibleName(), QStringLiteral("Reaktivieren"));
    // A text button needs no tooltip: its text is its name.
    auto* text = new QPushButton(QStringLiteral("Speichern"), &leiste);
    // A symbol alone without a tooltip, and one without any name.
    auto* ohneTipp = new QToolButton(&leiste);
    ohneTipp->setObjectName(QStringLiteral("ohneTipp"));
    ohneTipp->setIcon(QIcon(QPixmap(16, 16)));
    ohneTipp->setAccessibleName(QStringLiteral("Teilen"));
    auto* stumm = new QPushButton(&leiste);
    stumm->setIcon(QIcon(QPixmap(16, 16)));
    for (QWidget* w : {static_cast<QWidget*>(benannt), static_cast<QWidget*>(werkzeug), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(ohneTipp), static_cast<QWidget*>(stumm)})
        reihe->addWidget(w);
    leiste.show();
    QCoreApplication::processEvents();
    const QStringList fehlt = unbenannteKnoepfe(&leiste);
    EXPECT_EQ(fehlt, (QStringList{QStringLiteral("ohneTipp: Symbol ohne Tooltip"),
                                  QStringLiteral("QPushButton in leiste: ohne zugänglichen Namen")}));
    // Hidden buttons are not asked about; named ones pass.
    stumm->hide();
    knopfBenennen(ohneTipp, QStringLiteral("Teilen"));
    EXPECT_TRUE(unbenannteKnoepfe(&leiste).isEmpty());
}
